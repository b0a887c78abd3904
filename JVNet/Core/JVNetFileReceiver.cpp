#include "JVNet/Core/JVNetFileReceiver.h"

#include "JVNet/Core/JVNetFileTransfer.h"
#include "JVNet/Core/MethodNumbers.h"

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
    if (!mCurrentTransfer)
    {
        mCurrentTransfer.reset(cJVNetFileTransfer::Construct());
    }
    const bool ok = mCurrentTransfer->UnpackMessage(message, mFolder, QString());
    SendReply(message, ok);
    if (mCurrentTransfer->IsFinished())
    {
        mCurrentTransfer.reset();
    }
}
