// What each target holds for a channel, which channels a request may name,
// what a copy may be pasted as, and the permission each block needs.
#include "Surface/Core/CopyPasteReset/CopyPasteResetManager.h"

#include "Surface/Core/CopyPasteReset/CopyPasteResetHelpers.h"
#include "Surface/Core/Drivers/SurfacePermissionSource.h"

#include <algorithm>
#include <iterator>

using namespace nCopyPasteReset;
using nPermissions::eUserPermissions;

namespace
{
// Which channels a row of the target table applies to.
enum eChannels : UBYTE
{
    // Marks a row, or its second list, that applies to no channel. Covers answers false for it, so
    // GetDataTypesForTarget falls through to an empty list.
    NO_CHANNELS,
    ANY_CHANNEL,
    INPUT_ONLY,
    PROCESSING_TYPES, // 1 to 5 and 8 to 10: every type with an audio source
    MIX_TYPES,        // 2 to 5 and 8 to 10
    TYPES_1_TO_10,
    // The two types that TYPES_1_TO_10 takes in but PROCESSING_TYPES and MIX_TYPES leave out.
    FX_SENDS,
    FX_RETURN_ONLY,
    // These two depend on the whole key, not just the type: Covers also asks the helpers whether
    // this particular channel has the insert. Two channels of the same type can therefore get
    // different lists.
    PROCESSING_WITH_DYNAMICS_INSERT_A,
    PROCESSING_WITH_DYNAMICS_INSERT_B,
};

// One target's data types. The first list is tried before the second, and each list is valid only
// up to its count. The remaining array elements are zero-filled, so code must go by the count and
// not look for an end marker.
struct sTargetRow
{
    UBYTE mTarget;
    eChannels mChannels;
    UBYTE mCount;
    // Sized for the longest list. A target with more types needs kMaximumDataTypes raised, or the
    // table no longer compiles.
    UBYTE mDataTypes[cCopyPasteResetManager::kMaximumDataTypes];
    // A second list for the channels the first does not cover (targets 5 and 13).
    eChannels mOtherChannels;
    UBYTE mOtherCount;
    // Room for a single type, so a longer second list needs a larger array as well as a larger
    // count.
    UBYTE mOtherDataTypes[1];
};

// Builds the common row: one data type, one channel rule, no second list. It must stay constexpr
// because the table it fills is checked at compile time.
constexpr sTargetRow Row(UBYTE target, eChannels channels, UBYTE dataType)
{
    return {target, channels, 1, {dataType}, NO_CHANNELS, 0, {}};
}

// Looked up by position, with the target number as the index, so a new target needs its row at
// exactly its enum value. The whole-channel rows say ANY_CHANNEL because
// IsCPRChannelCommandAllowed is what ties those targets to a strip type. The order of types within
// a row is the order GetDataTypesForTarget returns them in.
constexpr sTargetRow kTargetTable[] = {
    {NO_TARGET, NO_CHANNELS, 0, {}, NO_CHANNELS, 0, {}},
    {INPUT_CHANNEL_PROCESSING_TARGET, ANY_CHANNEL, 10,
     {DIGITAL_ATTENUATOR_DATA_TYPE, STEREO_IMAGE_DATA_TYPE, PREAMP_MODEL_DATA_TYPE, HPF_DATA_TYPE, LPF_DATA_TYPE,
      GATE_DATA_TYPE, GATE_SC_DATA_TYPE, CHANNEL_PEQ_DATA_TYPE, COMPRESSOR_DATA_TYPE, DELAY_DATA_TYPE},
     NO_CHANNELS, 0, {}},
    {MIX_CHANNEL_PROCESSING_TARGET, ANY_CHANNEL, 5,
     {DIGITAL_ATTENUATOR_DATA_TYPE, CHANNEL_PEQ_DATA_TYPE, GEQ_DATA_TYPE, COMPRESSOR_DATA_TYPE, DELAY_DATA_TYPE},
     NO_CHANNELS, 0, {}},
    Row(FX_RETURN_CHANNEL_PROCESSING_TARGET, ANY_CHANNEL, FX_UNIT_PEQ_DATA_TYPE),
    Row(MIDI_STRIP_PROCESSING_TARGET, ANY_CHANNEL, MIDI_STRIP_DATA_TYPE),
    {INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET, INPUT_ONLY, 2, {MIX_ASSIGNMENTS_DATA_TYPE, DIRECT_OUT_DATA_TYPE},
     ANY_CHANNEL, 1, {MIX_ASSIGNMENTS_DATA_TYPE}},
    Row(GROUP_MIX_ASSIGNMENTS_TARGET, ANY_CHANNEL, MIX_ASSIGNMENTS_DATA_TYPE),
    Row(AUX_MIX_ASSIGNMENTS_TARGET, ANY_CHANNEL, MIX_ASSIGNMENTS_DATA_TYPE),
    Row(FX_SEND_MIX_ASSIGNMENTS_TARGET, ANY_CHANNEL, MIX_ASSIGNMENTS_DATA_TYPE),
    Row(MAIN_MIX_ASSIGNMENTS_TARGET, ANY_CHANNEL, MIX_ASSIGNMENTS_DATA_TYPE),
    Row(MATRIX_MIX_ASSIGNMENTS_TARGET, ANY_CHANNEL, MIX_ASSIGNMENTS_DATA_TYPE),
    Row(DCA_MIX_ASSIGNMENTS_TARGET, ANY_CHANNEL, MIX_ASSIGNMENTS_DATA_TYPE),
    Row(INPUT_DIRECT_OUT_TARGET, INPUT_ONLY, DIRECT_OUT_DATA_TYPE),
    {PREAMP_AND_DIGITAL_ATTENUATOR_TARGET, PROCESSING_TYPES, 2, {PREAMP_DATA_TYPE, DIGITAL_ATTENUATOR_DATA_TYPE},
     FX_SENDS, 1, {DIGITAL_ATTENUATOR_DATA_TYPE}},
    Row(PREAMP_TARGET, PROCESSING_TYPES, PREAMP_DATA_TYPE),
    Row(DIGITAL_ATTENUATOR_TARGET, TYPES_1_TO_10, DIGITAL_ATTENUATOR_DATA_TYPE),
    Row(STEREO_IMAGE_TARGET, INPUT_ONLY, STEREO_IMAGE_DATA_TYPE),
    Row(PREAMP_MODEL_TARGET, INPUT_ONLY, PREAMP_MODEL_DATA_TYPE),
    {HPF_LPF_TARGET, INPUT_ONLY, 2, {HPF_DATA_TYPE, LPF_DATA_TYPE}, NO_CHANNELS, 0, {}},
    Row(HPF_TARGET, INPUT_ONLY, HPF_DATA_TYPE),
    Row(LPF_TARGET, INPUT_ONLY, LPF_DATA_TYPE),
    {GATE_TARGET, INPUT_ONLY, 2, {GATE_DATA_TYPE, GATE_SC_DATA_TYPE}, NO_CHANNELS, 0, {}},
    Row(GATE_SC_TARGET, INPUT_ONLY, GATE_SC_DATA_TYPE),
    Row(CHANNEL_PEQ_TARGET, PROCESSING_TYPES, CHANNEL_PEQ_DATA_TYPE),
    Row(CHANNEL_PEQ_LF_GAIN_TARGET, PROCESSING_TYPES, CHANNEL_PEQ_LF_GAIN_DATA_TYPE),
    Row(CHANNEL_PEQ_LM_GAIN_TARGET, PROCESSING_TYPES, CHANNEL_PEQ_LM_GAIN_DATA_TYPE),
    Row(CHANNEL_PEQ_HM_GAIN_TARGET, PROCESSING_TYPES, CHANNEL_PEQ_HM_GAIN_DATA_TYPE),
    Row(CHANNEL_PEQ_HF_GAIN_TARGET, PROCESSING_TYPES, CHANNEL_PEQ_HF_GAIN_DATA_TYPE),
    Row(GEQ_TARGET, MIX_TYPES, GEQ_DATA_TYPE),
    Row(COMPRESSOR_TARGET, PROCESSING_TYPES, COMPRESSOR_DATA_TYPE),
    Row(FX_UNIT_PEQ_TARGET, FX_RETURN_ONLY, FX_UNIT_PEQ_DATA_TYPE),
    Row(FX_UNIT_PEQ_LF_GAIN_TARGET, FX_RETURN_ONLY, FX_UNIT_PEQ_LF_GAIN_DATA_TYPE),
    Row(FX_UNIT_PEQ_LM_GAIN_TARGET, FX_RETURN_ONLY, FX_UNIT_PEQ_LM_GAIN_DATA_TYPE),
    Row(FX_UNIT_PEQ_HM_GAIN_TARGET, FX_RETURN_ONLY, FX_UNIT_PEQ_HM_GAIN_DATA_TYPE),
    Row(FX_UNIT_PEQ_HF_GAIN_TARGET, FX_RETURN_ONLY, FX_UNIT_PEQ_HF_GAIN_DATA_TYPE),
    Row(METERING_BALLISTICS_TARGET, ANY_CHANNEL, METERING_BALLISTICS_DATA_TYPE),
    Row(DYNAMICS_INSERT_A_TARGET, PROCESSING_WITH_DYNAMICS_INSERT_A, DYNAMICS_INSERT_A_DATA_TYPE),
    Row(DYNAMICS_INSERT_B_TARGET, PROCESSING_WITH_DYNAMICS_INSERT_B, DYNAMICS_INSERT_B_DATA_TYPE),
    Row(AMM_PRIORITY_TARGET, INPUT_ONLY, AMM_PRIORITY_DATA_TYPE),
    Row(NEQ12_BAND_1_GAIN_TARGET, MIX_TYPES, NEQ12_BAND_1_GAIN_DATA_TYPE),
    Row(NEQ12_BAND_1_GAIN_TARGET + 1, MIX_TYPES, NEQ12_BAND_1_GAIN_DATA_TYPE + 1),
    Row(NEQ12_BAND_1_GAIN_TARGET + 2, MIX_TYPES, NEQ12_BAND_1_GAIN_DATA_TYPE + 2),
    Row(NEQ12_BAND_1_GAIN_TARGET + 3, MIX_TYPES, NEQ12_BAND_1_GAIN_DATA_TYPE + 3),
    Row(NEQ12_BAND_1_GAIN_TARGET + 4, MIX_TYPES, NEQ12_BAND_1_GAIN_DATA_TYPE + 4),
    Row(NEQ12_BAND_1_GAIN_TARGET + 5, MIX_TYPES, NEQ12_BAND_1_GAIN_DATA_TYPE + 5),
    Row(NEQ12_BAND_1_GAIN_TARGET + 6, MIX_TYPES, NEQ12_BAND_1_GAIN_DATA_TYPE + 6),
    Row(NEQ12_BAND_1_GAIN_TARGET + 7, MIX_TYPES, NEQ12_BAND_1_GAIN_DATA_TYPE + 7),
    Row(NEQ12_BAND_1_GAIN_TARGET + 8, MIX_TYPES, NEQ12_BAND_1_GAIN_DATA_TYPE + 8),
    Row(NEQ12_BAND_1_GAIN_TARGET + 9, MIX_TYPES, NEQ12_BAND_1_GAIN_DATA_TYPE + 9),
    Row(NEQ12_BAND_1_GAIN_TARGET + 10, MIX_TYPES, NEQ12_BAND_1_GAIN_DATA_TYPE + 10),
    Row(NEQ12_BAND_12_GAIN_TARGET, MIX_TYPES, NEQ12_BAND_12_GAIN_DATA_TYPE),
};

static_assert(std::size(kTargetTable) == NUMBER_OF_COPY_PASTE_RESET_TARGETS, "one row per target");

// Compares each row's target with its index. The row count alone would still pass with two rows
// swapped, and lookups would then return the wrong data types for both targets.
constexpr bool TargetsInOrder()
{
    for (size_t i = 0; i < std::size(kTargetTable); ++i)
    {
        if (kTargetTable[i].mTarget != i)
        {
            return false;
        }
    }
    return true;
}
static_assert(TargetsInOrder(), "the target table is indexed by target");

// Two ranges are needed because the mono and stereo FX sends sit between the auxes and the main
// channel. The comparisons depend on the numeric order of eChannelStripType, so inserting a strip
// type in the middle changes what this accepts.
constexpr bool IsProcessingType(eChannelStripType type)
{
    return (type >= INPUT_CHANNEL && type <= STEREO_AUX_CHANNEL) || (type >= MAIN_CHANNEL && type <= STEREO_MATRIX_CHANNEL);
}

constexpr bool IsMixProcessingType(eChannelStripType type)
{
    return type != INPUT_CHANNEL && IsProcessingType(type);
}

// Decides whether a table rule applies to this channel. For the two insert rules the type test
// comes first, so the helpers are asked about an insert only on a strip with processing.
bool Covers(eChannels channels, sChannelStripKey key)
{
    const eChannelStripType type = key.mChannelStripType;
    cCopyPasteResetHelpers* const helpers = cCopyPasteResetHelpers::Instance();
    switch (channels)
    {
    case NO_CHANNELS: return false;
    case ANY_CHANNEL: return true;
    case INPUT_ONLY: return type == INPUT_CHANNEL;
    case PROCESSING_TYPES: return IsProcessingType(type);
    case MIX_TYPES: return IsMixProcessingType(type);
    case TYPES_1_TO_10: return type >= INPUT_CHANNEL && type <= STEREO_MATRIX_CHANNEL;
    case FX_SENDS: return type == MONO_FX_SEND_CHANNEL || type == STEREO_FX_SEND_CHANNEL;
    case FX_RETURN_ONLY: return type == FX_RETURN_CHANNEL;
    case PROCESSING_WITH_DYNAMICS_INSERT_A: return IsProcessingType(type) && helpers->ChannelHasDynamicsInsertATarget(key);
    case PROCESSING_WITH_DYNAMICS_INSERT_B: return IsProcessingType(type) && helpers->ChannelHasDynamicsInsertBTarget(key);
    }
    // Reached only when the value is none of the enumerators; such a rule covers nothing.
    return false;
}

bool Contains(const cCopyPasteResetManager::tDataTypes& list, UBYTE dataType)
{
    return std::find(list.begin(), list.end(), dataType) != list.end();
}

// ---------------------------------------------------------------- permissions

constexpr UBYTE kNone = nPermissions::NUMBER_OF_PERMISSIONS;

// The permission a data type needs, by the kind of strip it is pasted or reset on.
struct sPermissionRow
{
    // First and last are both included, and PermissionFor compares plain numbers. A data type
    // added between the two in the enum takes on this row's permissions without any change here.
    UBYTE mFirstDataType;
    UBYTE mLastDataType;
    UBYTE mInputLike; // strip types 1 to 3
    // Used for auxes, main and matrices. Groups are not here: they share the input column, so a
    // group's compressor needs INPUT_DYNAMICS while an aux's needs MIX_COMPRESSOR.
    UBYTE mExtInMix;  // 4, 5 and 8 to 10
    UBYTE mFXReturn;
    UBYTE mMIDIStrip;
    UBYTE mDCA;
    // Reached through the default case of PermissionColumn, which includes the FX sends.
    UBYTE mOther; // every other strip type
};

// The last strip type for which the preamp row's columns are consulted.
constexpr UBYTE kPreampTypesLimit = STEREO_MATRIX_CHANNEL;

// Searched from the top and the first matching range wins, so ranges should not overlap. kNone in
// a column means that no permission is asked for on that kind of strip.
constexpr sPermissionRow kPermissionTable[] = {
    {PREAMP_DATA_TYPE, PREAMP_DATA_TYPE, nPermissions::INPUT_PREAMP, nPermissions::MIX_EXT_IN, kNone, kNone, kNone, kNone},
    {HPF_DATA_TYPE, LPF_DATA_TYPE, nPermissions::INPUT_FILTERING, nPermissions::INPUT_FILTERING,
     nPermissions::INPUT_FILTERING, nPermissions::INPUT_FILTERING, nPermissions::INPUT_FILTERING,
     nPermissions::INPUT_FILTERING},
    {GATE_DATA_TYPE, GATE_SC_DATA_TYPE, nPermissions::INPUT_DYNAMICS, nPermissions::INPUT_DYNAMICS,
     nPermissions::INPUT_DYNAMICS, nPermissions::INPUT_DYNAMICS, nPermissions::INPUT_DYNAMICS,
     nPermissions::INPUT_DYNAMICS},
    // The band gains belong to their EQ.
    {CHANNEL_PEQ_DATA_TYPE, CHANNEL_PEQ_HF_GAIN_DATA_TYPE, nPermissions::INPUT_FILTERING, nPermissions::MIX_PEQ, kNone,
     kNone, kNone, kNone},
    {GEQ_DATA_TYPE, GEQ_DATA_TYPE, nPermissions::MIX_GEQ, nPermissions::MIX_GEQ, nPermissions::MIX_GEQ,
     nPermissions::MIX_GEQ, nPermissions::MIX_GEQ, nPermissions::MIX_GEQ},
    {COMPRESSOR_DATA_TYPE, COMPRESSOR_DATA_TYPE, nPermissions::INPUT_DYNAMICS, nPermissions::MIX_COMPRESSOR, kNone,
     kNone, kNone, kNone},
    {DELAY_DATA_TYPE, DELAY_DATA_TYPE, nPermissions::INPUT_DELAY, nPermissions::MIX_DELAY, kNone, kNone, kNone, kNone},
    {MIX_ASSIGNMENTS_DATA_TYPE, MIX_ASSIGNMENTS_DATA_TYPE, nPermissions::CHANNEL_ASSIGNMENTS,
     nPermissions::CHANNEL_ASSIGNMENTS, nPermissions::CHANNEL_ASSIGNMENTS, nPermissions::CHANNEL_ASSIGNMENTS,
     nPermissions::DCA_ASSIGNMENTS, nPermissions::CHANNEL_ASSIGNMENTS},
    {MIDI_STRIP_DATA_TYPE, MIDI_STRIP_DATA_TYPE, kNone, kNone, kNone, nPermissions::MIDISTRIP_MIDI, kNone, kNone},
    {FX_UNIT_PEQ_DATA_TYPE, FX_UNIT_PEQ_HF_GAIN_DATA_TYPE, kNone, kNone, nPermissions::RACK_FX_PARAMETERS, kNone, kNone,
     kNone},
    // An inserted dynamics unit is the channel's dynamics.
    {DYNAMICS_INSERT_A_DATA_TYPE, DYNAMICS_INSERT_B_DATA_TYPE, nPermissions::INPUT_DYNAMICS,
     nPermissions::MIX_COMPRESSOR, kNone, kNone, kNone, kNone},
    {AMM_PRIORITY_DATA_TYPE, AMM_PRIORITY_DATA_TYPE, nPermissions::AMM_CONTROLS, nPermissions::AMM_CONTROLS,
     nPermissions::AMM_CONTROLS, nPermissions::AMM_CONTROLS, nPermissions::AMM_CONTROLS, nPermissions::AMM_CONTROLS},
    {NEQ12_BAND_1_GAIN_DATA_TYPE, NEQ12_BAND_12_GAIN_DATA_TYPE, nPermissions::MIX_GEQ, nPermissions::MIX_GEQ,
     nPermissions::MIX_GEQ, nPermissions::MIX_GEQ, nPermissions::MIX_GEQ, nPermissions::MIX_GEQ},
};

// Picks the row's column for a strip type. The result may be kNone, which is one past the last
// real permission and must not be used to query the permission source.
UBYTE PermissionColumn(const sPermissionRow& row, eChannelStripType type)
{
    if (row.mFirstDataType == PREAMP_DATA_TYPE && type > kPreampTypesLimit)
    {
        return kNone;
    }
    switch (type)
    {
    case INPUT_CHANNEL:
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL: return row.mInputLike;
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MAIN_CHANNEL:
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL: return row.mExtInMix;
    case FX_RETURN_CHANNEL: return row.mFXReturn;
    case MIDI_CHANNEL: return row.mMIDIStrip;
    case DCA_CHANNEL: return row.mDCA;
    default: return row.mOther;
    }
}
} // namespace

