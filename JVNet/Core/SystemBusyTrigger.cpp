/*
 * Keeps one atomic busy flag and has the global status node recount when it flips; construction
 * joins the node's list and destruction leaves it.
 */
#include "JVNet/Core/SystemBusyTrigger.h"

#include "JVNet/Core/SystemBusyStatusNode.h"
#include "JVNet/Core/Trace.h"

cSystemBusyTrigger::cSystemBusyTrigger(const char* name) : mTriggerName(name != nullptr ? name : "")
{
    if (gSystemBusyStatusNode == nullptr)
    {
        // Not counted, but usable: its changes are simply not reported.
        DEBUG_ERR_TRACE("No busy-status node for busy trigger \"%s\"", mTriggerName);
        return;
    }
    gSystemBusyStatusNode->RegisterSystemBusyTrigger(this);
}

cSystemBusyTrigger::~cSystemBusyTrigger()
{
    if (gSystemBusyStatusNode != nullptr)
    {
        gSystemBusyStatusNode->UnregisterSystemBusyTrigger(this);
    }
}

void cSystemBusyTrigger::SetTriggerIsBusy(bool busy)
{
    // The exchange returns the old value in one atomic step, so two threads both turning false
    // into true cause a single recount.
    if (mBusy.exchange(busy) == busy)
    {
        return;
    }
    if (gSystemBusyStatusNode != nullptr)
    {
        gSystemBusyStatusNode->UpdateBusyCount();
    }
}
