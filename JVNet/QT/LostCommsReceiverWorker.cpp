#include "JVNet/QT/LostCommsReceiverWorker.h"

#include "JVNet/Core/Trace.h"
#include "JVNet/QT/NetworkConnection.h"

#include <QMutexLocker>
#include <QTimer>

#include <string>

namespace
{
bool CheckConnectionId(UWORD connectionId, const char* file, int line, const char* function)
{
    if (nLostComms::IsWatchableConnectionId(connectionId))
    {
        return true;
    }
    DebugErrTrace(file, line, function, "Lost Comms Receiver invalid ConnectionId %d", connectionId);
    return false;
}
} // namespace

#define CHECK_CONNECTION_ID(connectionId) CheckConnectionId(connectionId, __FILE__, __LINE__, __PRETTY_FUNCTION__)

cLostCommsReceiverWorker::cLostCommsReceiverWorker(int periodMilliseconds)
    : mPeriodMilliseconds(periodMilliseconds)
{
}

void cLostCommsReceiverWorker::SetReportLostComms(UWORD connectionId, bool report)
{
    if (!CHECK_CONNECTION_ID(connectionId))
    {
        return;
    }
    QMutexLocker guard(&mReportLock);
    mRecords[connectionId - 1].mReportLostComms = report;
}

bool cLostCommsReceiverWorker::GetReportLostComms(UWORD connectionId)
{
    if (!CHECK_CONNECTION_ID(connectionId))
    {
        return false;
    }
    QMutexLocker guard(&mReportLock);
    return mRecords[connectionId - 1].mReportLostComms;
}

// On the receiver thread.
void cLostCommsReceiverWorker::InitOnThread()
{
    mTimer = new QTimer(this);
    mTimer->setInterval(mPeriodMilliseconds);
    connect(mTimer, &QTimer::timeout, this, &cLostCommsReceiverWorker::TimerFired);
    mTimer->start();
}

// On the receiver thread.
void cLostCommsReceiverWorker::ReceivedMessageSlot(UWORD connectionId)
{
    if (!CHECK_CONNECTION_ID(connectionId))
    {
        return;
    }
    sLostCommsRecord& record = mRecords[connectionId - 1];
    // A heartbeat from a connection that is not watched (never registered, or
    // already lost) must not bring it back.
    if (record.mTTL != nLostComms::kLostTTL)
    {
        record.mTTL = nLostComms::kInitialTTL;
    }
}

// On the receiver thread.
void cLostCommsReceiverWorker::NewUDPConnectionSlot(UWORD connectionId)
{
    if (CHECK_CONNECTION_ID(connectionId) && !StartWatching(connectionId))
    {
        DEBUG_ERR_TRACE("Lost Comms Receiver Unit Already in Use, ConnectionId %d", connectionId);
    }
}

// On the receiver thread. The table asks for every connection it stores and
// again once the connection has a UDP path: either may come first.
void cLostCommsReceiverWorker::WatchConnectionSlot(UWORD connectionId)
{
    if (CHECK_CONNECTION_ID(connectionId))
    {
        StartWatching(connectionId);
    }
}

// The warning mark is left as it is, so that a connection registered again
// after a warning hears it withdrawn.
bool cLostCommsReceiverWorker::StartWatching(UWORD connectionId)
{
    sLostCommsRecord& record = mRecords[connectionId - 1];
    if (record.mTTL != nLostComms::kLostTTL)
    {
        return false;
    }
    record.mTTL = nLostComms::kInitialTTL;
    QMutexLocker guard(&mReportLock);
    record.mReportLostComms = true;
    return true;
}

// On the receiver thread.
void cLostCommsReceiverWorker::ConnectionClosedSlot(UWORD connectionId)
{
    if (!CHECK_CONNECTION_ID(connectionId))
    {
        return;
    }
    mRecords[connectionId - 1].mTTL = nLostComms::kLostTTL;
}

// On the receiver thread.
void cLostCommsReceiverWorker::TimerFired()
{
    AgeTTL();
}

void cLostCommsReceiverWorker::AgeTTL()
{
    for (UWORD connectionId = 1; connectionId <= nLostComms::kMaximumConnectionId; ++connectionId)
    {
        sLostCommsRecord& record = mRecords[connectionId - 1];
        if (record.mTTL == nLostComms::kLostTTL)
        {
            continue;
        }
        --record.mTTL;
        if (record.mTTL <= nLostComms::kLowTTLWarning && !record.mLowTTLWarningGiven)
        {
            record.mLowTTLWarningGiven = true;
            emit UnitLowTTLWarning(connectionId, true);
        }
        else if (record.mTTL >= nLostComms::kClearWarningTTL && record.mLowTTLWarningGiven)
        {
            record.mLowTTLWarningGiven = false;
            emit UnitLowTTLWarning(connectionId, false);
        }
        if (record.mTTL == nLostComms::kLostTTL)
        {
            // The record stays at 0: the connection is no longer watched.
            LogLostComms(connectionId - 1);
            if (cNetworkConnection* table = cNetworkConnection::Instance())
            {
                // Queues the teardown: ageing goes on at once.
                table->LostCommsForConnectionID(connectionId);
            }
        }
    }
}

void cLostCommsReceiverWorker::LogLostComms(UWORD index)
{
    if (index >= nLostComms::kMaximumConnectionId)
    {
        DEBUG_ERR_TRACE("Lost Comms Receiver invalid index %d", index);
        return;
    }
    {
        QMutexLocker guard(&mReportLock);
        if (!mRecords[index].mReportLostComms)
        {
            return;
        }
    }
    std::string description;
    if (cNetworkConnection* table = cNetworkConnection::Instance())
    {
        description = table->GetHostStringFromConnectionID(static_cast<UWORD>(index + 1));
    }
    DEBUG_HISTORY_TRACE("Communication lost to unit - %s", description.c_str());
}
