#pragma once

// The spine of one touch screen: it carries the screen's control data (its
// base: the record with the screen's two managers and the dialog as owner),
// owns the back ends of the screen's main pages in lazy holders (built when
// QML first reads them, released by show recalls, connection screens and the
// stop), and decides which main page is shown: ten main tabs, the screen
// states other code asks for, the selected channel with the tabs it may show,
// the blocking of screen changes during a show recall and modal work, and the
// connection screens. GUI thread only; the application makes one per screen
// (Qt parent), calls DestroyDrivers at the stop and deletes it later. The
// console's channel selector reaches ChangeChannel through the channel-select
// listener, queued from the syscall thread.
#include "Common/Misc/TouchScreenPosition.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/HelpBubbleDialog.h"
#include "TouchScreen/Core/NotificationAreaBackend.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Forms/Processing/ProcessingTabs.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>

// moc registers a property's or an argument's pointer type only for the QObject classes it has
// read; the compiler needs none of these, but moc reads them all, so that the generated code (in
// the source) stays as it was when this header included them.
#ifdef Q_MOC_RUN
#include "TouchScreen/Core/PageBackendPlaceholders.h"
#endif

class cChannel;
class cHelpItemBackend;
class cHelpViewer;
class cLegacyForms;
class cTFTSoftRotaryManager;
class cTabInfo;
class cTabModel;
class cUIChannelSelectListener;
// The page back ends, only named here: the holders and accessors take them incomplete, and the
// source (with the moc output) includes them whole.
class cEastFormBackend;
class cEventLogFormBackend;
class cFXMenuHandler;
class cGangingFormBackend;
class cIOFormBackend;
class cLibraryPopupBackend;
class cMainMultiChannelForm;
class cNameAndColourPopup;
class cProcessingFormBackend;
class cRoutingFormBackend;
class cScenesFormBackend;
class cSetupFormBackend;
class cSouthChannelStrips;
class cSystemStatusFormBackend;
class cUtilityFormBackend;
class cWestFormBackend;

