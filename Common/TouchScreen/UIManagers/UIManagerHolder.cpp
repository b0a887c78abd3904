#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"

#include "Common/Discovery.h"
#include "Common/KessrinStatusManager.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/TouchScreenKessrinStatusManager.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/CustomMeteringManagerClient.h"
#include "Common/TouchScreen/UIManagers/FreezeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/SceneUpdateManager.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIOptionCardManager.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "TouchScreen/Core/AudioPlaybackBackend.h"
#include "TouchScreen/Core/ShowRecallActivationClient.h"

#include <cstdio>
#include <utility>
#include <string>

namespace
{
cUIManagerHolder* gHolder = nullptr;
qint64 gApplicationStartTime = 0;
} // namespace

void cUIManagerHolder::CreateInstance()
{
    if (gHolder != nullptr)
    {
        DEBUG_ERR_TRACE("The UI manager holder exists already");
        return;
    }
    gHolder = new cUIManagerHolder();
}

cUIManagerHolder* cUIManagerHolder::Instance()
{
    return gHolder;
}

void cUIManagerHolder::DeleteInstance()
{
    delete gHolder;
    gHolder = nullptr;
}

cUIManagerHolder::cUIManagerHolder() : QObject(nullptr), mNotificationProxy(new cNotificationPopupProxy(this))
{
    // Before any page binds a control to them.
    cProjectUIUtility::Init();
    // The signal is the application's way of telling the holder; the pages read the property.
    connect(this, &cUIManagerHolder::isOfflineEditorChanged, this, &cUIManagerHolder::OnOfflineEditorChanged);
}

cUIManagerHolder::~cUIManagerHolder()
{
    UnloadAll();
    cProjectUIUtility::CleanUp();
}

void cUIManagerHolder::OnOfflineEditorChanged(bool offline)
{
    mOfflineEditor = offline;
}

void cUIManagerHolder::SetInitialEnquiryComplete(bool complete)
{
    if (mInitialEnquiryComplete != complete)
    {
        mInitialEnquiryComplete = complete;
        emit initialEnquiryCompleteChanged();
    }
}

void cUIManagerHolder::InitialEnquiryComplete()
{
    SetInitialEnquiryComplete(true);
}

void cUIManagerHolder::InitialUserLoginComplete(QObject*, QObject*)
{
    mInitialUserLoginComplete = true;
    CreateKessrinStatusManagers();
    CreateSurfaceLockDriver();
    CreateSceneClients();
    emit initialUserLoginCompleteChanged();
}

void cUIManagerHolder::CreateSceneClients()
{
    if (mSceneManagerClient != nullptr)
    {
        return;
    }
    mRoleManager = new cUIRoleManager(this);
    {
        cSyscallMessagesPollLocker pollLock;
        mSceneManagerClient = new cSceneManagerIntermediateClient(mRoleManager, mNotificationProxy);
    }
    mSceneUpdateManager = new cSceneUpdateManager(mSceneManagerClient, nullptr, this, mNotificationProxy);
    emit managersChanged();
}

void cUIManagerHolder::DeleteSceneClients()
{
    if (mSceneManagerClient == nullptr)
    {
        return;
    }
    // The update manager watches the client's models: it goes first.
    delete std::exchange(mSceneUpdateManager, nullptr);
    {
        cSyscallMessagesPollLocker pollLock;
        mSceneManagerClient->DestroyDrivers();
    }
    // Its net objects are gone, so nothing reaches it any more; Qt drops the events queued to it.
    delete std::exchange(mSceneManagerClient, nullptr);
    delete std::exchange(mRoleManager, nullptr);
    emit managersChanged();
}

QObject* cUIManagerHolder::GetSceneManagerObject() const
{
    return mSceneManagerClient;
}

QObject* cUIManagerHolder::GetSceneUpdateManagerObject() const
{
    return mSceneUpdateManager;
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
    // The surface runs in this program: its objects have no prefix.
    mSurfaceLockDriver->Link(kSurfaceIdentificationName, kSurfaceLockParameter, 0, 1, true);
    emit managersChanged();
}

