#include "Editor/Application.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/Misc/FileLocations.h"
#include "Common/Misc/Settings.h"
#include "Editor/EditorTCPServer.h"
#include "Editor/OnlineSurfaceManagers.h"
#include "Editor/SurfaceSideObjects.h"
#include "Editor/USBShowFolderLink.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserIdentification.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "QtGUIComponents/IOScreenCellSize.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "StageBox/Core/VXBox.h"
#include "Surface/SoftControls/IPCtlrSurfaceManagerHolder.h"
#include "Surface/SoftControls/SurfaceSoftControlManager.h"
#include "Surface/Core/LibraryFileManager.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "Surface/Core/Surface.h"
#include "TouchScreen/Core/HistogramManager.h"
#include "TouchScreen/Core/UnconnectedRootFormBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <cmath>
#include <utility>

cApplication* cApplication::Application = nullptr;
QMutex cApplication::SingletonMutex;
int cApplication::mIOScreenCellSize = 0;

// ---------------------------------------------------------------- creation

void cApplication::CreateInstance(const char* surfaceHostName, QWidget* parent)
{
    if (Application != nullptr)
    {
        DEBUG_ERR_TRACE("Application already created!");
        return;
    }
    QMutexLocker guard(&SingletonMutex);
    if (Application == nullptr)
    {
        Application = new cApplication(OSTRAND_APP_TYPE, surfaceHostName, parent);
    }
}

void cApplication::DeleteInstance()
{
    cApplication* application = nullptr;
    {
        QMutexLocker guard(&SingletonMutex);
        application = std::exchange(Application, nullptr);
    }
    delete application;
}

cApplication::cApplication(eAppType appType, const char* surfaceHostName, QWidget* parent)
    : mAppType(appType),
      mTargetSurfaceHostName(surfaceHostName),
      mParentWidget(parent),
      mControlData(new cControlData::cControlDataInternal(nullptr, cControlData::SHOW_LINKED_WHILE_TOUCHED,
                                                          nTouchScreen::Other, nullptr, nullptr))
{
    // The queued state signals carry these; registering again is harmless.
    qRegisterMetaType<eSurfaceApplicationState>("eSurfaceApplicationState");
    qRegisterMetaType<eSurfaceConnectionFailedSubTypes>("eSurfaceConnectionFailedSubTypes");
    qRegisterMetaType<eTouchScreenApplicationState>("eTouchScreenApplicationState");
    qRegisterMetaType<eTouchScreenConnectionFailedSubTypes>("eTouchScreenConnectionFailedSubTypes");
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<std::string>("std::string");
    connect(this, &cApplication::SetSurfaceApplicationState, this, &cApplication::SurfaceApplicationStateSlot,
            Qt::QueuedConnection);
    connect(this, &cApplication::SetTouchscreenApplicationState, this,
            &cApplication::TouchscreenApplicationStateSlot, Qt::QueuedConnection);
    if (cNetworkConnection* const table = cNetworkConnection::Instance())
    {
        connect(table, &cNetworkConnection::LostComms, this, &cApplication::LostComms, Qt::DirectConnection);
        connect(table, &cNetworkConnection::ConnectionDisconnected, this, &cApplication::ConnectionDisconnected,
                Qt::DirectConnection);
    }
}

