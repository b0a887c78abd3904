#pragma once

// The engine's mix buses, net object "Mix Mixer": the settings of all 56 buses
// (groups, FX sends, auxes, mains, PAFL buses, matrices) in one stored block,
// the gain of every mix-to-mix send and every bus's master output, the DCA,
// PAFL and solo-in-place controls, the whole-status message with its ramps,
// and change tracking for scene-store updates. It runs on the syscall thread
// only (messages, ticks, calls from the DCA, ganging, MIDI, follow-pan and
// monitor objects handling their own messages) or while the engine is built
// under the message-poll lock, and has no lock. Its driver creates, owns and
// deletes it.
#include "AES-Standards/GainConvert.h"
#include "Common/StageBox/MixSceneSafeRecallFilter.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FollowPanSettingsListener.h"
#include "StageBox/Core/GainSum.h"
#include "StageBox/Core/GainXFade.h"
#include "StageBox/Core/MixRecordDefaults.h"
#include "StageBox/Core/MixTypes.h"
#include "StageBox/Core/MixerRecordStorage.h"
#include "StageBox/Core/PanLookup.h"
#include "StageBox/Core/PanXFade.h"

#include <cstddef>

class cChannelGangingBase;
class cDCALevelsAndMutes;
class cFollowPanSettings;
class cJVNetMessage;
class cMixMixerDriver;
class cNonVolatileStorageManager;
class cStageBoxMIDIManager;
class cStageBoxSceneSafesOrRecallFilter;

class cMixMixer : public cNetObject, public cFollowPanSettingsListener
{
public:
    static constexpr UBYTE kNumberOfMixes = 56;
    static constexpr UBYTE kNumberOfDCAs = 24;
    static constexpr UBYTE kNumberOfPAFLBuses = 2;
    static constexpr UBYTE kNumberOfTargetBuses = 6;
    static constexpr UWORD kNumberOfParameters = 30882;
    static constexpr SWORD kOff = nGainSum::kOff;
    static constexpr SWORD kPanLawCentreGain = nMixRecordDefaults::kPanLawCentreGain;
    static constexpr SWORD kMonoSumGain = -1536;
    static constexpr UWORD kCentrePan = nMixRecordDefaults::kCentrePan;
    static constexpr UWORD kStartSentinel = 0x7FEF;
    static constexpr UWORD kEndSentinel = 0xBFBE;
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UWORD kStatusHeaderLength = 11;
    static constexpr UWORD kTrailerLength = 40;
    static constexpr UWORD kSendLength = 5;
    static constexpr UWORD kSIPStatusLength = 57;

    // Parameter methods; m a mix, d a destination, k a DCA, b a PAFL bus, j a target bus.
    enum : UWORD
    {
        RAW_GAIN = 0x1000,       // + m + 56 d
        MAIN_GAIN = 0x1C40,      // + m
        MUTE = 0x1C78,           // + m
        MAIN_ON = 0x1CB0,        // + m
        MAIN_MONO_ON = 0x1CE8,   // + m
        IMAGE_CONTROL_1 = 0x1D20, // + m
        IMAGE_CONTROL_2 = 0x1D58, // + m
        LCR_MODE = 0x1D90,       // + m
        DIVERGENCE = 0x1DC8,     // + m
        LFE_SEND = 0x1E00,       // + m
        NON_LFE_LEVEL = 0x1E38,  // + m
        AUX_ON = 0x1E70,         // + 56 m + d
        AUX_PRE = 0x2AB0,
        AUX_GAIN = 0x36F0,
        AUX_PAN = 0x4330,
        MATRIX_ON = 0x4F70,
        MATRIX_PRE = 0x5BB0,
        MATRIX_GAIN = 0x67F0,
        MATRIX_PAN = 0x7430,
        PAFL = 0x8070,           // + 2 m + b
        PAFL_TWIN = 0x80E0,      // + 2 m + b
        DCA_ASSIGN = 0x8150,     // + 56 k + m
        TARGET_PAFL_MIX = 0x8690, // + b
        MAIN_PAFL_LEFT_GAIN = 0x8692,  // + 2 j + b
        MAIN_PAFL_RIGHT_GAIN = 0x869E, // + 2 j + b
        MUTED_BY_DCA_OR_SIP = 0x86AA,  // + m
        WEDGE_ON = 0x86E2,
        IEM_ON = 0x871A,
        ALL_AUX_ON = 0x8752,     // + d
        ALL_MATRIX_ON = 0x878A,
        ALL_AUX_PRE = 0x87C2,
        ALL_MATRIX_PRE = 0x87FA,
        OUTPUT_BALANCE = 0x8832, // + m
        SIP_SAFE = 0x886A,       // + m
        PARAMETERS_END = 0x88A2,
        SIP_STATUS_GET = 256,
        SIP_STATUS_SET = 257,
    };

