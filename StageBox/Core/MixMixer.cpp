/*
 * Lays the configured strips out over the 56 mix numbers, keeps their stored records in step with
 * that layout and tells subscribers of the settings. The constructor takes the records from
 * storage, lays them out and computes the gains from them; a configuration change resets them
 * first, lays them out again and puts the raw gains to kOff. Both go through SetUpMixAttributes,
 * whose helpers take the first free mix number and return the next, so the order of the calls
 * decides which bus gets which number. The inform helpers turn a mix, destination or PAFL bus into
 * a parameter number and stay silent while mApplyingStatus is set.
 */
#include "StageBox/Core/MixMixer.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/StringFunctions.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/ChannelGangingBase.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/MixerInform.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

// ---------------------------------------------------------------- records

void cMixMixer::sMixAttributes::Reset()
{
    // The kind and number belong to the layout, not to the settings, so they are saved here and
    // put back after the memset.
    const eMixType type = mMixType;
    const UBYTE number = mNumber;
    // Padding too, so that a stored block is the same after every reset.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    mMixType = type;
    mNumber = number;
    nMixRecordDefaults::ResetSendsAndImage(*this);
    mOutputBalance = kPanCentrePosition;
}

void cMixMixer::sMixAttributes::Reset(nMixerConfig::eMainMixMode mode)
{
    Reset();
    // Other modes keep the image gains that the plain Reset gave.
    if (mode == nMixerConfig::LCR)
    {
        mMainLeftGain = kOff;
        mMainRightGain = kOff;
        mMainCentreGain = 0;
    }
}

// ---------------------------------------------------------------- construction

cMixMixer::cMixMixer(cNonVolatileStorageManager& storage, cMixMixerDriver* driver,
                     const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dca,
                     cChannelGangingBase* ganging, const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
                     const cStageBoxSceneSafesOrRecallFilter& updateFilter, cFollowPanSettings* followPanSettings)
    : cNetObject("Mix Mixer", kNumberOfParameters, true, false), mMixerConfiguration(configuration), mDriver(driver),
      mPanLookup(), mAttributes(nullptr), mDCA(dca),
      mGanging(ganging), mSceneSafes(sceneSafes), mUpdateFilter(updateFilter), mFollowPanSettings(followPanSettings)
{
    // The DCA and ganging objects are optional and each gets a pointer back to this mixer.
    // mAttributes is still null at this point, so a call back into the mixer from here would find
    // no records.
    if (mDCA != nullptr)
    {
        mDCA->mMixMixer = this;
    }
    if (mGanging != nullptr)
    {
        mGanging->mMixMixer = this;
    }
    if (mFollowPanSettings != nullptr)
    {
        mFollowPanSettings->RegisterListener(this);
    }
    for (UBYTE b = 0; b < kNumberOfPAFLBuses; ++b)
    {
        mOutputAFLMode[b] = true;
        mInputAFLMode[b] = false;
        mPAFLBusMuted[b] = false;
        mTargetPAFLFirstMix[b] = 0;
        mTargetPAFLChannelCount[b] = 0;
        // Strip 0 of the mains is the target at the start. It must be set before
        // SetUpMixAttributes, which resolves it to mix numbers through SetupMixPAFLChannelInfo.
        mTargetPAFLMix[b] = sChannelStripKey{MAIN_CHANNEL, 0};
        mDefaultMainPAFL[b] = false;
        for (UBYTE j = 0; j < kNumberOfTargetBuses; ++j)
        {
            mMainPAFLLeftGains[j][b] = kOff;
            mMainPAFLRightGains[j][b] = kOff;
        }
    }

    // The callback puts one record to its defaults for the current main mix mode. Reset leaves
    // mMixType and mNumber as it finds them, so the layout below has to fill them in.
    mAttributes = mRecordStorage.Take(storage, kNumberOfMixes, kStartSentinel, kEndSentinel, GetName(), "bus",
                                      [this](sMixAttributes& record) {
                                          record.Reset(mMixerConfiguration.mMainMixMode);
                                      });

    for (UBYTE k = 0; k < kNumberOfDCAs; ++k)
    {
        // The groups start at kOff, unmuted and without PAFL, until the DCA object reports its own
        // state.
        mDCALevels[k] = kOff;
        mDCAMutes[k] = false;
        mDCAPAFL[k][0] = mDCAPAFL[k][1] = false;
    }
    std::memset(mStashedPAFL, 0, sizeof(mStashedPAFL));
    // Needs mAttributes and mTargetPAFLMix, and has to come before the gains, which depend on the
    // kind and pairing of each bus.
    SetUpMixAttributes();
    if (mDriver != nullptr)
    {
        mDriver->SetMixSourcePoint(mMixerConfiguration);
    }
    // Fills the 56 by 56 table in one run of 3136 values, directly and not through SetRawGain, so
    // that the gain calculations below start from a known state.
    std::fill(&mRawGains[0][0], &mRawGains[0][0] + kNumberOfMixes * kNumberOfMixes, kOff);
    CreateAssignments();
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        SetThisMixsGains(mix);
        SetMixGain(mix);
    }
    mTrackingChanges = false;
    mApplyingStatus = false;
}

