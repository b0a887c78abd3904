/*
 * Keeps two parallel arrays indexed by slot: the selectors and the connection holding each one. An
 * instance request takes the lowest free slot, builds its selector if there is none yet and
 * answers with the index; the end of a connection clears only the holder entry. Configurations are
 * stored and then relayed to every existing selector, held or not, so one built later starts from
 * the same settings. The channel mapper is given this object at construction and null at
 * destruction.
 */
#include "StageBox/Core/ChannelSelectorManager.h"

#include "Common/StageBox/ChannelMapperBase.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

cChannelSelectorManager::cChannelSelectorManager(const std::string& namePrefix, cChannelMapperBase* channelMapper,
                                                 const sChannelSelectorNeighbours& neighbours,
                                                 const sMixerConfigurationSettings& mixerConfiguration,
                                                 const sInputConfigurationSettings& inputConfiguration)
    : cNetObject(kName, kNumberOfParameters), mNamePrefix(namePrefix), mChannelMapper(channelMapper),
      mNeighbours(neighbours), mMixerConfiguration(mixerConfiguration), mInputConfiguration(inputConfiguration)
{
    // Zero cannot mean free, because connection 0 is a real holder.
    mSlotConnections.fill(kFreeSlot);
    for (UBYTE slot = 0; slot < kNumberOfFixedSelectors; ++slot)
    {
        CreateSelector(slot);
    }
    if (mChannelMapper != nullptr)
    {
        mChannelMapper->SetChannelSelectorManager(this);
    }
}

cChannelSelectorManager::~cChannelSelectorManager()
{
    if (mChannelMapper != nullptr)
    {
        mChannelMapper->SetChannelSelectorManager(nullptr);
    }
    if (IsRegistered())
    {
        Unregister();
    }
    // Deletes in ascending slot order; the array's own destructor would go from the last slot to
    // the first.
    for (std::unique_ptr<cChannelSelector>& selector : mSelectors)
    {
        selector.reset();
    }
}

void cChannelSelectorManager::CreateSelector(UBYTE slot)
{
    char name[64];
    // Names count from 1, so slot 0 gets number 1.
    snprintf(name, sizeof(name), cChannelSelector::kNameFormat, int(slot) + 1);
    mSelectors[slot] = std::make_unique<cChannelSelector>(name, mNamePrefix, mNeighbours, mMixerConfiguration,
                                                          mInputConfiguration);
}

cChannelSelector* cChannelSelectorManager::GetSelector(UBYTE slot) const
{
    return slot < kNumberOfSlots ? mSelectors[slot].get() : nullptr;
}

template <typename tAction>
void cChannelSelectorManager::ForEachSelector(tAction&& action)
{
    // Tests the selector, not the holder: a released selector keeps following changes and is
    // current when its slot is handed out again.
    for (std::unique_ptr<cChannelSelector>& selector : mSelectors)
    {
        if (selector)
        {
            action(*selector);
        }
    }
}

// Each request takes a new slot, even from a connection that holds one: several units of one
// process share connection 0.
void cChannelSelectorManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                              UWORD sourceMethod)
{
    if (sourceMethod != kInstanceMethod)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    UBYTE slot = 0;
    // With slots 0, 1 and 3 held, this stops at 2; with all held it ends at 8.
    while (slot < kNumberOfSlots && mSlotConnections[slot] != kFreeSlot)
    {
        ++slot;
    }
    if (slot == kNumberOfSlots)
    {
        DEBUG_ERR_TRACE("%s: all %d channel selectors are held; handle %d on connection %d gets none", GetName(),
                        int(kNumberOfSlots), int(handle), int(connectionId));
        // The requester is still answered: 8 is one past the last valid index, 7.
        SendUBYTE(connectionId, handle, destinationMethod, kNumberOfSlots);
        return;
    }
    // True only the first time a slot from 2 up is given out; later holders get the same selector
    // again.
    if (!mSelectors[slot])
    {
        // Made on demand without a prefix, under the configurations in force.
        const std::string prefix = mNamePrefix;
        // CreateSelector reads the prefix from the member, so it is emptied for this one call and
        // then put back.
        mNamePrefix.clear();
        CreateSelector(slot);
        mNamePrefix = prefix;
    }
    mSlotConnections[slot] = connectionId;
    SendUBYTE(connectionId, handle, destinationMethod, slot);
}

void cChannelSelectorManager::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    cNetObject::ConnectionTerminated(connectionId, lostComms);
    // No early exit, since one connection may hold several slots: if connection 0 holds 0, 1 and
    // 3, all three are freed.
    for (UWORD& holder : mSlotConnections)
    {
        if (holder == connectionId)
        {
            holder = kFreeSlot;
        }
    }
}

void cChannelSelectorManager::NewMixerConfigurationPart1(const sMixerConfigurationSettings& configuration)
{
    mMixerConfiguration = configuration;
    ForEachSelector([&](cChannelSelector& selector) { selector.NewMixerConfigurationPart1(configuration); });
}

void cChannelSelectorManager::NewMixerConfigurationPart2()
{
    ForEachSelector([](cChannelSelector& selector) { selector.NewMixerConfigurationPart2(); });
}

void cChannelSelectorManager::NewInputStereoConfiguration(const sInputConfigurationSettings& configuration)
{
    mInputConfiguration = configuration;
    ForEachSelector([&](cChannelSelector& selector) { selector.NewInputStereoConfiguration(configuration); });
}

// Relayed without keeping a copy, unlike the two configurations.
void cChannelSelectorManager::LinkInputMicPre(UBYTE channel, UBYTE remove)
{
    ForEachSelector([&](cChannelSelector& selector) { selector.LinkInputMicPre(channel, remove); });
}

void cChannelSelectorManager::LinkExternalInput(UBYTE mix, UBYTE remove)
{
    ForEachSelector([&](cChannelSelector& selector) { selector.LinkExternalInput(mix, remove); });
}

void cChannelSelectorManager::KessrinDeviceStatusChanging(cKessrinStatusManager::eKessrinLocation location)
{
    ForEachSelector([&](cChannelSelector& selector) { selector.KessrinDeviceStatusChanging(location); });
}

void cChannelSelectorManager::KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation location)
{
    ForEachSelector([&](cChannelSelector& selector) { selector.KessrinDeviceStatusChanged(location); });
}
