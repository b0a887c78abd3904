/*
 * Handles the current-store messages sent to a socket object and leaves the record itself to the
 * derived class through virtual calls. Status, reset, recall and tracking requests are picked out
 * by method; any other method goes first to the socket's own parameters and then to the base
 * object.
 */
#include "Common/StoredSocketObject.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"

cStoredSocketObject::cStoredSocketObject(const char* name, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters, false, false)
{
}

void cStoredSocketObject::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        break;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        Reset();
        break;
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        break;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        // A recall stopped by the filter is dropped here without a reply.
        if (!mRecallFilter)
        {
            SetStatus(message);
        }
        break;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        // With tracking on and no change marked, the asker gets M_REPLY_FAIL in place of the
        // record. Sending the record does not clear mChanged; the tracking message below does.
        if (mTrackingChanges && !mChanged)
        {
            SendReply(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        }
        else
        {
            GetStatus(message);
        }
        break;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
            mChanged = false;
        }
        break;
    default:
        if (!ReceiveParameter(message))
        {
            cNetObject::EntrypointMessage(message);
        }
        break;
    }
}

void cStoredSocketObject::GetStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    AppendStatus(reply);
    SyscallSendMessage(reply);
}
