/*
 * Lays out the mix buses from the mixer configuration, gives the channel records their reset
 * values and turns settings into informs for subscribers. Construction takes the stored records,
 * puts the gains and DCA levels at off and then types the buses; the types and the first main and
 * PAFL bus numbers are what the stereo bus tests and GetPAFLMix go by. A configuration change
 * silences every channel and bus before it runs the same layout again, then hands over to the
 * derived mixer for stereo pairing and for telling the new settings. The informs add a channel and
 * bus offset to a block's first method number, which the derived mixer supplies.
 */
#include "StageBox/Core/Mixer.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/MixerDriver.h"
#include "StageBox/Core/MixerInform.h"

#include <algorithm>
#include <cstring>

// ---------------------------------------------------------------- records

void cMixer::sInputAttributes::Reset()
{
    // Padding too, so that a stored block is the same after every reset.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    // Must follow the memset, which would wipe whatever this sets.
    nMixRecordDefaults::ResetSendsAndImage(*this);
    mMainOn = true;
    mMainMonoOn = true;
    mMute = false;
    mPAFL[0] = mPAFL[1] = false;
    mWedgeOn = false;
    mIEMOn = false;
    // Both sides of the PAFL and group images start at the pan law's centre gain, as for a centred
    // pan.
    mPAFLLeftGain = kPanLawCentreGain;
    mPAFLRightGain = kPanLawCentreGain;
    mGroupLeftGain = kPanLawCentreGain;
    mGroupRightGain = kPanLawCentreGain;
    for (bool& member : mInDCAGroup)
    {
        member = false;
    }
    mSIPSafe = false;
    // Gains are in 1/256 dB, so the zero left by the memset would mean 0 dB; off has to be written
    // out.
    mTotalGain = kOff;
}

void cMixer::sInputAttributes::Reset(nMixerConfig::eMainMixMode mode)
{
    // The mode only overrides a few fields, so the common reset has to run first or it would undo
    // them.
    Reset();
    if (mode == nMixerConfig::LCR)
    {
        // In LCR a fresh channel feeds the centre bus alone, at 0 dB, instead of a phantom centre
        // from L and R.
        mMainLeftGain = kOff;
        mMainRightGain = kOff;
        mMainCentreGain = 0;
    }
    else if (mode == nMixerConfig::NONE || mode > nMixerConfig::LCR_PLUS)
    {
        // Any mode numbered above LCR_PLUS is left off the mains just like NONE, so the place of a
        // mode in the enum matters here.
        mMainOn = false;
    }
}

// ---------------------------------------------------------------- construction

cMixer::cMixer(const char* name, UWORD parameters, cNonVolatileStorageManager& storage, UBYTE channels,
               cMixerDriver* driver, const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dca,
               const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
               const cStageBoxSceneSafesOrRecallFilter& updateFilter, cFollowPanSettings* followPanSettings)
    : cNetObject(name, parameters, true, false), mPanLookup(), mFirstMain(0), mDCA(dca), mNumberOfChannels(channels),
      mMixerConfiguration(configuration), mMixerDriver(driver), mAttributes(nullptr),
      mChangeRecords(new sInputSceneSafeRecallFilterBase[channels > 0 ? channels : 1]),
      mTrackingChanges(false), mRawGains(new SWORD[size_t(kNumberOfMixes) * (channels > 0 ? channels : 1)]),
      mRampPending(false), mRampDivider(4), mSceneSafes(sceneSafes), mUpdateFilter(updateFilter), mFirstPAFL(0),
      mApplyingStatus(false), mFollowPanSettings(followPanSettings)
{
    // The lambda reads mMixerConfiguration, which the initialiser list has already bound.
    // Assigning the result goes through cChannelRecords and so counts as a write to the records.
    mAttributes = mRecordStorage.Take(storage, channels, kStartSentinel, kEndSentinel, GetName(), "channel",
                                      [this](sInputAttributes& record) {
                                          record.Reset(mMixerConfiguration.mMainMixMode);
                                      });

    for (UBYTE dcaNumber = 0; dcaNumber < kNumberOfDCAs; ++dcaNumber)
    {
        // A group at off silences its members, so a channel assigned to a DCA stays silent until
        // that DCA has been given a level.
        mDCALevels[dcaNumber] = kOff;
        mDCAMutes[dcaNumber] = false;
        mDCAPAFL[dcaNumber][0] = mDCAPAFL[dcaNumber][1] = false;
    }
    // The array comes from new without values, so it has to be filled before anything compares
    // against it. Gains lie channel by channel: 48 channels take 48 * 56 = 2688 entries.
    std::fill(mRawGains.get(), mRawGains.get() + size_t(kNumberOfMixes) * mNumberOfChannels, kOff);
    // The bus types and sides have no values before this call. Gains are not computed here,
    // because the informs need GetParameterBases, which is pure virtual until the derived mixer
    // has been constructed; ConfigureGainsOnStartUp does that work later.
    SetUpMixAttributes();
    for (UBYTE paflBus = 0; paflBus < kNumberOfPAFLBuses; ++paflBus)
    {
        mPAFLBusMuted[paflBus] = false;
        mAFLMode[paflBus] = false;
        mAFLTrim[paflBus] = 0;
    }
}

