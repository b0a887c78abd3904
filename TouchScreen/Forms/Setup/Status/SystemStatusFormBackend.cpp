/*
 * Builds one screen's status tree with the console node at the top and keeps the page and the
 * notification indicator informed from it. The constructor makes the nodes first and connects
 * signals last, since ConnectManagers needs mConsole. The text getters store nothing: they ask the
 * managers anew on every call and fall back to a default text when a manager is absent, so the
 * change signals only tell the page to read again. Event log reports go two ways, into a short
 * history here and into the console node. The console's combined status then comes back through
 * StatusChanged, which passes it to the indicator.
 */
#include "TouchScreen/Forms/Setup/Status/SystemStatusFormBackend.h"

#include "Common/Discovery.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/SurfaceDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "Common/TouchScreen/UIManagers/NotificationWidgetState.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "Common/VXBoxIdentificationBase.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/DateTimeNTPClient.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Status/ConsoleSystemNode.h"
#include "TouchScreen/Forms/Setup/Status/IOPortSubsystemNode.h"
#include "TouchScreen/Forms/Setup/Status/KQSubsystemNode.h"
#include "TouchScreen/Forms/Setup/Status/StatusMessage.h"

#include <QDateTime>
#include <QDebug>

namespace
{
// The hub's ports, each the primary of a cascaded pair.
const QList<cKessrinStatusManager::eKessrinDevice> kHubPorts = {
    cKessrinStatusManager::KQ_1_PRIMARY, cKessrinStatusManager::KQ_2_PRIMARY, cKessrinStatusManager::KQ_3_PRIMARY,
    cKessrinStatusManager::KQ_4_PRIMARY};
// A half-open range, so the loop over it runs for ports 0 and 1. Status manager 0 serves the hub,
// which is why port 0 takes manager 1 and port 1 takes manager 2.
constexpr UBYTE kFirstIOPort = 0;
constexpr UBYTE kEndIOPort = 2;

// Falls back to unit type 0 while discovery or its stage box object is absent, so the tree can be
// built without them. The constructor asks once and hands the answer to the console node.
eUnitType StageBoxUnitType()
{
    const cDiscovery* const discovery = cDiscovery::Instance();
    const cDiscoveryObjectBase* const stageBox = discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr;
    return stageBox != nullptr ? stageBox->GetUnitType() : eUnitType(0);
}

// Appends first and then drops from the front, so the newest report is always kept and the order
// stays oldest to newest. With 64 kept, the 65th report pushes out the first.
template <typename tReport>
void Keep(QList<tReport>& reports, const tReport& report)
{
    reports.append(report);
    while (reports.size() > cSystemStatusFormBackend::kReportsKept)
    {
        reports.removeFirst();
    }
}
} // namespace

cSystemStatusFormBackend::cSystemStatusFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData), mClock(this), mModel(new SystemNodeList(this))
{
    setObjectName(controlData.ApplyObjectNamePrefix(QStringLiteral("System StatusBackend")));
    // Only the interval is set here. The clock starts in setVisible, so a page that was never
    // shown causes no ticks.
    mClock.setInterval(kClockMilliseconds);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cTouchScreenKessrinStatusManager* const ulvrin = holder != nullptr ? holder->GetKessrinStatusManager(0) : nullptr;
    std::vector<cTouchScreenKessrinStatusManager*> ports;
    for (UBYTE port = kFirstIOPort; port < kEndIOPort; ++port)
    {
        // A missing manager still takes its place as null, so the index in the vector stays equal
        // to the port number.
        ports.push_back(holder != nullptr ? holder->GetKessrinStatusManager(port + 1) : nullptr);
    }
    cUIOptionCardManager* const cards = holder != nullptr ? holder->GetOptionCardManager() : nullptr;
    cIOPortSubsystemNode* ioPorts = nullptr;
    {
        // The nodes that are net objects register as they are made. Their own signals go out under
        // the lock, but nothing outside the new nodes is connected to them yet.
        cSyscallMessagesPollLocker pollLock;
        // The console comes first because the I/O port node takes it as its parent.
        mConsole = new cConsoleSystemNode(ApplyPrefix(GetPosition(), kConsoleName).Text(), StageBoxUnitType(), this);
        ioPorts = new cIOPortSubsystemNode(GetTouchScreenTypeString(GetPosition()), kFirstIOPort, kEndIOPort, ports,
                                           cards, mConsole);
    }
    mConsole->AddChild(new cKQSubsystemNode(ulvrin, kHubPorts, mConsole));
    mConsole->AddChild(ioPorts);
    // Both subsystems already hang below the console when the list gets it, so views of the model
    // never see it without them.
    mModel->append(mConsole);
    ConnectManagers();
}

