/*
 * Keeps six rotary blocks, a time-out and three flags in guarded storage, with the blocks mirrored
 * in mBlocks, and answers messages that read, set or merge them. EntrypointMessage handles the
 * whole-status messages and passes the rest to ParameterMessage, which checks the length, stores
 * the value and forwards the message to linked objects. Changes to live blocks run through
 * StoreBlock so that memory and storage agree. A recall writes into the live blocks, while a scene
 * store works on a copy and sends the result back.
 */
#include "Surface/Core/SoftRotaries/SoftRotaryControlManager.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

using namespace nSoftRotary;

namespace
{
constexpr int kRotaries = kNumberOfRotaries;

// Rotaries 1 and 4 set the selected channel's compressor ratio, 2 and 5 its threshold, 3 and 6 its gain.
sSoftControlBlock DefaultBlock(int block)
{
    static constexpr eControlType kTypes[] = {SRCT_COMP_RATIO, SRCT_COMP_THRESHOLD, SRCT_COMP_GAIN};
    static constexpr eRGBLEDColours kColours[] = {RGB_LED_CYAN, RGB_LED_GREEN, RGB_LED_RED};
    sSoftControlBlock value;
    // The remainder repeats the pattern of three: block 4 gives 1, so it gets the threshold and
    // green, as block 1 does. The strip keys and the FX unit keep their struct defaults.
    value.mControlType = kTypes[block % 3];
    value.mBehaviour = SRBB_FOLLOW_SEL;
    value.mColour = kColours[block % 3];
    return value;
}
} // namespace

cSoftRotaryControlManager::cSoftRotaryControlManager(cNonVolatileStorageManager& storage,
                                                     const cSurfaceSceneSafesOrRecallFilter& storeFilter)
    : cNetObject(kName, kNumberOfParameters), mStoreFilter(storeFilter)
{
    mRecallSafes.Reset();
    mChanged.Reset();
    // When the stored contents are taken over, the block images are decoded into mBlocks. The
    // time-out and the flags need no such step because they are read straight from the storage.
    if (mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        for (int block = 0; block < kRotaries; ++block)
        {
            mBlocks[block] = ReadSoftControlBlockImage(mStored.Get<kImagesPiece>().mBytes[block]);
        }
    }
    else
    {
        LoadDefaults();
        InformObjectsOfNewSettings();
        // The guards go in last, after the defaults have filled the pieces they enclose.
        mStored.WriteGuards();
    }
    mTrackingChanges = false;
    // LoadDefaults marks all six blocks as changed, so the flags are cleared again and a new
    // object starts with nothing changed.
    mChanged.Reset();
}

cSoftRotaryControlManager::~cSoftRotaryControlManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- settings

void cSoftRotaryControlManager::LoadDefaults()
{
    for (int block = 0; block < kRotaries; ++block)
    {
        StoreBlock(block, DefaultBlock(block));
        mChanged.mFlags[block] = true;
    }
    mStored.Get<kTimeOutPiece>() = kDefaultTimeOut;
    for (int flag = 0; flag < kNumberOfFlags; ++flag)
    {
        Flag(flag) = 0;
    }
}

// Both copies are written together. Writing mBlocks alone would leave the old block in the
// storage, and the next start would bring it back.
void cSoftRotaryControlManager::StoreBlock(int block, const sSoftControlBlock& value)
{
    mBlocks[block] = value;
    WriteSoftControlBlockImage(mStored.Get<kImagesPiece>().mBytes[block], value);
}

// Maps flags 0, 1 and 2 to storage pieces 2, 3 and 4, which follow the images and the time-out.
// Get takes its index at compile time, hence the switch. Any other number lands on the third flag,
// so callers must pass 0 to 2.
UBYTE& cSoftRotaryControlManager::Flag(int flag)
{
    switch (flag)
    {
    case 0: return mStored.Get<2>();
    case 1: return mStored.Get<3>();
    default: return mStored.Get<4>();
    }
}

const UBYTE& cSoftRotaryControlManager::Flag(int flag) const
{
    // The cast lets both overloads share one switch. The result is const again on return, so
    // callers cannot write through it.
    return const_cast<cSoftRotaryControlManager*>(this)->Flag(flag);
}

bool cSoftRotaryControlManager::GetFlag(int flag) const
{
    return Flag(flag) != 0;
}

