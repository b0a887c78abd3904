#pragma once

// The master stage of the 16 FX sends, net object "FX Send Mixer": each send's
// level, mute, listens on the two PAFL buses, DCA assignments and monitor
// switches, kept in non-volatile storage, and the coefficients that follow from
// them and from the DCA object's levels, mutes and listens. It answers the
// surface, the touch screen, scene recall and store, the DCA object, the
// monitor manager and the MIDI manager. Syscall thread only (or engine
// construction under the message-poll lock); no lock. Its driver creates,
// owns and deletes it.
#include "Common/StageBox/EngineSceneSafeRecallFilters.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "Common/Qt/GuardedStorageBlock.h"
#include "StageBox/Core/GainXFade.h"

#include <array>
#include <cstddef>

class cDCALevelsAndMutes;
class cFXSendMixerDriver;
class cJVNetMessage;
class cNonVolatileStorageManager;
class cStageBoxMIDIManager;
class cStageBoxSceneSafesOrRecallFilter;
struct sMixerConfigurationSettings;

class cFXSendMixer : public cNetObject
{
public:
    static constexpr const char* kName = "FX Send Mixer";
    static constexpr UWORD kNumberOfParameters = 528;
    static constexpr UBYTE kNumberOfFXSends = 16;
    static constexpr UBYTE kNumberOfDCAs = 24;
    static constexpr UBYTE kNumberOfPAFLBuses = 2;
    static constexpr SWORD kOff = -32767;
    static constexpr UWORD kStartSentinel = 0x6724;
    static constexpr UWORD kEndSentinel = 0x7433;
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UWORD kSendStatusLength = 29;
    static constexpr UWORD kStatusLength = 1 + kNumberOfFXSends * kSendStatusLength; // 465
    // Ramps step on every fourth tick.
    static constexpr UBYTE kRampDivider = 4;
    // A relative scene update reads off as -99 dB, and ends between -100 dB (below: off) and +10 dB.
    static constexpr SWORD kRelativeOffGain = -25344;
    static constexpr SWORD kRelativeLowestGain = -25600;
    static constexpr SWORD kRelativeHighestGain = 2560;

    // The parameter blocks: s send, k PAFL bus, d DCA.
    static constexpr UWORD SEND_LEVEL = 0x1000;   // + s
    static constexpr UWORD SEND_MUTE = 0x1010;    // + s
    static constexpr UWORD PAFL = 0x1020;         // + 2s + k
    static constexpr UWORD PAFL_TWIN = 0x1040;    // + 2s + k
    static constexpr UWORD DCA_ASSIGN = 0x1060;   // + 16d + s
    static constexpr UWORD MUTED_BY_DCA = 0x11E0; // + s, report only
    static constexpr UWORD WEDGE_ON = 0x11F0;     // + s
    static constexpr UWORD IEM_ON = 0x1200;       // + s
    static constexpr UWORD END_OF_PARAMETERS = 0x1210;

    // The flags of a send's filter and change records that this mixer uses.
    static constexpr UWORD FLAG_GAIN = 0;
    static constexpr UWORD FLAG_MUTE = 1;
    static constexpr UWORD FLAG_MONITOR = 2; // wedge and IEM together
    static constexpr UWORD FLAG_DCA = 3;     // + d

    // One send's settings, kept in non-volatile storage: the layout is fixed.
    struct sFXSendAttributes
    {
        // Off, unmuted, unassigned, no listens and no monitor switches; the ramp step stays.
        void Reset();

        sGainXFade mGain;
        bool mMute;
        bool mPAFL[kNumberOfPAFLBuses];
        bool mInDCAGroup[kNumberOfDCAs];
        bool mWedgeOn;
        bool mIEMOn;
    };
    typedef std::array<sFXSendAttributes, kNumberOfFXSends> tRecords;

    // Only the driver's constructor makes one; the configuration is the unit's, read live.
    cFXSendMixer(cFXSendMixerDriver* driver, cNonVolatileStorageManager& storage, cDCALevelsAndMutes* dca,
                 const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
                 const cStageBoxSceneSafesOrRecallFilter& recallFilter,
                 const sMixerConfigurationSettings& configuration);
    ~cFXSendMixer() override;

