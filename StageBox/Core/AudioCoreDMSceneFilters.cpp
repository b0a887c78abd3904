// The scene filters the engine box hands on: the effective recall filter of a
// recall, built from the safes, the recall's filter and the role's, and each of
// its flags given to the object that obeys it; the update filters of the names
// and colours; and the names and colours by strip type.
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/AutoMicMixer.h"

#include "Common/PortBPlusManager.h"
#include "Common/StageBox/NameColourManager.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/ChannelGangingBase.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/DynamicsManager.h"
#include "StageBox/Core/FXChannel.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXManagerDriver.h"
#include "StageBox/Core/FXReturnMixerDriver.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/MixChannel.h"
#include "StageBox/Core/OutputPolarity.h"
#include "StageBox/Core/ParametricEQDriver.h"
#include "StageBox/Core/RTAControlDriver.h"
#include "StageBox/Core/RoleManager.h"
#include "StageBox/Core/SceneSafeManager.h"
#include "StageBox/Core/SendSourceSelect.h"
#include "StageBox/Core/SendSourceSelectDriver.h"
#include "StageBox/Core/SourceSelectorController.h"

#include <algorithm>
#include <iterator>

namespace
{
// One past the last manager, so it can never be a valid index. It must be tested before
// mNameColourManagers is indexed with a table entry.
constexpr UBYTE kNoManager = cAudioCoreDM::NUMBER_OF_NAME_COLOUR_MANAGERS;
// SetChannelColour accepts 0 to 7 and casts to the colour enumeration only after this check.
constexpr UBYTE kHighestColour = 7;

// The name and colour manager of each strip type, by type number; kNoManager for a type without one.
constexpr UBYTE kManagerOfStripType[] = {
    kNoManager,                          // no channel
    cAudioCoreDM::NAMES_INPUT,           // input
    cAudioCoreDM::NAMES_MONO_GROUP,      // mono group
    cAudioCoreDM::NAMES_STEREO_GROUP,    // stereo group
    cAudioCoreDM::NAMES_MONO_AUX,        // mono aux
    cAudioCoreDM::NAMES_STEREO_AUX,      // stereo aux
    cAudioCoreDM::NAMES_MONO_FX_SEND,    // mono FX send
    cAudioCoreDM::NAMES_STEREO_FX_SEND,  // stereo FX send
    cAudioCoreDM::NAMES_MAIN,            // main
    cAudioCoreDM::NAMES_MONO_MATRIX,     // mono matrix
    cAudioCoreDM::NAMES_STEREO_MATRIX,   // stereo matrix
    cAudioCoreDM::NAMES_FX_RETURN,       // FX return
    cAudioCoreDM::NAMES_DCA,             // DCA
};

// Uses the order of the strip types: mono group to stereo aux are neighbours, and the main type
// stands apart behind the FX sends. FX sends are left out because their buses are filtered through
// their own records in FXSendRecallFilterChanged.
bool HasOwnSendBus(eChannelStripType type)
{
    return (type >= MONO_GROUP_CHANNEL && type <= STEREO_AUX_CHANNEL) || type == MAIN_CHANNEL;
}

// The strip types whose update filter follows the mix record's name and colour flag.
bool TakesMixNameFilter(eChannelStripType type)
{
    // Adds the matrices, which have names and a mix record but no send bus. SetMixUpdateFilters
    // indexes the manager table directly for these types, so each type accepted here needs a
    // manager there.
    return HasOwnSendBus(type) || type == MONO_MATRIX_CHANNEL || type == STEREO_MATRIX_CHANNEL;
}

// These types are passed over silently in SetMixUpdateFilters, where another type without handling
// leaves a trace.
bool IsSkippedForUpdate(eChannelStripType type)
{
    return type == NO_CHANNEL || type == MONO_WEDGE_CHANNEL || type == STEREO_IEM_CHANNEL || type == MIDI_CHANNEL;
}
} // namespace

// ---------------------------------------------------------------- recall filters