cMixMixer::~cMixMixer()
{
    // The pointer back is cleared only if it still names this mixer; another mixer may have
    // attached itself since, and its link must stay.
    if (mDCA != nullptr && mDCA->mMixMixer == this)
    {
        mDCA->mMixMixer = nullptr;
    }
    if (mGanging != nullptr && mGanging->mMixMixer == this)
    {
        mGanging->mMixMixer = nullptr;
    }
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- layout

namespace
{
// Lays out count strips of the given sides from mix on; the strips are numbered
// from 0 (with numbered) and stop at the last bus.
UBYTE LayOut(cMixMixer::sMixAttributes* records, UBYTE mix, int count, std::initializer_list<eMixType> sides,
             bool numbered)
{
    // Two strips with two sides from mix 8 take buses 8 to 11: numbers 0, 0, 1, 1 and mLeft true,
    // false, true, false.
    for (int strip = 0; strip < count; ++strip)
    {
        bool left = true;
        for (eMixType side : sides)
        {
            // Running out of buses ends the layout with what fits, so a pair can lose its right
            // side at bus 55. IsLeftOfPair allows for this by also asking for a following bus.
            if (mix >= cMixMixer::kNumberOfMixes)
            {
                DEBUG_ERR_TRACE("Mixer configuration needs more than %d buses", int(cMixMixer::kNumberOfMixes));
                return mix;
            }
            cMixMixer::sMixAttributes& record = records[mix++];
            record.mMixType = side;
            // FX sends and PAFL buses are laid out without numbering, so all of their strips carry
            // number 0.
            record.mNumber = numbered ? UBYTE(strip) : 0;
            record.mStereo = sides.size() == 2;
            // A mono strip never has mLeft set here; in a pair the first side listed is the left
            // one, and its partner is the next mix number.
            record.mLeft = record.mStereo && left;
            left = false;
        }
    }
    return mix;
}
} // namespace

// Gives each bus its kind, number and side without touching the levels of most kinds. The mFirst
// values record where a kind begins, and IsGroup and IsOutput compare mix numbers with them, so
// the order of the kinds must not change alone. With 4 mono and 2 stereo groups, the groups take
// buses 0 to 7 and mFirstMonoFXSend is 8, even if there are no FX sends.
void cMixMixer::SetUpMixAttributes()
{
    UBYTE mix = SetupMonoGroupAttribs(0);
    mix = SetupStereoGroupAttribs(mix);
    mFirstMonoFXSend = mix;
    mix = SetupMonoFXSendAttribs(mix);
    mFirstMonoAux = mix;
    mix = SetupMonoAuxAttribs(mix);
    mFirstStereoFXSend = mix;
    mix = SetupStereoFXSendAttribs(mix);
    mFirstStereoAux = mix;
    mix = SetupStereoAuxAttribs(mix);
    mix = SetupMainsAttribs(mix);
    mFirstPAFL = mix;
    mix = SetupPAFLAttribs(mix);
    mFirstMonoMatrix = mix;
    mix = SetupMonoMatrixAttribs(mix);
    mix = SetupStereoMatrixAttribs(mix);
    // Buses left over lose any kind they had in an earlier layout; their other settings stay in
    // the record.
    for (; mix < kNumberOfMixes; ++mix)
    {
        mAttributes[mix].mMixType = MIX_TYPE_UNUSED;
        mAttributes[mix].mNumber = 0;
        mAttributes[mix].mStereo = false;
        mAttributes[mix].mLeft = false;
    }
    // The target's mix numbers depend on the configuration, so they are worked out again with each
    // layout, for both PAFL buses.
    SetupMixPAFLChannelInfo(0);
    SetupMixPAFLChannelInfo(1);
}

UBYTE cMixMixer::SetupMonoGroupAttribs(UBYTE firstMix)
{
    return LayOut(mAttributes, firstMix, mMixerConfiguration.mNumberOfMonoGroups, {MIX_TYPE_MONO_GROUP}, true);
}

UBYTE cMixMixer::SetupStereoGroupAttribs(UBYTE firstMix)
{
    const UBYTE next = LayOut(mAttributes, firstMix, mMixerConfiguration.mNumberOfStereoGroups,
                              {MIX_TYPE_STEREO_GROUP_LEFT, MIX_TYPE_STEREO_GROUP_RIGHT}, true);
    // Asking for left + 1 below next skips a last pair that was cut off at bus 55, whose partner
    // does not exist.
    for (UBYTE left = firstMix; left + 1 < next; left += 2)
    {
        // The pair moves as one from its left bus's image.
        sMixAttributes& record = mAttributes[left];
        // Setting the target to the current position drops any unfinished move found in the stored
        // record.
        record.mImageControl1.mTargetValue = record.mImageControl1.mCurrentValue;
        mAttributes[left + 1].mImageControl1.SetAtOnce(record.mImageControl1.mCurrentValue);
        // Marks both buses of the pair as changed, unless a status is being applied.
        Mark(left, sMixSceneSafeRecallFilter::PAN, true);
        // The gains are derived from the position, so this has to follow the two lines that settle
        // it.
        SetImageControlGains(mAttributes, left, true);
    }
    return next;
}

UBYTE cMixMixer::SetupMonoFXSendAttribs(UBYTE firstMix)
{
    return LayOut(mAttributes, firstMix, mMixerConfiguration.mNumberOfMonoFXSends, {MIX_TYPE_MONO_FX_SEND}, false);
}

UBYTE cMixMixer::SetupMonoAuxAttribs(UBYTE firstMix)
{
    return LayOut(mAttributes, firstMix, mMixerConfiguration.mNumberOfMonoAuxes, {MIX_TYPE_MONO_AUX}, true);
}

UBYTE cMixMixer::SetupStereoFXSendAttribs(UBYTE firstMix)
{
    return LayOut(mAttributes, firstMix, mMixerConfiguration.mNumberOfStereoFXSends,
                  {MIX_TYPE_STEREO_FX_SEND_LEFT, MIX_TYPE_STEREO_FX_SEND_RIGHT}, false);
}

UBYTE cMixMixer::SetupStereoAuxAttribs(UBYTE firstMix)
{
    return LayOut(mAttributes, firstMix, mMixerConfiguration.mNumberOfStereoAuxes,
                  {MIX_TYPE_STEREO_AUX_LEFT, MIX_TYPE_STEREO_AUX_RIGHT}, true);
}

namespace
{
// The main buses of each main mix mode, from the first main; the spare bus of a mode is unused.
constexpr UBYTE kMainBusCounts[] = {0, 2, 4, 4, 4, 6, 4};
// Indexed by the main mix mode. The unused fourth bus still takes a mix number, so the PAFL buses
// after it start four above the first main. A left side must stand directly before its right,
// because the pair's partner is found at mix + 1.
constexpr eMixType kMainBuses[][6] = {
    {},
    {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R},
    {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_M_SUM, MIX_TYPE_UNUSED},
    {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_M, MIX_TYPE_UNUSED},
    {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_C, MIX_TYPE_UNUSED},
    {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_C, MIX_TYPE_MAIN_LFE, MIX_TYPE_MAIN_SURROUND_LEFT,
     MIX_TYPE_MAIN_SURROUND_RIGHT},
    {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_C, MIX_TYPE_UNUSED},
};
// The counts are single bytes, so sizeof gives the number of modes. This checks the number of
// rows, not that a count agrees with the length of its row.
static_assert(sizeof(kMainBusCounts) == sizeof(kMainBuses) / sizeof(kMainBuses[0]), "one row per mode");
} // namespace

UBYTE cMixMixer::SetupMainsAttribs(UBYTE firstMix)
{
    // Set before the mode is checked, so an unknown mode leaves no main buses but still a defined
    // start.
    mFirstMain = firstMix;
    const UBYTE mode = mMixerConfiguration.mMainMixMode;
    if (mode >= sizeof(kMainBusCounts))
    {
        DEBUG_ERR_TRACE("Unknown Main Mix Mode");
        return firstMix;
    }
    UBYTE mix = firstMix;
    for (UBYTE number = 0; number < kMainBusCounts[mode]; ++number)
    {
        if (mix >= kNumberOfMixes)
        {
            DEBUG_ERR_TRACE("Mixer configuration needs more than %d buses", int(kNumberOfMixes));
            return mix;
        }
        const eMixType type = kMainBuses[mode][number];
        sMixAttributes& record = mAttributes[mix++];
        record.mMixType = type;
        // Here the number is the place in the mode's row, not a strip count: L is 0, R is 1 and C
        // is 2.
        record.mNumber = number;
        const bool pairSide = type == MIX_TYPE_MAIN_L || type == MIX_TYPE_MAIN_R ||
                              type == MIX_TYPE_MAIN_SURROUND_LEFT || type == MIX_TYPE_MAIN_SURROUND_RIGHT;
        // Without linked L and R channels these buses are treated as separate mono buses.
        record.mStereo = pairSide && mMixerConfiguration.mStereoLRChannels;
        // mLeft can be set here without mStereo, for LFE or an unlinked L. Code that looks for a
        // pair must therefore test both flags, as IsLeftOfPair does.
        record.mLeft = type == MIX_TYPE_MAIN_L || type == MIX_TYPE_MAIN_SURROUND_LEFT || type == MIX_TYPE_MAIN_LFE;
    }
    return mix;
}

UBYTE cMixMixer::SetupPAFLAttribs(UBYTE firstMix)
{
    const UBYTE next = LayOut(mAttributes, firstMix, mMixerConfiguration.mNumberOfPAFLs,
                              {MIX_TYPE_PAFL_LEFT, MIX_TYPE_PAFL_RIGHT}, false);
    for (UBYTE mix = firstMix; mix < next; ++mix)
    {
        // The PAFL buses have their master gain put to 0 dB on each layout, whatever the stored
        // record held.
        mAttributes[mix].mMainGain.SetAtOnce(0);
    }
    return next;
}

UBYTE cMixMixer::SetupMonoMatrixAttribs(UBYTE firstMix)
{
    return LayOut(mAttributes, firstMix, mMixerConfiguration.mNumberOfMonoMatrices, {MIX_TYPE_MONO_MATRIX}, true);
}

UBYTE cMixMixer::SetupStereoMatrixAttribs(UBYTE firstMix)
{
    return LayOut(mAttributes, firstMix, mMixerConfiguration.mNumberOfStereoMatrices,
                  {MIX_TYPE_STEREO_MATRIX_LEFT, MIX_TYPE_STEREO_MATRIX_RIGHT}, true);
}

void cMixMixer::SetupMixPAFLChannelInfo(UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        DEBUG_ERR_TRACE("%s: PAFL bus %d out of range", GetName(), int(paflBus));
        return;
    }
    // Cleared first, so that each early return below leaves a count of 0, meaning no target buses.
    mTargetPAFLFirstMix[paflBus] = 0;
    mTargetPAFLChannelCount[paflBus] = 0;
    const sChannelStripKey key = mTargetPAFLMix[paflBus];
    UBYTE count = 0;
    switch (key.mChannelStripType)
    {
    case MONO_GROUP_CHANNEL:
    case MONO_AUX_CHANNEL:
    case MONO_MATRIX_CHANNEL:
        count = 1;
        break;
    case STEREO_GROUP_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        count = 2;
        break;
    case MAIN_CHANNEL:
        // The mains are the one target whose width depends on the mode, so the count comes from
        // the configuration.
        count = mMixerConfiguration.GetNumberOfActiveMainMixChannels();
        break;
    default:
        DEBUG_ERR_TRACE("Unahndled mTargetPAFLMix[%d]: %d:%d", int(paflBus), int(key.mChannelStripType),
                        int(key.mChannelStripTypeNumber));
        return;
    }
    const UBYTE mix = mMixerConfiguration.GetNumberOfMixChannel(key);
    if (mix >= kNumberOfMixes)
    {
        return;
    }
    mTargetPAFLFirstMix[paflBus] = mix;
    // Keeps the range inside the bus table: a target of two starting at bus 55 is cut to 1.
    mTargetPAFLChannelCount[paflBus] = std::min<UBYTE>(count, UBYTE(kNumberOfMixes - mix));
}

