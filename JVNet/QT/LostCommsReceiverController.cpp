#include "JVNet/QT/LostCommsReceiverController.h"

cLostCommsReceiverController::cLostCommsReceiverController(int periodMilliseconds)
    : cThreadController(QThread::LowestPriority)
    , mWorker(new cLostCommsReceiverWorker(periodMilliseconds))
{
    // Queued from every thread, so that requests keep their order and never
    // run inside an ageing round; emitting them only posts, under any lock.
    connect(this, &cLostCommsReceiverController::ReceivedMessageSignal, mWorker,
            &cLostCommsReceiverWorker::ReceivedMessageSlot, Qt::QueuedConnection);
    connect(this, &cLostCommsReceiverController::NewUDPConnectionSignal, mWorker,
            &cLostCommsReceiverWorker::NewUDPConnectionSlot, Qt::QueuedConnection);
    connect(this, &cLostCommsReceiverController::WatchConnectionSignal, mWorker,
            &cLostCommsReceiverWorker::WatchConnectionSlot, Qt::QueuedConnection);
    connect(this, &cLostCommsReceiverController::ConnectionClosedSignal, mWorker,
            &cLostCommsReceiverWorker::ConnectionClosedSlot, Qt::QueuedConnection);
    // Passed on from the receiver thread as it is raised; whoever listens
    // decides on which thread to hear it.
    connect(mWorker, &cLostCommsReceiverWorker::UnitLowTTLWarning, this,
            &cLostCommsReceiverController::UnitLowTTLWarning, Qt::DirectConnection);
    SetThreadWorkerAndStartThread(mWorker);
}

void cLostCommsReceiverController::ReceivedMessage(UWORD connectionId)
{
    emit ReceivedMessageSignal(connectionId);
}

void cLostCommsReceiverController::NewUDPConnection(UWORD connectionId)
{
    emit NewUDPConnectionSignal(connectionId);
}

void cLostCommsReceiverController::WatchConnection(UWORD connectionId)
{
    emit WatchConnectionSignal(connectionId);
}

void cLostCommsReceiverController::ConnectionClosed(UWORD connectionId)
{
    emit ConnectionClosedSignal(connectionId);
}

void cLostCommsReceiverController::SetReportLostComms(UWORD connectionId, bool report)
{
    mWorker->SetReportLostComms(connectionId, report);
}

bool cLostCommsReceiverController::GetReportLostComms(UWORD connectionId)
{
    return mWorker->GetReportLostComms(connectionId);
}
