/*
 * Turns the manager's status and hold-busy messages into one busy flag with a delayed end.
 * EntrypointMessage decodes on the syscall thread, stores the manager's flag and list, and queues
 * a signal; the slots behind those signals change mSystemBusy and the exit timer on the object's
 * own thread. While mBuilderBusy is set neither the timer nor a request can end the busy state.
 * Once it clears, the timer or an explicit request does. SetSystemBusy changes the local flag
 * first and then sends the hold-busy request to the linked objects.
 */
#include "TouchScreen/Core/SystemBusyStatusClient.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/NetObjectLinks.h"

#include <QMutexLocker>

namespace
{
constexpr const char* kManagerName = "System Busy Status Manager";
constexpr nTouchScreenLinks::sLink kLinks[] = {
    // The status, at once and on every change.
    {kManagerName, 0x1001, cSystemBusyStatusClient::kStatusMethod, false, true},
    // Hold-busy requests, both ways.
    {kManagerName, 0x1002, cSystemBusyStatusClient::kHoldBusyMethod, true, false},
};
constexpr UWORD kStatusHeaderLength = 2;
constexpr UWORD kStatusRecordLength = 3;
constexpr UWORD kHoldBusyLength = 2;
} // namespace

cSystemBusyStatusClient::cSystemBusyStatusClient(QObject* parent)
    : QObject(parent), cNetObject(kName, kNumberOfParameters), mExitTimer(this)
{
    mExitTimer.setSingleShot(true);
    connect(&mExitTimer, &QTimer::timeout, this, &cSystemBusyStatusClient::ExitBusyTimeout);
    // A QTimer may only be started and stopped in its own thread, so the syscall thread reaches it
    // through these three signals instead of calling the slots.
    connect(this, &cSystemBusyStatusClient::StopTimer, this, &cSystemBusyStatusClient::StopExitBusyTimer);
    connect(this, &cSystemBusyStatusClient::StartTimer, this, &cSystemBusyStatusClient::StartExitBusyTimer);
    connect(this, &cSystemBusyStatusClient::SetBusy, this, &cSystemBusyStatusClient::PrivateSetSystemBusy);
}

cSystemBusyStatusClient::~cSystemBusyStatusClient()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cSystemBusyStatusClient::CreateAssignments(const char* unitPrefix)
{
    bool queued = true;
    for (const nTouchScreenLinks::sLink& link : kLinks)
    {
        // QueueLink stands before the && so that a failed link does not keep the later ones from
        // being queued; the result is true only if both were.
        queued = nTouchScreenLinks::QueueLink(unitPrefix, link, GetName()) && queued;
    }
    return queued;
}

void cSystemBusyStatusClient::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

QList<cSystemBusyStatusClient::sBusyState> cSystemBusyStatusClient::GetBusyStates() const
{
    QMutexLocker guard(&mStatesMutex);
    return mBusyStates;
}

void cSystemBusyStatusClient::SystemBuilderBusyUpdated(const cJVNetMessage& message)
{
    const UWORD length = message.GetLength();
    // The count byte is read only when the two header bytes are there; a shorter message counts as
    // 0 reporters and is refused below.
    const int count = length >= kStatusHeaderLength ? message.GetDataBufferUBYTE(0) : 0;
    // Two reporters need 2 + 3 * 2 = 8 bytes. A longer message is accepted and its extra bytes are
    // ignored.
    if (length < kStatusHeaderLength || length < kStatusHeaderLength + kStatusRecordLength * count)
    {
        DEBUG_ERR_TRACE("Busy status of %d bytes for %d reporters refused", length, count);
        return;
    }
    QList<sBusyState> states;
    for (int record = 0; record < count; ++record)
    {
        // Byte 0 is the count and byte 1 the busy flag, so record 0 starts at byte 2 and record 1
        // at byte 5.
        const int offset = kStatusHeaderLength + kStatusRecordLength * record;
        states.append(sBusyState{message.GetDataBufferUBYTE(offset), message.GetDataBufferUBYTE(offset + 1),
                                 message.GetDataBufferUBYTE(offset + 2)});
    }
    {
        // The list is built before locking, so readers in GetBusyStates wait only for the
        // assignment and see either the old list or the whole new one.
        QMutexLocker guard(&mStatesMutex);
        mBusyStates = states;
    }
    const bool builderBusy = UBYTEToBool(message.GetDataBufferUBYTE(1));
    // exchange gives back the previous flag, so a status that repeats it neither stops nor
    // restarts the exit timer.
    if (mBuilderBusy.exchange(builderBusy) != builderBusy)
    {
        // Busy begins at once; its end waits for the exit timer.
        const bool alreadyBusy = mSystemBusy.load();
        if (builderBusy && alreadyBusy)
        {
            // Busy came back while the flag was still set, perhaps during the countdown: stopping
            // the timer keeps the flag on without a gap.
            EmitOnOwnThread([this] { emit StopTimer(); });
        }
        else if (alreadyBusy)
        {
            EmitOnOwnThread([this] { emit StartTimer(); });
        }
        else
        {
            EmitOnOwnThread([this, builderBusy] { emit SetBusy(builderBusy, true); });
        }
    }
    EmitOnOwnThread([this] { emit SystemBusyStatesUpdated(); });
}

