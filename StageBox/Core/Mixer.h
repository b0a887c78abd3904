#pragma once

// The machinery shared by the engine's channel mixers (the input mixer and
// the FX return mixer): every channel's mixing settings in one stored
// record, the bus layout of the mixer configuration, the gain from each
// channel into each of the 56 mix buses, the DCA, PAFL and solo-in-place
// controls, the whole-status message, the cross-fade ramps and change
// tracking. A derived mixer supplies its parameter blocks and informs. It
// runs on the syscall thread only (messages, ticks and calls from other
// engine objects handling their own messages) or while the engine is built
// under the message-poll lock, and has no lock of its own. Its driver creates,
// owns and deletes it.
#include "AES-Standards/GainConvert.h"
#include "Common/StageBox/InputSceneSafeRecallFilter.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FollowPanSettingsListener.h"
#include "StageBox/Core/GainSum.h"
#include "StageBox/Core/GainXFade.h"
#include "StageBox/Core/MixRecordDefaults.h"
#include "StageBox/Core/MixTypes.h"
#include "StageBox/Core/MixerDriver.h"
#include "StageBox/Core/MixerRecordStorage.h"
#include "StageBox/Core/PanLookup.h"
#include "StageBox/Core/PanXFade.h"

#include <cstddef>
#include <memory>

class cDCALevelsAndMutes;
class cFollowPanSettings;
class cJVNetMessage;
class cMixerDriver;
class cNonVolatileStorageManager;
class cStageBoxSceneSafesOrRecallFilter;
struct sFollowPanSetting;

class cMixer : public cNetObject, public cFollowPanSettingsListener
{
public:
    static constexpr UBYTE kNumberOfMixes = 56;
    static constexpr UBYTE kNumberOfDCAs = 24;
    static constexpr UBYTE kNumberOfPAFLBuses = 2;
    static constexpr SWORD kOff = kGainOff;
    static constexpr SWORD kPanLawCentreGain = nMixRecordDefaults::kPanLawCentreGain;
    static constexpr SWORD kMonoSumGain = -1536;
    static constexpr UWORD kCentrePan = nMixRecordDefaults::kCentrePan;
    static constexpr UWORD kHardRightPan = UWORD(kPanLastPosition) << 8;
    static constexpr UWORD kStartSentinel = 0xBF6C;
    static constexpr UWORD kEndSentinel = 0xCFB2;
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UWORD kStatusHeaderLength = 12;
    static constexpr UWORD kChannelTrailerLength = 39;
    // Solo-in-place status: asked with the one, applied with the other.
    static constexpr UWORD M_GET_SIP_STATUS = 256;
    static constexpr UWORD M_SET_SIP_STATUS = 257;

    // One channel's settings, kept in non-volatile storage: the layout is fixed.
    // Arrays of 56 are indexed by the destination's mix number (the aux arrays
    // serve the FX sends too), of 24 by DCA, of 2 by PAFL bus.
    struct sInputAttributes
    {
        // The values after a reset that do not depend on the main mix mode.
        void Reset();
        // Then, for "L C R", no image gain into L or R and 0 dB into C; for
        // "None" and unknown modes, not routed to the mains.
        void Reset(nMixerConfig::eMainMixMode mode);

        bool mStereo;
        // The left (even, first) side of its pair, which the pair's controls address.
        bool mLeft;
        bool mGroupOn[kNumberOfMixes];
        bool mAuxOn[kNumberOfMixes];
        bool mAuxPre[kNumberOfMixes];
        sGainXFade mAuxGain[kNumberOfMixes];
        // Pan gains of a stereo destination: left at the left bus's index, right at the right bus's.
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
        // Pan of a mono input, balance of a pair.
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
        SWORD mGroupLeftGain;
        SWORD mGroupRightGain;
        bool mInDCAGroup[kNumberOfDCAs];
        bool mSIPSafe;
        // The effective level as last computed and informed.
        SWORD mTotalGain;
    };

    cMixer(const char* name, UWORD parameters, cNonVolatileStorageManager& storage, UBYTE channels,
           cMixerDriver* driver, const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dca,
           const cStageBoxSceneSafesOrRecallFilter& sceneSafes, const cStageBoxSceneSafesOrRecallFilter& updateFilter,
           cFollowPanSettings* followPanSettings);
    ~cMixer() override;