class cUserInterfaceDialog : public QObject, public cHelpBubbleDialog, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(nTouchScreen::ePosition position READ GetPosition CONSTANT)
    Q_PROPERTY(bool ready READ IsReady WRITE SetReady NOTIFY menuHandlersChanged)
    Q_PROPERTY(cChannel* selectedChannel READ GetSelectedChannel WRITE RequestChannelChange NOTIFY selectedChannelChanged)
    Q_PROPERTY(bool helpActive READ IsHelpActive WRITE setHelpActive NOTIFY helpActiveChanged)
    Q_PROPERTY(bool listenActive READ IsListenActive WRITE setListenActive NOTIFY listenActiveChanged)
    Q_PROPERTY(bool setupActive READ IsSetupActive WRITE setSetupActive NOTIFY setupActiveChanged)
    Q_PROPERTY(bool libActive READ IsLibActive WRITE setLibActive NOTIFY libActiveChanged)
    Q_PROPERTY(cTabModel* mainTabModel READ GetMainTabModel CONSTANT)
    Q_PROPERTY(int cachedTabId READ GetCachedTabId NOTIFY cachedTabIdChanged)
    Q_PROPERTY(cHelpItemBackend* helpItemBackend READ GetHelpItemBackend CONSTANT)
    // The screen's notification area: its timed notes and standing messages.
    Q_PROPERTY(cNotificationAreaBackend* notificationAreaBackend READ GetNotificationAreaBackend CONSTANT)
    Q_PROPERTY(bool showRecalling READ IsShowRecalling NOTIFY showRecallingChanged)
    Q_PROPERTY(bool connectionFailed READ IsConnectionFailed WRITE SetConnectionFailed NOTIFY connectionFailedChanged)
    Q_PROPERTY(bool showAMMInputAssign READ IsShowAMMInputAssign WRITE setShowAMMInputAssign NOTIFY showAMMInputAssignChanged)
    // The insert forms in the insert A and B holders, made with the listener once the initial enquiry
    // is complete; null before, or while a holder holds another form.
    Q_PROPERTY(QObject* legacyInsertAForm READ legacyInsertAForm NOTIFY menuHandlersChanged)
    Q_PROPERTY(QObject* legacyInsertBForm READ legacyInsertBForm NOTIFY menuHandlersChanged)
    // The source-select form's holder, legacy widget 5 of this screen; null until the unit has answered.
    Q_PROPERTY(QObject* legacySourceSelectForm READ legacySourceSelectForm NOTIFY menuHandlersChanged)
    // The roles form of legacy widget 8 (not its holder); null until the unit has answered.
    Q_PROPERTY(QObject* rolesForm READ rolesForm NOTIFY menuHandlersChanged)
    Q_PROPERTY(cWestFormBackend* westFormBackend READ GetWestFormBackend WRITE SetWestFormBackend NOTIFY menuHandlersChanged)
    Q_PROPERTY(cSouthChannelStrips* southFormBackend READ GetSouthFormBackend WRITE SetSouthFormBackend NOTIFY menuHandlersChanged)
    Q_PROPERTY(cEastFormBackend* eastFormBackend READ GetEastFormBackend WRITE SetEastFormBackend NOTIFY menuHandlersChanged)
    Q_PROPERTY(cMainMultiChannelForm* bankViewBackend READ GetBankViewBackend WRITE SetBankViewBackend NOTIFY menuHandlersChanged)
    Q_PROPERTY(cProcessingFormBackend* processingFormBackend READ GetProcessingFormBackend WRITE SetProcessingFormBackend NOTIFY menuHandlersChanged)
    Q_PROPERTY(cRoutingFormBackend* routingFormBackend READ GetRoutingFormBackend WRITE SetRoutingFormBackend NOTIFY menuHandlersChanged)
    Q_PROPERTY(cIOFormBackend* ioFormBackend READ GetIOFormBackend WRITE SetIOFormBackend NOTIFY menuHandlersChanged)
    Q_PROPERTY(cGangingFormBackend* gangingFormBackend READ GetGangingFormBackend WRITE SetGangingFormBackend NOTIFY menuHandlersChanged)
    Q_PROPERTY(cScenesFormBackend* scenesFormBackend READ GetScenesFormBackend WRITE SetScenesFormBackend NOTIFY menuHandlersChanged)
    Q_PROPERTY(cSetupFormBackend* setupFormBackend READ GetSetupFormBackend WRITE SetSetupFormBackend NOTIFY menuHandlersChanged)
    Q_PROPERTY(cSystemStatusFormBackend* systemStatusFormBackend READ GetSystemStatusFormBackend NOTIFY menuHandlersChanged)
    Q_PROPERTY(cUtilityFormBackend* utilityFormBackend READ GetUtilityFormBackend WRITE SetUtilityFormBackend NOTIFY menuHandlersChanged)
    Q_PROPERTY(cNameAndColourPopup* nameAndColourPopupBackend READ GetNameAndColourPopupBackend WRITE SetNameAndColourPopupBackend NOTIFY menuHandlersChanged)
    Q_PROPERTY(cLibraryPopupBackend* rtaLibraryPopupBackend READ GetRTALibraryPopupBackend WRITE SetRTALibraryPopupBackend NOTIFY menuHandlersChanged)
    Q_PROPERTY(QObject* unconnectedRootFormBackend READ GetUnconnectedRootFormBackend WRITE SetUnconnectedRootFormBackend NOTIFY connectionFailedChanged)