UBYTE cMixMixer::GetNumberOfPAFLBuses() const
{
    // The PAFL arrays hold two entries, so a larger configured count must not be used as an index
    // limit.
    return std::min(mMixerConfiguration.mNumberOfPAFLs, kNumberOfPAFLBuses);
}

void cMixMixer::CreateAssignments()
{
    // Without the builder the links are left out, but construction carries on.
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder: %s is not linked to the main PAFL gains", GetName());
        return;
    }
    // Offsets from TARGET_PAFL_MIX: 2 to 13 are the left gains, 14 to 25 the right gains, 0 and 1
    // the target mixes. The order takes left then right of each target for the first PAFL bus,
    // then for the second, and the target mixes last. For example 16 links source 0x1010 to
    // 0x86A0, the right gain of target 1 on bus 0.
    static constexpr UBYTE kOrder[] = {2, 14, 4, 16, 6, 18, 8, 20, 10, 22, 12, 24, 3,
                                       15, 5, 17, 7, 19, 9, 21, 11, 23, 13, 25, 0, 1};
    for (UBYTE p : kOrder)
    {
        sParameterLinkingCommand command;
        command.mSourceParameter = UWORD(0x1000 + p);
        command.mDestinationParameter = UWORD(TARGET_PAFL_MIX + p);
        strlcpy(command.mSourcePath, "Main PAFL Gains", sizeof(command.mSourcePath));
        strlcpy(command.mDestinationPath, GetName(), sizeof(command.mDestinationPath));
        command.mSync = true;
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
}