void cAudioCoreDM::SetRecallFilters(const cStageBoxSceneSafesOrRecallFilter& filter, UBYTE role)
{
    // The assignment drops what the previous recall left. The merging works on this member, and
    // everything handed out below is read from it, so all sources must be merged before the first
    // distribution.
    mOwnFilter = mSceneSafeManager->GetSceneSafes();
    mOwnFilter.Or(filter);
    // Role 0 adds nothing of its own; the filter is then the scene safes with the recall's filter.
    if (role != 0)
    {
        if (const cSceneSafeManager* roleSafes = mRoleManager->GetRoleSceneSafeManager(role))
        {
            mOwnFilter.Or(roleSafes->GetSceneSafes());
        }
        else
        {
            // A role without a safe manager does not stop the recall, which goes on with the two
            // filters merged so far.
            DEBUG_ERR_TRACE("No scene safes for role %d", int(role));
        }
    }
    DistributeInputAndFXRecallFilters();
    DistributeMixRecallFilters();
    // The count comes from the filter's records, not from the name manager, so this may offer more
    // DCAs than the manager keeps.
    for (UBYTE dca = 0; dca < cStageBoxSceneSafesOrRecallFilter::kNumberOfDCAs; ++dca)
    {
        DCARecallFilterChanged(dca, mOwnFilter.GetDCASceneSafeRecallFilter(dca));
    }
    OtherRecallFilterChanged(mOwnFilter.GetOtherSceneSafeRecallFilter());
    mDynamicsManager->SetRecallFilter(mOwnFilter.GetDynamicsProcessorsSceneSafeRecallFilter());
}

void cAudioCoreDM::DistributeInputAndFXRecallFilters()
{
    // A stereo pair is handled once, by its left input's record. If input 4 is the left of a pair
    // the loop goes on at 6, and the record of input 5 is not read.
    for (UBYTE input = 0; input < kNumberOfInputs; input = UBYTE(input + (IsStereoInput(input) ? 2 : 1)))
    {
        InputRecallFilterChanged(input, mOwnFilter.GetInputSceneSafeRecallFilter(input));
    }
    for (UBYTE fx = 0; fx < kNumberOfFXChannels; ++fx)
    {
        FXRecallFilterChanged(fx, mOwnFilter.GetFXSceneSafeRecallFilter(fx));
        // The index is used for both kinds of record, but it means an FX unit in one and a send,
        // mono ones first, in the other.
        FXSendRecallFilterChanged(fx, mOwnFilter.GetFXSendSceneSafeRecallFilter(fx));
    }
    // Steps over the right records: 0, 2 and 4 belong to the returns 0, 1 and 2.
    for (UBYTE record = 0; record < cStageBoxSceneSafesOrRecallFilter::kNumberOfFXReturnRecords; record += 2)
    {
        FXReturnRecallFilterChanged(record, mOwnFilter.GetFXReturnSceneSafeRecallFilter(record));
    }
}

void cAudioCoreDM::DistributeMixRecallFilters()
{
    const sMixerConfigurationSettings& configuration = MixerConfiguration();
    // The left mix's record stands for both sides of a stereo mix, and MixRecallFilterChanged
    // applies it to the right one.
    for (UBYTE mix = 0; mix < kNumberOfMixes; mix = UBYTE(mix + (configuration.IsMixChannelStereoLHS(mix) ? 2 : 1)))
    {
        const eChannelStripType type = configuration.GetChannelStripTypeFromMixNumber(mix);
        // FX sends are governed by their own records, which DistributeInputAndFXRecallFilters
        // hands out. Taking their mix records as well would give one strip two sources for its
        // flags.
        if (type != MONO_FX_SEND_CHANNEL && type != STEREO_FX_SEND_CHANNEL && type != FX_RETURN_CHANNEL)
        {
            MixRecallFilterChanged(mix, mOwnFilter.GetMixSceneSafeRecallFilter(mix));
        }
    }
}

bool cAudioCoreDM::IsStereoInput(UBYTE input) const
{
    // Only an even input can be the left of a pair. Input 4 asks about pair 2, while input 5 is
    // false at once, even if it is the right side of that pair.
    return input % 2 == 0 && IsStereoPair(UBYTE(input / 2));
}

