/*
 * Keeps a busy byte and a device byte for each connection plus a hold countdown, and derives one
 * busy flag from them. Reports, longer hold requests, the end of a hold and the loss of a busy
 * connection lead to UpdateBusyAndNotify, which works out the flag and sends the whole table to
 * the subscribers. A new subscriber gets the stored values at once through UpdateNewObject. The
 * state has no lock of its own, so callers must keep to the threading rule in the header.
 */
#include "Common/SystemBusyStatusManager.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBusyStatusNode.h"
#include "JVNet/Core/Trace.h"

namespace
{
constexpr UWORD kBusyReportLength = 2;
constexpr UWORD kHoldBusyLength = 2;
// Of the inform-list removal: the connection is its first word, the publisher's parameter its fourth.
constexpr int kRemovalConnectionOffset = 0;
constexpr int kRemovalSourceMethodOffset = 6;
} // namespace

cSystemBusyStatusManager::cSystemBusyStatusManager() : cNetObject(kName, kNumberOfParameters, true)
{
}

cSystemBusyStatusManager::~cSystemBusyStatusManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cSystemBusyStatusManager::IsAnyBusy() const
{
    if (mAnyBusy)
    {
        return true;
    }
    // With no busy node in the process the answer rests on the stored flag alone, which is false
    // by this point.
    return gSystemBusyStatusNode != nullptr && gSystemBusyStatusNode->IsAnyBusy();
}

int cSystemBusyStatusManager::ConnectionIndex(UWORD connectionId)
{
    const int index = connectionId & 0xFF;
    if (index >= kNumberOfConnections)
    {
        DEBUG_ERR_TRACE("Busy status for connection %d, beyond the %d known", int(connectionId),
                        kNumberOfConnections);
        return -1;
    }
    return index;
}

void cSystemBusyStatusManager::BuildStatusMessage(cJVNetMessage& message) const
{
    UBYTE listed = 0;
    // A nonzero device marks an entry as in use, so idle connections are listed too. The count
    // must come first because it sets the message length: two entries in use give 2 + 3 * 2 = 8
    // bytes.
    for (const ULONG device : mConnectionDevice)
    {
        listed = UBYTE(listed + (device != 0 ? 1 : 0));
    }
    message.SetLength(UWORD(2 + 3 * listed));
    message.SetDataBufferUBYTE(listed, 0);
    message.SetDataBufferUBYTE(BoolToUBYTE(mAnyBusy), 1);
    int offset = 2;
    for (int connection = 0; connection < kNumberOfConnections; ++connection)
    {
        if (mConnectionDevice[size_t(connection)] == 0)
        {
            continue;
        }
        message.SetDataBufferUBYTE(UBYTE(connection), offset);
        message.SetDataBufferUBYTE(mConnectionBusy[size_t(connection)], offset + 1);
        // The device is stored as a ULONG but is only ever set from one payload byte, so this cast
        // loses nothing.
        message.SetDataBufferUBYTE(UBYTE(mConnectionDevice[size_t(connection)]), offset + 2);
        offset += 3;
    }
}

void cSystemBusyStatusManager::UpdateBusyAndNotify()
{
    // A running hold makes the system busy by itself. The loop can only raise the flag, and it
    // ignores a busy byte whose device is 0, so the flag agrees with the entries listed in the
    // status.
    mAnyBusy = mBusyHoldTicks != 0;
    for (int connection = 0; connection < kNumberOfConnections; ++connection)
    {
        if (mConnectionDevice[size_t(connection)] != 0 && mConnectionBusy[size_t(connection)] != 0)
        {
            mAnyBusy = true;
        }
    }
    // Told after every change, even when the outcome is the same.
    cJVNetMessage status;
    BuildStatusMessage(status);
    status.mConnectionId = kNoHandle;
    status.mSource = kNoHandle;
    status.mMethod = kBusyStatusMethod;
    InformOtherObjects(status);
}

void cSystemBusyStatusManager::SystemBuilderBusyUpdated(const cJVNetMessage& message)
{
    const int index = ConnectionIndex(message.mConnectionId);
    if (message.GetLength() < kBusyReportLength || index < 0)
    {
        DEBUG_ERR_TRACE("Busy report of %d bytes from handle %d on connection %d refused", message.GetLength(),
                        message.mSource, message.mConnectionId);
        return;
    }
    mConnectionBusy[size_t(index)] = message.GetDataBufferUBYTE(0);
    // A report with device 0 takes the connection out of both the list and the busy decision,
    // whatever its busy byte says.
    mConnectionDevice[size_t(index)] = message.GetDataBufferUBYTE(1);
    UpdateBusyAndNotify();
}