cSystemStatusFormBackend::~cSystemStatusFormBackend()
{
    // The tree is still alive here, as Qt deletes child objects only in the QObject destructor,
    // after this body. If the holder has already called DestroyDrivers, the console is not asked a
    // second time.
    DestroyDrivers();
}

void cSystemStatusFormBackend::ConnectManagers()
{
    // These two connections need no manager and are made before the holder is checked, so the
    // roll-up and the clock work even without one.
    connect(mConsole, &cSystemNode::combinedStatusChanged, this, &cSystemStatusFormBackend::StatusChanged);
    connect(&mClock, &QTimer::timeout, this, &cSystemStatusFormBackend::UpdateTime);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder == nullptr)
    {
        return;
    }
    if (cUIRoleManager* const roles = holder->GetRoleManager())
    {
        connect(roles, &cUIRoleManager::RoleProfileChanged, this, &cSystemStatusFormBackend::currentRoleChanged);
        // A new role ID can change both the shown name and whether a role is set at all, so it
        // sends both signals. An edited profile changes the name at most.
        connect(roles, &cUIRoleManager::CurrentRoleIDChanged, this, [this] {
            emit currentRoleChanged();
            emit userRoleSetChanged();
        });
    }
    if (cUIUserProfileManager* const users = holder->GetUserProfileManager())
    {
        connect(users, &cUIUserProfileManager::CurrentUserChanged, this, &cSystemStatusFormBackend::currentUserChanged);
        connect(users, &cUIUserProfileManager::UserProfileChanged, this, &cSystemStatusFormBackend::currentUserChanged);
    }
    if (cShowManagerClient* const shows = holder->GetShowManagerClient())
    {
        connect(shows, &cShowManagerClient::ShowRecalled, this, &cSystemStatusFormBackend::lastShowChanged,
                Qt::QueuedConnection);
    }
    if (cSceneManagerIntermediateClient* const scenes = holder->GetSceneManagerClient())
    {
        // Passing this as the context object makes the queued lambda run in this object's thread
        // and drops the connection when the object dies. The scene's number is not passed on.
        connect(
            scenes, &cSceneManagerIntermediateClient::SceneRecalledSignal, this,
            [this](QString name, UWORD) { emit lastSceneChanged(name); }, Qt::QueuedConnection);
    }
}

QString cSystemStatusFormBackend::GetFirmwareVersion() const
{
    // Takes the label out wherever it occurs: "Build. 1.2" would be shown as "1.2".
    return QString::fromLatin1(cVXBoxIdentificationBase::kVersionText).remove(QStringLiteral("Build. "));
}

QString cSystemStatusFormBackend::GetCurrentUser() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIUserProfileManager* const users = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    // Nobody logged in has no name to show.
    if (users == nullptr || users->CurrentUserNeedsLogin())
    {
        return QString();
    }
    const cUserProfileInfo* const user = users->GetCurrentUserProfile();
    return user != nullptr ? user->userName() : QString();
}

bool cSystemStatusFormBackend::IsUserRoleSet() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    const cUIRoleManager* const roles = holder != nullptr ? holder->GetRoleManager() : nullptr;
    // Role ID 0 means that no role is set, the same answer as without a role manager.
    return roles != nullptr && roles->GetCurrentRoleID() != 0;
}

QString cSystemStatusFormBackend::GetCurrentRole() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    const cUIRoleManager* const roles = holder != nullptr ? holder->GetRoleManager() : nullptr;
    if (roles == nullptr)
    {
        return QStringLiteral("Role 0");
    }
    // The name as the profile stores it: at most 8 characters, terminated.
    const QString name = QString::fromLatin1(roles->GetCurrentRoleProfile().mRoleName);
    // A role without a stored name is shown by its ID, so ID 3 gives "Role 3".
    return name.isEmpty() ? QStringLiteral("Role %1").arg(roles->GetCurrentRoleID()) : name;
}

QString cSystemStatusFormBackend::GetLastShow() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    const cShowManagerClient* const shows = holder != nullptr ? holder->GetShowManagerClient() : nullptr;
    return shows != nullptr ? shows->GetCurrentShowName() : QString();
}

