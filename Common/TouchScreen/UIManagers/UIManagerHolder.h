#pragma once

// The one object through which the touch-screen side reaches its managers,
// clients and shared back ends, each in a lazy slot: built the first time
// something asks for it, released around a show recall and at disconnection,
// built again afterwards. Also the QML singleton "UI" of "UIManager" 1.0,
// whose properties read the slots. Besides the managers it keeps the state
// many pages share: current mix and spill channel, spill active, Shift held,
// show recall under way, user interface enabled.
//
// One instance, made by the launcher, living on the GUI thread: slots are
// resolved and released there only. A message handler never resolves a slot:
// it reads what the GUI thread has built and published (the channel
// manager), which UnloadAll withdraws before it releases anything. The
// current channels and the spill flag change on the GUI thread only; other
// threads' setters are queued there in their order. Locks: only the static
// instance mutex, never held while the holder calls out.
#include "Common/Misc/TouchScreenPosition.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"

#include <QObject>
#include <QPointer>
#include <QVector>

#include <atomic>
#include <functional>
#include <string>

// moc registers a property's or an argument's pointer type only for the QObject classes it has
// read: it reads the dialog's header (and what that names) for the generated code in the source,
// which the compiler needs here only named.
#ifdef Q_MOC_RUN
#include "TouchScreen/Core/UserInterfaceDialog.h"
#endif

class cAudioPlaybackBackend;
class cAudioSendReceivePointManager;
class cChannel;
class cChannelProxyManager;
class cChannelManager;
class cBankModel;
class cChannelStripManager;
class cChannelProxyManager;
class cCustomMeteringManagerClient;
class cDateTimeNTPClient;
class cDynamicsRack;
class cEmbeddedSurfaceControls;
class cFreezeSwitchManager;
class cGEQFaderFlipManager;
class cEastSoftRotaryControlNetObject;
class cKessrinStatusManagerParent;
class cLibraryManagerClient;
class cMeteringSourcesManager;
class cNotificationPopupProxy;
class cNotificationWidgetState;
class cPAFLManager;
class cOverlayManager;
class cRotaryImages;
class cFXImages;
class cDynamicsImages;
class cQtIntegerSwitchDriver;
class cNetworkConnectionCounter;
class cPreferencesManagerClient;
class cQuickNameManagerClient;
class cSafeSwitchManager;
class cSafesModelManager;
class cSafesOverlayManager;
class cSceneImportManagerClient;
class cSceneManagerIntermediateClient;
class cSceneUpdateManager;
class cShowManagerClient;
class cShowRecallActivationClient;
class cSocketManager;
class cSystemBusyStatusClient;
class cTouchScreenKessrinStatusManager;
class cUIBankSwitcherManager;
class cUICopyPasteResetManager;
class cUIAutoMicMixerManager;
class cUICustomRotaryManager;
class cSourceSelectorManager;
class cUINameColourManager;
class cUINetworkSettingsManager;
class cUIOptionCardManager;
class cVirtualSoundCheckRangeNetObject;
class cUISoftControlManager;
class cSystemStatusFormBackend;
class cUserInterfaceDialog;
class cUtilitySwitchManager;
class cUIMixSpillListener;
class cUIListenManager;
class cUIRTAControlManager;
class cUIRoleManager;
class cUISceneSafeManager;
class cUIUserProfileManager;
class cUIFollowPanSettings;
class QJSEngine;
class QQmlEngine;

// What applyDelta gives QML: the new value and the signed remainder to hand back with the next step.
class cQmlControlDeltaResult
{
    Q_GADGET
    // Spelled as QML knows the types (UWORD, SBYTE and SWORD are these).
    Q_PROPERTY(quint16 value MEMBER mValue CONSTANT)
    Q_PROPERTY(int currentSignedDelta MEMBER mCurrentSignedDelta CONSTANT)
public:
    quint16 mValue = 0;
    int mCurrentSignedDelta = 0;
};
Q_DECLARE_METATYPE(cQmlControlDeltaResult)

