#pragma once

// Shared by the engine box tests and its benchmark: the editor's offline start
// as the application runs it on the application base (the message system with
// its builder; under the message-poll lock the engine box, the event-log
// server, the syscall thread, the TCP server and the tick driver; then the
// thread and the ticks start), its teardown in the application's order, and
// ways to wait for the builder and to look objects up by name. Driven from
// the test's main thread; the engine runs on the syscall thread.
#include "Common/Qt/ApplicationBase.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/QT/JVNetTCPServer.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/MonitorManager.h"
#include "StageBox/Core/VXBox.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace nVXBoxTest
{
// Long enough for a loaded sanitiser run.
constexpr auto kLinkTimeOut = std::chrono::seconds(60);

inline void EnsureQtApplication()
{
    if (QCoreApplication::instance() == nullptr)
    {
        static int argc = 1;
        static char name[] = "OstrandEngineTest";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

// True once the builder has nothing queued and is not busy; false when the time-out passes first.
inline bool WaitForLinks(std::chrono::steady_clock::duration limit = kLinkTimeOut)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (gSystemBuilder != nullptr && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0))
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The object registered under name in this process, or null; the caller holds the message-poll lock.
// A configuration the engine builds without a fault: eight mono groups (0-7),
// two stereo auxes (8-9, 10-11), mains LRM (12-15), two PAFL buses (16-19) and
// two stereo matrices (20-21, 22-23).
inline sMixerConfigurationSettings SampleMixerConfiguration()
{
    const QByteArray wire = QByteArray::fromHex("0800000000020002030002");
    cJVNetMessage message(UWORD(wire.size()));
    for (int i = 0; i < wire.size(); ++i)
    {
        message.SetDataBufferUBYTE(UBYTE(wire[i]), i);
    }
    sMixerConfigurationSettings c;
    c.UnpackJVNetMessage(message, 0);
    return c;
}

inline cNetObject* FindLocal(const std::string& name)
{
    const UWORD handle = gRegistryRouter->GetHandle(name.c_str());
    return handle == kNoHandle ? nullptr : gRegistryRouter->GetObject(handle);
}

inline bool IsRegistered(const std::string& name)
{
    cSyscallMessagesPollLocker pollLock;
    return FindLocal(name) != nullptr;
}

// No FX unit loads, nor has a program taken whose load its manager's next tick begins: a load ends
// every listen to its slot, and a loaded machine may hold the start's loads back past a test's links.
inline bool FXProgramsIdle()
{
    cSyscallMessagesPollLocker pollLock;
    for (int number = 1; number <= cMonitorManager::kNumberOfFXUnits; ++number)
    {
        char name[32];
        std::snprintf(name, sizeof(name), cFXManagerNetObject::kNameFormat, number);
        const auto* const manager = dynamic_cast<const cFXManagerNetObject*>(FindLocal(name));
        if (manager != nullptr &&
            (manager->IsProgramChanged() || manager->GetJVFXProgramState() != cFXManager::PROGRAM_IDLE ||
             manager->GetCodeLoadState() != cFXManager::CODE_LOAD_IDLE))
        {
            return false;
        }
    }
    return true;
}

class cOfflineEngineApplication : public cApplicationBase
{
public:
    explicit cOfflineEngineApplication(QString dataFolder) : mDataFolder(std::move(dataFolder)) {}
    ~cOfflineEngineApplication() override { Stop(); }

    // The editor's ticks do nothing.
    void TickEvent() override {}

    void Start()
    {
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        {
            cSyscallMessagesPollLocker pollLock;
            // The editor's USB drive, which the engine's playback folder follows.
            mUSBHotPlugFileManager = std::make_unique<cUSBHotPlugFileManager>(mDataFolder + "/USB", nullptr);
            mBox = std::make_unique<cVXBox>(this, mDataFolder);
            CreateEventLogServer();
            CreateSyscallThread();
            // Loopback, on a free port: nothing connects in these tests.
            mServer = std::make_unique<cJVNetTCPServer>(true, nullptr, UWORD(0));
            CreateActionTickDriver();
        }
        StartSyscall();
        SyscallSetStartTicks(true);
        StartActionTicks();
        mStarted = true;
    }

    // The box goes and comes again while deliveries and ticks go on.
    void RebuildBox()
    {
        DestroyBox();
        cSyscallMessagesPollLocker pollLock;
        mBox = std::make_unique<cVXBox>(this, mDataFolder);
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
        mServer.reset();
        QuitSyscallAndWait();
        DestroyBox();
        {
            cSyscallMessagesPollLocker pollLock;
            mUSBHotPlugFileManager.reset();
        }
        DeleteSyscallThread();
        UninitialiseSyscall();
    }

    cVXBox* GetBox() const { return mBox.get(); }
    // For a test that gives the ticks itself once the driver's are switched off.
    cActionTickDriver* GetTickDriver() const { return GetActionTickDriver(); }

private:
    void DestroyBox()
    {
        if (mBox == nullptr)
        {
            return;
        }
        // Stopping the thread waits for it: outside the lock.
        mBox->DestroyTCPMIDIServerThread();
        cSyscallMessagesPollLocker pollLock;
        mBox.reset();
    }

    QString mDataFolder;
    bool mStarted = false;
    std::unique_ptr<cUSBHotPlugFileManager> mUSBHotPlugFileManager;
    std::unique_ptr<cVXBox> mBox;
    std::unique_ptr<cJVNetTCPServer> mServer;
};
} // namespace nVXBoxTest
