#pragma once

// The touch screen's follower of the unit's busy-status manager, "TouchScreen
// Busy Status Client": gives the pages one SystemBusy flag, which begins at
// once when the manager reports busy or a page asks for a short busy period,
// and ends a while after the manager reports idle. Created and deleted on the
// GUI thread under the message-poll lock by the application object. Messages
// arrive on the syscall thread, which only stores the manager's flag and list
// (under mStatesMutex) and hands every change of the busy flag or the timer to
// the GUI thread through the event loop. Lock order: the message-poll lock,
// then mStatesMutex; nothing waits on the poll lock while holding it.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QTimer>

#include <atomic>

class cJVNetMessage;

class cSystemBusyStatusClient : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(bool SystemBusy READ IsSystemBusy NOTIFY SystemBusyChanged)
public:
    static constexpr const char* kName = "TouchScreen Busy Status Client";
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD kStatusMethod = 0x1000;
    static constexpr UWORD kHoldBusyMethod = 0x1001;
    // The manager's manual busy period: 150 action ticks of 20 ms.
    static constexpr UWORD kManualBusyTicks = 150;
    static constexpr int kQuickExitMilliseconds = 1000;
    static constexpr int kManualExitMilliseconds = 5000;

    // One reporter in the manager's list.
    struct sBusyState
    {
        UBYTE mReporter;
        UBYTE mState;
        ULONG mValue;
        bool operator==(const sBusyState& other) const
        {
            return mReporter == other.mReporter && mState == other.mState && mValue == other.mValue;
        }
    };

    explicit cSystemBusyStatusClient(QObject* parent);
    ~cSystemBusyStatusClient() override;

    // GUI thread: queues the links with "<unitPrefix>System Busy Status Manager".
    bool CreateAssignments(const char* unitPrefix);
    // Caller holds the message-poll lock.
    void DestroyDrivers();

    // Any thread.
    bool IsSystemBusy() const { return mSystemBusy.load(); }
    bool IsBuilderBusy() const { return mBuilderBusy.load(); }
    QList<sBusyState> GetBusyStates() const;
    // GUI thread.
    bool IsExitTimerRunning() const { return mExitTimer.isActive(); }
    int GetExitTimerInterval() const { return mExitTimer.interval(); }

    // Syscall thread: stores the manager's status message.
    void SystemBuilderBusyUpdated(const cJVNetMessage& message);
    void EntrypointMessage(cJVNetMessage& message) override;

public slots:
    // GUI thread: asks the manager for its manual busy period; takes the message-poll lock.
    void SetSystemBusy(bool busy);
    void PrivateSetSystemBusy(bool busy, bool quick);
    void ExitBusyTimeout();
    void StopExitBusyTimer();
    void StartExitBusyTimer();

signals:
    void SystemBusyChanged(bool busy);
    void SystemBusyStatesUpdated();
    void StopTimer();
    void StartTimer();
    void SetBusy(bool busy, bool quick);
    void ManualEnterBusy();

private:
    // From the syscall thread: the signal is emitted on the GUI thread, outside the delivery lock.
    template <typename tEmit>
    void EmitOnOwnThread(tEmit emitSignal)
    {
        QMetaObject::invokeMethod(this, emitSignal, Qt::QueuedConnection);
    }
    void HoldBusyHeard(const cJVNetMessage& message);

    mutable QMutex mStatesMutex;
    QList<sBusyState> mBusyStates;
    std::atomic<bool> mBuilderBusy{false};
    std::atomic<bool> mSystemBusy{false};
    QTimer mExitTimer;
};