class cChromaticMeterManagerBackend;
class cUIManagerHolder : public QObject
{
    Q_OBJECT
    // Managers whose classes the tree has.
    Q_PROPERTY(cChannelManager* channelManager READ GetChannelManager WRITE SetChannelManager NOTIFY managersChanged)
    Q_PROPERTY(cUIUserProfileManager* userProfileManager READ GetUserProfileManager NOTIFY managersChanged)
    Q_PROPERTY(cUIOptionCardManager* optionCardManager READ GetOptionCardManager WRITE SetOptionCardManager NOTIFY managersChanged)
    Q_PROPERTY(cSocketManager* socketManager READ GetSocketManager NOTIFY managersChanged)
    Q_PROPERTY(cCustomMeteringManagerClient* customMeterManager READ GetCustomMeteringManagerClient NOTIFY managersChanged)
    Q_PROPERTY(cFreezeSwitchManager* freezeSwitchManager READ GetFreezeSwitchManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* rtaMeters READ GetRTAMetersObject NOTIFY managersChanged)
    Q_PROPERTY(QObject* audioPlaybackBackend READ GetAudioPlaybackBackendObject NOTIFY managersChanged)
    Q_PROPERTY(QObject* notificationProxy READ GetNotificationProxyObject NOTIFY managersChanged)
    Q_PROPERTY(QObject* systemBusyStatus READ GetSystemBusyStatusObject WRITE SetSystemBusyStatusObject NOTIFY managersChanged)
    Q_PROPERTY(QObject* virtualSoundCheckModeDriver READ GetVirtualSoundCheckModeDriverObject NOTIFY managersChanged)
    Q_PROPERTY(cQtBooleanSwitchDriver* surfaceLockDriver READ GetSurfaceLockDriver WRITE SetSurfaceLockDriver NOTIFY managersChanged)
    Q_PROPERTY(QObject* currentMix READ GetCurrentMixObject NOTIFY MixChannelChanged)
    Q_PROPERTY(QObject* currentSpill READ GetCurrentSpillObject NOTIFY SpillChannelChanged)
    // Managers still to come: null until their classes join (read and written as any other).
    Q_PROPERTY(QObject* fxRack READ fxRack NOTIFY managersChanged)
    Q_PROPERTY(QObject* fxOutputModel READ fxOutputModel NOTIFY managersChanged)
    Q_PROPERTY(cChannelStripManager* channelStripManager READ channelStripManager NOTIFY managersChanged)
    Q_PROPERTY(cLibraryManagerClient* libraryManager READ libraryManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* showManagerClient READ showManagerClient WRITE setShowManagerClient NOTIFY managersChanged)
    Q_PROPERTY(cUIBankSwitcherManager* bankSwitcher READ bankSwitcher WRITE setBankSwitcher NOTIFY managersChanged)
    Q_PROPERTY(cUICustomRotaryManager* customRotaryManager READ customRotaryManager WRITE setCustomRotaryManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* prePostSwitchManager READ prePostSwitchManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* geqFaderFlipManager READ geqFaderFlipManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* pendrixNetworkConnectionCounter READ pendrixNetworkConnectionCounter WRITE setPendrixNetworkConnectionCounter NOTIFY managersChanged)
    Q_PROPERTY(cNotificationWidgetState* notificationManager READ GetNotificationManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* preferences READ preferences NOTIFY managersChanged)
    Q_PROPERTY(QObject* sceneManager READ sceneManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* listenManager READ listenManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* pendrixNetworkSettings READ pendrixNetworkSettings WRITE setPendrixNetworkSettings NOTIFY managersChanged)
    Q_PROPERTY(cPAFLManager* paflManager READ GetPAFLManager NOTIFY managersChanged)
    Q_PROPERTY(cSafeSwitchManager* safeSwitchManager READ GetSafeSwitchManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* ipCtlrStatusManager READ ipCtlrStatusManager WRITE setIpCtlrStatusManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* virtualSoundCheckManager READ virtualSoundCheckManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* sceneUpdateManager READ sceneUpdateManager NOTIFY managersChanged)
    Q_PROPERTY(cBankModel* leftBankModel READ leftBankModel NOTIFY managersChanged)
    Q_PROPERTY(cBankModel* rightBankModel READ rightBankModel NOTIFY managersChanged)
    Q_PROPERTY(cUIAutoMicMixerManager* ammManager READ ammManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* utilitySwitchManager READ utilitySwitchManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* meteringFormBackend READ meteringFormBackend WRITE setMeteringFormBackend NOTIFY managersChanged)
    Q_PROPERTY(QObject* sigGenSettingsBackend READ sigGenSettingsBackend WRITE setSigGenSettingsBackend NOTIFY managersChanged)
    Q_PROPERTY(QObject* embeddedSurfaceControls READ embeddedSurfaceControls NOTIFY managersChanged)
    Q_PROPERTY(QObject* chromaticMeterManager READ chromaticMeterManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* leftExternalControl READ leftExternalControl NOTIFY managersChanged)
    Q_PROPERTY(QObject* rightExternalControl READ rightExternalControl NOTIFY managersChanged)
    Q_PROPERTY(QObject* eastSoftControlNetObject READ eastSoftControlNetObject WRITE setEastSoftControlNetObject NOTIFY managersChanged)
    Q_PROPERTY(QObject* meteringSourcesManager READ meteringSourcesManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* overlayManager READ overlayManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* mixOutputsModels READ mixOutputsModels NOTIFY managersChanged)
    Q_PROPERTY(QObject* externalDeviceManager READ externalDeviceManager WRITE setExternalDeviceManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* sennheiserMediaControlManager READ sennheiserMediaControlManager WRITE setSennheiserMediaControlManager NOTIFY managersChanged)
    Q_PROPERTY(QObject* sipSettings READ sipSettings WRITE setSipSettings NOTIFY managersChanged)
    // Shared state.
    Q_PROPERTY(bool initialEnquiryComplete READ IsInitialEnquiryComplete WRITE SetInitialEnquiryComplete NOTIFY initialEnquiryCompleteChanged)
    Q_PROPERTY(bool initialUserLoginComplete READ IsInitialUserLoginComplete NOTIFY initialUserLoginCompleteChanged)
    Q_PROPERTY(bool recallingShow READ IsRecallingShow NOTIFY recallingShowChanged)
    Q_PROPERTY(bool spillActive READ IsSpillActive WRITE SetSpillActive NOTIFY SpillActiveChanged)
    Q_PROPERTY(bool shiftKeyPressed READ IsShiftKeyPressed WRITE SetShiftKeyPressed NOTIFY shiftKeyPressedChanged)
    Q_PROPERTY(cUserInterfaceDialog* leftScreen READ leftScreen NOTIFY userInterfaceDialogsChanged)
    Q_PROPERTY(cUserInterfaceDialog* rightScreen READ rightScreen NOTIFY userInterfaceDialogsChanged)
    Q_PROPERTY(bool isOfflineEditor READ IsOfflineEditor NOTIFY isOfflineEditorChanged)
    Q_PROPERTY(bool productionTestBuild READ productionTestBuild CONSTANT)
    Q_PROPERTY(bool isTarquelHalf READ isTarquelHalf CONSTANT)
public:
    // The surface-lock switch: its driver, and the surface object and parameter it follows.
    static constexpr const char* kSurfaceLockDriverName = "System Info Surface Lock Name";
    static constexpr const char* kSurfaceIdentificationName = "Surface Identification";
    static constexpr UWORD kSurfaceLockParameter = 0x1005;
    // A recall's managers go this long after its start, once the pages have seen it.
    static constexpr int kEnactRecallDelayMilliseconds = 100;
    static constexpr const char* kVirtualSoundCheckModeDriverName = "TouchScreen Virtual Sound Check Mode Switch";
    static constexpr const char* kChannelMapperName = "Channel Mapper";
    static constexpr UWORD kVirtualSoundCheckModeParameter = 0x1066;