// ---------------------------------------------------------------- configuration changes

void cMixMixer::NewMixerConfiguration()
{
    // A bus keeps its solo-safe flag when it keeps its mix number and kind.
    eMixType oldTypes[kNumberOfMixes];
    bool safes[kNumberOfMixes];
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        oldTypes[mix] = mAttributes[mix].mMixType;
        // Read before Reset, which clears the flag along with the other settings.
        safes[mix] = mAttributes[mix].mSIPSafe;
        mAttributes[mix].Reset(mMixerConfiguration.mMainMixMode);
    }
    // The stash is kept by mix number, which may mean another bus in the new layout.
    std::memset(mStashedPAFL, 0, sizeof(mStashedPAFL));
    SetUpMixAttributes();
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        // A safe mono aux on bus 10 stays safe if bus 10 is still a mono aux, and loses the flag
        // if it has become a matrix.
        mAttributes[mix].mSIPSafe = safes[mix] && oldTypes[mix] == mAttributes[mix].mMixType;
    }
    // Reads mStereo and mMixType, so it has to follow the layout.
    SetUpPanBalanceLevels();
    for (UBYTE source = 0; source < kNumberOfMixes; ++source)
    {
        for (UBYTE destination = 0; destination < kNumberOfMixes; ++destination)
        {
            // Gains between the old buses would otherwise carry over to whatever now has the same
            // numbers.
            SetRawGain(source, destination, kOff);
        }
    }
    InformObjectsOfNewSettings();
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        SetMixGain(mix);
    }
}

