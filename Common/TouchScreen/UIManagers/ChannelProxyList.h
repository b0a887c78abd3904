#pragma once

// The proxies of one strip type, as many as the mixer configuration has: proxy i always stands for
// strip i of the type, whichever channel carries it. Owned by the channel proxy manager; renewed on
// the thread that delivers a configuration (the message thread, message-poll lock held, or the GUI
// thread) and read on the GUI thread. A proxy the configuration no longer has is detached at once
// but deleted only by DeleteRetiredProxies on the GUI thread, once the pages that listed it (the
// safes grids) have rebuilt: a reader in between still finds a live, empty proxy. The slots and
// the count are atomics, so a GUI reader never sees a torn list; mRetiredMutex guards the retired
// proxies alone and is never held while a proxy is deleted or signals.
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QMutex>

#include <atomic>
#include <iterator>
#include <memory>
#include <vector>

class cChannelManager;
class cChannelProxy;

class cChannelProxyList
{
public:
    // Walks the proxies in use in number order; yields proxy pointers.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = cChannelProxy*;
        using difference_type = std::ptrdiff_t;
        using pointer = cChannelProxy* const*;
        using reference = cChannelProxy*;

        const_iterator(const std::atomic<cChannelProxy*>* slot) : mSlot(slot) {}
        cChannelProxy* operator*() const { return mSlot->load(); }
        const_iterator& operator++()
        {
            ++mSlot;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++mSlot;
            return before;
        }
        bool operator==(const const_iterator& other) const { return mSlot == other.mSlot; }
        bool operator!=(const const_iterator& other) const { return mSlot != other.mSlot; }

    private:
        const std::atomic<cChannelProxy*>* mSlot;
    };

    cChannelProxyList(eChannelStripType type, int capacity, cChannelManager* manager,
                      const sMixerConfigurationSettings& config);
    ~cChannelProxyList();
    cChannelProxyList(const cChannelProxyList&) = delete;
    cChannelProxyList& operator=(const cChannelProxyList&) = delete;

    void MixerConfigChanged(const sMixerConfigurationSettings& config);

    const_iterator constBegin() const { return const_iterator(mSlots.get()); }
    const_iterator constEnd() const { return const_iterator(mSlots.get() + mInUse.load()); }
    const_iterator begin() const { return constBegin(); }
    const_iterator end() const { return constEnd(); }
    int size() const { return mInUse.load(); }
    eChannelStripType GetType() const { return mType; }
    int GetCapacity() const { return mCapacity; }

    // GUI thread, once nothing lists the proxies retired by past renewals: deletes them.
    void DeleteRetiredProxies();
    int GetNumberOfRetiredProxies() const;

private:
    int WantedProxies(const sMixerConfigurationSettings& config) const;

    const eChannelStripType mType;
    const int mCapacity;
    cChannelManager* const mManager;
    // Sized to the capacity once; a slot past the count may still hold a retired proxy.
    std::unique_ptr<std::atomic<cChannelProxy*>[]> mSlots;
    std::atomic<int> mInUse{0};
    mutable QMutex mRetiredMutex;
    std::vector<cChannelProxy*> mRetired;
};