void cUIManagerHolder::DeleteSurfaceLockDriver()
{
    if (mSurfaceLockDriver != nullptr)
    {
        mSurfaceLockDriver->DestroyDriver();
        std::exchange(mSurfaceLockDriver, nullptr)->deleteLater();
        emit managersChanged();
    }
}

cUIOptionCardManager* cUIManagerHolder::GetOptionCardManager()
{
    if (mOptionCardManager == nullptr)
    {
        mOptionCardManager = new cUIOptionCardManager(this);
    }
    return mOptionCardManager;
}

cSocketManager* cUIManagerHolder::GetSocketManager()
{
    if (mSocketManager == nullptr)
    {
        mSocketManager = new cSocketManager(this);
    }
    return mSocketManager;
}

cTouchScreenKessrinStatusManager* cUIManagerHolder::GetKessrinStatusManager(int location) const
{
    return location >= 0 && location < 3 ? mKessrinStatusManagers[location] : nullptr;
}

void cUIManagerHolder::CreateKessrinStatusManagers()
{
    if (mKessrinStatusManagers[0] != nullptr)
    {
        return;
    }
    struct sManager
    {
        cKessrinStatusManager::eKessrinLocation mLocation;
        cSocket::eSocketLocation mSockets;
        const char* mNameFormat;
        const char* mSourceFormat;
    };
    static constexpr sManager kManagers[] = {
        {cKessrinStatusManager::KESSRIN_LOCATION_ULVRIN_PORT, cSocket::SOCKET_LOCATION_ULVRIN_LINK,
         cTouchScreenKessrinStatusManager::kName, cKessrinStatusManager::kStageBoxSourceName},
        {cKessrinStatusManager::KESSRIN_LOCATION_IO_PORT_1, cSocket::SOCKET_LOCATION_IO_PORT_1,
         cTouchScreenKessrinStatusManager::kPortBNameFormat, cKessrinStatusManager::kStageBoxPortBSourceNameFormat},
        {cKessrinStatusManager::KESSRIN_LOCATION_IO_PORT_2, cSocket::SOCKET_LOCATION_IO_PORT_2,
         cTouchScreenKessrinStatusManager::kPortBNameFormat, cKessrinStatusManager::kStageBoxPortBSourceNameFormat},
    };
    cDiscovery* discovery = cDiscovery::Instance();
    cDiscoveryObjectBase* const engine = discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr;
    const std::string prefix = engine != nullptr ? engine->GetHostPrefix() : "";
    cSyscallMessagesPollLocker pollLock;
    for (int manager = 0; manager < 3; ++manager)
    {
        const sManager& m = kManagers[manager];
        char name[96];
        char source[96];
        std::snprintf(name, sizeof(name), m.mNameFormat, manager);
        // The prefix comes from the network: it is text, never part of a format.
        std::snprintf(source, sizeof(source), m.mSourceFormat, manager);
        mKessrinStatusManagers[manager] = new cTouchScreenKessrinStatusManager(
            mKessrinStatusManagerParent, m.mLocation, name, {m.mSockets}, GetSocketManager(), GetOptionCardManager(),
            this);
        mKessrinStatusManagers[manager]->CreateAssignments((prefix + source).c_str());
    }
}

void cUIManagerHolder::DeleteKessrinStatusManagers()
{
    if (mKessrinStatusManagers[0] == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    for (cTouchScreenKessrinStatusManager*& manager : mKessrinStatusManagers)
    {
        delete manager;
        manager = nullptr;
    }
}

void cUIManagerHolder::Unload()
{
    DeleteKessrinStatusManagers();
    DeleteSurfaceLockDriver();
    delete mUserProfileManager;
    mUserProfileManager = nullptr;
    if (mFreezeSwitchManager != nullptr)
    {
        mFreezeSwitchManager->DestroyDrivers();
        delete mFreezeSwitchManager;
        mFreezeSwitchManager = nullptr;
    }
    if (mRTAMeters != nullptr)
    {
        // Frames already queued to it may still arrive: it goes once they have.
        mRTAMeters->DestroyDrivers();
        mRTAMeters->deleteLater();
        mRTAMeters = nullptr;
    }
    DeleteModels();
}

cUIRTAControlManager* cUIManagerHolder::GetRTAMeters()
{
    if (mRTAMeters == nullptr)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mRTAMeters = new cUIRTAControlManager(this);
        }
        mRTAMeters->CreateAssignments();
    }
    return mRTAMeters;
}