void cAudioCoreDM::InputRecallFilterChanged(UBYTE input, const sInputSceneSafeRecallFilter& filter)
{
    if (input >= kNumberOfInputs)
    {
        DEBUG_ERR_TRACE("Input %d out of range for its recall filter", int(input));
        return;
    }
    const bool nameFilter = filter.IsSet(sInputSceneSafeRecallFilterBase::NAME_AND_COLOUR);
    // For the left of a pair the range covers both channels, otherwise just the one given. A right
    // input passed in by itself changes only itself.
    const UBYTE last = IsStereoInput(input) ? UBYTE(input + 1) : input;
    for (UBYTE channel = input; channel <= last; ++channel)
    {
        // The input channels must already be built, as the pointer is used without a test. Both
        // sides receive the same processing flags.
        mInputChannels[channel]->RecallFilterChanged(filter.mProcessingFlags,
                                                     sInputSceneSafeRecallFilter::kNumberOfProcessingFlags);
        mNameColourManagers[NAMES_INPUT]->SetChannelRecallFilter(channel, nameFilter);
    }
}

void cAudioCoreDM::SetSendSourceSelectRecallFilter(UBYTE bus, bool filter)
{
    // A bus out of range or without a driver is ignored without a trace, so callers may pass the
    // right-hand bus without checking it first.
    if (bus < kNumberOfMixes && mSendSourceSelectDrivers[bus])
    {
        mSendSourceSelectDrivers[bus]->GetSendSourceSelect()->SetRecallFilter(filter);
    }
}

void cAudioCoreDM::FXRecallFilterChanged(UBYTE fx, const sFXSceneSafeRecallFilter& filter)
{
    // The manager driver and the FX channel are tested apart, since either may be absent. The
    // driver takes the one flag of the FX unit, the channel the whole record.
    if (fx < kNumberOfFXChannels && mFXManagerDrivers[fx])
    {
        mFXManagerDrivers[fx]->SetRecallFilter(filter.IsSet(sFXSceneSafeRecallFilter::FX_UNIT));
    }
    if (fx < kNumberOfFXChannels && mFXChannels[fx])
    {
        mFXChannels[fx]->RecallFilterChanged(filter);
    }
}

void cAudioCoreDM::FXSendRecallFilterChanged(UBYTE fxSend, const sFXSendSceneSafeRecallFilter& filter)
{
    const sMixerConfigurationSettings& configuration = MixerConfiguration();
    const bool sourceFilter = filter.IsSet(sFXSendSceneSafeRecallFilter::SOURCE_POINT);
    const bool nameFilter = filter.IsSet(sFXSendSceneSafeRecallFilter::NAME_AND_COLOUR);
    // Send records run over the mono sends and then the stereo ones. With 2 of each, records 0 and
    // 1 are mono, records 2 and 3 are stereo sends 0 and 1, and record 4 has no configured send.
    const UBYTE monoSends = configuration.mNumberOfMonoFXSends;
    if (fxSend < monoSends)
    {
        // The mix number is used directly as send bus, which holds because FX sends come before
        // the matrices, where mixes and buses are still in step.
        SetSendSourceSelectRecallFilter(configuration.GetNumberOfMixChannel(MONO_FX_SEND_CHANNEL, fxSend),
                                        sourceFilter);
        mNameColourManagers[NAMES_MONO_FX_SEND]->SetChannelRecallFilter(fxSend, nameFilter);
        return;
    }
    if (fxSend < monoSends + configuration.mNumberOfStereoFXSends)
    {
        const UBYTE stereoSend = UBYTE(fxSend - monoSends);
        const UBYTE bus = configuration.GetNumberOfMixChannel(STEREO_FX_SEND_CHANNEL, stereoSend);
        SetSendSourceSelectRecallFilter(bus, sourceFilter);
        // A stereo send occupies two neighbouring buses, and both sources must follow the one
        // flag. The name needs a single call, as the strip has one entry in the stereo manager.
        SetSendSourceSelectRecallFilter(UBYTE(bus + 1), sourceFilter);
        mNameColourManagers[NAMES_STEREO_FX_SEND]->SetChannelRecallFilter(stereoSend, nameFilter);
        return;
    }
    // Reached by a send beyond the configured ones. It has no bus to filter, so only the name flag
    // is handed on, to the mono manager under the send's own number.
    mNameColourManagers[NAMES_MONO_FX_SEND]->SetChannelRecallFilter(fxSend, nameFilter);
}

void cAudioCoreDM::FXReturnRecallFilterChanged(UBYTE fxReturn, const sFXReturnSceneSafeRecallFilter& filter)
{
    // A stereo FX return's name and colour follow its left record.
    if (fxReturn % 2 == 0)
    {
        // Managers count returns and the filter counts records, so record 6 becomes return 3. An
        // odd record is ignored.
        mNameColourManagers[NAMES_FX_RETURN]->SetChannelRecallFilter(
            UBYTE(fxReturn / 2), filter.IsSet(sInputSceneSafeRecallFilterBase::NAME_AND_COLOUR));
    }
}

