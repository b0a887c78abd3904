
#include "Common/Discovery.h"
#include "Common/EventLogger.h"
#include "Common/KessrinStatusManager.h"
#include "Common/RotaryBehaviour.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/UIHighlightChannelServices.h"
#include "Common/TouchScreen/DynamicsRack.h"
#include "Common/TouchScreen/TouchScreenKessrinStatusManager.h"
#include "Common/TouchScreen/UIManagers/AbsentEngineLinks.h"
#include "Common/TouchScreen/UIManagers/AbsentSurfaceLinks.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/BankModel.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyManager.h"
#include "Common/TouchScreen/UIManagers/ChannelStripManager.h"
#include "Common/TouchScreen/UIManagers/CustomMeteringManagerClient.h"
#include "Common/TouchScreen/UIManagers/ChromaticMeterManagerBackend.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/FreezeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/ImageManager.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/MeteringFormBackend.h"
#include "TouchScreen/Forms/Setup/SigGenSettingsBackend.h"
#include "Common/TouchScreen/UIManagers/MeteringSourcesManager.h"
#include "Common/TouchScreen/UIManagers/NetworkConnectionCounter.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/NotificationWidgetState.h"
#include "Common/TouchScreen/UIManagers/OverlayManager.h"
#include "Common/TouchScreen/UIManagers/PAFLManager.h"
#include "Common/TouchScreen/UIManagers/PreferencesManagerClient.h"
#include "Common/TouchScreen/UIManagers/QuickNameManagerClient.h"
#include "Common/TouchScreen/UIManagers/SafeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "Common/TouchScreen/UIManagers/SafesOverlayManager.h"
#include "Common/TouchScreen/UIManagers/SceneImportManagerClient.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/SceneUpdateManager.h"
#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/Dynamics/DynamicsImages.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "Common/TouchScreen/FXUnits/RotaryImages.h"
#include "Common/TouchScreen/UIManagers/UICustomRotaryManager.h"
#include "Common/TouchScreen/UIManagers/IPCtlrStatusManager.h"
#include "Common/TouchScreen/UIManagers/UIExternalDeviceManager.h"
#include "Common/TouchScreen/UIManagers/UIFollowPanSettings.h"
#include "Common/TouchScreen/UIManagers/UISIPSettings.h"
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlManager.h"
#include "Common/TouchScreen/UIManagers/UIListenManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIMixSpillListener.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "Common/TouchScreen/UIManagers/UINetworkSettingsManager.h"
#include "Common/TouchScreen/UIManagers/UIOptionCardManager.h"
#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "Common/TouchScreen/UIManagers/UISoftControlManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "Common/TouchScreen/UIManagers/UtilitySwitchManager.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/DateTimeNTPClient.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/ExternalControl.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "Common/TouchScreen/UIManagers/TouchScreenDateTimeClient.h"
#include "TouchScreen/Core/AudioPlaybackBackend.h"
#include "TouchScreen/Core/EmbeddedSurfaceControls.h"
#include "TouchScreen/Core/EastSoftRotaryControlNetObject.h"
#include "TouchScreen/Core/GEQFaderFlipManager.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Core/ShowRecallActivationClient.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "TouchScreen/Forms/Processing/Overview/FXOutputModel.h"
#include "TouchScreen/Forms/Processing/Overview/MixOutputsModelsWrapper.h"
#include "TouchScreen/Forms/Processing/Overview/PrePostSwitchManager.h"
#include "TouchScreen/Forms/Routing/VirtualSoundCheckRangeNetObject.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Status/SystemStatusFormBackend.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlEngine>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <string>
#include <utility>

namespace
{
QMutex gInstanceMutex;
cUIManagerHolder* gHolder = nullptr;
// Until the program says when it started (the editor does), the time it was loaded: a dialog's
// start-up trace then counts from there, not from 1970.
qint64 gApplicationStartTime = QDateTime::currentMSecsSinceEpoch();

cDiscoveryObjectBase* StageBoxDiscoveryObject()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    return discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr;
}

// The dynamics rack makes its clients under the message-poll lock itself and validates their
// patch outside it, so that the patching model's change signals go out with no lock held; it is
// torn down and deleted under the lock, as a net object owner.
struct LazyDynamicsRack
{
    template <class T, class... Args>
    static T* Build(Args&... args)
    {
        return nLazy::Construct<T>(args...);
    }
    template <class T>
    static void Release(T* object)
    {
        object->DestroyDrivers();
        LazyNetObject::Release<T>(object);
    }
};

// A screen's external control, kept in a QObject slot for QML: built as the control of its screen
// position, its drivers (which take the message-poll lock themselves) destroyed before it goes.
struct LazyExternalControl
{
    template <class T, class... Args>
    static T* Build(Args&... args)
    {
        return new cExternalControl(args...);
    }
    template <class T>
    static void Release(T* object)
    {
        if (cExternalControl* const control = qobject_cast<cExternalControl*>(object))
        {
            control->DestroyDrivers();
        }
        object->deleteLater();
    }
};

// A slot that QML may write any object into, built as a C with drivers: torn down at once, deleted
// later; an object written in from outside is only deleted later.
template <class C>
struct LazyQObjectWithDriversAs
{
    template <class T, class... Args>
    static T* Build(Args&... args)
    {
        return new C(args...);
    }
    template <class T>
    static void Release(T* object)
    {
        if (C* const built = qobject_cast<C*>(object))
        {
            built->DestroyDrivers();
        }
        object->deleteLater();
    }
};

// A slot built as a C whose net object registers in its constructor: built under the message-poll
// lock, torn down at once (it takes the lock itself), deleted later.
template <class C>
struct LazyLockedQObjectAs
{
    template <class T, class... Args>
    static T* Build(Args&... args)
    {
        cSyscallMessagesPollLocker pollLock;
        return new C(args...);
    }
    template <class T>
    static void Release(T* object)
    {
        if (C* const built = qobject_cast<C*>(object))
        {
            built->DestroyDrivers();
        }
        object->deleteLater();
    }
};

// A slot that QML may write any object into, built as a C without drivers: deleted later.
template <class C>
struct LazyQObjectAs
{
    template <class T, class... Args>
    static T* Build(Args&... args)
    {
        return new C(args...);
    }
    template <class T>
    static void Release(T* object)
    {
        object->deleteLater();
    }
};

// A phase gives a slot new content: what it held is released first, so nothing built is lost.
template <class T>
void Refill(Lazy<T>& slot, Lazy<T> made)
{
    slot.Release();
    slot = std::move(made);
}
} // namespace

// ---------------------------------------------------------------- the instance

void cUIManagerHolder::CreateInstance()
{
    QMutexLocker lock(&gInstanceMutex);
    if (gHolder != nullptr)
    {
        DEBUG_ERR_TRACE("The UI manager holder exists already");
        return;
    }
    gHolder = new cUIManagerHolder();
    QQmlEngine::setObjectOwnership(gHolder, QQmlEngine::CppOwnership);
}

cUIManagerHolder* cUIManagerHolder::Instance()
{
    QMutexLocker lock(&gInstanceMutex);
    return gHolder;
}

void cUIManagerHolder::DeleteInstance()
{
    cUIManagerHolder* holder = nullptr;
    {
        QMutexLocker lock(&gInstanceMutex);
        holder = std::exchange(gHolder, nullptr);
    }
    delete holder;
}

void cUIManagerHolder::RegisterQmlSingleton()
{
    static const bool registered = [] {
        qRegisterMetaType<cQmlControlDeltaResult>();
        cLibraryManagerClient::RegisterQmlTypes();
        cBankModel::RegisterQmlTypes();
        qmlRegisterSingletonType<cUIManagerHolder>("UIManager", 1, 0, "UI", &cUIManagerHolder::SingletonProvider);
        return true;
    }();
    (void)registered;
}

QObject* cUIManagerHolder::SingletonProvider(QQmlEngine*, QJSEngine*)
{
    return Instance();
}

cUIManagerHolder::cUIManagerHolder() : QObject(nullptr)
{
    setObjectName(QStringLiteral("UIManagerHolder"));
    // The types of its properties and signals: read by name from QML and code, queued to the GUI thread.
    qRegisterMetaType<cChannel*>();
    qRegisterMetaType<cChannelManager*>();
    cBankModel::RegisterQmlTypes();
    qRegisterMetaType<cUIUserProfileManager*>();
    qRegisterMetaType<cUIOptionCardManager*>();
    qRegisterMetaType<cSocketManager*>();
    qRegisterMetaType<cCustomMeteringManagerClient*>();
    qRegisterMetaType<cFreezeSwitchManager*>();
    qRegisterMetaType<cLibraryManagerClient*>();
    qRegisterMetaType<cQtBooleanSwitchDriver*>();
    qRegisterMetaType<cUserInterfaceDialog*>();
    qRegisterMetaType<cPAFLManager*>();
    qRegisterMetaType<cSafeSwitchManager*>();
    qRegisterMetaType<cNotificationWidgetState*>();
    qRegisterMetaType<cUIBankSwitcherManager*>();
    qRegisterMetaType<cUIAutoMicMixerManager*>();
    qRegisterMetaType<cUICustomRotaryManager*>();
    // The metering page asks for its back end only once its QML has loaded.
    cMeteringFormBackend::LoadPageResources();
    // Before any page binds a control to them.
    cProjectUIUtility::Init();
    // Before any FX panel shows a stepped list.
    cFXGUIIdentity::Init();
    // The shared images are decoded early, before the first page draws with them.
    cImageManager::Instance();
    mOverlayManager = MakeLazy<cOverlayManager, LazyQObject>(static_cast<QObject*>(this));
    // The QWidget highlight widgets ask this holder's managers about channels while it lives.
    cUIHighlightChannelServices::Install();
    mRotaryImages = MakeLazy<cRotaryImages, LazyPlainObject>();
    mFXImages = MakeLazy<cFXImages, LazyPlainObject>();
    mDynamicsImages = MakeLazy<cDynamicsImages, LazyPlainObject>();
    RecreateDynamicsImages();
    // The signal is the application's way of telling the holder; the pages read the property.
    connect(this, &cUIManagerHolder::isOfflineEditorChanged, this, &cUIManagerHolder::OnOfflineEditorChanged);
    if (QCoreApplication* const application = QCoreApplication::instance())
    {
        application->installEventFilter(this);
    }
}

void cUIManagerHolder::RecreateDynamicsImages()
{
    mDynamicsImages.Release();
    mDynamicsImages.Resolve()->PublishLogoForImageProvider();
}

