#pragma once

// The DCA object "DCA Levels and Mutes": the levels, mutes, force-to-0-dB
// switches and PAFL switches of 24 DCA groups (0 to 15 the DCAs, 16 to 23 the
// mute groups), the PAFL add and AFL modes of the two PAFL buses and the
// solo-in-place state. It keeps them in non-volatile storage, pushes every
// change into the mixers that apply DCA groups (input, FX return, FX send and
// mix mixer, in that order), reports level and mute changes to the MIDI
// manager, stores and recalls levels, mutes and force switches with scenes
// (status methods 10, 11, 14, 15, 18, 19), fades levels in a recall's
// cross-fade, and coordinates the mixers' PAFL and solo-in-place switches.
// Created by the engine before the mixers, each of which records itself here;
// syscall thread, or under the message-poll lock while the engine is built;
// no lock.
#include "Common/Qt/GuardedStorageBlock.h"
#include "Common/StageBox/EngineSceneSafeRecallFilters.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

class cFXSendMixer;
class cInputMixer;
class cMixMixer;
class cMixer;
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
    static constexpr UBYTE kNumberOfMIDIDCAs = 16;

    // Methods of the parameters (d = group, b = PAFL bus). Levels are gains in
    // wire form (UWORD, 0x8000 = 0 dB, 0 = off), switches boolean bytes.
    static constexpr UWORD DCA_LEVEL = 0x1000;       // + d
    static constexpr UWORD DCA_MUTE = 0x1018;        // + d
    static constexpr UWORD DCA_PAFL = 0x1030;        // + 2d + b
    static constexpr UWORD DCA_PAFL_MIRROR = 0x1060; // + 2d + b, the same switches again
    static constexpr UWORD PAFL_ADD_MODE = 0x1090;   // + b
    // One boolean byte per bus, informed only: whether anything is listened to on it.
    static constexpr UWORD PAFL_ACTIVE = 0x1092; // + b
    // A byte, whatever its value, clears every listen on the bus.
    static constexpr UWORD PAFL_CLEAR = 0x1094;      // + b
    static constexpr UWORD INPUT_AFL_MODE = 0x1096;  // + b
    static constexpr UWORD OUTPUT_AFL_MODE = 0x1098; // + b
    static constexpr UWORD FORCE_TO_0DB = 0x109A;    // + d
    static constexpr UWORD SOLO_IN_PLACE_STATE = 0x10B2;       // one byte, 0 to 2
    static constexpr UWORD SOLO_IN_PLACE_PAFL_NUMBER = 0x10B3; // a word, low byte kept

    static constexpr UBYTE DCA_VERSION1 = 1;
    // Version, then per group: mute, force to 0 dB, current level (SWORD).
    static constexpr UWORD kStatusLength = 97;
    static constexpr UWORD SENTINEL_BEGINNING = 0xDCA5;
    static constexpr UWORD SENTINEL_END = 0x5ACD;
    // Fades move once every this many action ticks.
    static constexpr UBYTE kTicksPerFadePass = 4;
    static constexpr SWORD kOff = -32767;
    // Where a fade from or to off starts or ends.
    static constexpr SWORD kFadeFloor = -18432;

    // A DCA group as it is kept: 10 bytes.
    struct sDCAAttributes
    {
        void Reset() { *this = sDCAAttributes(); }

        SWORD mCurrentLevel = 0; // 1/256 dB, 0 = 0 dB
        SWORD mTargetLevel = 0;  // where a running fade goes
        SWORD mFadeStep = 0;     // per fade pass
        UBYTE mMute = 0;
        UBYTE mPAFLState[kNumberOfPAFLBuses] = {0, 0};
        UBYTE mForceTo0dB = 0;
    };
    static_assert(sizeof(sDCAAttributes) == 10, "a DCA group is kept in 10 bytes");
    using tGroups = std::array<sDCAAttributes, kNumberOfDCAs>;

    // The storage and the two filter sets are the engine's and outlive this object.
    cDCALevelsAndMutes(cNonVolatileStorageManager& storage, const cStageBoxSceneSafesOrRecallFilter& recallFilter,
                       const cStageBoxSceneSafesOrRecallFilter& updateFilter,
                       const sMixerConfigurationSettings& configuration);
    ~cDCALevelsAndMutes() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // One pass of the running fades every fourth tick.
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    cDCALevelsAndMutes(const cDCALevelsAndMutes&) = delete;
    cDCALevelsAndMutes& operator=(const cDCALevelsAndMutes&) = delete;

    // Brings every registered mixer up to the groups' levels, mutes and PAFL
    // switches and the buses' AFL modes, then refreshes each bus's indication.
    void TellMixersOfSettings();
    const sDCAAttributes& GetDCAAttributes(UBYTE dca) const { return mDCAs[dca < kNumberOfDCAs ? dca : 0]; }
    bool GetInputAFLMode(UBYTE paflBus) const { return paflBus < kNumberOfPAFLBuses && mInputAFLMode[paflBus]; }
    bool GetOutputAFLMode(UBYTE paflBus) const { return paflBus < kNumberOfPAFLBuses && mOutputAFLMode[paflBus]; }
    bool GetPAFLAddMode(UBYTE paflBus) const { return paflBus < kNumberOfPAFLBuses && mPAFLAddMode[paflBus]; }
    bool IsFadeRunning() const { return mFadeRunning; }
    bool IsTrackingChanges() const { return mTracking; }

    // ---- from the MIDI manager: no tracking, nothing sent back as MIDI.
    // Levels of groups 0 to 15; dropped for a group forced to 0 dB.
    void MIDISetDCAGroupGain(UBYTE dca, UWORD value);
    void MIDISetDCAGroupMute(UBYTE dca, bool mute);

    // ---- scenes
    // The filter that governs a group: the recall filter, or for a scene
    // store (update) the tracking flags while tracking, else the update filter.
    const sDCASceneSafeRecallFilter& GetDCASceneSafeRecallFilter(bool update, UBYTE dca) const;
    // Applies the status record at offset to groups; returns the offset past
    // it, or 0 (traced) for another version or a record cut short. In scratch
    // mode only groups change: no mixer, subscriber or fade.
    int SetStatus(tGroups& groups, const cJVNetMessage& message, bool scratch, bool ignoreFilters, int offset);
    // Whether any group changed since tracking was last switched.
    bool GetDirty() const;
    // The relative store of a level: live - reference + stored, off counting
    // as -99 dB, the result off below -100 dB and at most +10 dB.
    static SWORD AddRelativeGain(SWORD reference, SWORD stored, SWORD live);
    // AddRelativeGain into result for every group whose level the store's filter lets through.
    void PerformRelativeSceneUpdate(const tGroups& reference, const tGroups& stored, tGroups& result) const;

    // ---- PAFL and solo in place, called by the mixers
    // Before a mixer switches a listen on: with stashOutputs, the output listens
    // of the bus are set aside (once); then, unless the bus adds selections,
    // every listen on it is cleared.
    virtual void CancelPAFLs(bool stashOutputs, UBYTE paflBus);
    void CancelPAFLOverride(UBYTE paflBus);
    // Clears every listen on the bus; on the solo-in-place bus an active solo
    // in place goes back to armed.
    void ClearPAFLs(UBYTE paflBus);
    // The groups' switches on the bus alone, each told to its subscribers and the mixers.
    void ClearDCAPAFLs(UBYTE paflBus);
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
    // is refused (false).
    bool SetSoloInPlacePAFLNumber(const cJVNetMessage& message);
    void InformOtherObjectsOfSoloInPlaceState();

    bool GetGlobalPAFLActive(UBYTE paflBus);
    bool GetGlobalSIPActive();

    // A group's level, mute or PAFL switch, or a bus's AFL mode, kept and told
    // to the mixers; no subscriber is told.
    void SetDCAGroupGain(UBYTE dca, SWORD level);
    void SetDCAGroupMute(UBYTE dca, bool mute);
    void SetDCAGroupPAFLState(UBYTE dca, UBYTE paflBus, bool on);
    // The input side's mode goes to the input and FX return mixers and the mix
    // mixer's groups, the output side's to the FX sends and the mix mixer's outputs.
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
    bool GetOutputSidePAFLActive(UBYTE paflBus) const
    {
        return paflBus < kNumberOfPAFLBuses && mOutputSideActive[paflBus];
    }
    bool GetPAFLOverride(UBYTE paflBus) const { return paflBus < kNumberOfPAFLBuses && mPAFLOverride[paflBus]; }

    // Each recorded by that mixer's constructor.
    cInputMixer* mInputMixer = nullptr;
    // The FX return mixer, a mixer over the FX returns' sides.
    cMixer* mFXMixer = nullptr;
    cFXSendMixer* mFXSendMixer = nullptr;
    cMixMixer* mMixMixer = nullptr;
    cMonitorMixer* mMonitorMixer = nullptr;
    // Recorded by the MIDI manager's constructor, which DCA changes are sent out as MIDI through.
    cStageBoxMIDIManager* mMIDIManager = nullptr;
    // 1: selections on the bus add up; 0: a new one clears the others.
    bool mPAFLAddMode[kNumberOfPAFLBuses] = {false, false};

