#pragma once

// The FX return mixer, net object "FX Return Mixer": the mixing settings of
// the 16 stereo FX returns (channels 2r and 2r+1, always a pair) and their
// gains into the 56 mix buses, with the same controls as an input channel
// except gangs, total gain and the automatic mic mixer. Its parameter messages
// come from the touch screen, the surface and scene recall; the DCA object and
// the MIDI manager reach it through the calls below. Syscall thread only (or
// engine construction under the message-poll lock); no lock. Its driver
// creates, owns and deletes it.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/Mixer.h"

class cFXMixerDriver;
class cStageBoxMIDIManager;

class cFXMixer : public cMixer
{
public:
    static constexpr UBYTE kNumberOfChannels = 32;
    static constexpr UWORD kNumberOfParameters = 19432;

    // The parameter blocks: ch channel, m mix bus, k PAFL bus, d DCA.
    static constexpr UWORD RAW_GAIN = 0x1000; // + 56ch + m
    static constexpr UWORD MAIN_GAIN = 0x1700; // + ch
    static constexpr UWORD MAIN_ON = 0x1720;
    static constexpr UWORD MAIN_MONO_ON = 0x1740;
    static constexpr UWORD MUTE = 0x1760;
    static constexpr UWORD IMAGE_CONTROL_1 = 0x1780;
    static constexpr UWORD IMAGE_CONTROL_2 = 0x17A0;
    static constexpr UWORD LCR_MODE = 0x17C0;
    static constexpr UWORD DIVERGENCE = 0x17E0;
    static constexpr UWORD LFE_SEND = 0x1800;
    static constexpr UWORD NON_LFE_LEVEL = 0x1820;
    static constexpr UWORD PAFL = 0x1840;      // + 2ch + k
    static constexpr UWORD PAFL_TWIN = 0x1880; // + 2ch + k
    static constexpr UWORD GROUP_ON = 0x18C0;  // + 56ch + m
    static constexpr UWORD AUX_ON = 0x1FC0;
    static constexpr UWORD AUX_PRE = 0x26C0;
    static constexpr UWORD AUX_GAIN = 0x2DC0;
    static constexpr UWORD AUX_PAN = 0x34C0;
    static constexpr UWORD DCA_ASSIGN = 0x3BC0; // + 24ch + d
    static constexpr UWORD MUTED_BY_DCA_OR_SIP = 0x3EC0; // + ch, report only
    static constexpr UWORD WEDGE_ON = 0x3EE0;
    static constexpr UWORD IEM_ON = 0x3F00;
    static constexpr UWORD ALL_GROUP_ON = 0x3F20; // + m
    static constexpr UWORD ALL_AUX_ON = 0x3F58;
    static constexpr UWORD ALL_AUX_PRE = 0x3F90;
    static constexpr UWORD MATRIX_ON = 0x3FC8; // + 56ch + m
    static constexpr UWORD MATRIX_PRE = 0x46C8;
    static constexpr UWORD MATRIX_GAIN = 0x4DC8;
    static constexpr UWORD MATRIX_PAN = 0x54C8;
    static constexpr UWORD SIP_SAFE = 0x5BC8; // + ch
    static constexpr UWORD END_OF_PARAMETERS = 0x5BE8;
    // In the order of the fields; there is no total gain.
    static constexpr sParameterBases kParameterBases = {
        RAW_GAIN, MAIN_GAIN, MAIN_ON, MAIN_MONO_ON, MUTE, IMAGE_CONTROL_1, IMAGE_CONTROL_2, LCR_MODE, DIVERGENCE,
        LFE_SEND, NON_LFE_LEVEL, PAFL, PAFL_TWIN, GROUP_ON, AUX_ON, AUX_PRE, AUX_GAIN, AUX_PAN, DCA_ASSIGN,
        MUTED_BY_DCA_OR_SIP, WEDGE_ON, IEM_ON, MATRIX_ON, MATRIX_PRE, MATRIX_GAIN, MATRIX_PAN, 0, SIP_SAFE};