    // Change tracking and scene-store updates (15, 18, 19); everything else to the net object.
    void EntrypointMessage(cJVNetMessage& message) override;
    // The cross-fade ramps, on every fourth tick.
    void ActionTick() override;
    // A new subscriber is told the parameter's current value.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // ---- what a derived mixer supplies
    // The first method of each parameter block, read by the informs, the current values and the
    // shared message handling; 0 for a block the mixer does not have.
    struct sParameterBases
    {
        UWORD mRawGain;
        UWORD mMainGain;
        UWORD mMainOn;
        UWORD mMainMonoOn;
        UWORD mMute;
        UWORD mImageControl1;
        UWORD mImageControl2;
        UWORD mLCRMode;
        UWORD mDivergence;
        UWORD mLFESend;
        UWORD mNonLFELevel;
        UWORD mPAFL;
        UWORD mPAFLTwin;
        UWORD mGroupOn;
        UWORD mAuxOn;
        UWORD mAuxPre;
        UWORD mAuxGain;
        UWORD mAuxPan;
        UWORD mDCAAssign;
        UWORD mMutedByDCAOrSIP;
        UWORD mWedgeOn;
        UWORD mIEMOn;
        UWORD mMatrixOn;
        UWORD mMatrixPre;
        UWORD mMatrixGain;
        UWORD mMatrixPan;
        UWORD mTotalGain;
        UWORD mSIPSafe;
    };
    virtual const sParameterBases& GetParameterBases() const = 0;
    void SyncFollowPans(UWORD frames) override = 0;
    virtual void ConfigureInputStereoStatus() = 0;
    virtual void MuteChanged(UBYTE channel);
    virtual void MutedByDCAChanged(UBYTE channel, bool muted);
    virtual void InformObjectsOfNewMatrixPanSetting(UBYTE channel, UBYTE mix, const sPanXFade& pan, UWORD frames);
    virtual void InformObjectsOfNewRawGain(UBYTE channel, UBYTE bus);
    // Several of one channel's, after a recompute; by default one InformObjectsOfNewRawGain each.
    virtual void InformObjectsOfNewRawGains(UBYTE channel, const UBYTE* changed);
    UWORD GetPAFLParameterBase() const { return GetParameterBases().mPAFL; }
    UWORD GetGroupOnParameterBase() const { return GetParameterBases().mGroupOn; }
    UWORD GetAuxOnParameterBase() const { return GetParameterBases().mAuxOn; }
    UWORD GetAuxPreParameterBase() const { return GetParameterBases().mAuxPre; }
    UWORD GetAuxGainParameterBase() const { return GetParameterBases().mAuxGain; }
    UWORD GetAuxPanParameterBase() const { return GetParameterBases().mAuxPan; }
    UWORD GetMainOnParameterBase() const { return GetParameterBases().mMainOn; }
    UWORD GetMainMonoOnParameterBase() const { return GetParameterBases().mMainMonoOn; }
    UWORD GetMuteParameterBase() const { return GetParameterBases().mMute; }
    UWORD GetMainGainParameterBase() const { return GetParameterBases().mMainGain; }
    UWORD GetImageControl1ParameterBase() const { return GetParameterBases().mImageControl1; }
    UWORD GetImageControl2ParameterBase() const { return GetParameterBases().mImageControl2; }
    UWORD GetLCRModeParameterBase() const { return GetParameterBases().mLCRMode; }
    UWORD GetDivergenceParameterBase() const { return GetParameterBases().mDivergence; }
    UWORD GetLFESendParameterBase() const { return GetParameterBases().mLFESend; }
    UWORD GetNonLFELevelParameterBase() const { return GetParameterBases().mNonLFELevel; }
    UWORD GetWedgeOnParameterBase() const { return GetParameterBases().mWedgeOn; }
    UWORD GetIEMOnParameterBase() const { return GetParameterBases().mIEMOn; }
    UWORD GetDCAAssignParameterBase() const { return GetParameterBases().mDCAAssign; }
    UWORD GetMatrixOnParameterBase() const { return GetParameterBases().mMatrixOn; }
    UWORD GetMatrixPreParameterBase() const { return GetParameterBases().mMatrixPre; }
    UWORD GetMatrixGainParameterBase() const { return GetParameterBases().mMatrixGain; }
    UWORD GetMatrixPanParameterBase() const { return GetParameterBases().mMatrixPan; }
    virtual void InformObjectsOfNewSettings() = 0;
    virtual void InformObjectsOfNewTotalGain(UBYTE channel);
    virtual void InformObjectsOfNewMatrixOnSetting(UBYTE channel, UBYTE mix, bool on);
    virtual void InformObjectsOfNewMatrixPreSetting(UBYTE channel, UBYTE mix, bool pre);
    virtual void InformObjectsOfNewMatrixGainSetting(UBYTE channel, UBYTE mix, SWORD gain);
    virtual const sInputSceneSafeRecallFilterBase&
    GetSceneSafesRecallFilters(const cStageBoxSceneSafesOrRecallFilter& filters, UBYTE channel) const = 0;