cApplication::~cApplication()
{
    // Its connection counter is a net object and its network settings follow the surface's
    // discovery object: it goes while both are there.
    delete std::exchange(mUnconnectedRootFormBackend, nullptr);
    mUnconnectedControlData.DestroyControlData();
    if (mReleaseTimer != 0)
    {
        killTimer(mReleaseTimer);
    }
    // TickEvent is this object's: the driver goes before anything it could reach.
    DeleteActionTickDriver();
    DeleteEventLogServer();
    // What a stop would have released, for an object deleted without one.
    ReleaseSurfaceSideObjects();
    if (mUserIdentification != nullptr)
    {
        cSyscallMessagesPollLocker pollLock;
        mUserIdentification->Unregister();
        delete std::exchange(mUserIdentification, nullptr);
    }
    delete std::exchange(mTCPServer, nullptr);
    // Its drivers take the message-poll lock themselves.
    delete std::exchange(mHistogramManager, nullptr);
    mUSBShowFolderLink.reset();
    {
        cSyscallMessagesPollLocker pollLock;
        delete std::exchange(mLibraryFileManager, nullptr);
        delete std::exchange(mUSBHotPlugFileManager, nullptr);
    }
    // Its net object goes while the registry still delivers nothing to it.
    if (mCSVImportBackend != nullptr)
    {
        mCSVImportBackend->DeleteNetObject();
    }
    cDiscovery::DeleteInstance();
    cSurfaceDiscovery::DeleteInstance();
    {
        cSyscallMessagesPollLocker pollLock;
        delete std::exchange(mSurface, nullptr);
    }
    if (mVXBox != nullptr)
    {
        // Waits for its thread: outside the lock.
        mVXBox->DestroyTCPMIDIServerThread();
        cSyscallMessagesPollLocker pollLock;
        delete std::exchange(mVXBox, nullptr);
    }
    DeleteSyscallThread();
    mControlData.DestroyControlData();
}

// ---------------------------------------------------------------- start and stop

void cApplication::StartOfflineSystem()
{
    mVXBox = new cVXBox(this, cFileLocations::DataDirectory());
    mSurface = new cSurface(this);
    // The in-process surface has no hardware that could fail.
    mSurface->GetSurfaceIdentification().SetBootStatus(0);
    // Its user keys and IP controllers come with the rest of it at the initial enquiry, as on a console.
    mSurface->SetSoftKeysMaker(nSurfaceSoftControls::SoftKeysMaker());
    mSurface->SetIPCtlrHolderMaker(nSurfaceSoftControls::IPCtlrHolderMaker());
    ConnectStageBox(FORCE_LOCAL_CONNECTION, "", true);
    cSurfaceDiscovery::Instance()->Connect("", this, mLocalObjects);
}

void cApplication::ConnectStageBox(eForceLocalConnection forceLocal, const char* hostName,
                                   bool createChannelSelector)
{
    cDiscovery::Instance()->Connect(forceLocal, hostName, this, createChannelSelector, mLocalObjects);
}

void cApplication::StartApplication(bool offline, eEnableLocalObjects localObjects, eUnitType unitType)
{
    mLocalObjects = localObjects;
    mUnitType = unitType;
    mRunningOffline = offline;
    // File I/O: not under the poll lock.
    CheckFirmwareVersionCompatibility(cFileLocations::FirmwareHistoryFilePath(mAppType));
    // Told before the lock is taken: no signal goes out under it.
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        emit holder->isOfflineEditorChanged(offline);
    }
    if (offline)
    {
        // The engine and the surface open their storage under the lock: a copy they need is made
        // or read here, before it.
        cNonVolatileStorageManager::PrepareFile(QDir(cFileLocations::DataDirectory()).filePath(cVXBox::kStorageFile),
                                                cVXBox::kStorageSize);
        cNonVolatileStorageManager::PrepareFile(sSurfaceFiles::FromFileLocations().mStoragePath,
                                                nSmallFiles::kSurfaceStorageSize);
    }
    {
        cSyscallMessagesPollLocker pollLock;
        if (offline)
        {
            StartOfflineSystem();
        }
        CreateEventLogServer();
        CreateSyscallThread();
        mTCPServer = new cEditorTCPServer(offline, mTargetSurfaceHostName, this);
        CreateActionTickDriver();
    }
    StartSyscall();
    StartActionTicks();
    {
        cSyscallMessagesPollLocker pollLock;
        mUSBHotPlugFileManager = new cUSBHotPlugFileManager(cFileLocations::USBDriveDirectory(), nullptr);
    }
    mUSBShowFolderLink = std::make_unique<cUSBShowFolderLink>(*mUSBHotPlugFileManager);
    if (mCSVImportBackend == nullptr)
    {
        mCSVImportBackend = new cCSVImportBackend(this);
        emit csvImportBackendChanged();
    }
    // The same guard as a requested state: only a fresh machine starts connecting.
    if (nApplicationStates::TouchScreenGuard(mTouchscreenApplicationState, TSAS_CONNECTING_TO_SURFACE) ==
        nApplicationStates::REQUEST_ACCEPTED)
    {
        TouchscreenActionStateChange(TSAS_CONNECTING_TO_SURFACE, TSCFST_INVALID_STATE);
    }
    DEBUG_DIAGNOSTIC_TRACE("Application Started - %s", kSoftwareVersion);
}