cMixer::~cMixer()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- layout

namespace
{
// Gives the next count buses one kind each, in turn; stops at the last bus.
UBYTE AssignMixTypes(eMixType* types, UBYTE mix, int count, std::initializer_list<eMixType> kinds)
{
    for (int i = 0; i < count; ++i)
    {
        for (eMixType kind : kinds)
        {
            // Tested for each bus rather than each group, so a stereo destination can be cut in
            // half: if only bus 55 is free, it becomes a left bus and 56 is returned.
            // IsStereoLeftBus then rejects it, since it needs a bus after it. A count of zero
            // returns mix unchanged.
            if (mix >= cMixer::kNumberOfMixes)
            {
                DEBUG_ERR_TRACE("Mixer configuration needs more than %d buses", int(cMixer::kNumberOfMixes));
                return mix;
            }
            types[mix++] = kind;
        }
    }
    return mix;
}
} // namespace

// Each step starts at the bus the one before returned, so the order of these calls is the bus
// numbering. With 4 mono groups, 2 stereo groups, 6 mono auxes and LR mains, the groups take 0 to
// 3 and 4 to 7, the auxes 8 to 13, the mains 14 and 15, and the PAFL buses start at 16.
void cMixer::SetUpMixAttributes()
{
    // On a second layout a smaller configuration would otherwise leave old types on the buses past
    // its end.
    std::fill(mMixTypes, mMixTypes + kNumberOfMixes, MIX_TYPE_UNUSED);
    UBYTE mix = SetupMonoGroupAttribs(0);
    mix = SetupStereoGroupAttribs(mix);
    mix = SetupMonoAuxAttribs(mix);
    mix = SetupStereoAuxAttribs(mix);
    mix = SetupMainsAttribs(mix);
    mix = SetupPAFLAttribs(mix);
    mix = SetupMonoMatrixAttribs(mix);
    SetupStereoMatrixAttribs(mix);
    // The side is taken from the type, not from odd or even numbers, because a pair may start
    // anywhere: after 3 mono groups the first stereo group lies on buses 3 and 4. Mono, centre,
    // LFE and unused buses have no side.
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        switch (mMixTypes[bus])
        {
        case MIX_TYPE_STEREO_GROUP_LEFT:
        case MIX_TYPE_STEREO_AUX_LEFT:
        case MIX_TYPE_STEREO_MATRIX_LEFT:
        case MIX_TYPE_MAIN_L:
        case MIX_TYPE_MAIN_SURROUND_LEFT:
        case MIX_TYPE_PAFL_LEFT:
            mBusSides[bus] = 1;
            break;
        case MIX_TYPE_STEREO_GROUP_RIGHT:
        case MIX_TYPE_STEREO_AUX_RIGHT:
        case MIX_TYPE_STEREO_MATRIX_RIGHT:
        case MIX_TYPE_MAIN_R:
        case MIX_TYPE_MAIN_SURROUND_RIGHT:
        case MIX_TYPE_PAFL_RIGHT:
            mBusSides[bus] = 2;
            break;
        default:
            mBusSides[bus] = 0;
            break;
        }
    }
}