    // One bus's settings, kept in non-volatile storage: the layout is fixed.
    // Arrays of 56 are indexed by the destination's mix number (the aux arrays
    // serve the FX sends too), of 24 by DCA, of 2 by PAFL bus.
    struct sMixAttributes
    {
        sMixAttributes() { Reset(); }
        // Every field but the kind and number to its value after a reset.
        void Reset();
        // Then, for "L C R", no image gain into L or R and 0 dB into C.
        void Reset(nMixerConfig::eMainMixMode mode);

        eMixType mMixType;
        UBYTE mNumber;
        bool mStereo;
        bool mLeft;
        bool mAuxOn[kNumberOfMixes];
        bool mAuxPre[kNumberOfMixes];
        sGainXFade mAuxGain[kNumberOfMixes];
        SWORD mAuxPanLeftGain[kNumberOfMixes];
        SWORD mAuxPanRightGain[kNumberOfMixes];
        sPanXFade mAuxPan[kNumberOfMixes];
        bool mMatrixOn[kNumberOfMixes];
        bool mMatrixPre[kNumberOfMixes];
        sGainXFade mMatrixGain[kNumberOfMixes];
        SWORD mMatrixPanLeftGain[kNumberOfMixes];
        SWORD mMatrixPanRightGain[kNumberOfMixes];
        sPanXFade mMatrixPan[kNumberOfMixes];
        bool mMainOn;
        bool mMainMonoOn;
        bool mMute;
        sGainXFade mMainGain;
        SWORD mMainLeftGain;
        SWORD mMainRightGain;
        SWORD mMainCentreGain;
        SWORD mMainSurroundLeftGain;
        SWORD mMainSurroundRightGain;
        // Pan of a mono bus, balance of a pair, to the mains.
        sPanXFade mImageControl1;
        // Front to rear, in "5.1 Surround".
        sPanXFade mImageControl2;
        eLCRMode mLCRMode;
        UWORD mDivergence;
        SWORD mLFESend;
        SWORD mNonLFELevel;
        bool mPAFL[kNumberOfPAFLBuses];
        bool mWedgeOn;
        bool mIEMOn;
        SWORD mPAFLLeftGain;
        SWORD mPAFLRightGain;
        bool mInDCAGroup[kNumberOfDCAs];
        SWORD mOutputBalanceLeftGain;
        SWORD mOutputBalanceRightGain;
        UBYTE mOutputBalance;
        bool mSIPSafe;
    };

    // Only the driver creates it; the configuration is the engine's, read live.
    cMixMixer(cNonVolatileStorageManager& storage, cMixMixerDriver* driver,
              const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dca,
              cChannelGangingBase* ganging, const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
              const cStageBoxSceneSafesOrRecallFilter& updateFilter, cFollowPanSettings* followPanSettings);
    ~cMixMixer() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // The cross-fade ramps, on every fourth tick.
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void SyncFollowPans(UWORD frames) override;

    // ---- model
    void SetUpMixAttributes();
    UBYTE SetupMonoGroupAttribs(UBYTE firstMix);
    UBYTE SetupStereoGroupAttribs(UBYTE firstMix);
    UBYTE SetupMonoFXSendAttribs(UBYTE firstMix);
    UBYTE SetupMonoAuxAttribs(UBYTE firstMix);
    UBYTE SetupStereoFXSendAttribs(UBYTE firstMix);
    UBYTE SetupStereoAuxAttribs(UBYTE firstMix);
    UBYTE SetupMainsAttribs(UBYTE firstMix);
    UBYTE SetupPAFLAttribs(UBYTE firstMix);
    UBYTE SetupMonoMatrixAttribs(UBYTE firstMix);
    UBYTE SetupStereoMatrixAttribs(UBYTE firstMix);
    void SetupMixPAFLChannelInfo(UBYTE paflBus);
    void CreateAssignments();
    void NewMixerConfiguration();
    void SetUpPanBalanceLevels();
    void InformObjectsOfNewSettings();

