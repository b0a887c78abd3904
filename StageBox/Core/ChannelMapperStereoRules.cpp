// The channel mapper's stereo rules: the right leg of a stereo input pair or
// main pair must carry the right leg of the left leg's source. Pairs that
// break the rule lose their patch, FX units and dynamics units inserted on one
// leg are untangled, and the sections that changed are configured again and
// told to their subscribers.
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/MixChannel.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

using namespace nChannelMapperTables;

namespace
{
// FX returns and rack inputs share these numbers, two to a unit starting at an even one: return 7
// belongs to the unit on inputs 6 and 7.
constexpr UBYTE kRackInputs = 32;
constexpr UBYTE kDynamicsInputs = 32;

bool IsMonoMix(UBYTE type)
{
    return type == SOURCE_MONO_GROUP || type == SOURCE_MONO_AUX || type == SOURCE_MONO_MATRIX;
}

// The entry stored for a cleared leg. Its number is 0, so a pair of them passes
// AreStereoAlignmentRulesBroken and a later check leaves it alone.
sAudioSource None()
{
    return MakeAudioSource(SOURCE_MUTED_CHANNEL, 0);
}
} // namespace

// Reads list[left + 1] without a bounds check, so callers must pass the left leg of a whole pair.
// The exceptions are tried first; any other pair needs equal types, an even left number and a
// right number one higher. Numbers 6 and 7 of one type are kept; 6 with 8, or 7 with 8, breaks the
// rule.
bool cChannelMapper::AreStereoAlignmentRulesBroken(const sAudioSource* list, UWORD left)
{
    const sAudioSource& l = list[left];
    const sAudioSource& r = list[left + 1];
    // A mono mix has no right leg, so the same one on both legs is accepted whatever its number:
    // mono group 5 twice passes here but would fail the odd-number test below.
    if (l == r && IsMonoMix(l.mSourceType))
    {
        return false;
    }
    if (l.mSourceType == SOURCE_SIGNAL_GENERATOR && r.mSourceType == SOURCE_SIGNAL_GENERATOR)
    {
        return false;
    }
    if (l.mSourceType == SOURCE_MUTED_CHANNEL && (l.mSourceNumber & 1) == 0 &&
        r.mSourceType == SOURCE_MUTED_CHANNEL)
    {
        return false;
    }
    if ((l.mSourceNumber & 1) != 0 || l.mSourceType != r.mSourceType)
    {
        return true;
    }
    return l.mSourceType != SOURCE_MUTED_CHANNEL && r.mSourceNumber != l.mSourceNumber + 1;
}

// ---------------------------------------------------------------- untangling inserted units

bool cChannelMapper::ClearRackInputsOfUnit(UWORD fxReturn, const sAudioSource& send)
{
    // A stored return beyond the rack names no unit.
    if (fxReturn >= kRackInputs)
    {
        DEBUG_ERR_TRACE("FX return %d names no FX unit: its rack inputs are left alone", int(fxReturn));
        return false;
    }
    // Looks at both inputs of the unit, 6 and 7 for return 7, because one send may feed both after
    // MovePartnerInsertsToUnit. Inputs fed by another source stay as they are.
    const UWORD first = UWORD(fxReturn & ~1);
    bool changed = false;
    for (UWORD input = first; input < first + 2; ++input)
    {
        if (mSections[SEC_RACK].mList[input] == send)
        {
            // StoreEntry stands before the ||, so a change already noted can't short-circuit the
            // second store away. The methods below gather their changes in the same order.
            changed = StoreEntry(SEC_RACK, input, None(), false) || changed;
        }
    }
    return changed;
}

