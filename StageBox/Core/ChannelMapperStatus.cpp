// The channel mapper's status block and scene store: the 5,491-byte version-1
// block of every patch list, a recall applied list by list under the four
// recall families, and the store update that merges live and stored lists by
// change tracking or by the engine's scene safes.
#include "StageBox/Core/ChannelMapper.h"

#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"

#include <cstring>

using namespace nChannelMapperTables;

namespace
{
// The order carries meaning: IsStoreFamilySafe adds these values to the first channel mapper bit
// of the scene filter, so FAMILY_OUTPUT tests that bit plus 2.
enum eFamily : UBYTE
{
    FAMILY_INPUT,
    FAMILY_INSERT,
    FAMILY_OUTPUT,
    FAMILY_VIRTUAL,
};

enum eItem : UBYTE
{
    ITEM_SECTION,
    ITEM_ACTIVE_STATES,
    ITEM_PORT,
    ITEM_RANGE_START,
    ITEM_RANGE_END,
};

// One part of the status block: what it holds, its family on recall and on store update, and whether
// the store update keeps live insert sends in it while the insert patch bay is safe.
struct sStatusItem
{
    // The section is used only by ITEM_SECTION rows and is 0 elsewhere. The entry count is in
    // entries, not bytes; ItemBytes converts it.
    eItem mItem;
    UBYTE mSection;
    UWORD mEntries;
    eFamily mRecallFamily;
    eFamily mStoreFamily;
    bool mOutputType;
};

using M = cChannelMapper;
// The row order is the byte order of the block. Writing, recall and store update all walk this
// table, so moving or resizing a row changes the format for all three at once. The last row is the
// only one whose two families differ: input on recall, output on store update.
constexpr sStatusItem kStatusItems[] = {
    {ITEM_SECTION, M::SEC_INPUT_CHANNELS, 96, FAMILY_INPUT, FAMILY_INPUT, false},
    {ITEM_SECTION, M::SEC_VIRTUAL_INPUTS, 96, FAMILY_VIRTUAL, FAMILY_VIRTUAL, false},
    {ITEM_SECTION, M::SEC_VIRTUAL_OUTPUTS, 128, FAMILY_VIRTUAL, FAMILY_VIRTUAL, false},
    {ITEM_ACTIVE_STATES, 0, 96, FAMILY_VIRTUAL, FAMILY_VIRTUAL, false},
    {ITEM_PORT, 0, 1, FAMILY_VIRTUAL, FAMILY_VIRTUAL, false},
    {ITEM_RANGE_START, 0, 1, FAMILY_VIRTUAL, FAMILY_VIRTUAL, false},
    {ITEM_RANGE_END, 0, 1, FAMILY_VIRTUAL, FAMILY_VIRTUAL, false},
    {ITEM_SECTION, M::SEC_INSERT_RETURN_1, 96, FAMILY_INSERT, FAMILY_INSERT, false},
    {ITEM_SECTION, M::SEC_INSERT_RETURN_2, 96, FAMILY_INSERT, FAMILY_INSERT, false},
    {ITEM_SECTION, M::SEC_EXT_MONO_GROUP, 56, FAMILY_INPUT, FAMILY_INPUT, false},
    {ITEM_SECTION, M::SEC_EXT_STEREO_GROUP, 28, FAMILY_INPUT, FAMILY_INPUT, false},
    {ITEM_SECTION, M::SEC_EXT_MONO_AUX, 56, FAMILY_INPUT, FAMILY_INPUT, false},
    {ITEM_SECTION, M::SEC_EXT_STEREO_AUX, 28, FAMILY_INPUT, FAMILY_INPUT, false},
    {ITEM_SECTION, M::SEC_EXT_MAIN, 6, FAMILY_INPUT, FAMILY_INPUT, false},
    {ITEM_SECTION, M::SEC_EXT_MONO_MATRIX, 56, FAMILY_INPUT, FAMILY_INPUT, false},
    {ITEM_SECTION, M::SEC_EXT_STEREO_MATRIX, 28, FAMILY_INPUT, FAMILY_INPUT, false},
    {ITEM_SECTION, M::SEC_INS_MONO_GROUP, 56, FAMILY_INSERT, FAMILY_INSERT, false},
    {ITEM_SECTION, M::SEC_INS_STEREO_GROUP, 28, FAMILY_INSERT, FAMILY_INSERT, false},
    {ITEM_SECTION, M::SEC_INS_MONO_AUX, 56, FAMILY_INSERT, FAMILY_INSERT, false},
    {ITEM_SECTION, M::SEC_INS_STEREO_AUX, 28, FAMILY_INSERT, FAMILY_INSERT, false},
    {ITEM_SECTION, M::SEC_INS_MAIN, 6, FAMILY_INSERT, FAMILY_INSERT, false},
    {ITEM_SECTION, M::SEC_INS_MONO_MATRIX, 56, FAMILY_INSERT, FAMILY_INSERT, false},
    {ITEM_SECTION, M::SEC_INS_STEREO_MATRIX, 28, FAMILY_INSERT, FAMILY_INSERT, false},
    {ITEM_SECTION, M::SEC_LOCAL_OUTPUTS, 16, FAMILY_OUTPUT, FAMILY_OUTPUT, true},
    {ITEM_SECTION, M::SEC_PZ_OUTPUTS, 128, FAMILY_OUTPUT, FAMILY_OUTPUT, true},
    {ITEM_SECTION, M::SEC_TALKBACK, 1, FAMILY_INPUT, FAMILY_INPUT, false},
    {ITEM_SECTION, M::SEC_RACK, 32, FAMILY_INPUT, FAMILY_INPUT, true},
    {ITEM_SECTION, M::SEC_EXTERNAL_TALK, 4, FAMILY_INPUT, FAMILY_INPUT, false},
    {ITEM_SECTION, M::SEC_IO_MODULE_1, 128, FAMILY_OUTPUT, FAMILY_OUTPUT, true},
    {ITEM_SECTION, M::SEC_IO_MODULE_2, 128, FAMILY_OUTPUT, FAMILY_OUTPUT, true},
    {ITEM_SECTION, M::SEC_ZY_OUTPUTS, 40, FAMILY_OUTPUT, FAMILY_OUTPUT, true},
    {ITEM_SECTION, M::SEC_DYNAMICS, 32, FAMILY_INSERT, FAMILY_INSERT, false},
    {ITEM_SECTION, M::SEC_USB, 4, FAMILY_OUTPUT, FAMILY_OUTPUT, true},
    {ITEM_SECTION, M::SEC_MOD_MINI, 256, FAMILY_INPUT, FAMILY_OUTPUT, true},
};

// A patch entry takes kWireLength bytes and any other entry a single byte, so 96 input sources
// fill 288 bytes while 96 active states fill 96.
constexpr UWORD ItemBytes(const sStatusItem& item)
{
    return UWORD(item.mEntries * (item.mItem == ITEM_SECTION ? sAudioSource::kWireLength : 1));
}

// Adds up the table at compile time, starting at 1 for the version byte: 1 + 1797 sources * 3 + 99
// single bytes = 5491. The assertion below stops the build if a row is changed without the
// declared length.
constexpr UWORD StatusLength()
{
    UWORD length = 1;
    for (const sStatusItem& item : kStatusItems)
    {
        length = UWORD(length + ItemBytes(item));
    }
    return length;
}
static_assert(StatusLength() == cChannelMapper::kStatusLength, "the version-1 block is 5,491 bytes");

// Of the four USB entries in the block, just the first two are routed to the port.
constexpr UWORD kUSBRouted = 2;

// Judges an entry in its wire form by the first byte, the source type; the source number plays no
// part, so 0 is passed for it.
bool IsInsertSendAt(const UBYTE* bytes)
{
    return MakeAudioSource(bytes[0], 0).IsInsertSend();
}
} // namespace