    // ---- gains
    SWORD CalculateTotalMainGain(UBYTE mix) const;
    bool IsChannelMutedByDCAOrSIP(UBYTE mix) const;
    SWORD CalculateGain(UBYTE a, UBYTE b, SWORD level) const;
    void SetThisMixsGains(UBYTE mix);
    void SetMixGain(UBYTE mix);
    void SetRawGain(UBYTE source, UBYTE destination, SWORD gain);
    void SetRawGainAlways(UBYTE source, UBYTE destination, SWORD gain);
    void SetImageControlGains(sMixAttributes* records, UBYTE mix, bool stereoPair);
    void Calculate5P1Surround(sMixAttributes* records, UBYTE mix);
    void CalculateLCRPlus(sMixAttributes* records, UBYTE mix);
    // Send pans: the balance law for the left of a pair (copied to its partner), else the pan law.
    void SetAuxPanGains(sMixAttributes* records, UBYTE mix, UBYTE destination);
    void SetMatrixPanGains(sMixAttributes* records, UBYTE mix, UBYTE destination);
    void GetMixBussNumberFromMixOutputNumberAndStereo(UBYTE mix, UBYTE& bus, bool& stereo) const;
    // Stores the position and its balance gains (the mix's left, the next bus's right); writes nothing.
    void SetOutputBalance(sMixAttributes* records, UBYTE mix, UBYTE position);

    // ---- record-level setters: stored on the mix and its pair, marked; no gang, MIDI or inform
    void SetMixGain(UBYTE mix, SWORD gain);
    void SetMixMute(UBYTE mix, bool mute);
    void SetImageControl1(sMixAttributes* records, UBYTE mix, UWORD value, UWORD frames);
    void SetImageControl2(sMixAttributes* records, UBYTE mix, UWORD value, UWORD frames);
    void SetLCRMode(sMixAttributes* records, UBYTE mix, eLCRMode mode);
    void SetMainDivergence(sMixAttributes* records, UBYTE mix, UWORD value, bool recalculate);
    void SetMainLFESend(UBYTE mix, SWORD gain);
    void SetMainNonLFELevel(UBYTE mix, SWORD gain);
    void SetAuxOnSwitch(UBYTE mix, UBYTE destination, bool on);
    void SetAuxPreSwitch(UBYTE mix, UBYTE destination, bool pre);
    void SetAuxGain(UBYTE mix, UBYTE destination, SWORD gain);
    void SetAuxPan(sMixAttributes* records, UBYTE mix, UBYTE destination, UWORD value, UWORD frames);
    void SetMatrixOnSwitch(UBYTE mix, UBYTE destination, bool on);
    void SetMatrixPreSwitch(UBYTE mix, UBYTE destination, bool pre);
    void SetMatrixGain(UBYTE mix, UBYTE destination, SWORD gain);
    void SetMatrixPan(sMixAttributes* records, UBYTE mix, UBYTE destination, UWORD value, UWORD frames);
    void SetDCAGroupAssign(UBYTE dca, UBYTE mix, bool assigned);
    void SetSIPSafe(UBYTE mix, bool safe);

    // ---- MIDI input: the message setter's steps for the mix alone, then informed
    void MIDISetMixGain(UBYTE mix, UWORD value);
    void MIDISetMixMute(UBYTE mix, bool mute);
    void MIDISetMainOnSwitch(UBYTE mix, bool on);
    void MIDISetDCAGroupAssign(UBYTE dca, UBYTE mix, bool assigned);
    void MIDISetAuxGain(UBYTE mix, UBYTE destination, UWORD value);
    void MIDISetMatrixGain(UBYTE mix, UBYTE destination, UWORD value);

