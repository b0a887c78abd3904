/*
 * Runs one touch screen: its tab bar, selected channel, page back ends, help bubbles and failure
 * page. The start has stages: InitialEnquiryComplete connects the managers, the user-profile
 * inquiry then triggers CreateBackends, and mReady with menuHandlersChanged tells the pages when
 * to read the back ends. Tab and channel changes act on each other: a tab the channel cannot show
 * is cached and Bank shown, until a fitting channel brings it back. Show recall, surface lock and
 * disabled transitions hold changes back in pending members, which are replayed when they end.
 */
#include "TouchScreen/Core/UserInterfaceDialog.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "Common/TouchScreen/UIManagers/UIChannelSelectListener.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UISetupSwitchManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "Common/TouchScreen/UIManagers/UtilitySwitchManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/HelpViewer.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/ExternalControllerManager.h"
#include "TouchScreen/Core/HelpItemBackend.h"
#include "TouchScreen/Core/ShowRecallActivationClient.h"
#include "TouchScreen/Core/UnconnectedRootFormBackend.h"
#include "TouchScreen/Core/TFTSoftRotaryManager.h"
#include "TouchScreen/Core/LegacyForms.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Core/PageBackendPlaceholders.h"
#include "TouchScreen/Forms/Processing/InsertForm.h"

#include <QApplication>
#include <QDateTime>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <utility>

namespace
{
typedef cUserInterfaceDialog tDialog;

// The main tabs in their order on the tab bar.
struct sMainTab
{
    const char* mName;
    tDialog::eTFTSwitchStates mId;
};
// The order matters for the bar alone, since the code works with ids. Bank has the id
// TFT_STATE_RADIO_SWITCH_NONE, so falling back to "no tab" means showing Bank.
constexpr sMainTab kMainTabs[] = {
    {"Bank", tDialog::TFT_STATE_RADIO_SWITCH_NONE},
    {"Processing", tDialog::TFT_STATE_RADIO_SWITCH_PROCESSING},
    {"Routing", tDialog::TFT_STATE_RADIO_SWITCH_ROUTING},
    {"I/O", tDialog::TFT_STATE_RADIO_SWITCH_IO},
    {"Ganging", tDialog::TFT_STATE_RADIO_SWITCH_GANGING},
    {"Meters", tDialog::TFT_STATE_RADIO_SWITCH_METERS},
    {"FX", tDialog::TFT_STATE_RADIO_SWITCH_FX},
    {"Scenes", tDialog::TFT_STATE_RADIO_SWITCH_SCENES},
    {"Setup", tDialog::TFT_STATE_RADIO_SWITCH_SETUP},
    {"Utility", tDialog::TFT_STATE_RADIO_SWITCH_UTILITY},
};
static_assert(sizeof(kMainTabs) / sizeof(kMainTabs[0]) == 10, "ten main tabs");

// Which back end a screen state goes to, and the tab it shows.
enum eStateTarget
{
    // The request is accepted and has no effect, without an error trace.
    ROUTE_NONE,
    ROUTE_SETUP,
    ROUTE_UTILITY,
    ROUTE_IO,
    ROUTE_SCENES,
};
struct sScreenStateRoute
{
    cScreen::eScreenState mState;
    eStateTarget mTarget;
};
// setScreenState indexes this table with the state itself and does not look at mState, so the rows
// must follow the order of the enum. The assert below checks their count, not their order.
constexpr sScreenStateRoute kScreenStateRoutes[] = {
    {cScreen::USB_AUDIO_SCREEN_STATE, ROUTE_NONE},
    {cScreen::TFT_BRIGHTNESS_SCREEN_STATE, ROUTE_SETUP},
    {cScreen::EVENT_LOG_STATE, ROUTE_UTILITY},
    {cScreen::EVENT_LOG_STAGEBOX_ERROR_STATE, ROUTE_UTILITY},
    {cScreen::EVENT_LOG_SURFACE_ERROR_STATE, ROUTE_UTILITY},
    {cScreen::EVENT_LOG_TOUCHSCREEN_ERROR_STATE, ROUTE_UTILITY},
    {cScreen::HOME_SCREEN_STATE, ROUTE_UTILITY},
    {cScreen::USB_OUTPUT_STATE, ROUTE_IO},
    {cScreen::USB_INPUT_STATE, ROUTE_IO},
    {cScreen::SURFACE_STRIP_ASSIGNS_STATE, ROUTE_SETUP},
    {cScreen::SCENES_CUE_LIST_EDITOR_STATE, ROUTE_SCENES},
    {cScreen::SCENES_UPDATE_STATE, ROUTE_SCENES},
    {cScreen::PENDRIX_AUDIO_SYNC_STATE, ROUTE_SETUP},
    {cScreen::SURFACE_SOFT_KEY_STATE, ROUTE_SETUP},
    {cScreen::VIRTUAL_SOUNDCHECK_IO_STATE, ROUTE_IO},
    {cScreen::SCENES_FORM_STATE, ROUTE_SCENES},
    {cScreen::PENDRIX_CONFIG_EXTERNAL_DEVICES_STATE, ROUTE_SETUP},
    {cScreen::SIP_SETUP_STATE, ROUTE_SETUP},
};
static_assert(sizeof(kScreenStateRoutes) / sizeof(kScreenStateRoutes[0]) == cScreen::NUMBER_OF_SCREEN_STATE,
              "one route per screen state");

// Null has two causes: no holder, or a holder that has not made its profiles yet. Callers treat
// both alike.
cUIUserProfileManager* UserProfileManager()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetUserProfileManager() : nullptr;
}
} // namespace

// The control data made here is taken down by DestroyControlData, the destructor's last step, so
// the back ends that were given it go first.
cUserInterfaceDialog::cUserInterfaceDialog(nTouchScreen::ePosition position,
                                           QFlags<cControlData::ControlFlags> flags, QObject* parent)
    : QObject(parent),
      cControlData(new cControlDataInternal(new cExternalControllerManager(position), flags, position,
                                            new cUISetupSwitchManager(), this))
{
    setObjectName(QStringLiteral("UserInterfaceDialog"));
    CreateMainTabModel();
    CreateHelpViewer();
    mHelpItemBackend = new cHelpItemBackend(this);
    mNotificationArea = new cNotificationAreaBackend(position, this);
    // The area sends a plain int; setScreenState checks its range before using it.
    connect(mNotificationArea, &cNotificationAreaBackend::screenStateRequested, this,
            [this](int state) { setScreenState(cScreen::eScreenState(state)); });
    connect(mNotificationArea, &cNotificationAreaBackend::homeScreenRequested, this,
            &cUserInterfaceDialog::showHomeScreen);
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        // Last, so the holder receives a dialog whose tab model, help back end and notification
        // area exist.
        holder->SetUserInterfaceDialog(position, this);
    }
}