    // ---- model: layout, configuration changes
    void SetUpMixAttributes();
    UBYTE SetupMonoGroupAttribs(UBYTE firstMix);
    UBYTE SetupStereoGroupAttribs(UBYTE firstMix);
    UBYTE SetupMonoAuxAttribs(UBYTE firstMix);
    UBYTE SetupStereoAuxAttribs(UBYTE firstMix);
    UBYTE SetupMainsAttribs(UBYTE firstMix);
    UBYTE SetupPAFLAttribs(UBYTE firstMix);
    UBYTE SetupMonoMatrixAttribs(UBYTE firstMix);
    UBYTE SetupStereoMatrixAttribs(UBYTE firstMix);
    UBYTE GetMixType(UWORD mix) const { return mix < kNumberOfMixes ? UBYTE(mMixTypes[mix]) : UBYTE(MIX_TYPE_UNUSED); }
    UBYTE GetStartOfPAFLBusNumber() const { return mFirstPAFL; }
    UBYTE GetFirstMainBusNumber() const { return mFirstMain; }
    void NewMixerConfiguration();
    // Every gain computed and written again; at construction, too.
    void RefreshMixer();
    void ConfigureGainsOnStartUp() { RefreshMixer(); }
    // The record that guards a status application for a channel.
    const sInputSceneSafeRecallFilterBase& GetInputSceneSafeRecallFilterBase(bool update, UBYTE channel) const;

    // ---- gains
    // How one gain follows its channel's level: a constant, or the level plus a first and then a
    // second term, added as AddGains adds them. It holds everything the gain depends on but the level.
    struct sGainForm
    {
        bool mConstant;
        SWORD mFirst;
        SWORD mSecond;
    };
    SWORD CalculateGain(UBYTE channel, UBYTE bus, SWORD effectiveLevel) const;
    SWORD CalculateTotalMainGain(UBYTE channel);
    void SetThisInputsGains(UBYTE channel);
    void CalculateAndSetGains(UBYTE channel, UBYTE bus, bool stereoInput, bool stereoBus);
    void SetRawGain(UBYTE channel, UBYTE bus, SWORD gain);
    void SetRawGainAndInform(UBYTE channel, UBYTE bus, SWORD gain);
    void SetRawGainAlwaysAndInform(UBYTE channel, UBYTE bus, SWORD gain);
    void SetImageControlGains(sInputAttributes* records, UBYTE channel, bool stereo);
    void Calculate5P1Surround(sInputAttributes* records, UBYTE channel);
    void CalculateLCRPlus(sInputAttributes* records, UBYTE channel);
    void SetAuxPanGains(sInputAttributes* records, UBYTE channel, UBYTE bus, bool stereo, bool recalculate);
    void SetMatrixPanGains(sInputAttributes* records, UBYTE channel, UBYTE bus, bool stereo, bool recalculate);
    // The aux and matrix pans differ only in their fields and their left-bus type.
    void SetSendPanGains(sInputAttributes* records, UBYTE channel, UBYTE bus, bool stereo, bool recalculate,
                         SWORD (sInputAttributes::*leftGains)[kNumberOfMixes],
                         SWORD (sInputAttributes::*rightGains)[kNumberOfMixes],
                         sPanXFade (sInputAttributes::*pans)[kNumberOfMixes], eMixType leftType);
    void UpdateFollowPan(UBYTE channel, const sPanXFade& pan, UWORD frames);
    void SyncFollowPans(UWORD frames, UWORD channels);
    bool IsMixNumberFollowPanOn(UBYTE bus) const;
    bool GetInputMute(UBYTE channel) const;
    bool IsChannelMutedByDCAOrSIP(UBYTE channel) const;
    bool IsChannelMuted(UBYTE channel) const;