void cSystemBusyStatusManager::HoldBusyRequested(cJVNetMessage& message)
{
    if (message.GetLength() < kHoldBusyLength)
    {
        DEBUG_ERR_TRACE("Hold-busy request of %d bytes from handle %d on connection %d refused",
                        message.GetLength(), message.mSource, message.mConnectionId);
        return;
    }
    const UWORD ticks = message.GetDataBufferUWORD(0);
    // A request can lengthen a hold but not shorten it: with 50 ticks left, a request for 20
    // leaves 50 and one for 80 makes it 80. A request for 0 therefore cannot end a hold.
    if (ticks > mBusyHoldTicks)
    {
        mBusyHoldTicks = ticks;
        UpdateBusyAndNotify();
    }
    // Every busy client hears every request, the longer and the shorter.
    InformOtherObjects(message);
}

bool cSystemBusyStatusManager::ClearConnection(int index)
{
    // Read before the entry is wiped, since the callers use it to decide whether a new status is
    // due.
    const bool wasBusy = mConnectionBusy[size_t(index)] != 0;
    mConnectionBusy[size_t(index)] = 0;
    mConnectionDevice[size_t(index)] = 0;
    return wasBusy;
}

void cSystemBusyStatusManager::InformListRemoval(const cJVNetMessage& message)
{
    // The length is tested first so that the word at offset 6 is read only from a full payload.
    // Removals from the lists of other parameters leave the busy table alone.
    if (message.GetLength() < kRemoveFromInformListPayloadLength ||
        message.GetDataBufferUWORD(kRemovalSourceMethodOffset) != kBusyReportMethod)
    {
        return;
    }
    // A connection beyond the table names none: its low byte would clear another's entry.
    const UWORD connection = message.GetDataBufferUWORD(kRemovalConnectionOffset);
    if (connection >= kNumberOfConnections)
    {
        DEBUG_ERR_TRACE("Inform-list removal for connection %d, beyond the %d known, ignored", int(connection),
                        kNumberOfConnections);
        return;
    }
    const int index = ConnectionIndex(connection);
    if (index >= 0 && ClearConnection(index))
    {
        UpdateBusyAndNotify();
    }
}

void cSystemBusyStatusManager::UnsetConnectionId(UWORD connectionId)
{
    const int index = ConnectionIndex(connectionId);
    // An idle entry that goes quietly is left out of the next status.
    if (index >= 0 && ClearConnection(index))
    {
        UpdateBusyAndNotify();
    }
}

void cSystemBusyStatusManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kBusyReportMethod:
        SystemBuilderBusyUpdated(message);
        return;
    case kHoldBusyMethod:
        HoldBusyRequested(message);
        return;
    case kBusyStatusMethod:
        // A status that arrives as a message is passed on as it is; the table and the flag stay
        // unchanged.
        InformOtherObjects(message);
        return;
    case M_OBJECT_REMOVE_FROM_INFORM_LIST:
        InformListRemoval(message);
        // The base gets the removal in every case, even when InformListRemoval returned early,
        // because the code here only tidies the busy table.
        cNetObject::EntrypointMessage(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
    }
}

void cSystemBusyStatusManager::ActionTick()
{
    // The test for 0 keeps the unsigned counter from wrapping to 65535. A hold of 3 counts 2, 1, 0
    // and notifies on the third tick only; the status stays busy if a connection still is.
    if (mBusyHoldTicks != 0 && --mBusyHoldTicks == 0)
    {
        UpdateBusyAndNotify();
    }
}

void cSystemBusyStatusManager::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    cNetObject::ConnectionTerminated(connectionId, lostComms);
    UnsetConnectionId(connectionId);
}

void cSystemBusyStatusManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                               UWORD sourceMethod)
{
    cJVNetMessage reply;
    if (sourceMethod == kBusyStatusMethod)
    {
        // The stored values as they are; the flag is not worked out again.
        BuildStatusMessage(reply);
    }
    else if (sourceMethod == kHoldBusyMethod)
    {
        reply.SetLength(kHoldBusyLength);
        // Gives the ticks still left, not the length first requested, so a late subscriber gets
        // the remaining hold.
        reply.SetDataBufferUWORD(mBusyHoldTicks, 0);
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    reply.mConnectionId = connectionId;
    // The reply goes to the new subscriber alone, under the method number it asked for, so the
    // other subscribers get no repeat.
    reply.mDestination = handle;
    reply.mSource = GetHandle();
    reply.mMethod = destinationMethod;
    SyscallSendMessage(reply);
}
