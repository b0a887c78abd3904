#pragma once

// How the surface's stand-in objects address what they send: a change told to
// every subscriber as from nobody (so the sender hears it too), and a stored
// value sent to one new subscriber from the object itself. Syscall thread.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Types.h"

namespace nNetObjectAnswers
{
inline void InformAllFromNobody(cNetObject& object, cJVNetMessage& message, UWORD method)
{
    message.mConnectionId = 0xFFFF;
    message.mSource = 0xFFFF;
    message.mMethod = method;
    object.InformOtherObjects(message);
}

inline void SendToNewSubscriber(const cNetObject& object, cJVNetMessage& answer, UWORD connectionId, UWORD handle,
                                UWORD destinationMethod)
{
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = object.GetHandle();
    answer.mMethod = destinationMethod;
    SyscallSendMessage(answer);
}
} // namespace nNetObjectAnswers
