/*
 * Keeps one scene of this unit up to date through flags that the GUI side sets and that ticks and
 * replies act on. Construction seeks the recall object, and finding it starts the seek for the
 * scene manager. A tick turns a wanted refresh into one request, whose replies are counted to tell
 * header, filter, length and data apart until the scene goes to the owner. The reply method says
 * only success or failure, so the two waiting flags decide what an answer belongs to. A successful
 * add and a sent delete both ask for a fresh fetch.
 */
#include "TouchScreen/Forms/Scenes/EmbeddedPatchRecallInt.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecall.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecallFormBackend.h"

#include <cstdio>
#include <cstring>

cEmbeddedPatchRecallInt::cEmbeddedPatchRecallInt(const char* name, cEmbeddedRecallFormBackend* owner)
    : cSeekObject(name, 0, true, 0), mOwner(owner), mScene(std::make_unique<cStageBoxScene>())
{
    FindEmbeddedPatchRecall();
}

cEmbeddedPatchRecallInt::~cEmbeddedPatchRecallInt()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cEmbeddedPatchRecallInt::FindEmbeddedPatchRecall()
{
    // The host prefix brings its own slash: "host/" gives "host/Embedded Scene Recall", and an
    // empty prefix gives the bare object name.
    char path[kPathLength];
    std::snprintf(path, sizeof(path), "%s%s", nEmbeddedRecall::EngineHostPrefix().constData(),
                  nEmbeddedRecall::kRecallObjectName);
    SeekObject(path);
}

void cEmbeddedPatchRecallInt::FindPatchManager()
{
    char path[kPathLength];
    std::snprintf(path, sizeof(path), "%s%s", nEmbeddedRecall::EngineHostPrefix().constData(),
                  nEmbeddedRecall::kSceneManagerName);
    SeekObject(path);
}

// The seeks run one after the other, so the first call is taken as the recall object and a later
// one as the scene manager, without looking at the path. The connection is stored unchecked;
// whoever sends later compares it with kNoConnection first.
void cEmbeddedPatchRecallInt::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    if (!mFoundEmbeddedPatchRecall)
    {
        mRecallConnection = connectionId;
        mRecallHandle = handle;
        // Set before the next seek starts, or its answer would overwrite the recall object's
        // address.
        mFoundEmbeddedPatchRecall = true;
        FindPatchManager();
        return;
    }
    mSceneManagerConnection = connectionId;
    mSceneManagerHandle = handle;
    mFoundSceneManager = true;
}

// Only marks the work. A fetch already under way runs to its end first, because ActionTick waits
// for mWaitingForScene to clear.
void cEmbeddedPatchRecallInt::ClearCurrentPatch(UWORD scene)
{
    mScene->Reset();
    mHostScene = scene;
    mRefreshWanted = true;
}

void cEmbeddedPatchRecallInt::Send(UWORD connection, UWORD handle, UWORD method, cJVNetMessage& message)
{
    message.mConnectionId = connection;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = method;
    SyscallSendMessage(message);
}

void cEmbeddedPatchRecallInt::GetScene(UWORD scene)
{
    cJVNetMessage request;
    request.AppendDataBufferUWORD(scene);
    // From 0, so that the first reply is read as the header.
    mReplyCounter = 0;
    mWaitingForScene = true;
    Send(mSceneManagerConnection, mSceneManagerHandle, M_GET_SCENE, request);
}

void cEmbeddedPatchRecallInt::ActionTick()
{
    // mHostScene starts at 0xFFFF, above kLastScene (499), so nothing is fetched before a scene
    // has been chosen.
    if (mFoundSceneManager && mSceneManagerConnection != kNoConnection && !mWaitingForScene && mRefreshWanted &&
        mHostScene <= nEmbeddedRecall::kLastScene)
    {
        // Cleared before the request, so a refresh asked for while replies are still coming in
        // stays set and leads to another fetch.
        mRefreshWanted = false;
        GetScene(mHostScene);
    }
}