QString cSystemStatusFormBackend::GetLastScene() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    const cSceneManagerIntermediateClient* const scenes = holder != nullptr ? holder->GetSceneManagerClient() : nullptr;
    return scenes != nullptr ? scenes->getLastSceneRecalledName() : QString();
}

QString cSystemStatusFormBackend::GetSystemTime() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cDateTimeNTPClient* const clock = holder != nullptr ? holder->GetDateTimeClient() : nullptr;
    // The network time client is preferred; without one the local clock of the machine is shown.
    const QDateTime now = clock != nullptr ? clock->GetDateTime() : QDateTime::currentDateTime();
    return now.toString(QStringLiteral("hh:mm:ss"));
}

void cSystemStatusFormBackend::statusClicked(cStatus* status)
{
    qDebug() << "statusClicked";
    auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner());
    if (status != nullptr && dialog != nullptr)
    {
        dialog->setScreenState(status->GetDesiredScreenState());
    }
}

// Runs on every change of the combined status and only ever reports upwards. Warnings and errors
// look the same to the indicator, and any other state leaves it as it is.
void cSystemStatusFormBackend::StatusChanged()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cNotificationWidgetState* const indicator = holder != nullptr ? holder->GetNotificationManager() : nullptr;
    if (indicator == nullptr)
    {
        return;
    }
    switch (mConsole->combinedStatus())
    {
    case cStatus::DEVICE_INFORMATION:
        indicator->NotificationReported();
        break;
    case cStatus::DEVICE_WARNING:
    case cStatus::DEVICE_ERROR:
        indicator->ErrorReported();
        break;
    default:
        break;
    }
}

// The tick comes every 500 ms, so the shown seconds lag by about half a second at most, and the
// same text is often sent twice. The check matters for direct calls, since the timer itself stops
// when the page is hidden.
void cSystemStatusFormBackend::UpdateTime()
{
    if (mVisible)
    {
        emit systemTimeChanged(GetSystemTime());
    }
}

void cSystemStatusFormBackend::lockSurface()
{
    cSurfaceDiscoveryObjectBase* const surface = cSurfaceDiscovery::Instance()->GetSurfaceDiscoveryObject();
    if (surface == nullptr)
    {
        qDebug() << "lockSurface: no surface";
        return;
    }
    surface->SetSurfaceLock(true);
}

void cSystemStatusFormBackend::setVisible(bool visible)
{
    // Without this check, a repeated show would mark the notifications as checked again and
    // restart the clock's interval.
    if (visible == mVisible)
    {
        return;
    }
    mVisible = visible;
    emit visibleChanged(mVisible);
    if (!mVisible)
    {
        mClock.stop();
        return;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (cNotificationWidgetState* const indicator = holder != nullptr ? holder->GetNotificationManager() : nullptr)
    {
        // Opening the page counts as having looked at the notifications.
        indicator->NotificationsChecked();
    }
    mClock.start();
}

void cSystemStatusFormBackend::NotificationReported(eEventLogSources source, QString text,
                                                    cScreen::eScreenState screenState)
{
    Keep(mNotifications, sNotification{source, text, screenState});
    // No parent: the console's message list adopts it, and lets it go once acknowledged.
    mConsole->AddMessage(
        new cStatusMessage(text, cStatus::DEVICE_INFORMATION, screenState, nullptr, false, true));
}

// The history keeps the source, but the console is not told it: errors from all sources lead to
// the same event log screen.
void cSystemStatusFormBackend::ErrorReported(eEventLogSources source)
{
    Keep(mErrors, source);
    mConsole->AddErrorNotification(cScreen::EVENT_LOG_STAGEBOX_ERROR_STATE);
}

// Clears the console's entry only; the history behind GetErrors stays.
void cSystemStatusFormBackend::ClearErrorNotifications()
{
    mConsole->clearError();
}

void cSystemStatusFormBackend::ShowProblemDeviceStatusPanel()
{
    cSystemNode::FocusWorstChild(mModel);
}

// Hiding and destroying are guarded apart. setVisible does not look at mDriversDestroyed, so a
// page shown again after the first call is still hidden, and its clock stopped, by the next one.
void cSystemStatusFormBackend::DestroyDrivers()
{
    if (mVisible)
    {
        mVisible = false;
        emit visibleChanged(false);
        mClock.stop();
    }
    if (!mDriversDestroyed)
    {
        // Set before the call, so that a nested call cannot reach the console's drivers again.
        mDriversDestroyed = true;
        mConsole->DestroyDrivers();
    }
}