UBYTE cMixer::SetupMonoGroupAttribs(UBYTE firstMix)
{
    return AssignMixTypes(mMixTypes, firstMix, mMixerConfiguration.mNumberOfMonoGroups, {MIX_TYPE_MONO_GROUP});
}

UBYTE cMixer::SetupStereoGroupAttribs(UBYTE firstMix)
{
    return AssignMixTypes(mMixTypes, firstMix, mMixerConfiguration.mNumberOfStereoGroups,
                          {MIX_TYPE_STEREO_GROUP_LEFT, MIX_TYPE_STEREO_GROUP_RIGHT});
}

UBYTE cMixer::SetupMonoAuxAttribs(UBYTE firstMix)
{
    // The FX sends are laid out as auxes.
    return AssignMixTypes(mMixTypes, firstMix,
                          int(mMixerConfiguration.mNumberOfMonoFXSends) + mMixerConfiguration.mNumberOfMonoAuxes,
                          {MIX_TYPE_MONO_AUX});
}

UBYTE cMixer::SetupStereoAuxAttribs(UBYTE firstMix)
{
    // The count is of pairs: 2 FX sends and 3 auxes make 5 pairs, which take 10 buses.
    return AssignMixTypes(mMixTypes, firstMix,
                          int(mMixerConfiguration.mNumberOfStereoFXSends) + mMixerConfiguration.mNumberOfStereoAuxes,
                          {MIX_TYPE_STEREO_AUX_LEFT, MIX_TYPE_STEREO_AUX_RIGHT});
}

UBYTE cMixer::SetupMainsAttribs(UBYTE firstMix)
{
    // Stored ahead of the switch so that it is set for NONE too, where it equals the first PAFL
    // bus.
    mFirstMain = firstMix;
    switch (mMixerConfiguration.mMainMixMode)
    {
    case nMixerConfig::NONE:
        return firstMix;
    case nMixerConfig::LR:
        return AssignMixTypes(mMixTypes, firstMix, 1, {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R});
    case nMixerConfig::LRM_SUM:
        // The three-bus modes also take a fourth, unused bus, so whatever follows starts four
        // buses on. With the first main at 16, L, R and M are 16 to 18, 19 stays empty and the
        // PAFL buses start at 20; LR would put them at 18 and 5.1 at 22.
        return AssignMixTypes(mMixTypes, firstMix, 1,
                              {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_M_SUM, MIX_TYPE_UNUSED});
    case nMixerConfig::LRM:
        return AssignMixTypes(mMixTypes, firstMix, 1,
                              {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_M, MIX_TYPE_UNUSED});
    case nMixerConfig::LCR:
    case nMixerConfig::LCR_PLUS:
        return AssignMixTypes(mMixTypes, firstMix, 1,
                              {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_C, MIX_TYPE_UNUSED});
    case nMixerConfig::SURR_5P1:
        return AssignMixTypes(mMixTypes, firstMix, 1,
                              {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_C, MIX_TYPE_MAIN_LFE,
                               MIX_TYPE_MAIN_SURROUND_LEFT, MIX_TYPE_MAIN_SURROUND_RIGHT});
    }
    // Reached only by a value outside the cases above. It takes no buses, as NONE does, so the
    // rest of the layout still goes ahead.
    DEBUG_ERR_TRACE("Unknown Main Mix Mode");
    return firstMix;
}

UBYTE cMixer::SetupPAFLAttribs(UBYTE firstMix)
{
    // Every PAFL bus of the configuration keeps its mix numbers, so that the buses
    // after them lie where the rest of the engine expects them; only the first two
    // are ever fed (GetNumberOfPAFLBuses).
    mFirstPAFL = firstMix;
    // With 3 PAFL buses starting at 20, buses 20 to 25 are typed and the matrices begin at 26.
    // GetPAFLMix(1) gives 22, while 24 and 25 are only kept in place.
    return AssignMixTypes(mMixTypes, firstMix, mMixerConfiguration.mNumberOfPAFLs,
                          {MIX_TYPE_PAFL_LEFT, MIX_TYPE_PAFL_RIGHT});
}

