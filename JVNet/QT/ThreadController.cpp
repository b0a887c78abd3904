#include "JVNet/QT/ThreadController.h"

#include "JVNet/Core/Trace.h"
#include "JVNet/QT/ThreadWorker.h"

cThreadController::cThreadController(QThread::Priority priority)
    : QObject(nullptr)
    , mThreadPriority(priority)
{
    mThreadEnd.Watch(mThread);
}

cThreadController::~cThreadController()
{
    // The worker's deferred deletion runs on its thread after finished, so once
    // wait() returns the worker and its children are gone. A thread never
    // started returns from wait() at once. The thread still ends after wait():
    // the process may exit once the controller has gone.
    mThread.quit();
    mThread.wait();
    mThreadEnd.WaitUntilEnded();
}

bool cThreadController::SetThreadWorkerAndStartThread(cThreadWorker* worker)
{
    if (worker == nullptr)
    {
        DEBUG_ERR_TRACE("No thread worker given");
        return false;
    }
    if (mWorkerHandedOver)
    {
        DEBUG_ERR_TRACE("Thread controller already has a worker");
        return false;
    }
    if (worker->parent() != nullptr)
    {
        // Qt cannot move a child to another thread; its parent would also
        // delete it from the wrong thread.
        DEBUG_ERR_TRACE("Thread worker has a parent and cannot be handed to a thread");
        return false;
    }
    if (worker->thread() != QThread::currentThread())
    {
        // Only the thread that has the worker may move it.
        DEBUG_ERR_TRACE("Thread worker does not belong to the calling thread");
        return false;
    }

    worker->moveToThread(&mThread);
    connect(&mThread, &QThread::started, worker, &cThreadWorker::InitOnThread);
    connect(&mThread, &QThread::finished, worker, &QObject::deleteLater);
    mWorkerHandedOver = true;
    mThread.start(mThreadPriority);
    return true;
}