    // Refused, with a trace, while one exists. Instance() is null before and after.
    static void CreateInstance();
    static cUIManagerHolder* Instance();
    static void DeleteInstance();
    // The QML singleton "UI" ("UIManager" 1.0); registered once, before the first page loads.
    static void RegisterQmlSingleton();
    static QObject* SingletonProvider(QQmlEngine* engine, QJSEngine* scriptEngine);

    // The phases, in their least form: the managers the pages reach so far.
    void InitialEnquiryComplete();
    // The clients belong to the application and are only referred to; either may be null.
    void InitialUserLoginComplete(QObject* showRecallActivationClient, QObject* busyStatusClient);
    // Told of each step the phases take, by the member it fills (or the action, such as
    // "dateTimeClient" or "managersChanged"), with whether that member is built by then; for
    // following the order from outside. GUI thread; none by default.
    using StepObserver = std::function<void(const char* step, bool built)>;
    void SetStepObserver(StepObserver observer) { mStepObserver = std::move(observer); }
    // Told of the expander status changes that matter to patching; null by default.
    void SetKessrinStatusManagerParent(cKessrinStatusManagerParent* parent) { mKessrinStatusManagerParent = parent; }

    // GUI thread. Before the first enquiry a manager is made on first use; after UnloadAll null
    // until the phases run again.
    cUIOptionCardManager* GetOptionCardManager();
    // Null until the phase that makes it (the login; the user profiles: the enquiry) and after
    // UnloadAll until the phases run again: a reader before then gets null, never a manager made
    // ahead of the unit it mirrors.
    cSocketManager* GetSocketManager();
    cUIUserProfileManager* GetUserProfileManager();
    bool HasUserProfileManager() const { return mUserProfileManager.IsResolved(); }
    cFreezeSwitchManager* GetFreezeSwitchManager();
    cUIRTAControlManager* GetRTAMeters();
    QObject* GetRTAMetersObject();
    // Its "Track Not Found!" pop-ups go through the notification proxy, on both screens.
    cAudioPlaybackBackend* GetAudioPlaybackBackend();
    QObject* GetAudioPlaybackBackendObject();
    cNotificationPopupProxy* GetNotificationProxy();
    QObject* GetNotificationProxyObject();
    // Null until the login makes it (or a property write gives one) and after UnloadAll.
    cChannelManager* GetChannelManager();
    // The proxies of the channel strips the configuration names, made at the login after the
    // channel manager; null before it and after UnloadAll.
    cChannelProxyManager* GetChannelProxyManager();
    cAudioSendReceivePointManager* GetAudioSendReceivePointManager();
    cCustomMeteringManagerClient* GetCustomMeteringManagerClient();
    // Every strip's name and colour, made and linked to the servers on first use.
    cUINameColourManager* GetUINameColourManager();
    // The show and scene-import clients of the surface, the safes grids' manager and the global safes
    // overlay, made at the login; null before it and after UnloadAll.
    cShowManagerClient* GetShowManagerClient();
    cSceneImportManagerClient* GetSceneImportManagerClient();
    cUISceneSafeManager* GetUISceneSafeManager();
    cSafesOverlayManager* GetSafesOverlayManager();
    // The safes grids' models and their scene-safe manager, made at the login; null before it and
    // after UnloadAll.
    cSafesModelManager* GetSafesModelManager();
    // Made on first use (before the first enquiry, and from the login on); null after UnloadAll.
    cPAFLManager* GetPAFLManager();
    cSafeSwitchManager* GetSafeSwitchManager();
    cNotificationWidgetState* GetNotificationManager();
    // The scene client, its scene update manager and the role they follow, made at the login; null
    // before it and after UnloadAll.
    cSceneManagerIntermediateClient* GetSceneManagerClient();
    cSceneUpdateManager* GetSceneUpdateManager();
    cUIRoleManager* GetRoleManager();
    cQuickNameManagerClient* GetQuickNameManager();
    cPreferencesManagerClient* GetPreferences();
    cUISoftControlManager* GetSoftControlManager();
    cUtilitySwitchManager* GetUtilitySwitchManager();
    cUINetworkSettingsManager* GetPendrixNetworkSettings();
    cNetworkConnectionCounter* GetPendrixNetworkConnectionCounter();
    cQtIntegerSwitchDriver* GetVirtualSoundCheckModeDriver();
    // Which virtual sound-check inputs play; null before the login phase made it.
    cVirtualSoundCheckRangeNetObject* GetVirtualSoundCheckRange();
    QObject* GetVirtualSoundCheckModeDriverObject();
    cSystemBusyStatusClient* GetSystemBusyStatus();
    QObject* GetSystemBusyStatusObject();
    cShowRecallActivationClient* GetShowRecallActivationClient();
    // Location 0 (the Ulvrin port), 1 and 2; null before the first login or for another location.
    cTouchScreenKessrinStatusManager* GetKessrinStatusManager(int location);
    // Any thread: the channel manager as the GUI thread last published it, never built here;
    // null before it is built and once UnloadAll has begun.
    cChannelManager* GetPublishedChannelManager() const { return mPublishedChannelManager.load(); }
    // Any thread, never built here: the name and colour manager as the GUI thread last published it.
    cUINameColourManager* GetPublishedNameColourManager() const { return mPublishedNameColourManager.load(); }
    // GUI thread, never built here: the FX rack when it exists.
    cFXRack* GetFXRack() const;
    // The dynamics units' clients, made at the login and linked to the stage box; null before it and
    // after UnloadAll.
    cDynamicsRack* GetDynamicsRack();