cUIManagerHolder::~cUIManagerHolder()
{
    cUIHighlightChannelServices::Uninstall();
    nAbsentSurfaceLinks::Withdraw(this);
    nAbsentEngineLinks::Withdraw(EngineLinksOwner());
    if (QCoreApplication* const application = QCoreApplication::instance())
    {
        application->removeEventFilter(this);
    }
    mPublishedChannelManager.store(nullptr);
    mPublishedNameColourManager.store(nullptr);
    ReleaseKessrinStatusManagers();
    ReleaseSurfaceLockDriver();
    if (mDateTimeClient != nullptr)
    {
        // No event-log time stamp may reach it once it goes.
        if (cBaseEventLogger* const logger = cBaseEventLogger::BaseEventLoggerInstance())
        {
            logger->SetDateTimeInterface(nullptr);
        }
        mDateTimeClient->DestroyDrivers();
        delete std::exchange(mDateTimeClient, nullptr);
    }
    // Whatever is still built goes by its policy, dependants before what they use: the reverse of
    // the declaration order.
    Lazy<QObject>* const lateMembers[] = {
        &mSipSettings, &mFollowPanSettings, &mSennheiserMediaControlManager, &mExternalDeviceManager,
        &mMixOutputsModels, &mMeteringSourcesManager};
    Lazy<QObject>* const lateMembersAfterEast[] = {&mRightExternalControl, &mLeftExternalControl};
    mDynamicsImages.Release();
    mFXImages.Release();
    mRotaryImages.Release();
    mOverlayManager.Release();
    for (Lazy<QObject>* member : lateMembers)
    {
        member->Release();
    }
    mEastSoftControlNetObject.Release();
    for (Lazy<QObject>* member : lateMembersAfterEast)
    {
        member->Release();
    }
    mChromaticMeterManager.Release();
    mAudioPlaybackBackend.Release();
    mMeteringFormBackend.Release();
    mRtaMeters.Release();
    // The overlay and the update manager use the safes grids' scene-safe manager: they go first.
    mSceneUpdateManager.Release();
    mSafesOverlayManager.Release();
    mSceneSafeManager.Release();
    mNotificationManager.Release();
    mSafeSwitchManager.Release();
    mSafesModelManager.Release();
    mPaflManager.Release();
    mVirtualSoundCheckModeDriver.Release();
    mPendrixNetworkConnectionCounter.Release();
    mPendrixNetworkSettings.Release();
    mUtilitySwitchManager.Release();
    mSoftControlManager.Release();
    mPreferences.Release();
    mQuickNameManager.Release();
    mLibraryManager.Release();
    // The scene clients and the copy/paste/reset manager tell their pop-ups through the proxy.
    mCopyPasteResetManager.Release();
    mSceneImportManager.Release();
    mSceneManager.Release();
    mShowManagerClient.Release();
    mNotificationProxy.Release();
    mCustomMeterManager.Release();
    mSocketManager.Release();
    // Its clients listen to the channels' names.
    mSourceSelectorManager.Release();
    mOptionCardManager.Release();
    mUserProfileManager.Release();
    mRoleManager.Release();
    mFreezeSwitchManager.Release();
    // The banks' strips show the strip manager's back ends of the bank switcher's keys.
    mRightBankModel.Release();
    mLeftBankModel.Release();
    mChannelStripManager.Release();
    mMixSpillListener.Release();
    mBankSwitcher.Release();
    mChannelProxyManager.Release();
    mChannelManager.Release();
    // Before the patching model, whose points its clients hold.
    mDynamicsRack.Release();
    // After the channels, which follow the FX units and listen for their names.
    mFxRack.Release();
    mPublishedNameColourManager.store(nullptr);
    mNameColourManager.Release();
    mAudioSendReceivePointManager.Release();
    cProjectUIUtility::CleanUp();
    cFXGUIIdentity::CleanUp();
}

void cUIManagerHolder::OnOfflineEditorChanged(bool offline)
{
    if (mOfflineEditor != offline)
    {
        mOfflineEditor = offline;
    }
}

bool cUIManagerHolder::IsOnGuiThread() const
{
    return QThread::currentThread() == thread();
}

template <class T, class Make>
T* cUIManagerHolder::Reach(Lazy<T>& slot, Make make)
{
    if (T* const object = slot.Resolve())
    {
        return object;
    }
    if (mInitialEnquiryDone)
    {
        return nullptr;
    }
    slot = make();
    return slot.Resolve();
}


// ---------------------------------------------------------------- the phases

void cUIManagerHolder::InitialEnquiryComplete()
{
    MakeEnquiryManagers();
    mInitialEnquiryDone = true;
    Took("initialEnquiryDone");
    // The pages wait for the login: the interface is enabled only at its end.
}

void cUIManagerHolder::MakeEnquiryManagers()
{
    // Before the managers queue their links: with no surface to follow, links to its objects end at
    // once; so do those to the engine's, following a surface without an engine.
    nAbsentSurfaceLinks::Update(this);
    nAbsentEngineLinks::Update(EngineLinksOwner());
    const std::string prefix = GetStageBoxPrefix();
    QObject* const parent = this;
    // It links to the surface's role manager for the current role and to the engine's for the profiles.
    Remake(mRoleManager,
           MakeLazy<cUIRoleManager, LazyQObjectWithNetObjects>(nDiscoveryPrefixes::Surface(), prefix, parent));
    Took("roleManager", mRoleManager);
    Remake(mNotificationManager, MakeLazy<cNotificationWidgetState, LazyQObjectWithNetObjects>(parent));
    Took("notificationManager", mNotificationManager);
    if (!mNotificationProxy.IsResolved())
    {
        // Kept across connections: the managers' pop-up links look it up when they post.
        mNotificationProxy = MakeResolvedLazy<cNotificationPopupProxy, LazyQObject>(parent);
    }
    Took("notificationProxy", mNotificationProxy);
    // It serves the connected surface's show file manager, not this program's.
    Remake(mShowManagerClient,
           MakeLazy<cShowManagerClient, LazyQObjectWithScannedNetObjects>(cShowManagerClient::kName, false, parent));
    Took("showManagerClient", mShowManagerClient);
    // The scene client filters by the user's role and posts through the proxy.
    Remake(mSceneManager, MakeLazy<cSceneManagerIntermediateClient, LazyQObjectWithScannedNetObjects>(
                              GetRoleManager(), GetNotificationProxy()));
    Took("sceneManager", mSceneManager);
    // One built already (a second enquiry in a run, or one a test gave) stays: the application and
    // the dialogs listen to it for the inquiry's end. It links to its peers now.
    if (mUserProfileManager.IsResolved())
    {
        mUserProfileManager.Resolve()->LinkToPeers(prefix, cUIUserProfileManager::SurfacePeerPrefix());
    }
    else
    {
        mUserProfileManager = MakeResolvedLazy<cUIUserProfileManager, LazyNetObject>(prefix, parent);
    }
    Took("userProfileManager", mUserProfileManager);
}

void cUIManagerHolder::InitialUserLoginComplete(QObject* showRecallActivationClient, QObject* busyStatusClient)
{
    const std::string prefix = GetStageBoxPrefix();
    // The application's clients are only referred to; one it has not made is passed over.
    if (auto* const busy = qobject_cast<cSystemBusyStatusClient*>(busyStatusClient))
    {
        Borrow(mSystemBusyStatus, busy);
    }
    Took("systemBusyStatus", mSystemBusyStatus);
    if (auto* const recall = qobject_cast<cShowRecallActivationClient*>(showRecallActivationClient))
    {
        SetShowRecallActivationClient(recall);
        Took("showRecallActivationClient", mShowRecallActivationClient);
        recall->CreateAssignments(prefix.c_str());
        Took("showRecallActivationClient assignments");
    }
    CreateDateTimeClient(prefix);
    Took("dateTimeClient", mDateTimeClient != nullptr);
    MakeLoginManagers();
    mInitialUserLoginComplete = true;
    CreateKessrinStatusManagers();
    // Its tables link to the channel mapper only now, after every manager that reads them is there.
    if (cAudioSendReceivePointManager* const patching = GetAudioSendReceivePointManager())
    {
        patching->CreateAssignments();
    }
    Took("audioSendReceivePointManager assignments");
    MakeClosingManagers();
    emit initialUserLoginCompleteChanged();
    emit managersChanged();
    Took("managersChanged");
    // After the caller is back in the event loop: the pages see every manager before the
    // interface is enabled.
    QMetaObject::invokeMethod(this, &cUIManagerHolder::EnableUIAndMetering, Qt::QueuedConnection);
}

void cUIManagerHolder::MakeClosingManagers()
{
    QObject* const parent = this;
    Remake(mSourceSelectorManager, MakeLazy<cSourceSelectorManager, LazyQObjectWithScannedNetObjects>(parent));
    Took("sourceSelectorManager", mSourceSelectorManager);
    // Built now: its links bring the surface's blocks, time-out and scene-list switches at once, for
    // the popouts and the setup to read.
    Remake(mEastSoftControlNetObject,
           MakeLazy<cEastSoftRotaryControlNetObject, LazyQObjectWithScannedNetObjects>(parent));
    mEastSoftControlNetObject.Resolve();
    Took("eastSoftControlNetObject", mEastSoftControlNetObject);
    DEBUG_TRACE("%s Complete", Q_FUNC_INFO);
    CreateSurfaceLockDriver();
    Took("surfaceLockDriver", mSurfaceLockDriver != nullptr);
    // Its link brings the engine's follow-pan list at once, for the channels' follow flags.
    Remake(mFollowPanSettings,
           MakeLazy<QObject, LazyLockedQObjectAs<cUIFollowPanSettings>>(cUIFollowPanSettings::kName, parent));
    mFollowPanSettings.Resolve();
    Took("followPanSettings", mFollowPanSettings);
    Remake(mSipSettings, MakeLazy<QObject, LazyQObjectWithDriversAs<cUISIPSettings>>(parent));
    mSipSettings.Resolve();
    Took("sipSettings", mSipSettings);
    Remake(mMixOutputsModels, MakeLazy<QObject, LazyQObjectAs<cMixOutputsModelsWrapper>>(parent));
    Took("mixOutputsModels", mMixOutputsModels);
    Remake(mPendrixNetworkConnectionCounter,
           MakeLazy<cNetworkConnectionCounter, LazyQObjectWithScannedNetObjects>(
               StageBoxDiscoveryObject(), cNetworkConnectionCounter::kStageBoxName, parent));
    mPendrixNetworkConnectionCounter.Resolve();
    Took("pendrixNetworkConnectionCounter", mPendrixNetworkConnectionCounter);
}