cHelpViewer* cUserInterfaceDialog::GetHelpViewer() const
{
    return mHelpViewer;
}

void cUserInterfaceDialog::CreateHelpViewer()
{
    // The bubbles lie over the application's main widget: without one (no window) there is no help.
    cLegacyWidgetManager* const legacy = cLegacyWidgetManager::Instance();
    QWidget* const mainWidget = legacy != nullptr ? legacy->GetParentWidget() : nullptr;
    // A second call keeps the viewer already made.
    if (mHelpViewer != nullptr || mainWidget == nullptr)
    {
        return;
    }
    mHelpViewer = new cHelpViewer(GetPosition(), mainWidget);
    // setHelpArea may have been called before there was a viewer; the area kept then is applied
    // now.
    if (!mHelpArea.isEmpty())
    {
        mHelpViewer->setGeometry(mHelpArea);
    }
    connect(mHelpViewer, &cHelpViewer::AllHelpTurnedOff, this, &cUserInterfaceDialog::TurnHelpSwitchOff);
}

void cUserInterfaceDialog::setHelpArea(qreal x, qreal y, qreal width, qreal height)
{
    // Rounds outwards, so no part of the area is cut off: x 10.4 with width 100.2 spans 10.4 to
    // 110.6 and becomes x 10 with width 101.
    const QRect area = QRectF(x, y, width, height).toAlignedRect();
    // The area set earlier stays in force.
    if (area.isEmpty())
    {
        DEBUG_ERR_TRACE("Help area %gx%g at (%g, %g) ignored", width, height, x, y);
        return;
    }
    // Kept even without a viewer, for CreateHelpViewer.
    mHelpArea = area;
    if (mHelpViewer != nullptr)
    {
        mHelpViewer->setGeometry(area);
    }
}

cUserInterfaceDialog::~cUserInterfaceDialog()
{
    // The pages go first: the utility back end was given references to the event log and system
    // status deleted further down.
    ReleasePageBackends();
    mReady = false;
    // Announced while the object is still whole, so that readers of the back ends drop them before
    // the rest goes.
    emit menuHandlersChanged();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder != nullptr)
    {
        holder->ForgetUserInterfaceDialog(this);
    }
    delete mHelpViewer;
    delete Held(mEventLog);
    mEventLog = nullptr;
    if (cSystemStatusFormBackend* const systemStatus = Held(mSystemStatus))
    {
        // The holder hands this back end to the notification area: it must not outlive it there.
        if (holder != nullptr)
        {
            holder->ForgetSystemStatusBackend(systemStatus);
        }
        mSystemStatus = nullptr;
        delete systemStatus;
    }
    {
        // The listener and the rotary manager are also made under this lock; it keeps the message
        // poll out while they go.
        cSyscallMessagesPollLocker pollLock;
        delete Held(mChannelSelectListener);
        mChannelSelectListener = nullptr;
        delete std::exchange(mSoftRotaryManager, nullptr);
    }
    // The legacy forms hold a pointer to the control data, so they must go before
    // DestroyControlData.
    mLegacyForms.reset();
    DestroyControlData();
}

void cUserInterfaceDialog::CreateMainTabModel()
{
    mMainTabModel = new cTabModel(cTabModel::AutomaticControl, std::nullopt, this);
    for (const sMainTab& tab : kMainTabs)
    {
        mMainTabModel->appendTab(new cTabInfo(QString::fromLatin1(tab.mName), int(tab.mId), true, true, QVariant()));
    }
    // Connected after the tabs are added, so filling the model does not run TabChanged.
    connect(mMainTabModel, &cTabModel::currentTabChanged, this, &cUserInterfaceDialog::TabChanged);
}

// ---------------------------------------------------------------- lifecycle