    // ---- DCA object
    void SetDCAGroupGain(UBYTE dca, SWORD level);
    void SetDCAGroupMute(UBYTE dca, bool mute);
    void SetDCAGroupPAFLState(UBYTE dca, UBYTE paflBus, bool on);
    void SetOutputAFLMode(bool afl, UBYTE paflBus);
    void SetInputAFLMode(bool afl, UBYTE paflBus);
    void CancelPAFLs(UBYTE paflBus, bool force, bool recompute);
    void StashAndClearMixPAFLS(UBYTE paflBus);
    void RestoreMixPAFLS(UBYTE paflBus);
    void SetDefaultMainPAFL(UBYTE paflBus, bool on);
    // Mutes or unmutes every send into PAFL bus paflBus; a bus beyond the configuration's is ignored.
    void MutePAFLBuss(bool mute, UBYTE paflBus);
    void SoloInPlaceStateChanged();
    bool GetGlobalPAFLActive(UBYTE paflBus) const;
    bool GetGroupPAFLActive(UBYTE paflBus) const;
    bool GetGlobalSIPActive() const;
    bool IsPAFLActive(UBYTE mix, UBYTE paflBus) const;
    bool AreAnyGroupsInDCAGroup(UBYTE dca) const;
    bool AreAnyMixesInDCAGroup(UBYTE dca) const;
    bool GetMixMute(UBYTE mix) const { return mix < kNumberOfMixes && mAttributes[mix].mMute; }
    // The PAFL buses the mixer serves: the configuration's count, at most two.
    UBYTE GetNumberOfPAFLBuses() const;

    // ---- gangs: the master's value onto the member
    void SyncMainGain(UBYTE master, UBYTE member);
    void SyncMainMute(UBYTE master, UBYTE member);
    void SyncImageControl1(UBYTE master, UBYTE member);
    void SyncImageControl2(UBYTE master, UBYTE member);
    void SyncMainDivergence(UBYTE master, UBYTE member);
    void SyncMainRouting(UBYTE master, UBYTE member);
    void SyncMatrix(UBYTE master, UBYTE member);
    void SyncAuxPans(UBYTE master, UBYTE member);
    void SyncMatrixPans(UBYTE master, UBYTE member);

    // ---- follow pan
    bool CanSourceMixNumberHaveFollowPan(UBYTE mix) const;
    bool IsMixNumberFollowPanOn(UBYTE mix, UBYTE destination) const;
    void UpdateFollowPan(UBYTE mix, const sPanXFade& image, UWORD frames);

    // ---- status
    void GetStatus(const sMixAttributes* attributes, const cJVNetMessage& request);
    // Returns the offset after the status, or 0 when it was refused whole.
    int SetStatus(sMixAttributes* attributes, const cJVNetMessage& message, bool ignoreFilters, int offset);
    void GetSIPStatus(const cJVNetMessage& request);
    void SetSIPStatus(const cJVNetMessage& message);
    static bool IsMixTypeStoredOrRecalled(eMixType type);
    static UBYTE GetNumberOfGetSetStatusMainsChannels(const sMixerConfigurationSettings& configuration,
                                                      bool withSpare);
    UBYTE GetNumberOfGetSetStatusMainsChannels(bool withSpare) const
    {
        return GetNumberOfGetSetStatusMainsChannels(mMixerConfiguration, withSpare);
    }
    SBYTE TranslateMainMixTypeNumber(UBYTE entry, bool messageLinked) const;
    static ULONG GetStatusLength(const sMixerConfigurationSettings& configuration);
    const sMixSceneSafeRecallFilter& GetMixSceneSafeRecallFilter(UBYTE mix) const;

    // ---- change tracking and scene-store updates
    void SetTrackingChanges(const cJVNetMessage& message);
    bool GetDirty() const;
    void UpdateAbsoluteStatus(const cJVNetMessage& message);
    void UpdateRelativeStatus(const cJVNetMessage& message);
    void PerformRelativeSceneUpdate(const sMixAttributes* reference, const sMixAttributes* stored,
                                    sMixAttributes* result);
    static SWORD AddRelativeGain(SWORD reference, SWORD live, SWORD stored);

