#include "Common/SystemBusyStatusManager.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"

cSystemBusyStatusManager::cSystemBusyStatusManager() : cNetObject(kName, kNumberOfParameters)
{
}

cSystemBusyStatusManager::~cSystemBusyStatusManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSystemBusyStatusManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kBusyReportMethod:
    case kBusyStatusMethod:
    case kHoldBusyMethod:
        // Taken and not yet counted: the published status stays idle.
        return;
    default:
        cNetObject::EntrypointMessage(message);
    }
}

void cSystemBusyStatusManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                               UWORD sourceMethod)
{
    cJVNetMessage reply;
    if (sourceMethod == kBusyStatusMethod)
    {
        // No units listed, nothing busy.
        reply.SetLength(2);
        reply.SetDataBufferUBYTE(0, 0);
        reply.SetDataBufferUBYTE(0, 1);
    }
    else if (sourceMethod == kHoldBusyMethod)
    {
        // No hold-busy ticks left.
        reply.SetLength(2);
        reply.SetDataBufferUWORD(0, 0);
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    reply.mConnectionId = connectionId;
    reply.mDestination = handle;
    reply.mSource = GetHandle();
    reply.mMethod = destinationMethod;
    SyscallSendMessage(reply);
}
