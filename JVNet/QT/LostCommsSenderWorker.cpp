#include "JVNet/QT/LostCommsSenderWorker.h"

#include "JVNet/Core/Trace.h"
#include "JVNet/QT/NetworkConnection.h"

#include <QTimer>

#include <pthread.h>
#include <sched.h>

cLostCommsSenderWorker::cLostCommsSenderWorker(int periodMilliseconds)
    : mPeriodMilliseconds(periodMilliseconds)
{
}

// On the sender thread.
void cLostCommsSenderWorker::InitOnThread()
{
    // Heartbeats must go out on time even when the machine is busy, or busy
    // peers would be declared lost; without the right to real-time scheduling
    // the sender still works, at its normal priority.
    sched_param parameter{};
    parameter.sched_priority = nLostComms::kSenderRealTimePriority;
    if (pthread_setschedparam(pthread_self(), SCHED_RR, &parameter) != 0)
    {
        DEBUG_ERR_TRACE("Unable to set LostCommsSender priority");
    }

    mTimer = new QTimer(this);
    mTimer->setTimerType(Qt::PreciseTimer);
    mTimer->setInterval(mPeriodMilliseconds);
    connect(mTimer, &QTimer::timeout, this, &cLostCommsSenderWorker::TimerFired);
    mTimer->start();
}

// On the sender thread.
void cLostCommsSenderWorker::NewUDPConnectionSlot(UWORD connectionId)
{
    if (!nLostComms::IsWatchableConnectionId(connectionId))
    {
        DEBUG_ERR_TRACE("Lost Comms Sender invalid ConnectionId %d", connectionId);
        return;
    }
    if (mActive[connectionId - 1])
    {
        DEBUG_ERR_TRACE("Lost Comms Sender already active, ConnectionId %d", connectionId);
        return;
    }
    mActive[connectionId - 1] = true;
}

// On the sender thread.
void cLostCommsSenderWorker::ConnectionClosedSlot(UWORD connectionId)
{
    if (!nLostComms::IsWatchableConnectionId(connectionId))
    {
        DEBUG_ERR_TRACE("Lost Comms Sender invalid ConnectionId %d", connectionId);
        return;
    }
    mActive[connectionId - 1] = false;
}

// On the sender thread.
void cLostCommsSenderWorker::TimerFired()
{
    SendMessages();
}

void cLostCommsSenderWorker::SendMessages()
{
    for (UWORD connectionId = 1; connectionId <= nLostComms::kMaximumConnectionId; ++connectionId)
    {
        if (mActive[connectionId - 1])
        {
            SendHeartbeat(connectionId);
        }
    }
}

void cLostCommsSenderWorker::SendHeartbeat(UWORD connectionId)
{
    if (cNetworkConnection* table = cNetworkConnection::Instance())
    {
        table->SendNetworkDatagramMessage(mHeartbeat, nUtilityPayload::kHeartbeatLength, connectionId);
    }
}
