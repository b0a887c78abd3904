#pragma once

// "Channel Selector Manager": owns the engine's eight channel selector slots
// and hands one to each unit that links its parameter 0x1000 with send-now
// (answering the slot index, or 8 when all are held); a slot is freed when the
// connection that holds it ends, its selector stays. It also passes mixer and
// input stereo configuration, patch and expander changes to every selector.
// The audio core creates it once every engine object exists and deletes it
// first, under the message-poll lock; otherwise syscall thread only; no lock.
#include "Common/KessrinStatusManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/ChannelSelector.h"

#include <array>
#include <memory>
#include <string>

class cChannelMapperBase;

class cChannelSelectorManager : public cNetObject
{
public:
    static constexpr const char* kName = "Channel Selector Manager";
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD kInstanceMethod = PARAMETER_BASE;
    static constexpr UBYTE kNumberOfSlots = 8;
    static constexpr UBYTE kNumberOfFixedSelectors = 2;
    static constexpr UWORD kFreeSlot = 0xFFFF;

    // Creates selectors 01 and 02 and hands itself to the channel mapper (which may be null).
    cChannelSelectorManager(const std::string& namePrefix, cChannelMapperBase* channelMapper,
                            const sChannelSelectorNeighbours& neighbours,
                            const sMixerConfigurationSettings& mixerConfiguration,
                            const sInputConfigurationSettings& inputConfiguration);
    // Takes itself back from the channel mapper, unregisters and deletes its selectors.
    ~cChannelSelectorManager() override;

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override;

    // Phase 1 while the channel mapper still answers for the old configuration, phase 2 after.
    void NewMixerConfigurationPart1(const sMixerConfigurationSettings& configuration);
    void NewMixerConfigurationPart2();
    void NewInputStereoConfiguration(const sInputConfigurationSettings& configuration);
    // Before (remove nonzero) and after (0) a source change of an input or a mix external input.
    void LinkInputMicPre(UBYTE channel, UBYTE remove);
    void LinkExternalInput(UBYTE mix, UBYTE remove);
    void KessrinDeviceStatusChanging(cKessrinStatusManager::eKessrinLocation location);
    void KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation location);

    // Null for a slot that has no selector yet.
    cChannelSelector* GetSelector(UBYTE slot) const;
    UWORD GetSlotConnection(UBYTE slot) const { return slot < kNumberOfSlots ? mSlotConnections[slot] : kFreeSlot; }

private:
    void CreateSelector(UBYTE slot);
    template <typename tAction>
    void ForEachSelector(tAction&& action);

    std::string mNamePrefix;
    cChannelMapperBase* mChannelMapper;
    sChannelSelectorNeighbours mNeighbours;
    // The configurations in force, for selectors made on demand.
    sMixerConfigurationSettings mMixerConfiguration;
    sInputConfigurationSettings mInputConfiguration;
    std::array<std::unique_ptr<cChannelSelector>, kNumberOfSlots> mSelectors;
    std::array<UWORD, kNumberOfSlots> mSlotConnections;
};