void cUserInterfaceDialog::InitialEnquiryComplete()
{
    // May run more than once: what exists is kept, and the connections are unique, so a repeat
    // does not double them.
    if (cExternalControllerManagerBase* const external = GetControlData().GetExternalControllerManager())
    {
        external->InitialEnquiryComplete();
    }
    // Opens two gates: UserProfileInquiryComplete builds nothing before it, and
    // ClearConnectionScreens clears nothing before it.
    mInitialEnquiryComplete = true;
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (Held(mChannelSelectListener) == nullptr)
    {
        char name[64];
        // A longer name would be cut to 63 characters plus the terminator.
        std::snprintf(name, sizeof(name), cUIChannelSelectListener::kNameFormat, int(GetChannelSelectorIndex()));
        const std::string prefix = holder != nullptr ? holder->GetStageBoxPrefix() : std::string();
        cSyscallMessagesPollLocker pollLock;
        mChannelSelectListener =
            new cUIChannelSelectListener(name, GetChannelSelectorName().Text(), this, prefix);
    }
    // Lets the next completed profile inquiry build the user interface again after this enquiry.
    mUserProfileInquiryHandled = false;
    // The QWidget forms lie over the main widget: a program without one (no window, or no widget
    // application) hosts none.
    cLegacyWidgetManager* const legacy = cLegacyWidgetManager::Instance();
    // The cast tells a widget application from a plain GUI or core one, in which a QWidget cannot
    // be made.
    if (!mLegacyForms && legacy != nullptr && legacy->GetParentWidget() != nullptr &&
        qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    {
        mLegacyForms = std::make_unique<cLegacyForms>(legacy, GetPosition(), &GetControlData());
        // The legacy form getters gave null up to here, so their readers must ask again.
        emit menuHandlersChanged();
    }
    if (holder == nullptr)
    {
        return;
    }
    cUIUserProfileManager* const profiles = holder->GetUserProfileManager();
    if (profiles != nullptr)
    {
        // Queued and unique together: the slot runs from the event loop, and a repeated enquiry
        // adds no second call.
        connect(profiles, &cUIUserProfileManager::UserProfileInquiryComplete, this,
                &cUserInterfaceDialog::UserProfileInquiryComplete,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        connect(profiles, &cUIUserProfileManager::PermissionChanged, this, &cUserInterfaceDialog::PermissionChanged,
                Qt::UniqueConnection);
    }
    // Queued: the pages that hear the new configuration take it before they hear a new selection.
    connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
            &cUserInterfaceDialog::MixerConfigurationChanged,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    if (cUtilitySwitchManager* const utility = holder->GetUtilitySwitchManager())
    {
        connect(utility, &cUtilitySwitchManager::showHelpChanged, this,
                &cUserInterfaceDialog::HardwareHelpSwitchPressed, Qt::UniqueConnection);
    }
    if (cQtBooleanSwitchDriver* const surfaceLock = holder->GetSurfaceLockDriver())
    {
        connect(surfaceLock, &cQtBooleanSwitchDriver::valueChanged, this, &cUserInterfaceDialog::SurfaceLockChanged,
                Qt::UniqueConnection);
    }
    if (profiles == nullptr)
    {
        // The holder's enquiry makes the profiles: before it there is no inquiry to follow.
        DEBUG_ERR_TRACE("No user profiles before the holder's enquiry: no inquiry to wait for");
        return;
    }
    // The inquiry may have ended before the connection was made, and its signal would then be
    // missed. Should a queued signal still come too, mUserProfileInquiryHandled stops the second
    // build.
    if (profiles->IsUserProfileInquiryComplete())
    {
        UserProfileInquiryComplete();
    }
}

void cUserInterfaceDialog::UserProfileInquiryComplete()
{
    // Acts once per InitialEnquiryComplete, and not before the first one.
    if (mUserProfileInquiryHandled || !mInitialEnquiryComplete)
    {
        return;
    }
    // Set before the build, so that a signal arriving during it does not start another.
    mUserProfileInquiryHandled = true;
    SyscallSetStartTicks(true);
    CreateUserInterface();
}

// The notification area gets its proxy before its drivers are made, and the back ends exist before
// either.
void cUserInterfaceDialog::CreateUserInterface()
{
    CreateBackends();
    ConnectHelpHideSignals();
    AttachNotificationArea();
    mNotificationArea->CreateDrivers();
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        // The proxy is made again after a release.
        connect(holder, &cUIManagerHolder::managersChanged, this, &cUserInterfaceDialog::AttachNotificationArea,
                Qt::UniqueConnection);
    }
    DEBUG_TRACE("UID Complete in: %lld ms", static_cast<long long>(QDateTime::currentMSecsSinceEpoch() -
                                                                     cUIManagerHolder::GetApplicationStartTime()));
}

// Mostly sets up how the back ends are to be made; they come into being when first resolved. The
// FX menu handler and the system status are resolved here at once.
void cUserInterfaceDialog::CreateBackends()
{
    std::cout << "void cUserInterfaceDialog::CreateBackends()" << " on thread 0x" << std::hex
              << reinterpret_cast<quintptr>(QThread::currentThreadId()) << std::dec << std::endl;
    const cControlData& data = GetControlData();
    // The cast makes the template deduce QObject* as the parent type and not the dialog's own
    // class.
    MakeOnce<LazyQObjectWithNetObjects>(mBankView, data, static_cast<QObject*>(this));
    MakeOnce<LazyQObjectWithNetObjects>(mProcessing, data, static_cast<QObject*>(this));
    MakeOnce<LazyQObjectWithNetObjects>(mFXMenuHandler, data, static_cast<QObject*>(this));
    mFXMenuHandler.Resolve();
    MakeOnce<LazyQObjectWithNetObjects>(mIO, data, static_cast<QObject*>(this));
    {
        cUIManagerHolder* const holder = cUIManagerHolder::Instance();
        cSafesModelManager* const safes = holder != nullptr ? holder->GetSafesModelManager() : nullptr;
        // The scenes page is set up even without a holder, with null in place of the three
        // managers.
        MakeOnce<LazyQObjectWithNetObjects>(mScenes, data, safes != nullptr ? safes->GetSceneSafeManager() : nullptr,
                                            holder != nullptr ? holder->GetRoleManager() : nullptr,
                                            holder != nullptr ? holder->GetSceneManagerClient() : nullptr,
                                            static_cast<QObject*>(this));
    }
    MakeOnce<LazyQObjectWithScannedNetObjects>(mGanging, data, static_cast<QObject*>(this));
    MakeOnce<LazyQObjectWithNetObjects>(mSetup, data, static_cast<QObject*>(this));
    MakeOnce<LazyQObjectWithNetObjects>(mEventLog, false, data, static_cast<QObject*>(this));
    MakeOnce<LazyQObjectWithNetObjects>(mSystemStatus, data, static_cast<QObject*>(this));
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        // The holder is given Left or Right, so a screen at position Other registers as Left.
        holder->SetSystemStatusBackend(GetPosition() == nTouchScreen::Right ? nTouchScreen::Right : nTouchScreen::Left,
                                       mSystemStatus.Resolve());
    }
    else
    {
        // Made in this case too, so later code finds it whether or not a holder exists.
        mSystemStatus.Resolve();
    }
    // std::ref hands over the dialog's own two members, so the utility page and the dialog share
    // one event log and one system status.
    MakeOnce<LazyQObjectWithNetObjects>(mUtility, data, std::ref(mEventLog), std::ref(mSystemStatus),
                                                static_cast<QObject*>(this));
    MakeOnce<LazyQObjectWithNetObjects>(mRouting, data, static_cast<QObject*>(this));
    MakeOnce<LazyQObjectWithNetObjects>(mWest, data, static_cast<QObject*>(this));
    MakeOnce<LazyQObjectWithNetObjects>(mSouth, data, static_cast<QObject*>(this));
    MakeOnce<LazyQObjectWithNetObjects>(mEast, data, static_cast<QObject*>(this));
    MakeOnce<LazyQObject>(mNameAndColourPopup, data, static_cast<QObject*>(this), false);
    MakeOnce<LazyQObject>(mRTALibraryPopup, data, static_cast<QObject*>(this), nLibrary::TYPE_RTA);
    // Survives a second call; it is deleted in the destructor.
    if (mSoftRotaryManager == nullptr)
    {
        cSyscallMessagesPollLocker pollLock;
        mSoftRotaryManager = new cTFTSoftRotaryManager(GetPosition());
    }
    // After the last back end is set up, because the signal makes readers call the getters
    // straight away.
    mReady = true;
    emit menuHandlersChanged();
}

void cUserInterfaceDialog::ResolveBackends()
{
    mBankView.Resolve();
    mProcessing.Resolve();
    mFXMenuHandler.Resolve();
    mIO.Resolve();
    mScenes.Resolve();
    mGanging.Resolve();
    mSetup.Resolve();
    mEventLog.Resolve();
    mSystemStatus.Resolve();
    mUtility.Resolve();
    mRouting.Resolve();
    mWest.Resolve();
    mSouth.Resolve();
    // Through its getter, as this back end needs Setup besides being made.
    GetEastFormBackend();
    mNameAndColourPopup.Resolve();
}