    // ---- direct setters: stored (with the stereo partner), marked, recomputed; no gang, MIDI or inform
    void SetMainGain(UBYTE channel, SWORD gain);
    void SetMainOnSwitch(UBYTE channel, bool on);
    void SetMainMonoOnSwitch(UBYTE channel, bool on);
    void SetMainMute(UBYTE channel, bool mute);
    // The image setters recompute the image gains only; the callers recompute the sends.
    void SetImageControl1(sInputAttributes* records, UBYTE channel, UWORD value, UWORD frames);
    void SetImageControl2(sInputAttributes* records, UBYTE channel, UWORD value, UWORD frames);
    void SetLCRMode(sInputAttributes* records, UBYTE channel, eLCRMode mode);
    void SetMainDivergence(sInputAttributes* records, UBYTE channel, UWORD value, bool recalculateImage);
    void SetMainLFESend(UBYTE channel, SWORD gain);
    void SetMainNonLFELevel(UBYTE channel, SWORD gain);
    void SetWedgeOnSwitch(UBYTE channel, bool on);
    void SetIEMOnSwitch(UBYTE channel, bool on);
    void SetGroupSwitch(UBYTE channel, UBYTE bus, bool on);
    void SetAuxOnSwitch(UBYTE channel, UBYTE bus, bool on);
    void SetAuxPreSwitch(UBYTE channel, UBYTE bus, bool pre);
    void SetAuxGain(UBYTE channel, UBYTE bus, SWORD gain);
    void SetAuxPan(sInputAttributes* records, UBYTE channel, UBYTE bus, UWORD value, UWORD frames,
                   bool noRecalculation);
    void SetMatrixOnSwitch(UBYTE channel, UBYTE bus, bool on);
    void SetMatrixPreSwitch(UBYTE channel, UBYTE bus, bool pre);
    void SetMatrixGain(UBYTE channel, UBYTE bus, SWORD gain);
    void SetMatrixPan(sInputAttributes* records, UBYTE channel, UBYTE bus, UWORD value, UWORD frames,
                      bool noRecalculation);
    void SetDCAGroupAssign(UBYTE dca, UBYTE channel, bool assigned);

    // ---- DCA controls, called by the DCA object
    void SetDCAGroupGain(UBYTE dca, SWORD level);
    void SetDCAGroupMute(UBYTE dca, bool mute);
    void SetDCAGroupPAFLState(UBYTE dca, UBYTE paflBus, bool on);
    bool AreAnyInputsInDCAGroup(UBYTE dca) const;

    // ---- PAFL, AFL and solo in place
    void SetPAFLState(UBYTE channel, UBYTE paflBus, bool on);
    void ControlPAFLState(UBYTE channel, UBYTE paflBus, bool on);
    void ControlSIPState(UBYTE channel, UBYTE paflBus, bool on);
    void CancelPAFLs(UBYTE paflBus, bool force, bool recalculate);
    void SetAFLMode(bool afl, UBYTE paflBus);
    void SetAFLTrim(SWORD trim, UBYTE paflBus);
    void MutePAFLBuss(bool mute, UBYTE paflBus);
    bool GetGlobalPAFLActive(UBYTE paflBus) const;
    bool GetGlobalSIPActive() const;
    bool IsPAFLActive(UBYTE channel, UBYTE paflBus) const;
    void SetSIPSafe(UBYTE channel, bool safe);
    void SoloInPlaceStateChanged();
    // The PAFL buses the mixer serves: the configuration's count, at most two.
    UBYTE GetNumberOfPAFLBuses() const;

    // ---- status
    void GetStatus(const sInputAttributes* attributes, const cJVNetMessage& request);
    // Returns the offset after the status, or 0 when it was refused whole.
    int SetStatus(sInputAttributes* attributes, const cJVNetMessage& message, bool noInform, bool ignoreFilters,
                  int offset);
    void GetSIPStatus(const sInputAttributes* attributes, const cJVNetMessage& request);
    void SetSIPStatus(sInputAttributes* attributes, const cJVNetMessage& message, UWORD base);
    // The length of a status of this many channels under a configuration.
    static ULONG GetStatusLength(const sMixerConfigurationSettings& configuration, UBYTE channels);
    static ULONG GetChannelBlockLength(const sMixerConfigurationSettings& configuration);

    // ---- change tracking and scene-store updates
    void SetTrackingChanges(const cJVNetMessage& message);
    bool GetDirty() const;
    void UpdateAbsoluteStatus(const cJVNetMessage& message);
    void UpdateRelativeStatus(const cJVNetMessage& message);
    void PerformRelativeSceneUpdate(const sInputAttributes* reference, const sInputAttributes* stored,
                                    sInputAttributes* result);
    static SWORD AddRelativeGain(SWORD reference, SWORD live, SWORD stored);

