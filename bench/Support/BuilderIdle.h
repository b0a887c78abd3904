#pragma once

// What the benchmarks beside the in-process engine wait on and count alike on both of their sides:
// the GUI thread's queue run until the system builder has no link under way (links set aside for an
// object not yet come do not count) and a condition of the bench's own holds, the registry's count of
// named objects, and a duration in milliseconds.
// Main thread of a benchmark program.
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <thread>

namespace nBuilderIdle
{
inline double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// False after a minute without the builder idle and alsoDone true.
inline bool WaitIdle(const std::function<bool()>& alsoDone = [] { return true; },
                     std::chrono::microseconds poll = std::chrono::microseconds(100))
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;)
    {
        QCoreApplication::processEvents();
        const bool builderIdle =
            gSystemBuilder == nullptr || !gSystemBuilder->HasLinksUnderWay();
        if (builderIdle && alsoDone())
        {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(poll);
    }
}

inline ULONG RegisteredObjects()
{
    cSyscallMessagesPollLocker pollLock;
    return gRegistryRouter->GetNameTable().GetEntryCount();
}
} // namespace nBuilderIdle
