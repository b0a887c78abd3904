#include "JVNet/QT/ConnectionThreadControllerBase.h"

#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/ConnectionThreadWorkerBase.h"

#include <QMetaType>

cConnectionThreadControllerBase::cConnectionThreadControllerBase(QThread::Priority priority,
                                                                 cConnectionThreadWorkerBase* worker)
    : cThreadController(priority),
      mWorker(worker),
      mConnectionId(worker->GetConnectionID()),
      mThread(nullptr),
      mStarted(false)
{
    // The worker's report crosses threads, and a queued signal's arguments need their type by name.
    qRegisterMetaType<UWORD>("UWORD");
    connect(worker, &cConnectionThreadWorkerBase::ConnectionThreadDisconnected, this,
            &cConnectionThreadControllerBase::ConnectionThreadDisconnected);
}

cConnectionThreadControllerBase::~cConnectionThreadControllerBase()
{
    if (!mStarted)
    {
        // Never handed over: no thread will delete it.
        delete mWorker.exchange(nullptr);
    }
    // Otherwise the base ends the thread, and the worker goes with it.
}

void cConnectionThreadControllerBase::Start()
{
    cConnectionThreadWorkerBase* const worker = GetWorker();
    if (mStarted || worker == nullptr)
    {
        DEBUG_ERR_TRACE("Connection thread %d already started", mConnectionId);
        return;
    }
    if (!SetThreadWorkerAndStartThread(worker))
    {
        return;
    }
    mStarted = true;
    // The worker is deleted only when the thread finishes, which only Quit or deletion brings about.
    mThread = worker->thread();
}

void cConnectionThreadControllerBase::Quit()
{
    if (mThread != nullptr)
    {
        mThread->quit();
    }
}

bool cConnectionThreadControllerBase::QuitWithoutWaiting()
{
    cConnectionThreadWorkerBase* const worker = GetWorker();
    // Only Quit ends a started thread, so the worker is still there to be watched.
    if (!mStarted || worker == nullptr)
    {
        return false;
    }
    // The worker is deleted on its own thread, after its farewell: from then on nothing may reach it.
    connect(
        worker, &QObject::destroyed, this, [this] { mWorker.store(nullptr, std::memory_order_release); },
        Qt::DirectConnection);
    connect(worker, &QObject::destroyed, this, &cConnectionThreadControllerBase::ConnectionThreadGone,
            Qt::QueuedConnection);
    Quit();
    return true;
}

void cConnectionThreadControllerBase::Wait()
{
    if (mThread == nullptr)
    {
        return;
    }
    mThread->wait();
    mWorker.store(nullptr, std::memory_order_release);
}

std::string cConnectionThreadControllerBase::GetHostName() const
{
    const cConnectionThreadWorkerBase* const worker = GetWorker();
    return worker != nullptr ? worker->GetHostName() : std::string();
}

std::string cConnectionThreadControllerBase::GetHostDescription() const
{
    const cConnectionThreadWorkerBase* const worker = GetWorker();
    return worker != nullptr ? worker->GetHostDescription() : std::string();
}

QHostAddress cConnectionThreadControllerBase::GetRemoteAddress() const
{
    const cConnectionThreadWorkerBase* const worker = GetWorker();
    return worker != nullptr ? worker->GetRemoteAddress() : QHostAddress();
}

void cConnectionThreadControllerBase::SendNetworkMessage(const cJVNetMessage& message)
{
    if (cConnectionThreadWorkerBase* const worker = GetWorker())
    {
        worker->SendNetworkMessage(message);
    }
}

void cConnectionThreadControllerBase::SendNetworkDatagramMessage(const cJVNetMessage& message)
{
    if (cConnectionThreadWorkerBase* const worker = GetWorker())
    {
        worker->SendNetworkDatagramMessage(message);
    }
}

void cConnectionThreadControllerBase::SendNetworkDatagramMessage(const UBYTE* data, UWORD length)
{
    if (cConnectionThreadWorkerBase* const worker = GetWorker())
    {
        worker->SendNetworkDatagramMessage(data, length);
    }
}

ULONGLONG cConnectionThreadControllerBase::GetTransmitRoom() const
{
    cConnectionThreadWorkerBase* const worker = GetWorker();
    return worker != nullptr ? worker->GetTransmitRoom() : cNetworkTransport::kConnectionClosed;
}

void cConnectionThreadControllerBase::SetHasLostComms(bool lost)
{
    if (cConnectionThreadWorkerBase* const worker = GetWorker())
    {
        worker->SetHasLostComms(lost);
    }
}

void cConnectionThreadControllerBase::DontRegisterForLostComms()
{
    if (cConnectionThreadWorkerBase* const worker = GetWorker())
    {
        worker->DontRegisterForLostComms();
    }
}

bool cConnectionThreadControllerBase::WasSocketErrorReported() const
{
    const cConnectionThreadWorkerBase* const worker = GetWorker();
    return worker != nullptr && worker->WasSocketErrorReported();
}

QAbstractSocket::SocketError cConnectionThreadControllerBase::GetSocketError() const
{
    const cConnectionThreadWorkerBase* const worker = GetWorker();
    return worker != nullptr ? worker->GetSocketError() : QAbstractSocket::SocketError(-1);
}