QObject* cUIManagerHolder::GetRTAMetersObject()
{
    return GetRTAMeters();
}

std::string cUIManagerHolder::StageBoxPrefix()
{
    cDiscoveryObjectBase* const engine = cDiscovery::Instance()->GetStageBoxDiscoveryObject();
    return engine != nullptr ? engine->GetHostPrefix() : std::string();
}

cAudioPlaybackBackend* cUIManagerHolder::GetAudioPlaybackBackend()
{
    if (mAudioPlaybackBackend == nullptr)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mAudioPlaybackBackend = new cAudioPlaybackBackend(QString::fromStdString(StageBoxPrefix()), this);
        }
        cNotificationPopupProxy* const proxy = mNotificationProxy;
        connect(mAudioPlaybackBackend, &cAudioPlaybackBackend::newTimedPopup, proxy,
                [proxy](const QString& text, int milliseconds, int popupId) {
                    emit proxy->newTimedPopup(text, milliseconds, popupId, cNotificationPopupProxy::Both);
                });
        mAudioPlaybackBackend->CreateAssignments();
    }
    return mAudioPlaybackBackend;
}

QObject* cUIManagerHolder::GetAudioPlaybackBackendObject()
{
    return GetAudioPlaybackBackend();
}

QObject* cUIManagerHolder::GetNotificationProxyObject() const
{
    return mNotificationProxy;
}

cAudioSendReceivePointManager* cUIManagerHolder::GetAudioSendReceivePointManager()
{
    if (mPatchingModel == nullptr)
    {
        cSyscallMessagesPollLocker pollLock;
        mPatchingModel = new cAudioSendReceivePointManager(StageBoxPrefix());
    }
    return mPatchingModel;
}

cChannelManager* cUIManagerHolder::GetChannelManager()
{
    if (mChannelManager == nullptr)
    {
        cAudioSendReceivePointManager* const patching = GetAudioSendReceivePointManager();
        cSyscallMessagesPollLocker pollLock;
        mChannelManager = new cChannelManager(StageBoxPrefix(), patching, this);
    }
    return mChannelManager;
}

cCustomMeteringManagerClient* cUIManagerHolder::GetCustomMeteringManagerClient()
{
    if (mCustomMeteringClient == nullptr)
    {
        cSyscallMessagesPollLocker pollLock;
        mCustomMeteringClient = new cCustomMeteringManagerClient(this);
    }
    return mCustomMeteringClient;
}