void cUIManagerHolder::Took(const char* step, bool built)
{
    if (mStepObserver)
    {
        mStepObserver(step, built);
    }
}

cDynamicsRack* cUIManagerHolder::GetDynamicsRack()
{
    return mDynamicsRack.Resolve();
}

void cUIManagerHolder::CreateDateTimeClient(const std::string& prefix)
{
    // A second login without an unload keeps the one it has: the name is the unit's only one.
    if (mDateTimeClient == nullptr)
    {
        mDateTimeClient = nTouchScreenDateTimeClient::Create(prefix);
    }
}

void cUIManagerHolder::MakeLoginManagers()
{
    MakePatchingManagers();
    MakeChannelManagers();
    MakeSurfaceManagers();
}

void cUIManagerHolder::MakePatchingManagers()
{
    const std::string prefix = GetStageBoxPrefix();
    QObject* const parent = this;
    // First of the login's members: the metering page follows its source points.
    Remake(mMeteringSourcesManager, MakeLazy<QObject, LazyQObjectWithDriversAs<cMeteringSourcesManager>>(parent));
    Took("meteringSourcesManager", mMeteringSourcesManager);
    Remake(mNameColourManager, MakeLazy<cUINameColourManager, LazyNetObject>(cUINameColourManager::kName, prefix,
                                                                             cUINameColourManager::SurfacePrefix(),
                                                                             parent));
    Took("nameColourManager", mNameColourManager);
    // Its tables link to the engine at the end of the phase.
    Remake(mAudioSendReceivePointManager,
           MakeLazy<cAudioSendReceivePointManager, LazyNetObject>(prefix, parent,
                                                                  cAudioSendReceivePointManager::LINK_LATER));
    Took("audioSendReceivePointManager", mAudioSendReceivePointManager);
    // The FX return channels follow their units from their construction on. A second login
    // without an unload keeps the rack it has, linked once.
    const bool freshRack = !mFxRack.IsResolved();
    Remake(mFxRack, MakeLazy<cFXRack, LazyQObjectWithScannedNetObjects>(GetAudioSendReceivePointManager()));
    cFXRack* const rack = mFxRack.Resolve();
    if (freshRack && rack != nullptr)
    {
        rack->CreateAssignments(prefix.c_str());
    }
    Took("fxRack", mFxRack);
    // Built on first use from the rack built just now.
    Remake(mFxOutputModel, MakeLazy<QObject, LazyQObjectAs<cFXOutputModel>>(rack, parent));
    Took("fxOutputModel", mFxOutputModel);
    // A second login without an unload keeps the rack it has, linked once.
    const bool freshDynamics = !mDynamicsRack.IsResolved();
    Remake(mDynamicsRack, MakeLazy<cDynamicsRack, LazyDynamicsRack>(GetAudioSendReceivePointManager()));
    cDynamicsRack* const dynamics = mDynamicsRack.Resolve();
    if (freshDynamics && dynamics != nullptr)
    {
        dynamics->SetTargetHostName(prefix.c_str());
    }
    Took("dynamicsRack", mDynamicsRack);
    // The virtual sound-check sockets follow its range from their construction on.
    Remake(mVirtualSoundCheckManager,
           MakeLazy<cVirtualSoundCheckRangeNetObject, LazyQObjectWithScannedNetObjects>(parent));
    Took("virtualSoundCheckManager", mVirtualSoundCheckManager);
    Remake(mVirtualSoundCheckModeDriver, MakeLazy<cQtIntegerSwitchDriver, LazyQObjectWithScannedNetObjects>(
                                             parent, kVirtualSoundCheckModeDriverName, UBYTE(50), true));
    Took("virtualSoundCheckModeDriver", mVirtualSoundCheckModeDriver);
    // The receiver mirrors name their engine objects with the prefix of the engine reached now.
    Remake(mExternalDeviceManager, MakeLazy<QObject, LazyLockedQObjectAs<cUIExternalDeviceManager>>(parent));
    Took("externalDeviceManager", mExternalDeviceManager);
    Remake(mSennheiserMediaControlManager,
           MakeLazy<QObject, LazyLockedQObjectAs<cUISennheiserMediaControlManager>>(parent));
    Took("sennheiserMediaControlManager", mSennheiserMediaControlManager);
    Remake(mOptionCardManager, MakeLazy<cUIOptionCardManager, LazyQObjectWithScannedNetObjects>(parent));
    Took("optionCardManager", mOptionCardManager);
    Remake(mSocketManager, MakeLazy<cSocketManager, LazyQObjectWithNetObjects>(parent));
    mSocketManager.Resolve();
    Took("socketManager", mSocketManager);
}

void cUIManagerHolder::MakeChannelManagers()
{
    QObject* const parent = this;
    nAbsentEngineLinks::Update(EngineLinksOwner());
    StoreConfigurations();
    Remake(mChannelManager, MakeLazy<cChannelManager, LazyNetObject>(
                                GetAudioSendReceivePointManager(), mMixerConfiguration, mInputConfiguration, parent));
    Took("channelManager", mChannelManager);
    // The proxies resolve on the channel manager's channels, so they follow it; it is built here.
    Remake(mChannelProxyManager,
           MakeLazy<cChannelProxyManager, LazyNetObject>(GetChannelManager(), mMixerConfiguration));
    mChannelProxyManager.Resolve();
    WirePatchingModel();
    Took("channelProxyManager", mChannelProxyManager);
    // The overview strips share the channels and the FX units; their back ends follow both.
    cChannelManager* const channels = GetChannelManager();
    cFXRack* const rack = GetFXRack();
    if (channels != nullptr && rack != nullptr)
    {
        Remake(mChannelStripManager, MakeLazy<cChannelStripManager, LazyQObjectWithNetObjects>(
                                         std::cref(*channels), std::cref(*rack)));
    }
    Took("channelStripManager", mChannelStripManager);
    // The grids lay out over the managers made before; the safes overlay and the scene update
    // manager work on its scene-safe manager.
    Remake(mSafesModelManager, MakeLazy<cSafesModelManager, LazyQObject>(parent));
    if (!mSceneSafeManager.IsResolved())
    {
        cSafesModelManager* const models = mSafesModelManager.Resolve();
        mSceneSafeManager = models != nullptr ? models->GetSceneSafeManager() : nullptr;
    }
    Took("safesModelManager", mSafesModelManager);
    Remake(mSafesOverlayManager, MakeLazy<cSafesOverlayManager, LazyQObjectWithScannedNetObjects>(
                                     GetUISceneSafeManager(), parent));
    mSafesOverlayManager.Resolve();
    Took("safesOverlayManager", mSafesOverlayManager);
    Remake(mSceneUpdateManager, MakeLazy<cSceneUpdateManager, LazyQObject>(
                                    GetSceneManagerClient(), GetUISceneSafeManager(), parent, GetNotificationProxy()));
    if (cShowManagerClient* const shows = GetShowManagerClient())
    {
        connect(shows, &cShowManagerClient::ShowRecalled, GetSceneManagerClient(),
                &cSceneManagerIntermediateClient::ShowRecalled, Qt::UniqueConnection);
    }
    Took("sceneUpdateManager", mSceneUpdateManager);
    // Its strips look their channels up in the channel manager; it links to the surface at once.
    Remake(mBankSwitcher, MakeLazy<cUIBankSwitcherManager, LazyQObjectWithScannedNetObjects>(
                              cUIBankSwitcherManager::kName, parent));
    mBankSwitcher.Resolve();
    Took("bankSwitcher", mBankSwitcher);
    MakeBankModels();
    cDiscoveryObjectBase* const engine = StageBoxDiscoveryObject();
    Remake(mPendrixNetworkSettings, MakeLazy<cUINetworkSettingsManager, LazyQObject>(engine, true, parent));
    Took("pendrixNetworkSettings", mPendrixNetworkSettings);
    Remake(mPaflManager,
           MakeLazy<cPAFLManager, LazyQObjectWithNetObjects>(GetAudioSendReceivePointManager(), parent));
    Took("paflManager", mPaflManager);
    {
        // Its links send the surface's current mix and spill at once.
        cSyscallMessagesPollLocker pollLock;
        Remake(mMixSpillListener,
               MakeLazy<cUIMixSpillListener, LazyNetObject>(this, nDiscoveryPrefixes::Surface()));
        mMixSpillListener.Resolve();
    }
    Took("mixSpillListener", mMixSpillListener);
}

void cUIManagerHolder::MakeBankModels()
{
    QObject* const parent = this;
    // The overview's banks: the bank switcher's keys with the strip manager's back ends, which is
    // built here at the latest.
    cUIBankSwitcherManager* const switcher = bankSwitcher();
    cChannelStripManager* const strips = channelStripManager();
    if (switcher != nullptr && strips != nullptr)
    {
        Remake(mLeftBankModel, MakeLazy<cBankModel, LazyQObjectWithNetObjects>(LEFT_BANK, std::ref(*switcher),
                                                                               std::ref(*strips), parent));
        Took("leftBankModel", mLeftBankModel);
        Remake(mRightBankModel, MakeLazy<cBankModel, LazyQObjectWithNetObjects>(RIGHT_BANK, std::ref(*switcher),
                                                                                std::ref(*strips), parent));
        Took("rightBankModel", mRightBankModel);
    }
}