// ---------------------------------------------------------------- the block

void cChannelMapper::AppendStatus(cJVNetMessage& message) const
{
    message.AppendDataBufferUBYTE(CHANNEL_MAPPER_VERSION);
    for (const sStatusItem& item : kStatusItems)
    {
        switch (item.mItem)
        {
        case ITEM_SECTION:
            AppendSection(message, eSection(item.mSection), item.mEntries);
            break;
        case ITEM_ACTIVE_STATES:
            for (bool active : mStore.Get<kPieceVirtualInputActive>())
            {
                message.AppendDataBufferUBYTE(active ? 1 : 0);
            }
            break;
        case ITEM_PORT:
            message.AppendDataBufferUBYTE(GetVirtualSoundCheckPort());
            break;
        case ITEM_RANGE_START:
            message.AppendDataBufferUBYTE(GetVirtualSoundCheckRangeStart());
            break;
        case ITEM_RANGE_END:
            message.AppendDataBufferUBYTE(GetVirtualSoundCheckRangeEnd());
            break;
        }
    }
}

bool cChannelMapper::IsArrayDirty(const bool* flags, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (flags[i])
        {
            return true;
        }
    }
    return false;
}

// True when anything has been marked since the last reset: a patch entry, a virtual input's active
// state, the virtual port or its range.
bool cChannelMapper::GetDirty() const
{
    return IsArrayDirty(mSectionDirty.data(), int(mSectionDirty.size())) ||
           IsArrayDirty(mVirtualInputActiveDirty.data(), int(mVirtualInputActiveDirty.size())) ||
           mVirtualPortDirty || mVirtualRangeDirty;
}