    // The screens' user-interface dialogs; each tells the holder as it is made and as it goes.
    cUserInterfaceDialog* leftScreen() const;
    cUserInterfaceDialog* rightScreen() const;
    void SetUserInterfaceDialog(nTouchScreen::ePosition position, cUserInterfaceDialog* dialog);
    void ForgetUserInterfaceDialog(cUserInterfaceDialog* dialog);
    // The status back end of each screen (Left or Right), which a dialog hands over once made; the
    // holder does not own it, and forgets it when the dialog deletes it.
    void SetSystemStatusBackend(nTouchScreen::ePosition position, cSystemStatusFormBackend* backend);
    cSystemStatusFormBackend* GetSystemStatusBackend(nTouchScreen::ePosition position) const;
    void ForgetSystemStatusBackend(cSystemStatusFormBackend* backend);
    // Made at the first login; null before. Writing holds another driver.
    cQtBooleanSwitchDriver* GetSurfaceLockDriver() const { return mSurfaceLockDriver; }
    void SetSurfaceLockDriver(cQtBooleanSwitchDriver* driver);
    // The stage box's object-name prefix; empty without a stage-box discovery object.
    static std::string GetStageBoxPrefix();
    // Milliseconds since the epoch when the program started, for the start-up timings.
    static void SetApplicationStartTime(qint64 milliseconds);
    static qint64 GetApplicationStartTime();

    bool IsInitialEnquiryComplete() const { return mInitialEnquiryComplete; }
    void SetInitialEnquiryComplete(bool complete);
    bool IsInitialEnquiryDone() const { return mInitialEnquiryDone; }
    bool IsInitialUserLoginComplete() const { return mInitialUserLoginComplete; }
    bool IsRecallingShow() const { return mRecallingShow; }
    bool IsSpillActive() const { return mSpillActive; }
    bool IsShiftKeyPressed() const { return mShiftKeyPressed; }
    void SetShiftKeyPressed(bool pressed);
    bool IsOfflineEditor() const { return mOfflineEditor; }
    // Null until the first user login.
    cDateTimeNTPClient* GetDateTimeClient() const { return mDateTimeClient; }
    bool isOnlineEditor() const { return !mOfflineEditor; }
    bool productionTestBuild() const { return false; }
    // From the stage-box discovery object now: unit type 3, the half-size console.
    bool isTarquelHalf() const;
    int GetNumberOfMixerConfigurations() const { return mMixerConfigurations; }