void cSystemBusyStatusClient::HoldBusyHeard(const cJVNetMessage& message)
{
    if (message.GetLength() < kHoldBusyLength)
    {
        DEBUG_ERR_TRACE("Hold-busy message of %d bytes refused", message.GetLength());
        return;
    }
    const bool busy = message.GetDataBufferUWORD(0) != 0;
    // The value is captured by copy because the lambda runs later from the event loop, when the
    // message may be gone.
    EmitOnOwnThread([this, busy] {
        emit SetBusy(busy, false);
        emit ManualEnterBusy();
    });
}

void cSystemBusyStatusClient::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kStatusMethod:
        SystemBuilderBusyUpdated(message);
        return;
    case kHoldBusyMethod:
        HoldBusyHeard(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
    }
}

void cSystemBusyStatusClient::SetSystemBusy(bool busy)
{
    PrivateSetSystemBusy(busy, false);
    // Whatever was asked, the manager is asked for its period; every busy client hears of it.
    cJVNetMessage request(kHoldBusyLength);
    request.SetDataBufferUWORD(kManualBusyTicks, 0);
    request.mConnectionId = kNoHandle;
    request.mSource = kNoHandle;
    request.mMethod = kHoldBusyMethod;
    // Taken only after PrivateSetSystemBusy has returned, so slots called directly by
    // SystemBusyChanged run before this function holds the lock; it is then held until the request
    // is sent.
    cSyscallMessagesPollLocker pollLock;
    InformOtherObjects(request);
}

void cSystemBusyStatusClient::PrivateSetSystemBusy(bool busy, bool quick)
{
    if (busy == mSystemBusy.load())
    {
        StopExitBusyTimer();
        return;
    }
    if (busy)
    {
        mSystemBusy.store(true);
        emit SystemBusyChanged(true);
        // With the manager idle nothing else would end this period, so the timer does, after 1000
        // ms if quick or 5000 ms if not. A queued quick call can also find the manager idle again.
        if (!mBuilderBusy.load())
        {
            mExitTimer.start(quick ? kQuickExitMilliseconds : kManualExitMilliseconds);
        }
        return;
    }
    // A request to end is ignored while the manager still reports busy; its later idle report
    // starts the countdown.
    if (mBuilderBusy.load())
    {
        return;
    }
    mExitTimer.stop();
    mSystemBusy.store(false);
    emit SystemBusyChanged(false);
}

void cSystemBusyStatusClient::ExitBusyTimeout()
{
    mExitTimer.stop();
    // The manager's flag is checked again because it changes on the syscall thread before the
    // queued StopTimer reaches this one.
    if (!mBuilderBusy.load() && mSystemBusy.load())
    {
        mSystemBusy.store(false);
        emit SystemBusyChanged(false);
    }
}

void cSystemBusyStatusClient::StopExitBusyTimer()
{
    if (mExitTimer.isActive())
    {
        mExitTimer.stop();
    }
}

void cSystemBusyStatusClient::StartExitBusyTimer()
{
    // Calling start on a running QTimer begins its interval again, so a countdown under way is
    // left to finish.
    if (mSystemBusy.load() && !mExitTimer.isActive())
    {
        mExitTimer.start(kQuickExitMilliseconds);
    }
}