void cEmbeddedPatchRecallInt::EntrypointMessage(cJVNetMessage& message)
{
    // A running fetch has first claim on success and failure replies; other methods go on to the
    // base class.
    if (mWaitingForScene)
    {
        if (message.mMethod == M_REPLY_OK)
        {
            SceneGotInfo(message);
            return;
        }
        if (message.mMethod == M_REPLY_FAIL)
        {
            PatchDoesNotExist();
            return;
        }
    }
    else if (mWaitingForAddObjectToPatch && (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL))
    {
        if (message.mMethod == M_REPLY_OK)
        {
            // The scene held here predates the add, so it is read again.
            mRefreshWanted = true;
            mWaitingForAddObjectToPatch = false;
        }
        else
        {
            DEBUG_ERR_TRACE("Failed to add object to scene");
        }
        return;
    }
    else if (mWaitingForAddObjectToPatch && message.mMethod > M_LAST_BASE_METHOD)
    {
        DEBUG_ERR_TRACE("Unexpected reply in mWaitingForAddObjectToPatch: %d", message.mMethod);
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

void cEmbeddedPatchRecallInt::SceneGotInfo(const cJVNetMessage& message)
{
    const UBYTE step = mReplyCounter;
    // Stops at 255: wrapping to 0 would make a data reply of a long scene pass for a new header.
    if (mReplyCounter < 0xFF)
    {
        ++mReplyCounter;
    }
    if (step == 0)
    {
        ExtractSceneHeader(message);
    }
    else if (step < kLengthStep)
    {
        ExtractSceneFilter(message);
    }
    else if (step == kLengthStep)
    {
        ExtractSceneDataLength(message);
    }
    else
    {
        ExtractSceneData(message);
    }
}

void cEmbeddedPatchRecallInt::ExtractSceneHeader(const cJVNetMessage& message)
{
    mReceived = 0;
    mDataLength = 0;
    mScene->Reset();
    mScene->mHeader.UnpackJVNetMessage(message);
}

// The counter has already moved on when this runs: the reply at step 1 finds it at 2 and passes 1,
// the step itself.
void cEmbeddedPatchRecallInt::ExtractSceneFilter(const cJVNetMessage& message)
{
    // Steps 1 to 8 are the parts of the same numbers.
    mScene->mRecallFilter.GetPartFromJVNetMessage(mReplyCounter - 1, message, 0);
}

void cEmbeddedPatchRecallInt::ExtractSceneDataLength(const cJVNetMessage& message)
{
    // A reply too short for the four-byte length counts as 0 and ends like an empty scene.
    mDataLength = message.GetLength() >= 4 ? message.GetDataBufferULONG(0) : 0;
    if (!cSceneData::IsAcceptableLength(mDataLength))
    {
        DEBUG_ERR_TRACE("Scene %d announces %lu bytes: shown without embedded recalls", mHostScene,
                        static_cast<unsigned long>(mDataLength));
        PatchDoesNotExist();
        return;
    }
    mScene->mSceneData.Reset();
    // No data reply will follow to end the fetch, so it ends here.
    if (mDataLength == 0)
    {
        EndFetch();
    }
}

void cEmbeddedPatchRecallInt::ExtractSceneData(const cJVNetMessage& message)
{
    // mReceived is the running total. With 600 bytes announced, replies of 400 and 200 complete
    // the scene, while a total of 601 gives it up.
    if (!mScene->mSceneData.UnpackJVNetMessage(message, mReceived) || mReceived > mDataLength)
    {
        DEBUG_ERR_TRACE("Scene %d came with more data than announced: shown without embedded recalls", mHostScene);
        PatchDoesNotExist();
        return;
    }
    if (mReceived == mDataLength)
    {
        EndFetch();
    }
}

void cEmbeddedPatchRecallInt::EndFetch()
{
    // Cleared before the owner is called. The owner gets a reference to mScene, which the next
    // fetch resets in place.
    mWaitingForScene = false;
    if (mOwner != nullptr)
    {
        mOwner->GotNewPatch(*mScene);
    }
}

// Ends a fetch that failed or was given up. Only the scene data is emptied, and the owner is still
// told, so it does not wait for a scene that will not come.
void cEmbeddedPatchRecallInt::PatchDoesNotExist()
{
    mScene->mSceneData.Reset();
    EndFetch();
}

void cEmbeddedPatchRecallInt::storeEmbeddedRecall(int hostScene, const QString& unitName, int targetScene, int delay)
{
    if (mRecallConnection == kNoConnection || mSceneManagerConnection == kNoConnection || !mFoundSceneManager)
    {
        return;
    }
    // The alias is a display name, so it is sent as "Local Unit". Other names are cut to 16 bytes
    // after conversion, not 16 characters.
    const QByteArray name = unitName == nEmbeddedRecall::LOCAL_UNIT_ALIAS()
                                ? QByteArray(nEmbeddedRecall::kLocalUnit)
                                : unitName.toLocal8Bit().left(nEmbeddedRecall::kUnitNameLength);
    cJVNetMessage settings;
    settings.AppendDataBufferUWORD(UWORD(targetScene));
    settings.AppendDataBufferUWORD(UWORD(delay));
    settings.AppendDataBufferString(name.constData());
    // The settings go out first, because the add that follows names only the recall object and
    // carries neither target nor delay. Both methods are number 256; the destination tells them
    // apart.
    Send(mRecallConnection, mRecallHandle, M_SET_SETTINGS, settings);

    cJVNetMessage add;
    add.AppendDataBufferUWORD(UWORD(hostScene));
    add.AppendDataBufferString(nEmbeddedRecall::kRecallObjectName);
    add.AppendDataBufferUBYTE(0);
    add.AppendDataBufferUBYTE(0);
    mWaitingForAddObjectToPatch = true;
    Send(mSceneManagerConnection, mSceneManagerHandle, M_ADD_OBJECT_TO_SCENE, add);
}

void cEmbeddedPatchRecallInt::DeleteEmbeddedPatchRecall(int hostScene, int index)
{
    if (!mFoundSceneManager || mSceneManagerConnection == kNoConnection)
    {
        return;
    }
    cJVNetMessage request;
    request.AppendDataBufferUWORD(UWORD(hostScene));
    request.AppendDataBufferUWORD(UWORD(index));
    Send(mSceneManagerConnection, mSceneManagerHandle, M_DELETE_EMBEDDED_RECALL, request);
    // The fetch itself goes out on a later tick, behind the delete request.
    mRefreshWanted = true;
}
