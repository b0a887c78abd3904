#pragma once

// One source of busyness (the system builder at work, a show being stored):
// a named flag counted by the process's busy-status node. Changed on any
// thread; each change lets the node recount. Create a trigger only after
// gSystemBusyStatusNode exists; its owner destroys it, which takes it off the
// node.
#include <atomic>

class cSystemBusyTrigger
{
public:
    explicit cSystemBusyTrigger(const char* name);
    virtual ~cSystemBusyTrigger();

    cSystemBusyTrigger(const cSystemBusyTrigger&) = delete;
    cSystemBusyTrigger& operator=(const cSystemBusyTrigger&) = delete;

    // Any thread.
    void SetTriggerIsBusy(bool busy);
    // Any thread; the node sums these while another thread may be changing them.
    bool IsThisBusy() const { return mBusy.load(); }
    const char* GetTriggerName() const { return mTriggerName; }

private:
    // Not owned; only for the reader of a trace.
    const char* mTriggerName;
    std::atomic<bool> mBusy{false};
};
