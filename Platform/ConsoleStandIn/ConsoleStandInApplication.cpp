#include "Platform/ConsoleStandIn/ConsoleStandInApplication.h"

#include "Common/Discovery.h"
#include "Common/Misc/FileLocations.h"
#include "Common/Misc/Settings.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/SystemBuilderZentrel.h"
#include "JVNet/Core/SystemBusyStatusNode.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/JVNetTCPServer.h"
#include "JVNet/QT/MultiUnitFinder.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "Platform/ConsoleStandIn/StandInDSPLog.h"
#include "Platform/ConsoleStandIn/StandInTouchScreen.h"
#include "Platform/USBDevice/ScriptedUSBDevice.h"
#include "StageBox/Core/VXBox.h"
#include "Surface/Core/SceneManagement/SceneManagerIntermediate.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"
#include "Surface/Core/Surface.h"
#include "Surface/Core/SurfaceRTAControlNetObject.h"
#include "Surface/SoftControls/IPCtlrSurfaceManagerHolder.h"
#include "Surface/SoftControls/SurfaceSoftControlManager.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdlib>
#include <utility>

namespace
{
// The number the stand-in's busy reports carry: the managers keep a count per reporter and read
// the number only as its name.
constexpr eSystemBusyDevice kBusyDevice = eSystemBusyDevice(0);
} // namespace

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
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, false);
    SetNetworkInitialiser(nullptr);
    {
        // As on a console: the process's busy node before any busy trigger, the builder being the
        // first, so that show stores and recalls and the builder's work are counted and reported.
        cSyscallMessagesPollLocker pollLock;
        gSystemBusyStatusNode = new cSystemBusyStatusNode(kBusyDevice);
        SetSystemBuilder(new cSystemBuilderZentrel(nullptr));
    }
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
    // The holder is made outside the lock: its managers take it as they need.
    mTouchScreen = std::make_unique<cStandInTouchScreen>();
    mTouchScreen->CreateHolder();
    // The engine and the surface open their storage under the lock: a copy they need is made or
    // read here, before it.
    cNonVolatileStorageManager::PrepareFile(QDir(dataFolder).filePath(cVXBox::kStorageFile), cVXBox::kStorageSize);
    cNonVolatileStorageManager::PrepareFile(sSurfaceFiles::InFolder(dataFolder).mStoragePath,
                                            nSmallFiles::kSurfaceStorageSize);

    {
        // Nothing is delivered to a half-built system.
        cSyscallMessagesPollLocker pollLock;
        mBusyStatusManager = std::make_unique<cSystemBusyStatusManager>();
        gSystemBusyStatusNode->CreateAssignments("", 0);
        mShowRecallActivationManager = std::make_unique<cShowRecallActivationManager>(mBusyStatusManager.get());
        const char* deviceFolder = std::getenv("OSTRAND_USB_DEVICE");
        if (deviceFolder != nullptr && deviceFolder[0] != '\0')
        {
            mUSBDevice = std::make_unique<cScriptedUSBDevice>(deviceFolder);
        }
        // The console's USB drive, which the engine's playback folder follows; made before the engine links to it.
        mUSBHotPlugFileManager = std::make_unique<cUSBHotPlugFileManager>(cFileLocations::USBDriveDirectory(), nullptr);
        // Shows on the USB drive lie in that folder while the drive is there.
        cUSBHotPlugFileManager* const drive = mUSBHotPlugFileManager.get();
        SetUSBDriveFolderSource([drive] { return drive->IsUSBPresent() ? drive->GetUSBFolder() : QString(); });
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
        // The user keys' manager comes with the rest of the surface once the engine has answered.
        mSurface->SetSoftKeysMaker(nSurfaceSoftControls::SoftKeysMaker());
        mSurface->SetIPCtlrHolderMaker(nSurfaceSoftControls::IPCtlrHolderMaker());
        // The surface's and the touch screen's window on the engine beside them: no name prefix, with a
        // channel selector of the touch screen's own, as an offline editor has it.
        cDiscovery::Instance()->Connect(FORCE_LOCAL_CONNECTION, "", this, true, ENABLE_LOCAL_OBJECTS);
        mTouchScreen->ConnectSurface();
        CreateEventLogServer();
        CreateSyscallThread();
        mServer = std::make_unique<cJVNetTCPServer>(false, nullptr, port);
        CreateDiscoveryResponder();
        CreateUnitFinder();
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
    // The surface's own objects and links come once its stage box has answered, the touch screen's
    // once both have.
    if ((mSurface && !mSurfaceComplete.load()) || (mTouchScreen && !mTouchScreen->IsLoggedIn()))
    {
        return false;
    }
    return gSystemBuilder == nullptr || !gSystemBuilder->IsBusy();
}

bool cConsoleStandInApplication::PairSceneManagerIntermediate(const QByteArray& path)
{
    cSyscallMessagesPollLocker pollLock;
    cSceneManagerIntermediate* const intermediate = mSurface ? mSurface->GetSceneManagerIntermediate() : nullptr;
    if (intermediate == nullptr)
    {
        DEBUG_ERR_TRACE("No scene manager intermediate to pair with %s", path.constData());
        return false;
    }
    intermediate->SetRemoteSceneManagerIntermediate(path.constData(), false);
    return true;
}

