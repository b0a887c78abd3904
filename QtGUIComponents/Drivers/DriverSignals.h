#pragma once

// How the Qt drivers' signals go out: at once on the driver's own thread when
// that thread holds no message-poll lock, otherwise queued to the driver's
// thread, so that no signal is emitted inside a delivery or under the lock.
// A queued call dies with its driver: Qt drops the posted events of a deleted
// object, and drivers are deleted only after their net object, under the lock.
#include "JVNet/Core/Syscall.h"

#include <QObject>
#include <QThread>

#include <utility>

namespace nDriverSignals
{
template <typename tCall>
void Emit(QObject* driver, tCall&& call)
{
    if (QThread::currentThread() == driver->thread() && !SyscallMessagesPollLockHeldByThisThread())
    {
        call();
        return;
    }
    QMetaObject::invokeMethod(driver, std::forward<tCall>(call), Qt::QueuedConnection);
}
} // namespace nDriverSignals