void cMixMixer::SetUpPanBalanceLevels()
{
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        sMixAttributes& record = mAttributes[mix];
        // Applies to both buses of a pair, linked mains included. The gains are written directly
        // as 0 dB, for a balance in the middle, and the pan positions are left alone.
        if (record.mStereo)
        {
            record.mLCRMode = LCR_MODE_LEFT_RIGHT_ONLY;
            record.mMainLeftGain = 0;
            record.mMainRightGain = 0;
            record.mMainCentreGain = kOff;
            std::fill(record.mAuxPanLeftGain, record.mAuxPanLeftGain + kNumberOfMixes, SWORD(0));
            std::fill(record.mAuxPanRightGain, record.mAuxPanRightGain + kNumberOfMixes, SWORD(0));
            std::fill(record.mMatrixPanLeftGain, record.mMatrixPanLeftGain + kNumberOfMixes, SWORD(0));
            std::fill(record.mMatrixPanRightGain, record.mMatrixPanRightGain + kNumberOfMixes, SWORD(0));
        }
        else if (record.mMixType == MIX_TYPE_MONO_GROUP)
        {
            // A mono group feeds both sides of a PAFL bus, so each side gets the centre gain of
            // the pan law.
            record.mPAFLLeftGain = kPanLawCentreGain;
            record.mPAFLRightGain = kPanLawCentreGain;
        }
    }
}