public:
    // The main tabs by id; the value is the tab's id in the tab model.
    enum eTFTSwitchStates : int
    {
        TFT_STATE_RADIO_SWITCH_PROCESSING = 0,
        TFT_STATE_RADIO_SWITCH_METERS = 1,
        TFT_STATE_RADIO_SWITCH_FX = 2,
        TFT_STATE_RADIO_SWITCH_IO = 3,
        TFT_STATE_RADIO_SWITCH_SCENES = 4,
        TFT_STATE_RADIO_SWITCH_GANGING = 5,
        TFT_STATE_RADIO_SWITCH_SETUP = 6,
        TFT_STATE_RADIO_SWITCH_UTILITY = 7,
        TFT_STATE_RADIO_SWITCH_ROUTING = 8,
        TFT_STATE_RADIO_SWITCH_NONE = 9,
    };
    Q_ENUM(eTFTSwitchStates)

    // The refused tab's notification lasts this long.
    static constexpr int kRefusedTabMilliseconds = 2000;
    // How long a show recall waits for the system builder's links before it goes on regardless.
    static constexpr int kBuilderIdleWaitMilliseconds = 5000;

    cUserInterfaceDialog(nTouchScreen::ePosition position, QFlags<cControlData::ControlFlags> flags,
                         QObject* parent);
    ~cUserInterfaceDialog() override;

    const cControlData& GetControlData() const { return *this; }

    // Lifecycle and back ends.
    void CreateUserInterface();
    void CreateBackends();
    void ResolveBackends();
    void Unload();
    void DeleteMenuHandlers(bool);
    void ClearUI();
    // Releases what the dialog links to the unit; once, before deletion.
    void DestroyDrivers();

    // Tabs.
    void SetTFTState(eTFTSwitchStates state);
    eTFTSwitchStates GetTFTState() const;
    static bool CanShowTab(cChannel* channel, eTFTSwitchStates state);
    static QString CantShowTabReason(cChannel* channel, eTFTSwitchStates state);
    static bool IsSelDriven(eTFTSwitchStates state);

    // The second flag also lets the external controller go.
    void DisableScreenTransition(bool disable, bool disconnectExternalControl);

    // Help.
    void UpdateHelpBubbles();
    void PushOverrideHelpTag(const QString& tag);
    void PopOverrideHelpTag();
    // The newest entry of that tag on the override stack; nothing when there is none.
    void RemoveOverrideHelpTag(const QString& tag);
    void ConnectHelpHideSignals();

    // The event-log back end's answer, false without one.
    bool ClearUserEventLogs();

    // Connection screens.
    void TransitionToUnconnected();
    void ShowCancelConnectionScreen();
    void ShowConnectingToPendrixScreen();
    void ShowConnectionFailedScreen(int subType);
    void ShowLostCommsScreen(bool, bool, bool);

    bool IsInitialEnquiryComplete() const { return mInitialEnquiryComplete; }
    bool IsScreenTransitionDisabled() const { return mScreenTransitionDisabled; }
    bool AreDriversDestroyed() const { return mDriversDestroyed; }
    bool IsReady() const { return mReady; }
    void SetReady(bool ready);
    cChannel* GetSelectedChannel() const { return mSelectedChannel; }
    cChannel* GetPendingChannel() const { return mPendingChannel; }
    cTabModel* GetMainTabModel() const { return mMainTabModel; }
    int GetCachedTabId() const { return mCachedTabValid ? mCachedTabId : -1; }
    cHelpItemBackend* GetHelpItemBackend() const { return mHelpItemBackend; }
    cNotificationAreaBackend* GetNotificationAreaBackend() const { return mNotificationArea; }
    bool IsShowRecalling() const { return mShowRecalling; }
    bool IsConnectionFailed() const { return mConnectionFailed; }
    void SetConnectionFailed(bool failed);
    bool IsShowAMMInputAssign() const { return mShowAMMInputAssign; }
    bool IsHelpActive() const override { return mHelpActive; }
    bool IsListenActive() const { return mListenActive; }
    bool IsSetupActive() const { return mSetupActive; }
    bool IsLibActive() const { return mLibActive; }
    bool AreChannelChangesBlocked() const { return mChannelChangesBlocked; }
    eTFTSwitchStates GetCurrentTFTSwitchState() const { return mCurrentTFTSwitchState; }
    cUIChannelSelectListener* GetChannelSelectListener() const { return Held(mChannelSelectListener); }

    // Back ends: reading builds on first use once CreateBackends has run; writing holds the given object.
    cWestFormBackend* GetWestFormBackend() { return mWest.Resolve(); }
    cSouthChannelStrips* GetSouthFormBackend() { return mSouth.Resolve(); }
    // Set up once built, before anything else reads it.
    cEastFormBackend* GetEastFormBackend();
    cMainMultiChannelForm* GetBankViewBackend() { return mBankView.Resolve(); }
    cProcessingFormBackend* GetProcessingFormBackend() { return mProcessing.Resolve(); }
    cRoutingFormBackend* GetRoutingFormBackend() { return mRouting.Resolve(); }
    cIOFormBackend* GetIOFormBackend() { return mIO.Resolve(); }
    cGangingFormBackend* GetGangingFormBackend() { return mGanging.Resolve(); }
    cScenesFormBackend* GetScenesFormBackend() { return mScenes.Resolve(); }
    cSetupFormBackend* GetSetupFormBackend() { return mSetup.Resolve(); }
    cUtilityFormBackend* GetUtilityFormBackend() { return mUtility.Resolve(); }
    cNameAndColourPopup* GetNameAndColourPopupBackend() { return mNameAndColourPopup.Resolve(); }
    cLibraryPopupBackend* GetRTALibraryPopupBackend() { return mRTALibraryPopup.Resolve(); }
    cEventLogFormBackend* GetEventLogFormBackend() { return mEventLog.Resolve(); }
    cSystemStatusFormBackend* GetSystemStatusFormBackend() { return mSystemStatus.Resolve(); }
    cFXMenuHandler* GetFXMenuHandler() { return mFXMenuHandler.Resolve(); }
    void SetWestFormBackend(cWestFormBackend* backend) { Hold(mWest, backend); }
    void SetSouthFormBackend(cSouthChannelStrips* backend) { Hold(mSouth, backend); }
    void SetEastFormBackend(cEastFormBackend* backend) { Hold(mEast, backend); }
    void SetBankViewBackend(cMainMultiChannelForm* backend) { Hold(mBankView, backend); }
    void SetProcessingFormBackend(cProcessingFormBackend* backend) { Hold(mProcessing, backend); }
    void SetRoutingFormBackend(cRoutingFormBackend* backend) { Hold(mRouting, backend); }
    void SetIOFormBackend(cIOFormBackend* backend) { Hold(mIO, backend); }
    void SetGangingFormBackend(cGangingFormBackend* backend) { Hold(mGanging, backend); }
    void SetScenesFormBackend(cScenesFormBackend* backend) { Hold(mScenes, backend); }
    void SetSetupFormBackend(cSetupFormBackend* backend) { Hold(mSetup, backend); }
    void SetUtilityFormBackend(cUtilityFormBackend* backend) { Hold(mUtility, backend); }
    void SetNameAndColourPopupBackend(cNameAndColourPopup* backend) { Hold(mNameAndColourPopup, backend); }
    void SetRTALibraryPopupBackend(cLibraryPopupBackend* backend) { Hold(mRTALibraryPopup, backend); }
    // The unconnected form's back end, made by the connection-failed screen; the dialog deletes it later.
    QObject* GetUnconnectedRootFormBackend() const { return mUnconnectedRootFormBackend; }
    void SetUnconnectedRootFormBackend(QObject* backend);