    // Only the driver's constructor makes one.
    cFXMixer(cFXMixerDriver* driver, cNonVolatileStorageManager& storage,
             const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dca,
             const cStageBoxSceneSafesOrRecallFilter& sceneSafes, const cStageBoxSceneSafesOrRecallFilter& updateFilter,
             cFollowPanSettings* followPanSettings);
    ~cFXMixer() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    // ---- the mixer's own parts
    void SyncFollowPans(UWORD frames) override;
    using cMixer::SyncFollowPans;
    void ConfigureInputStereoStatus() override;
    void InformObjectsOfNewSettings() override;
    const sInputSceneSafeRecallFilterBase& GetSceneSafesRecallFilters(const cStageBoxSceneSafesOrRecallFilter& filters,
                                                                      UBYTE channel) const override;
    const sParameterBases& GetParameterBases() const override { return kParameterBases; }

    // ---- MIDI entries: either side of a pair stands for its left channel
    void MIDISetMainGain(UBYTE channel, UWORD level);
    void MIDISetAuxGain(UBYTE channel, UBYTE bus, UWORD level);
    void MIDISetMainMute(UBYTE channel, bool mute);
    void MIDISetMainOnSwitch(UBYTE channel, bool on);
    void MIDISetDCAGroupAssign(UBYTE dca, UBYTE channel, bool assigned);

    // Set by the MIDI manager's constructor.
    cStageBoxMIDIManager* mMIDIManager;

private:
    // One parameter block: its handler returns whether the message is to be passed on.
    struct sBlock
    {
        UWORD mFirst;
        UWORD mCount;
        bool (cFXMixer::*mHandler)(cJVNetMessage& message, UWORD index);
    };
    static const sBlock kBlocks[];

    // A position within the pan tables; false with a trace otherwise.
    bool ReadPosition(const cJVNetMessage& message, UWORD value, UBYTE& position) const;
    bool ReadSwitch(const cJVNetMessage& message, bool& on) const;
    bool ReadGain(const cJVNetMessage& message, SWORD& gain, UWORD& value) const;

    bool SetRawGain(cJVNetMessage& message, UWORD index);
    bool SetMainGain(cJVNetMessage& message, UWORD index);
    bool SetMainOnSwitch(cJVNetMessage& message, UWORD index);
    bool SetMainMonoOnSwitch(cJVNetMessage& message, UWORD index);
    bool SetMainMute(cJVNetMessage& message, UWORD index);
    bool SetImageControl1(cJVNetMessage& message, UWORD index);
    bool SetImageControl2(cJVNetMessage& message, UWORD index);
    bool SetLCRMode(cJVNetMessage& message, UWORD index);
    bool SetMainDivergence(cJVNetMessage& message, UWORD index);
    bool SetMainLFESend(cJVNetMessage& message, UWORD index);
    bool SetMainNonLFELevel(cJVNetMessage& message, UWORD index);
    bool SetPAFLState(cJVNetMessage& message, UWORD index);
    bool SetPAFLTwinState(cJVNetMessage& message, UWORD index);
    bool SetGroupSwitch(cJVNetMessage& message, UWORD index);
    bool SetAuxOnSwitch(cJVNetMessage& message, UWORD index);
    bool SetAuxPreSwitch(cJVNetMessage& message, UWORD index);
    bool SetAuxGain(cJVNetMessage& message, UWORD index);
    bool SetAuxPan(cJVNetMessage& message, UWORD index);
    bool SetMatrixOnSwitch(cJVNetMessage& message, UWORD index);
    bool SetMatrixPreSwitch(cJVNetMessage& message, UWORD index);
    bool SetMatrixGain(cJVNetMessage& message, UWORD index);
    bool SetMatrixPan(cJVNetMessage& message, UWORD index);
    bool SetDCAGroupSwitch(cJVNetMessage& message, UWORD index);
    bool SetWedgeOnSwitch(cJVNetMessage& message, UWORD index);
    bool SetIEMOnSwitch(cJVNetMessage& message, UWORD index);
    bool SetSIPSafeSwitch(cJVNetMessage& message, UWORD index);
    bool SetAllGroupOnSwitch(cJVNetMessage& message, UWORD index);
    bool SetAllAuxOnSwitch(cJVNetMessage& message, UWORD index);
    bool SetAllAuxPreSwitch(cJVNetMessage& message, UWORD index);
    bool ReportOnly(cJVNetMessage& message, UWORD index);

    // A (channel, bus, switch) setter from a message.
    bool SetBusSwitch(const cJVNetMessage& message, UWORD index, void (cMixer::*set)(UBYTE, UBYTE, bool));
};
