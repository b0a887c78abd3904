/*
 * Lets the safes grid edit the filters of one role at a time, through a net object linked to that
 * role's stage-box and surface peers. CreateUI builds the net object, the form back end and the
 * pop-up, then links to the current role; ChangeRole moves the links. While the form is shown, a
 * timer asks the net object whether the grid differs and sets the dirty flag, which apply, cancel
 * and a reload clear. Leaving with unapplied edits is refused until answerUnsavedChanges gets an
 * Apply or Discard.
 */
#include "TouchScreen/Forms/Scenes/RoleFilterForm.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeFormBackend.h"

#include <QTimerEvent>

#include <cstdio>

namespace
{
// Roles count from 0 but peer names from 1, so role 0 gives a name ending in 1. The longest name,
// the surface one for role 255, has 35 characters before the prefix and fits the buffer. The
// format must hold exactly one %d.
std::string RolePeer(const std::string& prefix, const char* format, UBYTE role)
{
    char name[64];
    snprintf(name, sizeof(name), format, int(role) + 1);
    return prefix + name;
}
} // namespace

cRoleFilterForm::cRoleFilterForm(const cControlData& controlData, QWidget* parent, cUISceneSafeManager* grid,
                                 QQmlObjectListModel<cSafesModel>* models, cUIRoleManager* roles)
    : cFormBase(controlData, parent)
{
    setObjectName(QStringLiteral("cRoleFilterForm"));
    setGeometry(cQRMScreenScaling::GetScaledGeometry(0, 0, 1160, 822));
    CreateUI(grid, models, roles);
}

cRoleFilterForm::~cRoleFilterForm()
{
    if (mNetObject != nullptr)
    {
        // Deleted by hand because the member's own destruction would come after this body, when
        // the lock is already released.
        cSyscallMessagesPollLocker pollLock;
        mNetObject.reset();
    }
}

std::string cRoleFilterForm::StageBoxPeer(UBYTE role)
{
    return RolePeer(nDiscoveryPrefixes::StageBox(), "Role Scene Safe Manager %d", role);
}

std::string cRoleFilterForm::SurfacePeer(UBYTE role)
{
    return RolePeer(nDiscoveryPrefixes::Surface(), "Surface Role Scene Safe Manager %d", role);
}

