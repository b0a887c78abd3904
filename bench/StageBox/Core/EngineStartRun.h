#pragma once

// One start of the engine box as the start benchmarks time it: a fresh syscall
// layer and thread, the box built under the message-poll lock, and the time until
// the system builder's queue is empty; then everything taken down again.
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/SyscallThread.h"
#include "StageBox/Core/VXBox.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include <QString>

#include <chrono>
#include <memory>

namespace nEngineStartRun
{
struct sResult
{
    bool mDrained = false;
    double mSeconds = 0.0;
    ULONG mObjects = 0;
    ULONG mLinks = 0;
};

inline sResult StartEngineBoxOnce(const QString& dataFolder)
{
    sResult result;
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    std::unique_ptr<cSyscallThread> thread;
    {
        cSyscallMessagesPollLocker pollLock;
        thread = std::make_unique<cSyscallThread>();
    }
    thread->StartSyscall();
    const ULONG objectsBefore = gRegistryRouter->GetNameTable().GetEntryCount();
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<cVXBox> box;
    {
        cSyscallMessagesPollLocker pollLock;
        box = std::make_unique<cVXBox>(nullptr, dataFolder);
    }
    result.mDrained = nVXBoxTest::WaitForLinks();
    result.mSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    {
        cSyscallMessagesPollLocker pollLock;
        result.mObjects = gRegistryRouter->GetNameTable().GetEntryCount() - objectsBefore;
        result.mLinks = gSystemBuilder->GetRequested();
    }
    thread->QuitSyscallAndWait();
    {
        cSyscallMessagesPollLocker pollLock;
        box.reset();
    }
    thread.reset();
    UninitialiseSyscall();
    return result;
}
} // namespace nEngineStartRun