// Use this and not mEast.Resolve(): it runs Setup on a back end that has not had it, which
// includes one made again after a release.
cEastFormBackend* cUserInterfaceDialog::GetEastFormBackend()
{
    cEastFormBackend* const east = mEast.Resolve();
    if (east != nullptr && !east->IsSetUp())
    {
        east->Setup();
    }
    return east;
}

// Leaves the event log, the system status, the FX menu handler and the two popups alone. The
// destructor and DestroyDrivers see to the first three.
void cUserInterfaceDialog::ReleasePageBackends()
{
    mProcessing.Release();
    mBankView.Release();
    mSetup.Release();
    mUtility.Release();
    mIO.Release();
    mScenes.Release();
    mGanging.Release();
    mRouting.Release();
    mWest.Release();
    mEast.Release();
    mSouth.Release();
}

// Unlike DeleteMenuHandlers it keeps mReady as it is and sends no signal.
void cUserInterfaceDialog::Unload()
{
    ReleasePageBackends();
}

// The argument has no effect.
void cUserInterfaceDialog::DeleteMenuHandlers(bool)
{
    ReleasePageBackends();
    mReady = false;
    emit menuHandlersChanged();
}

void cUserInterfaceDialog::ClearUI()
{
    // Link building stops first, as the pages whose objects may be waiting for links are released
    // below.
    if (gSystemBuilder != nullptr)
    {
        gSystemBuilder->AbortAllLinksAndExitbusy();
    }
    if (mHelpViewer != nullptr)
    {
        // The object lives on until the event loop turns, but the pointer is cleared now, so help
        // calls do nothing from here on.
        mHelpViewer->deleteLater();
        mHelpViewer = nullptr;
    }
    // Held to the end of the method, so the pages are released with the message poll kept out.
    cSyscallMessagesPollLocker pollLock;
    if (mUnconnectedRootFormBackend != nullptr)
    {
        std::exchange(mUnconnectedRootFormBackend, nullptr)->deleteLater();
    }
    ReleasePageBackends();
    mReady = false;
    emit menuHandlersChanged();
}

void cUserInterfaceDialog::DestroyDrivers()
{
    mEventLog.Release();
    if (cFXMenuHandler* const handler = Held(mFXMenuHandler))
    {
        // Cleared before the teardown starts, so a reader cannot get hold of a handler that is
        // going away.
        mFXMenuHandler = nullptr;
        handler->DestroyDrivers();
        delete handler;
    }
    ReleasePageBackends();
    // Stops its drivers but keeps the object, which the destructor deletes.
    if (mSoftRotaryManager != nullptr)
    {
        mSoftRotaryManager->DestroyDrivers();
    }
    if (mLegacyForms)
    {
        mLegacyForms->DestroyDrivers();
    }
    mNotificationArea->DestroyDrivers();
    mDriversDestroyed = true;
}

void cUserInterfaceDialog::SetReady(bool ready)
{
    // Silent when nothing changes. The other methods that set mReady directly send the signal
    // regardless.
    if (ready != mReady)
    {
        mReady = ready;
        emit menuHandlersChanged();
    }
}

void cUserInterfaceDialog::SetConnectionFailed(bool failed)
{
    if (failed != mConnectionFailed)
    {
        mConnectionFailed = failed;
        emit connectionFailedChanged();
    }
}

// Whatever is set here is later passed to deleteLater by ClearUI or ShowConnectionFailedScreen, so
// it must be an object they may delete.
void cUserInterfaceDialog::SetUnconnectedRootFormBackend(QObject* backend)
{
    if (backend != mUnconnectedRootFormBackend)
    {
        mUnconnectedRootFormBackend = backend;
        emit connectionFailedChanged();
    }
}

// ---------------------------------------------------------------- tabs

bool cUserInterfaceDialog::IsKnownTabId(int tabId)
{
    // Depends on TFT_STATE_RADIO_SWITCH_NONE being the highest id; a tab numbered above it would
    // be refused.
    if (tabId < 0 || tabId > int(TFT_STATE_RADIO_SWITCH_NONE))
    {
        DEBUG_ERR_TRACE("Unknown tab id %d", tabId);
        return false;
    }
    return true;
}

// Moves the tab bar; the model's currentTabChanged then leads to TabChanged, which does the
// recording.
void cUserInterfaceDialog::SetTFTState(eTFTSwitchStates state)
{
    if (IsKnownTabId(int(state)))
    {
        mMainTabModel->setCurrentTabId(int(state));
    }
}

cUserInterfaceDialog::eTFTSwitchStates cUserInterfaceDialog::GetTFTState() const
{
    // Asks the model and not mCurrentTFTSwitchState, which stays behind while transitions are
    // disabled. No current tab counts as Bank.
    cTabInfo* const tab = mMainTabModel != nullptr ? mMainTabModel->currentTab() : nullptr;
    return tab != nullptr ? eTFTSwitchStates(tab->tabId()) : TFT_STATE_RADIO_SWITCH_NONE;
}

// Processing and Routing depend on the channel, and having none rules out both. The other known
// tabs can be shown without one.
bool cUserInterfaceDialog::CanShowTab(cChannel* channel, eTFTSwitchStates state)
{
    switch (state)
    {
    case TFT_STATE_RADIO_SWITCH_PROCESSING:
        // A DCA or PAFL channel has no processing page, yet passes the routing test below.
        return channel != nullptr && channel->GetChannelStripType() != DCA_CHANNEL && !channel->IsPAFL();
    case TFT_STATE_RADIO_SWITCH_ROUTING:
        // The reverse case: a MIDI channel is turned away from routing but not from processing.
        return channel != nullptr && channel->GetChannelStripType() != MIDI_CHANNEL;
    default:
        return int(state) >= 0 && int(state) <= int(TFT_STATE_RADIO_SWITCH_NONE);
    }
}

// Ask after CanShowTab has refused: a null channel gives "No Selected Channel" here whatever the
// tab. A DCA channel on Processing gives "No Processing on Selected Channel".
QString cUserInterfaceDialog::CantShowTabReason(cChannel* channel, eTFTSwitchStates state)
{
    if (channel == nullptr)
    {
        return QStringLiteral("No Selected Channel");
    }
    if (state == TFT_STATE_RADIO_SWITCH_PROCESSING && !CanShowTab(channel, state))
    {
        return QStringLiteral("No Processing on Selected Channel");
    }
    if (state == TFT_STATE_RADIO_SWITCH_ROUTING && !CanShowTab(channel, state))
    {
        return QStringLiteral("No Routing on Selected Channel");
    }
    return QString();
}