void cSoftRotaryControlManager::SetRecallSafe(int block, bool safe)
{
    // A block number outside 0 to 5 is ignored.
    if (block >= 0 && block < kRotaries)
    {
        mRecallSafes.mFlags[block] = safe;
    }
}

void cSoftRotaryControlManager::PackBlocks(cJVNetMessage& message, const tSoftControlBlocks& blocks) const
{
    for (int block = 0; block < kRotaries; ++block)
    {
        PackSoftControlBlock(message, blocks[block]);
    }
}

void cSoftRotaryControlManager::InformObjectsOfNewSettings()
{
    cJVNetMessage message;
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = M_BLOCKS;
    // All six blocks travel in one message of 48 bytes, even if a single one has changed.
    PackBlocks(message, mBlocks);
    InformOtherObjects(message);
}

void cSoftRotaryControlManager::InformObjectsOfNewTimeOutSetting()
{
    cJVNetMessage message;
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = M_TIME_OUT;
    message.AppendDataBufferUWORD(GetTimeOut());
    InformOtherObjects(message);
}

// Expects the 48 bytes its caller has checked for. The position moves on by 8 per block, so block
// 2 is read from byte 16. Equal blocks are skipped, which spares a storage write and keeps a mere
// repeat from marking them as changed.
void cSoftRotaryControlManager::SetSoftRotaryBlocks(const cJVNetMessage& message)
{
    UWORD position = 0;
    for (int block = 0; block < kRotaries; ++block)
    {
        const sSoftControlBlock value = UnpackSoftControlBlock(message, position);
        if (value != mBlocks[block])
        {
            StoreBlock(block, value);
            mChanged.mFlags[block] = true;
        }
    }
}

void cSoftRotaryControlManager::SetTimeOut(const cJVNetMessage& message)
{
    mStored.Get<kTimeOutPiece>() = message.GetDataBufferUWORD(0);
}

void cSoftRotaryControlManager::SetFlag(const cJVNetMessage& message)
{
    // The method number gives the flag: M_THIRD_FLAG minus M_FIRST_FLAG is 2. The value is brought
    // down to 0 or 1 before it is stored.
    Flag(message.mMethod - M_FIRST_FLAG) = UBYTEToBool(message.GetDataBufferUBYTE(0)) ? 1 : 0;
}

// ---------------------------------------------------------------- scenes

sSoftRotarySceneSafeRecallFilters cSoftRotaryControlManager::GetSceneSafeRecallFilter(bool storing) const
{
    if (!storing)
    {
        return mRecallSafes;
    }
    // In both filters a set flag means that the present block is kept, so the changed flags can
    // serve directly as a store filter.
    return mTrackingChanges ? mChanged : mStoreFilter.mSoftRotaries;
}

// A full status is 49 bytes: the version and six blocks of 8. A single byte with version 3 also
// passes, since SetStatus stops at the version; 20 bytes with version 2 fail, and so does an empty
// message. Without this check SetStatus could unpack beyond the data.
bool cSoftRotaryControlManager::IsReadableStatus(const cJVNetMessage& message) const
{
    // Another version is not read beyond its version byte.
    const bool readable = message.GetLength() >= kStatusLength ||
                          (message.GetLength() >= 1 && message.GetDataBufferUBYTE(0) != kStatusVersion);
    if (!readable)
    {
        DEBUG_ERR_TRACE("%s: a status of %d bytes, %d needed: nothing changed", GetName(),
                        int(message.GetLength()), int(kStatusLength));
    }
    return readable;
}

// Applies a status that IsReadableStatus has accepted. The blocks argument is mBlocks itself for a
// live change and the caller's copy for a store; a store touches neither the storage, the changed
// flags nor the linked objects.
void cSoftRotaryControlManager::SetStatus(const cJVNetMessage& message, bool storing, bool ignoreSafes,
                                          tSoftControlBlocks& blocks)
{
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version != kStatusVersion)
    {
        DEBUG_ERR_TRACE("Soft Rotary Control Manager - Not Implemented in Version %d, Loading Defaults", version);
        // A stored scene that cannot be read keeps the present blocks in the new store: the live
        // settings are no part of a store.
        if (!storing)
        {
            LoadDefaults();
            InformObjectsOfNewSettings();
        }
        return;
    }
    const sSoftRotarySceneSafeRecallFilters keep = GetSceneSafeRecallFilter(storing);
    UWORD position = 1;
    for (int block = 0; block < kRotaries; ++block)
    {
        // Unpacked before the filter is tested: a kept block must still move the position on, or
        // the blocks after it would be read from the wrong bytes.
        const sSoftControlBlock value = UnpackSoftControlBlock(message, position);
        if ((ignoreSafes || !keep.IsSet(block)) && value != blocks[block])
        {
            blocks[block] = value;
            if (!storing)
            {
                // Here blocks is mBlocks, so this repeats the assignment and adds the storage
                // image.
                StoreBlock(block, value);
                mChanged.mFlags[block] = true;
            }
        }
    }
    if (!storing)
    {
        InformObjectsOfNewSettings();
    }
}