    // ---- informs to every subscriber
    void MuteChanged(UBYTE mix);
    void MutedByDCAChanged(UBYTE mix, bool muted);
    void InformObjectsOfNewRawGain(UBYTE source, UBYTE destination);
    void InformObjectsOfNewAuxPanSetting(UBYTE mix, UBYTE destination, const sPanXFade& pan, UWORD frames);
    void InformObjectsOfNewMatrixPanSetting(UBYTE mix, UBYTE destination, const sPanXFade& pan, UWORD frames);
    void InformObjectsOfNewImageControlSetting(UWORD base, UBYTE mix, const sPanXFade& pan, UWORD frames);
    void InformPAFL(UBYTE mix, UBYTE paflBus, bool on);

    // ---- reading the state
    const sMixAttributes& GetAttributes(UBYTE mix) const { return mAttributes[mix < kNumberOfMixes ? mix : 0]; }
    SWORD GetRawGain(UBYTE source, UBYTE destination) const
    {
        return source < kNumberOfMixes && destination < kNumberOfMixes ? mRawGains[source][destination] : kOff;
    }
    eMixType GetMixType(UBYTE mix) const { return mix < kNumberOfMixes ? mAttributes[mix].mMixType : MIX_TYPE_UNUSED; }
    UBYTE GetFirstMonoFXSend() const { return mFirstMonoFXSend; }
    UBYTE GetFirstMonoAux() const { return mFirstMonoAux; }
    UBYTE GetFirstStereoFXSend() const { return mFirstStereoFXSend; }
    UBYTE GetFirstStereoAux() const { return mFirstStereoAux; }
    UBYTE GetFirstMain() const { return mFirstMain; }
    UBYTE GetFirstPAFL() const { return mFirstPAFL; }
    UBYTE GetFirstMonoMatrix() const { return mFirstMonoMatrix; }
    UBYTE GetTargetPAFLFirstMix(UBYTE paflBus) const { return mTargetPAFLFirstMix[paflBus % kNumberOfPAFLBuses]; }
    UBYTE GetTargetPAFLChannelCount(UBYTE paflBus) const
    {
        return mTargetPAFLChannelCount[paflBus % kNumberOfPAFLBuses];
    }
    bool GetStashedPAFL(UBYTE mix, UBYTE paflBus) const
    {
        return mix < kNumberOfMixes && paflBus < kNumberOfPAFLBuses && mStashedPAFL[mix][paflBus];
    }
    bool GetDefaultMainPAFL(UBYTE paflBus) const { return paflBus < kNumberOfPAFLBuses && mDefaultMainPAFL[paflBus]; }
    // What the DCA object last told of a group.
    SWORD GetDCALevel(UBYTE dca) const { return dca < kNumberOfDCAs ? mDCALevels[dca] : kOff; }
    bool GetDCAMute(UBYTE dca) const { return dca < kNumberOfDCAs && mDCAMutes[dca]; }
    bool GetDCAPAFL(UBYTE dca, UBYTE paflBus) const
    {
        return dca < kNumberOfDCAs && paflBus < kNumberOfPAFLBuses && mDCAPAFL[dca][paflBus];
    }
    bool GetRampPending() const { return mRampPending; }
    bool GetTrackingChanges() const { return mTrackingChanges; }
    const sMixSceneSafeRecallFilter& GetChangeRecord(UBYTE mix) const
    {
        return mChangeRecords[mix < kNumberOfMixes ? mix : 0];
    }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }

    // Attached by the MIDI manager's constructor; none before.
    cStageBoxMIDIManager* mMIDIManager = nullptr;