    // ---- the inform family: the reply message to every subscriber of the setting
    void InformObjectsOfNewGroupOnSetting(UBYTE channel, UBYTE mix, bool on);
    void InformObjectsOfNewAuxOnSetting(UBYTE channel, UBYTE mix, bool on);
    void InformObjectsOfNewAuxPreSetting(UBYTE channel, UBYTE mix, bool pre);
    void InformObjectsOfNewAuxGainSetting(UBYTE channel, UBYTE mix, SWORD gain);
    void InformObjectsOfNewAuxPanSetting(UBYTE channel, UBYTE mix, const sPanXFade& pan, UWORD frames);
    void InformObjectsOfNewMainOnSetting(UBYTE channel, bool on);
    void InformObjectsOfNewMainMonoOnSetting(UBYTE channel, bool on);
    void InformObjectsOfNewMuteSetting(UBYTE channel, bool mute);
    void InformObjectsOfNewMainGainSetting(UBYTE channel, SWORD gain);
    void InformObjectsOfNewImageControl1Setting(UBYTE channel, const sPanXFade& pan, UWORD frames);
    void InformObjectsOfNewImageControl2Setting(UBYTE channel, const sPanXFade& pan, UWORD frames);
    void InformObjectsOfNewLCRModeSetting(UBYTE channel, eLCRMode mode);
    void InformObjectsOfNewDivergenceSetting(UBYTE channel, UBYTE position);
    void InformObjectsOfNewLFESendSetting(UBYTE channel, SWORD gain);
    void InformObjectsOfNewNonLFELevelSetting(UBYTE channel, SWORD gain);
    void InformObjectsOfNewWedgeSetting(UBYTE channel, bool on);
    void InformObjectsOfNewIEMSetting(UBYTE channel, bool on);
    void InformObjectsOfNewInDCAGroupSetting(UBYTE channel, UBYTE dca, bool assigned);
    void InformObjectsOfNewPAFLSetting(UBYTE channel, UBYTE paflBus, bool on);

    // ---- reading the state
    UBYTE GetNumberOfChannels() const { return mNumberOfChannels; }
    const sInputAttributes& GetAttributes(UBYTE channel) const
    {
        return mAttributes[channel < mNumberOfChannels ? channel : 0];
    }
    SWORD GetRawGain(UBYTE channel, UBYTE bus) const
    {
        return channel < mNumberOfChannels && bus < kNumberOfMixes
                   ? RawGainOf(channel, bus)
                   : kOff;
    }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }
    SWORD GetDCALevel(UBYTE dca) const { return dca < kNumberOfDCAs ? mDCALevels[dca] : kOff; }
    bool GetDCAMute(UBYTE dca) const { return dca < kNumberOfDCAs && mDCAMutes[dca]; }
    bool GetDCAPAFL(UBYTE dca, UBYTE paflBus) const
    {
        return dca < kNumberOfDCAs && paflBus < kNumberOfPAFLBuses && mDCAPAFL[dca][paflBus];
    }
    bool GetAFLMode(UBYTE paflBus) const { return paflBus < kNumberOfPAFLBuses && mAFLMode[paflBus]; }
    bool GetPAFLBusMuted(UBYTE paflBus) const { return paflBus < kNumberOfPAFLBuses && mPAFLBusMuted[paflBus]; }
    bool GetRampPending() const { return mRampPending; }
    bool GetTrackingChanges() const { return mTrackingChanges; }
    const sInputSceneSafeRecallFilterBase& GetChangeRecord(UBYTE channel) const
    {
        return mChangeRecords[channel < mNumberOfChannels ? channel : 0];
    }

