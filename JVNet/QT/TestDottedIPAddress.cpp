/*
 * Runs a reachability test on a private thread and hands its outcome back through one guarded
 * state. Start resets that state and signals the worker; the worker calls SetFinishedState, which
 * wakes WaitUntilFinished and emits FinishedSignal. The constructor must set up the move and the
 * connections before the thread first runs.
 */
#include "JVNet/QT/TestDottedIPAddress.h"

#include "JVNet/QT/TestDottedIPAddressWorker.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

cTestDottedIPAddress::cTestDottedIPAddress(QObject* parent, const QString& addressText)
    : QObject(parent),
      mWorker(new cTestDottedIPAddressWorker(*this, addressText)),
      mState(STATE_TESTING)
{
    mThreadEnd.Watch(mThread);
    mWorker->moveToThread(&mThread);
    connect(&mThread, &QThread::finished, mWorker, &QObject::deleteLater);
    connect(mWorker, &cTestDottedIPAddressWorker::StartSignal, mWorker, &cTestDottedIPAddressWorker::Start);
}

cTestDottedIPAddress::~cTestDottedIPAddress()
{
    if (mThread.isRunning() || mThread.isFinished())
    {
        mThread.quit();
        mThread.wait();
        // The thread still ends after wait(): the process may exit once the tester has gone.
        mThreadEnd.WaitUntilEnded();
    }
    else
    {
        // Never started: no thread will delete it.
        delete mWorker;
    }
}

void cTestDottedIPAddress::Start()
{
    {
        // Reset before the worker is signalled, so a waiter cannot take an earlier run's outcome
        // for this one.
        QMutexLocker lock(&mMutex);
        mState = STATE_TESTING;
    }
    mThread.start(QThread::InheritPriority);
    // The worker lives on mThread, so the signal is queued and runs once that thread's event loop
    // does.
    emit mWorker->StartSignal();
}

cTestDottedIPAddress::eState cTestDottedIPAddress::GetState() const
{
    QMutexLocker lock(&mMutex);
    return mState;
}

void cTestDottedIPAddress::SetFinishedState(eState state)
{
    {
        QMutexLocker lock(&mMutex);
        mState = state;
        mFinished.wakeAll();
    }
    // Emitted after the lock is released: a directly connected slot may call GetState, and the
    // mutex is not recursive.
    emit FinishedSignal();
}

bool cTestDottedIPAddress::WaitUntilFinished(unsigned long timeOutMilliseconds)
{
    QDeadlineTimer deadline(timeOutMilliseconds == ULONG_MAX ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                             : QDeadlineTimer(qint64(timeOutMilliseconds)));
    QMutexLocker lock(&mMutex);
    while (mState == STATE_TESTING)
    {
        if (!mFinished.wait(&mMutex, deadline))
        {
            return mState != STATE_TESTING;
        }
    }
    return true;
}