bool cUserInterfaceDialog::IsSelDriven(eTFTSwitchStates state)
{
    return state == TFT_STATE_RADIO_SWITCH_PROCESSING || state == TFT_STATE_RADIO_SWITCH_ROUTING;
}

// Remembers the tab the user wanted, for ChangeChannel to return to when a channel that can show
// it is selected.
void cUserInterfaceDialog::SetCachedTab(int tabId)
{
    mCachedTabId = tabId;
    mCachedTabValid = true;
    emit cachedTabIdChanged();
}

void cUserInterfaceDialog::DropCachedTab()
{
    // The id stays behind, so mCachedTabId means nothing unless mCachedTabValid is checked with
    // it.
    mCachedTabValid = false;
    emit cachedTabIdChanged();
}

void cUserInterfaceDialog::RecordTab(int tabId)
{
    // One pending tab is kept, the latest: Routing followed by Meters leaves Meters for
    // ApplyPendingTab.
    if (mScreenTransitionDisabled)
    {
        mTabChangePending = true;
        mPendingTabId = tabId;
    }
    else
    {
        mCurrentTFTSwitchState = eTFTSwitchStates(tabId);
    }
}

void cUserInterfaceDialog::TabChanged(cTabInfo* tab)
{
    if (tab == nullptr)
    {
        DEBUG_ERR_TRACE("No current tab");
        return;
    }
    const int id = tab->tabId();
    if (!IsKnownTabId(id))
    {
        return;
    }
    if (!CanShowTab(mSelectedChannel, eTFTSwitchStates(id)))
    {
        // Cached before Bank is selected, because selecting it runs this method again from inside.
        // For Bank that inner call finds neither condition below true and leaves the cache in
        // place.
        SetCachedTab(id);
        ShowRefusedTab(CantShowTabReason(mSelectedChannel, eTFTSwitchStates(id)));
        // Selecting Bank comes back here for Bank.
        SetTFTState(TFT_STATE_RADIO_SWITCH_NONE);
        RecordTab(TFT_STATE_RADIO_SWITCH_NONE);
        return;
    }
    if (mCachedTabValid)
    {
        // With Processing cached, a successful move to Routing replaces the earlier wish. Reaching
        // the cached tab itself, or Bank, does not drop it.
        const bool swapped = (id == TFT_STATE_RADIO_SWITCH_ROUTING && mCachedTabId == TFT_STATE_RADIO_SWITCH_PROCESSING) ||
                             (id == TFT_STATE_RADIO_SWITCH_PROCESSING && mCachedTabId == TFT_STATE_RADIO_SWITCH_ROUTING);
        // A move to Meters, for example, means the user has gone on; a later channel selection
        // must not pull the screen back.
        const bool elsewhere = id != TFT_STATE_RADIO_SWITCH_PROCESSING && id != TFT_STATE_RADIO_SWITCH_ROUTING &&
                               id != TFT_STATE_RADIO_SWITCH_NONE;
        if (swapped || elsewhere)
        {
            DropCachedTab();
        }
    }
    RecordTab(id);
    // The bubbles belong to the page left, so they are chosen again for the new one.
    if (mHelpActive)
    {
        UpdateHelpBubblesVisible();
    }
}

// Records the state without moving the tab bar.
void cUserInterfaceDialog::TFTSwitchStateChanged(eTFTSwitchStates state)
{
    if (IsKnownTabId(int(state)))
    {
        RecordTab(int(state));
    }
}

void cUserInterfaceDialog::cancelCachedTabId()
{
    DropCachedTab();
}

void cUserInterfaceDialog::ShowRefusedTab(const QString& reason) const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cNotificationPopupProxy* const proxy = holder != nullptr ? holder->GetNotificationProxy() : nullptr;
    if (proxy != nullptr)
    {
        // Every position but Left uses the right-hand popup, so Other shows there.
        emit proxy->newTimedPopup(reason, kRefusedTabMilliseconds, 0,
                                  GetPosition() != nTouchScreen::Left ? cNotificationPopupProxy::Right
                                                                      : cNotificationPopupProxy::Left);
    }
}

// ---------------------------------------------------------------- channel selection

bool cUserInterfaceDialog::HasChannelSelectPermission() const
{
    cUIUserProfileManager* const profiles = UserProfileManager();
    // Without a profile manager there are no restrictions, and selecting is allowed.
    return profiles == nullptr || profiles->GetCurrentUserPermission(nPermissions::CHANNEL_SELECT);
}

void cUserInterfaceDialog::SurfacePermissionBlocked() const
{
    if (cUIUserProfileManager* const profiles = UserProfileManager())
    {
        profiles->SurfacePermissionBlocked();
    }
}

void cUserInterfaceDialog::RequestChannelChange(cChannel* channel)
{
    // Clearing the selection needs no permission; picking a channel does.
    if (channel != nullptr && !HasChannelSelectPermission())
    {
        SurfacePermissionBlocked();
        return;
    }
    if (cUIChannelSelectListener* const listener = Held(mChannelSelectListener))
    {
        // The selector hears the request before ChangeChannel, even when that goes on to hold it
        // back.
        listener->SelectChannel(channel);
    }
    ChangeChannel(channel);
}

// The one place where a selection takes effect. It checks no permission, so requests from a user
// must come through RequestChannelChange.
void cUserInterfaceDialog::ChangeChannel(cChannel* channel)
{
    // Set when communication is lost. The request is then dropped entirely, not kept as pending.
    if (mChannelChangesBlocked)
    {
        return;
    }
    // Noted before the test below, so the latest request made during a recall or a lock is the one
    // replayed afterwards.
    mPendingChannel = channel;
    if (mShowRecalling || mSurfaceLocked)
    {
        return;
    }
    mSelectedChannel = channel;
    // The key is kept beside the pointer because a channel object can come to stand for another
    // strip; MixerConfigurationChanged compares the two.
    mSelectedKey = channel != nullptr ? channel->GetKey() : sChannelStripKey();
    emit selectedChannelChanged(channel);
    const eTFTSwitchStates current = GetTFTState();
    // On Processing, choosing a DCA channel caches Processing and shows Bank. Choosing an input
    // channel next takes the branch below, back to Processing.
    if (!CanShowTab(channel, current))
    {
        SetCachedTab(int(current));
        SetTFTState(TFT_STATE_RADIO_SWITCH_NONE);
    }
    else if (current == TFT_STATE_RADIO_SWITCH_NONE && mCachedTabValid && mCachedTabId >= 0 &&
             mCachedTabId <= int(TFT_STATE_RADIO_SWITCH_NONE) && CanShowTab(channel, eTFTSwitchStates(mCachedTabId)))
    {
        const int cached = mCachedTabId;
        // Invalidated before the tab is set, as that call runs TabChanged, which should find the
        // wish already fulfilled. The id was copied first for the same reason.
        mCachedTabValid = false;
        SetTFTState(eTFTSwitchStates(cached));
        emit cachedTabIdChanged();
    }
}