// ---------------------------------------------------------------- data types of a target

cCopyPasteResetManager::tDataTypes cCopyPasteResetManager::GetDataTypesForTarget(UBYTE target, sChannelStripKey key)
{
    // The target comes in as a plain byte, so it is checked before it indexes the table. An
    // unknown target simply holds nothing.
    if (target >= NUMBER_OF_COPY_PASTE_RESET_TARGETS)
    {
        return {};
    }
    const sTargetRow& row = kTargetTable[target];
    // The order of the two tests matters. For INPUT_FX_RETURN_MIX_ASSIGNMENTS_TARGET the second
    // rule is ANY_CHANNEL, which also matches inputs. An input channel must hit the first rule to
    // get both mix assignments and direct out; an FX return falls to the second and gets mix
    // assignments alone.
    if (Covers(row.mChannels, key))
    {
        return tDataTypes(row.mDataTypes, row.mDataTypes + row.mCount);
    }
    if (Covers(row.mOtherChannels, key))
    {
        return tDataTypes(row.mOtherDataTypes, row.mOtherDataTypes + row.mOtherCount);
    }
    return {};
}

cCopyPasteResetManager::tDataTypes cCopyPasteResetManager::GetExpandedCopiedDataTypeList(UBYTE target,
                                                                                        sChannelStripKey key)
{
    // Starts from what the target really holds, then adds the twin insert type so that
    // GetPasteableDataTypes finds a match on either insert. No status is stored under the added
    // type; StatusToPaste looks in the other insert's slot when the time comes.
    tDataTypes list = GetDataTypesForTarget(target, key);
    // A dynamics unit copied from one insert pastes onto the other.
    if (Contains(list, DYNAMICS_INSERT_A_DATA_TYPE))
    {
        list.push_back(DYNAMICS_INSERT_B_DATA_TYPE);
    }
    else if (Contains(list, DYNAMICS_INSERT_B_DATA_TYPE))
    {
        list.push_back(DYNAMICS_INSERT_A_DATA_TYPE);
    }
    return list;
}