    // Any thread; applied on the GUI thread (at once there, else queued in order). A stereo
    // pair's current channel is its left-hand one; null clears.
    void SetCurrentMixChannel(cChannel* channel);
    void SetCurrentSpillChannel(cChannel* channel);
    cChannel* GetCurrentMix() { return mCurrentMix.Resolve(); }
    cChannel* GetCurrentSpill() { return mCurrentSpill.Resolve(); }
    QObject* GetCurrentMixObject();
    QObject* GetCurrentSpillObject();
    void SetTalkbackState(bool on) { emit TalkbackStateChanged(on); }
    void ClearMACAddressUDEVRule() {}

    // Tears down the drivers of every manager built so far; the objects stay. Only while enabled.
    void DestroyDrivers();
    QObject* ResolveBackends() { return mMeteringFormBackend.Resolve(); }

    // Configuration fan-out, only while the user interface is enabled: patching model, channel manager,
    // then the others that exist. Any thread; carried over to the GUI thread, where the channels live.
    void NewMixerConfiguration(bool showRestore);
    void NewInputConfiguration();
    // Syscall thread, while the stage-box discovery object delivers a configuration (both once the
    // initial enquiry has brought the first ones): the shared tables of choices are rebuilt from it,
    // their texts reaching the GUI thread queued, so call these before queuing NewMixerConfiguration
    // or NewInputConfiguration. Nothing while the initial enquiry is pending.
    static void MixerConfigurationReceived();
    static void InputConfigurationReceived();
    // Any thread (the surface discovery's report comes on the message thread): the PAFL bus the
    // surface uses now reaches surfacePAFLNumberChanged on the GUI thread, queued. Nothing without
    // a holder.
    static void SurfacePAFLNumberReceived(UBYTE number);

    // One encoder step over a value, the running remainder carried in and out.
    Q_INVOKABLE cQmlControlDeltaResult applyDelta(quint16 Value, qint8 Delta, quint16 Min, quint16 Max,
                                                  qint16 CurrentSignedDelta, bool LevelType);

    // The show-recall client, made by the application after the user login: its pending recall
    // starts the dialogs' recall, which the client then answers as ready, and its completion ends
    // it. Null forgets it.
    void SetShowRecallActivationClient(cShowRecallActivationClient* client);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void Unload();
    void Reload();
    void UnloadAll();
    void shutdown();
    void RestartApplication();
    void RestartSBC();
    void PrivateShutDown() {}
    void PrivateRestart() {}
    void PrivateRestartSBC() {}
    void SetSpillActive(bool spillActive);
    void RecallShowStarted();
    void RecallShowFinished();
    void EnableUIAndMetering();
    void EnactRecallingShowSlot();
    QObject* externalControl(int position);
    cUserInterfaceDialog* userInterfaceDialog(int position) const;

signals:
    void MixChannelChanged(cChannel* Channel);
    void SpillChannelChanged(cChannel* Channel);
    void SpillActiveChanged(bool spillActive);
    void ChannelManagerAboutToChange();
    void mixerConfigurationChanged(bool ShowRestore);
    void inputConfigurationChanged();
    void TalkbackStateChanged(bool on);
    void surfacePAFLNumberChanged(UBYTE number);
    void managersChanged();
    void initialEnquiryCompleteChanged(bool InitialEnquiryComplete);
    void initialUserLoginCompleteChanged();
    void isOfflineEditorChanged(bool offline);
    void shiftKeyPressedChanged();
    void recallingShowChanged();
    void userInterfaceDialogsChanged();
    // The QML engine's incubation controller: the number of objects being created changed.
    void incubationCountChanged();

private:
    cUIManagerHolder();
    ~cUIManagerHolder() override;
    void OnOfflineEditorChanged(bool offline);
    // The builder's key for the check of links to the engine's bare names (the holder's own key is
    // the surface's): set before the managers that queue those links are made.
    const void* EngineLinksOwner() const { return &mChannelManager; }
    // A new, empty dynamics catalogue whose full-size logo is loaded here, on the GUI thread,
    // for the QML image provider that reads it from Qt's image-loading thread.
    void RecreateDynamicsImages();
    // Makes the slots of the managers made on first use, each only while it holds nothing.
    void MakeEnquiryManagers();
    // The login's members in their order: patching and sockets, channels and banks, surface clients
    // with the settings and metering ones; then, after the expander status managers, the last few.
    void MakeLoginManagers();
    void MakePatchingManagers();
    void MakeChannelManagers();
    void MakeBankModels();
    void MakeSurfaceManagers();
    void MakeSettingsClients();
    void MakeMeteringManagers();
    void MakeClosingManagers();
    void CreateDateTimeClient(const std::string& prefix);
    // Tells the step observer, if any, that the phase has taken a step; an action counts as built.
    void Took(const char* step, bool built = true);
    template <class T>
    void Took(const char* step, const Lazy<T>& member)
    {
        Took(step, member.IsResolved());
    }
    // The recall notices go to each screen's dialog that exists.
    void TellDialogs(void (cUserInterfaceDialog::*notice)());
    // Makes a slot that holds nothing (never built, or unloaded by the last UnloadAll); one built
    // before, asked for ahead of its phase, keeps its object.
    template <class T>
    static void Remake(Lazy<T>& slot, Lazy<T> made)
    {
        if (!slot.IsResolved())
        {
            slot = std::move(made);
        }
    }
    // The patching model's name manager and stereo queries, once both it and the name manager exist.
    void WirePatchingModel();
    // Queued behind the configuration signals' GUI receivers: the proxies that the renewals
    // detached go once the safes grids have rebuilt without them.
    void DeleteRetiredChannelProxiesLater();
    void CreateKessrinStatusManagers();
    void CreateSurfaceLockDriver();
    // Links the on-screen surface controls, making them on first use.
    void LinkEmbeddedSurfaceControls();
    void ReleaseSurfaceLockDriver();
    void ReleaseKessrinStatusManagers();
    // Before the first enquiry, a slot that holds nothing yet is made on the spot (the least
    // phases); T* after any build steps of its own.
    template <class T, class Make>
    T* Reach(Lazy<T>& slot, Make make);
    // A property write: a different object is held, not owned; the same one changes nothing.
    template <class T>
    void Write(Lazy<T>& slot, T* object);
    // Wraps an object its owner keeps, forgotten when the owner deletes it.
    template <class T>
    void Borrow(Lazy<T>& slot, T* object);
    bool IsOnGuiThread() const;
    void ApplyCurrentChannel(Lazy<cChannel>& slot, cChannel* channel, bool spill);
    // Copies of the stage-box discovery object's configurations; kept as they are without one.
    void StoreConfigurations();
    void ClearCurrentChannels();

