#pragma once

// This unit's message system with its builder, event-log server and ticks,
// and nothing else: the event-log tests' application. Started and stopped on
// the test's main thread.
#include "Common/Qt/ApplicationBase.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"

class cEventLogApplication : public cApplicationBase
{
public:
    ~cEventLogApplication() override { Stop(); }
    using cApplicationBase::GetEventLogServer;
    void TickEvent() override {}
    void Start()
    {
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        {
            cSyscallMessagesPollLocker pollLock;
            CreateEventLogServer();
            CreateSyscallThread();
            CreateActionTickDriver();
        }
        StartSyscall();
        SyscallSetStartTicks(true);
        StartActionTicks();
        mStarted = true;
    }
    void Stop()
    {
        if (!mStarted)
        {
            return;
        }
        mStarted = false;
        SyscallSetStartTicks(false);
        DeleteActionTickDriver();
        DeleteEventLogServer();
        QuitSyscallAndWait();
        DeleteSyscallThread();
        UninitialiseSyscall();
    }

private:
    bool mStarted = false;
};