// Finds another channel in the same section that holds the unit's other return and gives it both
// rack inputs and the even return. Say channel 4 loses return 6 while channel 10 holds 7: rack
// inputs 6 and 7 both take channel 10's send, and its return moves to 6.
bool cChannelMapper::MovePartnerInsertsToUnit(eSection returns, UBYTE sendType, UWORD left, UWORD fxReturn)
{
    if (fxReturn >= kRackInputs)
    {
        return false;
    }
    const UWORD partner = UWORD(fxReturn ^ 1);
    const UWORD first = UWORD(partner & ~1);
    bool changed = false;
    for (UWORD j = 0; j < GetSectionSize(returns); ++j)
    {
        const sAudioSource& held = mSections[returns].mList[j];
        // The pair being cleared is left out, as ValidateInsertPair mutes both its returns
        // afterwards and a unit moved to it would be fed for nothing.
        if (j == left || j == left + 1 || held.mSourceType != SOURCE_FX_RETURN || held.mSourceNumber != partner)
        {
            continue;
        }
        // The other channel now has the whole unit to itself.
        changed = StoreEntry(SEC_RACK, first, MakeAudioSource(sendType, j), false) || changed;
        changed = StoreEntry(SEC_RACK, UWORD(first + 1), MakeAudioSource(sendType, j), false) || changed;
        changed = StoreEntry(returns, j, MakeAudioSource(SOURCE_FX_RETURN, first), false) || changed;
    }
    return changed;
}

// Needs the pair's returns still in place, since they name the units to release. Each leg's own
// send is taken off the rack, then a channel that shared a unit with either leg gets that unit
// whole.
bool cChannelMapper::RemoveInsertAndRevertToNonDualFX(eSection returns, UBYTE sendType, UWORD left)
{
    const sAudioSource l = mSections[returns].mList[left];
    const sAudioSource r = mSections[returns].mList[left + 1];
    bool changed = false;
    if (l.mSourceType == SOURCE_FX_RETURN)
    {
        changed = ClearRackInputsOfUnit(l.mSourceNumber, MakeAudioSource(sendType, left)) || changed;
    }
    if (r.mSourceType == SOURCE_FX_RETURN)
    {
        changed = ClearRackInputsOfUnit(r.mSourceNumber, MakeAudioSource(sendType, UWORD(left + 1))) || changed;
    }
    if (l.mSourceType == SOURCE_FX_RETURN)
    {
        changed = MovePartnerInsertsToUnit(returns, sendType, left, l.mSourceNumber) || changed;
    }
    if (r.mSourceType == SOURCE_FX_RETURN)
    {
        changed = MovePartnerInsertsToUnit(returns, sendType, left, r.mSourceNumber) || changed;
    }
    return changed;
}

// A dynamics unit has one input, numbered like the unit, so no second channel has to be moved as
// with the FX units.
bool cChannelMapper::RemoveInsertAndRevertToNonDynamics(eSection returns, UBYTE sendType, UWORD left)
{
    bool changed = false;
    for (UWORD leg = 0; leg < 2; ++leg)
    {
        const sAudioSource& held = mSections[returns].mList[left + leg];
        if (held.mSourceType != SOURCE_DYNAMICS_UNIT)
        {
            continue;
        }
        // A stored unit number beyond the units names no dynamics input.
        if (held.mSourceNumber >= kDynamicsInputs)
        {
            DEBUG_ERR_TRACE("Dynamics unit %d does not exist: no dynamics input is cleared", int(held.mSourceNumber));
            continue;
        }
        // Cleared only while the input still takes this leg's send; if the unit is fed from
        // elsewhere, that patch survives.
        if (mSections[SEC_DYNAMICS].mList[held.mSourceNumber] == MakeAudioSource(sendType, UWORD(left + leg)))
        {
            changed = StoreEntry(SEC_DYNAMICS, held.mSourceNumber, None(), false) || changed;
        }
    }
    return changed;
}