private:
    bool IsLeftOfPair(const sMixAttributes* records, UBYTE mix) const
    {
        return mix + 1 < kNumberOfMixes && records[mix].mStereo && records[mix].mLeft;
    }
    bool IsLeftOfPair(UBYTE mix) const { return IsLeftOfPair(mAttributes, mix); }
    bool IsGroup(UBYTE mix) const { return mix < mFirstMonoFXSend; }
    bool IsOutput(UBYTE mix) const { return mix >= mFirstMonoAux; }
    // Whether setters on these records compute, write and inform (the mixer's own, no update running).
    bool IsLive(const sMixAttributes* records) const { return records == mAttributes && !mApplyingStatus; }
    void Mark(UBYTE mix, UWORD flag, bool pair);
    // The pair of a send destination: d + 1 for the left of a stereo aux, FX send or matrix.
    bool IsStereoDestinationLeft(UBYTE destination) const;
    // A matrix send source whose right bus follows it: a stereo group or aux, or linked L or surround left.
    bool IsMatrixSourcePair(UBYTE mix) const;
    bool CheckMix(UWORD mix, const char* operation) const;
    bool CheckPAFLBus(UBYTE paflBus) const { return paflBus < GetNumberOfPAFLBuses(); }
    // The left and right gains of a position: the balance law for a pair, else the pan law.
    void LR(UBYTE position, bool stereo, SWORD& left, SWORD& right) const;
    void MonoLCR(UWORD value, SWORD& left, SWORD& centre, SWORD& right) const;
    // Left, centre and right of the bus's LCR mode, before any front and rear shares.
    void FrontLCR(const sMixAttributes& r, bool stereo, SWORD& left, SWORD& centre, SWORD& right) const;
    void SetImageControl(sPanXFade sMixAttributes::*control, sMixAttributes* records, UBYTE mix, UWORD value,
                         UWORD frames);

    // Where one kind of send keeps its pans: the aux (and FX) sends or the matrix sends.
    struct sSendPanFields
    {
        sPanXFade (sMixAttributes::*mPan)[kNumberOfMixes];
        SWORD (sMixAttributes::*mLeftGain)[kNumberOfMixes];
        SWORD (sMixAttributes::*mRightGain)[kNumberOfMixes];
        // Followed by the destination.
        UWORD mChangeFlag;
    };
    static const sSendPanFields kAuxPanFields;
    static const sSendPanFields kMatrixPanFields;
    void SetSendPan(const sSendPanFields& fields, sMixAttributes* records, UBYTE mix, UBYTE destination,
                    UWORD value, UWORD frames);
    void SetSendPanGains(const sSendPanFields& fields, sMixAttributes* records, UBYTE mix, UBYTE destination);
    // A send's switch or level, stored on the mix and its pair for the destination and its pair and
    // marked under flag + destination; matrix: the pairs that feed a matrix.
    template <typename tValue, typename tStore>
    void SetSendSetting(const char* operation, UBYTE mix, UBYTE destination, UWORD flag, bool matrix, tValue value,
                        tStore store);
    SWORD PAFLSendGain(UBYTE a, UBYTE b, SWORD level) const;
    SWORD MatrixSendGain(UBYTE matrix, UBYTE source, SWORD level) const;
    // The sends of the mix (and the right of its pair) into both buses of a PAFL bus.
    void RecomputePAFLSends(UBYTE mix, UBYTE paflBus);
    void RecomputeAllPAFLSends(UBYTE paflBus);
    bool AFLModeFor(UBYTE mix, UBYTE paflBus) const;
    bool InDCAWithPAFL(UBYTE mix, UBYTE paflBus) const;
    void WriteSendCoefficient(UBYTE source, UBYTE destination, SWORD gain);

    // Informing.
    void InformByte(UWORD method, bool value) { InformByteValue(method, value ? 1 : 0); }
    void InformByteValue(UWORD method, UBYTE value);
    void InformWord(UWORD method, UWORD value);
    void InformGain(UWORD method, SWORD gain) { InformWord(method, GainToUWORD(gain)); }
    void InformPan(UWORD method, const sPanXFade& pan, UWORD frames);
    void InformData(UWORD method, const cJVNetMessage& received);

    // Messages: checked, then handed to the setters.
    void HandleParameter(cJVNetMessage& message);
    // One parameter's setting on one mix; a gang member takes pans at once. False when refused.
    bool ApplySetting(UWORD base, UBYTE mix, UBYTE index, const cJVNetMessage& message, bool member);
    void SetPAFLState(UBYTE mix, UBYTE paflBus, bool on);
    void ControlPAFLState(UBYTE mix, UBYTE paflBus, bool on);
    void ControlSIPState(UBYTE mix, UBYTE paflBus, bool on);
    bool SetPanFromMessage(UBYTE mix, UBYTE destination, UWORD base, const cJVNetMessage& message, bool member);
    void SetTargetPAFLMix(UBYTE paflBus, const cJVNetMessage& message);
    void SetMainPAFLGain(UBYTE target, UBYTE paflBus, bool right, SWORD gain);
    void SetAllSwitches(UWORD base, UBYTE destination, bool value, UBYTE below);
    void SetWedgeOrIEM(UBYTE mix, bool iem, bool on);

    // Status pieces.
    void StoreSend(sMixAttributes* attributes, UBYTE source, bool stereoSource, UBYTE destination,
                   bool stereoDestination, bool matrix, const UBYTE* data, bool ignoreFilters);
    void StoreTrailer(sMixAttributes* attributes, UBYTE mix, bool stereo, const UBYTE* data, bool ignoreFilters);
    bool RampMix(UBYTE mix);

    void UpdateStatus(const cJVNetMessage& message, bool relative);

    const sMixerConfigurationSettings& mMixerConfiguration;
    cMixMixerDriver* mDriver;
    SWORD mRawGains[kNumberOfMixes][kNumberOfMixes];
    cPanLookup mPanLookup;
    cMixerRecordStorage<sMixAttributes> mRecordStorage;
    sMixAttributes* mAttributes;

    UBYTE mFirstMonoFXSend = 0;
    UBYTE mFirstMonoAux = 0;
    UBYTE mFirstStereoFXSend = 0;
    UBYTE mFirstStereoAux = 0;
    UBYTE mFirstPAFL = 0;
    UBYTE mFirstMonoMatrix = 0;
    UBYTE mFirstMain = 0;

    SWORD mDCALevels[kNumberOfDCAs];
    bool mDCAMutes[kNumberOfDCAs];
    bool mDCAPAFL[kNumberOfDCAs][kNumberOfPAFLBuses];

    bool mOutputAFLMode[kNumberOfPAFLBuses];
    bool mInputAFLMode[kNumberOfPAFLBuses];
    bool mPAFLBusMuted[kNumberOfPAFLBuses];
    UBYTE mTargetPAFLFirstMix[kNumberOfPAFLBuses];
    UBYTE mTargetPAFLChannelCount[kNumberOfPAFLBuses];
    sChannelStripKey mTargetPAFLMix[kNumberOfPAFLBuses];
    bool mDefaultMainPAFL[kNumberOfPAFLBuses];
    SWORD mMainPAFLLeftGains[kNumberOfTargetBuses][kNumberOfPAFLBuses];
    SWORD mMainPAFLRightGains[kNumberOfTargetBuses][kNumberOfPAFLBuses];
    bool mStashedPAFL[kNumberOfMixes][kNumberOfPAFLBuses];

    cDCALevelsAndMutes* mDCA;
    cChannelGangingBase* mGanging;
    bool mRampPending = false;
    UBYTE mRampDivider = 4;
    const cStageBoxSceneSafesOrRecallFilter& mSceneSafes;
    const cStageBoxSceneSafesOrRecallFilter& mUpdateFilter;
    sMixSceneSafeRecallFilter mChangeRecords[kNumberOfMixes];
    bool mTrackingChanges = false;
    bool mApplyingStatus = false;
    cFollowPanSettings* mFollowPanSettings;
};

// The fixed layout of the stored record.
static_assert(sizeof(cMixMixer::sMixAttributes) == 2100, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mAuxOn) == 4, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mAuxGain) == 116, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mAuxPanLeftGain) == 452, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mAuxPan) == 676, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mMatrixOn) == 1012, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mMatrixGain) == 1124, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mMatrixPanLeftGain) == 1460, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mMatrixPan) == 1684, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mMainOn) == 2020, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mMainGain) == 2024, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mMainLeftGain) == 2030, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mImageControl1) == 2040, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mLCRMode) == 2052, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mDivergence) == 2056, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mPAFL) == 2062, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mPAFLLeftGain) == 2066, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mInDCAGroup) == 2070, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mOutputBalanceLeftGain) == 2094, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mOutputBalance) == 2098, "stored record");
static_assert(offsetof(cMixMixer::sMixAttributes, mSIPSafe) == 2099, "stored record");