void cUIManagerHolder::DeleteModels()
{
    if (mCustomMeteringClient != nullptr)
    {
        // Before the channel model, whose channels its strips show.
        cSyscallMessagesPollLocker pollLock;
        mCustomMeteringClient->DestroyDrivers();
        delete mCustomMeteringClient;
        mCustomMeteringClient = nullptr;
    }
    if (mAudioPlaybackBackend != nullptr)
    {
        // Reports already queued to it may still arrive: it goes once they have.
        {
            cSyscallMessagesPollLocker pollLock;
            mAudioPlaybackBackend->DestroyDrivers();
        }
        mAudioPlaybackBackend->deleteLater();
        mAudioPlaybackBackend = nullptr;
    }
    if (mChannelManager == nullptr && mPatchingModel == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    delete mChannelManager;
    mChannelManager = nullptr;
    delete mPatchingModel;
    mPatchingModel = nullptr;
}

cFreezeSwitchManager* cUIManagerHolder::GetFreezeSwitchManager()
{
    if (mFreezeSwitchManager == nullptr)
    {
        mFreezeSwitchManager = new cFreezeSwitchManager(this);
    }
    return mFreezeSwitchManager;
}

void cUIManagerHolder::UnloadAll()
{
    Unload();
    DeleteSceneClients();
    if (mInitialUserLoginComplete)
    {
        mInitialUserLoginComplete = false;
        emit initialUserLoginCompleteChanged();
    }
    mMixerConfigurations = 0;
    SetInitialEnquiryComplete(false);
}

void cUIManagerHolder::NewMixerConfiguration(bool)
{
    ++mMixerConfigurations;
    emit mixerConfigurationChanged();
}

void cUIManagerHolder::NewInputConfiguration()
{
    emit inputConfigurationChanged();
}

namespace
{
// The enquiry's own configurations arrive before it completes; the tables follow from then on.
bool IsStageBoxEnquiryComplete()
{
    const auto* const stageBox =
        dynamic_cast<const cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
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

void cUIManagerHolder::InputConfigurationReceived()
{
    if (IsStageBoxEnquiryComplete())
    {
        cProjectUIUtility::InputConfigurationChanged();
    }
}

cUIUserProfileManager* cUIManagerHolder::GetUserProfileManager()
{
    if (mUserProfileManager == nullptr)
    {
        cDiscoveryObjectBase* const engine = cDiscovery::Instance()->GetStageBoxDiscoveryObject();
        mUserProfileManager = new cUIUserProfileManager(engine != nullptr ? engine->GetHostPrefix() : "", this);
    }
    return mUserProfileManager;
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
        emit screensChanged();
    }
}

void cUIManagerHolder::ForgetUserInterfaceDialog(cUserInterfaceDialog* dialog)
{
    for (QPointer<cUserInterfaceDialog>* slot : {&mLeftScreen, &mRightScreen})
    {
        if (slot->data() == dialog)
        {
            *slot = nullptr;
            emit screensChanged();
        }
    }
}

void cUIManagerHolder::SetSystemStatusBackend(nTouchScreen::ePosition position, cSystemStatusFormBackend* backend)
{
    (position == nTouchScreen::Right ? mRightSystemStatus : mLeftSystemStatus) = backend;
}

cSystemStatusFormBackend* cUIManagerHolder::GetSystemStatusBackend(nTouchScreen::ePosition position) const
{
    return (position == nTouchScreen::Right ? mRightSystemStatus : mLeftSystemStatus).Peek();
}

void cUIManagerHolder::ForgetSystemStatusBackend(cSystemStatusFormBackend* backend)
{
    for (Lazy<cSystemStatusFormBackend>* holder : {&mLeftSystemStatus, &mRightSystemStatus})
    {
        if (backend != nullptr && holder->Peek() == backend)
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
    cDiscovery* const discovery = cDiscovery::Instance();
    cDiscoveryObjectBase* const engine = discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr;
    return engine != nullptr ? engine->GetHostPrefix() : std::string();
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
    if (mShowRecallClient != nullptr)
    {
        disconnect(mShowRecallClient, nullptr, this, nullptr);
    }
    mShowRecallClient = client;
    if (client != nullptr)
    {
        connect(client, &cShowRecallActivationClient::showRecallPending, this,
                &cUIManagerHolder::EnactRecallingShowSlot);
        connect(client, &cShowRecallActivationClient::showRecallComplete, this, &cUIManagerHolder::RecallShowFinished);
    }
}

void cUIManagerHolder::EnactRecallingShowSlot()
{
    for (cUserInterfaceDialog* dialog : {mLeftScreen.data(), mRightScreen.data()})
    {
        if (dialog != nullptr)
        {
            dialog->RecallShowStarted();
        }
    }
    // The pages have let go of everything the recall replaces: the recall may go on.
    if (mShowRecallClient != nullptr)
    {
        mShowRecallClient->ShowRecallActivationReady();
    }
}

void cUIManagerHolder::RecallShowFinished()
{
    for (cUserInterfaceDialog* dialog : {mLeftScreen.data(), mRightScreen.data()})
    {
        if (dialog != nullptr)
        {
            dialog->RecallShowComplete();
        }
    }
}
