#pragma once

// The DCA object "DCA Levels and Mutes" coordinates the PAFL and solo-in-place
// state of the mixers. It holds what the input and mix mixers use of it: the
// solo-in-place state and bus, the PAFL add modes and overrides, the PAFL
// rules that clear, stash, restore and report listens, the 24 DCA groups'
// levels, mutes and PAFL switches with the buses' AFL modes, and the pushes of
// them into the mixers. Its PAFL-active indications are parameters 0x1092 + bus
// and a PAFL clear is parameter 0x1094 + bus. The DCAs' other messages, their
// storage and scenes come with the rest of the patching and mix-control
// objects: until then the groups start at their reset values on every start.
// Created by the engine before the mixers, each of which records itself here;
// syscall thread, or under the message-poll lock while the engine is built;
// no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cInputMixer;
class cMixMixer;
class cMonitorMixer;
class cStageBoxMIDIManager;
class cJVNetMessage;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;
struct sMixerConfigurationSettings;

// 32 bits wide where it is kept.
enum eSoloInPlaceState : SLONG
{
    SOLO_IN_PLACE_OFF = 0,
    SOLO_IN_PLACE_ARMED = 1,  // solo in place chosen, nothing soloed
    SOLO_IN_PLACE_ACTIVE = 2, // at least one channel soloed in place
};

class cDCALevelsAndMutes : public cNetObject
{
public:
    static constexpr const char* kName = "DCA Levels and Mutes";
    static constexpr UWORD kNumberOfParameters = 180;
    static constexpr UBYTE kNumberOfPAFLBuses = 2;
    static constexpr UBYTE kNumberOfDCAs = 24;
    // One boolean byte per bus: whether anything is listened to on it.
    static constexpr UWORD PAFL_ACTIVE = 0x1092;
    // A non-zero byte clears every listen on the bus.
    static constexpr UWORD PAFL_CLEAR = 0x1094;

    // A DCA group as it is kept: 10 bytes.
    struct sDCAAttributes
    {
        SWORD mCurrentLevel; // 1/256 dB, 0 = 0 dB
        SWORD mTargetLevel;
        SWORD mFadeStep;
        UBYTE mMute;
        UBYTE mPAFLState[kNumberOfPAFLBuses];
        UBYTE mForceTo0dB;
    };
    static_assert(sizeof(sDCAAttributes) == 10, "a DCA group is kept in 10 bytes");

    // The storage and the two filter sets are the engine's and outlive this object.
    cDCALevelsAndMutes(cNonVolatileStorageManager& storage, const cStageBoxSceneSafesOrRecallFilter& recallFilter,
                       const cStageBoxSceneSafesOrRecallFilter& updateFilter,
                       const sMixerConfigurationSettings& configuration);
    ~cDCALevelsAndMutes() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Brings every registered mixer up to the groups' levels, mutes and PAFL
    // switches and the buses' AFL modes, then refreshes each bus's indication.
    void TellMixersOfSettings();
    const sDCAAttributes& GetDCAAttributes(UBYTE dca) const { return mDCAs[dca < kNumberOfDCAs ? dca : 0]; }
    bool GetInputAFLMode(UBYTE paflBus) const { return paflBus < kNumberOfPAFLBuses && mInputAFLMode[paflBus]; }
    bool GetOutputAFLMode(UBYTE paflBus) const { return paflBus < kNumberOfPAFLBuses && mOutputAFLMode[paflBus]; }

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
    void TellMixersOfGroup(UBYTE dca, UBYTE paflBuses);
    void TellMixersOfAFLModes(UBYTE paflBus);
    void InformPAFLActive(UBYTE paflBus);
    void ClearPAFLs(const cJVNetMessage& message, UBYTE paflBus);

    sDCAAttributes mDCAs[kNumberOfDCAs];
    bool mInputAFLMode[kNumberOfPAFLBuses] = {false, false};
    bool mOutputAFLMode[kNumberOfPAFLBuses] = {true, true};

    const sMixerConfigurationSettings& mMixerConfiguration;
    eSoloInPlaceState mSoloInPlaceState = SOLO_IN_PLACE_OFF;
    UBYTE mSoloInPlacePAFLNumber = 0;
    bool mPAFLOverride[kNumberOfPAFLBuses] = {false, false};
    bool mInputSideActive[kNumberOfPAFLBuses] = {false, false};
    // What parameter 0x1092 + bus last told.
    bool mPAFLActive[kNumberOfPAFLBuses] = {false, false};
};
