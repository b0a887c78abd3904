#pragma once

// The unit's "Show Recall Activation Manager", which lets one show recall at
// a time begin once every touch screen is ready and the system is idle. In
// this first shape no recall is ever active: it answers new subscribers with
// "nothing pending, no recall active" and takes every other message quietly,
// so that the touch screens' links to it are made at once. Messages arrive on
// the syscall thread; the application launcher creates and deletes it under
// the message-poll lock, before the busy-status manager it reads.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cJVNetMessage;
class cSystemBusyStatusManager;

class cShowRecallActivationManager : public cNetObject
{
public:
    static constexpr const char* kName = "Show Recall Activation Manager";
    static constexpr UWORD kNumberOfParameters = 9;
    static constexpr UWORD kFirstMethod = 0x1000;
    static constexpr UWORD kPendingMethod = 0x1002;
    static constexpr UWORD kFinishedMethod = 0x1004;

    // busyStatus may be null: the system then counts as idle.
    explicit cShowRecallActivationManager(cSystemBusyStatusManager* busyStatus);
    ~cShowRecallActivationManager() override;

    bool IsSystemFullyIdle() const;
    bool IsShowRecallActive() const { return false; }

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

private:
    cSystemBusyStatusManager* const mBusyStatus;
};
