#include "JVNet/QT/ClientConnectionThreadController.h"

#include "JVNet/QT/ClientConnectionThreadWorker.h"

cClientConnectionThreadController::cClientConnectionThreadController(UWORD connectionId, std::string hostName,
                                                                     UWORD serverPort)
    : cConnectionThreadControllerBase(QThread::LowPriority,
                                      new cClientConnectionThreadWorker(connectionId, hostName, serverPort))
{
}

cClientConnectionThreadWorker* cClientConnectionThreadController::GetClientWorker() const
{
    return static_cast<cClientConnectionThreadWorker*>(GetWorker());
}

bool cClientConnectionThreadController::IsSocketConnected() const
{
    const cClientConnectionThreadWorker* const worker = GetClientWorker();
    return worker != nullptr && worker->IsSocketConnected();
}

void cClientConnectionThreadController::WaitForSocketAttemptingConnection()
{
    if (cClientConnectionThreadWorker* const worker = GetClientWorker())
    {
        worker->WaitForSocketAttemptingConnection();
    }
}

int cClientConnectionThreadController::GetSocketErrorValue() const
{
    const cClientConnectionThreadWorker* const worker = GetClientWorker();
    return worker != nullptr ? worker->GetSocketErrorValue() : cClientConnectionThreadWorker::kNoSocketError;
}

bool cClientConnectionThreadController::DidHostNameResolve() const
{
    const cClientConnectionThreadWorker* const worker = GetClientWorker();
    return worker != nullptr && worker->DidHostNameResolve();
}

void cClientConnectionThreadController::AbortPendingConnectionAttempt()
{
    if (cClientConnectionThreadWorker* const worker = GetClientWorker())
    {
        // Posted to the worker's thread: the caller may hold a lock, and the abort runs nothing here.
        QMetaObject::invokeMethod(worker, &cClientConnectionThreadWorker::AbortPendingConnectionAttempt,
                                  Qt::QueuedConnection);
    }
}