namespace
{
// How long a stop waits for what is still to be sent and delivered.
constexpr int kLastDeliveryBudgetMilliseconds = 5000;

// Waits on this thread, taking no event (so nothing starts mid-stop), until done says so or the
// budget has run out; the other threads do the work.
template <typename tDone>
bool PollUntil(int budgetMilliseconds, tDone done)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done())
    {
        if (elapsed.elapsed() >= budgetMilliseconds)
        {
            return false;
        }
        QThread::msleep(1);
    }
    return true;
}

// A change made just before the stop is still to be sent (the screens' patch model sends its tables
// on its next action tick, and the stop has ended the ticks) or still queued for the engine: one
// last tick sends it and the syscall thread delivers it, so the engine stores it; without them the
// quit drops it. The syscall thread must still run. Ends once a delivery round has finished.
bool DeliverWhatIsStillToSend(int budgetMilliseconds)
{
    if (gRegistryRouter == nullptr || !gRegistryRouter->GetSyscallPollCanRun())
    {
        return false;
    }
    cJVNetMessage tick;
    tick.mConnectionId = kLocalConnection;
    tick.mDestination = kRegistryHandle;
    tick.mSource = kNoHandle;
    tick.mMethod = M_REG_TICK;
    if (!SyscallSendMessage(tick))
    {
        DEBUG_ERR_TRACE("The last tick before the stop could not be queued");
    }
    if (!PollUntil(budgetMilliseconds, [] {
            return !gRegistryRouter->GetSyscallPollCanRun() || gRegistryRouter->GetNumberOfMessagesInBuffer() == 0;
        }))
    {
        DEBUG_ERR_TRACE("Messages are still queued after %d ms: the editor stops without them", budgetMilliseconds);
        return false;
    }
    // The round that took the last messages delivers them under the lock.
    cSyscallMessagesPollLocker pollLock;
    return true;
}
} // namespace

void cApplication::StopApplication()
{
    DeliverWhatIsStillToSend(kLastDeliveryBudgetMilliseconds);
    // Managers made just before the stop (a login, a recall's end) still have links queued: taken
    // down first, they would be looked for in vain, and a made link would name a gone object. The
    // links set aside for objects not there yet, and what the budget leaves, are dropped, not
    // retried past the stop.
    WaitForIdleSystemBuilder(kIdleBuilderBudgetMilliseconds);
    if (gSystemBuilder != nullptr)
    {
        cSyscallMessagesPollLocker pollLock;
        gSystemBuilder->AbortAllLinksAndExitbusy();
    }
    DeleteUserInterfaceDialogs();
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        holder->UnloadAll();
    }
    if (!mRunningOffline && mLocalObjects == ENABLE_LOCAL_OBJECTS && mSurfaceSideObjects)
    {
        mSurfaceObjects = false;
        ReleaseSurfaceSideObjects();
    }
    if (mUserLoginObjects)
    {
        DeleteUserLoginObjects();
    }
    if (mInitialEnquiryComplete)
    {
        cSyscallMessagesPollLocker pollLock;
        if (mUserIdentification != nullptr)
        {
            mUserIdentification->Unregister();
        }
        delete std::exchange(mUserIdentification, nullptr);
    }
}

bool cApplication::WaitForIdleSystemBuilder(int budgetMilliseconds)
{
    // The builder runs on the syscall thread. A command set aside for a retry waits for an object
    // that may never come: it is not waited for.
    if (!PollUntil(budgetMilliseconds, [] { return gSystemBuilder == nullptr || !gSystemBuilder->HasLinksUnderWay(); }))
    {
        DEBUG_ERR_TRACE("The system builder is still busy after %d ms: its links are dropped and the editor stops",
                        budgetMilliseconds);
        return false;
    }
    return true;
}

