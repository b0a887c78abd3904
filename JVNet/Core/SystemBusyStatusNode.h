#pragma once

// The process's one busy-status node: counts its busy triggers and tells the
// count, with the device it stands for, to the unit's busy-status manager
// through a two-way link. Recounts run on any thread (the two mutexes are
// never held together); the report and subscriptions run on the syscall
// thread. The application launcher owns it and keeps it in
// gSystemBusyStatusNode, which it clears before deleting the node.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QMutex>

#include <atomic>
#include <list>

class cJVNetMessage;
class cSystemBusyTrigger;

// The kind of unit a node reports for; values come from the unit, so any UBYTE may travel.
enum eSystemBusyDevice : UBYTE
{
    SYSTEM_BUSY_DEVICE_EDITOR = 4,
};

class cSystemBusyStatusNode : public cNetObject
{
public:
    static constexpr UWORD kBusyStateMethod = 0x1000;
    static constexpr UWORD kCountChangedMethod = 0x1001;
    static constexpr UWORD kBusyStatePayloadLength = 2;

    explicit cSystemBusyStatusNode(eSystemBusyDevice device);
    ~cSystemBusyStatusNode() override;

    // Any thread.
    void RegisterSystemBusyTrigger(cSystemBusyTrigger* trigger);
    void UnregisterSystemBusyTrigger(cSystemBusyTrigger* trigger);
    // Any thread: when the number of busy triggers changed, queues a report for the syscall thread.
    void UpdateBusyCount();
    // Syscall thread.
    void FlushBusyStateMessage();
    // Any thread, no lock.
    bool IsAnyBusy() const { return mBusyCount.load() != 0; }
    // Asks the system builder to make (remove 0) or remove the link with the unit's busy-status
    // manager. False, with a trace, when there is no builder or the manager's path is too long.
    bool CreateAssignments(const char* unitPrefix, UBYTE remove);

    eSystemBusyDevice GetDevice() const { return mDevice; }

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

private:
    void SendBusyState(UWORD connectionId, UWORD handle, UWORD method, bool inform);

    const eSystemBusyDevice mDevice;
    QMutex mStateMutex;
    std::atomic<UBYTE> mBusyCount{0};
    // Syscall thread only.
    UBYTE mReportedCount = 0;
    std::list<cSystemBusyTrigger*> mTriggers;
    QMutex mListMutex;
};

extern cSystemBusyStatusNode* gSystemBusyStatusNode;