UBYTE cMixer::SetupMonoMatrixAttribs(UBYTE firstMix)
{
    return AssignMixTypes(mMixTypes, firstMix, mMixerConfiguration.mNumberOfMonoMatrices, {MIX_TYPE_MONO_MATRIX});
}

UBYTE cMixer::SetupStereoMatrixAttribs(UBYTE firstMix)
{
    return AssignMixTypes(mMixTypes, firstMix, mMixerConfiguration.mNumberOfStereoMatrices,
                          {MIX_TYPE_STEREO_MATRIX_LEFT, MIX_TYPE_STEREO_MATRIX_RIGHT});
}

UBYTE cMixer::GetNumberOfPAFLBuses() const
{
    // The per-bus PAFL arrays have two entries, so a configuration with 3 counts as 2 here; one
    // with none gives 0.
    return std::min(mMixerConfiguration.mNumberOfPAFLs, kNumberOfPAFLBuses);
}

// ---------------------------------------------------------------- configuration changes

void cMixer::NewMixerConfiguration()
{
    // The configuration is held by reference, so it is read here without being passed in. Old
    // gains belong to the old bus numbers, so all 56 buses are silenced, whatever their type,
    // before the types change.
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        // Reset clears the whole record, so the solo-in-place safe flag is carried across by hand;
        // the other settings are lost on purpose of the reset.
        const bool sipSafe = mAttributes[channel].mSIPSafe;
        mAttributes[channel].Reset(mMixerConfiguration.mMainMixMode);
        mAttributes[channel].mSIPSafe = sipSafe;
        for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
        {
            RawGainOf(channel, bus) = kOff;
            // A mixer without a driver still keeps its stored gains and informs its subscribers.
            if (mMixerDriver != nullptr)
            {
                mMixerDriver->SetMatrixGain(channel, bus, kOff, 0);
            }
            InformObjectsOfNewRawGain(channel, bus);
        }
    }
    // The order matters: the reset wiped the pairing, so the derived mixer sets it up again on the
    // new layout, and the settings are told last so that subscribers hear the final state.
    SetUpMixAttributes();
    ConfigureInputStereoStatus();
    InformObjectsOfNewSettings();
}

void cMixer::RefreshMixer()
{
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        // The level, mutes and PAFL listens are the same for all of a channel's buses, so they are
        // worked out once and shared.
        const sGainContext context = MakeGainContext(channel, CalculateTotalMainGain(channel));
        for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
        {
            // Forgetting the last gain makes any gain other than off differ from the stored one. A
            // gain that comes out at off stays as stored here, without a write or an inform.
            RawGainOf(channel, bus) = kOff;
            const SWORD gain = CalculateGain(channel, bus, context);
            if (gain != kOff)
            {
                SetRawGainAndInform(channel, bus, gain);
            }
        }
    }
}

// Picks the filter that guards a status: the scene safes for an ordinary one; for an update, the
// channel's change record while changes are being tracked, and the update filter otherwise.
const sInputSceneSafeRecallFilterBase& cMixer::GetInputSceneSafeRecallFilterBase(bool update, UBYTE channel) const
{
    if (channel >= mNumberOfChannels)
    {
        DEBUG_ERR_TRACE("%s: channel %d out of range", GetName(), int(channel));
        // A reference has to be returned, so a bad number falls back to channel 0. The change
        // records have that entry even in a mixer with no channels.
        channel = 0;
    }
    if (!update)
    {
        return GetSceneSafesRecallFilters(mSceneSafes, channel);
    }
    if (mTrackingChanges)
    {
        return mChangeRecords[channel];
    }
    return GetSceneSafesRecallFilters(mUpdateFilter, channel);
}

// ---------------------------------------------------------------- range checks