    // The lazy members, one a line. Those whose classes have not joined yet hold QObject and stay
    // empty; new members go at the end of their group. The destructor releases in reverse order.
    Lazy<cAudioSendReceivePointManager> mAudioSendReceivePointManager;
    // Before the channel manager, which listens to it: released after it.
    Lazy<cUINameColourManager> mNameColourManager;
    Lazy<cFXRack> mFxRack;
    Lazy<QObject> mFxOutputModel;
    Lazy<cDynamicsRack> mDynamicsRack;
    Lazy<cChannel> mCurrentMix;
    Lazy<cChannel> mCurrentSpill;
    Lazy<cChannelManager> mChannelManager;
    Lazy<cChannelProxyManager> mChannelProxyManager;
    Lazy<cChannelStripManager> mChannelStripManager;
    Lazy<cUIMixSpillListener> mMixSpillListener;
    Lazy<cLibraryManagerClient> mLibraryManager;
    Lazy<cShowManagerClient> mShowManagerClient;
    Lazy<cSystemBusyStatusClient> mSystemBusyStatus;
    Lazy<cShowRecallActivationClient> mShowRecallActivationClient;
    Lazy<cUIBankSwitcherManager> mBankSwitcher;
    Lazy<cUICustomRotaryManager> mCustomRotaryManager;
    Lazy<cUISoftControlManager> mSoftControlManager;
    Lazy<cUICopyPasteResetManager> mCopyPasteResetManager;
    Lazy<cSafeSwitchManager> mSafeSwitchManager;
    Lazy<cFreezeSwitchManager> mFreezeSwitchManager;
    Lazy<QObject> mPrePostSwitchManager;
    Lazy<cGEQFaderFlipManager> mGeqFaderFlipManager;
    Lazy<cUIUserProfileManager> mUserProfileManager;
    Lazy<cUIRoleManager> mRoleManager;
    Lazy<cUIOptionCardManager> mOptionCardManager;
    Lazy<cNetworkConnectionCounter> mPendrixNetworkConnectionCounter;
    Lazy<cSocketManager> mSocketManager;
    Lazy<cNotificationWidgetState> mNotificationManager;
    Lazy<cCustomMeteringManagerClient> mCustomMeterManager;
    Lazy<cPreferencesManagerClient> mPreferences;
    Lazy<cQuickNameManagerClient> mQuickNameManager;
    Lazy<cSystemStatusFormBackend> mLeftSystemStatus;
    Lazy<cSystemStatusFormBackend> mRightSystemStatus;
    Lazy<cSceneManagerIntermediateClient> mSceneManager;
    Lazy<cSceneImportManagerClient> mSceneImportManager;
    Lazy<cNotificationPopupProxy> mNotificationProxy;
    Lazy<cUIListenManager> mListenManager;
    Lazy<cUINetworkSettingsManager> mPendrixNetworkSettings;
    Lazy<cPAFLManager> mPaflManager;
    QVector<Lazy<cTouchScreenKessrinStatusManager>> mPortBKessrinStatusManagers;
    Lazy<QObject> mIpCtlrStatusManager;
    Lazy<cVirtualSoundCheckRangeNetObject> mVirtualSoundCheckManager;
    Lazy<cQtIntegerSwitchDriver> mVirtualSoundCheckModeDriver;
    Lazy<cSafesModelManager> mSafesModelManager;
    Lazy<cUISceneSafeManager> mSceneSafeManager;
    Lazy<cSafesOverlayManager> mSafesOverlayManager;
    Lazy<cSceneUpdateManager> mSceneUpdateManager;
    Lazy<cBankModel> mLeftBankModel;
    Lazy<cBankModel> mRightBankModel;
    Lazy<cSourceSelectorManager> mSourceSelectorManager;
    Lazy<cUIAutoMicMixerManager> mAmmManager;
    Lazy<cUtilitySwitchManager> mUtilitySwitchManager;
    Lazy<cUIRTAControlManager> mRtaMeters;
    Lazy<QObject> mMeteringFormBackend;
    Lazy<QObject> mSigGenSettingsBackend;
    Lazy<cEmbeddedSurfaceControls> mEmbeddedSurfaceControls;
    Lazy<cAudioPlaybackBackend> mAudioPlaybackBackend;
    Lazy<cChromaticMeterManagerBackend> mChromaticMeterManager;
    Lazy<QObject> mLeftExternalControl;
    Lazy<QObject> mRightExternalControl;
    Lazy<cEastSoftRotaryControlNetObject> mEastSoftControlNetObject;
    Lazy<QObject> mMeteringSourcesManager;
    Lazy<cOverlayManager> mOverlayManager;
    Lazy<cRotaryImages> mRotaryImages;
    Lazy<cFXImages> mFXImages;
    Lazy<cDynamicsImages> mDynamicsImages;
    Lazy<QObject> mMixOutputsModels;
    Lazy<QObject> mExternalDeviceManager;
    Lazy<QObject> mSennheiserMediaControlManager;
    Lazy<QObject> mFollowPanSettings;
    Lazy<QObject> mSipSettings;

