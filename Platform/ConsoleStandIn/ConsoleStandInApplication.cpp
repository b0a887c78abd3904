#include "Platform/ConsoleStandIn/ConsoleStandInApplication.h"

#include "Common/Misc/FileLocations.h"
#include "Common/Misc/Settings.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/JVNetTCPServer.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "Platform/ConsoleStandIn/StandInDSPLog.h"
#include "Platform/USBDevice/ScriptedUSBDevice.h"
#include "StageBox/Core/VXBox.h"
#include "Surface/Core/Surface.h"
#include "Surface/Core/SurfaceRTAControlNetObject.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdlib>

cConsoleStandInApplication::cConsoleStandInApplication() = default;

cConsoleStandInApplication::~cConsoleStandInApplication()
{
    Stop();
}

bool cConsoleStandInApplication::Start(const QString& dataFolder, UWORD port)
{
    if (mStarted)
    {
        DEBUG_ERR_TRACE("The console stand-in has started already");
        return false;
    }
    if (!QDir().mkpath(dataFolder))
    {
        DEBUG_ERR_TRACE("Cannot make the data folder %s", dataFolder.toLocal8Bit().constData());
        return false;
    }

    // The connection table comes up with the message system, then lost comms.
    cNetworkConnection::AllowInstanceOf(true);
    SetNetworkInitialiser(&NetworkConnectionInitialiser);
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    SetNetworkInitialiser(nullptr);
    mStarted = true;
    // The registry's dumps go beside the logs, which an export takes whole.
    gRegistryRouter->SetLogFolder(cFileLocations::EventLogDirectory());
    mConnectionTable = cNetworkConnection::Instance();
    if (mConnectionTable == nullptr)
    {
        DEBUG_ERR_TRACE("The console stand-in has no connection table");
        return false;
    }
    mConnectionTable->InitialiseLostComms();

    {
        // Nothing is delivered to a half-built system.
        cSyscallMessagesPollLocker pollLock;
        mBusyStatusManager = std::make_unique<cSystemBusyStatusManager>();
        mShowRecallActivationManager = std::make_unique<cShowRecallActivationManager>(mBusyStatusManager.get());
        const char* deviceFolder = std::getenv("OSTRAND_USB_DEVICE");
        if (deviceFolder != nullptr && deviceFolder[0] != '\0')
        {
            mUSBDevice = std::make_unique<cScriptedUSBDevice>(deviceFolder);
        }
        // The console's USB drive, which the engine's playback folder follows; made before the engine links to it.
        mUSBHotPlugFileManager = std::make_unique<cUSBHotPlugFileManager>(cFileLocations::USBDriveDirectory(), nullptr);
        const char* dspLog = std::getenv("OSTRAND_DSP_LOG");
        if (dspLog != nullptr && dspLog[0] != '\0')
        {
            mDSPLog = std::make_unique<cStandInDSPLog>(dspLog);
        }
        mEngine = std::make_unique<cVXBox>(this, dataFolder, mUSBDevice ? mUSBDevice->File() : nullptr);
        // The surface's layout follows the setting as its hardware discovery reads it: only 3 is half-size.
        mSurface = std::make_unique<cSurface>(this, sSurfaceFiles::InFolder(dataFolder));
        // No surface board can fail here.
        mSurface->GetSurfaceIdentification().SetBootStatus(0);
        CreateEventLogServer();
        CreateSyscallThread();
        mServer = std::make_unique<cJVNetTCPServer>(false, nullptr, port);
        CreateDiscoveryResponder();
        CreateActionTickDriver();
    }
    StartSyscall();
    SyscallSetStartTicks(true);
    StartActionTicks();

    // Its stage box is in this process, so the surface reaches it at once.
    mSurface->GetSurfaceIdentification().ApplicationStateChanged(kSurfaceConnectingToStageBox, 0);
    mSurface->GetSurfaceIdentification().ApplicationStateChanged(kSurfaceConnected, 0);
    {
        // The engine is reachable from the start: the surface's RTA control links to it now.
        cSyscallMessagesPollLocker pollLock;
        mSurface->GetRTAControl().CreateAssignments(mSurface->GetUnitType());
    }

    if (!mServer->isListening())
    {
        DEBUG_ERR_TRACE("The console stand-in cannot listen on port %d", port);
        return false;
    }
    return true;
}

bool cConsoleStandInApplication::IsLinked() const
{
    return gSystemBuilder == nullptr || !gSystemBuilder->IsBusy();
}

void cConsoleStandInApplication::Stop()
{
    if (!mStarted)
    {
        return;
    }
    mStarted = false;

    mServer.reset();
    SyscallSetStartTicks(false);
    DeleteActionTickDriver();
    QuitSyscallAndWait();
    if (mConnectionTable != nullptr)
    {
        mConnectionTable->UninitialiseLostComms();
        cNetworkConnection::DeleteInstance();
        mConnectionTable = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (mEngine != nullptr)
    {
        // Stopping the engine's TCP MIDI server waits for its thread: outside the lock.
        mEngine->DestroyTCPMIDIServerThread();
    }
    {
        cSyscallMessagesPollLocker pollLock;
        mSurface.reset();
        mEngine.reset();
        mUSBHotPlugFileManager.reset();
        mUSBDevice.reset();
        mDSPLog.reset();
        mShowRecallActivationManager.reset();
        mBusyStatusManager.reset();
    }
    DeleteEventLogServer();
    DeleteSyscallThread();
    UninitialiseSyscall();
}

void cConsoleStandInApplication::TickEvent()
{
    // The tick driver is made after the engine and deleted before it.
    if (mEngine != nullptr && mUSBDevice != nullptr)
    {
        mEngine->Tick();
    }
}

void cConsoleStandInApplication::ShutDownRequested(bool shutDown)
{
    DEBUG_DIAGNOSTIC_TRACE("Safe shut-down requested (%s)", shutDown ? "true" : "false");
    mShutDownRequested = true;
    if (mSurface)
    {
        mSurface->GetSurfaceIdentification().ApplicationStateChanged(kSurfaceSafeShutDown, 0);
    }
}

void cConsoleStandInApplication::StageboxConnectionCancelRequested()
{
    DEBUG_DIAGNOSTIC_TRACE("Stage box connection cancel requested; the stage box is in this process");
}

void cConsoleStandInApplication::SetSurfaceLock(bool)
{
}

// ---------------------------------------------------------------- discovery

void cConsoleStandInApplication::CreateDiscoveryResponder()
{
    // The engine box announces itself, so that the connection page lists the stand-in as a console.
    mEngine->CreateFindMe();
}
