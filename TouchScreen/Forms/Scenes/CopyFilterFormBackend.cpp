/*
 * Turns per-scene marks into one request to copy recall filters. The marks sit in mScenes, a proxy
 * laid over either of the client's two lists, all scenes or the cue list, and mTargetScenes is
 * built on top of it for the target role. A source is set first, then targets are marked; apply
 * checks each marked scene again, hands the numbers to the client and clears the marks. Meanwhile
 * changes of lock or permission in the full scene list take marks away through UpdateModelData,
 * whichever list is shown.
 */
#include "TouchScreen/Forms/Scenes/CopyFilterFormBackend.h"

#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"

#include <algorithm>

// A null client is accepted: the proxy then gets no source model, nothing is connected, and the
// later methods test mClient before using it.
cCopyFilterFormBackend::cCopyFilterFormBackend(cSceneManagerIntermediateClient* client, QObject* parent)
    : QObject(parent), mClient(client)
{
    mScenes = new SourceToTargetModel({QByteArrayLiteral("sourceScene"), QByteArrayLiteral("targetScene")}, this);
    QAbstractItemModel* const all = client != nullptr ? client->GetAllScenes() : nullptr;
    mScenes->setSourceModel(all);
    if (all != nullptr)
    {
        // The connection is to the full scene list and stays there when setViewingCueList swaps
        // the list shown, so a scene locked while the cue list is in view still loses its mark.
        connect(all, &QAbstractItemModel::dataChanged, this, &cCopyFilterFormBackend::UpdateModelData);
    }
    // Has to come after mScenes is made, because TargetRole() asks mScenes for its first
    // decoration role.
    mTargetScenes = new cBooleanRoleFilterModel(TargetRole(), this, mScenes);
}

// Used when targets are marked in bulk and again in apply, so both go by the same rule. The null
// test comes first because a row may hold no scene.
bool cCopyFilterFormBackend::IsEligibleTarget(const cSceneInfo* scene) const
{
    return scene != nullptr && scene->GetSceneNumber() < cSceneManagerIntermediateClient::kNumberOfScenes &&
           scene->GetSceneNumber() != mSourceScene && scene->GetAllowed() && !scene->GetLocked();
}

void cCopyFilterFormBackend::EmitAllRows(int role)
{
    const int rows = mScenes->rowCount();
    // With no rows the last index would be row -1, so nothing is announced.
    if (rows > 0)
    {
        emit mScenes->dataChanged(mScenes->index(0, 0), mScenes->index(rows - 1, 0), {role});
    }
}

// SceneNumberAsInt is 0-based. A number past the last scene is stored here all the same and
// refused only in apply.
void cCopyFilterFormBackend::setSourceScene(int SceneNumberAsInt)
{
    mSourceScene = UWORD(SceneNumberAsInt);
    QString name;
    if (mClient != nullptr && mClient->GetStageBoxData() != nullptr)
    {
        // Held until the name has been read from the stage box data and decoded.
        cSyscallMessagesPollLocker pollLock;
        const QByteArray bytes = mClient->GetStageBoxData()->GetSceneName(mSourceScene);
        // The name ends at its first zero byte: "Act" followed by zeros gives end 3 and "Act",
        // while bytes with no zero are used whole.
        const int end = bytes.indexOf('\0');
        name = QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
    }
    // A scene without a name is called by its one-based number, so source 0 reads "Scene 1".
    mSourceSceneName = !name.isEmpty() ? QStringLiteral("\"%1\"").arg(name)
                                       : tr("Scene %1").arg(int(mSourceScene) + 1);
    emit sourceSceneNameChanged(mSourceSceneName);
    const int rows = mScenes->rowCount();
    for (int row = 0; row < rows; ++row)
    {
        const cSceneInfo* const scene = mScenes->ItemAt(row);
        // Every row is written, false as well as true, so the previous source loses its mark in
        // the same pass.
        mScenes->SetRowValue<kSourceMark>(row, scene != nullptr && scene->GetSceneNumber() == mSourceScene);
    }
    EmitAllRows(SourceRole());
}

// Only adds marks: rows that are not eligible are passed over and keep what they had. The rows are
// written first and announced together afterwards.
void cCopyFilterFormBackend::selectAll()
{
    const int rows = mScenes->rowCount();
    for (int row = 0; row < rows; ++row)
    {
        if (!mScenes->RowValue<kSourceMark>(row) && IsEligibleTarget(mScenes->ItemAt(row)))
        {
            mScenes->SetRowValue<kTargetMark>(row, true, false);
        }
    }
    EmitAllRows(TargetRole());
}

void cCopyFilterFormBackend::selectNone()
{
    const int rows = mScenes->rowCount();
    for (int row = 0; row < rows; ++row)
    {
        mScenes->SetRowValue<kTargetMark>(row, false, false);
    }
    EmitAllRows(TargetRole());
}

void cCopyFilterFormBackend::selectRange(int StartSceneNumberAsInt, int EndSceneNumberAsInt)
{
    // The range pop-up offers 1 to 500 whatever the list shows: rows past its end are no rows.
    const int first = std::max(StartSceneNumberAsInt - 1, 0);
    // Rows are counted, not scene numbers. In a list of 20 rows, 3 to 600 gives first 2 and last
    // 19. A reversed range such as 9 to 4 gives 8 and 3, and an empty list gives last -1; both
    // leave first above last and mark nothing.
    const int last = std::min(EndSceneNumberAsInt - 1, mScenes->rowCount() - 1);
    if (first > last)
    {
        return;
    }
    for (int row = first; row <= last; ++row)
    {
        if (!mScenes->RowValue<kSourceMark>(row) && IsEligibleTarget(mScenes->ItemAt(row)))
        {
            mScenes->SetRowValue<kTargetMark>(row, true, false);
        }
    }
    emit mScenes->dataChanged(mScenes->index(first, 0), mScenes->index(last, 0), {TargetRole()});
}