void cMixMixer::InformObjectsOfNewSettings()
{
    for (UBYTE m = 0; m < kNumberOfMixes; ++m)
    {
        const sMixAttributes& r = mAttributes[m];
        // The left bus speaks for its pair. Unlinked L and R have mStereo false, so both are
        // informed.
        if (r.mStereo && !r.mLeft)
        {
            continue;
        }
        InformGain(UWORD(MAIN_GAIN + m), r.mMainGain.mCurrentGain);
        InformByte(UWORD(MAIN_ON + m), r.mMainOn);
        InformByte(UWORD(MUTE + m), r.mMute);
        InformPan(UWORD(IMAGE_CONTROL_1 + m), r.mImageControl1, 0);
        InformPan(UWORD(IMAGE_CONTROL_2 + m), r.mImageControl2, 0);
        InformByteValue(UWORD(LCR_MODE + m), UBYTE(r.mLCRMode));
        // Subscribers get the upper byte alone: a stored 0x8000 goes out as 0x80.
        InformWord(UWORD(DIVERGENCE + m), UWORD(r.mDivergence >> 8));
        InformGain(UWORD(LFE_SEND + m), r.mLFESend);
        InformGain(UWORD(NON_LFE_LEVEL + m), r.mNonLFELevel);
        // Two parameters per mix, one for each PAFL bus: mix 3 uses 0x8076 and 0x8077.
        InformByte(UWORD(PAFL + 2 * m), r.mPAFL[0]);
        InformByte(UWORD(PAFL + 2 * m + 1), r.mPAFL[1]);
        for (UBYTE k = 0; k < kNumberOfDCAs; ++k)
        {
            InformByte(UWORD(DCA_ASSIGN + 56 * k + m), r.mInDCAGroup[k]);
        }
        // Worked out when it is needed, since the record holds no such field.
        InformByte(UWORD(MUTED_BY_DCA_OR_SIP + m), IsChannelMutedByDCAOrSIP(m));
        for (UBYTE d = 0; d < kNumberOfMixes; ++d)
        {
            // Each source has a block of 56 destinations. Source 1 to destination 3 is offset 59,
            // and the last offset, 3135, ends just below MATRIX_PRE.
            InformByte(UWORD(MATRIX_ON + 56 * m + d), r.mMatrixOn[d]);
            InformByte(UWORD(MATRIX_PRE + 56 * m + d), r.mMatrixPre[d]);
            InformGain(UWORD(MATRIX_GAIN + 56 * m + d), r.mMatrixGain[d].mCurrentGain);
            InformPan(UWORD(MATRIX_PAN + 56 * m + d), r.mMatrixPan[d], 0);
        }
        for (UBYTE d = 0; d < kNumberOfMixes; ++d)
        {
            InformByte(UWORD(AUX_ON + 56 * m + d), r.mAuxOn[d]);
            InformByte(UWORD(AUX_PRE + 56 * m + d), r.mAuxPre[d]);
            InformGain(UWORD(AUX_GAIN + 56 * m + d), r.mAuxGain[d].mCurrentGain);
            InformPan(UWORD(AUX_PAN + 56 * m + d), r.mAuxPan[d], 0);
        }
        InformByte(UWORD(SIP_SAFE + m), r.mSIPSafe);
    }
}

// ---------------------------------------------------------------- small helpers

void cMixMixer::Mark(UBYTE mix, UWORD flag, bool pair)
{
    // Values arriving in a status are not counted as changes. The flag is checked as well as the
    // mix, because send flags are formed by adding a destination to a base.
    if (mApplyingStatus || mix >= kNumberOfMixes || flag >= sMixSceneSafeRecallFilter::kNumberOfFlags)
    {
        return;
    }
    mChangeRecords[mix].mFlags[flag] = true;
    // A setting stored on a pair has to be marked on both buses, or the change records of its two
    // sides would differ.
    if (pair && IsLeftOfPair(mix))
    {
        mChangeRecords[mix + 1].mFlags[flag] = true;
    }
}

