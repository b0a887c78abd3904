#pragma once

// Keeps time for the message system: every 20 ms, on a high-priority thread
// of its own, it queues a tick for the registry, unless ticks are switched
// off, the queue is long or two ticks are already pending. The registry's
// tick pass (on the syscall thread) counts each tick as handled through
// ActionTick; a tick that could not be queued gives its slot back at once.
// Created under the message-poll lock (a net object); destroyed without it,
// since the destructor waits for the tick thread, whose TickEvent may be
// waiting for that lock. The parent's TickEvent runs on the tick thread.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/QT/ThreadEndWatch.h"

#include <QObject>
#include <QThread>

#include <atomic>

class QTimerEvent;

class cActionTickParent
{
public:
    virtual ~cActionTickParent() = default;
    virtual void TickEvent() = 0;
};

class cActionTickDriver : public QThread, public cNetObject
{
    Q_OBJECT
public:
    static constexpr int kTickPeriodMs = 20;
    static constexpr ULONG kMaximumQueuedForTick = 4999;
    static constexpr SLONG kMaximumPendingTicks = 1;

    explicit cActionTickDriver(cActionTickParent* parent);
    ~cActionTickDriver() override;

    void StartTimer();
    // One timer event, on the calling thread.
    void TickMe();
    void PostSyscallTick();
    void ActionTick() override;

    SLONG GetPendingTicks() const { return mPendingTicks.load(); }

    // On the tick thread: what each timer period does.
    void timerEvent(QTimerEvent* event) override;

protected:
    void run() override;

private:
    cJVNetMessage mTickMessage;
    cActionTickParent* mParent;
    std::atomic<SLONG> mPendingTicks{0};
    std::atomic<bool> mStopping{false};
    cThreadEndWatch mThreadEnd;
};

// Owns the 20 ms precise timer on the tick thread.
class cActionTickObject : public QObject
{
    Q_OBJECT
public:
    explicit cActionTickObject(cActionTickDriver* driver);
    ~cActionTickObject() override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    cActionTickDriver* mDriver;
    int mTimerId;
};