    // Plain members.
    cDateTimeNTPClient* mDateTimeClient = nullptr;
    cTouchScreenKessrinStatusManager* mStageBoxKessrinStatusManager = nullptr;
    cQtBooleanSwitchDriver* mSurfaceLockDriver = nullptr;
    cKessrinStatusManagerParent* mKessrinStatusManagerParent = nullptr;
    StepObserver mStepObserver;
    QPointer<cUserInterfaceDialog> mLeftScreen;
    QPointer<cUserInterfaceDialog> mRightScreen;
    std::atomic<cChannelManager*> mPublishedChannelManager{nullptr};
    std::atomic<cUINameColourManager*> mPublishedNameColourManager{nullptr};
    // The stage box's configurations as last taken, for the channel manager's construction.
    sMixerConfigurationSettings mMixerConfiguration;
    sInputConfigurationSettings mInputConfiguration;
    // Counts UnloadAll calls: a channel queued from another thread before one is dropped.
    std::atomic<unsigned> mConnectionGeneration{0};
    bool mShiftKeyPressed = false;
    bool mRecallingShow = false;
    bool mSpillActive = false;
    bool mInitialEnquiryDone = false;
    bool mInitialEnquiryComplete = false;
    bool mInitialUserLoginComplete = false;
    bool mOfflineEditor = false;
    int mMixerConfigurations = 0;

public:
    // The members to come, for QML and for the managers that will use them (null until then).
    QObject* fxRack() { return mFxRack.Resolve(); }
    QObject* fxOutputModel() { return mFxOutputModel.Resolve(); }
    // The overview strips' back ends, made at the login after the channel manager.
    cChannelStripManager* channelStripManager() { return mChannelStripManager.Resolve(); }
    cLibraryManagerClient* libraryManager() { return mLibraryManager.Resolve(); }
    QObject* showManagerClient();
    void setShowManagerClient(QObject* object);
    cUIBankSwitcherManager* bankSwitcher() { return mBankSwitcher.Resolve(); }
    void setBankSwitcher(cUIBankSwitcherManager* object) { Write(mBankSwitcher, object); }
    cUICustomRotaryManager* customRotaryManager() { return mCustomRotaryManager.Resolve(); }
    void setCustomRotaryManager(cUICustomRotaryManager* object) { Write(mCustomRotaryManager, object); }
    QObject* prePostSwitchManager() { return mPrePostSwitchManager.Resolve(); }
    QObject* geqFaderFlipManager();
    // The GEQ fader-flip state the strip LCDs follow; made at the login, null before it.
    cGEQFaderFlipManager* GetGEQFaderFlipManager() { return mGeqFaderFlipManager.Resolve(); }
    QObject* pendrixNetworkConnectionCounter();
    void setPendrixNetworkConnectionCounter(QObject* object);
    QObject* preferences();
    QObject* sceneManager();
    QObject* listenManager();
    QObject* pendrixNetworkSettings();
    void setPendrixNetworkSettings(QObject* object);
    QObject* ipCtlrStatusManager() { return mIpCtlrStatusManager.Resolve(); }
    void setIpCtlrStatusManager(QObject* object) { Write(mIpCtlrStatusManager, object); }
    QObject* virtualSoundCheckManager();
    QObject* sceneUpdateManager();
    // The overview's model of bank 0 and bank 1, each built on first use from the login on.
    cBankModel* leftBankModel() { return mLeftBankModel.Resolve(); }
    cBankModel* rightBankModel() { return mRightBankModel.Resolve(); }
    cUIAutoMicMixerManager* ammManager() { return mAmmManager.Resolve(); }
    // The twenty source selectors' copies, made at the login; null before it and after UnloadAll.
    cSourceSelectorManager* GetSourceSelectorManager() { return mSourceSelectorManager.Resolve(); }
    QObject* utilitySwitchManager();
    QObject* meteringFormBackend() { return mMeteringFormBackend.Resolve(); }
    void setMeteringFormBackend(QObject* object) { Write(mMeteringFormBackend, object); }
    QObject* sigGenSettingsBackend() { return mSigGenSettingsBackend.Resolve(); }
    void setSigGenSettingsBackend(QObject* object) { Write(mSigGenSettingsBackend, object); }
    QObject* embeddedSurfaceControls();
    // The on-screen surface controls; made and linked at the login, linked again by Reload.
    cEmbeddedSurfaceControls* GetEmbeddedSurfaceControls() { return mEmbeddedSurfaceControls.Resolve(); }
    QObject* chromaticMeterManager();
    QObject* leftExternalControl() { return mLeftExternalControl.Resolve(); }
    QObject* rightExternalControl() { return mRightExternalControl.Resolve(); }
    QObject* eastSoftControlNetObject();
    // Another object than the east soft-control object is refused, with a trace.
    void setEastSoftControlNetObject(QObject* object);
    // The mirror of the surface's soft-rotary blocks, made on first use after the login.
    cEastSoftRotaryControlNetObject* GetEastSoftControlNetObject();
    // The pots' image sets, made on first use; GUI thread.
    cRotaryImages* GetRotaryImages() { return mRotaryImages.Resolve(); }
    // The FX panels' pictures, made on first use; GUI thread.
    cFXImages* GetFXImages() { return mFXImages.Resolve(); }
    // Drops the image catalogues, so that the next request paints them at the scale of the day.
    // The dynamics pictures, one catalogue per holder; GUI thread.
    cDynamicsImages* GetDynamicsImages() { return mDynamicsImages.Resolve(); }
    void RecreateImageCaches()
    {
        mRotaryImages.Release();
        mFXImages.Release();
        RecreateDynamicsImages();
    }
    QObject* meteringSourcesManager() { return mMeteringSourcesManager.Resolve(); }
    // The metering page's source points, made at the login; null before it, after UnloadAll, or when
    // another object was written in.
    cMeteringSourcesManager* GetMeteringSourcesManager();
    QObject* overlayManager();
    cUICopyPasteResetManager* copyPasteResetManager() { return mCopyPasteResetManager.Resolve(); }
    QObject* safeSwitchManager();
    QObject* mixOutputsModels() { return mMixOutputsModels.Resolve(); }
    QObject* externalDeviceManager() { return mExternalDeviceManager.Resolve(); }
    void setExternalDeviceManager(QObject* object) { Write(mExternalDeviceManager, object); }
    QObject* sennheiserMediaControlManager() { return mSennheiserMediaControlManager.Resolve(); }
    void setSennheiserMediaControlManager(QObject* object) { Write(mSennheiserMediaControlManager, object); }
    // The follow-pan client, made at the login; null before it and after UnloadAll.
    cUIFollowPanSettings* GetFollowPanSettings();
    QObject* sipSettings() { return mSipSettings.Resolve(); }
    void setSipSettings(QObject* object) { Write(mSipSettings, object); }
    // Writes of the members that exist.
    void SetChannelManager(cChannelManager* manager);
    void SetOptionCardManager(cUIOptionCardManager* manager) { Write(mOptionCardManager, manager); }
    void SetSystemBusyStatusObject(QObject* client);
};

template <class T>
void cUIManagerHolder::Write(Lazy<T>& slot, T* object)
{
    if (slot.Resolve() != object)
    {
        slot = object;
        emit managersChanged();
    }
}