private:
    using tHandler = void (cDCALevelsAndMutes::*)(cJVNetMessage& message, UBYTE index);
    struct sParameterRange
    {
        UWORD mFirst;
        UWORD mCount;
        UWORD mPayload;
        tHandler mHandler;
    };
    static const sParameterRange kParameterRanges[];

    // ---- storage
    void LoadDefaults();
    // Writes groups and bus settings through to the storage.
    void Persist(UBYTE dca);
    void PersistBusSettings();

    // ---- parameter messages (DCALevelsAndMutes.cpp)
    void LevelMessage(cJVNetMessage& message, UBYTE dca);
    void MuteMessage(cJVNetMessage& message, UBYTE dca);
    void ForceTo0dBMessage(cJVNetMessage& message, UBYTE dca);
    // The current value of a parameter as its message carries it.
    bool AppendParameterValue(cJVNetMessage& message, UWORD parameter) const;

    // ---- fan-out
    void FanOutLevel(UBYTE dca);
    void FanOutMute(UBYTE dca);
    void FanOutPAFL(UBYTE dca, UBYTE paflBus);
    void MarkChanged(UBYTE dca, UWORD flag);
    void InformLevel(UBYTE dca, SWORD level);

    // ---- status and fades (DCALevelsAndMutesStatus.cpp)
    void ApplyGroupStatus(tGroups& groups, UBYTE dca, const cJVNetMessage& message, int at, bool scratch,
                          bool ignoreFilters);
    void StartFade(sDCAAttributes& group);
    bool FadePass();
    void AppendStatus(cJVNetMessage& message, const tGroups& groups) const;
    void Reply(const cJVNetMessage& request, UWORD method, const tGroups* groups);
    void SetStatusMessage(cJVNetMessage& message, bool ignoreFilters);
    void GetStatusMessage(const cJVNetMessage& request);
    void UpdateAbsoluteStatus(const cJVNetMessage& request);
    void UpdateRelativeStatus(const cJVNetMessage& request);
    void SetTrackingChanges(const cJVNetMessage& message);
    // Whether a request for a store may be answered: unchanged while tracking
    // or a record that cannot be read both answer "nothing changed".
    bool CanUpdateStore(const cJVNetMessage& request, UWORD records);

    // ---- PAFL and solo in place (DCALevelsAndMutesPAFL.cpp)
    void PAFLMessage(cJVNetMessage& message, UBYTE index);
    void PAFLMirrorMessage(cJVNetMessage& message, UBYTE index);
    void PAFLSwitch(cJVNetMessage& message, UBYTE offset, UWORD mirror);
    bool SetDCAGroupPAFLState(const cJVNetMessage& message, UBYTE offset);
    void AddModeMessage(cJVNetMessage& message, UBYTE paflBus);
    void ClearMessage(cJVNetMessage& message, UBYTE paflBus);
    void InputAFLModeMessage(cJVNetMessage& message, UBYTE paflBus);
    void OutputAFLModeMessage(cJVNetMessage& message, UBYTE paflBus);
    void SoloInPlaceStateMessage(cJVNetMessage& message, UBYTE);
    void SoloInPlacePAFLNumberMessage(cJVNetMessage& message, UBYTE);
    bool DoesGroupHaveMembers(UBYTE dca) const;
    bool DoesSoloInPlaceOwn(UBYTE paflBus) const;
    // A group's switch on the bus off, told in both ranges and to the mixers.
    void SwitchOffDCAPAFL(UBYTE dca, UBYTE paflBus);
    bool AskInputSide(UBYTE paflBus) const;
    bool AskOutputSide(UBYTE paflBus) const;
    void TellMixersOfSoloInPlaceState(bool withFXSends);
    void TellInputAFLMode(UBYTE paflBus);
    void TellOutputAFLMode(UBYTE paflBus);
    void StashOutputs(UBYTE paflBus);

    tGroups mDCAs;
    bool mInputAFLMode[kNumberOfPAFLBuses] = {false, false};
    bool mOutputAFLMode[kNumberOfPAFLBuses] = {true, true};

    const cStageBoxSceneSafesOrRecallFilter& mRecallFilter;
    const cStageBoxSceneSafesOrRecallFilter& mUpdateFilter;
    const sMixerConfigurationSettings& mMixerConfiguration;
    std::array<sDCASceneSafeRecallFilter, kNumberOfDCAs> mTrackingFlags;
    bool mTracking = false;
    bool mFadeRunning = false;
    UBYTE mFadeCountdown = kTicksPerFadePass;

    eSoloInPlaceState mSoloInPlaceState = SOLO_IN_PLACE_OFF;
    UBYTE mSoloInPlacePAFLNumber = 0;
    bool mPAFLOverride[kNumberOfPAFLBuses] = {false, false};
    bool mInputSideActive[kNumberOfPAFLBuses] = {false, false};
    bool mOutputSideActive[kNumberOfPAFLBuses] = {false, false};

    // The kept copies: every piece lies on any byte.
    using tStoredGroups = std::array<sUnalignedValue<sDCAAttributes>, kNumberOfDCAs>;
    using tStoredPair = std::array<UBYTE, kNumberOfPAFLBuses>;
    enum eStoredPiece : size_t
    {
        STORED_GROUPS = 0,
        STORED_ADD_MODES = 1,
        STORED_INPUT_AFL = 2,
        STORED_OUTPUT_AFL = 3,
        STORED_SIP_NUMBER = 4,
    };
    cGuardedStorageBlock<tStoredGroups, tStoredPair, tStoredPair, tStoredPair, UBYTE> mStored;
};