void cChannelMapper::ResetSceneUpdateDirty()
{
    mSectionDirty.fill(false);
    mVirtualInputActiveDirty.fill(false);
    mVirtualPortDirty = false;
    mVirtualRangeDirty = false;
}

// Any value but 0 turns tracking on. The dirty flags are cleared in both cases, so that tracking
// starts from a state in which nothing counts as changed.
void cChannelMapper::SetTrackingChanges(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: a tracking request carries no data: ignored", GetName());
        return;
    }
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    ResetSceneUpdateDirty();
}

// Checks a block before anything is read from it: first that a version byte exists, then the
// version, then the full length. The version goes before the length so that a block of another
// version is reported as such and not as too short. A longer block is accepted, and its extra
// bytes are not read.
bool cChannelMapper::AcceptsStatus(const cJVNetMessage& message, const char* versionTrace) const
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: a status of no bytes: ignored", GetName());
        return false;
    }
    if (message.GetDataBufferUBYTE(0) != CHANNEL_MAPPER_VERSION)
    {
        DEBUG_ERR_TRACE(versionTrace, int(message.GetDataBufferUBYTE(0)));
        return false;
    }
    if (message.GetLength() < kStatusLength)
    {
        DEBUG_ERR_TRACE("%s: a status of %d bytes, %d needed: ignored", GetName(), int(message.GetLength()),
                        int(kStatusLength));
        return false;
    }
    return true;
}

void cChannelMapper::GetStatus(const cJVNetMessage& request) const
{
    cJVNetMessage reply = nBlockMessage::Addressed(request.mConnectionId, request.mSource, GetHandle(), M_REPLY_OK);
    reply.SetMinCapacity(kStatusLength);
    AppendStatus(reply);
    SyscallSendMessage(reply);
}

// ---------------------------------------------------------------- recall

bool cChannelMapper::IsFamilyFiltered(UBYTE family) const
{
    switch (family)
    {
    case FAMILY_INPUT:
        return mRecallFilter.mInputPatchbay;
    case FAMILY_INSERT:
        return mRecallFilter.mInsertPatchbay;
    case FAMILY_OUTPUT:
        return mRecallFilter.mOutputPatchbay;
    default:
        return mRecallFilter.mVirtualSoundCheck;
    }
}

// Applies a block row by row to the live lists. The recall flags are raised only after the block
// has been accepted and stay up through FinishRecall, so whatever consults them sees the whole
// recall as one operation.
void cChannelMapper::SetStatus(cJVNetMessage& message, bool override)
{
    if (!AcceptsStatus(message, "Version number mismatch: %d"))
    {
        return;
    }
    mRecallOverride = override;
    mRecallInProgress = true;
    sRecallChanges changes;
    int position = 1;
    for (const sStatusItem& item : kStatusItems)
    {
        if (IsFamilyFiltered(item.mRecallFamily) && !override)
        {
            // A filtered row is not applied, but its bytes must still be stepped over. Leaving out
            // 96 input sources moves the position by 288; without that, the next row would read
            // them as its own.
            position += ItemBytes(item);
            continue;
        }
        RecallItem(item.mItem, eSection(item.mSection), message, position, changes);
    }
    // The port, range start and range end are separate rows, so the routing is done once after the
    // loop, when all of them are in place.
    if (changes.mVirtualSettings)
    {
        ReconfigureVirtualSoundCheckByMode();
    }
    FinishRecall(changes);
    mRecallInProgress = false;
    mRecallOverride = false;
}

