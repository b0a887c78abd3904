#pragma once

// Calls a function of an object as a connection to itself would: at once when the caller is on the
// object's thread, else queued to that thread. For widgets that call what they once connected to
// themselves (a connection on each of thousands of widgets costs its memory).
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <utility>

namespace nOwnThread
{
template <typename tFunction>
void Call(QObject* object, tFunction&& function)
{
    if (QThread::currentThread() == object->thread())
    {
        std::forward<tFunction>(function)();
    }
    else
    {
        QMetaObject::invokeMethod(object, std::forward<tFunction>(function), Qt::QueuedConnection);
    }
}
} // namespace nOwnThread