protected:
    // ---- the channel mixers' shared message handling
    // A message of at least needed bytes for a parameter; false with a trace otherwise.
    bool HasPayload(const cJVNetMessage& message, UWORD needed) const;
    // A pan or image message: the position (the target with a fade) and the frames.
    bool ReadPanMessage(const cJVNetMessage& message, UBYTE& position, UWORD& frames) const;
    // The whole-status and solo-in-place status methods; false when the method is none of them.
    bool HandleStatusMessage(cJVNetMessage& message);
    // The left channel of a pair for either side; the channel itself otherwise.
    UBYTE PairLeft(UBYTE channel) const { return mAttributes[channel].mStereo ? UBYTE(channel & ~1) : channel; }
    // A side newly made part of a pair: the defaults, with the solo-in-place safe flag it is to keep.
    void ResetAsPairSide(sInputAttributes& record, bool sipSafe);
    // Everything of one channel told again; the LCR mode, LFE, non-LFE and total gain only when
    // allMainControls.
    void InformChannelSettings(UBYTE channel, bool allMainControls);
    // The value a new subscriber is told: false when the method is not one of the blocks.
    bool CurrentValue(UWORD method, UWORD& value, bool& word) const;
    // A PAFL switch from a message of either PAFL block (index: the method less the block's
    // first); both blocks' subscribers are told the state that resulted.
    void SetPAFLFromMessage(cJVNetMessage& message, UWORD index, UWORD otherBlock);
    // One switch of one bus for every channel whose value differs.
    bool SetAllSwitch(const cJVNetMessage& message, UWORD bus, UWORD perChannelBlock,
                      bool (sInputAttributes::*field)[kNumberOfMixes], void (cMixer::*set)(UBYTE, UBYTE, bool));
    // The MIDI entries: either side of a pair stands for its left channel (not for a DCA
    // assignment); operation names the entry in the trace of a number out of range.
    void ApplyMIDIMainGain(UBYTE channel, UWORD level, const char* operation);
    void ApplyMIDIAuxGain(UBYTE channel, UBYTE bus, UWORD level, const char* operation);
    // A channel's switch (the main mute or main on) set and told.
    void ApplyMIDIChannelSwitch(UBYTE channel, bool on, const char* operation, void (cMixer::*set)(UBYTE, bool),
                                void (cMixer::*inform)(UBYTE, bool));
    void ApplyMIDIDCAGroupAssign(UBYTE dca, UBYTE channel, bool assigned, const char* operation);

    // Gains in 1/256 dB added up: off when any term is off or a partial sum
    // falls to off, and held at +32767 at the top rather than wrapping round.
    static SWORD AddGains(int a, int b) { return nGainSum::AddGains(a, b); }
    static SWORD AddGains(int a, int b, int c) { return nGainSum::AddGains(a, b, c); }
    // A stereo input into a mono bus: 6 dB down.
    static SWORD MonoSum(SWORD gain, bool stereo)
    {
        if (gain <= kOff)
        {
            return kOff;
        }
        return stereo ? AddGains(gain, kMonoSumGain) : gain;
    }

    bool IsLeftOfPair(const sInputAttributes* records, UBYTE channel) const
    {
        return records[channel].mStereo && records[channel].mLeft && channel + 1 < mNumberOfChannels;
    }
    bool IsLeftOfPair(UBYTE channel) const { return IsLeftOfPair(mAttributes, channel); }
    bool IsRightOfPair(const sInputAttributes* records, UBYTE channel) const
    {
        return records[channel].mStereo && !records[channel].mLeft;
    }
    bool IsRightOfPair(UBYTE channel) const { return IsRightOfPair(mAttributes, channel); }
    bool IsStereoLeftBus(UBYTE bus, eMixType leftType) const
    {
        return bus + 1 < kNumberOfMixes && mMixTypes[bus] == leftType;
    }
    // Marks a change-record entry unless a scene-store update is being computed.
    void Mark(UBYTE channel, UWORD flag)
    {
        if (!mApplyingStatus && channel < mNumberOfChannels && flag < sInputSceneSafeRecallFilterBase::kNumberOfFlags)
        {
            mChangeRecords[channel].mFlags[flag] = true;
        }
    }
    // Channel and bus numbers handed in by other engine objects.
    bool IsChannelInRange(UBYTE channel, const char* operation) const;
    bool IsBusInRange(UBYTE bus, const char* operation) const;
    bool IsDCAInRange(UBYTE dca, const char* operation) const;
    bool IsPAFLBusInRange(UBYTE paflBus, const char* operation) const;
    // The first bus of PAFL bus k.
    UBYTE GetPAFLMix(UBYTE paflBus) const { return UBYTE(mFirstPAFL + 2 * paflBus); }
    // The effective level from a record, without storing it.
    SWORD ComputeEffectiveLevel(const sInputAttributes& record) const;
    // What a channel's DCAs give it, from one look at each: a channel's level, its DCA mute and its
    // DCA listens all come from the same groups.
    struct sDCATerms
    {
        int mLevelSum;
        // In a muted group or one at off.
        bool mSilenced;
        bool mMuted;
        bool mListened[kNumberOfPAFLBuses];
    };
    sDCATerms DCATermsOf(const sInputAttributes& record) const;
    SWORD EffectiveLevelOf(const sInputAttributes& record, const sDCATerms& terms) const;
    // What the gains of one channel share, worked out once for all its buses.
    struct sGainContext
    {
        SWORD mLevel;
        // Muted by a DCA or by solo in place: the sends test it themselves.
        bool mSendMuted;
        // Listened to on each PAFL bus, by its own switch or a DCA's.
        bool mListened[kNumberOfPAFLBuses];
    };
    sGainContext MakeGainContext(UBYTE channel, SWORD level) const
    {
        return sGainContext{
            level, IsChannelMutedByDCAOrSIP(channel), {IsPAFLActive(channel, 0), IsPAFLActive(channel, 1)}};
    }
    // The gain of a channel and bus in range.
    SWORD CalculateGain(UBYTE channel, UBYTE bus, const sGainContext& context) const;
    sGainForm FormOf(UBYTE channel, UBYTE bus, const sGainContext& context) const;
    static SWORD ApplyForm(const sGainForm& form, SWORD level)
    {
        return form.mConstant ? form.mFirst : AddGains(AddGains(level, form.mFirst), form.mSecond);
    }
    // The channel's own effective level (stored and informed when changed) and all its gains.
    void RecomputeChannel(UBYTE channel);
    // The same for every channel in the group, the mixer's own state looked at once.
    void RecomputeDCAMembers(UBYTE dca);
    // The effective level and the gains into the two buses of a PAFL bus; for
    // the left of a pair, of its partner too when withPartner.
    void RecomputePAFLGains(UBYTE channel, UBYTE paflBus, bool withPartner);
    // The pan law of a mono channel, the balance law of a pair.
    void ImageGains(SWORD& left, SWORD& right, UBYTE position, bool stereo) const;
    // The left, centre and right main gains of an input's LCR panning.
    void LCRPanning(const sInputAttributes& record, SWORD& left, SWORD& centre, SWORD& right) const;
    // Left, centre and right of the modes "L C R +" and "5.1 Surround".
    void LCRPlusMains(const sInputAttributes& record, bool stereo, SWORD& left, SWORD& centre, SWORD& right) const;
    void SetPAFLAndGroupImageGains(sInputAttributes& record, SWORD left, SWORD right);
    // The first follow-pan entry whose strip has this mix number.
    const sFollowPanSetting* FindFollowPanSetting(UBYTE bus) const;

    // Informs a parameter with a pan position (and, during a fade, target and frames).
    void InformParameterPan(UWORD method, const sPanXFade& pan, UWORD frames);
    // Informs a parameter with the data of a message received for another one.
    void InformParameterWithData(UWORD method, const cJVNetMessage& received);
    // Where a status's items lie.
    struct sStatusLayout;

    cPanLookup mPanLookup;
    eMixType mMixTypes[kNumberOfMixes];
    // The side of each bus of a stereo destination: 0 none, 1 left, 2 right.
    UBYTE mBusSides[kNumberOfMixes];
    bool mPAFLBusMuted[kNumberOfPAFLBuses];
    UBYTE mFirstMain;
    cDCALevelsAndMutes* mDCA;
    UBYTE mNumberOfChannels;
    const sMixerConfigurationSettings& mMixerConfiguration;
    cMixerDriver* mMixerDriver;
    // The live channel records. Every access that may write them counts, so that a DCA level's
    // recompute knows a member's record is unchanged since its forms were last checked without
    // comparing it. A read in a non-const function counts too: only the DCA path reads through
    // the const side.
    class cChannelRecords
    {
    public:
        cChannelRecords(sInputAttributes* records) : mRecords(records) {}
        cChannelRecords& operator=(sInputAttributes* records)
        {
            mRecords = records;
            ++mWrites;
            return *this;
        }
        sInputAttributes& operator[](size_t channel)
        {
            ++mWrites;
            return mRecords[channel];
        }
        const sInputAttributes& operator[](size_t channel) const { return mRecords[channel]; }
        operator sInputAttributes*()
        {
            ++mWrites;
            return mRecords;
        }
        operator const sInputAttributes*() const { return mRecords; }
        ULONGLONG Writes() const { return mWrites; }
        // For a field that no gain form is made from (the total gain), written without counting.
        sInputAttributes& Uncounted(size_t channel) { return mRecords[channel]; }

    private:
        sInputAttributes* mRecords;
        ULONGLONG mWrites = 0;
    };
    cChannelRecords mAttributes;
    // The live records for reading, without counting a write.
    const sInputAttributes* Live() const { return mAttributes; }
    std::unique_ptr<sInputSceneSafeRecallFilterBase[]> mChangeRecords;
    bool mTrackingChanges;
    SWORD mDCALevels[kNumberOfDCAs];
    bool mDCAMutes[kNumberOfDCAs];
    bool mDCAPAFL[kNumberOfDCAs][kNumberOfPAFLBuses];
    // The gain last written from each channel into each bus, a channel's buses side by side so
    // that a channel's recompute reads and writes one run of them.
    std::unique_ptr<SWORD[]> mRawGains;
    SWORD& RawGainOf(UBYTE channel, UBYTE bus) { return mRawGains[size_t(channel) * kNumberOfMixes + bus]; }
    SWORD RawGainOf(UBYTE channel, UBYTE bus) const { return mRawGains[size_t(channel) * kNumberOfMixes + bus]; }
    bool mAFLMode[kNumberOfPAFLBuses];
    SWORD mAFLTrim[kNumberOfPAFLBuses];
    bool mRampPending;
    UBYTE mRampDivider;
    const cStageBoxSceneSafesOrRecallFilter& mSceneSafes;
    const cStageBoxSceneSafesOrRecallFilter& mUpdateFilter;
    UBYTE mFirstPAFL;
    bool mApplyingStatus;
    cFollowPanSettings* mFollowPanSettings;

