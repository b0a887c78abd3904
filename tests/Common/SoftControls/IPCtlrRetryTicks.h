#pragma once

// For the IP-controller manager tests that drive its retry cycle by hand: the
// manager ticked under the message-poll lock, the lock dropped between ticks so
// that the syscall thread runs what a tick sends.
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "JVNet/Core/Syscall.h"

// Ticks until the retry cycle makes its next attempt; false when none comes within a thousand ticks.
inline bool TickToNextAttempt(cIPCtlrManagerBase& manager)
{
    for (int tick = 0; tick < 1000; ++tick)
    {
        cSyscallMessagesPollLocker pollLock;
        const bool before = manager.GetAttemptMade();
        manager.ActionTick();
        if (!before && manager.GetAttemptMade())
        {
            return true;
        }
    }
    return false;
}
