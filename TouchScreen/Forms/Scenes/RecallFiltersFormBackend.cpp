/*
 * Carries one scene's recall filters from the client to the grid and back. SetScene clears both
 * received flags and posts the request; the two replies arrive separately, each copying its record
 * and loading its part of the grid, and the second makes the page ready. applyFilter then stores
 * the grid into the same records, sends them and clears the flags, so another apply has to wait
 * for both records again. mScene and the flags tie the grid's contents to one scene.
 */
#include "TouchScreen/Forms/Scenes/RecallFiltersFormBackend.h"

#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Forms/Scenes/SceneInfo.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeFormBackend.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

cRecallFiltersFormBackend::cRecallFiltersFormBackend(cUISceneSafeManager* manager,
                                                     QQmlObjectListModel<cSafesModel>* models, QObject* parent,
                                                     cSceneManagerIntermediateClient* client)
    : QObject(parent), mSceneSafeManager(manager)
{
    mStageBoxFilter.Reset();
    mSurfaceFilter.Reset();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (client == nullptr)
    {
        client = holder != nullptr ? holder->GetSceneManagerClient() : nullptr;
    }
    // A rebuilt grid no longer holds what was loaded: the page closes without applying.
    if (holder != nullptr)
    {
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cRecallFiltersFormBackend::invalidateFilter);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cRecallFiltersFormBackend::invalidateFilter);
    }
    mClient = client;
    // Always dirty: the pop-up's Apply is there whenever it is not locked.
    mSceneSafeFormBackend = new cSceneSafeFormBackend(manager, models, cSceneSafeNode::RecallFilter, true, this);
    if (mClient != nullptr)
    {
        connect(mClient, &cSceneManagerIntermediateClient::SurfaceSceneRecallFilterReceived, this,
                &cRecallFiltersFormBackend::SurfaceSceneRecallFilterReceived, Qt::QueuedConnection);
        connect(mClient, &cSceneManagerIntermediateClient::StageBoxSceneRecallFilterReceived, this,
                &cRecallFiltersFormBackend::StageBoxSceneRecallFilterReceived, Qt::QueuedConnection);
    }
    connect(cUserPermissionSource::Notifier(), &cUserPermissionSource::SourceChanged, this,
            &cRecallFiltersFormBackend::FollowPermissionSource);
    FollowPermissionSource();
}

void cRecallFiltersFormBackend::FollowPermissionSource()
{
    // On the first call the connection is still empty and disconnect just returns false. Later it
    // cuts the previous source, so a change there no longer drops this page's records.
    disconnect(mPermissionConnection);
    if (cUserPermissionSource* const source = cUserPermissionSource::Current())
    {
        mPermissionConnection = connect(source, &cUserPermissionSource::PermissionChanged, this,
                                        &cRecallFiltersFormBackend::UserPermissionChanged);
    }
}

void cRecallFiltersFormBackend::UserPermissionChanged(bool hasPermission, nPermissions::eUserPermissions permission)
{
    if (permission == nPermissions::SCENE_EDIT && !hasPermission)
    {
        invalidateFilter();
    }
}

// Takes both flags together so that readyChanged goes out only when their combination changes:
// with the surface record in first, (false, true) emits nothing, and the stage box's (true, true)
// then emits once.
void cRecallFiltersFormBackend::SetReceived(bool stageBox, bool surface)
{
    const bool wasReady = GetReady();
    mStageBoxFilterReceived = stageBox;
    mSurfaceFilterReceived = surface;
    if (wasReady != GetReady())
    {
        emit readyChanged();
    }
}

void cRecallFiltersFormBackend::SetScene(UWORD scene)
{
    // The flags fall before mScene changes, so the old scene's records do not count towards the
    // new one. SetReceived signals only if the page was ready; the emit below also reaches a page
    // that was still waiting.
    SetReceived(false, false);
    // The page shows "Loading..." again for the new scene.
    emit readyChanged();
    // Stored before the request goes out, because the reply slots compare against it: after
    // SetScene(4) and then SetScene(7), a late reply for 4 is dropped.
    mScene = scene;
    if (mClient == nullptr || scene >= cSceneManagerIntermediateClient::kNumberOfScenes)
    {
        DEBUG_ERR_TRACE("No recall filters to fetch for scene %d", int(scene));
        return;
    }
    mClient->PostGetSceneRecallFilters(scene);
    const cSceneInfo* const info = mClient->GetAllScenes()->at(scene);
    mSceneSafeFormBackend->SetTitle(tr("Recall Filter - %1").arg(info != nullptr ? info->GetName() : QString()));
}

void cRecallFiltersFormBackend::SetLocked(bool locked)
{
    mSceneSafeFormBackend->SetLocked(locked);
}

