#pragma once

// Owns one Qt thread and the worker handed to it; the only handle other threads
// keep to a background activity. Lives on, and must be deleted from, the thread
// that created it: deleting it blocks until the worker's thread has ended for
// good, the worker having been destroyed on that thread.
#include "JVNet/QT/ThreadEndWatch.h"

#include <QObject>
#include <QThread>

class cThreadWorker;

class cThreadController : public QObject
{
    Q_OBJECT

public:
    explicit cThreadController(QThread::Priority priority);
    ~cThreadController() override;

    // Moves the parentless worker to the controller's thread and starts the
    // thread; the worker's InitOnThread runs first thing there and the worker is
    // deleted there when the thread finishes. One worker per controller: a null
    // or parented worker, or a second call, is refused and the worker left as it was.
    bool SetThreadWorkerAndStartThread(cThreadWorker* worker);

private:
    QThread mThread;
    cThreadEndWatch mThreadEnd;
    const QThread::Priority mThreadPriority;
    bool mWorkerHandedOver = false;
};