cCopyPasteResetManager::tDataTypes cCopyPasteResetManager::GetPasteableDataTypes(UBYTE pasteTarget,
                                                                                sChannelStripKey pasteKey,
                                                                                UBYTE copiedTarget,
                                                                                const tDataTypes& copied)
{
    // The result is the overlap of what was copied and what the paste target holds on this
    // channel, in the paste target's order. Copying a whole input channel and pasting on a mix
    // channel gives attenuator, PEQ, compressor and delay: the gate and filters have no place
    // there, and GEQ was not copied.
    tDataTypes result;
    if (copiedTarget == NO_TARGET)
    {
        return result;
    }
    // All mix-assignment targets share MIX_ASSIGNMENTS_DATA_TYPE, so the overlap below would let
    // aux assignments paste as group assignments. Different assignment targets are therefore
    // turned away first.
    if (IsMixAssignmentTarget(copiedTarget) && IsMixAssignmentTarget(pasteTarget) && copiedTarget != pasteTarget)
    {
        return result;
    }
    // A range test that relies on the four whole-channel targets being numbered one after another.
    const bool wholeChannel = pasteTarget >= INPUT_CHANNEL_PROCESSING_TARGET && pasteTarget <= MIDI_STRIP_PROCESSING_TARGET;
    const bool copiedPreamp = copiedTarget == PREAMP_AND_DIGITAL_ATTENUATOR_TARGET || copiedTarget == PREAMP_TARGET;
    // Whole-channel lists leave out PREAMP_DATA_TYPE, so the overlap below would drop a copied
    // preamp. It is added here when the destination can have an audio source and has a preamp. A
    // copied preamp and attenuator pasted on such an input channel gives preamp first, then
    // attenuator.
    if (!IsMixAssignmentTarget(copiedTarget) && wholeChannel && copiedPreamp &&
        cCopyPasteResetHelpers::ChannelCanHaveAudioSource(pasteKey) &&
        cCopyPasteResetHelpers::Instance()->ChannelHasPreamp(pasteKey))
    {
        result.push_back(PREAMP_DATA_TYPE);
    }
    for (UBYTE dataType : GetDataTypesForTarget(pasteTarget, pasteKey))
    {
        // The second test keeps a type already added above from being queued twice.
        if (Contains(copied, dataType) && !Contains(result, dataType))
        {
            result.push_back(dataType);
        }
    }
    return result;
}

