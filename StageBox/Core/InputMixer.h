#pragma once

// The input mixer, net object "Input Mixer": the mixing settings of all 96
// input channels and their gains into the 56 mix buses. Its parameter
// messages come from the touch screen, the surface, other units and scene
// recall; gangs, MIDI and the DCA object reach it through the calls below. The
// matrix sends of the inputs are the parameters of a second net object that it
// owns, "Input to Matrix Proxy". Syscall thread only (or engine construction
// under the message-poll lock); no lock. Its driver creates and deletes it.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/ChannelGangingBase.h"
#include "StageBox/Core/Mixer.h"

#include <memory>

class cChannelGangingBase;
class cInputMixerDriver;
class cInputToMatrixProxy;
class cStageBoxMIDIManager;
struct sInputConfigurationSettings;

class cInputMixer : public cMixer
{
public:
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UWORD kNumberOfParameters = 36648;

    // The parameter blocks: n input, m mix number, b PAFL bus, d DCA.
    static constexpr UWORD RAW_GAIN = 0x1000;  // + 56n + m
    static constexpr UWORD MAIN_GAIN = 0x2500; // + n
    static constexpr UWORD MAIN_ON = 0x2560;
    static constexpr UWORD MAIN_MONO_ON = 0x25C0;
    static constexpr UWORD MUTE = 0x2620;
    static constexpr UWORD IMAGE_CONTROL_1 = 0x2680;
    static constexpr UWORD IMAGE_CONTROL_2 = 0x26E0;
    static constexpr UWORD LCR_MODE = 0x2740;
    static constexpr UWORD DIVERGENCE = 0x27A0;
    static constexpr UWORD LFE_SEND = 0x2800;
    static constexpr UWORD NON_LFE_LEVEL = 0x2860;
    static constexpr UWORD PAFL = 0x28C0;      // + 2n + b
    static constexpr UWORD PAFL_TWIN = 0x2980; // + 2n + b
    static constexpr UWORD GROUP_ON = 0x2A40;  // + 56n + m
    static constexpr UWORD AUX_ON = 0x3F40;
    static constexpr UWORD AUX_PRE = 0x5440;
    static constexpr UWORD AUX_GAIN = 0x6940;
    static constexpr UWORD AUX_PAN = 0x7E40;
    static constexpr UWORD DCA_ASSIGN = 0x9340; // + 24n + d
    static constexpr UWORD MUTED_BY_DCA_OR_SIP = 0x9C40;
    static constexpr UWORD WEDGE_ON = 0x9CA0;
    static constexpr UWORD IEM_ON = 0x9D00;
    static constexpr UWORD ALL_GROUP_ON = 0x9D60; // + m
    static constexpr UWORD ALL_AUX_ON = 0x9D98;
    static constexpr UWORD ALL_AUX_PRE = 0x9DD0;
    static constexpr UWORD TOTAL_GAIN = 0x9E08; // + n
    static constexpr UWORD AMM_ASSIGN = 0x9E68;
    static constexpr UWORD SIP_SAFE = 0x9EC8;
    static constexpr UWORD END_OF_PARAMETERS = 0x9F28;
    // The matrix sends are parameters of the proxy.
    static constexpr sParameterBases kParameterBases = {
        RAW_GAIN, MAIN_GAIN, MAIN_ON, MAIN_MONO_ON, MUTE, IMAGE_CONTROL_1, IMAGE_CONTROL_2, LCR_MODE, DIVERGENCE,
        LFE_SEND, NON_LFE_LEVEL, PAFL, PAFL_TWIN, GROUP_ON, AUX_ON, AUX_PRE, AUX_GAIN, AUX_PAN, DCA_ASSIGN,
        MUTED_BY_DCA_OR_SIP, WEDGE_ON, IEM_ON, 0, 0, 0, 0, TOTAL_GAIN, SIP_SAFE};

    // Only the driver's constructor makes one.
    cInputMixer(cInputMixerDriver* driver, cNonVolatileStorageManager& storage,
                const sMixerConfigurationSettings& configuration, const sInputConfigurationSettings& inputConfiguration,
                cDCALevelsAndMutes* dca, cChannelGangingBase* ganging,
                const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
                const cStageBoxSceneSafesOrRecallFilter& updateFilter, cFollowPanSettings* followPanSettings);
    ~cInputMixer() override;