void cAudioCoreDM::MixRecallFilterChanged(UBYTE mix, const sMixSceneSafeRecallFilter& filter)
{
    if (mix >= kNumberOfMixes)
    {
        DEBUG_ERR_TRACE("Mix %d out of range for its recall filter", int(mix));
        return;
    }
    const sMixerConfigurationSettings& configuration = MixerConfiguration();
    // The second test keeps a left side on the last mix from reaching past the arrays; it is then
    // treated as a single mix.
    const bool stereoLeft = configuration.IsMixChannelStereoLHS(mix) && mix + 1 < kNumberOfMixes;
    for (UBYTE channel = mix; channel <= (stereoLeft ? mix + 1 : mix); ++channel)
    {
        // Slots may be empty, for instance after DestroyMixChannels, and are passed over.
        if (mMixChannels[channel])
        {
            mMixChannels[channel]->RecallFilterChanged(filter);
        }
    }
    // Matrices end here: their channels have the filter, but they have no send bus whose source
    // could be kept.
    if (!HasOwnSendBus(configuration.GetChannelStripTypeFromMixNumber(mix)))
    {
        return;
    }
    // Every mix before the matrices has one send bus, in the same order, so the bus is the mix's number;
    // asking by strip would refuse the unused fourth main of a three-main mode.
    const UBYTE bus = mix;
    const bool sourceFilter = filter.IsSet(sMixSceneSafeRecallFilter::SOURCE_POINT);
    // For a stereo aux on mix 10, buses 10 and 11 both get the flag, like the two channels above.
    SetSendSourceSelectRecallFilter(bus, sourceFilter);
    if (stereoLeft)
    {
        SetSendSourceSelectRecallFilter(UBYTE(bus + 1), sourceFilter);
    }
}

void cAudioCoreDM::DCARecallFilterChanged(UBYTE dca, const sDCASceneSafeRecallFilter& filter)
{
    // The manager keeps 16 DCAs and ignores the rest.
    mNameColourManagers[NAMES_DCA]->SetChannelRecallFilter(dca,
                                                           filter.IsSet(sDCASceneSafeRecallFilter::NAME_AND_COLOUR));
}

void cAudioCoreDM::OtherRecallFilterChanged(const sStageBoxOtherSceneSafeRecallFilter& filter)
{
    using sOther = sStageBoxOtherSceneSafeRecallFilter;
    // The mapper may be absent. The output polarity is reached through it, so its flag is skipped
    // in that case too.
    if (cChannelMapper* mapper = GetChannelMapper())
    {
        sChannelMapperSceneSafeRecallFilter mapperFilter;
        // CHANNEL_MAPPER is the first of four consecutive flags. Their order, input, insert,
        // output and virtual sound check, is fixed by these offsets.
        mapperFilter.mInputPatchbay = filter.IsSet(sOther::CHANNEL_MAPPER);
        mapperFilter.mInsertPatchbay = filter.IsSet(sOther::CHANNEL_MAPPER + 1);
        mapperFilter.mOutputPatchbay = filter.IsSet(sOther::CHANNEL_MAPPER + 2);
        mapperFilter.mVirtualSoundCheck = filter.IsSet(sOther::CHANNEL_MAPPER + 3);
        mapper->SetRecallFilter(mapperFilter);
        mapper->GetOutputPolarity()->SetRecallFilter(filter.IsSet(sOther::OUTPUT_POLARITY));
    }
    if (mPortBPlusManager)
    {
        // Two consecutive flags, one for each index of the manager.
        mPortBPlusManager->SetRecallFilter(0, filter.IsSet(sOther::PORT_B_PLUS));
        mPortBPlusManager->SetRecallFilter(1, filter.IsSet(sOther::PORT_B_PLUS + 1));
    }
    // The talkback filter, the ganging, the tap tempo, the RTA driver and the source selector
    // controllers are used without a test, so they must exist before a recall filter is set. The
    // port manager and the automatic mic mixer may be absent.
    mTalkbackHPF->SetRecallFilter(filter.IsSet(sOther::TALKBACK_HIGH_PASS_FILTER));
    mChannelGanging->mRecallFilter = filter.IsSet(sOther::GANGING);
    if (mAutoMicMixer)
    {
        mAutoMicMixer->SetRecallFilter(filter.IsSet(sOther::AUTOMATIC_MIC_MIXER));
    }
    mFXGlobalTapTempo->SetRecallFilter(filter.IsSet(sOther::FX_TAP_TEMPO));
    mRTAControlDriver->SetRecallFilter(filter.IsSet(sOther::RTA));
    for (UBYTE controller = 0; controller < kNumberOfSourceSelectControllers; ++controller)
    {
        // Each controller has its own flag, numbered upwards from SOURCE_SELECT_CONTROLLERS, so
        // controller 2 reads that value plus 2.
        mSourceSelectorControllers[controller]->SetRecallFilter(
            filter.IsSet(sOther::SOURCE_SELECT_CONTROLLERS + controller));
    }
}