    cFXSendMixer(const cFXSendMixer&) = delete;
    cFXSendMixer& operator=(const cFXSendMixer&) = delete;

    void EntrypointMessage(cJVNetMessage& message) override;
    // One cross-fade step on every fourth tick while a ramp runs.
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // ---- from the DCA object; a group or bus out of range is traced and ignored
    void SetDCAGroupGain(UBYTE dca, SWORD gain);
    void SetDCAGroupMute(UBYTE dca, bool mute);
    void SetDCAGroupPAFLState(UBYTE dca, UBYTE paflBus, bool on);
    void SetAFLMode(bool afl, UBYTE paflBus);
    void CancelPAFLs(UBYTE paflBus, bool force);
    void StashAndClearMixPAFLS(UBYTE paflBus);
    void RestoreMixPAFLS(UBYTE paflBus);
    bool GetGlobalPAFLActive(UBYTE paflBus) const;
    void SoloInPlaceStateChanged();
    // From the monitor manager: the sends' feed into a PAFL bus muted.
    void MutePAFLBuss(bool mute, UBYTE paflBus);

    // ---- MIDI entries; nothing is reported back to the MIDI manager
    void MIDISetMainGain(UBYTE send, UWORD level);
    void MIDISetMainMute(UBYTE send, bool mute);
    void MIDISetDCAGroupAssign(UBYTE dca, UBYTE send, bool assigned);

    // ---- queries and notifications
    bool IsChannelMutedByDCA(UBYTE send) const;
    bool AreAnyFXSendsInDCAGroup(UBYTE dca) const;
    // The send's level with its DCAs, without its own mute.
    SWORD CalculateTotalMainGain(UBYTE send) const;
    // The gain the send's coefficient is written from, its own mute included.
    SWORD CalculateEffectiveGain(UBYTE send) const;
    // The level at which the send feeds a PAFL bus.
    SWORD CalculatePAFLLevel(UBYTE send, UBYTE paflBus) const;
    bool IsPAFLActive(UBYTE send, UBYTE paflBus) const;
    void MuteChanged(UBYTE send);
    void MutedByDCAChanged(UBYTE send, bool muted);

    // ---- from the driver
    void NewMixerConfiguration();
    // The send's coefficients written again, after its short-send flag changed.
    void RewriteSend(UBYTE send);

    // ---- status, recall, change tracking and scene-store updates
    void GetStatus(const sFXSendAttributes* records, const cJVNetMessage& request);
    // Returns the offset after the status, or 0 when it was refused whole.
    int SetStatus(sFXSendAttributes* records, const cJVNetMessage& message, bool update, bool unfiltered,
                  int offset);
    const sFXSendSceneSafeRecallFilter& GetFXSendSceneSafeRecallFilter(bool update, UBYTE send) const;
    void SetTrackingChanges(const cJVNetMessage& message);
    bool GetDirty() const;
    void UpdateAbsoluteStatus(const cJVNetMessage& message);
    void UpdateRelativeStatus(const cJVNetMessage& message);
    // result's gains become live + stored - reference where the send's gain is protected.
    void PerformRelativeSceneUpdate(const sFXSendAttributes* reference, const sFXSendAttributes* stored,
                                    sFXSendAttributes* result);
    static SWORD AddRelativeGain(SWORD reference, SWORD stored, SWORD live);

    // ---- reading the state
    const sFXSendAttributes& GetAttributes(UBYTE send) const { return (*mRecords)[send < kNumberOfFXSends ? send : 0]; }
    SWORD GetDCALevel(UBYTE dca) const { return dca < kNumberOfDCAs ? mDCAGains[dca] : kOff; }
    bool GetDCAMute(UBYTE dca) const { return dca < kNumberOfDCAs && mDCAMutes[dca]; }
    bool GetDCAPAFL(UBYTE dca, UBYTE paflBus) const
    {
        return dca < kNumberOfDCAs && paflBus < kNumberOfPAFLBuses && mDCAPAFL[dca][paflBus];
    }
    bool GetAFLMode(UBYTE paflBus) const { return paflBus < kNumberOfPAFLBuses && mAFLMode[paflBus]; }
    bool GetPAFLBusMuted(UBYTE paflBus) const { return paflBus < kNumberOfPAFLBuses && mPAFLBusMuted[paflBus]; }
    bool GetStashedPAFL(UBYTE send, UBYTE paflBus) const
    {
        return send < kNumberOfFXSends && paflBus < kNumberOfPAFLBuses && mStashedPAFL[send][paflBus];
    }
    bool GetRampActive() const { return mRampActive; }
    bool GetTrackingChanges() const { return mTrackingChanges; }
    const sFXSendSceneSafeRecallFilter& GetChangeRecord(UBYTE send) const
    {
        return mChangeRecords[send < kNumberOfFXSends ? send : 0];
    }