bool cMixer::IsChannelInRange(UBYTE channel, const char* operation) const
{
    // The records and raw gains are indexed without a check of their own, so callers must stop
    // when this gives false. A mixer with no channels refuses every number.
    if (channel < mNumberOfChannels)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: %s for channel %d refused, the mixer has %d", GetName(), operation, int(channel),
                    int(mNumberOfChannels));
    return false;
}

bool cMixer::IsBusInRange(UBYTE bus, const char* operation) const
{
    if (bus < kNumberOfMixes)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: %s for bus %d refused", GetName(), operation, int(bus));
    return false;
}

bool cMixer::IsDCAInRange(UBYTE dca, const char* operation) const
{
    if (dca < kNumberOfDCAs)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: %s for DCA %d refused", GetName(), operation, int(dca));
    return false;
}

bool cMixer::IsPAFLBusInRange(UBYTE paflBus, const char* operation) const
{
    // The limit is the size of the arrays, not the configuration's count, so bus 1 passes even
    // when only one PAFL bus is configured.
    if (paflBus < kNumberOfPAFLBuses)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: %s for PAFL bus %d refused", GetName(), operation, int(paflBus));
    return false;
}

// ---------------------------------------------------------------- informs

void cMixer::InformParameterPan(UWORD method, const sPanXFade& pan, UWORD frames)
{
    // Without a subscriber no message is built at all.
    if (HasSubscribers(method))
    {
        nMixerInform::InformPan(*this, mReplyMessage, method, pan, frames);
    }
}

void cMixer::InformParameterWithData(UWORD method, const cJVNetMessage& received)
{
    if (HasSubscribers(method))
    {
        nMixerInform::InformWithData(*this, mReplyMessage, method, received);
    }
}

void cMixer::InformObjectsOfNewGroupOnSetting(UBYTE channel, UBYTE mix, bool on)
{
    // Each channel has a run of 56 methods, one for each bus: channel 2, bus 5 is the block's
    // first method plus 117.
    InformParameterUBYTE(UWORD(GetGroupOnParameterBase() + 56 * channel + mix), on ? 1 : 0);
}

void cMixer::InformObjectsOfNewAuxOnSetting(UBYTE channel, UBYTE mix, bool on)
{
    InformParameterUBYTE(UWORD(GetAuxOnParameterBase() + 56 * channel + mix), on ? 1 : 0);
}

void cMixer::InformObjectsOfNewAuxPreSetting(UBYTE channel, UBYTE mix, bool pre)
{
    InformParameterUBYTE(UWORD(GetAuxPreParameterBase() + 56 * channel + mix), pre ? 1 : 0);
}

void cMixer::InformObjectsOfNewAuxGainSetting(UBYTE channel, UBYTE mix, SWORD gain)
{
    // The gain is signed and the message word is not, hence the conversion.
    InformParameterUWORD(UWORD(GetAuxGainParameterBase() + 56 * channel + mix), GainToUWORD(gain));
}

void cMixer::InformObjectsOfNewAuxPanSetting(UBYTE channel, UBYTE mix, const sPanXFade& pan, UWORD frames)
{
    InformParameterPan(UWORD(GetAuxPanParameterBase() + 56 * channel + mix), pan, frames);
}

// Virtual, unlike the aux counterpart, so a derived mixer may replace it.
void cMixer::InformObjectsOfNewMatrixOnSetting(UBYTE channel, UBYTE mix, bool on)
{
    InformParameterUBYTE(UWORD(GetMatrixOnParameterBase() + 56 * channel + mix), on ? 1 : 0);
}

void cMixer::InformObjectsOfNewMatrixPreSetting(UBYTE channel, UBYTE mix, bool pre)
{
    InformParameterUBYTE(UWORD(GetMatrixPreParameterBase() + 56 * channel + mix), pre ? 1 : 0);
}

void cMixer::InformObjectsOfNewMatrixGainSetting(UBYTE channel, UBYTE mix, SWORD gain)
{
    InformParameterUWORD(UWORD(GetMatrixGainParameterBase() + 56 * channel + mix), GainToUWORD(gain));
}

void cMixer::InformObjectsOfNewMatrixPanSetting(UBYTE channel, UBYTE mix, const sPanXFade& pan, UWORD frames)
{
    InformParameterPan(UWORD(GetMatrixPanParameterBase() + 56 * channel + mix), pan, frames);
}

