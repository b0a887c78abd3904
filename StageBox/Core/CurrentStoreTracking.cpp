#include "StageBox/Core/CurrentStoreTracking.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/BlockMessage.h"

void cCurrentStoreTracking::SetTracking(const cJVNetMessage& message, const char* objectName)
{
    if (!cAudioDriver::HasPayload(message, 1, objectName))
    {
        return;
    }
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    mChanged = false;
}

cJVNetMessage cCurrentStoreTracking::StartReply(const cJVNetMessage& request, UWORD source, bool ok)
{
    return nBlockMessage::Addressed(request.mConnectionId, request.mSource, source, ok ? M_REPLY_OK : M_REPLY_FAIL);
}

void cCurrentStoreTracking::SendAnswer(cJVNetMessage& reply)
{
    SyscallSendMessage(reply);
}
