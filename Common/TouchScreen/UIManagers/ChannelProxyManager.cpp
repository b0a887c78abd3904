/*
 * Keeps one proxy list per strip type and routes calls to them by a fixed table. Construction
 * fills the lists from the first configuration, later configurations go to them in table order,
 * and a lookup turns a type into the index of its list. A type without a list lands on the empty
 * last one, so a lookup always has a list to return.
 */
#include "Common/TouchScreen/UIManagers/ChannelProxyManager.h"

#include "Common/TouchScreen/UIManagers/ChannelProxyList.h"

namespace
{
struct sListEntry
{
    eChannelStripType mType;
    // Slots are allocated once and never grow. It must not be below a fixed count of the list,
    // such as 64 inputs, because that count is used without comparing it to the capacity.
    int mCapacity;
};
// In the order the lists are built and renewed; the last, empty one stands for every type
// without a list of its own.
constexpr sListEntry kLists[cChannelProxyManager::kNumberOfLists] = {
    {INPUT_CHANNEL, 64},          {FX_RETURN_CHANNEL, 24},      {MONO_GROUP_CHANNEL, 42},
    {STEREO_GROUP_CHANNEL, 84},   {MONO_AUX_CHANNEL, 42},       {STEREO_AUX_CHANNEL, 84},
    {MONO_FX_SEND_CHANNEL, 12},   {STEREO_FX_SEND_CHANNEL, 24}, {MAIN_CHANNEL, 6},
    {MONO_MATRIX_CHANNEL, 42},    {STEREO_MATRIX_CHANNEL, 84},  {DCA_CHANNEL, 16},
    {MIDI_CHANNEL, 32},           {NO_CHANNEL, 0},
};
constexpr int kEmptyList = cChannelProxyManager::kNumberOfLists - 1;
static_assert(kLists[kEmptyList].mType == NO_CHANNEL, "the empty list comes last");

int ListIndex(eChannelStripType type)
{
    // DCA_CHANNEL gives 11; NO_CHANNEL matches nothing here and falls through to 13.
    for (int index = 0; index < kEmptyList; ++index)
    {
        if (kLists[index].mType == type)
        {
            return index;
        }
    }
    return kEmptyList;
}
} // namespace

cChannelProxyManager::cChannelProxyManager(cChannelManager* manager, const sMixerConfigurationSettings& config)
{
    for (int index = 0; index < kNumberOfLists; ++index)
    {
        mLists[size_t(index)] =
            std::make_unique<cChannelProxyList>(kLists[index].mType, kLists[index].mCapacity, manager, config);
    }
}

// Defined here because deleting the lists needs the complete cChannelProxyList, which the header
// only forward-declares.
cChannelProxyManager::~cChannelProxyManager() = default;

void cChannelProxyManager::NewMixerConfiguration(const sMixerConfigurationSettings& config)
{
    for (int index = 0; index < kEmptyList; ++index)
    {
        mLists[size_t(index)]->MixerConfigChanged(config);
    }
}

const cChannelProxyList& cChannelProxyManager::GetProxies(eChannelStripType type) const
{
    return *mLists[size_t(ListIndex(type))];
}

cChannelProxyList& cChannelProxyManager::GetProxiesInternal(eChannelStripType type)
{
    return *mLists[size_t(ListIndex(type))];
}

void cChannelProxyManager::DeleteRetiredProxies()
{
    for (const std::unique_ptr<cChannelProxyList>& list : mLists)
    {
        list->DeleteRetiredProxies();
    }
}

int cChannelProxyManager::GetNumberOfRetiredProxies() const
{
    int retired = 0;
    for (const std::unique_ptr<cChannelProxyList>& list : mLists)
    {
        // Each list locks for its own count only, so the sum is not one snapshot.
        retired += list->GetNumberOfRetiredProxies();
    }
    return retired;
}