void cUserInterfaceDialog::MixerConfigurationChanged()
{
    cChannel* const selected = mSelectedChannel;
    // Nothing to follow when no channel is selected or the object still stands for the strip it
    // was chosen as.
    if (selected == nullptr || (selected->IsValid() && IsSameStripKey(selected->GetKey(), mSelectedKey)))
    {
        return;
    }
    // The row now holds another strip (the first FX send where an aux was): the selection moves to
    // the strip it was made on, or to none when that strip is gone, and the selector hears it, as
    // its mix number changed too.
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    cChannel* const followed = channels != nullptr ? channels->GetChannel(mSelectedKey) : nullptr;
    if (cUIChannelSelectListener* const listener = Held(mChannelSelectListener))
    {
        listener->SelectChannel(followed);
    }
    // Calls ChangeChannel directly: the user picked nothing new, so no permission is asked for.
    ChangeChannel(followed);
}

void cUserInterfaceDialog::PermissionChanged(bool newValue, nPermissions::eUserPermissions permission)
{
    // Losing the right to select clears the selection; getting it back restores nothing.
    if (permission != nPermissions::CHANNEL_SELECT || newValue)
    {
        return;
    }
    if (cUIChannelSelectListener* const listener = Held(mChannelSelectListener))
    {
        listener->SelectChannel(nullptr);
    }
    ChangeChannel(nullptr);
}

void cUserInterfaceDialog::SurfaceLockChanged(bool locked)
{
    if (locked == mSurfaceLocked)
    {
        return;
    }
    // Must be up to date before the ChangeChannel call below, which would otherwise just note the
    // channel and return.
    mSurfaceLocked = locked;
    cUIChannelSelectListener* const listener = Held(mChannelSelectListener);
    if (locked)
    {
        if (listener != nullptr)
        {
            // Clears the surface's selector alone; the dialog's selected channel and its page stay
            // on the screen during the lock.
            listener->SelectChannel(nullptr);
        }
        // If nothing is requested during the lock, unlocking brings back the same channel. A
        // request made meanwhile overwrites this.
        mPendingChannel = mSelectedChannel;
        return;
    }
    // The permission may have gone during the lock. The lock still ends, but the pending channel
    // is not applied.
    if (mPendingChannel != nullptr && !HasChannelSelectPermission())
    {
        SurfacePermissionBlocked();
        return;
    }
    if (listener != nullptr)
    {
        listener->SelectChannel(mPendingChannel);
    }
    ChangeChannel(mPendingChannel);
}

void cUserInterfaceDialog::ChangeProcessingTab(cProcessingTabs::eTab tab)
{
    // Tested first, so a request without a channel does not cause the processing back end to be
    // made.
    if (mSelectedChannel == nullptr)
    {
        return;
    }
    if (cProcessingFormBackend* const processing = mProcessing.Resolve())
    {
        processing->ChangeProcessingTab(tab);
    }
}

// ---------------------------------------------------------------- screen states

void cUserInterfaceDialog::setScreenState(cScreen::eScreenState state)
{
    if (mScreenTransitionDisabled)
    {
        // Brightness control is connected even while transitions are disabled, but just on a setup
        // back end that already exists; no page is made and no tab changes.
        if (state == cScreen::TFT_BRIGHTNESS_SCREEN_STATE)
        {
            if (cSetupFormBackend* const setup = Held(mSetup))
            {
                setup->ConnectTouchScreenBacklightBrightnessControl();
            }
        }
        return;
    }
    // This test must stay ahead of the table lookup below, which uses the state as an index.
    if (int(state) < 0 || int(state) >= int(cScreen::NUMBER_OF_SCREEN_STATE))
    {
        DEBUG_ERR_TRACE("Unknown screen state %d", int(state));
        return;
    }
    switch (kScreenStateRoutes[state].mTarget)
    {
    case ROUTE_NONE:
        return;
    case ROUTE_SETUP:
        if (cSetupFormBackend* const setup = mSetup.Resolve())
        {
            // The back end takes its state before the tab appears, so the page opens in the right
            // place. Utility and Scenes work the same way.
            setup->SetScreenState(state);
            SetTFTState(TFT_STATE_RADIO_SWITCH_SETUP);
            if (state == cScreen::TFT_BRIGHTNESS_SCREEN_STATE)
            {
                setup->ConnectTouchScreenBacklightBrightnessControl();
            }
        }
        return;
    case ROUTE_UTILITY:
        if (cUtilityFormBackend* const utility = mUtility.Resolve())
        {
            utility->SetScreenState(state);
            SetTFTState(TFT_STATE_RADIO_SWITCH_UTILITY);
        }
        return;
    case ROUTE_IO:
        if (cIOFormBackend* const io = mIO.Resolve())
        {
            // The I/O back end passes the request on to its page by signal, which only a page shown
            // hears: the tab first.
            SetTFTState(TFT_STATE_RADIO_SWITCH_IO);
            io->SetScreenState(state);
        }
        return;
    case ROUTE_SCENES:
        if (cScenesFormBackend* const scenes = mScenes.Resolve())
        {
            scenes->SetScreenState(state);
            SetTFTState(TFT_STATE_RADIO_SWITCH_SCENES);
        }
        return;
    }
}

void cUserInterfaceDialog::showHomeScreen()
{
    if (mScreenTransitionDisabled)
    {
        return;
    }
    if (cUtilityFormBackend* const utility = mUtility.Resolve())
    {
        utility->SetScreenState(cScreen::HOME_SCREEN_STATE);
    }
    // Outside the test, so the tab changes even if no utility back end could be had.
    SetTFTState(TFT_STATE_RADIO_SWITCH_UTILITY);
}

void cUserInterfaceDialog::showSceneUpdate(nTouchScreen::ePosition position)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // A screen answers for its own position alone, and not in the online editor.
    if (position != GetPosition() || (holder != nullptr && holder->isOnlineEditor()))
    {
        return;
    }
    // Before the transition test: help goes away even when the tab must stay.
    HideHelp();
    if (mScreenTransitionDisabled)
    {
        return;
    }
    if (cScenesFormBackend* const scenes = mScenes.Resolve())
    {
        scenes->SetScreenState(cScreen::SCENES_UPDATE_STATE);
    }
    SetTFTState(TFT_STATE_RADIO_SWITCH_SCENES);
}

