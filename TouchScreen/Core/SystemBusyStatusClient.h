#pragma once

// The touch screen's follower of the unit's busy-status manager, "TouchScreen
// Busy Status Client". In this first shape it only takes the manager's status
// and hold-busy messages; the busy display comes with the touch-screen pages.
// Created and deleted on the GUI thread under the message-poll lock by the
// application object; messages arrive on the syscall thread.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <atomic>

class cJVNetMessage;

class cSystemBusyStatusClient : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr const char* kName = "TouchScreen Busy Status Client";
    static constexpr UWORD kNumberOfParameters = 2;
    static constexpr UWORD kStatusMethod = 0x1000;
    static constexpr UWORD kHoldBusyMethod = 0x1001;

    explicit cSystemBusyStatusClient(QObject* parent);
    ~cSystemBusyStatusClient() override;

    // GUI thread: queues the links with "<unitPrefix>System Busy Status Manager".
    bool CreateAssignments(const char* unitPrefix);

    // Any thread: the any-busy byte of the last status message.
    bool IsSystemBusy() const { return mSystemBusy.load(); }

    void EntrypointMessage(cJVNetMessage& message) override;

private:
    std::atomic<bool> mSystemBusy{false};
};
