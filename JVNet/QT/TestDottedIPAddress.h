#pragma once

// Whether a unit answers on the JVNet TCP port at all: a connection that says
// "BYE" at once, made on a thread of the tester's own, with a 4 s time-out.
// Created, started and deleted on one thread (the owner's, normally the GUI
// thread); the state is read and written under the tester's mutex, and
// FinishedSignal is emitted on the tester's own thread.
#include "JVNet/QT/ThreadEndWatch.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <climits>

class cTestDottedIPAddressWorker;

class cTestDottedIPAddress : public QObject
{
    Q_OBJECT
public:
    enum eState
    {
        STATE_TESTING = 0,
        STATE_REACHABLE = 1,
        STATE_NOT_REACHABLE = 2,
    };
    static constexpr int TIME_OUT_MILLISECONDS = 4000;

    cTestDottedIPAddress(QObject* parent, const QString& addressText);
    // Stops the test's thread and waits for it.
    ~cTestDottedIPAddress() override;

    // Runs one test, the state back at testing until it ends; a test still
    // running is left to finish.
    void Start();
    // Any thread.
    eState GetState() const;
    // The tester's own thread: the outcome, which wakes every waiter.
    void SetFinishedState(eState state);
    // Any thread but the tester's own: blocks while the state is still testing, at
    // most timeOutMilliseconds; true when the test has finished.
    bool WaitUntilFinished(unsigned long timeOutMilliseconds = ULONG_MAX);

signals:
    void FinishedSignal();

private:
    cTestDottedIPAddressWorker* mWorker;
    QThread mThread;
    cThreadEndWatch mThreadEnd;
    eState mState;
    mutable QMutex mMutex;
    QWaitCondition mFinished;
};
