#pragma once

// The unit's "System Busy Status Manager": gathers per connection what each
// unit's busy node reports, adds a timed hold-busy request counted down on
// action ticks, and publishes one system-wide busy status to the touch
// screens' busy clients. Messages and ticks arrive on the syscall thread;
// IsAnyBusy may be read from any thread that holds the message-poll lock. The
// application launcher creates and deletes it under the message-poll lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

class cJVNetMessage;

class cSystemBusyStatusManager : public cNetObject
{
public:
    static constexpr const char* kName = "System Busy Status Manager";
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UWORD kBusyReportMethod = 0x1000;
    static constexpr UWORD kBusyStatusMethod = 0x1001;
    static constexpr UWORD kHoldBusyMethod = 0x1002;
    // The unit itself and its network connections.
    static constexpr int kNumberOfConnections = 71;

    cSystemBusyStatusManager();
    ~cSystemBusyStatusManager() override;

    // The published flag, or else the process's own busy node, so that a local busy state counts at once.
    bool IsAnyBusy() const;
    UWORD GetBusyHoldTicks() const { return mBusyHoldTicks; }

    void UpdateBusyAndNotify();
    void SystemBuilderBusyUpdated(const cJVNetMessage& message);
    void UnsetConnectionId(UWORD connectionId);

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

private:
    // The table index of a message's connection: its low byte, or -1 (traced) beyond the table.
    static int ConnectionIndex(UWORD connectionId);
    void HoldBusyRequested(cJVNetMessage& message);
    void InformListRemoval(const cJVNetMessage& message);
    // Clears the entry; true when that connection was busy.
    bool ClearConnection(int index);
    void BuildStatusMessage(cJVNetMessage& message) const;

    std::array<UBYTE, kNumberOfConnections> mConnectionBusy{};
    std::array<ULONG, kNumberOfConnections> mConnectionDevice{};
    bool mAnyBusy = false;
    UWORD mBusyHoldTicks = 0;
};
