#include "JVNet/QT/OutgoingConnectionAttempt.h"

#include "JVNet/QT/ClientConnectionThreadController.h"

#include <QMutexLocker>

void cOutgoingConnectionAttempt::Abort()
{
    QMutexLocker guard(&mLock);
    mAborted = true;
    if (mController != nullptr)
    {
        // Only posts to the attempt's thread.
        mController->AbortPendingConnectionAttempt();
    }
}

bool cOutgoingConnectionAttempt::WasAborted() const
{
    QMutexLocker guard(&mLock);
    return mAborted;
}

void cOutgoingConnectionAttempt::Reset()
{
    QMutexLocker guard(&mLock);
    mAborted = false;
}

void cOutgoingConnectionAttempt::Attach(cClientConnectionThreadController* controller)
{
    QMutexLocker guard(&mLock);
    mController = controller;
    if (mAborted)
    {
        mController->AbortPendingConnectionAttempt();
    }
}

void cOutgoingConnectionAttempt::Detach()
{
    QMutexLocker guard(&mLock);
    mController = nullptr;
}
