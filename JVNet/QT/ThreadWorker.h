#pragma once

// The working half of every background activity: created parentless on the
// owner's thread, handed to a cThreadController, which moves it to its own
// thread. From then on that thread owns it: its slots and timers run there and
// it is deleted there when the thread finishes.
#include <QObject>

class cThreadWorker : public QObject
{
    Q_OBJECT

public:
    cThreadWorker();

public slots:
    // Runs on the worker's thread as the thread's first act; set-up that must
    // belong to that thread (sockets, timers, as children of the worker) goes here.
    virtual void InitOnThread();
};