// Returns true when the pair was broken and is now muted, even if no unit was involved. rack and
// dynamics are raised but never lowered, so the same flags can be passed through many pairs.
bool cChannelMapper::ValidateInsertPair(eSection returns, UBYTE sendType, UWORD left, bool& rack, bool& dynamics)
{
    if (!AreStereoAlignmentRulesBroken(mSections[returns].mList, left))
    {
        return false;
    }
    const sAudioSource& l = mSections[returns].mList[left];
    const sAudioSource& r = mSections[returns].mList[left + 1];
    if (l.mSourceType == SOURCE_FX_RETURN || r.mSourceType == SOURCE_FX_RETURN)
    {
        rack = RemoveInsertAndRevertToNonDualFX(returns, sendType, left) || rack;
    }
    dynamics = RemoveInsertAndRevertToNonDynamics(returns, sendType, left) || dynamics;
    // The returns are muted last because both removal methods read them to find the units. Muting
    // first would leave the legs' sends on the rack and dynamics inputs.
    StoreEntry(returns, left, None(), false);
    StoreEntry(returns, UWORD(left + 1), None(), false);
    return true;
}

// ---------------------------------------------------------------- the pairs

void cChannelMapper::ValidateInputsForStereoRules(UBYTE left, bool& inputs, bool& virtualInputs, bool& insert1,
                                                  bool& insert2, bool& rack, bool& dynamics)
{
    if (left + 1 >= kNumberOfInputChannels)
    {
        return;
    }
    if (AreStereoAlignmentRulesBroken(mSections[SEC_INPUT_CHANNELS].mList, left))
    {
        inputs = true;
        StoreEntry(SEC_INPUT_CHANNELS, left, None(), false);
        StoreEntry(SEC_INPUT_CHANNELS, UWORD(left + 1), None(), false);
    }
    if (AreStereoAlignmentRulesBroken(mSections[SEC_VIRTUAL_INPUTS].mList, left))
    {
        virtualInputs = true;
        StoreEntry(SEC_VIRTUAL_INPUTS, left, None(), false);
        StoreEntry(SEC_VIRTUAL_INPUTS, UWORD(left + 1), None(), false);
    }
    for (UBYTE which = 0; which < 2; ++which)
    {
        const eSection returns = which == 0 ? SEC_INSERT_RETURN_1 : SEC_INSERT_RETURN_2;
        const UBYTE send = which == 0 ? SOURCE_INPUT_INSERT_SEND_1 : SOURCE_INPUT_INSERT_SEND_2;
        if (!ValidateInsertPair(returns, send, left, rack, dynamics))
        {
            continue;
        }
        (which == 0 ? insert1 : insert2) = true;
        // The insert calls go to both legs even if just one held a unit, as both returns are muted
        // by now. Without a channel object the patch is still cleared.
        for (UBYTE channel = left; channel <= left + 1; ++channel)
        {
            cInputChannel* input = mAudioCore != nullptr ? mAudioCore->GetInputChannel(channel) : nullptr;
            if (input != nullptr)
            {
                which == 0 ? input->AssignInsert1(false, false) : input->AssignInsert2(false, false);
            }
        }
    }
}

void cChannelMapper::ValidateMainsForStereoRules(UBYTE mainLeft, UBYTE mixNumber, bool& externalInputs,
                                                 bool& insertReturns, bool& rack, bool& dynamics)
{
    if (AreStereoAlignmentRulesBroken(mSections[SEC_EXT_MAIN].mList, mainLeft))
    {
        externalInputs = true;
        StoreEntry(SEC_EXT_MAIN, mainLeft, None(), false);
        StoreEntry(SEC_EXT_MAIN, UWORD(mainLeft + 1), None(), false);
    }
    if (!ValidateInsertPair(SEC_INS_MAIN, SOURCE_MAIN_INSERT_SEND, mainLeft, rack, dynamics))
    {
        return;
    }
    insertReturns = true;
    // mixNumber counts mixes, while mainLeft indexes the main sections. A mixNumber at or beyond
    // kNumberOfMixes touches no channel.
    for (UWORD mix = mixNumber; mix <= mixNumber + 1u && mix < kNumberOfMixes; ++mix)
    {
        cMixChannel* channel = mAudioCore != nullptr ? mAudioCore->GetMixChannel(UBYTE(mix)) : nullptr;
        if (channel != nullptr)
        {
            channel->AssignInsert(false, false);
        }
    }
}