// Routes only the side that the current virtual sound check mode affects: the module and PZ
// outputs, or the inputs. In any other mode nothing is routed.
void cChannelMapper::ReconfigureVirtualSoundCheckByMode()
{
    if (GetVirtualSoundCheckMode() == VSC_OUTPUTS)
    {
        ConfigureIOModule1OutputPatchBay();
        ConfigureIOModule2OutputPatchBay();
        ConfigurePZOutputPatchBay();
    }
    else if (GetVirtualSoundCheckMode() == VSC_INPUTS)
    {
        ConfigureInputPatchBay();
    }
}

// Stores one of the three single-byte settings and informs about it if it differs. An equal value
// returns early, so it causes neither an inform nor a new routing.
void cChannelMapper::RecallVirtualSetting(UBYTE item, UBYTE value, sRecallChanges& changes)
{
    UBYTE& held = item == ITEM_PORT         ? mStore.Get<kPieceVirtualPort>()
                  : item == ITEM_RANGE_START ? mStore.Get<kPieceRangeStart>()
                                             : mStore.Get<kPieceRangeEnd>();
    if (held == value)
    {
        return;
    }
    // A recalled port or range is not a change of the user's since tracking began.
    held = value;
    changes.mVirtualSettings = true;
    if (item == ITEM_PORT)
    {
        InformParameterUBYTE(0x1067, value);
    }
    else
    {
        // The range start is told as one more than the held value, and the end as it is held: 0
        // and 48 are told as 1 and 48.
        InformParameterUWORD(item == ITEM_RANGE_START ? 0x1002 : 0x1003,
                             UWORD(item == ITEM_RANGE_START ? value + 1 : value));
    }
}

void cChannelMapper::RecallItem(UBYTE item, eSection section, cJVNetMessage& message, int& position,
                                sRecallChanges& changes)
{
    if (item == ITEM_ACTIVE_STATES)
    {
        for (UBYTE i = 0; i < kNumberOfInputChannels; ++i)
        {
            // The position moves on for every channel, changed or not, because the next row starts
            // after all 96 bytes. An inform goes out only for a state that really changed.
            const bool on = message.GetDataBufferUBYTE(position++) != 0;
            if (SetVirtualInputActiveState(i, on))
            {
                InformBool(UWORD(0x1006 + i), on);
            }
        }
        return;
    }
    if (item != ITEM_SECTION)
    {
        RecallVirtualSetting(item, message.GetDataBufferUBYTE(position++), changes);
        return;
    }
    RecallSection(section, message, position, changes);
}

// Sends a list to the patch routine that suits it, which reads from position and moves it on, and
// notes in changes what FinishRecall has still to tell.
void cChannelMapper::RecallSection(eSection section, cJVNetMessage& message, int& position,
                                   sRecallChanges& changes)
{
    const sParameter* parameter = FindParameterOfSection(section);
    switch (section)
    {
    case SEC_INPUT_CHANNELS:
        // The patch call stands before the || on purpose. With the flag first, a flag already true
        // would skip the call, leaving the list unapplied and the position too early.
        changes.mInputs = InputChannelPatch(message, position) || changes.mInputs;
        return;
    case SEC_VIRTUAL_INPUTS:
        changes.mVirtual = VirtualInputChannelPatch(message, position) || changes.mVirtual;
        return;
    case SEC_VIRTUAL_OUTPUTS:
        // The virtual inputs come earlier in the block and share this flag, so it can already be
        // true here; the call still has to run.
        changes.mVirtual = VirtualSoundCheckOutputPatch(message, position) || changes.mVirtual;
        return;
    case SEC_INSERT_RETURN_1:
    case SEC_INSERT_RETURN_2:
        (section == SEC_INSERT_RETURN_1 ? changes.mInsert1 : changes.mInsert2) |=
            InsertReturnPatch(message, position, section == SEC_INSERT_RETURN_2);
        return;
    case SEC_RACK:
        if (StoreWholeSection(message, position, SEC_RACK, true))
        {
            ConfigureRackInputPatchBay();
            changes.mRack = true;
        }
        return;
    case SEC_DYNAMICS:
        changes.mDynamics = RouterOutputPatch(message, position, SEC_DYNAMICS, 32,
                                              GetChannelMapIndex(PORT_DYNAMICS_PROCESSOR), nullptr) ||
                            changes.mDynamics;
        return;
    case SEC_USB:
    {
        // Only the first two sources are compared and routed. Together with the step below, the
        // position passes all 4 entries, 12 bytes.
        const bool changed = RouterOutputPatch(message, position, SEC_USB, kUSBRouted,
                                               UWORD(GetChannelMapIndex(PORT_SERIAL_IO) + 2), nullptr);
        // The two entries no patch routes are passed over.
        position += int((GetSectionSize(SEC_USB) - kUSBRouted) * sAudioSource::kWireLength);
        if (changed)
        {
            InformSection(0x1117, SEC_USB);
        }
        return;
    }
    default:
        break;
    }
    if (parameter == nullptr)
    {
        return;
    }
    // The remaining lists are handled through their parameter entry. Changes to the two main lists
    // are only noted, since the stereo check in FinishRecall may tell them too; the others are
    // informed at once.
    const bool changed = HandlePatchAt(*parameter, message, position);
    if (section == SEC_EXT_MAIN)
    {
        changes.mMainExternalInputs = changed;
    }
    else if (section == SEC_INS_MAIN)
    {
        changes.mMainInsertReturns = changed;
    }
    else if (changed)
    {
        InformSection(MethodOf(*parameter), section);
    }
}