// Callers clear mScreenTransitionDisabled first; otherwise RecordTab would just store the tab as
// pending again.
void cUserInterfaceDialog::ApplyPendingTab()
{
    if (!mTabChangePending)
    {
        return;
    }
    mTabChangePending = false;
    // A pending id that has no tab on the bar is dropped.
    const int index = mMainTabModel->indexOf(mPendingTabId);
    if (index >= 0)
    {
        // Goes through TabChanged, so the tab is judged against the channel selected now, not the
        // one selected when it was asked for.
        TabChanged(mMainTabModel->tabs()->at(index));
    }
}

void cUserInterfaceDialog::DisableScreenTransition(bool disable, bool disconnectExternalControl)
{
    if (disable == mScreenTransitionDisabled)
    {
        return;
    }
    mScreenTransitionDisabled = disable;
    // Applies both when transitions are switched off and when they come back.
    if (disconnectExternalControl)
    {
        DisconnectExternalControl();
    }
    if (!disable)
    {
        ApplyPendingTab();
    }
}

QObject* cUserInterfaceDialog::legacySourceSelectForm() const
{
    return mLegacyForms ? mLegacyForms->legacySourceSelectForm() : nullptr;
}

QObject* cUserInterfaceDialog::rolesForm() const
{
    return mLegacyForms ? mLegacyForms->rolesForm() : nullptr;
}

namespace
{
// The insert form an insert holder holds; null for a plain stand-in or a holder of another form.
QObject* HeldInsertForm(QWidget* hosted)
{
    // A qobject_cast of null gives null, so a form not made yet needs no test of its own.
    const auto* const holder = qobject_cast<const cFormHolder*>(hosted);
    return holder != nullptr ? qobject_cast<cInsertForm*>(holder->GetForm()) : nullptr;
}
} // namespace

QObject* cUserInterfaceDialog::legacyInsertAForm() const
{
    return mLegacyForms ? HeldInsertForm(mLegacyForms->legacyInsertAForm()) : nullptr;
}

QObject* cUserInterfaceDialog::legacyInsertBForm() const
{
    return mLegacyForms ? HeldInsertForm(mLegacyForms->legacyInsertBForm()) : nullptr;
}

void cUserInterfaceDialog::DisconnectExternalControl()
{
    if (cExternalControllerManagerBase* const external = GetControlData().GetExternalControllerManager())
    {
        external->DisconnectCurrentWidget();
    }
}

// ---------------------------------------------------------------- show recall

void cUserInterfaceDialog::RecallShowStarted()
{
    // Set first: the selection change, the help update and the help switch all check it.
    mShowRecalling = true;
    emit showRecallingChanged(true);
    if (auto* const setupSwitch = qobject_cast<cUISetupSwitchManager*>(GetSetupSwitchManager()))
    {
        setupSwitch->ExitAnySetupState();
    }
    DisconnectExternalControl();
    // The links queued so far must be made before the pages go, but a builder that never idles
    // must not freeze the screens: the wait is bounded and an overrun traced.
    cShowRecallActivationClient::WaitForIdleSystemBuilder(kBuilderIdleWaitMilliseconds);
    if (cUIChannelSelectListener* const listener = Held(mChannelSelectListener))
    {
        listener->SelectChannel(nullptr);
    }
    // With mShowRecalling set this just makes the pending channel null; the selected channel
    // itself is cleared further down.
    ChangeChannel(nullptr);
    // From here a tab change is recorded as pending and screen states are refused, while the page
    // back ends are released.
    mScreenTransitionDisabled = true;
    HideHelp();
    ReleasePageBackends();
    mReady = false;
    emit menuHandlersChanged();
    mPendingChannel = nullptr;
    mSelectedChannel = nullptr;
    // The bar moves to Bank now. TabChanged can merely note it as pending, and RecallShowComplete
    // applies it.
    SetTFTState(TFT_STATE_RADIO_SWITCH_NONE);
}

void cUserInterfaceDialog::RecallShowComplete()
{
    // Without a recall in progress the call comes down to setting mReady and sending the signal.
    if (mShowRecalling)
    {
        if (cUtilityFormBackend* const utility = Held(mUtility))
        {
            utility->RecallShowComplete();
        }
        // Must be false before ChangeChannel below, which would otherwise hold the channel back
        // again.
        mShowRecalling = false;
        emit showRecallingChanged(false);
        if (mScreenTransitionDisabled)
        {
            // Cleared ahead of ApplyPendingTab for the same reason.
            mScreenTransitionDisabled = false;
            DisconnectExternalControl();
            ApplyPendingTab();
        }
        // The start of the recall set this to null, so a channel here was asked for during the
        // recall.
        cChannel* const pending = mPendingChannel;
        // An empty selection passes without the permission, as in RequestChannelChange.
        if (pending == nullptr || HasChannelSelectPermission())
        {
            if (cUIChannelSelectListener* const listener = Held(mChannelSelectListener))
            {
                listener->SelectChannel(pending);
            }
            ChangeChannel(pending);
        }
        else
        {
            SurfacePermissionBlocked();
        }
    }
    // Last, so the pages are read again when the tab and the channel have settled.
    mReady = true;
    emit menuHandlersChanged();
}

// ---------------------------------------------------------------- connection screens

void cUserInterfaceDialog::ClearConnectionScreens()
{
    // Before the first enquiry the pages have not been built, so there is nothing to clear.
    if (mInitialEnquiryComplete)
    {
        ClearUI();
    }
}

void cUserInterfaceDialog::TransitionToUnconnected()
{
    ClearConnectionScreens();
}

void cUserInterfaceDialog::ShowCancelConnectionScreen()
{
    ClearConnectionScreens();
}

void cUserInterfaceDialog::ShowConnectingToPendrixScreen()
{
    ClearConnectionScreens();
}

void cUserInterfaceDialog::ShowLostCommsScreen(bool, bool, bool)
{
    // Set before clearing, so ChangeChannel ignores requests that arrive meanwhile. The three
    // arguments have no effect.
    mChannelChangesBlocked = true;
    ClearConnectionScreens();
}

void cUserInterfaceDialog::ShowConnectionFailedScreen(int subType)
{
    ClearConnectionScreens();
    // ClearUI has already done this if the enquiry was complete. A failure before that reaches
    // here with the earlier back end still held.
    if (mUnconnectedRootFormBackend != nullptr)
    {
        std::exchange(mUnconnectedRootFormBackend, nullptr)->deleteLater();
    }
    // Made before the signal, so the page finds its back end when it hears of the failure.
    mUnconnectedRootFormBackend = new cUnconnectedRootFormBackend(subType, GetControlData(), this);
    mConnectionFailed = true;
    emit connectionFailedChanged();
}

