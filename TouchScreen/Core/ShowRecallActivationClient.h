#pragma once

// The touch screen's participant in the unit's show-recall handshake,
// "TouchScreen Show Recall Active Client". When the unit's show-recall
// activation manager says a recall is pending it emits showRecallPending();
// ShowRecallActivationReady() answers that this screen is ready. The metering
// pause comes with the touch-screen pages. Created and deleted on the GUI
// thread under the message-poll lock by the application object; messages
// arrive on the syscall thread, and the signal follows on the GUI thread.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <atomic>

class cJVNetMessage;

class cShowRecallActivationClient : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr const char* kName = "TouchScreen Show Recall Active Client";
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UWORD kPendingMethod = 0x1000;
    static constexpr UWORD kFinishedMethod = 0x1001;

    explicit cShowRecallActivationClient(QObject* parent);
    ~cShowRecallActivationClient() override;

    // GUI thread: queues the links with "<unitPrefix>Show Recall Activation Manager".
    bool CreateAssignments(const char* unitPrefix);
    // Any thread; takes the message-poll lock to answer. Does nothing unless a recall is pending.
    void ShowRecallActivationReady();

    bool IsShowRecallPending() const { return mPending.load(); }

    void EntrypointMessage(cJVNetMessage& message) override;

signals:
    void showRecallPending();

private:
    std::atomic<bool> mPending{false};
};
