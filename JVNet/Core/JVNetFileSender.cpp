#include "JVNet/Core/JVNetFileSender.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

cJVNetFileSender::cJVNetFileSender(const char* name, const char* receiverPath, UWORD method)
    : cJVNetFileSenderBase(method, kNoConnection, kNoHandle), cSeekObject(name, 0, true, 0)
{
    SeekObject(receiverPath);
}

cJVNetFileSender::~cJVNetFileSender()
{
    EndFileWork();
    if (IsRegistered())
    {
        Unregister();
    }
}

void cJVNetFileSender::UnregisterAndDeleteLater()
{
    EndFileWork();
    {
        cSyscallMessagesPollLocker pollLock;
        Unregister();
    }
    deleteLater();
}

void cJVNetFileSender::EntrypointMessage(cJVNetMessage& message)
{
    // Before the receiver is known, replies are the answers to the find.
    if (!HandleAcknowledgement(message))
    {
        cSeekObject::EntrypointMessage(message);
    }
}

void cJVNetFileSender::ActionTick()
{
    ActionTickSender();
}

void cJVNetFileSender::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    if (handle == kNoHandle)
    {
        DEBUG_ERR_TRACE("File receiver %s not found", path);
        // Nothing queued or given later can go: failed, so that the owner's error path releases it.
        ReceiverNotFound();
        return;
    }
    ReceiverFound(connectionId, handle);
}

void cJVNetFileSender::CancelSend()
{
    CancelSendBase();
}

QStringList cJVNetFileSender::FilePathsRemaining()
{
    QMutexLocker locker(&mMutex);
    return mQueue;
}