// Closes a recall: checks the recalled lists against the stereo rules, acts on what the checks
// flagged, and sends the informs that are still due. It works on complete lists, so it must not
// run before every row has been read.
void cChannelMapper::FinishRecall(const sRecallChanges& changes)
{
    sStereoFlags input;
    for (UBYTE pair = 0; pair < sIPStereoConfigurationData::kNumberOfInputPairs; ++pair)
    {
        if (mInputStereoConfiguration.mIsStereo[pair])
        {
            // The check gets the lower channel of the pair, so pair 3 is passed as channel 6. The
            // flags add up over all stereo pairs, and the follow-up is done once for all of them.
            ValidateInputsForStereoRules(UBYTE(2 * pair), input.mInputs, input.mVirtualInputs, input.mInsert1,
                                         input.mInsert2, input.mRack, input.mDynamics);
        }
    }
    sStereoFlags mains;
    if (mMixerConfiguration.mStereoLRChannels)
    {
        ValidateMains(mMixerConfiguration, mains);
    }
    // Rack and dynamics can be flagged by both the input and the mains check. They are combined
    // here and passed as false in the mains call below, so that they are handled once.
    TakeActionAfterInputStereoValidation(input.mInputs, input.mVirtualInputs, input.mInsert1, input.mInsert2,
                                         input.mRack || mains.mRack, input.mDynamics || mains.mDynamics);
    TakeActionAfterMainsStereoValidation(mains.mExternalInputs, mains.mInsertReturns, false, false);
    if (mains.mExternalInputs)
    {
        ConfigureMixExternalInputPatchBay();
    }
    if (mains.mInsertReturns)
    {
        ConfigureMixInsertReturnPatchBay();
    }
    // What the recall changed and the checks did not already tell.
    const bool rack = input.mRack || mains.mRack;
    const bool dynamics = input.mDynamics || mains.mDynamics;
    const struct
    {
        bool mRecalled;
        bool mTold;
        UWORD mMethod;
        eSection mSection;
    } kInforms[] = {
        {changes.mInputs, input.mInputs, 0x1000, SEC_INPUT_CHANNELS},
        {changes.mInsert1, input.mInsert1, 0x1069, SEC_INSERT_RETURN_1},
        {changes.mInsert2, input.mInsert2, 0x106A, SEC_INSERT_RETURN_2},
        {changes.mMainExternalInputs, mains.mExternalInputs, 0x1073, SEC_EXT_MAIN},
        {changes.mMainInsertReturns, mains.mInsertReturns, 0x107A, SEC_INS_MAIN},
        {changes.mRack, rack, 0x107D, SEC_RACK},
        {changes.mDynamics, dynamics, 0x1116, SEC_DYNAMICS},
    };
    // A list is informed here only if the recall changed it and its flag from the stereo check is
    // not set. If the inputs were recalled and the check also flagged them, the line for 0x1000 is
    // left out.
    for (const auto& inform : kInforms)
    {
        if (inform.mRecalled && !inform.mTold)
        {
            InformSection(inform.mMethod, inform.mSection);
        }
    }
    if (changes.mVirtual && !input.mVirtualInputs)
    {
        InformObjectsOfVirtualSoundCheckPatch();
    }
    // This comes last because the stereo actions above may still affect which FX returns and sends
    // are in use.
    CheckForLongReturnsSendsAndInsertedFX();
}

