#pragma once

// The owner of the touch-screen managers, as far as the connection needs
// them yet: it tells the pages whether the run is offline and whether the
// initial enquiry is complete (QML "UI"), makes the user-profile manager, the
// channel and patching models and the audio playback back end on first use
// and releases what it made when the run stops. The mixing and scene managers
// join it with their pages. It makes the shared tables of choices first and
// frees them last, and keeps them following the configurations. It knows the
// screens' user-interface dialogs (which tell it as they come and go), tells
// them of show recalls and keeps the surface-lock switch they follow. One
// instance, made by the launcher and living on the GUI thread.
#include "Common/Misc/TouchScreenPosition.h"
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include <QObject>
#include <QPointer>

#include <string>

class cAudioPlaybackBackend;
class cAudioSendReceivePointManager;
class cChannelManager;
class cCustomMeteringManagerClient;
class cFreezeSwitchManager;
class cNotificationPopupProxy;
class cKessrinStatusManagerParent;
class cShowRecallActivationClient;
class cSocketManager;
class cTouchScreenKessrinStatusManager;
class cUIOptionCardManager;
class cUIRTAControlManager;
class cUIUserProfileManager;
class cUIRoleManager;
class cSceneManagerIntermediateClient;
class cSceneUpdateManager;

class cUIManagerHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool initialEnquiryComplete READ IsInitialEnquiryComplete NOTIFY initialEnquiryCompleteChanged)
    Q_PROPERTY(bool isOfflineEditor READ IsOfflineEditor NOTIFY isOfflineEditorChanged)
    Q_PROPERTY(bool initialUserLoginComplete READ IsInitialUserLoginComplete NOTIFY initialUserLoginCompleteChanged)
    Q_PROPERTY(cFreezeSwitchManager* freezeSwitchManager READ GetFreezeSwitchManager CONSTANT)
    Q_PROPERTY(QObject* rtaMeters READ GetRTAMetersObject CONSTANT)
    Q_PROPERTY(QObject* audioPlaybackBackend READ GetAudioPlaybackBackendObject CONSTANT)
    Q_PROPERTY(QObject* notificationProxy READ GetNotificationProxyObject CONSTANT)
    Q_PROPERTY(QObject* sceneManager READ GetSceneManagerObject NOTIFY managersChanged)
    Q_PROPERTY(QObject* sceneUpdateManager READ GetSceneUpdateManagerObject NOTIFY managersChanged)
    Q_PROPERTY(cUserInterfaceDialog* leftScreen READ leftScreen NOTIFY screensChanged)
    Q_PROPERTY(cUserInterfaceDialog* rightScreen READ rightScreen NOTIFY screensChanged)
    Q_PROPERTY(cQtBooleanSwitchDriver* surfaceLockDriver READ GetSurfaceLockDriver WRITE SetSurfaceLockDriver NOTIFY managersChanged)