bool cUserInterfaceDialog::ClearUserEventLogs()
{
    cEventLogFormBackend* const eventLog = Held(mEventLog);
    // False also when there is no event log back end to clear.
    return eventLog != nullptr && eventLog->ClearUserLogs();
}

// ---------------------------------------------------------------- small setters

void cUserInterfaceDialog::setHelpActive(bool active)
{
    // Signals on a real change alone, which keeps a two-way binding from going round in circles.
    // The setters below work the same way.
    if (active != mHelpActive)
    {
        mHelpActive = active;
        emit helpActiveChanged(active);
    }
}

void cUserInterfaceDialog::setListenActive(bool active)
{
    if (active != mListenActive)
    {
        mListenActive = active;
        emit listenActiveChanged(active);
    }
}

void cUserInterfaceDialog::setSetupActive(bool active)
{
    if (active != mSetupActive)
    {
        mSetupActive = active;
        emit setupActiveChanged(active);
    }
}

void cUserInterfaceDialog::setLibActive(bool active)
{
    if (active != mLibActive)
    {
        mLibActive = active;
        emit libActiveChanged(active);
    }
}

void cUserInterfaceDialog::setShowAMMInputAssign(bool show)
{
    if (show != mShowAMMInputAssign)
    {
        mShowAMMInputAssign = show;
        emit showAMMInputAssignChanged(show);
    }
}

// ---------------------------------------------------------------- help

// Without a help viewer every help call does nothing. The bubbles show while the utility switch
// manager's help switch is on and no show is being recalled.
void cUserInterfaceDialog::UpdateHelpBubblesVisible()
{
    if (mHelpViewer == nullptr)
    {
        return;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUtilitySwitchManager* const utility = holder != nullptr ? holder->GetUtilitySwitchManager() : nullptr;
    if (mShowRecalling || utility == nullptr || !utility->showHelp())
    {
        mHelpViewer->Hide();
        return;
    }
    ShowHelpViewer();
}

// The caller must have checked that there is a viewer; this method does not.
void cUserInterfaceDialog::ShowHelpViewer()
{
    // Hiding the bubbles of the page left and choosing the new page's may count the shown ones down
    // to none on the way, which is not the user closing the last one.
    const bool refreshing = std::exchange(mRefreshingHelp, true);
    mHelpViewer->Hide();
    // Between hiding and showing, so that bubbles of the old path are not seen on the new page.
    UpdateHelpPath();
    mHelpViewer->Show();
    mHelpViewer->raise();
    // Puts back the former value and not false, so a nested call does not lift the guard of the
    // outer one.
    mRefreshingHelp = refreshing;
}

void cUserInterfaceDialog::AttachNotificationArea()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    mNotificationArea->Attach(holder != nullptr ? holder->GetNotificationProxy() : nullptr);
}

// Builds the path from the screen's name followed by the tags of the help item back end. On the
// left screen it starts with "LeftScreen", so the two screens can show different help.
void cUserInterfaceDialog::UpdateHelpPath()
{
    if (mHelpViewer == nullptr)
    {
        return;
    }
    QStringList path;
    switch (GetPosition())
    {
    case nTouchScreen::Left:
        path << QStringLiteral("LeftScreen");
        break;
    case nTouchScreen::Right:
        path << QStringLiteral("RightScreen");
        break;
    case nTouchScreen::Other:
        path << QStringLiteral("Other");
        break;
    }
    path << mHelpItemBackend->GetHelpTagList();
    mHelpViewer->SetHelpPath(path);
}

void cUserInterfaceDialog::UpdateHelpBubbles()
{
    // Depends on mHelpActive, while UpdateHelpBubblesVisible looks at the utility switch too: both
    // must be on for bubbles to appear.
    if (mHelpActive)
    {
        UpdateHelpBubblesVisible();
    }
}

void cUserInterfaceDialog::HideHelp()
{
    if (mHelpViewer != nullptr)
    {
        mHelpViewer->Hide();
    }
}

void cUserInterfaceDialog::PushOverrideHelpTag(const QString& tag)
{
    if (mHelpViewer != nullptr)
    {
        // Hidden first, because the bubbles showing were chosen without this tag. Nothing is shown
        // again here, and the two methods below do likewise.
        mHelpViewer->Hide();
        mHelpViewer->PushOverrideHelpTag(tag);
    }
}

void cUserInterfaceDialog::PopOverrideHelpTag()
{
    if (mHelpViewer != nullptr)
    {
        mHelpViewer->Hide();
        mHelpViewer->PopOverrideHelpTag();
    }
}

void cUserInterfaceDialog::RemoveOverrideHelpTag(const QString& tag)
{
    if (mHelpViewer != nullptr)
    {
        mHelpViewer->Hide();
        mHelpViewer->RemoveOverrideHelpTag(tag);
    }
}

void cUserInterfaceDialog::ConnectHelpHideSignals()
{
    // The cast gives null for another kind of setup switch manager, and help is then not tied to
    // it.
    if (auto* const setupSwitch = qobject_cast<cUISetupSwitchManager*>(GetSetupSwitchManager()))
    {
        connect(setupSwitch, &cUISetupSwitchManager::SetupSwitchState, this, &cUserInterfaceDialog::HideHelp,
                Qt::UniqueConnection);
    }
}

void cUserInterfaceDialog::HardwareHelpSwitchPressed(bool pressed)
{
    // Help stays off during a recall as well, when the page back ends have been released.
    if (mHelpViewer == nullptr || mShowRecalling)
    {
        // No help to show: the switch goes off again.
        if (pressed)
        {
            TurnHelpSwitchOff();
        }
        return;
    }
    if (pressed)
    {
        ShowHelpViewer();
    }
    else
    {
        mHelpViewer->Hide();
    }
}

// The viewer's last bubble closed (or its empty state touched): help ends on every screen.
void cUserInterfaceDialog::TurnHelpSwitchOff()
{
    // ShowHelpViewer is between hiding and showing; acting on the signal now would switch help off
    // on a mere change of page.
    if (mRefreshingHelp)
    {
        return;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (cUtilitySwitchManager* const utility = holder != nullptr ? holder->GetUtilitySwitchManager() : nullptr)
    {
        // Goes through the shared switch manager and not straight to this viewer, because the
        // other screen follows the same switch.
        utility->helpButtonReleased();
    }
}

// Here rather than in the target's own moc file: the back-end properties need the classes whole,
// which the header only names. Generated, so found on the include path, not in the tree.
#include <moc_UserInterfaceDialog.cpp>