// ---------------------------------------------------------------- store update

bool cChannelMapper::IsStoreFamilySafe(UBYTE family) const
{
    const sStageBoxOtherSceneSafeRecallFilter& other = mSceneFilter.GetOtherSceneSafeRecallFilter();
    return other.IsSet(sStageBoxOtherSceneSafeRecallFilter::CHANNEL_MAPPER + family);
}

// Returns one flag per entry for sections and active states, but a single flag for the port and
// for the range. Range start and range end share theirs, so a change to either marks both.
const bool* cChannelMapper::ItemDirtyFlags(UBYTE item, eSection section) const
{
    switch (item)
    {
    case ITEM_SECTION:
        return mSections[section].mDirty;
    case ITEM_ACTIVE_STATES:
        return mVirtualInputActiveDirty.data();
    case ITEM_PORT:
        return &mVirtualPortDirty;
    default:
        return &mVirtualRangeDirty;
    }
}

// Merges the stored block into the image in place. The image comes in holding the live state, and
// an entry is overwritten where the stored one is to be kept. Both buffers must have the full
// block layout, because one offset, starting after the version byte, serves them both.
void cChannelMapper::MergeStoredItems(UBYTE* image, const UBYTE* stored) const
{
    const bool insertSafe = IsStoreFamilySafe(FAMILY_INSERT);
    UWORD offset = 1;
    for (const sStatusItem& item : kStatusItems)
    {
        const UWORD width = item.mItem == ITEM_SECTION ? sAudioSource::kWireLength : 1;
        const bool* dirty = ItemDirtyFlags(item.mItem, eSection(item.mSection));
        const bool familyFromStore = !IsStoreFamilySafe(item.mStoreFamily);
        for (UWORD i = 0; i < item.mEntries; ++i, offset = UWORD(offset + width))
        {
            UBYTE* live = image + offset;
            const UBYTE* kept = stored + offset;
            bool take;
            if (mTrackingChanges)
            {
                // While tracking, only the dirty flags decide and scene safes are ignored: an
                // entry not touched since tracking began goes back to its stored value. Port and
                // range rows have one flag, hence index 0.
                take = !dirty[item.mItem == ITEM_SECTION || item.mItem == ITEM_ACTIVE_STATES ? i : 0];
            }
            else
            {
                // Without tracking, a family whose safe bit is set keeps its live entries and the
                // others take the stored ones. There is one exception: with the insert family
                // safe, an output entry stays live if either version is an insert send. A local
                // output fed by an insert send thus stays live although the output family is not
                // safe.
                take = familyFromStore &&
                       !(insertSafe && item.mOutputType && (IsInsertSendAt(live) || IsInsertSendAt(kept)));
            }
            if (take)
            {
                memcpy(live, kept, width);
            }
        }
    }
}

// Answers a store update with a block merged from the live state and the stored block in the
// request. A fail reply goes back if tracking is on and nothing has changed, or if the request is
// not an acceptable block. Without tracking, the dirty flags are not asked.
void cChannelMapper::UpdateCurrentStore(const cJVNetMessage& request)
{
    if ((mTrackingChanges && !GetDirty()) || !AcceptsStatus(request, "Version number mismatch %d"))
    {
        cJVNetMessage empty =
            nBlockMessage::Addressed(request.mConnectionId, request.mSource, GetHandle(), M_REPLY_FAIL);
        SyscallSendMessage(empty);
        return;
    }
    cJVNetMessage reply = nBlockMessage::Addressed(request.mConnectionId, request.mSource, GetHandle(), M_REPLY_OK);
    reply.SetMinCapacity(kStatusLength);
    AppendStatus(reply);
    // The merge writes by fixed offsets into the reply's buffer, so the live block must have
    // exactly the expected length before it starts. The request's length was checked by
    // AcceptsStatus.
    if (reply.GetLength() != kStatusLength)
    {
        DEBUG_ERR_TRACE("%s: the status came out at %d bytes: no store update", GetName(), int(reply.GetLength()));
        return;
    }
    MergeStoredItems(reply.GetDataBuffer(), request.GetDataBuffer());
    SyscallSendMessage(reply);
}