void cMixer::InformObjectsOfNewMainOnSetting(UBYTE channel, bool on)
{
    // A setting without a bus has one method for each channel, so the channel number alone is the
    // offset.
    InformParameterUBYTE(UWORD(GetMainOnParameterBase() + channel), on ? 1 : 0);
}

void cMixer::InformObjectsOfNewMainMonoOnSetting(UBYTE channel, bool on)
{
    InformParameterUBYTE(UWORD(GetMainMonoOnParameterBase() + channel), on ? 1 : 0);
}

void cMixer::InformObjectsOfNewMuteSetting(UBYTE channel, bool mute)
{
    InformParameterUBYTE(UWORD(GetMuteParameterBase() + channel), mute ? 1 : 0);
}

void cMixer::InformObjectsOfNewMainGainSetting(UBYTE channel, SWORD gain)
{
    InformParameterUWORD(UWORD(GetMainGainParameterBase() + channel), GainToUWORD(gain));
}

void cMixer::InformObjectsOfNewImageControl1Setting(UBYTE channel, const sPanXFade& pan, UWORD frames)
{
    InformParameterPan(UWORD(GetImageControl1ParameterBase() + channel), pan, frames);
}

void cMixer::InformObjectsOfNewImageControl2Setting(UBYTE channel, const sPanXFade& pan, UWORD frames)
{
    InformParameterPan(UWORD(GetImageControl2ParameterBase() + channel), pan, frames);
}

void cMixer::InformObjectsOfNewLCRModeSetting(UBYTE channel, eLCRMode mode)
{
    // Sent as a single byte, although the enum takes more room in the stored record.
    InformParameterUBYTE(UWORD(GetLCRModeParameterBase() + channel), UBYTE(mode));
}

void cMixer::InformObjectsOfNewDivergenceSetting(UBYTE channel, UBYTE position)
{
    // The position fits in a byte but goes out as a word, unlike the switches, so a subscriber
    // must read two bytes.
    InformParameterUWORD(UWORD(GetDivergenceParameterBase() + channel), position);
}

void cMixer::InformObjectsOfNewLFESendSetting(UBYTE channel, SWORD gain)
{
    InformParameterUWORD(UWORD(GetLFESendParameterBase() + channel), GainToUWORD(gain));
}

void cMixer::InformObjectsOfNewNonLFELevelSetting(UBYTE channel, SWORD gain)
{
    InformParameterUWORD(UWORD(GetNonLFELevelParameterBase() + channel), GainToUWORD(gain));
}

void cMixer::InformObjectsOfNewWedgeSetting(UBYTE channel, bool on)
{
    InformParameterUBYTE(UWORD(GetWedgeOnParameterBase() + channel), on ? 1 : 0);
}

void cMixer::InformObjectsOfNewIEMSetting(UBYTE channel, bool on)
{
    InformParameterUBYTE(UWORD(GetIEMOnParameterBase() + channel), on ? 1 : 0);
}

void cMixer::InformObjectsOfNewInDCAGroupSetting(UBYTE channel, UBYTE dca, bool assigned)
{
    // The run is 24 methods here, one for each DCA: channel 3, DCA 5 is the first method plus 77.
    // The channel comes before the DCA, the reverse of SetDCAGroupAssign, and as both are UBYTE
    // the compiler will not notice a swap.
    InformParameterUBYTE(UWORD(GetDCAAssignParameterBase() + 24 * channel + dca), assigned ? 1 : 0);
}

void cMixer::InformObjectsOfNewPAFLSetting(UBYTE channel, UBYTE paflBus, bool on)
{
    // Two methods for each channel: channel 10, PAFL bus 1 is the first method plus 21. Only the
    // main PAFL block is told, not its twin.
    InformParameterUBYTE(UWORD(GetPAFLParameterBase() + 2 * channel + paflBus), on ? 1 : 0);
}

// Does nothing by default; a mixer that has a total gain parameter overrides it.
void cMixer::InformObjectsOfNewTotalGain(UBYTE) {}
