/*
 * Sums the busy flags of the registered triggers and publishes the sum together with the device
 * byte. A recount stores a changed count and posts kCountChangedMethod to the node itself;
 * handling that message compares the count with the last reported one and informs the linked
 * objects when they differ. An object newly linked to kBusyStateMethod is sent the last reported
 * count directly. CreateAssignments asks the system builder for the link to the manager.
 */
#include "JVNet/Core/SystemBusyStatusNode.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/SystemBusyTrigger.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstdio>
#include <cstring>

cSystemBusyStatusNode* gSystemBusyStatusNode = nullptr;

namespace
{
constexpr UWORD kNumberOfParameters = 2;
constexpr const char* kNodeName = "System Busy Node";
} // namespace

cSystemBusyStatusNode::cSystemBusyStatusNode(eSystemBusyDevice device)
    : cNetObject(kNodeName, kNumberOfParameters), mDevice(device)
{
}

cSystemBusyStatusNode::~cSystemBusyStatusNode()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSystemBusyStatusNode::RegisterSystemBusyTrigger(cSystemBusyTrigger* trigger)
{
    {
        QMutexLocker guard(&mListMutex);
        mTriggers.push_back(trigger);
    }
    // Recounts only after the guard's scope has ended: UpdateBusyCount locks mListMutex itself,
    // and a default QMutex is not recursive.
    UpdateBusyCount();
}

void cSystemBusyStatusNode::UnregisterSystemBusyTrigger(cSystemBusyTrigger* trigger)
{
    {
        QMutexLocker guard(&mListMutex);
        const auto it = std::find(mTriggers.begin(), mTriggers.end(), trigger);
        if (it != mTriggers.end())
        {
            mTriggers.erase(it);
        }
    }
    UpdateBusyCount();
}

void cSystemBusyStatusNode::UpdateBusyCount()
{
    UBYTE count = 0;
    {
        QMutexLocker guard(&mListMutex);
        // Holding mListMutex during the sum makes a trigger that is unregistering wait, so its
        // pointer stays usable while its flag is read.
        for (const cSystemBusyTrigger* trigger : mTriggers)
        {
            count = UBYTE(count + (trigger->IsThisBusy() ? 1 : 0));
        }
    }
    {
        QMutexLocker guard(&mStateMutex);
        if (mBusyCount.load() == count)
        {
            return;
        }
        mBusyCount.store(count);
    }
    // The report is left to the syscall thread, so that several recounts give one report.
    cJVNetMessage note;
    note.mConnectionId = kLocalConnection;
    note.mDestination = GetHandle();
    note.mSource = GetHandle();
    note.mMethod = kCountChangedMethod;
    SyscallSendMessage(note);
}

void cSystemBusyStatusNode::FlushBusyStateMessage()
{
    UBYTE count = 0;
    {
        QMutexLocker guard(&mStateMutex);
        count = mBusyCount.load();
    }
    // Several notes may wait for one flush. If the count goes 0, 1, 0 before the syscall thread
    // runs, two notes are queued, and both find 0 already reported and send nothing.
    if (count == mReportedCount)
    {
        return;
    }
    mReportedCount = count;
    SendBusyState(kLocalConnection, GetHandle(), kBusyStateMethod, true);
}

void cSystemBusyStatusNode::SendBusyState(UWORD connectionId, UWORD handle, UWORD method, bool inform)
{
    cJVNetMessage message(kBusyStatePayloadLength);
    // Byte 0 is the count and byte 1 the device: two busy triggers on an editor give 2, 4. The
    // reported count is used, not mBusyCount, so a new subscriber starts from the value the others
    // were last told.
    message.SetDataBufferUBYTE(mReportedCount, 0);
    message.SetDataBufferUBYTE(UBYTE(mDevice), 1);
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = method;
    if (inform)
    {
        InformOtherObjects(message);
    }
    else
    {
        SyscallSendMessage(message);
    }
}

bool cSystemBusyStatusNode::CreateAssignments(const char* unitPrefix, UBYTE remove)
{
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder to link the busy-status node");
        return false;
    }
    sParameterLinkingCommand command;
    const int length = snprintf(command.mDestinationPath, sizeof(command.mDestinationPath),
                                "%sSystem Busy Status Manager", unitPrefix != nullptr ? unitPrefix : "");
    // snprintf returns the length the whole path needs without its terminator, so a result equal
    // to the buffer size already means a cut path.
    if (length < 0 || length >= int(sizeof(command.mDestinationPath)))
    {
        // A cut path would name some other object.
        DEBUG_ERR_TRACE("Busy-status manager path too long for prefix \"%s\"", unitPrefix);
        return false;
    }
    snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", GetName());
    command.mSourceParameter = kBusyStateMethod;
    command.mDestinationParameter = kBusyStateMethod;
    command.mSync = true;
    command.mRemove = remove != 0;
    return gSystemBuilder->AddLinkCommandToList(command, true);
}

void cSystemBusyStatusNode::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == kCountChangedMethod)
    {
        FlushBusyStateMessage();
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cSystemBusyStatusNode::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                            UWORD sourceMethod)
{
    if (sourceMethod == kBusyStateMethod)
    {
        SendBusyState(connectionId, handle, destinationMethod, false);
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
