/*
 * Moves scene safes between a grid that the user edits and a net object linked to the engine and
 * surface managers. Apply takes the grid into the net object; cancel and a new configuration fill
 * the grid from it again. While the page is visible, a timer asks the net object whether there are
 * unapplied changes. The form is locked when the current user lacks the global safes permission.
 */
#include "TouchScreen/Forms/Scenes/GlobalSceneSafesFormBackend.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeFormBackend.h"

#include <QTimerEvent>

#include <string>

cGlobalSceneSafesFormBackend::cGlobalSceneSafesFormBackend(const cControlData& controlData, QObject* parent,
                                                           cUISceneSafeManager* grid,
                                                           QQmlObjectListModel<cSafesModel>* models)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("cGlobalSceneSafesForm"));
    CreateUI(grid, models);
}

cGlobalSceneSafesFormBackend::~cGlobalSceneSafesFormBackend()
{
    // Reset by hand because the member's own destruction would run without the message-poll lock.
    if (mNetObject != nullptr)
    {
        cSyscallMessagesPollLocker pollLock;
        mNetObject.reset();
    }
}

void cGlobalSceneSafesFormBackend::CreateUI(cUISceneSafeManager* grid, QQmlObjectListModel<cSafesModel>* models)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // A grid given by the caller is used with its models; the holder is asked only when there is
    // none.
    cSafesModelManager* const safes = holder != nullptr && grid == nullptr ? holder->GetSafesModelManager() : nullptr;
    if (safes != nullptr)
    {
        grid = safes->GetSceneSafeManager();
        models = safes->GetSafesModels();
    }
    if (grid != nullptr)
    {
        const sScreenObjectName name = ApplyPrefix(GetPosition(), GlobalSafes::kName);
        cSyscallMessagesPollLocker pollLock;
        mNetObject = std::make_unique<tNetObject>(name.Text(), grid);
    }
    else
    {
        DEBUG_ERR_TRACE("No safes grid: the global safes page shows nothing");
    }
    // Made even without a grid, so the other methods can use it without a null test.
    mSceneSafeFormBackend = new cSceneSafeFormBackend(grid, models, cSceneSafeNode::GlobalSafe, false, this);
    mSceneSafeFormBackend->SetTitle(tr("Global Scene Safes"));
    connect(mSceneSafeFormBackend, &cSceneSafeFormBackend::apply, this, &cGlobalSceneSafesFormBackend::apply);
    connect(mSceneSafeFormBackend, &cSceneSafeFormBackend::cancel, this, &cGlobalSceneSafesFormBackend::cancel);
    connect(this, &cGlobalSceneSafesFormBackend::visibleChanged, this,
            &cGlobalSceneSafesFormBackend::visibleChangedSlot);
    if (holder != nullptr)
    {
        // Queued, after the grids' rebuild, which the safes-model manager queues first.
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cGlobalSceneSafesFormBackend::NewMixerConfiguration, Qt::QueuedConnection);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cGlobalSceneSafesFormBackend::NewInputConfiguration, Qt::QueuedConnection);
    }
    connect(cUserPermissionSource::Notifier(), &cUserPermissionSource::SourceChanged, this,
            &cGlobalSceneSafesFormBackend::FollowPermissionSource);
    // The notifier only tells later changes, so the source already in place is picked up here.
    FollowPermissionSource();
    if (mNetObject != nullptr)
    {
        // The grid is filled before the links are made, so it starts from the net object's own
        // values.
        mNetObject->LoadIntoGrid();
        // Kept in named strings, as the pointers from c_str have to stay valid during the call.
        const std::string engine = nDiscoveryPrefixes::StageBox() + kEngineManagerName;
        const std::string surface = nDiscoveryPrefixes::Surface() + kSurfaceManagerName;
        mNetObject->LinkToManagers(false, engine.c_str(), surface.c_str());
    }
}

// Only takes the net object off the network; it lives on until the destructor, so the grid can
// still be compared with it.
void cGlobalSceneSafesFormBackend::DestroyDrivers()
{
    if (mNetObject == nullptr)
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    if (mNetObject->IsRegistered())
    {
        mNetObject->Unregister();
    }
}