// ---------------------------------------------------------------- channels a request may name

sChannelStripKey cCopyPasteResetManager::AdjustChannel(sChannelStripKey key)
{
    // Input and main channels pair an even number with the odd one after it. Stereo input 5
    // becomes 4, while 4 stays as it is and a mono 5 stays 5. Other strip types come back
    // unchanged.
    const eChannelStripType type = key.mChannelStripType;
    const bool odd = (key.mChannelStripTypeNumber & 1) != 0;
    if ((type == INPUT_CHANNEL || type == MAIN_CHANNEL) && odd &&
        cCopyPasteResetHelpers::Instance()->ChannelIsStereo(key))
    {
        // A stereo pair is always addressed by its left member.
        key.mChannelStripTypeNumber = UBYTE(key.mChannelStripTypeNumber - 1);
    }
    return key;
}

bool cCopyPasteResetManager::IsCPRChannelCommandAllowed(UBYTE target, sChannelStripKey key, eTask task)
{
    // Checks whether a request may name this channel, not whether the target has data there. A
    // gate request on a DCA passes, and GetDataTypesForTarget then returns an empty list.
    const eChannelStripType type = key.mChannelStripType;
    // Single band gains can be reset but not copied or pasted. This stands first so that no later
    // rule can let them through.
    if (task != RESET_TASK && IsBandGainTarget(target))
    {
        return false;
    }
    switch (target)
    {
    // The table accepts any channel for these four targets, so this is where each is held to its
    // own kind of strip.
    case INPUT_CHANNEL_PROCESSING_TARGET: return type == INPUT_CHANNEL;
    case MIX_CHANNEL_PROCESSING_TARGET: return IsMixProcessingType(type);
    case FX_RETURN_CHANNEL_PROCESSING_TARGET: return type == FX_RETURN_CHANNEL;
    case MIDI_STRIP_PROCESSING_TARGET: return type == MIDI_CHANNEL;
    default: break;
    }
    if (IsMixAssignmentTarget(target))
    {
        // The mix-assignments object's own rules: copy and paste on types 1 to 7 and 9 to 12,
        // reset on types 1 to 14.
        if (task == RESET_TASK)
        {
            return type >= INPUT_CHANNEL && type <= STEREO_IEM_CHANNEL;
        }
        return type >= INPUT_CHANNEL && type <= DCA_CHANNEL && type != MAIN_CHANNEL;
    }
    if (target >= NUMBER_OF_COPY_PASTE_RESET_TARGETS)
    {
        return false;
    }
    // For the remaining targets every strip type except the two FX sends may be named.
    return type != MONO_FX_SEND_CHANNEL && type != STEREO_FX_SEND_CHANNEL;
}