// ---------------------------------------------------------------- update filters

void cAudioCoreDM::SetUpdateFilters(const cStageBoxSceneSafesOrRecallFilter& filter)
{
    // The reset must come first: strips that the loops below do not visit keep the reset state
    // instead of a flag from an earlier scene. The filter is used as given here, without the scene
    // safes or a role's.
    for (std::unique_ptr<cNameColourManager>& manager : mNameColourManagers)
    {
        manager->ResetUpdateFilters();
    }
    // For a pair only the left input's entry is set, unlike the recall filter, which goes to both
    // channels.
    for (UBYTE input = 0; input < kNumberOfInputs; input = UBYTE(input + (IsStereoInput(input) ? 2 : 1)))
    {
        mNameColourManagers[NAMES_INPUT]->SetSceneUpdateFilter(
            input, filter.GetInputSceneSafeRecallFilter(input).IsSet(sInputSceneSafeRecallFilterBase::NAME_AND_COLOUR));
    }
    // Runs over returns and not records, so return 3 reads record 6, the left one of its pair.
    for (UBYTE fxReturn = 0; fxReturn < kNumberOfFXReturns; ++fxReturn)
    {
        mNameColourManagers[NAMES_FX_RETURN]->SetSceneUpdateFilter(
            fxReturn, filter.GetFXReturnSceneSafeRecallFilter(UBYTE(2 * fxReturn))
                          .IsSet(sInputSceneSafeRecallFilterBase::NAME_AND_COLOUR));
    }
    SetMixUpdateFilters(filter);
    // Bounded by the manager's own count, so no number past its strips is set.
    for (UBYTE dca = 0; dca < mNameColourManagers[NAMES_DCA]->GetNumberOfChannels(); ++dca)
    {
        mNameColourManagers[NAMES_DCA]->SetSceneUpdateFilter(
            dca, filter.GetDCASceneSafeRecallFilter(dca).IsSet(sDCASceneSafeRecallFilter::NAME_AND_COLOUR));
    }
}

void cAudioCoreDM::SetMixUpdateFilters(const cStageBoxSceneSafesOrRecallFilter& filter)
{
    const sMixerConfigurationSettings& configuration = MixerConfiguration();
    // The configuration may ask for more mixes than the core has; those past 56 have no channel
    // and are left out.
    const UWORD mixes = std::min<UWORD>(configuration.GetNumberOfMixes(), kNumberOfMixes);
    for (UBYTE mix = 0; mix < mixes; mix = UBYTE(mix + (configuration.IsMixChannelStereoLHS(mix) ? 2 : 1)))
    {
        // Two numberings meet here: the mix number picks the filter record, while the number
        // within the strip's kind picks the entry in that kind's manager.
        const sChannelStripKey key = configuration.GetChannelStripKeyFromMixNumber(mix);
        const eChannelStripType type = key.mChannelStripType;
        const UBYTE number = key.mChannelStripTypeNumber;
        if (TakesMixNameFilter(type))
        {
            mNameColourManagers[kManagerOfStripType[type]]->SetSceneUpdateFilter(
                number, filter.GetMixSceneSafeRecallFilter(mix).IsSet(sMixSceneSafeRecallFilter::NAME_AND_COLOUR));
        }
        else if (type == MONO_FX_SEND_CHANNEL || type == STEREO_FX_SEND_CHANNEL)
        {
            // The FX send records run over both kinds, mono first.
            const UBYTE record =
                UBYTE(type == MONO_FX_SEND_CHANNEL ? number : number + configuration.mNumberOfMonoFXSends);
            // With 2 mono FX sends, stereo send 1 reads record 3 but sets entry 1 of the stereo
            // manager.
            mNameColourManagers[kManagerOfStripType[type]]->SetSceneUpdateFilter(
                number,
                filter.GetFXSendSceneSafeRecallFilter(record).IsSet(sFXSendSceneSafeRecallFilter::NAME_AND_COLOUR));
        }
        else if (!IsSkippedForUpdate(type))
        {
            // Reached by a type that is neither filtered here nor listed as skipped. The mix is
            // traced and the loop goes on with the next.
            DEBUG_ERR_TRACE("Unhandeled sChannelStripKey %d %d", int(type), int(number));
        }
    }
}