    // Set by the MIDI manager's constructor.
    cStageBoxMIDIManager* mMIDIManager;

private:
    bool HasPayload(const cJVNetMessage& message, UWORD needed) const;
    void Mark(UBYTE send, UWORD flag) { mChangeRecords[send].mFlags[flag] = true; }
    UBYTE GetNumberOfPAFLBuses() const;

    // ---- writes
    void WriteSendGain(UBYTE send);
    void WritePAFLLevel(UBYTE send, UBYTE paflBus);
    // The send's gain and its listens on the buses in AFL mode, after a level or mute change.
    void WriteGainAndAFLLevels(UBYTE send);
    void WriteGainAndPAFLLevels(UBYTE send);

    // ---- parameter messages; each returns whether the message is to be passed on
    bool SetFXSendGain(const cJVNetMessage& message);
    bool SetFXSendMute(const cJVNetMessage& message);
    bool SetDCAGroupAssign(const cJVNetMessage& message);
    bool SetMonitorSwitch(const cJVNetMessage& message, bool sFXSendAttributes::*field, UWORD block);
    // Informs both PAFL blocks itself when the request is taken.
    void SetFXSendPAFL(const cJVNetMessage& message, UWORD index);
    void SetFXSendMute(UBYTE send, bool mute, bool report);
    void SetDCAGroupAssign(UBYTE dca, UBYTE send, bool assigned);
    void SetMainGain(UBYTE send, SWORD gain);

    // ---- status pieces
    void ApplySendStatus(sFXSendAttributes* records, const cJVNetMessage& message, int position, UBYTE send,
                         bool update, bool unfiltered);
    void ApplyFlag(bool& field, bool value, bool applied, bool inform, UWORD method);
    void WriteSendStatus(const sFXSendAttributes& record, cJVNetMessage& message, int position) const;
    bool IsDCAMutedFor(const sFXSendAttributes& record) const;

    cFXSendMixerDriver* mDriver;
    cDCALevelsAndMutes* mDCA;
    const cStageBoxSceneSafesOrRecallFilter& mSceneSafes;
    const cStageBoxSceneSafesOrRecallFilter& mRecallFilter;
    const sMixerConfigurationSettings& mMixerConfiguration;
    cGuardedStorageBlock<tRecords> mRecords;
    SWORD mDCAGains[kNumberOfDCAs];
    bool mDCAMutes[kNumberOfDCAs];
    bool mDCAPAFL[kNumberOfDCAs][kNumberOfPAFLBuses];
    bool mAFLMode[kNumberOfPAFLBuses];
    bool mPAFLBusMuted[kNumberOfPAFLBuses];
    bool mStashedPAFL[kNumberOfFXSends][kNumberOfPAFLBuses];
    bool mRampActive;
    UBYTE mRampCountdown;
    bool mTrackingChanges;
    sFXSendSceneSafeRecallFilter mChangeRecords[kNumberOfFXSends];
};

// The fixed layout of the stored record.
static_assert(sizeof(cFXSendMixer::sFXSendAttributes) == 36, "stored record");
static_assert(offsetof(cFXSendMixer::sFXSendAttributes, mMute) == 6, "stored record");
static_assert(offsetof(cFXSendMixer::sFXSendAttributes, mPAFL) == 7, "stored record");
static_assert(offsetof(cFXSendMixer::sFXSendAttributes, mInDCAGroup) == 9, "stored record");
static_assert(offsetof(cFXSendMixer::sFXSendAttributes, mWedgeOn) == 33, "stored record");
static_assert(offsetof(cFXSendMixer::sFXSendAttributes, mIEMOn) == 34, "stored record");