public slots:
    void showHomeScreen();
    void showSceneUpdate(nTouchScreen::ePosition position);
    void setScreenState(cScreen::eScreenState state);
    // The unit has answered: the listener is made and the user profiles awaited.
    void InitialEnquiryComplete();
    void UserProfileInquiryComplete();
    void TabChanged(cTabInfo* tab);
    void TFTSwitchStateChanged(eTFTSwitchStates state);
    void RequestChannelChange(cChannel* channel);
    void ChangeChannel(cChannel* channel);
    void ChangeProcessingTab(cProcessingTabs::eTab tab);
    // Brings the help viewer up to date with the page shown; nothing while the dialog has none.
    void UpdateHelpBubblesVisible() override;
    void UpdateHelpPath();
    void HideHelp();
    void setHelpActive(bool active);
    void setListenActive(bool active);
    void setSetupActive(bool active);
    void setLibActive(bool active);
    void cancelCachedTabId();
    void RecallShowStarted();
    void RecallShowComplete();
    void PermissionChanged(bool newValue, nPermissions::eUserPermissions permission);
    void setShowAMMInputAssign(bool show);
    QObject* legacyInsertAForm() const;
    QObject* legacySourceSelectForm() const;
    QObject* legacyInsertBForm() const;
    QObject* rolesForm() const;
    cTFTSoftRotaryManager* GetSoftRotaryManager() const { return mSoftRotaryManager; }
    cHelpViewer* GetHelpViewer() const;
    // Where the screen lies in the main widget, in its pixels: the help viewer lies over it there.
    void setHelpArea(qreal x, qreal y, qreal width, qreal height);

signals:
    void selectedChannelChanged(cChannel* channel);
    void RemoteConnectionStateChanging();
    void TabPressed();
    void BacktabPressed();
    void TopLevelFocusRequested();
    void helpActiveChanged(bool active);
    void listenActiveChanged(bool active);
    void setupActiveChanged(bool active);
    void libActiveChanged(bool active);
    void cachedTabIdChanged();
    void showRecallingChanged(bool recalling);
    void menuHandlersChanged();
    void connectionFailedChanged();
    void showAMMInputAssignChanged(bool show);

private slots:
    void HardwareHelpSwitchPressed(bool pressed);
    void SurfaceLockChanged(bool locked);
    void TurnHelpSwitchOff();
    // After a new mixer configuration: the selection stays on the strip it was made on.
    void MixerConfigurationChanged();

