/*
 * Resolves a path to a connection and handle, one find at a time, and gives the result to
 * FoundObject. A find starts with a new tag and is answered from the cache or the registry's names
 * when possible, by a reply the object queues to itself; otherwise a request goes to the registry.
 * Either way the answer comes in through EntrypointMessage, which accepts it only while mSeeking
 * is set and its tag, if it has one, matches.
 */
#include "JVNet/Core/SeekObject.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/StringFunctions.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

namespace
{
// A cached answer carries a third byte, so that it is not cached again: the
// low byte of its find's tag. A registry's answer carries the handle and, when
// asked with one, the tag.
constexpr UWORD kRegistryAnswerLength = 2;
constexpr UWORD kCachedAnswerLength = 3;
constexpr UWORD kTaggedAnswerLength = 4;
constexpr UWORD kTaggedFailureLength = 2;
} // namespace

// A cacheSize of 0 leaves mCache null: the cache methods then do nothing or report a miss, and
// finds that reach SeekObject go to the registry.
cSeekObject::cSeekObject(const char* name, int numberOfParameters, bool tickScan, UWORD cacheSize)
    : cNetObject(name, UWORD(numberOfParameters), tickScan, false),
      mCache(cacheSize > 0 ? new cObjectHandleCache(cacheSize) : nullptr)
{
}

cSeekObject::~cSeekObject() = default;

void cSeekObject::ClearObjectCache(UWORD connectionId)
{
    if (mCache)
    {
        mCache->ClearObjectCache(connectionId);
    }
}

bool cSeekObject::TryCacheFind(const char* path, UWORD& connectionId, UWORD& handle)
{
    return mCache ? mCache->TryCacheFind(path, connectionId, handle) : false;
}

void cSeekObject::AddObjectToCache(const char* path, UWORD connectionId, UWORD handle)
{
    if (mCache)
    {
        mCache->AddObjectToCache(path, connectionId, handle);
    }
}

// Fills in an answer that looks as if the registry had sent it, so cached and asked-for answers
// share one handler. mFindTag must already be the new find's: with tag 0x0123, bytes 0 and 1 hold
// the handle and byte 2 holds 0x23.
void cSeekObject::PrepareFoundReply(UWORD connectionId, UWORD handle)
{
    mFoundReply.mConnectionId = connectionId;
    mFoundReply.mDestination = mHandle;
    mFoundReply.mSource = kRegistryHandle;
    mFoundReply.mMethod = M_REPLY_OK;
    mFoundReply.SetLength(kCachedAnswerLength);
    mFoundReply.SetDataBufferUWORD(handle, 0);
    mFoundReply.SetDataBufferUBYTE(UBYTE(mFindTag & 0xFF), 2);
}

// The length tells which form of tag to compare. An OK answer of 0 or 1 bytes passes as untagged,
// which lets EntrypointMessage end the find as failed.
bool cSeekObject::IsAnswerToThisFind(const cJVNetMessage& message) const
{
    const UWORD length = message.GetLength();
    if (message.mMethod == M_REPLY_FAIL)
    {
        return length < kTaggedFailureLength || message.GetDataBufferUWORD(0) == mFindTag;
    }
    if (length == kCachedAnswerLength)
    {
        return message.GetDataBufferUBYTE(2) == UBYTE(mFindTag & 0xFF);
    }
    return length < kTaggedAnswerLength || message.GetDataBufferUWORD(2) == mFindTag;
}

void cSeekObject::SetSeekPath(const char* path)
{
    // FoundObject hands out the seek path itself, and a retry may pass it straight back.
    if (path != mSeekPath)
    {
        strlcpy(mSeekPath, path, sizeof(mSeekPath));
    }
}

bool cSeekObject::SeekObject(const char* path)
{
    if (mSeeking)
    {
        return true;
    }
    SetSeekPath(path);
    UWORD connectionId = kNoConnection;
    UWORD handle = kNoHandle;
    ++mFindTag;
    if (TryCacheFind(mSeekPath, connectionId, handle))
    {
        PrepareFoundReply(connectionId, handle);
        mSeeking = true;
        if (gRegistryRouter != nullptr)
        {
            gRegistryRouter->AddMessageToMessageBuffer(mFoundReply);
        }
        WakeSyscallThread();
        return false;
    }
    // Set before the request goes out, since an answer arriving with mSeeking false is dropped.
    mSeeking = true;
    FindObject(mSeekPath);
    return false;
}

bool cSeekObject::FindLocalSeekRemote(const char* path)
{
    if (mSeeking)
    {
        return true;
    }
    if (strchr(path, '/') == nullptr && gRegistryRouter != nullptr)
    {
        SyscallMessagesPollLock();
        const UWORD handle = gRegistryRouter->GetHandle(path);
        SyscallMessagesPollUnLock();
        if (handle != kNoHandle)
        {
            SetSeekPath(path);
            ++mFindTag;
            PrepareFoundReply(kLocalConnection, handle);
            mSeeking = true;
            gRegistryRouter->AddMessageToStartOfMessageBuffer(mFoundReply);
            WakeSyscallThread();
            return false;
        }
    }
    // mSeeking was false above, so this starts a find and the result is false here too.
    SeekObject(path);
    return false;
}

void cSeekObject::FindObject(const char* path)
{
    // The message is reused for each request and the appends add to its data, so it is emptied
    // first.
    mReplyMessage.SetLength(0);
    mReplyMessage.mConnectionId = kLocalConnection;
    mReplyMessage.mDestination = kRegistryHandle;
    mReplyMessage.mSource = mHandle;
    mReplyMessage.mMethod = M_REG_FIND_OBJECT;
    mReplyMessage.AppendDataBufferString(path);
    mReplyMessage.AppendDataBufferUWORD(mFindTag);
    SyscallSendMessage(mReplyMessage);
}

void cSeekObject::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_REPLY_FAIL:
        if (mSeeking && IsAnswerToThisFind(message))
        {
            // Cleared before the call, so that FoundObject may start the next find from inside;
            // SeekObject would otherwise return true and do nothing.
            mSeeking = false;
            FoundObject(mSeekPath, kNoConnection, kNoHandle);
        }
        break;
    case M_REPLY_OK:
    {
        if (!mSeeking || !IsAnswerToThisFind(message))
        {
            break;
        }
        mSeeking = false;
        // A malformed answer ends the find as failed rather than leaving it open for good.
        if (message.GetLength() < kRegistryAnswerLength)
        {
            DEBUG_ERR_TRACE("Short find answer for %s: %d bytes", GetName(), message.GetLength());
            FoundObject(mSeekPath, kNoConnection, kNoHandle);
            break;
        }
        const UWORD handle = message.GetDataBufferUWORD(0);
        // Lengths 2 and 4 come from a registry; 3 marks an answer this object made itself.
        if (mCache && (message.GetLength() == kRegistryAnswerLength || message.GetLength() == kTaggedAnswerLength))
        {
            AddObjectToCache(mSeekPath, message.mConnectionId, handle);
        }
        FoundObject(mSeekPath, message.mConnectionId, handle);
        break;
    }
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cSeekObject::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    cNetObject::ConnectionTerminated(connectionId, lostComms);
    // Without this, later finds would still be answered with handles on the ended connection.
    ClearObjectCache(connectionId);
}