// Reports the marks as they stand, without the eligibility test of apply, and names a scene once
// for each marked row that shows it.
QList<UWORD> cCopyFilterFormBackend::GetTargetScenes() const
{
    QList<UWORD> targets;
    const int rows = mScenes->rowCount();
    for (int row = 0; row < rows; ++row)
    {
        const cSceneInfo* const scene = mScenes->ItemAt(row);
        if (scene != nullptr && mScenes->RowValue<kTargetMark>(row))
        {
            targets.append(scene->GetSceneNumber());
        }
    }
    return targets;
}

// Every way out clears the marks, a refused request included, so the form starts afresh next time.
void cCopyFilterFormBackend::apply()
{
    if (!cUserPermissionSource::CurrentUserHasPermission(nPermissions::SCENE_EDIT))
    {
        DEBUG_ERR_TRACE("Copy filters: the current user may not edit scenes");
        ClearTargets(true);
        return;
    }
    if (mSourceScene >= cSceneManagerIntermediateClient::kNumberOfScenes)
    {
        DEBUG_ERR_TRACE("Copy filters: source scene %u is no scene", unsigned(mSourceScene));
        ClearTargets(true);
        return;
    }
    // A target may have been locked, or left the role's range, since it was marked.
    QList<UWORD> targets;
    const int rows = mScenes->rowCount();
    for (int row = 0; row < rows; ++row)
    {
        const cSceneInfo* const scene = mScenes->ItemAt(row);
        if (scene == nullptr || !mScenes->RowValue<kTargetMark>(row))
        {
            continue;
        }
        // The contains test matters in the cue list, where one scene can stand at several cues:
        // marked rows for scenes 4, 7 and 4 send 4 and 7.
        if (IsEligibleTarget(scene) && !targets.contains(scene->GetSceneNumber()))
        {
            targets.append(scene->GetSceneNumber());
        }
        else
        {
            DEBUG_ERR_TRACE("Copy filters: scene %d dropped, no longer a target", int(scene->GetSceneNumber()) + 1);
        }
    }
    if (mClient != nullptr)
    {
        mClient->CopySceneRecallFilters(mSourceScene, targets);
    }
    ClearTargets(true);
}

void cCopyFilterFormBackend::cancel()
{
    ClearTargets(true);
}

// With clearSource only the source mark goes; mSourceScene and the source name keep their values.
void cCopyFilterFormBackend::ClearTargets(bool clearSource)
{
    const int rows = mScenes->rowCount();
    for (int row = 0; row < rows; ++row)
    {
        mScenes->SetRowValue<kTargetMark>(row, false, false);
        if (clearSource)
        {
            mScenes->SetRowValue<kSourceMark>(row, false, false);
        }
    }
    if (rows > 0)
    {
        emit mScenes->dataChanged(mScenes->index(0, 0), mScenes->index(rows - 1, 0), {SourceRole(), TargetRole()});
    }
}

void cCopyFilterFormBackend::setViewingCueList(bool viewingCueList)
{
    // An unchanged value returns early, so the source model is not set again and no needless
    // change signal goes out.
    if (viewingCueList == mViewingCueList)
    {
        return;
    }
    mViewingCueList = viewingCueList;
    if (mClient != nullptr)
    {
        mScenes->setSourceModel(viewingCueList ? mClient->GetCueList() : mClient->GetAllScenes());
    }
    mTargetScenes->sort(0, Qt::AscendingOrder);
    emit viewingCueListChanged(viewingCueList);
}

// The rows passed in belong to the full scene list, not to mScenes, which may be showing the cue
// list. Scenes are therefore fetched from the full list and their marks looked up by scene object.
void cCopyFilterFormBackend::UpdateModelData(QModelIndex topLeft, QModelIndex bottomRight, QVector<int> roles)
{
    cSceneManagerIntermediateClient::tSceneList* const all = mClient != nullptr ? mClient->GetAllScenes() : nullptr;
    if (all == nullptr || roles.isEmpty())
    {
        return;
    }
    const int lockedRole = all->roleForName(QByteArrayLiteral("locked"));
    const int allowedRole = all->roleForName(QByteArrayLiteral("allowed"));
    // Other changes, such as a new name, cannot make a target ineligible and are ignored.
    if (!roles.contains(lockedRole) && !roles.contains(allowedRole))
    {
        return;
    }
    const int last = std::min(bottomRight.row(), all->count() - 1);
    for (int row = std::max(topLeft.row(), 0); row <= last; ++row)
    {
        cSceneInfo* const scene = all->at(row);
        if (scene == nullptr || !std::get<kTargetMark>(mScenes->Values(scene)))
        {
            continue;
        }
        if (scene->GetLocked() || !scene->GetAllowed())
        {
            // The mark goes whichever list is shown; the rows that show the scene are announced.
            mScenes->SetItemValue<kTargetMark>(scene, false);
            const int rows = mScenes->rowCount();
            // The search goes on after a match because the cue list may show the same scene in
            // more than one row.
            for (int shown = 0; shown < rows; ++shown)
            {
                if (mScenes->ItemAt(shown) == scene)
                {
                    emit mScenes->dataChanged(mScenes->index(shown, 0), mScenes->index(shown, 0), {});
                }
            }
        }
    }
}