private:
    // The external-controller manager lets go of the widget bound to the rotary.
    void DisconnectExternalControl();
    void CreateHelpViewer();
    // The viewer shown for the help path of now; its bubbles' changes on the way do not count as
    // the user closing the last of them.
    void ShowHelpViewer();
    // The notification area hears the holder's proxy of now.
    void AttachNotificationArea();
    // The object a slot holds, never built here.
    template <class T>
    static T* Held(const Lazy<T>& holder)
    {
        Lazy<T> copy = holder;
        return holder.IsResolved() ? copy.Resolve() : nullptr;
    }
    // A building slot for a page back end, unless one is built already (it is kept).
    template <class Policy, class T, class... Args>
    static void MakeOnce(Lazy<T>& holder, Args... args)
    {
        if (!holder.IsResolved())
        {
            holder = MakeLazy<T, Policy>(std::move(args)...);
        }
    }
    template <class T>
    void Hold(Lazy<T>& holder, T* object)
    {
        if (Held(holder) != object)
        {
            holder = object;
            emit menuHandlersChanged();
        }
    }
    void CreateMainTabModel();
    // Ids 0 to 9; any other is traced.
    static bool IsKnownTabId(int tabId);
    // The main pages' back ends, always in the one order.
    void ReleasePageBackends();
    void SetCachedTab(int tabId);
    void DropCachedTab();
    // Records an accepted tab as current, or as pending while transitions are disabled.
    void RecordTab(int tabId);
    void ApplyPendingTab();
    bool HasChannelSelectPermission() const;
    void SurfacePermissionBlocked() const;
    void ShowRefusedTab(const QString& reason) const;
    void ClearConnectionScreens();

    bool mUserProfileInquiryHandled = false;
    cChannel* mSelectedChannel = nullptr;
    // The strip the selected channel was when it was selected: a mix channel is the row of its mix
    // number, which a new mixer configuration can give to another strip.
    sChannelStripKey mSelectedKey;
    cChannel* mPendingChannel = nullptr;
    Lazy<cUIChannelSelectListener> mChannelSelectListener;
    QObject* mUnconnectedRootFormBackend = nullptr;
    // Made by CreateBackends, under the message-poll lock.
    cTFTSoftRotaryManager* mSoftRotaryManager = nullptr;
    // Over the application's main widget; none without one.
    QPointer<cHelpViewer> mHelpViewer;
    // A child, made by the constructor.
    cHelpItemBackend* mHelpItemBackend = nullptr;
    // A child, made by the constructor.
    cNotificationAreaBackend* mNotificationArea = nullptr;
    // Empty until the screen's page has said where it lies.
    QRect mHelpArea;
    // Set while the dialog itself hides and shows the viewer's bubbles.
    bool mRefreshingHelp = false;
    // The QWidget forms the pages host; made by InitialEnquiryComplete.
    std::unique_ptr<cLegacyForms> mLegacyForms;
    bool mConnectionFailed = false;
    bool mShowRecalling = false;
    bool mSurfaceLocked = false;
    bool mChannelChangesBlocked = false;
    // The back-end holders, in member order.
    Lazy<cEventLogFormBackend> mEventLog;
    Lazy<cSystemStatusFormBackend> mSystemStatus;
    Lazy<cFXMenuHandler> mFXMenuHandler;
    Lazy<cMainMultiChannelForm> mBankView;
    Lazy<cProcessingFormBackend> mProcessing;
    Lazy<cSetupFormBackend> mSetup;
    Lazy<cUtilityFormBackend> mUtility;
    Lazy<cIOFormBackend> mIO;
    Lazy<cScenesFormBackend> mScenes;
    Lazy<cGangingFormBackend> mGanging;
    Lazy<cRoutingFormBackend> mRouting;
    Lazy<cWestFormBackend> mWest;
    Lazy<cEastFormBackend> mEast;
    Lazy<cSouthChannelStrips> mSouth;
    Lazy<cNameAndColourPopup> mNameAndColourPopup;
    Lazy<cLibraryPopupBackend> mRTALibraryPopup;
    cTabModel* mMainTabModel = nullptr;
    int mCachedTabId = 0;
    bool mCachedTabValid = false;
    bool mTabChangePending = false;
    bool mScreenTransitionDisabled = false;
    eTFTSwitchStates mCurrentTFTSwitchState = TFT_STATE_RADIO_SWITCH_NONE;
    int mPendingTabId = 0;
    bool mInitialEnquiryComplete = false;
    bool mReady = false;
    bool mHelpActive = true;
    bool mListenActive = false;
    bool mSetupActive = false;
    bool mLibActive = false;
    bool mShowAMMInputAssign = false;
    bool mDriversDestroyed = false;
};