// ---------------------------------------------------------------- forwarding

cInputChannel* cAudioCoreDM::InputChannelFor(UBYTE input, const char* operation) const
{
    // The operation text only tells the trace which call was refused. The result is also null,
    // without a trace, for a slot that has no channel, so callers must test it.
    if (input >= kNumberOfInputs)
    {
        DEBUG_ERR_TRACE("%s: input %d out of range", operation, int(input));
        return nullptr;
    }
    return mInputChannels[input].get();
}

cMixChannel* cAudioCoreDM::MixChannelFor(UBYTE mix, const char* operation) const
{
    // Same contract as InputChannelFor: null with a trace for a number out of range, null without
    // one for an empty slot.
    if (mix >= kNumberOfMixes)
    {
        DEBUG_ERR_TRACE("%s: mix %d out of range", operation, int(mix));
        return nullptr;
    }
    return mMixChannels[mix].get();
}

void cAudioCoreDM::AssignInputInsert1(UBYTE input, bool patched, bool fxInsert)
{
    if (cInputChannel* channel = InputChannelFor(input, "AssignInputInsert1"))
    {
        channel->AssignInsert1(patched, fxInsert);
    }
}

void cAudioCoreDM::AssignInputInsert2(UBYTE input, bool patched, bool fxInsert)
{
    if (cInputChannel* channel = InputChannelFor(input, "AssignInputInsert2"))
    {
        channel->AssignInsert2(patched, fxInsert);
    }
}

void cAudioCoreDM::AssignMixInsert(UBYTE mix, bool patched, bool fxInsert)
{
    // A missing channel makes the call do nothing, since MixChannelFor has already traced a bad
    // number.
    if (cMixChannel* channel = MixChannelFor(mix, "AssignMixInsert"))
    {
        channel->AssignInsert(patched, fxInsert);
    }
}

void cAudioCoreDM::FXIsInserted(UBYTE fx, bool inserted)
{
    cFXManagerDriver* driver = GetFXManagerDriver(fx);
    if (driver == nullptr)
    {
        DEBUG_ERR_TRACE("FXIsInserted: no FX unit %d", int(fx));
        return;
    }
    // The sense is turned round: an inserted unit has its wet/dry stage in use only when not
    // inserted, so inserted passes false for a unit that is not inserted and true is passed as
    // false.
    driver->BypassWetDry(!inserted);
}

void cAudioCoreDM::FXHasShortReturn(UBYTE fx, bool shortReturn)
{
    // Without a return mixer driver the call is dropped silently.
    if (mFXMixerDriver != nullptr)
    {
        mFXMixerDriver->TurnOnShortReturn(fx, shortReturn);
    }
}

void cAudioCoreDM::FXHasShortSend(UBYTE fx, bool on)
{
    // As with the short return, nothing is remembered when the driver is absent, so the setting
    // has to be sent again once it exists.
    if (mFXSendMixerDriver != nullptr)
    {
        mFXSendMixerDriver->TurnOnShortSend(fx, on);
    }
}

void cAudioCoreDM::MuteExternalInput(UBYTE mix, SWORD level)
{
    if (cMixChannel* channel = MixChannelFor(mix, "MuteExternalInput"))
    {
        // The level is handed to the mix channel unchanged; UnMuteExternalInput takes none.
        channel->MuteExternalInput(level);
    }
}

