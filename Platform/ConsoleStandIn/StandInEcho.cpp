/*
 * Bounces each parameter message back to its sender in a fresh message with the two ends swapped,
 * and leaves the rest to cNetObject.
 */
#include "Platform/ConsoleStandIn/StandInEcho.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"

cStandInEcho::cStandInEcho() : cNetObject(kName, 0) {}

cStandInEcho::~cStandInEcho()
{
    // Needed here: once this body ends, virtual calls no longer reach this class's
    // EntrypointMessage.
    Unregister();
}

void cStandInEcho::EntrypointMessage(cJVNetMessage& message)
{
    // Its own handle would make it answer itself for ever.
    if (message.mMethod < PARAMETER_BASE || message.mSource == GetHandle())
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    cJVNetMessage echo;
    echo.mConnectionId = message.mConnectionId;
    echo.mDestination = message.mSource;
    echo.mSource = GetHandle();
    echo.mMethod = message.mMethod;
    echo.AppendDataBufferUBYTES(message.GetDataBuffer(), message.GetLength());
    SyscallSendMessage(echo);
}
