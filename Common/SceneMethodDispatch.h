#pragma once

// The five scene methods that an object with its own status handlers answers
// alike: a status set (unless the recall filter safes it), the status asked
// for, an absolute update and the change tracking, each handed to the
// object's SetStatus, GetStatus, UpdateCurrentStore or SetTrackingChanges;
// and the answer to a status request. Runs on the thread that brings the
// object its messages; keeps nothing.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Types.h"

// True when the method was one of these and has been handed on; any other is left to the caller.
template <class tObject>
bool DispatchSceneMethod(tObject& object, cJVNetMessage& message, bool recallFilter)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        object.SetStatus(message);
        return true;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (!recallFilter)
        {
            object.SetStatus(message);
        }
        return true;
    case M_ALL_GET_CURRENT_STORE:
        object.GetStatus(message);
        return true;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        object.UpdateCurrentStore(message);
        return true;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        object.SetTrackingChanges(message);
        return true;
    default:
        return false;
    }
}

// Answers request for the object with handle source: OK, then the status appendStatus writes.
template <class tAppendStatus>
void ReplyWithStatus(const cJVNetMessage& request, UWORD source, tAppendStatus appendStatus)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = source;
    reply.mMethod = M_REPLY_OK;
    appendStatus(reply);
    SyscallSendMessage(reply);
}
