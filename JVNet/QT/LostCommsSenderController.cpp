#include "JVNet/QT/LostCommsSenderController.h"

cLostCommsSenderController::cLostCommsSenderController(int periodMilliseconds)
    : cThreadController(QThread::HighPriority)
{
    cLostCommsSenderWorker* worker = new cLostCommsSenderWorker(periodMilliseconds);
    // Queued even when emitted on the sender thread itself, so that requests
    // keep their order and never run inside a heartbeat round.
    connect(this, &cLostCommsSenderController::NewUDPConnectionSignal, worker,
            &cLostCommsSenderWorker::NewUDPConnectionSlot, Qt::QueuedConnection);
    connect(this, &cLostCommsSenderController::ConnectionClosedSignal, worker,
            &cLostCommsSenderWorker::ConnectionClosedSlot, Qt::QueuedConnection);
    SetThreadWorkerAndStartThread(worker);
}

void cLostCommsSenderController::NewUDPConnection(UWORD connectionId)
{
    emit NewUDPConnectionSignal(connectionId);
}

void cLostCommsSenderController::ConnectionClosed(UWORD connectionId)
{
    emit ConnectionClosedSignal(connectionId);
}
