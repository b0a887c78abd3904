#pragma once

// The touch screen's participant in the unit's show-recall handshake,
// "TouchScreen Show Recall Active Client": hears that a recall is pending,
// holds metering off and tells the interface (showRecallPending), answers
// ready when ShowRecallActivationReady() is called, and lets metering run and
// tells the interface again (showRecallComplete) once the recall is over.
// Created and deleted on the GUI thread under the message-poll lock by the
// application object; messages arrive on the syscall thread, and both signals
// follow on the GUI thread, outside the delivery lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <atomic>
#include <string>

class cJVNetMessage;

class cShowRecallActivationClient : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr const char* kName = "TouchScreen Show Recall Active Client";
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UWORD kPendingMethod = 0x1000;
    static constexpr UWORD kFinishedMethod = 0x1001;
    static constexpr UWORD kMeteringMethod = 0x1002;
    // How long a recall's start waits for the links queued before it; a lost unit's link alone can take 5 s.
    static constexpr int kIdleBuilderBudgetMilliseconds = 3000;

    explicit cShowRecallActivationClient(QObject* parent);
    ~cShowRecallActivationClient() override;

    // GUI thread: queues the links with "<unitPrefix>Show Recall Activation Manager".
    // Once per unit: the application links it for the start-up recall and the login links it again.
    bool CreateAssignments(const char* unitPrefix);
    // Caller holds the message-poll lock.
    void DestroyDrivers();

    // Syscall thread, or any thread holding the message-poll lock.
    void ShowRecallActivationPending();
    // Any thread: tells the metering side, through the queue, to run (true) or hold.
    void EnableMetering(bool enable);

    // GUI thread, as a screen starts a recall: waits until the system builder has carried out the links
    // queued so far, polling every millisecond. The GUI's own events (not the user's) go on meanwhile, so
    // its timers, paints and queued calls are not held up; the caller has already marked the recall.
    // False, with an error trace, when the budget ran out first: the recall goes on regardless.
    static bool WaitForIdleSystemBuilder(int budgetMilliseconds = kIdleBuilderBudgetMilliseconds);

    bool IsShowRecallPending() const { return mPending.load(); }
    bool IsMeteringHeldOff() const { return mMeteringHeldOff.load(); }

    void EntrypointMessage(cJVNetMessage& message) override;

public slots:
    // Any thread; takes the message-poll lock to answer. Does nothing unless a recall is pending.
    void ShowRecallActivationReady();

signals:
    void showRecallPending();
    void showRecallComplete();

private:
    void PendingHeard(const cJVNetMessage& message);
    void FinishedHeard(const cJVNetMessage& message);

    // The unit the links were queued for; GUI thread.
    std::string mLinkedPrefix;
    bool mLinked = false;
    std::atomic<bool> mPending{false};
    std::atomic<bool> mMeteringHeldOff{false};
};
