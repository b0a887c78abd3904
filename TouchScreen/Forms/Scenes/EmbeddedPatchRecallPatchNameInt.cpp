/*
 * Turns the latest chosen scene into a name for the owner, with at most one header request out at
 * a time. The constructor picks the path from the kind of unit and starts the seek; until that
 * succeeds, a chosen scene simply stays pending. A tick then sends the request, and the reply
 * releases the next one. Choices made in between are not queued: only the last one counts.
 */
#include "TouchScreen/Forms/Scenes/EmbeddedPatchRecallPatchNameInt.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecallFormBackend.h"

#include <cstdio>
#include <cstring>

using namespace nEmbeddedRecall;

cEmbeddedPatchRecallPatchNameInt::cEmbeddedPatchRecallPatchNameInt(const char* name,
                                                                   cEmbeddedRecallFormBackend* owner,
                                                                   const QString& unitName, eBoxType boxType)
    : cSeekObject(name, 2, true, 0), mOwner(owner), mBoxType(boxType)
{
    // mBoxType must be set by now, since it selects the path. The temporary byte array lives until
    // the call returns.
    FindPatchManager(unitName.toLocal8Bit().constData());
}

cEmbeddedPatchRecallPatchNameInt::~cEmbeddedPatchRecallPatchNameInt()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cEmbeddedPatchRecallPatchNameInt::FindPatchManager(const char* unitName)
{
    char path[kPathLength];
    switch (mBoxType)
    {
    case BOX_TYPE_THIS_UNIT:
        // unitName is not used for this unit, and the prefix already ends in its slash, unlike the
        // unit names below.
        std::snprintf(path, sizeof(path), "%s%s", EngineHostPrefix().constData(), kSceneManagerName);
        break;
    case BOX_TYPE_QRM:
    case BOX_TYPE_TRELON:
        std::snprintf(path, sizeof(path), "%s/%s", unitName, kSceneManagerName);
        break;
    case BOX_TYPE_PELLIX:
        std::snprintf(path, sizeof(path), "%s/%s", unitName, kUnitSceneManagerName);
        break;
    default:
        DEBUG_ERR_TRACE("Unknown Box Type %d", int(mBoxType));
        // Without a seek mFound stays false, so no request is ever sent for such a unit.
        return;
    }
    SeekObject(path);
}

void cEmbeddedPatchRecallPatchNameInt::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    // A failed seek also leaves mFound false, and a pending scene is then not asked for.
    if (connectionId == kNoConnection)
    {
        DEBUG_ERR_TRACE("Failed To Find %s", path != nullptr ? path : "");
        return;
    }
    mSceneManagerConnection = connectionId;
    mSceneManagerHandle = handle;
    mFound = true;
}

// Marks the scene pending even if it is the same as before, so its name is read again.
void cEmbeddedPatchRecallPatchNameInt::SetCurrentScene(UWORD scene)
{
    mCurrentScene = scene;
    mPending = true;
}

void cEmbeddedPatchRecallPatchNameInt::ActionTick()
{
    // mPending stays set until the reply, so mRequestOutstanding is what keeps each tick from
    // sending the request again.
    if (mFound && mPending && !mRequestOutstanding)
    {
        mRequestedScene = mCurrentScene;
        GetSceneHeader(mCurrentScene);
        mRequestOutstanding = true;
    }
}

void cEmbeddedPatchRecallPatchNameInt::GetSceneHeader(UWORD scene)
{
    if (mBoxType > BOX_TYPE_PELLIX)
    {
        DEBUG_ERR_TRACE("Unknown Box Type %d", int(mBoxType));
        return;
    }
    cJVNetMessage request;
    request.mConnectionId = mSceneManagerConnection;
    request.mDestination = mSceneManagerHandle;
    request.mSource = GetHandle();
    request.mMethod = M_GET_SCENE_HEADER;
    request.AppendDataBufferUWORD(scene);
    SyscallSendMessage(request);
}

void cEmbeddedPatchRecallPatchNameInt::EntrypointMessage(cJVNetMessage& message)
{
    // Needs mPending still set from the request; other messages go to the base class.
    if (mFound && mPending && (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL))
    {
        GotSceneHeader(message);
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

void cEmbeddedPatchRecallPatchNameInt::GotSceneHeader(const cJVNetMessage& message)
{
    if (message.mMethod == M_REPLY_OK)
    {
        // The name is the text at the start of the data; one without its NUL ends with the data.
        const UBYTE* const data = message.GetDataBuffer();
        const size_t length = data != nullptr ? message.GetLength() : 0;
        // The length check keeps memchr away from a null buffer. Data of 'A', 'c', 't', 0 and more
        // bytes gives a name length of 3.
        const void* const nul = length > 0 ? std::memchr(data, 0, length) : nullptr;
        const size_t nameLength = nul != nullptr ? size_t(static_cast<const UBYTE*>(nul) - data) : length;
        if (mOwner != nullptr)
        {
            mOwner->SetAddPatchName(QString::fromUtf8(reinterpret_cast<const char*>(data), int(nameLength)));
        }
    }
    else
    {
        DEBUG_ERR_TRACE("GetSceneHeader Failed %d", mCurrentScene);
    }
    // Reached after a failure too, so one refused scene does not block later ones. If 7 is chosen
    // while 5 is out, 7 stays pending; going back to 5 before the reply needs no second request.
    mRequestOutstanding = false;
    // A scene chosen while the request was out is asked for on the next tick, so the name shown is its own.
    mPending = mCurrentScene != mRequestedScene;
}