public:
    // The surface-lock switch: its driver, and the surface object and parameter it follows.
    static constexpr const char* kSurfaceLockDriverName = "System Info Surface Lock Name";
    static constexpr const char* kSurfaceIdentificationName = "Surface Identification";
    static constexpr UWORD kSurfaceLockParameter = 0x1005;

    // Refused, with a trace, while one exists.
    static void CreateInstance();
    static cUIManagerHolder* Instance();
    static void DeleteInstance();

    // The first placeholders go: the pages may follow the engine.
    void InitialEnquiryComplete();
    // The remaining placeholders go; the clients belong to the application. The three expander status
    // managers are made and linked to the engine's expander status objects.
    void InitialUserLoginComplete(QObject* showRecallActivationClient, QObject* busyStatusClient);
    // Told of the expander status changes that matter to patching; null by default.
    void SetKessrinStatusManagerParent(cKessrinStatusManagerParent* parent) { mKessrinStatusManagerParent = parent; }
    // Made on first use.
    cUIOptionCardManager* GetOptionCardManager();
    cSocketManager* GetSocketManager();
    // Location 0 (the Ulvrin port), 1 and 2; null before the first login or for another location.
    cTouchScreenKessrinStatusManager* GetKessrinStatusManager(int location) const;
    // Release every manager made for the run; UnloadAll also forgets the run's progress.
    void Unload();
    void UnloadAll();
    // GUI thread, queued by the application after the configuration arrived; the shared tables of
    // choices already show it.
    void NewMixerConfiguration(bool fromShowRecall);
    void NewInputConfiguration();
    // Syscall thread, while the stage-box discovery object delivers a configuration (both once the
    // initial enquiry has brought the first ones): the shared tables of choices are rebuilt from it,
    // their texts reaching the GUI thread queued, so call these before queuing NewMixerConfiguration
    // or NewInputConfiguration. Nothing while the initial enquiry is pending.
    static void MixerConfigurationReceived();
    static void InputConfigurationReceived();

    // Made on first use, seeking the engine through the stage-box discovery object's prefix.
    cUIUserProfileManager* GetUserProfileManager();
    bool HasUserProfileManager() const { return mUserProfileManager != nullptr; }
    // Made on first use, following the surface the touch screen follows.
    cFreezeSwitchManager* GetFreezeSwitchManager();
    // The touch screen's RTA model, made and linked on first use.
    cUIRTAControlManager* GetRTAMeters();
    QObject* GetRTAMetersObject();
    // The playback back end, made and linked to the engine's playback manager on first use; its
    // "Track Not Found!" pop-ups go through the notification proxy, on both screens.
    cAudioPlaybackBackend* GetAudioPlaybackBackend();
    QObject* GetAudioPlaybackBackendObject();
    cNotificationPopupProxy* GetNotificationProxy() const { return mNotificationProxy; }
    QObject* GetNotificationProxyObject() const;
    // The scene client, its scene update manager and the role they follow, made at the first
    // login; null before and after UnloadAll.
    cSceneManagerIntermediateClient* GetSceneManagerClient() const { return mSceneManagerClient; }
    cSceneUpdateManager* GetSceneUpdateManager() const { return mSceneUpdateManager; }
    cUIRoleManager* GetRoleManager() const { return mRoleManager; }
    QObject* GetSceneManagerObject() const;
    QObject* GetSceneUpdateManagerObject() const;
    // The channel model and the patching model, made and linked to the engine on first use.
    cChannelManager* GetChannelManager();
    cAudioSendReceivePointManager* GetAudioSendReceivePointManager();
    // The custom meter views, made and linked to the surface's custom metering manager on first use.
    cCustomMeteringManagerClient* GetCustomMeteringManagerClient();

    // The screens' user-interface dialogs; each tells the holder as it is made and as it goes.
    cUserInterfaceDialog* leftScreen() const { return mLeftScreen; }
    cUserInterfaceDialog* rightScreen() const { return mRightScreen; }
    Q_INVOKABLE cUserInterfaceDialog* userInterfaceDialog(int position) const;
    void SetUserInterfaceDialog(nTouchScreen::ePosition position, cUserInterfaceDialog* dialog);
    void ForgetUserInterfaceDialog(cUserInterfaceDialog* dialog);
    // The status back end of each screen (Left or Right), which a dialog hands over once made; the
    // holder does not own it, and forgets it when the dialog deletes it.
    void SetSystemStatusBackend(nTouchScreen::ePosition position, cSystemStatusFormBackend* backend);
    cSystemStatusFormBackend* GetSystemStatusBackend(nTouchScreen::ePosition position) const;
    void ForgetSystemStatusBackend(cSystemStatusFormBackend* backend);
    // The surface-lock switch, made at the first login; null before. Writing holds another driver.
    cQtBooleanSwitchDriver* GetSurfaceLockDriver() const { return mSurfaceLockDriver; }
    void SetSurfaceLockDriver(cQtBooleanSwitchDriver* driver);
    // The stage box's object-name prefix; empty without a stage-box discovery object.
    static std::string GetStageBoxPrefix();
    bool isOnlineEditor() const { return !mOfflineEditor; }
    // Milliseconds since the epoch when the program started, for the start-up timings.
    static void SetApplicationStartTime(qint64 milliseconds);
    static qint64 GetApplicationStartTime();

    bool IsInitialEnquiryComplete() const { return mInitialEnquiryComplete; }
    bool IsInitialUserLoginComplete() const { return mInitialUserLoginComplete; }
    bool IsOfflineEditor() const { return mOfflineEditor; }
    int GetNumberOfMixerConfigurations() const { return mMixerConfigurations; }

    // The show-recall client, made by the application after the user login: its pending recall
    // starts the dialogs' recall, which the client then answers as ready, and its completion ends
    // it. Null forgets it.
    void SetShowRecallActivationClient(cShowRecallActivationClient* client);

public slots:
    // A show recall starts and ends: every dialog lets its pages go and gets them back.
    void EnactRecallingShowSlot();
    void RecallShowFinished();

signals:
    void screensChanged();
    void initialUserLoginCompleteChanged();
    void managersChanged();
    void isOfflineEditorChanged(bool offline);
    void initialEnquiryCompleteChanged();
    void mixerConfigurationChanged();
    void inputConfigurationChanged();

private:
    cUIManagerHolder();
    ~cUIManagerHolder() override;
    void OnOfflineEditorChanged(bool offline);
    void SetInitialEnquiryComplete(bool complete);
    void CreateKessrinStatusManagers();
    void CreateSurfaceLockDriver();
    void CreateSceneClients();
    void DeleteSceneClients();
    void DeleteSurfaceLockDriver();
    void DeleteKessrinStatusManagers();
    void DeleteModels();
    static std::string StageBoxPrefix();

    bool mOfflineEditor = false;
    bool mInitialEnquiryComplete = false;
    bool mInitialUserLoginComplete = false;
    int mMixerConfigurations = 0;
    cUIUserProfileManager* mUserProfileManager = nullptr;
    cFreezeSwitchManager* mFreezeSwitchManager = nullptr;
    cUIRTAControlManager* mRTAMeters = nullptr;
    cAudioPlaybackBackend* mAudioPlaybackBackend = nullptr;
    cNotificationPopupProxy* mNotificationProxy = nullptr;
    cAudioSendReceivePointManager* mPatchingModel = nullptr;
    cChannelManager* mChannelManager = nullptr;
    cCustomMeteringManagerClient* mCustomMeteringClient = nullptr;
    cUIOptionCardManager* mOptionCardManager = nullptr;
    cSocketManager* mSocketManager = nullptr;
    cKessrinStatusManagerParent* mKessrinStatusManagerParent = nullptr;
    cTouchScreenKessrinStatusManager* mKessrinStatusManagers[3] = {};
    QPointer<cShowRecallActivationClient> mShowRecallClient;
    QPointer<cUserInterfaceDialog> mLeftScreen;
    QPointer<cUserInterfaceDialog> mRightScreen;
    Lazy<cSystemStatusFormBackend> mLeftSystemStatus;
    Lazy<cSystemStatusFormBackend> mRightSystemStatus;
    cQtBooleanSwitchDriver* mSurfaceLockDriver = nullptr;
    cUIRoleManager* mRoleManager = nullptr;
    cSceneManagerIntermediateClient* mSceneManagerClient = nullptr;
    cSceneUpdateManager* mSceneUpdateManager = nullptr;
};
