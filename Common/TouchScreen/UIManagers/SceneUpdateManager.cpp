/*
 * Turns a choice made scene by scene into the list of numbers the scene client is asked to update,
 * and tells the UI when the update is over. The choice lives in the decorated model mScenes: the
 * select slots write it by row, UpdateModelData withdraws it from scenes that may no longer be
 * chosen, and applyUpdate reads it back. Row numbers hold only for the current source, which
 * setViewingCueList switches between all scenes and the cue list. The end of an update comes back
 * through the client's signals and leaves as updateComplete.
 */
#include "Common/TouchScreen/UIManagers/SceneUpdateManager.h"

#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Scenes/ManualUpdateSafesPopup.h"

cSceneUpdateManager::cSceneUpdateManager(cSceneManagerIntermediateClient* client, cUISceneSafeManager* safeManager,
                                         QObject* parent, cNotificationPopupProxy* popups)
    : QObject(parent), mClient(client), mPopups(popups)
{
    // Arguments of queued signals go through Qt's meta-type system, and
    // LastRecalledSceneNumberChangedSignal is connected queued with a UWORD.
    qRegisterMetaType<UWORD>("UWORD");
    // Without a holder the pointer stays null, and SceneUpdateCompleteSlot then leaves out the
    // pop-up.
    if (mPopups == nullptr && cUIManagerHolder::Instance() != nullptr)
    {
        mPopups = cUIManagerHolder::Instance()->GetNotificationProxy();
    }
    // 0xFFFF counts as no scene recalled yet; the flag then stays false until
    // LastSceneRecalledChanged first runs.
    mValidLastSceneRecalled = client->GetLastSceneRecalled() != 0xFFFF;
    mScenes = new UpdateModel({QByteArray(kSelectedRoleName)}, this);
    mScenes->setSourceModel(client->GetAllScenes());
    // Connected to the list of all scenes and left so when the view changes, so the rows
    // UpdateModelData receives are rows of that list.
    connect(client->GetAllScenes(), &QAbstractItemModel::dataChanged, this, &cSceneUpdateManager::UpdateModelData);
    // Filters on the choice itself, the first role mScenes adds, so mScenes has to exist by now.
    mScenesToUpdate = new cBooleanRoleFilterModel(mScenes->FirstDecorationRole(), this, mScenes);
    mManualUpdateSafes = new cManualUpdateSafesPopup(safeManager, this);
    mBlockingWidget = new cSceneUpdateBlockingWidget(this, this);
    // Comes last, when all the objects the slots use have been made.
    ConnectSignalSlots();
}

void cSceneUpdateManager::ConnectSignalSlots()
{
    connect(mClient, &cSceneManagerIntermediateClient::ScenesUpdateCompleteSignal, this,
            &cSceneUpdateManager::SceneUpdateCompleteSlot);
    // Queued by name, so the slot runs from the event loop and not inside the client's emit, even
    // on the same thread.
    connect(mClient, &cSceneManagerIntermediateClient::LastRecalledSceneNumberChangedSignal, this,
            &cSceneUpdateManager::LastSceneRecalledChanged, Qt::QueuedConnection);
    connect(mClient, &cSceneManagerIntermediateClient::AutoUpdateStatusChangedSignal, this,
            &cSceneUpdateManager::AutoUpdateStatusChangedSlot);
}

QObject* cSceneUpdateManager::GetManualUpdateSafesObject() const
{
    return mManualUpdateSafes;
}

QObject* cSceneUpdateManager::GetScenesObject() const
{
    return mScenes;
}

QObject* cSceneUpdateManager::GetScenesToUpdateObject() const
{
    return mScenesToUpdate;
}

// Accepts null, so callers can pass on what the model returns for a row without a check of their
// own.
bool cSceneUpdateManager::IsSelectable(const cSceneInfo* scene)
{
    return scene != nullptr && scene->GetExists() && !scene->GetLocked() && scene->GetAllowed();
}

nSceneUpdate::eScope cSceneUpdateManager::GetSceneUpdateScope() const
{
    return mClient->GetUpdateScope();
}

nSceneUpdate::eScope cSceneUpdateManager::GetLocalSceneUpdateScope() const
{
    return mClient->GetLocalSceneUpdateScope();
}

nSceneUpdate::eScope cSceneUpdateManager::GetRemoteSceneUpdateScope() const
{
    return mClient->GetRemoteSceneUpdateScope();
}

QObject* cSceneUpdateManager::SceneUpdateStatusSender() const
{
    return mClient;
}

// Writes the one value the model adds to each scene, its bool at position 0. It does not ask
// whether the scene is selectable; callers that set true do that first.
void cSceneUpdateManager::SetChosen(int row, bool chosen)
{
    mScenes->SetRowValue<0>(row, chosen);
}

// Only adds to the choice: rows that are not selectable are passed over, not cleared.
void cSceneUpdateManager::selectAll()
{
    for (int row = 0; row < mScenes->rowCount(); ++row)
    {
        if (IsSelectable(mScenes->ItemAt(row)))
        {
            SetChosen(row, true);
        }
    }
}

// Clears rows without asking IsSelectable, so a scene that has become locked loses its mark as
// well.
void cSceneUpdateManager::selectNone()
{
    for (int row = 0; row < mScenes->rowCount(); ++row)
    {
        SetChosen(row, false);
    }
}

