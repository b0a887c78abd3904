#include "JVNet/Core/JVNetFileReceiver.h"

#include "JVNet/Core/JVNetFileTransfer.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Trace.h"

cJVNetFileReceiver::cJVNetFileReceiver(const char* name, const QDir& folder)
    : cNetObject(name, 0, false, false), mFolder(folder)
{
}

cJVNetFileReceiver::~cJVNetFileReceiver()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cJVNetFileReceiver::SendReply(const cJVNetMessage& message, bool ok)
{
    SendReply(message.mConnectionId, message.mSource, ok ? M_REPLY_OK : M_REPLY_FAIL);
}

void cJVNetFileReceiver::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != kFileTransferMethod)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (mCurrentTransfer && (message.mConnectionId != mSenderConnectionId || message.mSource != mSenderHandle))
    {
        // Its sender timed out or went away; carrying on would write this sender's header into that file.
        DEBUG_ERR_TRACE("File transfer from another sender: the unfinished file is thrown away");
        mCurrentTransfer.reset();
    }
    if (!mCurrentTransfer)
    {
        mCurrentTransfer.reset(cJVNetFileTransfer::Construct());
        mSenderConnectionId = message.mConnectionId;
        mSenderHandle = message.mSource;
    }
    const bool ok = mCurrentTransfer->UnpackMessage(message, mFolder, QString());
    SendReply(message, ok);
    if (mCurrentTransfer->IsFinished())
    {
        mCurrentTransfer.reset();
    }
}

void cJVNetFileReceiver::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    if (mCurrentTransfer && connectionId == mSenderConnectionId)
    {
        DEBUG_ERR_TRACE("File transfer sender's connection %d ended: the unfinished file is thrown away", connectionId);
        mCurrentTransfer.reset();
    }
    cNetObject::ConnectionTerminated(connectionId, lostComms);
}
