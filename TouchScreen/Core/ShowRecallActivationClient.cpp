/*
 * Carries one show recall through its pending, ready and finished steps. A pending notice sets
 * both flags, holds metering off and signals the interface; the ready answer clears mPending, and
 * the finished notice clears mMeteringHeldOff and lets metering run. Metering orders are messages
 * this object sends to itself, which EntrypointMessage then passes on to the linked objects. The
 * flags are atomic because the steps may run on different threads.
 */
#include "TouchScreen/Core/ShowRecallActivationClient.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/NetObjectLinks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

namespace
{
constexpr const char* kManagerName = "Show Recall Activation Manager";
constexpr nTouchScreenLinks::sLink kLinks[] = {
    // Recall finished.
    {kManagerName, 0x1004, cShowRecallActivationClient::kFinishedMethod, true, false},
    // Recall pending, and this screen's ready answer back.
    {kManagerName, 0x1002, cShowRecallActivationClient::kPendingMethod, true, true},
};
} // namespace

cShowRecallActivationClient::cShowRecallActivationClient(QObject* parent)
    : QObject(parent), cNetObject(kName, kNumberOfParameters)
{
}

cShowRecallActivationClient::~cShowRecallActivationClient()
{
    // DestroyDrivers may have unregistered the object already; the check keeps that from happening
    // twice.
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cShowRecallActivationClient::CreateAssignments(const char* unitPrefix)
{
    const std::string prefix = unitPrefix != nullptr ? unitPrefix : "";
    if (mLinked && mLinkedPrefix == prefix)
    {
        // Linked twice, every recall notice would come twice.
        return true;
    }
    mLinked = true;
    mLinkedPrefix = prefix;
    bool queued = true;
    for (const nTouchScreenLinks::sLink& link : kLinks)
    {
        // QueueLink stands left of the &&, so the remaining links are still queued after one has
        // failed.
        queued = nTouchScreenLinks::QueueLink(unitPrefix, link, GetName()) && queued;
    }
    return queued;
}

void cShowRecallActivationClient::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cShowRecallActivationClient::WaitForIdleSystemBuilder(int budgetMilliseconds)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (gSystemBuilder != nullptr && gSystemBuilder->IsBusy())
    {
        // Looked at once per pass, so a long event handler can carry the wait past the budget. A
        // budget of 0 gives up at the first busy look.
        if (elapsed.elapsed() >= budgetMilliseconds)
        {
            DEBUG_ERR_TRACE("System builder still busy after %d ms: the show recall goes on", budgetMilliseconds);
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(1);
    }
    return true;
}

void cShowRecallActivationClient::ShowRecallActivationPending()
{
    // A repeat while pending is not a second recall.
    if (mPending.exchange(true))
    {
        return;
    }
    // Outlives mPending: after the pending notice both flags are true, after the ready answer only
    // this one, and after the finished notice neither. That is how FinishedHeard still knows the
    // recall when the answer has long gone out.
    mMeteringHeldOff.store(true);
    EnableMetering(false);
    // Emitted later from this object's own thread, so interface slots do not run inside message
    // delivery; the call is dropped if the object is destroyed first.
    QMetaObject::invokeMethod(this, [this] { emit showRecallPending(); }, Qt::QueuedConnection);
}

void cShowRecallActivationClient::ShowRecallActivationReady()
{
    // Test and clear are one step, so two callers at once still send a single answer.
    if (!mPending.exchange(false))
    {
        return;
    }
    cJVNetMessage ready;
    ready.mConnectionId = kNoHandle;
    ready.mSource = kNoHandle;
    ready.mMethod = kPendingMethod;
    cSyscallMessagesPollLocker pollLock;
    InformOtherObjects(ready);
}

void cShowRecallActivationClient::EnableMetering(bool enable)
{
    cJVNetMessage metering(1);
    metering.SetDataBufferUBYTE(BoolToUBYTE(enable), 0);
    // Source and destination are both this object, so the order comes back through
    // EntrypointMessage under kMeteringMethod and reaches the linked objects from there, in its
    // turn in the queue.
    metering.mConnectionId = kLocalConnection;
    metering.mDestination = GetHandle();
    metering.mSource = GetHandle();
    metering.mMethod = kMeteringMethod;
    SyscallSendMessage(metering);
}

void cShowRecallActivationClient::PendingHeard(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("Empty show-recall pending message from handle %d refused", message.mSource);
        return;
    }
    if (UBYTEToBool(message.GetDataBufferUBYTE(0)))
    {
        ShowRecallActivationPending();
    }
}

void cShowRecallActivationClient::FinishedHeard(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("Empty show-recall finished message from handle %d refused", message.mSource);
        return;
    }
    // Only a recall that held metering off ends here: a finished state told on linking is not one.
    if (UBYTEToBool(message.GetDataBufferUBYTE(0)) && mMeteringHeldOff.exchange(false))
    {
        // The ready answer does not restart metering; it stays off until this point. A finished
        // notice carrying false leaves the hold in place.
        EnableMetering(true);
        QMetaObject::invokeMethod(this, [this] { emit showRecallComplete(); }, Qt::QueuedConnection);
    }
}

void cShowRecallActivationClient::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kPendingMethod:
        PendingHeard(message);
        return;
    case kFinishedMethod:
        FinishedHeard(message);
        return;
    case kMeteringMethod:
        InformOtherObjects(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
    }
}