    // Queues the links by which the automatic mic mixer ("AutoMicMixer") tells which inputs it holds,
    // at once and on every change; for its creator to call once the automatic mic mixer exists.
    void CreateAutoMicMixerAssignments();

    void EntrypointMessage(cJVNetMessage& message) override;

    // ---- the mixer's own parts
    void SyncFollowPans(UWORD frames) override;
    using cMixer::SyncFollowPans;
    void ConfigureInputStereoStatus() override;
    void InformObjectsOfNewRawGains(UBYTE channel, const UBYTE* changed) override;
    void InformObjectsOfNewTotalGain(UBYTE channel) override;
    void InformObjectsOfNewSettings() override;
    void InformObjectsOfNewMatrixOnSetting(UBYTE channel, UBYTE mix, bool on) override;
    void InformObjectsOfNewMatrixPreSetting(UBYTE channel, UBYTE mix, bool pre) override;
    void InformObjectsOfNewMatrixGainSetting(UBYTE channel, UBYTE mix, SWORD gain) override;
    void InformObjectsOfNewMatrixPanSetting(UBYTE channel, UBYTE mix, const sPanXFade& pan, UWORD frames) override;
    const sInputSceneSafeRecallFilterBase& GetSceneSafesRecallFilters(const cStageBoxSceneSafesOrRecallFilter& filters,
                                                                      UBYTE channel) const override;
    const sParameterBases& GetParameterBases() const override { return kParameterBases; }

    // ---- configuration changes and start-up
    void NewInputStereoConfiguration();

    // ---- gains the driver writes again
    void SetRawGain(cJVNetMessage& message);
    using cMixer::SetRawGain;
    void RefreshGainsForNewSourcePoint(UBYTE bus);
    void RefreshGainsForSpecificInput(UBYTE channel, UBYTE bus);

    // ---- message setters: stored, gang members follow, the MIDI manager is told.
    // Each returns whether the message was taken (and so is to be informed).
    using cMixer::SetAuxGain;
    using cMixer::SetAuxOnSwitch;
    using cMixer::SetAuxPan;
    using cMixer::SetAuxPreSwitch;
    using cMixer::SetGroupSwitch;
    using cMixer::SetIEMOnSwitch;
    using cMixer::SetImageControl1;
    using cMixer::SetImageControl2;
    using cMixer::SetLCRMode;
    using cMixer::SetMainDivergence;
    using cMixer::SetMainGain;
    using cMixer::SetMainLFESend;
    using cMixer::SetMainMonoOnSwitch;
    using cMixer::SetMainMute;
    using cMixer::SetMainNonLFELevel;
    using cMixer::SetMainOnSwitch;
    using cMixer::SetWedgeOnSwitch;
    bool SetMainGain(const cJVNetMessage& message);
    bool SetMainOnSwitch(const cJVNetMessage& message);
    bool SetMainMonoOnSwitch(const cJVNetMessage& message);
    bool SetMainMute(const cJVNetMessage& message);
    bool SetImageControl1(const cJVNetMessage& message);
    bool SetImageControl2(const cJVNetMessage& message);
    bool SetLCRMode(const cJVNetMessage& message);
    bool SetMainDivergence(const cJVNetMessage& message);
    bool SetMainLFESend(const cJVNetMessage& message);
    bool SetMainNonLFELevel(const cJVNetMessage& message);
    bool SetWedgeOnSwitch(const cJVNetMessage& message);
    bool SetIEMOnSwitch(const cJVNetMessage& message);
    bool SetGroupSwitch(const cJVNetMessage& message);
    bool SetAuxOnSwitch(const cJVNetMessage& message);
    bool SetAuxPreSwitch(const cJVNetMessage& message);
    bool SetAuxGain(const cJVNetMessage& message);
    // False when refused under follow pan (the sender is then told the pan as it stands).
    bool SetAuxPan(const cJVNetMessage& message);
    bool SetDCAGroupSwitch(const cJVNetMessage& message);
    bool SetAllGroupOnSwitch(const cJVNetMessage& message);
    bool SetAllAuxOnSwitch(const cJVNetMessage& message);
    bool SetAllAuxPreSwitch(const cJVNetMessage& message);
    bool SetAMMInputStatus(const cJVNetMessage& message);