// Answers the sender with the version byte and six blocks, the same form SetStatus takes in. It
// serves the live blocks as well as the merged copy of a store.
void cSoftRotaryControlManager::GetStatus(const cJVNetMessage& message, const tSoftControlBlocks& blocks)
{
    cJVNetMessage reply;
    reply.mConnectionId = message.mConnectionId;
    reply.mDestination = message.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    reply.AppendDataBufferUBYTE(kStatusVersion);
    PackBlocks(reply, blocks);
    SyscallSendMessage(reply);
}

// Merges present blocks into the stored scene the message carries and replies with the result; the
// live blocks stay as they are. With tracking on and block 2 alone changed, the reply holds block
// 2 from mBlocks and the other five from the message.
void cSoftRotaryControlManager::UpdateCurrentStore(const cJVNetMessage& message)
{
    // Tracking without a single change leaves nothing to merge, so the request is answered with a
    // failure.
    if (mTrackingChanges && !mChanged.AreAnyFiltersSet())
    {
        SendReply(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    }
    if (!IsReadableStatus(message))
    {
        SendReply(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    }
    tSoftControlBlocks copy;
    for (int block = 0; block < kRotaries; ++block)
    {
        // The copy starts as the present blocks because SetStatus overwrites just those the filter
        // does not keep.
        copy[block] = mBlocks[block];
    }
    SetStatus(message, true, false, copy);
    GetStatus(message, copy);
}

void cSoftRotaryControlManager::SetTrackingChanges(const cJVNetMessage& message)
{
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    // Cleared when tracking goes on and when it goes off, so changes from before do not count in
    // the new period.
    mChanged.Reset();
}

// ---------------------------------------------------------------- messages

void cSoftRotaryControlManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (IsReadableStatus(message))
        {
            // Setting the whole status ignores the safes; a recall keeps the safe blocks.
            SetStatus(message, false, message.mMethod == M_ALL_SET_CURRENT_STORE, mBlocks);
        }
        return;
    case M_ALL_GET_CURRENT_STORE: GetStatus(message, mBlocks); return;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        LoadDefaults();
        InformObjectsOfNewSettings();
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE: UpdateCurrentStore(message); return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            SetTrackingChanges(message);
        }
        return;
    default: break;
    }
    ParameterMessage(message);
}

void cSoftRotaryControlManager::ParameterMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_BLOCKS:
        // A message that is too short changes nothing and is not passed on.
        if (cAudioDriver::HasPayload(message, kBlocksMessageLength, GetName()))
        {
            SetSoftRotaryBlocks(message);
            InformOtherObjects(message);
        }
        return;
    case M_TIME_OUT:
        if (cAudioDriver::HasPayload(message, 2, GetName()))
        {
            SetTimeOut(message);
            InformOtherObjects(message);
        }
        return;
    case M_FIRST_FLAG:
    case M_SECOND_FLAG:
    case M_THIRD_FLAG:
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            SetFlag(message);
            InformOtherObjects(message);
        }
        return;
    default: cNetObject::EntrypointMessage(message); return;
    }
}

// Brings one object up to date with one parameter: sourceMethod picks the value and
// destinationMethod is the method it is sent under. Other parameters are left to the base class,
// and that return skips the send at the end.
void cSoftRotaryControlManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                UWORD sourceMethod)
{
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    switch (sourceMethod)
    {
    case M_BLOCKS: PackBlocks(message, mBlocks); break;
    case M_TIME_OUT: message.AppendDataBufferUWORD(GetTimeOut()); break;
    case M_FIRST_FLAG:
    case M_SECOND_FLAG:
    case M_THIRD_FLAG: message.AppendDataBufferUBYTE(Flag(sourceMethod - M_FIRST_FLAG)); break;
    default: cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod); return;
    }
    SyscallSendMessage(message);
}