void cRoleFilterForm::CreateUI(cUISceneSafeManager* grid, QQmlObjectListModel<cSafesModel>* models,
                               cUIRoleManager* roles)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // A grid passed in switches this lookup off, and the models are then used as given; otherwise
    // both come from the same manager, so that they belong together.
    cSafesModelManager* const safes = holder != nullptr && grid == nullptr ? holder->GetSafesModelManager() : nullptr;
    if (safes != nullptr)
    {
        grid = safes->GetSceneSafeManager();
        models = safes->GetSafesModels();
    }
    if (roles == nullptr && holder != nullptr)
    {
        roles = holder->GetRoleManager();
    }
    if (grid != nullptr)
    {
        const sScreenObjectName name = ApplyPrefix(GetPosition(), kOwnName);
        cSyscallMessagesPollLocker pollLock;
        mNetObject = std::make_unique<tNetObject>(name.Text(), grid);
    }
    else
    {
        DEBUG_ERR_TRACE("No safes grid: the role filter form shows nothing");
    }
    if (mNetObject != nullptr)
    {
        mNetObject->LoadIntoGrid();
    }
    // Must exist before FollowPermissionSource is called below, since that sets the lock on it.
    mSceneSafeFormBackend = new cSceneSafeFormBackend(grid, models, cSceneSafeNode::RoleFilter, false, this);
    mSceneSafeFormBackend->SetTitle(tr("Role Safes"));
    static const sButtonDetail buttons[kButtonSetSize] = {
        {QStringLiteral("Apply"), POSITIVE_ACTION, 0, QStringLiteral("MOMENTARY_GREEN")},
        {QStringLiteral("Discard"), NEGATIVE_ACTION, 0, QStringLiteral("MOMENTARY_RED")},
        {QStringLiteral("Cancel"), NO_ACTION, 0, QStringLiteral("MOMENTARY_DEFAULT")},
        nDialogButtons::EmptyButton(),
    };
    mUnsavedChangesPopup = new cPopupMessage(
        this, tr("Unsaved Changes"),
        tr("There are modifications to the role filters\nwhich have not been applied.\n\nWhat would you like to do?"),
        buttons, WARNING_ICON, true, this, false);
    // The pop-up does not close itself on a button press; ActionPopupResult closes it.
    mUnsavedChangesPopup->SetSelfClosing(false);
    mUnsavedChangesPopup->SetExternalCloseAllowed(false);
    connect(mSceneSafeFormBackend, &cSceneSafeFormBackend::apply, this, &cRoleFilterForm::ApplyPressed);
    connect(mSceneSafeFormBackend, &cSceneSafeFormBackend::cancel, this, &cRoleFilterForm::CancelPressed);
    if (holder != nullptr)
    {
        // Queued, after the grids' rebuild, which the safes-model manager queues first.
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this, &cRoleFilterForm::NewMixerConfiguration,
                Qt::QueuedConnection);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this, &cRoleFilterForm::NewInputConfiguration,
                Qt::QueuedConnection);
    }
    connect(cUserPermissionSource::Notifier(), &cUserPermissionSource::SourceChanged, this,
            &cRoleFilterForm::FollowPermissionSource);
    FollowPermissionSource();
    mRoleID = roles != nullptr ? roles->GetCurrentRoleID() : 0;
    // mRoleID must be set first, as the peer names come from it. Role changes are connected only
    // after this, so ChangeRole has links to take down.
    Link(false);
    if (roles != nullptr)
    {
        connect(roles, &cUIRoleManager::CurrentRoleIDChanged, this, &cRoleFilterForm::ChangeRole);
    }
}

void cRoleFilterForm::FollowPermissionSource()
{
    disconnect(mPermissionConnection);
    if (cUserPermissionSource* const source = cUserPermissionSource::Current())
    {
        mPermissionConnection =
            connect(source, &cUserPermissionSource::PermissionChanged, this, &cRoleFilterForm::UserPermissionChanged);
    }
    // Asked at once, since a new source may answer differently without sending PermissionChanged.
    mSceneSafeFormBackend->SetLocked(!cUserPermissionSource::CurrentUserHasPermission(nPermissions::ROLES));
}

// Names the peers from the present mRoleID, for linking and unlinking alike, so the old links must
// be removed before mRoleID changes.
void cRoleFilterForm::Link(bool remove) const
{
    if (mNetObject != nullptr)
    {
        mNetObject->LinkToManagers(remove, StageBoxPeer(mRoleID).c_str(), SurfacePeer(mRoleID).c_str());
    }
}

void cRoleFilterForm::DestroyDrivers()
{
    if (mNetObject == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    // The check lets this be called twice; the object itself stays until the destructor.
    if (mNetObject->IsRegistered())
    {
        mNetObject->Unregister();
    }
}

void cRoleFilterForm::ApplyPressed()
{
    // The permission may have gone since the page was unlocked: what was edited without it goes.
    if (!cUserPermissionSource::CurrentUserHasPermission(nPermissions::ROLES))
    {
        DEBUG_ERR_TRACE("Role filters not applied: the user may not edit roles");
        mSceneSafeFormBackend->SetLocked(true);
        CancelPressed();
        return;
    }
    if (mNetObject != nullptr)
    {
        mNetObject->ApplyFromGrid();
    }
    mSceneSafeFormBackend->setDirty(false);
}

void cRoleFilterForm::CancelPressed()
{
    if (mNetObject != nullptr)
    {
        mNetObject->CancelIntoGrid();
    }
    mSceneSafeFormBackend->setDirty(false);
}

void cRoleFilterForm::NewMixerConfiguration(bool ShowRestore)
{
    // A show restore brings the role's filters through the links.
    if (ShowRestore)
    {
        return;
    }
    NewInputConfiguration();
}

void cRoleFilterForm::NewInputConfiguration()
{
    if (mNetObject != nullptr)
    {
        mNetObject->LoadIntoGrid();
    }
    mSceneSafeFormBackend->setDirty(false);
}

void cRoleFilterForm::UserPermissionChanged(bool NewPermission, nPermissions::eUserPermissions Permission)
{
    if (Permission == nPermissions::ROLES)
    {
        mSceneSafeFormBackend->SetLocked(!NewPermission);
    }
}

void cRoleFilterForm::ChangeRole(UBYTE role)
{
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Unknown Role ID %d", int(role));
        return;
    }
    if (role == mRoleID)
    {
        return;
    }
    // Edits made for the old role must not be applied to the new one's filters.
    CancelPressed();
    // Going from role 0 to role 1, this unlinks the peers numbered 1, and the call after the
    // assignment links those numbered 2.
    Link(true);
    mRoleID = role;
    Link(false);
}