void cUIManagerHolder::MakeSurfaceManagers()
{
    QObject* const parent = this;
    // Built now, for the screens' controls to find from the first page on.
    Remake(mLeftExternalControl, MakeLazy<QObject, LazyExternalControl>(nTouchScreen::Left, parent));
    mLeftExternalControl.Resolve();
    Took("leftExternalControl", mLeftExternalControl);
    Remake(mRightExternalControl, MakeLazy<QObject, LazyExternalControl>(nTouchScreen::Right, parent));
    mRightExternalControl.Resolve();
    Took("rightExternalControl", mRightExternalControl);
    // The rotaries name their send channels; the AMM channels hear of their mixer.
    Remake(mCustomRotaryManager, MakeLazy<cUICustomRotaryManager, LazyQObjectWithScannedNetObjects>(
                                     cUICustomRotaryManager::kName, parent, &mChannelManager));
    Took("customRotaryManager", mCustomRotaryManager);
    Remake(mSoftControlManager,
           MakeLazy<cUISoftControlManager, LazyQObjectWithScannedNetObjects>(cUISoftControlManager::kName, parent));
    Took("softControlManager", mSoftControlManager);
    // Built on first use by the controller pages; its links bring every slot's status at once.
    Remake(mIpCtlrStatusManager,
           MakeLazy<QObject, LazyLockedQObjectAs<cIPCtlrStatusManager>>(cIPCtlrStatusManager::kName, parent));
    Took("ipCtlrStatusManager", mIpCtlrStatusManager);
    Remake(mCopyPasteResetManager, MakeLazy<cUICopyPasteResetManager, LazyQObjectWithScannedNetObjects>(
                                       cUICopyPasteResetManager::kName, GetNotificationProxy()));
    Took("copyPasteResetManager", mCopyPasteResetManager);
    Remake(mSafeSwitchManager, MakeLazy<cSafeSwitchManager, LazyQObjectWithNetObjects>(parent));
    Took("safeSwitchManager", mSafeSwitchManager);
    Remake(mFreezeSwitchManager, MakeLazy<cFreezeSwitchManager, LazyQObjectWithNetObjects>(parent));
    Took("freezeSwitchManager", mFreezeSwitchManager);
    Remake(mPrePostSwitchManager, MakeLazy<QObject, LazyQObjectWithDriversAs<cPrePostSwitchManager>>(parent));
    Took("prePostSwitchManager", mPrePostSwitchManager);
    // Built now: the bank switcher reports the page it shows from the link on.
    Remake(mGeqFaderFlipManager, MakeLazy<cGEQFaderFlipManager, LazyQObjectWithScannedNetObjects>(
                                     cGEQFaderFlipManager::kName, parent));
    mGeqFaderFlipManager.Resolve();
    Took("geqFaderFlipManager", mGeqFaderFlipManager);
    Remake(mUtilitySwitchManager, MakeLazy<cUtilitySwitchManager, LazyQObject>(parent));
    Took("utilitySwitchManager", mUtilitySwitchManager);
    MakeSettingsClients();
    MakeMeteringManagers();
}

void cUIManagerHolder::MakeSettingsClients()
{
    const std::string prefix = GetStageBoxPrefix();
    QObject* const parent = this;
    Remake(mPreferences, MakeLazy<cPreferencesManagerClient, LazyQObjectWithScannedNetObjects>());
    Took("preferences", mPreferences);
    // It seeks the connected surface's library file manager, not this program's.
    Remake(mLibraryManager, MakeLazy<cLibraryManagerClient, LazyQObjectWithScannedNetObjects>(
                                cLibraryManagerClient::kName, false, parent));
    Took("libraryManager", mLibraryManager);
    Remake(mSceneImportManager, MakeLazy<cSceneImportManagerClient, LazyQObjectWithScannedNetObjects>(parent));
    Took("sceneImportManager", mSceneImportManager);
    Remake(mListenManager,
           MakeLazy<cUIListenManager, LazyQObjectWithNetObjects>(cUIListenManager::kName, parent));
    Took("listenManager", mListenManager);
    Remake(mOverlayManager, MakeLazy<cOverlayManager, LazyQObject>(parent));
    Took("overlayManager", mOverlayManager);
    Remake(mQuickNameManager, MakeLazy<cQuickNameManagerClient, LazyQObjectWithScannedNetObjects>(parent));
    Took("quickNameManager", mQuickNameManager);
    Remake(mCustomMeterManager, MakeLazy<cCustomMeteringManagerClient, LazyNetObject>(parent));
    Took("customMeterManager", mCustomMeterManager);
    // Its value follows the channel mapper's virtual sound-check mode, both ways.
    if (cQtIntegerSwitchDriver* const mode = mVirtualSoundCheckModeDriver.Resolve())
    {
        mode->Link((prefix + kChannelMapperName).c_str(), kVirtualSoundCheckModeParameter, 0, 1, true);
    }
    Took("virtualSoundCheckModeDriver link");
}

void cUIManagerHolder::MakeMeteringManagers()
{
    const std::string prefix = GetStageBoxPrefix();
    QObject* const parent = this;
    Remake(mAmmManager, MakeLazy<cUIAutoMicMixerManager, LazyQObjectWithScannedNetObjects>(parent, &mChannelManager));
    Took("ammManager", mAmmManager);
    Remake(mRtaMeters, MakeLazy<cUIRTAControlManager, LazyQObjectWithScannedNetObjects>(parent));
    Took("rtaMeters", mRtaMeters);
    Remake(mEmbeddedSurfaceControls,
           MakeLazy<cEmbeddedSurfaceControls, LazyQObjectWithNetObjects>(static_cast<QObject*>(parent)));
    LinkEmbeddedSurfaceControls();
    Took("embeddedSurfaceControls", mEmbeddedSurfaceControls);
    Remake(mAudioPlaybackBackend, MakeLazy<cAudioPlaybackBackend, LazyQObjectWithScannedNetObjects>(
                                      QString::fromStdString(prefix), parent));
    Took("audioPlaybackBackend", mAudioPlaybackBackend);
    // Its links bring the surface's stored bands as soon as they are made.
    Remake(mChromaticMeterManager, MakeLazy<cChromaticMeterManagerBackend, LazyQObjectWithScannedNetObjects>(
                                       nDiscoveryPrefixes::Surface(), parent));
    Took("chromaticMeterManager", mChromaticMeterManager);
    // Its strips are the channel manager's channels, looked up when it is built.
    Remake(mMeteringFormBackend, MakeLazy<QObject, LazyQObjectWithDriversAs<cMeteringFormBackend>>(
                                     std::ref(mChannelManager), parent));
    Took("meteringFormBackend", mMeteringFormBackend);
    // One for both screens: the Setup screen's SigGen tab and the RTA page show the same drivers.
    Remake(mSigGenSettingsBackend, MakeLazy<QObject, LazyQObjectWithDriversAs<cSigGenSettingsBackend>>(parent));
    Took("sigGenSettingsBackend", mSigGenSettingsBackend);
}

cUIFollowPanSettings* cUIManagerHolder::GetFollowPanSettings()
{
    return qobject_cast<cUIFollowPanSettings*>(mFollowPanSettings.Resolve());
}

cMeteringSourcesManager* cUIManagerHolder::GetMeteringSourcesManager()
{
    return qobject_cast<cMeteringSourcesManager*>(mMeteringSourcesManager.Resolve());
}

void cUIManagerHolder::WirePatchingModel()
{
    cAudioSendReceivePointManager* const patching = GetAudioSendReceivePointManager();
    cUINameColourManager* const names = GetUINameColourManager();
    if (patching == nullptr)
    {
        return;
    }
    // The points listen for their strips' names, when there is a name manager; the channel model says
    // which input pairs are stereo, and the stage box's current mixer configuration, which the points'
    // keys follow too, which mains.
    if (patching->GetNameColourManager() != names)
    {
        patching->SetNameColourManager(names);
    }
    patching->SetStereoQueries(
        [this](UBYTE pair) {
            const cChannelManager* const channels = mPublishedChannelManager.load();
            return channels != nullptr && channels->IsInputPairStereo(pair);
        },
        [](UBYTE mainStrip) {
            const sMixerConfigurationSettings configuration = cProjectUIUtility::GetCurrentMixerConfiguration();
            return configuration.IsMainChannelStripNumberValid(mainStrip) &&
                   configuration.IsMixChannelStereo(configuration.GetNumberOfMixChannel(MAIN_CHANNEL, mainStrip));
        });
}

void cUIManagerHolder::EnableUIAndMetering()
{
    if (cShowRecallActivationClient* const recall = mShowRecallActivationClient.Resolve())
    {
        recall->EnableMetering(true);
    }
    SetInitialEnquiryComplete(true);
    Took("initialEnquiryComplete");
}

void cUIManagerHolder::CreateSurfaceLockDriver()
{
    if (mSurfaceLockDriver != nullptr)
    {
        return;
    }
    {
        cSyscallMessagesPollLocker pollLock;
        mSurfaceLockDriver = new cQtBooleanSwitchDriver(kSurfaceLockDriverName, 50, true, this);
    }
    mSurfaceLockDriver->Link((nDiscoveryPrefixes::Surface() + kSurfaceIdentificationName).c_str(),
                             kSurfaceLockParameter, 0, 1, true);
}

void cUIManagerHolder::ReleaseSurfaceLockDriver()
{
    if (mSurfaceLockDriver != nullptr)
    {
        mSurfaceLockDriver->DestroyDriver();
        std::exchange(mSurfaceLockDriver, nullptr)->deleteLater();
    }
}

cTouchScreenKessrinStatusManager* cUIManagerHolder::GetKessrinStatusManager(int location)
{
    if (location == 0)
    {
        return mStageBoxKessrinStatusManager;
    }
    return location > 0 && location <= mPortBKessrinStatusManagers.size()
               ? mPortBKessrinStatusManagers[location - 1].Resolve()
               : nullptr;
}

void cUIManagerHolder::CreateKessrinStatusManagers()
{
    // A login made them anew: what an earlier one made goes first.
    ReleaseKessrinStatusManagers();
    const std::string prefix = GetStageBoxPrefix();
    cSocketManager* const sockets = GetSocketManager();
    cUIOptionCardManager* const cards = GetOptionCardManager();
    {
        cSyscallMessagesPollLocker pollLock;
        mStageBoxKessrinStatusManager = new cTouchScreenKessrinStatusManager(
            mKessrinStatusManagerParent, cKessrinStatusManager::KESSRIN_LOCATION_ULVRIN_PORT,
            cTouchScreenKessrinStatusManager::kName, {cSocket::SOCKET_LOCATION_ULVRIN_LINK}, sockets, cards, this);
    }
    // The prefix comes from the network: it is text, never part of a format.
    mStageBoxKessrinStatusManager->CreateAssignments((prefix + cKessrinStatusManager::kStageBoxSourceName).c_str());
    Took("stageBoxKessrinStatusManager", mStageBoxKessrinStatusManager != nullptr);

    static const cKessrinStatusManager::eKessrinLocation kLocations[] = {
        cKessrinStatusManager::KESSRIN_LOCATION_IO_PORT_1, cKessrinStatusManager::KESSRIN_LOCATION_IO_PORT_2};
    static const cSocket::eSocketLocation kSockets[] = {cSocket::SOCKET_LOCATION_IO_PORT_1,
                                                        cSocket::SOCKET_LOCATION_IO_PORT_2};
    // Exactly two entries, whatever an earlier connection left.
    mPortBKessrinStatusManagers.resize(2);
    for (int entry = 0; entry < 2; ++entry)
    {
        const int number = entry + 1;
        // Names the slots keep by pointer: they live as long as the holder.
        static char names[2][96];
        std::snprintf(names[entry], sizeof(names[entry]), cTouchScreenKessrinStatusManager::kPortBNameFormat, number);
        char source[96];
        std::snprintf(source, sizeof(source), cKessrinStatusManager::kStageBoxPortBSourceNameFormat, number);
        const char* const name = names[entry];
        QObject* const parent = this;
        Refill(mPortBKessrinStatusManagers[entry],
               MakeResolvedLazy<cTouchScreenKessrinStatusManager, LazyNetObject>(
                   mKessrinStatusManagerParent, kLocations[entry], name,
                   QList<cSocket::eSocketLocation>{kSockets[entry]}, sockets, cards, parent));
        if (cTouchScreenKessrinStatusManager* const manager = mPortBKessrinStatusManagers[entry].Resolve())
        {
            manager->CreateAssignments((prefix + source).c_str());
        }
    }
    Took("portBKessrinStatusManagers", mPortBKessrinStatusManagers.size() == 2 &&
                                           mPortBKessrinStatusManagers[0].IsResolved() &&
                                           mPortBKessrinStatusManagers[1].IsResolved());
}

