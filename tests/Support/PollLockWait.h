#pragma once

// Waits for a condition that net objects make true on the syscall thread:
// the condition is checked under the message-poll lock, so it may read any
// net object's state, and the lock is dropped between checks.
#include "JVNet/Core/Syscall.h"

#include <chrono>
#include <functional>
#include <thread>

// True once condition holds; false when the time-out passes first.
inline bool WaitUnderLock(const std::function<bool()>& condition,
                          std::chrono::steady_clock::duration limit = std::chrono::seconds(30))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            if (condition())
            {
                return true;
            }
        }
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
