#include "Common/ShowRecallActivationManager.h"

#include "Common/SystemBusyStatusManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"

cShowRecallActivationManager::cShowRecallActivationManager(cSystemBusyStatusManager* busyStatus)
    : cNetObject(kName, kNumberOfParameters), mBusyStatus(busyStatus)
{
}

cShowRecallActivationManager::~cShowRecallActivationManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cShowRecallActivationManager::IsSystemFullyIdle() const
{
    return mBusyStatus == nullptr || !mBusyStatus->IsAnyBusy();
}

void cShowRecallActivationManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod >= kFirstMethod && message.mMethod < kFirstMethod + kNumberOfParameters)
    {
        // Requests, ready answers and reports: no recall is started yet.
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cShowRecallActivationManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                   UWORD sourceMethod)
{
    if (sourceMethod != kPendingMethod && sourceMethod != kFinishedMethod)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage reply;
    reply.SetLength(1);
    // Nothing pending; finished (1) while no recall is active.
    reply.SetDataBufferUBYTE(sourceMethod == kFinishedMethod && !IsShowRecallActive() ? 1 : 0, 0);
    reply.mConnectionId = connectionId;
    reply.mDestination = handle;
    reply.mSource = GetHandle();
    reply.mMethod = destinationMethod;
    SyscallSendMessage(reply);
}