QObject* cRoleFilterForm::GetSceneSafeFormBackendObject() const
{
    return mSceneSafeFormBackend;
}

void cRoleFilterForm::setShown(bool shown)
{
    if (shown == IsPolling())
    {
        return;
    }
    if (shown)
    {
        AboutToShowForm();
    }
    else
    {
        AboutToHideForm();
    }
}

void cRoleFilterForm::AboutToShowForm()
{
    cFormBase::AboutToShowForm();
    // A second show must not start another timer: its id would replace the first one's, which
    // could then no longer be killed.
    if (mTimerId == 0)
    {
        mTimerId = startTimer(DIRTY_CHECK_INTERVAL, Qt::CoarseTimer);
        emit shownChanged();
    }
}

void cRoleFilterForm::AboutToHideForm()
{
    cFormBase::AboutToHideForm();
    if (mTimerId != 0)
    {
        killTimer(mTimerId);
        mTimerId = 0;
        emit shownChanged();
    }
}

void cRoleFilterForm::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mTimerId || mNetObject == nullptr)
    {
        cFormBase::timerEvent(event);
        return;
    }
    // Set both ways, so an edit that the user undoes by hand clears the flag at the next tick.
    mSceneSafeFormBackend->setDirty(mNetObject->IsDirty());
}

bool cRoleFilterForm::HasUnappliedEdits() const
{
    // The flag can be one interval old, and the timer does not run while the form is hidden, so
    // the net object is asked as well.
    return mSceneSafeFormBackend->GetDirty() || (mNetObject != nullptr && mNetObject->IsDirty());
}

bool cRoleFilterForm::TabCanClose()
{
    if (!HasUnappliedEdits())
    {
        return true;
    }
    // The tab stays for now; the answer comes in at ActionPopupResult, and ResumeTabChange follows
    // if it allows leaving.
    mUnsavedChangesPopup->Display();
    return false;
}

bool cRoleFilterForm::leaveRequested()
{
    if (!HasUnappliedEdits())
    {
        return true;
    }
    // The same question as in TabCanClose, put by a signal instead of the pop-up;
    // answerUnsavedChanges takes the answer as a plain int.
    emit unsavedChangesAsked();
    return false;
}

bool cRoleFilterForm::answerUnsavedChanges(int answer)
{
    if (answer == NEGATIVE_ACTION)
    {
        CancelPressed();
    }
    else if (answer == POSITIVE_ACTION)
    {
        // Without the ROLES permission ApplyPressed discards the edits instead, so either way the
        // dirty flag is clear when ResumeTabChange goes out.
        ApplyPressed();
    }
    else
    {
        // "Cancel": the page stays, the edits with it.
        return false;
    }
    emit ResumeTabChange();
    return true;
}

void cRoleFilterForm::ActionPopupResult(cPopupMessage* popup, eMessageResult result)
{
    if (popup != mUnsavedChangesPopup)
    {
        return;
    }
    // Closed before the answer is acted on, since that may emit ResumeTabChange.
    mUnsavedChangesPopup->Close();
    answerUnsavedChanges(int(result));
}