void cSceneUpdateManager::selectRange(int start, int end)
{
    if (start > end + 1)
    {
        DEBUG_ERR_TRACE("Scene range %d to %d refused: its start lies past its end", start, end);
        return;
    }
    // Turns numbers from 1 into rows from 0 and clips them to the model: 3 to 5 gives rows 2 to 4,
    // and 0 to 99 in a model of 10 rows gives 0 to 9. Scenes chosen before stay chosen.
    const int first = qMax(start - 1, 0);
    const int last = qMin(end - 1, mScenes->rowCount() - 1);
    for (int row = first; row <= last; ++row)
    {
        if (IsSelectable(mScenes->ItemAt(row)))
        {
            SetChosen(row, true);
        }
    }
}

void cSceneUpdateManager::UpdateModelData(QModelIndex topLeft, QModelIndex bottomRight, QVector<int> roles)
{
    const cSceneManagerIntermediateClient::tSceneList* const all = mClient->GetAllScenes();
    // These are the roles behind the three conditions of IsSelectable; a new condition there needs
    // its role added here.
    const QVector<int> watched = {all->roleForName("locked"), all->roleForName("allowed"),
                                  all->roleForName("exists")};
    bool named = false;
    for (const int role : roles)
    {
        named = named || watched.contains(role);
    }
    if (!named || !topLeft.isValid() || !bottomRight.isValid())
    {
        return;
    }
    // The change names rows of all scenes, which are not the rows of the cue list while it is viewed:
    // the choice is dropped for the items, wherever they stand in the scene model.
    for (int source = topLeft.row(); source <= bottomRight.row(); ++source)
    {
        cSceneInfo* const item = all->at(source);
        // Most of the work is the row search below, so it is kept for scenes that are chosen and
        // no longer selectable.
        if (item == nullptr || IsSelectable(item) || !std::get<0>(mScenes->Values(item)))
        {
            continue;
        }
        // Finds the scene by its item pointer, as its row in the viewed model may differ. The
        // search goes on after a match, so an item standing on several rows is handled on each.
        for (int row = 0; row < mScenes->rowCount(); ++row)
        {
            if (mScenes->ItemAt(row) == item)
            {
                SetChosen(row, false);
            }
        }
    }
}

// Collects the chosen scene numbers in row order and sends them in one request. An empty choice is
// traced and not sent. The choice is left as it is afterwards.
void cSceneUpdateManager::applyUpdate()
{
    QList<UWORD> numbers;
    for (int row = 0; row < mScenes->rowCount(); ++row)
    {
        cSceneInfo* const item = mScenes->ItemAt(row);
        if (item != nullptr && std::get<0>(mScenes->Values(item)))
        {
            numbers.append(item->GetSceneNumber());
        }
    }
    if (numbers.isEmpty())
    {
        DEBUG_ERR_TRACE("Scene Update request but no valid scenes selected");
        return;
    }
    if (mClient->GetUpdateScope() == nSceneUpdate::AUTO)
    {
        // In AUTO scope the manual filters are not consulted; the null pointers stand in their
        // place.
        mClient->ApplySceneUpdate(numbers, nullptr, nullptr);
        return;
    }
    mClient->ApplySceneUpdate(numbers, mManualUpdateSafes->GetStageBoxSceneSafesOrRecallFilter(),
                              mManualUpdateSafes->GetSurfaceSceneSafesOrRecallFilter());
}

// Sets the flag on the first recall and stays quiet on later ones; setValidLastSceneRecalled can
// clear it again.
void cSceneUpdateManager::LastSceneRecalledChanged(UWORD)
{
    if (!mValidLastSceneRecalled)
    {
        mValidLastSceneRecalled = true;
        emit validLastSceneRecalledChanged(true);
    }
}

void cSceneUpdateManager::SceneUpdateCompleteSlot()
{
    if (mPopups != nullptr)
    {
        emit mPopups->newTimedPopup(tr("Scenes Updated"), kPopupMs, 0, cNotificationPopupProxy::Both);
    }
    emit updateComplete();
}

// The argument is the client's tracking flag, true while the local or the remote scope is AUTO.
// Its fall counts as the end of an update only while the client's update scope reads AUTO;
// otherwise SceneUpdateCompleteSlot reports the end.
void cSceneUpdateManager::AutoUpdateStatusChangedSlot(bool active)
{
    if (mClient->GetUpdateScope() == nSceneUpdate::AUTO && !active)
    {
        emit updateComplete();
    }
}

void cSceneUpdateManager::setValidLastSceneRecalled(bool valid)
{
    if (valid != mValidLastSceneRecalled)
    {
        mValidLastSceneRecalled = valid;
        emit validLastSceneRecalledChanged(valid);
    }
}

void cSceneUpdateManager::setViewingCueList(bool viewing)
{
    if (viewing == mViewingCueList)
    {
        return;
    }
    mViewingCueList = viewing;
    mScenes->setSourceModel(viewing ? mClient->GetCueList() : mClient->GetAllScenes());
    // Sorted again because the rows now come from another source; the signal follows last, so its
    // listeners find the new rows in place.
    mScenes->sort(0, Qt::AscendingOrder);
    emit viewingCueListChanged(viewing);
}
