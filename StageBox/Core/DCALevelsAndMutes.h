#pragma once

// The DCA object "DCA Levels and Mutes" coordinates the PAFL and solo-in-place
// state of the mixers. This stand-in holds what the input and mix mixers use
// of it: the solo-in-place state and bus, the PAFL add modes and overrides,
// the PAFL rules that clear, stash, restore and report listens, and the
// pushes of DCA levels, mutes, PAFL switches and AFL modes into the mixers.
// The DCAs' own storage, messages and scenes come with the rest of the
// patching and mix-control objects. Created by the engine before the mixers, each of which
// records itself here; syscall thread only; no lock.
#include "JVNet/Core/Types.h"

class cInputMixer;
class cMixMixer;
class cMonitorMixer;
class cStageBoxMIDIManager;
class cJVNetMessage;
struct sMixerConfigurationSettings;

// 32 bits wide where it is kept.
enum eSoloInPlaceState : SLONG
{
    SOLO_IN_PLACE_OFF = 0,
    SOLO_IN_PLACE_ARMED = 1,  // solo in place chosen, nothing soloed
    SOLO_IN_PLACE_ACTIVE = 2, // at least one channel soloed in place
};

class cDCALevelsAndMutes
{
public:
    static constexpr UBYTE kNumberOfPAFLBuses = 2;

    explicit cDCALevelsAndMutes(const sMixerConfigurationSettings& configuration);
    virtual ~cDCALevelsAndMutes() = default;

    cDCALevelsAndMutes(const cDCALevelsAndMutes&) = delete;
    cDCALevelsAndMutes& operator=(const cDCALevelsAndMutes&) = delete;

    // Before a mixer switches a listen on: with stashOutputs, the output listens
    // of the bus are set aside (once, by the mix mixer); then, unless the bus adds
    // selections, every listen on it is cleared.
    virtual void CancelPAFLs(bool stashOutputs, UBYTE paflBus);
    void CancelPAFLOverride(UBYTE paflBus);
    // Clears every listen on the bus; on the solo-in-place bus an active solo
    // in place goes back to armed.
    void ClearPAFLs(UBYTE paflBus);
    // Works out again whether anything is listened to on the bus (and on every
    // bus of the configuration): restores stashed output listens when no input or
    // group listen is left, switches the default main listen, refreshes the PFL trim.
    void SetPAFLActiveLEDS(UBYTE paflBus);
    void SetPAFLActiveLEDS();
    // Hands a channel's wedge and IEM switches to the monitor outputs; nothing
    // while there is no monitor mixer.
    virtual void ControlMonitorChannels(bool wedgeOn, bool iemOn);
    // Whether the PFL trim applies on the bus now.
    bool IsPFLTrimActive(UBYTE paflBus) const;
    // Has the monitor mixer write the bus's PFL trim again; nothing while
    // there is no monitor mixer.
    void RefreshMonitorPFLTrim(UBYTE paflBus);

    // A mixer moving the state between armed and active; the other mixers are
    // told, never the caller.
    void SetSoloInPlaceState(eSoloInPlaceState state, void* source);
    // The state parameter (one byte): a change reaches every mixer.
    void SetSoloInPlaceState(const cJVNetMessage& message);
    // The bus solo in place uses (a word, low byte kept); a bus beyond the two
    // is refused.
    void SetSoloInPlacePAFLNumber(const cJVNetMessage& message);

    bool GetGlobalPAFLActive(UBYTE paflBus);
    bool GetGlobalSIPActive();

    // A DCA's level, mute or PAFL switch, or a bus's AFL mode, into both mixers.
    void SetDCAGroupGain(UBYTE dca, SWORD level);
    void SetDCAGroupMute(UBYTE dca, bool mute);
    void SetDCAGroupPAFLState(UBYTE dca, UBYTE paflBus, bool on);
    // The input side's mode goes to the input mixer and the mix mixer's groups, the
    // output side's to the mix mixer's outputs.
    void SetAFLMode(bool inputSide, bool afl, UBYTE paflBus);

    eSoloInPlaceState GetSoloInPlaceState() const { return mSoloInPlaceState; }
    // Whether solo in place silences a strip with these listens: it is active
    // and the strip is not listened to on its bus.
    bool IsSilencedBySoloInPlace(const bool (&pafl)[kNumberOfPAFLBuses]) const
    {
        return mSoloInPlaceState == SOLO_IN_PLACE_ACTIVE &&
               (mSoloInPlacePAFLNumber >= kNumberOfPAFLBuses || !pafl[mSoloInPlacePAFLNumber]);
    }
    UBYTE GetSoloInPlacePAFLNumber() const { return mSoloInPlacePAFLNumber; }
    // The PAFL buses that exist: the configuration's count, at most two.
    UBYTE GetNumberOfPAFLBuses() const;
    bool GetInputSidePAFLActive(UBYTE paflBus) const
    {
        return paflBus < kNumberOfPAFLBuses && mInputSideActive[paflBus];
    }
    bool GetPAFLOverride(UBYTE paflBus) const { return paflBus < kNumberOfPAFLBuses && mPAFLOverride[paflBus]; }

    // Each recorded by that mixer's constructor.
    cInputMixer* mInputMixer = nullptr;
    cMixMixer* mMixMixer = nullptr;
    cMonitorMixer* mMonitorMixer = nullptr;
    // Recorded by the MIDI manager's constructor, which DCA changes are sent out as MIDI through.
    cStageBoxMIDIManager* mMIDIManager = nullptr;
    // 1: selections on the bus add up; 0: a new one clears the others.
    bool mPAFLAddMode[kNumberOfPAFLBuses] = {false, false};

private:
    // Every mixer's SoloInPlaceStateChanged.
    void TellMixersOfSoloInPlaceState();

    const sMixerConfigurationSettings& mMixerConfiguration;
    eSoloInPlaceState mSoloInPlaceState = SOLO_IN_PLACE_OFF;
    UBYTE mSoloInPlacePAFLNumber = 0;
    bool mPAFLOverride[kNumberOfPAFLBuses] = {false, false};
    bool mInputSideActive[kNumberOfPAFLBuses] = {false, false};
};