    // ---- matrix sends from the proxy: the gang step after the proxy has stored the value
    void UpdateMatrixOnGangs(UBYTE input, UBYTE bus, bool on);
    void UpdateMatrixPreGangs(UBYTE input, UBYTE bus, bool pre);
    void UpdateMatrixGainGangs(UBYTE input, UBYTE bus, UWORD level);
    void UpdateMatrixPanGangs(UBYTE input, UBYTE bus, UBYTE position);

    // ---- MIDI entries: either side of a pair stands for its left input
    void MIDISetMainGain(UBYTE input, UWORD level);
    void MIDISetMainMute(UBYTE input, bool mute);
    void MIDISetMainOnSwitch(UBYTE input, bool on);
    void MIDISetAuxGain(UBYTE input, UBYTE bus, UWORD level);
    void MIDISetDCAGroupAssign(UBYTE dca, UBYTE input, bool assigned);

    // ---- gang copies, from a gang's first member to another
    void SyncMainGain(UBYTE from, UBYTE to);
    void SyncMainMute(UBYTE from, UBYTE to);
    void SyncImageControl1(UBYTE from, UBYTE to);
    void SyncImageControl2(UBYTE from, UBYTE to);
    void SyncMainDivergence(UBYTE from, UBYTE to);
    void SyncMainLFESend(UBYTE from, UBYTE to);
    void SyncMainNonLFELevel(UBYTE from, UBYTE to);
    void SyncMainOn(UBYTE from, UBYTE to);
    void SyncMainMonoOn(UBYTE from, UBYTE to);
    void SyncGroupOnSwitches(UBYTE from, UBYTE to);
    void SyncAuxOnSwitches(UBYTE from, UBYTE to);
    void SyncAuxPreSwitches(UBYTE from, UBYTE to);
    void SyncAuxGains(UBYTE from, UBYTE to);
    void SyncMatrixOnSwitches(UBYTE from, UBYTE to);
    void SyncMatrixPreSwitches(UBYTE from, UBYTE to);
    void SyncMatrixGains(UBYTE from, UBYTE to);
    void SyncDCAGroupSwitches(UBYTE from, UBYTE to);
    void SyncAuxPans(UBYTE from, UBYTE to);
    void SyncMatrixPans(UBYTE from, UBYTE to);
    void SyncMainRouting(UBYTE from, UBYTE to);

    cInputToMatrixProxy* GetMatrixProxy() const { return mMatrixProxy.get(); }
    cInputMixerDriver* GetInputMixerDriver() const { return mInputMixerDriver; }

    // Set by the MIDI manager's constructor.
    cStageBoxMIDIManager* mMIDIManager;

private:
    // The proxy stores the matrix sends straight into the records.
    friend class cInputToMatrixProxy;

    // Calls apply(member) for every other member of the input's gang whose flag is set.
    template <typename tApply> void ForEachGangMember(UBYTE input, bool sChannelGang::sAttributes::*flag, tApply apply);

    cChannelGangingBase* mGanging;
    const sInputConfigurationSettings& mInputConfiguration;
    std::unique_ptr<cInputToMatrixProxy> mMatrixProxy;
    cInputMixerDriver* mInputMixerDriver;
};

template <typename tApply>
inline void cInputMixer::ForEachGangMember(UBYTE input, bool sChannelGang::sAttributes::*flag, tApply apply)
{
    if (mGanging == nullptr || !mGanging->IsInputInGang(input))
    {
        return;
    }
    const sChannelGang* gang = mGanging->GetGang(mGanging->GetInputGangNumber(input));
    if (gang == nullptr || !(gang->mAttributes.*flag))
    {
        return;
    }
    for (UBYTE member : gang->mMembers)
    {
        if (member == sChannelGang::kEmptySlot)
        {
            continue;
        }
        const UBYTE memberInput = UBYTE(member % kNumberOfInputs);
        if (memberInput != input)
        {
            apply(memberInput);
        }
    }
}