void cUIManagerHolder::ReleaseKessrinStatusManagers()
{
    if (mStageBoxKessrinStatusManager != nullptr)
    {
        cSyscallMessagesPollLocker pollLock;
        delete std::exchange(mStageBoxKessrinStatusManager, nullptr);
    }
    for (Lazy<cTouchScreenKessrinStatusManager>& entry : mPortBKessrinStatusManagers)
    {
        entry.Unload();
    }
}

// ---------------------------------------------------------------- managers made on first use

cUIOptionCardManager* cUIManagerHolder::GetOptionCardManager()
{
    QObject* const parent = this;
    return Reach(mOptionCardManager,
                 [parent] { return MakeLazy<cUIOptionCardManager, LazyQObjectWithScannedNetObjects>(parent); });
}

cSocketManager* cUIManagerHolder::GetSocketManager()
{
    // Made by the login: its views follow the option cards and patching made there first.
    return mSocketManager.Resolve();
}

cUIUserProfileManager* cUIManagerHolder::GetUserProfileManager()
{
    // Made by the enquiry: one made earlier would ask a unit that is not reached yet.
    return mUserProfileManager.Resolve();
}

cFreezeSwitchManager* cUIManagerHolder::GetFreezeSwitchManager()
{
    QObject* const parent = this;
    return Reach(mFreezeSwitchManager,
                 [parent] { return MakeLazy<cFreezeSwitchManager, LazyQObjectWithNetObjects>(parent); });
}

cUIRTAControlManager* cUIManagerHolder::GetRTAMeters()
{
    const bool built = mRtaMeters.IsResolved();
    QObject* const parent = this;
    cUIRTAControlManager* const meters = Reach(
        mRtaMeters, [parent] { return MakeLazy<cUIRTAControlManager, LazyQObjectWithScannedNetObjects>(parent); });
    if (!built && meters != nullptr)
    {
        meters->CreateAssignments();
    }
    return meters;
}

QObject* cUIManagerHolder::GetRTAMetersObject()
{
    return GetRTAMeters();
}

cAudioPlaybackBackend* cUIManagerHolder::GetAudioPlaybackBackend()
{
    const bool built = mAudioPlaybackBackend.IsResolved();
    QObject* const parent = this;
    cAudioPlaybackBackend* const playback = Reach(mAudioPlaybackBackend, [parent] {
        return MakeLazy<cAudioPlaybackBackend, LazyQObjectWithScannedNetObjects>(
            QString::fromStdString(GetStageBoxPrefix()), parent);
    });
    if (!built && playback != nullptr)
    {
        // The proxy is looked up at each pop-up: a later connection may have made another one.
        connect(playback, &cAudioPlaybackBackend::newTimedPopup, this,
                [this](const QString& text, int milliseconds, int popupId) {
                    if (cNotificationPopupProxy* const proxy = mNotificationProxy.Resolve())
                    {
                        emit proxy->newTimedPopup(text, milliseconds, popupId, cNotificationPopupProxy::Both);
                    }
                });
        playback->CreateAssignments();
    }
    return playback;
}

QObject* cUIManagerHolder::GetAudioPlaybackBackendObject()
{
    return GetAudioPlaybackBackend();
}

cNotificationPopupProxy* cUIManagerHolder::GetNotificationProxy()
{
    QObject* const parent = this;
    return Reach(mNotificationProxy, [parent] { return MakeLazy<cNotificationPopupProxy, LazyQObject>(parent); });
}

QObject* cUIManagerHolder::GetNotificationProxyObject()
{
    return GetNotificationProxy();
}

cAudioSendReceivePointManager* cUIManagerHolder::GetAudioSendReceivePointManager()
{
    QObject* const parent = this;
    return Reach(mAudioSendReceivePointManager, [this, parent] {
        nAbsentEngineLinks::Update(EngineLinksOwner());
        return MakeLazy<cAudioSendReceivePointManager, LazyNetObject>(GetStageBoxPrefix(), parent);
    });
}

cChannelManager* cUIManagerHolder::GetChannelManager()
{
    // Made by the login, from the configurations the unit gave; null before it.
    cChannelManager* const channels = mChannelManager.Resolve();
    // Resolved here, on the GUI thread: from now on the message handlers may read it.
    mPublishedChannelManager.store(channels);
    return channels;
}

void cUIManagerHolder::SetChannelManager(cChannelManager* manager)
{
    if (mChannelManager.Resolve() != manager)
    {
        mChannelManager = manager;
        mPublishedChannelManager.store(manager);
        emit managersChanged();
    }
}

cChannelProxyManager* cUIManagerHolder::GetChannelProxyManager()
{
    return Reach(mChannelProxyManager, [this] {
        // Deleted under the message-poll lock, so that no renewal runs while its proxies go.
        return MakeLazy<cChannelProxyManager, LazyNetObject>(GetChannelManager(),
                                                             cProjectUIUtility::GetCurrentMixerConfiguration());
    });
}

void cUIManagerHolder::DeleteRetiredChannelProxiesLater()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (mChannelProxyManager.IsResolved())
            {
                mChannelProxyManager.Resolve()->DeleteRetiredProxies();
            }
        },
        Qt::QueuedConnection);
}

cFXRack* cUIManagerHolder::GetFXRack() const
{
    return mFxRack.IsResolved() ? const_cast<Lazy<cFXRack>&>(mFxRack).Resolve() : nullptr;
}

void cUIManagerHolder::StoreConfigurations()
{
    const auto* const stageBox = dynamic_cast<const cStageBoxDiscoveryObjectBase*>(StageBoxDiscoveryObject());
    if (stageBox != nullptr)
    {
        mMixerConfiguration = stageBox->GetMixerConfiguration();
        mInputConfiguration = stageBox->GetInputConfiguration();
    }
}

cUINameColourManager* cUIManagerHolder::GetUINameColourManager()
{
    QObject* const parent = this;
    cUINameColourManager* const names = Reach(mNameColourManager, [parent] {
        return MakeLazy<cUINameColourManager, LazyNetObject>(cUINameColourManager::kName, GetStageBoxPrefix(),
                                                             cUINameColourManager::SurfacePrefix(), parent);
    });
    // Built here, on the GUI thread: from now on the message handlers may read it.
    mPublishedNameColourManager.store(names);
    return names;
}

cCustomMeteringManagerClient* cUIManagerHolder::GetCustomMeteringManagerClient()
{
    QObject* const parent = this;
    return Reach(mCustomMeterManager,
                 [parent] { return MakeLazy<cCustomMeteringManagerClient, LazyNetObject>(parent); });
}

cShowManagerClient* cUIManagerHolder::GetShowManagerClient()
{
    return mShowManagerClient.Resolve();
}

cSceneImportManagerClient* cUIManagerHolder::GetSceneImportManagerClient()
{
    return mSceneImportManager.Resolve();
}

cUISceneSafeManager* cUIManagerHolder::GetUISceneSafeManager()
{
    return mSceneSafeManager.Resolve();
}

cSafesOverlayManager* cUIManagerHolder::GetSafesOverlayManager()
{
    return mSafesOverlayManager.Resolve();
}

QObject* cUIManagerHolder::safeSwitchManager()
{
    return GetSafeSwitchManager();
}

cSafesModelManager* cUIManagerHolder::GetSafesModelManager()
{
    return mSafesModelManager.Resolve();
}

cPAFLManager* cUIManagerHolder::GetPAFLManager()
{
    QObject* const parent = this;
    return Reach(mPaflManager, [this, parent] {
        return MakeLazy<cPAFLManager, LazyQObjectWithNetObjects>(GetAudioSendReceivePointManager(), parent);
    });
}

cSafeSwitchManager* cUIManagerHolder::GetSafeSwitchManager()
{
    QObject* const parent = this;
    return Reach(mSafeSwitchManager,
                 [parent] { return MakeLazy<cSafeSwitchManager, LazyQObjectWithNetObjects>(parent); });
}

cNotificationWidgetState* cUIManagerHolder::GetNotificationManager()
{
    QObject* const parent = this;
    return Reach(mNotificationManager,
                 [parent] { return MakeLazy<cNotificationWidgetState, LazyQObjectWithNetObjects>(parent); });
}

cSceneManagerIntermediateClient* cUIManagerHolder::GetSceneManagerClient()
{
    return mSceneManager.Resolve();
}

cSceneUpdateManager* cUIManagerHolder::GetSceneUpdateManager()
{
    return mSceneUpdateManager.Resolve();
}

cUIRoleManager* cUIManagerHolder::GetRoleManager()
{
    return mRoleManager.Resolve();
}

QObject* cUIManagerHolder::geqFaderFlipManager()
{
    return mGeqFaderFlipManager.Resolve();
}

QObject* cUIManagerHolder::eastSoftControlNetObject()
{
    return mEastSoftControlNetObject.Resolve();
}

void cUIManagerHolder::setEastSoftControlNetObject(QObject* object)
{
    cEastSoftRotaryControlNetObject* const softControls = qobject_cast<cEastSoftRotaryControlNetObject*>(object);
    if (object != nullptr && softControls == nullptr)
    {
        DEBUG_ERR_TRACE("%s is no east soft-control object", object->metaObject()->className());
        return;
    }
    Write(mEastSoftControlNetObject, softControls);
}

cEastSoftRotaryControlNetObject* cUIManagerHolder::GetEastSoftControlNetObject()
{
    return mEastSoftControlNetObject.Resolve();
}

QObject* cUIManagerHolder::embeddedSurfaceControls()
{
    return mEmbeddedSurfaceControls.Resolve();
}

void cUIManagerHolder::LinkEmbeddedSurfaceControls()
{
    if (cEmbeddedSurfaceControls* const controls = mEmbeddedSurfaceControls.Resolve())
    {
        controls->Link(false);
    }
}

QObject* cUIManagerHolder::overlayManager()
{
    return mOverlayManager.Resolve();
}