void cConsoleStandInApplication::Stop()
{
    if (!mStarted)
    {
        return;
    }
    mStarted = false;

    // The touch screen lets go of the engine and the surface while they still answer.
    if (mTouchScreen != nullptr)
    {
        mTouchScreen->Stop();
    }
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
    cDiscovery::DeleteInstance();
    mTouchScreen.reset();
    mSurfaceComplete = false;
    if (mEngine != nullptr)
    {
        // Stopping the engine's TCP MIDI server waits for its thread: outside the lock.
        mEngine->DestroyTCPMIDIServerThread();
    }
    {
        cSyscallMessagesPollLocker pollLock;
        mSurface.reset();
        mEngine.reset();
        SetUSBDriveFolderSource(nullptr);
        mUSBHotPlugFileManager.reset();
        mUSBDevice.reset();
        mDSPLog.reset();
        mShowRecallActivationManager.reset();
        mBusyStatusManager.reset();
        delete std::exchange(gSystemBusyStatusNode, nullptr);
    }
    DeleteUnitFinder();
    DeleteEventLogServer();
    DeleteSyscallThread();
    UninitialiseSyscall();
    DEBUG_DIAGNOSTIC_TRACE("%s", kStoppedTrace);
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

void cConsoleStandInApplication::SetSurfaceLock(bool locked)
{
    if (mSurface)
    {
        mSurface->SetSurfaceLock(locked);
    }
}

// ---------------------------------------------------------------- the surface's stage box

void cConsoleStandInApplication::NewMixerConfiguration(bool showRecall, bool changed)
{
    if (mSurface)
    {
        mSurface->NewMixerConfiguration(showRecall, changed);
    }
    if (mTouchScreen)
    {
        mTouchScreen->NewMixerConfiguration(showRecall, changed);
    }
}

void cConsoleStandInApplication::NewInputConfiguration()
{
    if (mSurface)
    {
        mSurface->NewInputConfiguration();
    }
    if (mTouchScreen)
    {
        mTouchScreen->NewInputConfiguration();
    }
}

void cConsoleStandInApplication::StageBoxInitialEnquiryComplete()
{
    if (!mSurface || mSurfaceComplete.load())
    {
        return;
    }
    mSurface->InitialEnquiryComplete();
    mSurface->CreateShowFileManager();
    mSurfaceComplete = true;
    if (mTouchScreen)
    {
        mTouchScreen->StageBoxInitialEnquiryComplete();
    }
}

void cConsoleStandInApplication::StageBoxConnectionTimeout(cStageBoxDiscoveryObjectBase*)
{
    DEBUG_ERR_TRACE("The surface's stage box did not answer");
}

void cConsoleStandInApplication::StageBoxVersionMissmatch(cStageBoxDiscoveryObjectBase*)
{
    DEBUG_ERR_TRACE("The surface's stage box has another version");
}

void cConsoleStandInApplication::StageBoxUnitTypeInvalid(cStageBoxDiscoveryObjectBase*)
{
    DEBUG_ERR_TRACE("The surface's stage box is of no known unit type");
}

void cConsoleStandInApplication::KessrinDeviceStatusChanging(cKessrinStatusManager::eKessrinLocation location,
                                                             cKessrinStatusManager::sKessrinDeviceStatus& status)
{
    if (mSurface)
    {
        mSurface->KessrinDeviceStatusChanging(location, status);
    }
}

void cConsoleStandInApplication::KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation location,
                                                            cKessrinStatusManager::sKessrinDeviceStatus& status)
{
    if (mSurface)
    {
        mSurface->KessrinDeviceStatusChanged(location, status);
    }
}

// ---------------------------------------------------------------- discovery

void cConsoleStandInApplication::CreateDiscoveryResponder()
{
    if (!mUnitName.isEmpty())
    {
        mEngine->GetIdentification().SetUnitName(mUnitName.toLatin1().constData());
    }
    // The engine box announces itself, so that the connection page lists the stand-in as a console.
    mEngine->CreateFindMe();
}

void cConsoleStandInApplication::CreateUnitFinder()
{
    if (gMultiUnitFinder != nullptr)
    {
        return;
    }
    mUnitFinder = std::make_unique<cMultiUnitFinder>(nullptr);
    gMultiUnitFinder = mUnitFinder.get();
    // Every unit announces itself once a second: hearing is enough, the stand-in sends no requests.
    for (const char* findString : cMultiUnitFinder::START_UP_FIND_STRINGS)
    {
        mUnitFinder->StartFindingUnits(QString::fromLatin1(findString), false);
    }
}

void cConsoleStandInApplication::DeleteUnitFinder()
{
    if (mUnitFinder == nullptr)
    {
        return;
    }
    gMultiUnitFinder = nullptr;
    mUnitFinder.reset();
}
