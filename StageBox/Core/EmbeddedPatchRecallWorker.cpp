#include "StageBox/Core/EmbeddedPatchRecallWorker.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

cEmbeddedPatchRecallWorker::cEmbeddedPatchRecallWorker(const char* name, const QHostAddress& target,
                                                       eBoxType boxType, UWORD scene, UBYTE roleID, UWORD delay)
    : cSeekObject(name, 0, true, 0), mTarget(target), mBoxType(boxType), mScene(scene), mRoleID(roleID),
      mDelayCount(DelayInTicks(delay))
{
    FindPatchManager();
}

cEmbeddedPatchRecallWorker::~cEmbeddedPatchRecallWorker()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cEmbeddedPatchRecallWorker::FindPatchManager()
{
    char path[kPathLength];
    const QByteArray address = mTarget.toString().toLatin1();
    switch (mBoxType)
    {
    case BOX_TYPE_LOCAL:
        snprintf(path, sizeof(path), "%s", kSceneManagerName);
        break;
    case BOX_TYPE_QRM:
    case BOX_TYPE_TRELON:
        snprintf(path, sizeof(path), "%s/%s", address.constData(), kSceneManagerName);
        break;
    case BOX_TYPE_PELLIX:
        snprintf(path, sizeof(path), "%s/%s", address.constData(), kUnitSceneManagerName);
        break;
    default:
        DEBUG_ERR_TRACE("Unknown Box Type");
        mDone = true;
        return;
    }
    SeekObject(path);
}

void cEmbeddedPatchRecallWorker::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    mFoundConnectionId = connectionId;
    mFoundHandle = handle;
    if (connectionId == kNoConnection)
    {
        mDone = true;
    }
}

void cEmbeddedPatchRecallWorker::ActionTick()
{
    if (mDone)
    {
        return;
    }
    if (mDelayCount != 0)
    {
        --mDelayCount;
        return;
    }
    if (mFoundConnectionId == kNoConnection)
    {
        return;
    }
    SendRecall();
    mDone = true;
}

bool cEmbeddedPatchRecallWorker::RecallMethod(eBoxType boxType, UBYTE roleID, UWORD& method)
{
    switch (boxType)
    {
    case BOX_TYPE_QRM:
        method = kEmbeddedRecallMethod;
        return true;
    case BOX_TYPE_PELLIX:
        method = kPellixRecallMethod;
        return true;
    case BOX_TYPE_LOCAL:
    case BOX_TYPE_TRELON:
        // The scene managers take roles 0 to 4 only; another method would reach an unrelated parameter.
        if (roleID >= kNumberOfRoles)
        {
            DEBUG_ERR_TRACE("Role %d has no embedded recall: nothing is sent", roleID);
            return false;
        }
        method = UWORD(kEmbeddedRecallMethod + roleID);
        return true;
    default:
        DEBUG_ERR_TRACE("Unknown Box Type");
        return false;
    }
}

void cEmbeddedPatchRecallWorker::SendRecall()
{
    UWORD method = 0;
    if (!RecallMethod(mBoxType, mRoleID, method))
    {
        DEBUG_ERR_TRACE("%s: scene %d is not recalled", GetName(), mScene);
        return;
    }
    cJVNetMessage recall;
    recall.mConnectionId = mFoundConnectionId;
    recall.mDestination = mFoundHandle;
    recall.mSource = GetHandle();
    recall.mMethod = method;
    recall.AppendDataBufferUWORD(mScene);
    SyscallSendMessage(recall);
}