void cAudioCoreDM::UnMuteExternalInput(UBYTE mix)
{
    if (cMixChannel* channel = MixChannelFor(mix, "UnMuteExternalInput"))
    {
        channel->UnMuteExternalInput();
    }
}

// ---------------------------------------------------------------- names and colours by strip type

cNameColourManager* cAudioCoreDM::NameColourManagerFor(eChannelStripType type, UBYTE number) const
{
    // The order of the tests matters: the type must be known to lie inside the table before it is
    // used as an index. A type past the table's end, or one without a manager, gives null without
    // a trace.
    if (type < 0 || size_t(type) >= std::size(kManagerOfStripType) || kManagerOfStripType[type] == kNoManager)
    {
        return nullptr;
    }
    cNameColourManager* manager = mNameColourManagers[kManagerOfStripType[type]].get();
    // MIDI and the expanders send these numbers from outside: one past a manager's strips is refused here.
    if (number >= manager->GetNumberOfChannels())
    {
        DEBUG_ERR_TRACE("Strip %d of type %d beyond the %d that have names and colours", int(number), int(type),
                        int(manager->GetNumberOfChannels()));
        return nullptr;
    }
    return manager;
}

const char* cAudioCoreDM::GetChannelName(eChannelStripType type, UBYTE number) const
{
    // The right side of a stereo main shares its left side's name.
    if (type == MAIN_CHANNEL && MixerConfiguration().mStereoLRChannels && (number == 1 || number == 5))
    {
        // Numbers 1 and 5 are the right sides of left/right and of the surround pair, so they are
        // read as 0 and 4. With mono mains each number keeps its own name.
        number = UBYTE(number - 1);
    }
    const cNameColourManager* manager = NameColourManagerFor(type, number);
    // Null means that the strip has no name entry, so callers must test the result before using it
    // as text.
    return manager != nullptr ? manager->GetChannelName(number) : nullptr;
}

void cAudioCoreDM::SetChannelName(eChannelStripType type, UBYTE number, const char* name)
{
    cNameColourManager* manager = NameColourManagerFor(type, number);
    // A null name changes nothing, just like a strip without a manager.
    if (manager != nullptr && name != nullptr)
    {
        manager->SetChannelName(number, name);
    }
}

UBYTE cAudioCoreDM::GetChannelColour(eChannelStripType type, UBYTE number) const
{
    const cNameColourManager* manager = NameColourManagerFor(type, number);
    // A refused strip reads as colour 0, which a caller cannot tell from a strip that really has
    // colour 0.
    return manager != nullptr ? UBYTE(manager->GetChannelColour(number)) : UBYTE(0);
}

void cAudioCoreDM::SetChannelColour(eChannelStripType type, UBYTE number, UBYTE colour)
{
    cNameColourManager* manager = NameColourManagerFor(type, number);
    // A colour above 7 is dropped without a trace and the strip keeps the one it has.
    if (manager != nullptr && colour <= kHighestColour)
    {
        manager->SetChannelColour(number, eRGBLEDColours(colour));
    }
}

void cAudioCoreDM::SetPersonalMixerSources(const sAudioSource* sources, UBYTE count)
{
    // The table is replaced as a whole or not at all: a shorter or longer list is refused before
    // the lock is taken, and the previous sources stay in force.
    if (sources == nullptr || count != kNumberOfPersonalMixerChannels)
    {
        DEBUG_ERR_TRACE("Personal mixer sources: %d entries refused", int(count));
        return;
    }
    // Covers the copy and the flag together, so GetPersonalMixerSource on another thread sees
    // either the old table or the complete new one.
    std::lock_guard<std::mutex> guard(mPersonalMixerLock);
    std::copy(sources, sources + count, mPersonalMixerSources.begin());
    mHasPersonalMixerSources = true;
}

bool cAudioCoreDM::GetPersonalMixerSource(UBYTE channel, sAudioSource& source) const
{
    std::lock_guard<std::mutex> guard(mPersonalMixerLock);
    // The flag is read under the lock as well. Before the first accepted table, or for a channel
    // out of range, the caller's source is left untouched.
    if (!mHasPersonalMixerSources || channel >= kNumberOfPersonalMixerChannels)
    {
        return false;
    }
    // Copied out while the lock is held, so the caller's value no longer depends on a later
    // SetPersonalMixerSources.
    source = mPersonalMixerSources[channel];
    return true;
}