QObject* cUIManagerHolder::sceneManager()
{
    return GetSceneManagerClient();
}

QObject* cUIManagerHolder::sceneUpdateManager()
{
    return GetSceneUpdateManager();
}

QObject* cUIManagerHolder::showManagerClient()
{
    return GetShowManagerClient();
}

void cUIManagerHolder::setShowManagerClient(QObject* object)
{
    Write(mShowManagerClient, qobject_cast<cShowManagerClient*>(object));
}

cQuickNameManagerClient* cUIManagerHolder::GetQuickNameManager()
{
    QObject* const parent = this;
    return Reach(mQuickNameManager,
                 [parent] { return MakeLazy<cQuickNameManagerClient, LazyQObjectWithScannedNetObjects>(parent); });
}

// The settings clients of the surface and the stage box; each is built on first use. Their net
// objects are built under the message-poll lock: their finds and links use buffers the message
// thread sends from.
cPreferencesManagerClient* cUIManagerHolder::GetPreferences()
{
    return Reach(mPreferences, [] { return MakeLazy<cPreferencesManagerClient, LazyQObjectWithScannedNetObjects>(); });
}

QObject* cUIManagerHolder::preferences()
{
    return GetPreferences();
}

cUISoftControlManager* cUIManagerHolder::GetSoftControlManager()
{
    QObject* const parent = this;
    return Reach(mSoftControlManager, [parent] {
        return MakeLazy<cUISoftControlManager, LazyQObjectWithScannedNetObjects>(cUISoftControlManager::kName, parent);
    });
}

cUtilitySwitchManager* cUIManagerHolder::GetUtilitySwitchManager()
{
    QObject* const parent = this;
    return Reach(mUtilitySwitchManager, [parent] { return MakeLazy<cUtilitySwitchManager, LazyQObject>(parent); });
}

QObject* cUIManagerHolder::utilitySwitchManager()
{
    return GetUtilitySwitchManager();
}

cUINetworkSettingsManager* cUIManagerHolder::GetPendrixNetworkSettings()
{
    QObject* const parent = this;
    return Reach(mPendrixNetworkSettings, [parent] {
        return MakeLazy<cUINetworkSettingsManager, LazyQObject>(StageBoxDiscoveryObject(), true, parent);
    });
}

QObject* cUIManagerHolder::pendrixNetworkSettings()
{
    return GetPendrixNetworkSettings();
}

void cUIManagerHolder::setPendrixNetworkSettings(QObject* object)
{
    Write(mPendrixNetworkSettings, qobject_cast<cUINetworkSettingsManager*>(object));
}

cNetworkConnectionCounter* cUIManagerHolder::GetPendrixNetworkConnectionCounter()
{
    QObject* const parent = this;
    return Reach(mPendrixNetworkConnectionCounter, [parent] {
        return MakeLazy<cNetworkConnectionCounter, LazyQObjectWithScannedNetObjects>(
            StageBoxDiscoveryObject(), cNetworkConnectionCounter::kStageBoxName, parent);
    });
}

QObject* cUIManagerHolder::pendrixNetworkConnectionCounter()
{
    return GetPendrixNetworkConnectionCounter();
}

void cUIManagerHolder::setPendrixNetworkConnectionCounter(QObject* object)
{
    Write(mPendrixNetworkConnectionCounter, qobject_cast<cNetworkConnectionCounter*>(object));
}

cVirtualSoundCheckRangeNetObject* cUIManagerHolder::GetVirtualSoundCheckRange()
{
    QObject* const parent = this;
    return Reach(mVirtualSoundCheckManager, [parent] {
        return MakeLazy<cVirtualSoundCheckRangeNetObject, LazyQObjectWithScannedNetObjects>(parent);
    });
}

QObject* cUIManagerHolder::virtualSoundCheckManager()
{
    return GetVirtualSoundCheckRange();
}

cQtIntegerSwitchDriver* cUIManagerHolder::GetVirtualSoundCheckModeDriver()
{
    return mVirtualSoundCheckModeDriver.Resolve();
}

QObject* cUIManagerHolder::GetVirtualSoundCheckModeDriverObject()
{
    return GetVirtualSoundCheckModeDriver();
}

cSystemBusyStatusClient* cUIManagerHolder::GetSystemBusyStatus()
{
    return mSystemBusyStatus.Resolve();
}

QObject* cUIManagerHolder::GetSystemBusyStatusObject()
{
    return GetSystemBusyStatus();
}

void cUIManagerHolder::SetSystemBusyStatusObject(QObject* client)
{
    auto* const busy = qobject_cast<cSystemBusyStatusClient*>(client);
    if (mSystemBusyStatus.Resolve() != busy)
    {
        Borrow(mSystemBusyStatus, busy);
        emit managersChanged();
    }
}

template <class T>
void cUIManagerHolder::Borrow(Lazy<T>& slot, T* object)
{
    slot = object;
    if (object != nullptr)
    {
        // Its owner may delete it first: the slot must not keep pointing at it.
        connect(object, &QObject::destroyed, this,
                [&slot, object] {
                    if (slot.Resolve() == object)
                    {
                        slot = nullptr;
                    }
                });
    }
}

cShowRecallActivationClient* cUIManagerHolder::GetShowRecallActivationClient()
{
    return mShowRecallActivationClient.Resolve();
}

// ---------------------------------------------------------------- shared state

void cUIManagerHolder::SetInitialEnquiryComplete(bool complete)
{
    if (mInitialEnquiryComplete != complete)
    {
        mInitialEnquiryComplete = complete;
        emit initialEnquiryCompleteChanged(complete);
    }
}

void cUIManagerHolder::SetShiftKeyPressed(bool pressed)
{
    if (mShiftKeyPressed != pressed)
    {
        mShiftKeyPressed = pressed;
        emit shiftKeyPressedChanged();
    }
}

void cUIManagerHolder::SetSpillActive(bool spillActive)
{
    if (!IsOnGuiThread())
    {
        QMetaObject::invokeMethod(this, [this, spillActive] { SetSpillActive(spillActive); }, Qt::QueuedConnection);
        return;
    }
    if (mSpillActive != spillActive)
    {
        mSpillActive = spillActive;
        emit SpillActiveChanged(spillActive);
    }
}

QObject* cUIManagerHolder::listenManager()
{
    return mListenManager.Resolve();
}

void cUIManagerHolder::SetCurrentMixChannel(cChannel* channel)
{
    ApplyCurrentChannel(mCurrentMix, channel, false);
}

void cUIManagerHolder::SetCurrentSpillChannel(cChannel* channel)
{
    ApplyCurrentChannel(mCurrentSpill, channel, true);
}

void cUIManagerHolder::ApplyCurrentChannel(Lazy<cChannel>& slot, cChannel* channel, bool spill)
{
    if (!IsOnGuiThread())
    {
        // Posted events keep their order; one queued before an UnloadAll names a channel of the
        // connection that ended, and is dropped.
        const unsigned generation = mConnectionGeneration.load();
        QMetaObject::invokeMethod(
            this,
            [this, &slot, channel, spill, generation] {
                if (generation == mConnectionGeneration.load())
                {
                    ApplyCurrentChannel(slot, channel, spill);
                }
            },
            Qt::QueuedConnection);
        return;
    }
    if (channel != nullptr && channel->IsStereo() && !channel->LeftHandSide() && channel->GetPairedChannel() != nullptr)
    {
        channel = channel->GetPairedChannel();
    }
    if (slot.Resolve() == channel)
    {
        return;
    }
    slot = channel;
    if (spill)
    {
        emit SpillChannelChanged(channel);
    }
    else
    {
        emit MixChannelChanged(channel);
    }
}

void cUIManagerHolder::ClearCurrentChannels()
{
    ++mConnectionGeneration;
    ApplyCurrentChannel(mCurrentMix, nullptr, false);
    ApplyCurrentChannel(mCurrentSpill, nullptr, true);
}

QObject* cUIManagerHolder::GetCurrentMixObject()
{
    return mCurrentMix.Resolve();
}

QObject* cUIManagerHolder::GetCurrentSpillObject()
{
    return mCurrentSpill.Resolve();
}

bool cUIManagerHolder::isTarquelHalf() const
{
    cDiscoveryObjectBase* const engine = StageBoxDiscoveryObject();
    return engine != nullptr && engine->GetUnitType() == 3;
}

