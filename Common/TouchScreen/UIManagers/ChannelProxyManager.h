#pragma once

// The channel proxies of every strip type that has strips of its own, one list per type, renewed
// on every mixer configuration change after the channel manager has taken it; the safes grids
// build their rows and columns from these lists. Made by the UI manager holder at the login on the
// GUI thread and deleted by it under the message-poll lock, so that no renewal runs meanwhile.
// NewMixerConfiguration runs on the thread that delivers the configuration (the message thread,
// message-poll lock held); DeleteRetiredProxies on the GUI thread. No lock of its own.
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <array>
#include <memory>

class cChannelManager;
class cChannelProxyList;

class cChannelProxyManager
{
public:
    static constexpr int kNumberOfLists = 14;

    cChannelProxyManager(cChannelManager* manager, const sMixerConfigurationSettings& config);
    // Virtual: the holder's slot deletes it through the policy of its net objects.
    virtual ~cChannelProxyManager();
    cChannelProxyManager(const cChannelProxyManager&) = delete;
    cChannelProxyManager& operator=(const cChannelProxyManager&) = delete;

    void NewMixerConfiguration(const sMixerConfigurationSettings& config);

    // The list of that strip type; the empty list for a type without one (0, 13, 14, 16, 17).
    const cChannelProxyList& GetProxies(eChannelStripType type) const;
    cChannelProxyList& GetProxiesInternal(eChannelStripType type);

    // GUI thread, once the pages that list proxies (the safes grids) have rebuilt after the
    // renewals: deletes the proxies those renewals detached. Harmless when called again.
    void DeleteRetiredProxies();
    int GetNumberOfRetiredProxies() const;

private:
    std::array<std::unique_ptr<cChannelProxyList>, kNumberOfLists> mLists;
};