private:
    cMixerRecordStorage<sInputAttributes> mRecordStorage;

    // A recompute after a DCA or fader move changes only the level, so each channel keeps its
    // last forms with a copy of everything they were made from, and reuses them while all of it is
    // unchanged. The copies are compared whole, so no setter has to remember to drop them.
    struct sMixerGainKey
    {
        eMixType mMixTypes[kNumberOfMixes];
        UBYTE mBusSides[kNumberOfMixes];
        UBYTE mFirstPAFL;
        UBYTE mNumberOfPAFLBuses;
        UBYTE mSoloInPlaceBus;
        int mSoloInPlaceState;
        bool mPAFLBusMuted[kNumberOfPAFLBuses];
        bool mAFLMode[kNumberOfPAFLBuses];
        SWORD mAFLTrim[kNumberOfPAFLBuses];
    };
    struct sChannelGainForms
    {
        bool mValid;
        bool mSendMuted;
        bool mListened[kNumberOfPAFLBuses];
        // Set only by a DCA level's recompute: the record matched mRecord at write count mWrites.
        bool mWritesKnown;
        ULONGLONG mWrites;
        sInputAttributes mRecord;
        // The forms by field, so that the loop over the buses runs without branches; a constant
        // form is all ones here, so that it selects with a mask.
        SWORD mConstant[kNumberOfMixes];
        SWORD mFirst[kNumberOfMixes];
        SWORD mSecond[kNumberOfMixes];
    };
    // Zeroed first, so that two keys of the same state compare equal byte for byte.
    void MakeMixerGainKey(sMixerGainKey& key) const;
    // Drops every channel's forms when the mixer's own state has changed since they were made.
    void CheckMixerGainKey();
    // The channel's forms, made again unless its copy still matches; the mixer's key checked first.
    // With byWriteCount (a DCA level's recompute only), an unchanged write count since this path
    // last checked the channel stands for the compare.
    const sChannelGainForms& ChannelGainForms(UBYTE channel, const sGainContext& context, bool byWriteCount);
    // The level stored and informed, then the context of its gains, from one look at the DCAs.
    sGainContext RecomputeLevel(UBYTE channel);
    // RecomputeChannel once the mixer's key is checked; byWriteCount as for ChannelGainForms.
    void RecomputeChannelGains(UBYTE channel, bool byWriteCount = false);
    // ApplyForm for every bus at once into gains, each stored over the last one; marks each bus whose
    // gain changed with 1 (the others 0) and gives their count.
    static UBYTE ApplyForms(const sChannelGainForms& forms, SWORD level, SWORD* stored, SWORD* gains,
                            UBYTE* changed);
    sMixerGainKey mGainKey;
    std::unique_ptr<sChannelGainForms[]> mGainForms;

    // The gain and its write, for the loops over every bus of a channel.
    SWORD GainOf(UBYTE channel, UBYTE bus, const sGainContext& context) const;
    void StoreWriteAndInform(UBYTE channel, UBYTE bus, SWORD gain);

    void ApplyChannelBlock(sInputAttributes* attributes, const cJVNetMessage& message, int position, UBYTE channel,
                           const sStatusLayout& messageLayout, bool noInform, bool ignoreFilters);
    void WriteChannelBlock(const sInputAttributes& record, cJVNetMessage& message, int& position) const;
    void RampChannel(UBYTE channel, bool& stepped);
    bool RampSendLevel(sGainXFade* levels, sGainXFade* partnerLevels, UBYTE bus);
};

