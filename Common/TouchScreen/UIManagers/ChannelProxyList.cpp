#include "Common/TouchScreen/UIManagers/ChannelProxyList.h"

#include "Common/TouchScreen/UIManagers/ChannelProxy.h"
#include "JVNet/Core/Trace.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <utility>

namespace
{
// The strip types whose count does not follow the mixer configuration.
struct sFixedCount
{
    eChannelStripType mType;
    int mCount;
};
constexpr sFixedCount kFixedCounts[] = {
    {INPUT_CHANNEL, 64}, {FX_RETURN_CHANNEL, 12}, {DCA_CHANNEL, 16}, {MIDI_CHANNEL, 32}};
} // namespace

cChannelProxyList::cChannelProxyList(eChannelStripType type, int capacity, cChannelManager* manager,
                                     const sMixerConfigurationSettings& config)
    : mType(type)
    , mCapacity(capacity > 0 ? capacity : 0)
    , mManager(manager)
    , mSlots(new std::atomic<cChannelProxy*>[size_t(mCapacity > 0 ? mCapacity : 1)]())
{
    MixerConfigChanged(config);
}

cChannelProxyList::~cChannelProxyList()
{
    for (int slot = 0; slot < mCapacity; ++slot)
    {
        cChannelProxy* const proxy = mSlots[size_t(slot)].exchange(nullptr);
        // A retired proxy left in its slot is deleted with the retired ones below.
        if (proxy != nullptr && slot < mInUse.load())
        {
            delete proxy;
        }
    }
    std::vector<cChannelProxy*> retired;
    {
        QMutexLocker lock(&mRetiredMutex);
        retired.swap(mRetired);
    }
    for (cChannelProxy* proxy : retired)
    {
        delete proxy;
    }
}

int cChannelProxyList::WantedProxies(const sMixerConfigurationSettings& config) const
{
    for (const sFixedCount& fixed : kFixedCounts)
    {
        if (fixed.mType == mType)
        {
            return fixed.mCount;
        }
    }
    const int wanted = config.GetNumberOfChannels(mType);
    // Only a configuration the engine could not run asks for more strips than the list holds.
    if (wanted > mCapacity)
    {
        DEBUG_ERR_TRACE("Channel proxies of strip type %d: %d strips asked for, %d held at most", int(mType), wanted,
                        mCapacity);
        return mCapacity;
    }
    return wanted;
}

void cChannelProxyList::MixerConfigChanged(const sMixerConfigurationSettings& config)
{
    if (mType == NO_CHANNEL)
    {
        return;
    }
    const int wanted = WantedProxies(config);
    const int inUse = mInUse.load();
    for (int slot = 0; slot < std::min(wanted, inUse); ++slot)
    {
        mSlots[size_t(slot)].load()->MixerConfigChanged(config);
    }
    if (wanted > inUse)
    {
        QThread* const guiThread = QCoreApplication::instance() != nullptr ? QCoreApplication::instance()->thread()
                                                                           : nullptr;
        for (int slot = inUse; slot < wanted; ++slot)
        {
            sChannelStripKey key;
            key.mChannelStripType = mType;
            key.mChannelStripTypeNumber = UBYTE(slot);
            auto* const proxy = new cChannelProxy(key, mManager, config, nullptr);
            if (guiThread != nullptr)
            {
                proxy->moveToThread(guiThread);
            }
            // A retired proxy still in the slot stays on the retired list until its deletion.
            mSlots[size_t(slot)].store(proxy);
        }
        mInUse.store(wanted);
        return;
    }
    if (wanted < inUse)
    {
        // Readers stop at the new count first; the proxies behind it stay alive, detached, in
        // their slots until DeleteRetiredProxies.
        mInUse.store(wanted);
        std::vector<cChannelProxy*> retiring;
        for (int slot = wanted; slot < inUse; ++slot)
        {
            cChannelProxy* const proxy = mSlots[size_t(slot)].load();
            proxy->Detach();
            retiring.push_back(proxy);
        }
        QMutexLocker lock(&mRetiredMutex);
        mRetired.insert(mRetired.end(), retiring.begin(), retiring.end());
    }
}

void cChannelProxyList::DeleteRetiredProxies()
{
    std::vector<cChannelProxy*> retired;
    {
        QMutexLocker lock(&mRetiredMutex);
        retired.swap(mRetired);
    }
    for (cChannelProxy* proxy : retired)
    {
        // Its slot is cleared unless a later renewal has put a new proxy there.
        const int slot = proxy->GetKey().mChannelStripTypeNumber;
        cChannelProxy* expected = proxy;
        if (slot < mCapacity)
        {
            mSlots[size_t(slot)].compare_exchange_strong(expected, nullptr);
        }
        delete proxy;
    }
}

int cChannelProxyList::GetNumberOfRetiredProxies() const
{
    QMutexLocker lock(&mRetiredMutex);
    return int(mRetired.size());
}