bool cMixMixer::IsStereoDestinationLeft(UBYTE destination) const
{
    // The last bus can have no partner, so it is never a left. The test also keeps the index below
    // inside the table.
    if (destination + 1 >= kNumberOfMixes)
    {
        return false;
    }
    const eMixType type = mAttributes[destination].mMixType;
    // Only kinds that serve as send destinations count here; a stereo group or main left gives
    // false.
    return type == MIX_TYPE_STEREO_AUX_LEFT || type == MIX_TYPE_STEREO_FX_SEND_LEFT ||
           type == MIX_TYPE_STEREO_MATRIX_LEFT;
}

bool cMixMixer::CheckMix(UWORD mix, const char* operation) const
{
    // The parameter is a UWORD so that a wide number is tested before it is narrowed: 256 is
    // refused here, but as a UBYTE it would become bus 0.
    if (mix < kNumberOfMixes)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: %s for mix %d refused", GetName(), operation, int(mix));
    return false;
}

// ---------------------------------------------------------------- informs

void cMixMixer::InformByteValue(UWORD method, UBYTE value)
{
    // Informs are held back while a status is being applied; the setters can then run without a
    // message for each value.
    if (!mApplyingStatus)
    {
        InformParameterUBYTE(method, value);
    }
}

void cMixMixer::InformWord(UWORD method, UWORD value)
{
    if (!mApplyingStatus)
    {
        InformParameterUWORD(method, value);
    }
}

void cMixMixer::InformPan(UWORD method, const sPanXFade& pan, UWORD frames)
{
    // Checking for subscribers first avoids building a message in mReplyMessage that nobody would
    // receive.
    if (!mApplyingStatus && HasSubscribers(method))
    {
        nMixerInform::InformPan(*this, mReplyMessage, method, pan, frames);
    }
}

void cMixMixer::InformData(UWORD method, const cJVNetMessage& received)
{
    if (!mApplyingStatus && HasSubscribers(method))
    {
        // Passes on the data of the received message instead of building the value again from the
        // record.
        nMixerInform::InformWithData(*this, mReplyMessage, method, received);
    }
}

void cMixMixer::MuteChanged(UBYTE mix)
{
    if (CheckMix(mix, "MuteChanged"))
    {
        InformByte(UWORD(MUTE + mix), mAttributes[mix].mMute);
    }
}

void cMixMixer::MutedByDCAChanged(UBYTE mix, bool muted)
{
    if (CheckMix(mix, "MutedByDCAChanged"))
    {
        // The state comes from the caller because it is not stored, unlike the mute in
        // MuteChanged.
        InformByte(UWORD(MUTED_BY_DCA_OR_SIP + mix), muted);
    }
}

void cMixMixer::InformObjectsOfNewRawGain(UBYTE source, UBYTE destination)
{
    // The destination selects the block here, the reverse of the aux and matrix sends: source 2
    // into destination 3 is 0x1000 + 170, or 0x10AA. The table itself is indexed by source first.
    InformGain(UWORD(RAW_GAIN + source + 56 * destination), GetRawGain(source, destination));
}

void cMixMixer::InformObjectsOfNewAuxPanSetting(UBYTE mix, UBYTE destination, const sPanXFade& pan, UWORD frames)
{
    InformPan(UWORD(AUX_PAN + 56 * mix + destination), pan, frames);
}

void cMixMixer::InformObjectsOfNewMatrixPanSetting(UBYTE mix, UBYTE destination, const sPanXFade& pan, UWORD frames)
{
    InformPan(UWORD(MATRIX_PAN + 56 * mix + destination), pan, frames);
}

void cMixMixer::InformObjectsOfNewImageControlSetting(UWORD base, UBYTE mix, const sPanXFade& pan, UWORD frames)
{
    // The caller passes IMAGE_CONTROL_1 or IMAGE_CONTROL_2 as the base, and it must match the
    // control that pan belongs to.
    InformPan(UWORD(base + mix), pan, frames);
}

void cMixMixer::InformPAFL(UBYTE mix, UBYTE paflBus, bool on)
{
    InformByte(UWORD(PAFL + 2 * mix + paflBus), on);
}