// The fixed layout of the stored record.
static_assert(sizeof(cMixer::sInputAttributes) == 2160, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mGroupOn) == 2, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mAuxOn) == 58, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mAuxPre) == 114, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mAuxGain) == 170, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mAuxPanLeftGain) == 506, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mAuxPanRightGain) == 618, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mAuxPan) == 730, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mMatrixOn) == 1066, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mMatrixPre) == 1122, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mMatrixGain) == 1178, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mMatrixPanLeftGain) == 1514, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mMatrixPanRightGain) == 1626, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mMatrixPan) == 1738, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mMainOn) == 2074, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mMainMonoOn) == 2075, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mMute) == 2076, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mMainGain) == 2078, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mMainLeftGain) == 2084, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mMainRightGain) == 2086, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mMainCentreGain) == 2088, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mMainSurroundLeftGain) == 2090, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mMainSurroundRightGain) == 2092, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mImageControl1) == 2094, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mImageControl2) == 2100, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mLCRMode) == 2108, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mDivergence) == 2112, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mLFESend) == 2114, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mNonLFELevel) == 2116, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mPAFL) == 2118, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mWedgeOn) == 2120, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mIEMOn) == 2121, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mPAFLLeftGain) == 2122, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mPAFLRightGain) == 2124, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mGroupLeftGain) == 2126, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mGroupRightGain) == 2128, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mInDCAGroup) == 2130, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mSIPSafe) == 2154, "stored record");
static_assert(offsetof(cMixer::sInputAttributes, mTotalGain) == 2156, "stored record");