void cRecallFiltersFormBackend::StageBoxSceneRecallFilterReceived(UWORD scene)
{
    // A reply for a scene asked for before (or by another page) must not fill this one.
    if (scene != mScene || mClient == nullptr)
    {
        return;
    }
    {
        // The lock is held for the copy only; the grid is loaded from the copy after it is
        // released.
        cSyscallMessagesPollLocker pollLock;
        mStageBoxFilter = mClient->GetStageBoxData()->GetReceivedRecallFilter();
    }
    mSceneSafeManager->LoadRFInput(mStageBoxFilter);
    mSceneSafeManager->LoadRFMix(mStageBoxFilter);
    mSceneSafeManager->LoadRFFX(mStageBoxFilter);
    mSceneSafeManager->LoadRFFXSend(mStageBoxFilter);
    mSceneSafeManager->LoadRFFXReturn(mStageBoxFilter);
    mSceneSafeManager->LoadRFDCA(mStageBoxFilter);
    mSceneSafeManager->LoadRFOther(mStageBoxFilter);
    // Comes last, so that ready is not signalled before the grid holds this record.
    SetReceived(true, mSurfaceFilterReceived);
}

void cRecallFiltersFormBackend::SurfaceSceneRecallFilterReceived(UWORD scene)
{
    if (scene != mScene || mClient == nullptr)
    {
        return;
    }
    {
        cSyscallMessagesPollLocker pollLock;
        mSurfaceFilter = mClient->GetSurfaceData()->GetReceivedRecallFilter();
    }
    mSceneSafeManager->LoadRFSurface(mSurfaceFilter);
    SetReceived(mStageBoxFilterReceived, true);
}

// Overwrites the record received from the client with the grid's states, so filterIsDirty
// afterwards compares with what was stored here. The reference is to the member, which changes
// with the next store or reply.
const cStageBoxSceneSafesOrRecallFilter& cRecallFiltersFormBackend::GetStageBoxSceneSafesOrRecallFilter()
{
    mSceneSafeManager->StoreRFStageBox(mStageBoxFilter);
    return mStageBoxFilter;
}

const cSurfaceSceneSafesOrRecallFilter& cRecallFiltersFormBackend::GetSurfaceSceneSafesOrRecallFilter()
{
    mSceneSafeManager->StoreRFSurface(mSurfaceFilter);
    return mSurfaceFilter;
}

bool cRecallFiltersFormBackend::applyFilter()
{
    // Being ready also proves that mClient is not null: the flags are raised only by the two
    // received slots, which return early without a client.
    if (!GetReady())
    {
        // Storing the grid now would write the other scene's (or no) filters over this one's.
        DEBUG_ERR_TRACE("Recall filter of scene %d not applied: its records are not both in", int(mScene));
        return false;
    }
    if (!cUserPermissionSource::CurrentUserHasPermission(nPermissions::SCENE_EDIT))
    {
        DEBUG_ERR_TRACE("Recall filter of scene %d not applied: the user may not edit scenes", int(mScene));
        invalidateFilter();
        return false;
    }
    const cStageBoxSceneSafesOrRecallFilter& stageBox = GetStageBoxSceneSafesOrRecallFilter();
    const cSurfaceSceneSafesOrRecallFilter& surface = GetSurfaceSceneSafesOrRecallFilter();
    bool sent = false;
    {
        cSyscallMessagesPollLocker pollLock;
        // Each result has its own variable so that the surface record is sent even when the stage
        // box's is refused; a bare && of the two calls would skip it.
        const bool stageBoxSent = mClient->GetStageBoxData()->SetStageBoxRecallFilter(mScene, stageBox);
        const bool surfaceSent = mClient->GetSurfaceData()->SetSurfaceRecallFilter(mScene, surface);
        sent = stageBoxSent && surfaceSent;
    }
    if (!sent)
    {
        DEBUG_ERR_TRACE("Recall filter of scene %d: the scene data refused it", int(mScene));
    }
    // Signalled, so that a page bound to ready sees that what it shows is spent.
    SetReceived(false, false);
    return sent;
}

// Unlike SetReceived it signals even when the page was not ready, so a page still waiting for its
// records hears of it too.
void cRecallFiltersFormBackend::invalidateFilter()
{
    mStageBoxFilterReceived = false;
    mSurfaceFilterReceived = false;
    emit readyChanged();
}

bool cRecallFiltersFormBackend::filterIsDirty()
{
    // The answer is read from this shared flag after all the checks, so it has to be cleared first
    // or an earlier true would remain.
    RFDirtyCheck::mDirty = false;
    mSceneSafeManager->CheckRFDirtyInput(mStageBoxFilter);
    mSceneSafeManager->CheckRFDirtyMix(mStageBoxFilter);
    mSceneSafeManager->CheckRFDirtyFX(mStageBoxFilter);
    mSceneSafeManager->CheckRFDirtyFXSend(mStageBoxFilter);
    mSceneSafeManager->CheckRFDirtyFXReturn(mStageBoxFilter);
    mSceneSafeManager->CheckRFDirtyDCA(mStageBoxFilter);
    mSceneSafeManager->CheckRFDirtyOther(mStageBoxFilter);
    mSceneSafeManager->CheckRFDirtySurface(mSurfaceFilter);
    return RFDirtyCheck::mDirty;
}