// ---------------------------------------------------------------- after the checks

void cChannelMapper::InformSection(UWORD method, eSection section)
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), method);
    AppendSection(inform, section, GetSectionSize(section));
    InformOtherObjects(inform);
}

void cChannelMapper::TakeActionAfterInputStereoValidation(bool inputs, bool virtualInputs, bool insert1,
                                                          bool insert2, bool rack, bool dynamics)
{
    // One call serves both sections, because an input channel is routed from one or the other.
    if (inputs || virtualInputs)
    {
        ConfigureInputPatchBay();
    }
    if (inputs)
    {
        InformSection(0x1000, SEC_INPUT_CHANNELS);
    }
    if (virtualInputs)
    {
        InformObjectsOfVirtualSoundCheckPatch();
    }
    if (insert1)
    {
        ConfigureInputInsertReturn1PatchBay();
        InformSection(0x1069, SEC_INSERT_RETURN_1);
    }
    if (insert2)
    {
        ConfigureInputInsertReturn2PatchBay();
        InformSection(0x106A, SEC_INSERT_RETURN_2);
    }
    if (rack)
    {
        ConfigureRackInputPatchBay();
        InformSection(0x107D, SEC_RACK);
    }
    if (dynamics)
    {
        ConfigureDynamicsInputs();
        InformSection(0x1116, SEC_DYNAMICS);
    }
}

void cChannelMapper::TakeActionAfterMainsStereoValidation(bool externalInputs, bool insertReturns, bool rack,
                                                          bool dynamics)
{
    // Only messages go out here: unlike its input counterpart, this method makes no Configure
    // call.
    if (externalInputs)
    {
        InformSection(0x1073, SEC_EXT_MAIN);
    }
    if (insertReturns)
    {
        InformSection(0x107A, SEC_INS_MAIN);
    }
    if (rack)
    {
        InformSection(0x107D, SEC_RACK);
    }
    if (dynamics)
    {
        InformSection(0x1116, SEC_DYNAMICS);
    }
}

void cChannelMapper::ValidateMains(const sMixerConfigurationSettings& configuration, sStereoFlags& flags)
{
    // Entries 0 and 4 are the left legs of the two pairs checked. The flags only collect results;
    // telling subscribers is left to the caller.
    for (UBYTE mainLeft : {UBYTE(0), UBYTE(4)})
    {
        ValidateMainsForStereoRules(mainLeft, configuration.GetNumberOfMixChannel(MAIN_CHANNEL, mainLeft),
                                    flags.mExternalInputs, flags.mInsertReturns, flags.mRack, flags.mDynamics);
    }
}

void cChannelMapper::NewInputStereoConfiguration()
{
    if (mAudioCore != nullptr)
    {
        NewInputStereoConfiguration(mAudioCore->GetInputStereoConfiguration());
    }
}

// The flags gather over the whole loop, so each section is configured and told at most once
// however many pairs were broken. Pair 3, for example, is checked as channels 6 and 7.
void cChannelMapper::NewInputStereoConfiguration(const sInputConfigurationSettings& configuration)
{
    sStereoFlags flags;
    for (UBYTE pair = 0; pair < sIPStereoConfigurationData::kNumberOfInputPairs; ++pair)
    {
        // Pairs that become mono keep their patch.
        if (!mInputStereoConfiguration.mIsStereo[pair] && configuration.mIsStereo[pair])
        {
            ValidateInputsForStereoRules(UBYTE(2 * pair), flags.mInputs, flags.mVirtualInputs, flags.mInsert1,
                                         flags.mInsert2, flags.mRack, flags.mDynamics);
        }
    }
    TakeActionAfterInputStereoValidation(flags.mInputs, flags.mVirtualInputs, flags.mInsert1, flags.mInsert2,
                                         flags.mRack, flags.mDynamics);
    // Stored last: the loop compares against the old configuration, and replacing it earlier would
    // make no pair look newly stereo.
    mInputStereoConfiguration = configuration;
}
