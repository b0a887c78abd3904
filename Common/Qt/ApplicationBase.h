#pragma once

// Base of the process's one application object: owns the Unix signal manager,
// the event-log server, the syscall thread and the action-tick driver, and is
// the tick parent. GUI thread; TickEvent runs on the tick thread. The syscall
// thread and the tick driver are stopped and deleted without the message-poll
// lock, since their threads may wait for it: callers must not hold it either.
//
// Shutdown, so that no thread meets an object that has gone:
//   1. ticks off (SyscallSetStartTicks(false)), then the tick driver deleted
//      or at least its TickEvent no longer needed, and QuitSyscallAndWait;
//   2. the event logger and the unit finder may go at any point: clearing
//      either waits for the threads still inside it;
//   3. lost comms shut down and the connection table deleted, which ends
//      every connection thread (they post into the registry and trace);
//   4. net objects deleted under the poll lock (the event-log server here),
//      then DeleteSyscallThread;
//   5. UninitialiseSyscall last, without the poll lock.
// The destructor deletes what is still there in this order too.
#include "JVNet/QT/ActionTickDriver.h"

#include <QObject>

class cEventLogServer;
class cNetObject;
class cSurface;
class cSyscallThread;
class cUnixSignalManager;

class cApplicationBase : public QObject, public cActionTickParent
{
    Q_OBJECT
public:
    cApplicationBase();
    // Deletes what is still there: the scene-header getter, the tick driver, the syscall thread, the
    // signal manager, the event-log server. A derived class that started the ticks deletes the tick
    // driver in its own destructor: TickEvent is its own and must not run once it is gone.
    ~cApplicationBase() override;

    // The in-process surface of the offline system; none here.
    virtual cSurface* GetSurface();
    // The touch screen asked the surface to stop connecting to its stage box; nothing here.
    virtual void StageboxConnectionCancelRequested();

    // Tick thread, every 20 ms timer event of the tick driver; must not touch GUI objects.
    void TickEvent() override = 0;

    // Each creation is refused, with a trace, while its object exists.
    // The server connects to the event logger, which must be running before it.
    bool CreateEventLogServer();
    void LinkEventLogServerToClient(const char* clientPath);
    void DeleteEventLogServer();

    // The thread is created stopped; the three others do nothing when there is none.
    bool CreateSyscallThread();
    void StartSyscall();
    void QuitSyscallAndWait();
    void DeleteSyscallThread();

    // Takes the message-poll lock for the creation, which queues the first tick.
    bool CreateActionTickDriver();
    // Starts the driver's timer; ticks reach the registry once they are switched on.
    void StartActionTicks();
    void DeleteActionTickDriver();

    // Takes over the scene-header getter that the application makes once the engine's initial
    // enquiry has completed; a getter given earlier is deleted.
    void SetSceneHeaderGetter(cNetObject* getter);

protected:
    cSyscallThread* GetSyscallThread() const { return mSyscallThread; }
    cActionTickDriver* GetActionTickDriver() const { return mActionTickDriver; }
    cEventLogServer* GetEventLogServer() const { return mEventLogServer; }
    cUnixSignalManager* GetUnixSignalManager() const { return mUnixSignalManager; }

private:
    cNetObject* mSceneHeaderGetter = nullptr;
    cActionTickDriver* mActionTickDriver = nullptr;
    cSyscallThread* mSyscallThread = nullptr;
    cEventLogServer* mEventLogServer = nullptr;
    cUnixSignalManager* mUnixSignalManager = nullptr;
};