// ---------------------------------------------------------------- permissions

nPermissions::eUserPermissions cCopyPasteResetManager::PermissionFor(UBYTE dataType, eChannelStripType type)
{
    // Finds the first row whose range holds the data type, then takes the column for the strip. A
    // compressor on the main channel gives MIX_COMPRESSOR; on an FX return it gives kNone.
    for (const sPermissionRow& row : kPermissionTable)
    {
        if (dataType >= row.mFirstDataType && dataType <= row.mLastDataType)
        {
            return eUserPermissions(PermissionColumn(row, type));
        }
    }
    // No row covers the data type. This is the same value as kNone, so callers have one case to
    // test for "no permission needed".
    return nPermissions::NUMBER_OF_PERMISSIONS;
}

bool cCopyPasteResetManager::RemoveUnpermittedDataTypesFromList(tDataTypes& list, sChannelStripKey key) const
{
    if (mPermissions == nullptr)
    {
        return false;
    }
    // The test for "no permission needed" must come before the query, since that value does not
    // name a real permission.
    const auto refused = [this, key](UBYTE dataType) {
        const eUserPermissions permission = PermissionFor(dataType, key.mChannelStripType);
        return permission != nPermissions::NUMBER_OF_PERMISSIONS && !mPermissions->GetCurrentUserPermission(permission);
    };
    const size_t before = list.size();
    // Removes the refused types in place and keeps the others in order. If the user may change
    // filtering but not dynamics, HPF and gate on an input channel become just HPF, and the result
    // is true.
    list.erase(std::remove_if(list.begin(), list.end(), refused), list.end());
    // True means at least one type was dropped. An empty list with a true result means that
    // nothing requested was permitted.
    return list.size() != before;
}
