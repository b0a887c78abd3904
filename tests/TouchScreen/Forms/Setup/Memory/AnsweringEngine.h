#pragma once

// The engine as the surface hands on its reports: a configuration the show file manager sends it
// is reported back as taken from a recall once the syscall thread lets the message-poll lock go,
// as the surface's handler of the engine's answer would. Without the report a recall waits out the
// manager's time-out for a silent engine (ten seconds of ticks), which a loaded run does not give.
// The syscall thread sends and reports; the manager is set and cleared under the message-poll lock.
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "tests/Surface/Core/ShowManagement/ShowTestSupport.h"

class cAnsweringEngine : public nShowTest::cFakeEngine
{
public:
    // Caller holds the message-poll lock; nullptr before the manager goes.
    void SetManager(cShowFileManager* manager) { mManager = manager; }

    void SendMixerConfiguration(const sMixerConfigurationSettings& settings) override
    {
        cFakeEngine::SendMixerConfiguration(settings);
        Answer([](cShowFileManager& manager) { manager.NewMixerConfiguration(true); });
    }
    void SendInputConfiguration(const sInputConfigurationSettings& settings) override
    {
        cFakeEngine::SendInputConfiguration(settings);
        Answer([](cShowFileManager& manager) { manager.NewInputConfiguration(); });
    }

private:
    template <typename tReport> void Answer(tReport report)
    {
        SyscallRunOutsidePollLock([this, report] {
            cSyscallMessagesPollLocker pollLock;
            if (mManager != nullptr)
            {
                report(*mManager);
            }
        });
    }

    cShowFileManager* mManager = nullptr;
};