void cGlobalSceneSafesFormBackend::FollowPermissionSource()
{
    // Without this an earlier source could go on changing the lock. Before the first connection it
    // does nothing.
    disconnect(mPermissionConnection);
    if (cUserPermissionSource* const source = cUserPermissionSource::Current())
    {
        mPermissionConnection = connect(source, &cUserPermissionSource::PermissionChanged, this,
                                        &cGlobalSceneSafesFormBackend::UserPermissionChanged);
    }
    // PermissionChanged reports later changes only, so the present state is read here.
    mSceneSafeFormBackend->SetLocked(
        !cUserPermissionSource::CurrentUserHasPermission(nPermissions::GLOBAL_SCENE_SAFES_PERMISSION));
}

void cGlobalSceneSafesFormBackend::UserPermissionChanged(bool hasPermission,
                                                         nPermissions::eUserPermissions permission)
{
    if (permission == nPermissions::GLOBAL_SCENE_SAFES_PERMISSION)
    {
        mSceneSafeFormBackend->SetLocked(!hasPermission);
    }
}

bool cGlobalSceneSafesFormBackend::apply()
{
    // The permission may have gone since the page was unlocked.
    if (!cUserPermissionSource::CurrentUserHasPermission(nPermissions::GLOBAL_SCENE_SAFES_PERMISSION))
    {
        DEBUG_ERR_TRACE("Global safes not applied: the user may not change them");
        // Locks the page to match, and the early return leaves the dirty flag as it is because
        // nothing was applied.
        mSceneSafeFormBackend->SetLocked(true);
        return false;
    }
    if (mNetObject != nullptr)
    {
        mNetObject->ApplyFromGrid();
    }
    // Cleared at once instead of at the next timer tick.
    mSceneSafeFormBackend->setDirty(false);
    return true;
}

void cGlobalSceneSafesFormBackend::cancel()
{
    if (mNetObject != nullptr)
    {
        mNetObject->CancelIntoGrid();
    }
    mSceneSafeFormBackend->setDirty(false);
}

void cGlobalSceneSafesFormBackend::NewMixerConfiguration(bool ShowRestore)
{
    // A show restore brings its own safes through the links.
    if (ShowRestore)
    {
        return;
    }
    NewInputConfiguration();
}

void cGlobalSceneSafesFormBackend::NewInputConfiguration()
{
    if (mNetObject != nullptr)
    {
        mNetObject->LoadIntoGrid();
    }
    // The grid has just been loaded afresh, so edits made before the new configuration are gone.
    mSceneSafeFormBackend->setDirty(false);
}

void cGlobalSceneSafesFormBackend::setVisible(bool visible)
{
    if (visible == mVisible)
    {
        return;
    }
    mVisible = visible;
    emit visibleChanged(mVisible);
}

void cGlobalSceneSafesFormBackend::visibleChangedSlot(bool visible)
{
    // An ID of 0 means that no timer runs, so showing the page twice does not start a second one.
    if (visible && mTimerId == 0)
    {
        mTimerId = startTimer(kDirtyCheckInterval, Qt::CoarseTimer);
    }
    else if (!visible && mTimerId != 0)
    {
        killTimer(mTimerId);
        mTimerId = 0;
    }
}

void cGlobalSceneSafesFormBackend::timerEvent(QTimerEvent* event)
{
    // Another timer's event goes to the base class, as does a tick when there is no net object to
    // ask.
    if (event->timerId() != mTimerId || mNetObject == nullptr)
    {
        QObject::timerEvent(event);
        return;
    }
    mSceneSafeFormBackend->setDirty(mNetObject->IsDirty());
}

bool cGlobalSceneSafesFormBackend::TabCanClose() const
{
    if (mSceneSafeFormBackend->GetDirty())
    {
        return false;
    }
    // The flag can be up to one timer interval old, so the net object is asked directly as well.
    return mNetObject == nullptr || !mNetObject->IsDirty();
}