bool cUIManagerHolder::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
    {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Shift)
        {
            // Every press, auto-repeated ones too: the pages count on hearing each.
            mShiftKeyPressed = type == QEvent::KeyPress;
            emit shiftKeyPressedChanged();
            return true;
        }
        if (key == Qt::Key_F12 && type == QEvent::KeyRelease)
        {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QObject* cUIManagerHolder::externalControl(int position)
{
    switch (position)
    {
    case nTouchScreen::Left:
        return mLeftExternalControl.Resolve();
    case nTouchScreen::Right:
        return mRightExternalControl.Resolve();
    default:
        return nullptr;
    }
}

cQmlControlDeltaResult cUIManagerHolder::applyDelta(quint16 Value, qint8 Delta, quint16 Min, quint16 Max,
                                                    qint16 CurrentSignedDelta, bool LevelType)
{
    SWORD remainder = CurrentSignedDelta;
    const cRotaryBehaviour::sAdjusted adjusted =
        cRotaryBehaviour::AdjustDeltaValue(Value, Delta, Min, Max, remainder, LevelType);
    cQmlControlDeltaResult result;
    result.mValue = adjusted.mChanged ? adjusted.mValue : Value;
    result.mCurrentSignedDelta = remainder;
    return result;
}

// ---------------------------------------------------------------- teardown

void cUIManagerHolder::DestroyDrivers()
{
    if (!mInitialEnquiryComplete)
    {
        return;
    }
    SetInitialEnquiryComplete(false);
    // What is built loses its drivers; the objects stay held.
    if (mChannelManager.IsResolved())
    {
        mPublishedChannelManager.store(nullptr);
    }
    if (cSystemBusyStatusClient* const busy = mSystemBusyStatus.IsResolved() ? mSystemBusyStatus.Resolve() : nullptr)
    {
        busy->DestroyDrivers();
    }
    if (mFreezeSwitchManager.IsResolved())
    {
        mFreezeSwitchManager.Resolve()->DestroyDrivers();
    }
    if (mGeqFaderFlipManager.IsResolved())
    {
        mGeqFaderFlipManager.Resolve()->DestroyDrivers();
    }
    if (mEmbeddedSurfaceControls.IsResolved())
    {
        mEmbeddedSurfaceControls.Resolve()->DestroyDrivers();
    }
    if (mChannelStripManager.IsResolved())
    {
        mChannelStripManager.Resolve()->DestroyDrivers();
    }
    if (mCustomMeterManager.IsResolved())
    {
        cSyscallMessagesPollLocker pollLock;
        mCustomMeterManager.Resolve()->DestroyDrivers();
    }
    {
        // The settings clients' net objects go under the lock the message thread delivers under.
        cSyscallMessagesPollLocker pollLock;
        if (mQuickNameManager.IsResolved())
        {
            mQuickNameManager.Resolve()->DestroyDrivers();
        }
        if (mPreferences.IsResolved())
        {
            mPreferences.Resolve()->DestroyDrivers();
        }
        if (mSoftControlManager.IsResolved())
        {
            mSoftControlManager.Resolve()->DestroyDrivers();
        }
        if (mPendrixNetworkConnectionCounter.IsResolved())
        {
            mPendrixNetworkConnectionCounter.Resolve()->DestroyDrivers();
        }
        if (mOptionCardManager.IsResolved())
        {
            mOptionCardManager.Resolve()->DestroyDrivers();
        }
        if (mSocketManager.IsResolved())
        {
            mSocketManager.Resolve()->DestroyDrivers();
        }
    }
    if (mDateTimeClient != nullptr)
    {
        mDateTimeClient->DestroyDrivers();
    }
    for (Lazy<cTouchScreenKessrinStatusManager>& entry : mPortBKessrinStatusManagers)
    {
        if (entry.IsResolved())
        {
            entry.Resolve()->DestroyDrivers();
        }
    }
    if (mStageBoxKessrinStatusManager != nullptr)
    {
        mStageBoxKessrinStatusManager->DestroyDrivers();
    }
    if (mVirtualSoundCheckModeDriver.IsResolved())
    {
        mVirtualSoundCheckModeDriver.Resolve()->DestroyDriver();
    }
    if (mRtaMeters.IsResolved())
    {
        mRtaMeters.Resolve()->DestroyDrivers();
    }
    if (auto* const metering = qobject_cast<cMeteringFormBackend*>(
            mMeteringFormBackend.IsResolved() ? mMeteringFormBackend.Resolve() : nullptr))
    {
        metering->DestroyDrivers();
    }
    if (auto* const sigGen = qobject_cast<cSigGenSettingsBackend*>(
            mSigGenSettingsBackend.IsResolved() ? mSigGenSettingsBackend.Resolve() : nullptr))
    {
        sigGen->DestroyDrivers();
    }
    if (cMeteringSourcesManager* const sources =
            mMeteringSourcesManager.IsResolved() ? GetMeteringSourcesManager() : nullptr)
    {
        sources->DestroyDrivers();
    }
    if (cUIFollowPanSettings* const followPan = mFollowPanSettings.IsResolved() ? GetFollowPanSettings() : nullptr)
    {
        followPan->DestroyDrivers();
    }
    if (auto* const sip = qobject_cast<cUISIPSettings*>(mSipSettings.IsResolved() ? mSipSettings.Resolve() : nullptr))
    {
        sip->DestroyDrivers();
    }
    if (mAudioPlaybackBackend.IsResolved())
    {
        cSyscallMessagesPollLocker pollLock;
        mAudioPlaybackBackend.Resolve()->DestroyDrivers();
    }
    if (mSurfaceLockDriver != nullptr)
    {
        mSurfaceLockDriver->DestroyDriver();
    }
    if (mPaflManager.IsResolved())
    {
        mPaflManager.Resolve()->DestroyDrivers();
    }
    if (mSafeSwitchManager.IsResolved())
    {
        mSafeSwitchManager.Resolve()->DestroyDrivers();
    }
    if (mNotificationManager.IsResolved())
    {
        mNotificationManager.Resolve()->DestroyDrivers();
    }
    if (mDynamicsRack.IsResolved())
    {
        mDynamicsRack.Resolve()->DestroyDrivers();
    }
}

void cUIManagerHolder::Unload()
{
    // Before the login (a recall at start-up) nothing is built that a recall replaces.
    if (!mInitialUserLoginComplete)
    {
        return;
    }
    // Released, each keeping its factory: the next use builds afresh, after the recall.
    mCustomRotaryManager.Release();
    mSoftControlManager.Release();
    mIpCtlrStatusManager.Release();
    mOverlayManager.Release();
    mCopyPasteResetManager.Release();
    mSafeSwitchManager.Release();
    mFreezeSwitchManager.Release();
    mPrePostSwitchManager.Release();
    mGeqFaderFlipManager.Release();
    mPreferences.Release();
    mSceneImportManager.Release();
    mListenManager.Release();
    mMeteringSourcesManager.Release();
    mQuickNameManager.Release();
    mCustomMeterManager.Release();
    mRtaMeters.Release();
    mAudioPlaybackBackend.Release();
    mChromaticMeterManager.Release();
    mMeteringFormBackend.Release();
    mSigGenSettingsBackend.Release();
    mEastSoftControlNetObject.Release();
}

QObject* cUIManagerHolder::chromaticMeterManager()
{
    return mChromaticMeterManager.Resolve();
}

void cUIManagerHolder::Reload()
{
    if (!mInitialUserLoginComplete)
    {
        return;
    }
    mCustomRotaryManager.Resolve();
    mSoftControlManager.Resolve();
    mIpCtlrStatusManager.Resolve();
    mCopyPasteResetManager.Resolve();
    mSafeSwitchManager.Resolve();
    GetFreezeSwitchManager();
    mPrePostSwitchManager.Resolve();
    mGeqFaderFlipManager.Resolve();
    mPreferences.Resolve();
    mSceneImportManager.Resolve();
    mListenManager.Resolve();
    mMeteringSourcesManager.Resolve();
    GetQuickNameManager();
    GetCustomMeteringManagerClient();
    mAmmManager.Resolve();
    GetRTAMeters();
    LinkEmbeddedSurfaceControls();
    GetAudioPlaybackBackend();
    mChromaticMeterManager.Resolve();
    mMeteringFormBackend.Resolve();
    mSigGenSettingsBackend.Resolve();
    mSourceSelectorManager.Resolve();
    mEastSoftControlNetObject.Resolve();
}

void cUIManagerHolder::UnloadAll()
{
    if (!mInitialEnquiryDone)
    {
        return;
    }
    // The message handlers lose sight of the channel and name managers before anything goes.
    mPublishedChannelManager.store(nullptr);
    mPublishedNameColourManager.store(nullptr);
    mUserProfileManager.Unload();
    // The update manager watches the scene client's models: it goes first.
    mSceneUpdateManager.Unload();
    mSceneManager.Unload();
    mShowManagerClient.Unload();
    mRoleManager.Unload();
    if (!mInitialEnquiryComplete)
    {
        return;
    }
    // The current channels belong to the channel manager that goes now.
    ClearCurrentChannels();
    Lazy<QObject>* const connectionMembers[] = {
        &mExternalDeviceManager, &mSennheiserMediaControlManager};
    for (Lazy<QObject>* member : connectionMembers)
    {
        member->Unload();
    }
    // Before the patching model, whose points its clients hold.
    mDynamicsRack.Unload();
    mMixSpillListener.Unload();
    mLeftBankModel.Unload();
    mRightBankModel.Unload();
    // Its strips hold the channel manager's channels.
    mBankSwitcher.Unload();
    mPaflManager.Unload();
    // What refers to the old channel manager and FX rack goes with them.
    mFxOutputModel.Unload();
    mSceneUpdateManager.Unload();
    mPendrixNetworkSettings.Unload();
    // They look channels up in the channel manager that goes next.
    mCustomRotaryManager.Unload();
    mAmmManager.Unload();
    // Its back ends show the channels that go next.
    mChannelStripManager.Unload();
    mChannelProxyManager.Unload();
    mChannelManager.Unload();
    mFxRack.Unload();
    mLibraryManager.Unload();
    mShowRecallActivationClient.Unload();
    mNameColourManager.Unload();
    mSoftControlManager.Unload();
    mOverlayManager.Unload();
    mCopyPasteResetManager.Unload();
    mSafeSwitchManager.Unload();
    mUtilitySwitchManager.Unload();
    mFreezeSwitchManager.Unload();
    mPrePostSwitchManager.Unload();
    mGeqFaderFlipManager.Unload();
    mOptionCardManager.Unload();
    mPendrixNetworkConnectionCounter.Unload();
    mSocketManager.Unload();
    mNotificationManager.Unload();
    mCustomMeterManager.Unload();
    mPreferences.Unload();
    mQuickNameManager.Unload();
    mSceneImportManager.Unload();
    mListenManager.Unload();
    nTouchScreenDateTimeClient::Delete(std::exchange(mDateTimeClient, nullptr));
    ReleaseKessrinStatusManagers();
    mIpCtlrStatusManager.Unload();
    mVirtualSoundCheckManager.Unload();
    mVirtualSoundCheckModeDriver.Unload();
    mSafesOverlayManager.Unload();
    mSceneSafeManager.Unload();
    mSafesModelManager.Unload();
    mSourceSelectorManager.Unload();
    mRtaMeters.Unload();
    mMeteringFormBackend.Unload();
    mSigGenSettingsBackend.Unload();
    mEmbeddedSurfaceControls.Unload();
    mAudioPlaybackBackend.Unload();
    mChromaticMeterManager.Unload();
    Lazy<QObject>* const lastMembers[] = {
        &mLeftExternalControl, &mRightExternalControl,
        &mMeteringSourcesManager, &mSipSettings};
    for (Lazy<QObject>* member : lastMembers)
    {
        member->Unload();
    }
    mEastSoftControlNetObject.Unload();
    ReleaseSurfaceLockDriver();
    mFollowPanSettings.Unload();
    mAudioSendReceivePointManager.Unload();
    mSystemBusyStatus.Unload();
    // A screen without its status back end (no dialog, or the half-size console's right one) is
    // passed over.
    for (Lazy<cSystemStatusFormBackend>* status : {&mLeftSystemStatus, &mRightSystemStatus})
    {
        if (cSystemStatusFormBackend* const backend = status->IsResolved() ? status->Resolve() : nullptr)
        {
            backend->DestroyDrivers();
        }
        status->Unload();
    }
    if (mInitialUserLoginComplete)
    {
        mInitialUserLoginComplete = false;
        emit initialUserLoginCompleteChanged();
    }
    mMixerConfigurations = 0;
    SetInitialEnquiryComplete(false);
}

void cUIManagerHolder::shutdown()
{
    if (cLegacyWidgetManager* const legacy = findChild<cLegacyWidgetManager*>(QString(), Qt::FindDirectChildrenOnly))
    {
        legacy->SetShuttingDown(true);
    }
    UnloadAll();
    QMetaObject::invokeMethod(this, &cUIManagerHolder::PrivateShutDown, Qt::QueuedConnection);
}

void cUIManagerHolder::RestartApplication()
{
    QMetaObject::invokeMethod(this, &cUIManagerHolder::PrivateRestart, Qt::QueuedConnection);
}

void cUIManagerHolder::RestartSBC()
{
    QMetaObject::invokeMethod(this, &cUIManagerHolder::PrivateRestartSBC, Qt::QueuedConnection);
}

// ---------------------------------------------------------------- configurations

void cUIManagerHolder::NewMixerConfiguration(bool showRestore)
{
    if (!mInitialEnquiryComplete)
    {
        return;
    }
    // The channels and the lists QML reads change on the GUI thread only.
    if (!IsOnGuiThread())
    {
        QMetaObject::invokeMethod(this, [this, showRestore] { NewMixerConfiguration(showRestore); },
                                  Qt::QueuedConnection);
        return;
    }
    ++mMixerConfigurations;
    emit ChannelManagerAboutToChange();
    StoreConfigurations();
    if (mAudioSendReceivePointManager.IsResolved())
    {
        mAudioSendReceivePointManager.Resolve()->NewMixerConfiguration();
    }
    if (mChannelManager.IsResolved())
    {
        mChannelManager.Resolve()->NewMixerConfiguration(mMixerConfiguration, mInputConfiguration, showRestore);
    }
    // The stereo state of channels decides what is a dual-mono insert.
    if (cFXRack* const rack = GetFXRack())
    {
        rack->ReCheckIfDualMonoInsert();
    }
    // After the channel manager: the proxies resolve on its channels' new keys.
    if (mChannelProxyManager.IsResolved())
    {
        // The configuration the channels have just taken.
        mChannelProxyManager.Resolve()->NewMixerConfiguration(mMixerConfiguration);
    }
    // After the patching model and the channels, before the managers that hear the signal.
    if (mPaflManager.IsResolved())
    {
        mPaflManager.Resolve()->NewMixerConfiguration();
    }
    // After the channels: the outputs' descriptions follow their names.
    if (mSourceSelectorManager.IsResolved())
    {
        mSourceSelectorManager.Resolve()->NewMixerConfiguration();
    }
    // After the patching model: the insert switches follow the mix channels' new numbers.
    if (mDynamicsRack.IsResolved())
    {
        mDynamicsRack.Resolve()->MixerConfigurationChanged(showRestore);
    }
    emit mixerConfigurationChanged(showRestore);
    // A show restore leaves the safes grids as they were, still listing the retired proxies.
    if (!showRestore)
    {
        DeleteRetiredChannelProxiesLater();
    }
}

void cUIManagerHolder::NewInputConfiguration()
{
    if (!mInitialEnquiryComplete)
    {
        return;
    }
    if (!IsOnGuiThread())
    {
        QMetaObject::invokeMethod(this, [this] { NewInputConfiguration(); }, Qt::QueuedConnection);
        return;
    }
    StoreConfigurations();
    if (mAudioSendReceivePointManager.IsResolved())
    {
        mAudioSendReceivePointManager.Resolve()->NewInputConfiguration();
    }
    // The right leg of a stereo input reads its left leg's name and colour.
    if (cUINameColourManager* const names = GetPublishedNameColourManager())
    {
        names->SetInputConfiguration(mInputConfiguration);
    }
    if (mChannelManager.IsResolved())
    {
        mChannelManager.Resolve()->NewInputConfiguration(mMixerConfiguration, mInputConfiguration);
    }
    if (cFXRack* const rack = GetFXRack())
    {
        rack->ReCheckIfDualMonoInsert();
    }
    // After the channels, whose stereo pairs say which input legs have an insert switch.
    if (mDynamicsRack.IsResolved())
    {
        mDynamicsRack.Resolve()->InputConfigurationChanged();
    }
    emit inputConfigurationChanged();
    // The safes grids rebuild on every input configuration.
    DeleteRetiredChannelProxiesLater();
}

namespace
{
// The enquiry's own configurations arrive before it completes; the tables follow from then on.
bool IsStageBoxEnquiryComplete()
{
    const auto* const stageBox = dynamic_cast<const cStageBoxDiscoveryObjectBase*>(StageBoxDiscoveryObject());
    return stageBox != nullptr && !stageBox->IsInitialEnquiryPending();
}
} // namespace

void cUIManagerHolder::MixerConfigurationReceived()
{
    if (IsStageBoxEnquiryComplete())
    {
        cProjectUIUtility::MixerConfigurationChanged();
    }
}

void cUIManagerHolder::SurfacePAFLNumberReceived(UBYTE number)
{
    // Posted under the instance lock, so the holder cannot go meanwhile; emitted on its thread.
    QMutexLocker lock(&gInstanceMutex);
    if (gHolder != nullptr)
    {
        cUIManagerHolder* const holder = gHolder;
        QMetaObject::invokeMethod(
            holder, [holder, number] { emit holder->surfacePAFLNumberChanged(number); }, Qt::QueuedConnection);
    }
}

void cUIManagerHolder::InputConfigurationReceived()
{
    if (IsStageBoxEnquiryComplete())
    {
        cProjectUIUtility::InputConfigurationChanged();
    }
}

// ---------------------------------------------------------------- screens

cUserInterfaceDialog* cUIManagerHolder::leftScreen() const
{
    return mLeftScreen;
}

cUserInterfaceDialog* cUIManagerHolder::rightScreen() const
{
    return mRightScreen;
}

cUserInterfaceDialog* cUIManagerHolder::userInterfaceDialog(int position) const
{
    switch (position)
    {
    case nTouchScreen::Left:
        return mLeftScreen;
    case nTouchScreen::Right:
        return mRightScreen;
    default:
        return nullptr;
    }
}

void cUIManagerHolder::SetUserInterfaceDialog(nTouchScreen::ePosition position, cUserInterfaceDialog* dialog)
{
    QPointer<cUserInterfaceDialog>* const slot =
        position == nTouchScreen::Left ? &mLeftScreen : position == nTouchScreen::Right ? &mRightScreen : nullptr;
    if (slot != nullptr && slot->data() != dialog)
    {
        *slot = dialog;
        emit userInterfaceDialogsChanged();
    }
}

void cUIManagerHolder::ForgetUserInterfaceDialog(cUserInterfaceDialog* dialog)
{
    for (QPointer<cUserInterfaceDialog>* slot : {&mLeftScreen, &mRightScreen})
    {
        if (slot->data() == dialog)
        {
            *slot = nullptr;
            emit userInterfaceDialogsChanged();
        }
    }
}

void cUIManagerHolder::SetSystemStatusBackend(nTouchScreen::ePosition position, cSystemStatusFormBackend* backend)
{
    (position == nTouchScreen::Right ? mRightSystemStatus : mLeftSystemStatus) = backend;
}

cSystemStatusFormBackend* cUIManagerHolder::GetSystemStatusBackend(nTouchScreen::ePosition position) const
{
    // A copy resolves without building: the slot only ever wraps the dialog's back end.
    Lazy<cSystemStatusFormBackend> slot = position == nTouchScreen::Right ? mRightSystemStatus : mLeftSystemStatus;
    return slot.Resolve();
}

void cUIManagerHolder::ForgetSystemStatusBackend(cSystemStatusFormBackend* backend)
{
    for (Lazy<cSystemStatusFormBackend>* holder : {&mLeftSystemStatus, &mRightSystemStatus})
    {
        if (backend != nullptr && holder->IsResolved() && holder->Resolve() == backend)
        {
            *holder = nullptr;
        }
    }
}

void cUIManagerHolder::SetSurfaceLockDriver(cQtBooleanSwitchDriver* driver)
{
    if (driver != mSurfaceLockDriver)
    {
        mSurfaceLockDriver = driver;
        emit managersChanged();
    }
}

std::string cUIManagerHolder::GetStageBoxPrefix()
{
    return nDiscoveryPrefixes::StageBox();
}

void cUIManagerHolder::SetApplicationStartTime(qint64 milliseconds)
{
    gApplicationStartTime = milliseconds;
}

qint64 cUIManagerHolder::GetApplicationStartTime()
{
    return gApplicationStartTime;
}

void cUIManagerHolder::SetShowRecallActivationClient(cShowRecallActivationClient* client)
{
    if (cShowRecallActivationClient* const old = mShowRecallActivationClient.Resolve())
    {
        disconnect(old, nullptr, this, nullptr);
    }
    Borrow(mShowRecallActivationClient, client);
    if (client != nullptr)
    {
        connect(client, &cShowRecallActivationClient::showRecallPending, this, &cUIManagerHolder::RecallShowStarted,
                Qt::UniqueConnection);
        connect(client, &cShowRecallActivationClient::showRecallComplete, this, &cUIManagerHolder::RecallShowFinished,
                Qt::UniqueConnection);
    }
}

// ---------------------------------------------------------------- show recall

void cUIManagerHolder::RecallShowStarted()
{
    mRecallingShow = true;
    emit recallingShowChanged();
    // The pages get a moment to show the recall before their managers go.
    QTimer::singleShot(kEnactRecallDelayMilliseconds, this, &cUIManagerHolder::EnactRecallingShowSlot);
}

void cUIManagerHolder::TellDialogs(void (cUserInterfaceDialog::*notice)())
{
    // The dialogs the screens registered here: the application that owns them sits above this
    // library and is not asked. The half-size console has one screen.
    for (cUserInterfaceDialog* dialog : {mLeftScreen.data(), isTarquelHalf() ? nullptr : mRightScreen.data()})
    {
        if (dialog != nullptr)
        {
            (dialog->*notice)();
        }
    }
}

void cUIManagerHolder::EnactRecallingShowSlot()
{
    TellDialogs(&cUserInterfaceDialog::RecallShowStarted);
    Unload();
    // The pages have let go of everything the recall replaces: the recall may go on.
    if (cShowRecallActivationClient* const recall = mShowRecallActivationClient.Resolve())
    {
        recall->ShowRecallActivationReady();
    }
}

void cUIManagerHolder::RecallShowFinished()
{
    Reload();
    emit managersChanged();
    TellDialogs(&cUserInterfaceDialog::RecallShowComplete);
    mRecallingShow = false;
    emit recallingShowChanged();
}

// Here rather than in the target's own moc file: the dialog properties need the dialog's whole
// class, which the header only names. Generated, so found on the include path, not in the tree.
#include <moc_UIManagerHolder.cpp>
