#pragma once

// The scene methods an option card's settings object answers alike: a stored
// setting set (unless the recall filter safes it), answered, refused as an
// absolute update while tracking saw no change, and the tracking itself.
// Each object keeps its own flags and its own status form; it names this
// function its friend so that it may reach SetStatus and AnswerStatus.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"

// True when the method was one of these and has been answered; any other is left to the caller.
template <class tObject>
bool TakeCardSceneMethod(tObject& object, cJVNetMessage& message, bool recallFilter, bool& trackingChanges,
                         bool& changed)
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
        object.AnswerStatus(message);
        return true;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        if (trackingChanges && !changed)
        {
            object.SendReply(message.mConnectionId, message.mSource, M_REPLY_FAIL);
            return true;
        }
        object.AnswerStatus(message);
        return true;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (cAudioDriver::HasPayload(message, 1, object.GetName()))
        {
            trackingChanges = message.GetDataBufferUBYTE(0) != 0;
            changed = false;
        }
        return true;
    default:
        return false;
    }
}