void cApplication::CloseApplication()
{
    QCoreApplication::quit();
}

// ---------------------------------------------------------------- permissions

bool cApplication::GetCurrentUserPermission(nPermissions::eUserPermissions permission) const
{
    if (mRunningOffline)
    {
        return mSurface != nullptr && mSurface->GetCurrentUserPermission(permission);
    }
    if (mLocalObjects == ENABLE_LOCAL_OBJECTS)
    {
        // Nobody can be known to hold a permission before there is an identification to ask.
        return mUserIdentification != nullptr && mUserIdentification->GetCurrentUserPermission(permission);
    }
    return true;
}

void cApplication::NotifyPermissionBlocked()
{
    cUserIdentification* identification = nullptr;
    if (mRunningOffline)
    {
        identification = mSurface != nullptr ? mSurface->GetUserIdentification() : nullptr;
    }
    else if (mLocalObjects == ENABLE_LOCAL_OBJECTS)
    {
        identification = mUserIdentification;
    }
    if (identification != nullptr)
    {
        // It informs its subscribers, which off the syscall thread needs the poll lock.
        cSyscallMessagesPollLocker pollLock;
        identification->PermissionBlocked();
    }
}

// The syscall thread reads the pointer under the message-poll lock (configuration changes); the objects
// take the lock themselves as they go.
void cApplication::ReleaseSurfaceSideObjects()
{
    std::unique_ptr<cSurfaceSideObjects> objects;
    {
        cSyscallMessagesPollLocker pollLock;
        mOnlineSurfaceManagers.reset();
        objects = std::move(mSurfaceSideObjects);
    }
    objects.reset();
}

// ---------------------------------------------------------------- configurations

namespace
{
cStageBoxDiscoveryObjectBase* StageBox()
{
    return dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
}
} // namespace

void cApplication::NewMixerConfiguration(bool fromShowRecall, bool changed)
{
    if (mSurface != nullptr)
    {
        mSurface->NewMixerConfiguration(fromShowRecall, changed);
    }
    if (cShowFileManager* const shows = mShowFileManager.load())
    {
        shows->NewMixerConfiguration(fromShowRecall);
    }
    if (mSurfaceSideObjects && !mRunningOffline)
    {
        mSurfaceSideObjects->NewMixerConfiguration(StageBox());
    }
    if (mOnlineSurfaceManagers)
    {
        mOnlineSurfaceManagers->NewMixerConfiguration(fromShowRecall, changed);
    }
    // The histogram manager and the touch-screen managers live on the GUI thread.
    if (fromShowRecall || changed)
    {
        // The shared tables' new texts go ahead of the managers.
        cUIManagerHolder::MixerConfigurationReceived();
        QMetaObject::invokeMethod(
            this,
            [this, fromShowRecall, changed]
            {
                // Its drivers are rebuilt only for a configuration that differs.
                if (mHistogramManager != nullptr && changed)
                {
                    mHistogramManager->NewMixerConfiguration(fromShowRecall);
                }
                if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
                {
                    holder->NewMixerConfiguration(fromShowRecall);
                }
            },
            Qt::QueuedConnection);
    }
}

void cApplication::NewInputConfiguration()
{
    if (mSurface != nullptr)
    {
        mSurface->NewInputConfiguration();
    }
    if (cShowFileManager* const shows = mShowFileManager.load())
    {
        shows->NewInputConfiguration();
    }
    if (mSurfaceSideObjects && !mRunningOffline)
    {
        mSurfaceSideObjects->NewInputStereoConfiguration(StageBox());
    }
    if (mOnlineSurfaceManagers)
    {
        if (cStageBoxDiscoveryObjectBase* const stageBox = StageBox())
        {
            mOnlineSurfaceManagers->NewInputConfiguration(stageBox->GetInputConfiguration());
        }
    }
    // The shared tables' new texts go ahead of the managers.
    cUIManagerHolder::InputConfigurationReceived();
    QMetaObject::invokeMethod(
        this,
        [this]
        {
            if (mHistogramManager != nullptr)
            {
                mHistogramManager->NewInputConfiguration();
            }
            if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
            {
                holder->NewInputConfiguration();
            }
        },
        Qt::QueuedConnection);
}

void cApplication::KessrinDeviceStatusChanging(cKessrinStatusManager::eKessrinLocation location,
                                               cKessrinStatusManager::sKessrinDeviceStatus& status)
{
    if (mSurface != nullptr)
    {
        mSurface->KessrinDeviceStatusChanging(location, status);
    }
}

void cApplication::KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation location,
                                              cKessrinStatusManager::sKessrinDeviceStatus& status)
{
    if (mSurface != nullptr)
    {
        mSurface->KessrinDeviceStatusChanged(location, status);
    }
}

void cApplication::SetSurfaceLock(bool locked)
{
    // The in-process surface only: online there is none.
    if (mSurface != nullptr)
    {
        mSurface->SetSurfaceLock(locked);
    }
}

// ---------------------------------------------------------------- firmware history

void cApplication::CheckFirmwareVersionCompatibility(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Couldn't open firmware history: %s", file.errorString().toLocal8Bit().constData());
        return;
    }
    QByteArray text = file.readAll();
    const int end = text.indexOf('\0');
    if (end >= 0)
    {
        text.truncate(end);
    }
    if (text != kSoftwareVersion)
    {
        const qint64 length = qint64(qstrlen(kSoftwareVersion));
        file.seek(0);
        file.write(kSoftwareVersion, length);
        file.flush();
        file.resize(length);
    }
    file.close();
}

// ---------------------------------------------------------------- screen scaling

namespace
{
constexpr float kTouchScreenHeightFraction = 0.67333984375f;

int PrimaryScreenHeight()
{
    const QScreen* const screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() : 0;
}
} // namespace

float cApplication::ScreenScalingFactorFor(int height)
{
    return float(height) * kTouchScreenHeightFraction / 1080.0f;
}

float cApplication::SteppedScreenScalingFactorFor(int height)
{
    return float(int(ScreenScalingFactorFor(height) * 50.0f)) / 50.0f;
}

float cApplication::MapScreenScalingToTouchScreenSizeFractionFor(int height, float scaling)
{
    const float range = float(height) / 1156.0f - 0.5f;
    if (range <= 0.0f)
    {
        return 0.0f;
    }
    return std::min(1.0f, std::max(0.0f, (scaling - 0.5f) / range));
}

float cApplication::MapTouchScreenSizeFractionToScreenScalingFor(int height, float fraction)
{
    const float top = float(height) / 1156.0f;
    const float value = (top - 0.5f) * fraction + 0.5f;
    return std::max(0.5f, std::min(top, value));
}

void cApplication::SetScreenScalingFactor()
{
    // 50 times the stepped factor is the number of steps itself.
    mIOScreenCellSize = int(ScreenScalingFactorFor(PrimaryScreenHeight()) * 50.0f);
    cIOScreenCellSize::mIOScreenCellSize = mIOScreenCellSize;
    // The QML pages read both from the theme, which the graphics start-up has made by now.
    if (gThemeColours != nullptr)
    {
        gThemeColours->ioCellSize = mIOScreenCellSize;
        gThemeColours->editorScaleFactor = cScreenScaling::GetScalingFactor();
    }
}

float cApplication::GetScreenScalingFactor()
{
    return ScreenScalingFactorFor(PrimaryScreenHeight());
}

float cApplication::GetRequiredTouchScreenHeight()
{
    return float(PrimaryScreenHeight()) * kTouchScreenHeightFraction;
}

int cApplication::GetPrimaryScreenAvailableHeight()
{
    return PrimaryScreenHeight();
}

float cApplication::MapScreenScalingToTouchScreenSizeFraction(float scaling)
{
    return MapScreenScalingToTouchScreenSizeFractionFor(PrimaryScreenHeight(), scaling);
}

float cApplication::MapTouchScreenSizeFractionToScreenScaling(float fraction)
{
    return MapTouchScreenSizeFractionToScreenScalingFor(PrimaryScreenHeight(), fraction);
}
