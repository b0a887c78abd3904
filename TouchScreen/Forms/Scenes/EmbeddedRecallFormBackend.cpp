/*
 * Keeps the units a recall may target and the recalls stored in the host scene for a QML page, and
 * passes its store and delete requests on to an intermediate. Choosing a unit recomputes the scene
 * range and replaces the patch-name intermediate; choosing a scene tells the intermediates already
 * there. Their answers arrive on the syscall thread and are posted to the GUI thread. Store and
 * delete first pass the same permission, lock and role checks. After DestroyDrivers the
 * intermediates are null, so the slots test for that before using them.
 */
#include "TouchScreen/Forms/Scenes/EmbeddedRecallFormBackend.h"

#include "Common/StageBox/StageBoxScene.h"
#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"
#include "JVNet/QT/MultiUnitFinder.h"
#include "JVNet/QT/Wait.h"
#include "TouchScreen/Forms/Scenes/EmbeddedPatchLoopSearcher.h"
#include "TouchScreen/Forms/Scenes/EmbeddedPatchRecallInt.h"
#include "TouchScreen/Forms/Scenes/EmbeddedPatchRecallPatchNameInt.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecallRecords.h"

#include <QElapsedTimer>

#include <memory>

using namespace nEmbeddedRecall;

// The pop-up's QML lives in this library; it is made known before a page can load it. Outside any
// namespace, as the resource's initialiser is declared there.
static void InitialiseEmbeddedRecallResources()
{
    // A function-local static runs its initialiser once, however many back ends are created.
    static const bool initialised = [] {
        Q_INIT_RESOURCE(embeddedrecall);
        return true;
    }();
    Q_UNUSED(initialised);
}

// The order matters. UpdateSceneNumberRange looks up the selected row in mUnits, so this unit's
// row has to be there first; with row 0 selected the page starts with the role's own range. The
// intermediates come last, when the lists and connections their answers need are in place.
cEmbeddedRecallFormBackend::cEmbeddedRecallFormBackend(const cControlData& controlData, cUIRoleManager* roleManager,
                                                       QObject* parent)
    : QObject(parent), cControlData(controlData), mRoleManager(roleManager)
{
    InitialiseEmbeddedRecallResources();
    // Qt can queue a signal to another thread only if it knows the argument types by name, so both
    // types are registered before the connections are made.
    qRegisterMetaType<cScene*>("cScene*");
    qRegisterMetaType<sUnit>("sUnit");
    setObjectName(QStringLiteral("cEmbeddedPatchRecallForm"));
    mEmbeddedRecalls = new QQmlObjectListModel<cEmbeddedRecallInfo>(this);
    mUnits = new QQmlObjectListModel<cUnitInfo>(this);
    AppendThisUnit();
    if (mRoleManager != nullptr)
    {
        // The role manager tells a change without its ID; the current one is read then.
        connect(mRoleManager, &cUIRoleManager::CurrentRoleIDChanged, this,
                [this] { CurrentRoleChanged(mRoleManager->GetCurrentRoleID()); });
        // A profile comes from the engine on the syscall thread: heard here queued.
        connect(mRoleManager, &cUIRoleManager::RoleProfileChanged, this, &cEmbeddedRecallFormBackend::RoleProfileChanged);
    }
    UpdateSceneNumberRange();
    ConnectSignals();
    CreateIntermediates();
}

cEmbeddedRecallFormBackend::~cEmbeddedRecallFormBackend()
{
    // Done while this object is still whole, as both intermediates were handed a pointer to it.
    DestroyDrivers();
}

// May be called ahead of the destructor: the pointers are set to null, and a second call then
// deletes nothing.
void cEmbeddedRecallFormBackend::DestroyDrivers()
{
    cSyscallMessagesPollLocker pollLock;
    delete mRecallInt;
    mRecallInt = nullptr;
    delete mPatchNameInt;
    mPatchNameInt = nullptr;
}

void cEmbeddedRecallFormBackend::ConnectSignals()
{
    // With the default connection type Qt decides at each emit: from the GUI thread the slot runs
    // at once, from another thread it is queued to this object's thread.
    connect(this, &cEmbeddedRecallFormBackend::GotNewPatchSignal, this, &cEmbeddedRecallFormBackend::GotNewPatchSlot);
    connect(this, &cEmbeddedRecallFormBackend::SetAddPatchNameSignal, this,
            &cEmbeddedRecallFormBackend::SetAddPatchNameSlot);
    if (gMultiUnitFinder != nullptr)
    {
        connect(gMultiUnitFinder, &cMultiUnitFinder::UnitFound, this, &cEmbeddedRecallFormBackend::UnitFound);
        connect(gMultiUnitFinder, &cMultiUnitFinder::UnitLost, this, &cEmbeddedRecallFormBackend::UnitLost);
    }
}

void cEmbeddedRecallFormBackend::CreateIntermediates()
{
    cSyscallMessagesPollLocker pollLock;
    mRecallInt = new cEmbeddedPatchRecallInt(ApplyPrefix(GetPosition(), kRecallIntermediateName).Text(), this);
    // Starts on the local unit, to match row 0 being selected at construction. UnitChanged
    // replaces this object when another unit is chosen.
    mPatchNameInt = new cEmbeddedPatchRecallPatchNameInt(ApplyPrefix(GetPosition(), kPatchNameIntermediateName).Text(),
                                                         this, QLatin1String(kLocalUnit), BOX_TYPE_THIS_UNIT);
    mRecallInt->ClearCurrentPatch(mTargetScene);
    mPatchNameInt->SetCurrentScene(mTargetScene);
}

// The row carries the alias as its name, which is how UpdateSceneNumberRange later recognises this
// unit.
void cEmbeddedRecallFormBackend::AppendThisUnit()
{
    sUnit thisUnit;
    thisUnit.mUnitName = LOCAL_UNIT_ALIAS();
    thisUnit.mFindString = QLatin1String(kTrelonFind);
    mUnits->append(new cUnitInfo(thisUnit, this));
}

// Walks all rows with IsSameUnit; populateUnitsCombo and UnitFound use it to keep a unit from
// being listed twice.
bool cEmbeddedRecallFormBackend::HoldsUnit(const sUnit& unit) const
{
    for (int row = 0; row < mUnits->count(); ++row)
    {
        if (mUnits->at(row)->IsSameUnit(unit))
        {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- range

void cEmbeddedRecallFormBackend::UpdateSceneNumberRange()
{
    // Works out two ranges. The role's range is stored on every call, for MayEditHostScene to
    // check the host scene against; the range offered for the target scene depends on the selected
    // unit. Without a role manager the role's range is 0 to kLastScene.
    UWORD first = mRoleManager != nullptr ? mRoleManager->GetCurrentRoleAllowedScenesStartNumber() : 0;
    UWORD last = mRoleManager != nullptr ? mRoleManager->GetCurrentRoleAllowedScenesEndNumber() : kLastScene;
    // Each end is corrected on its own: a start beyond the last scene becomes 0 and an end beyond
    // it becomes kLastScene, so a role with both out of range gets every scene.
    if (first > kLastScene)
    {
        first = 0;
    }
    if (last > kLastScene)
    {
        last = kLastScene;
    }
    mRoleFirstScene = first;
    mRoleLastScene = last;
    // With no selected row the offered range stays as it was, but the role limits above are
    // already up to date.
    const cUnitInfo* const selected = mUnits->at(mCurrentIndex);
    if (selected == nullptr)
    {
        return;
    }
    if (selected->GetName() == LOCAL_UNIT_ALIAS())
    {
        setSceneRange(first, last);
        return;
    }
    for (const sUnit& unit : mFoundUnits)
    {
        if (unit.mUnitName == selected->GetName() && IsRecallFamily(unit.mFindString))
        {
            // Another unit's scenes are not limited by this unit's role.
            setSceneRange(0, kLastScene);
            return;
        }
    }
}

void cEmbeddedRecallFormBackend::setSceneRange(UWORD min, UWORD max)
{
    // The setters signal one after the other, so a listener can briefly see the new minimum with
    // the old maximum: a change from 0-9 to 20-29 passes through 20-9.
    setMinSceneNumber(min);
    setMaxSceneNumber(max);
}

// The role ID is not needed, as the range is read from the role manager's current role.
void cEmbeddedRecallFormBackend::CurrentRoleChanged(UBYTE)
{
    UpdateSceneNumberRange();
}

void cEmbeddedRecallFormBackend::RoleProfileChanged(UBYTE RoleID)
{
    // A changed profile of some other role has no effect on the range in use.
    if (mRoleManager != nullptr && RoleID == mRoleManager->GetCurrentRoleID())
    {
        UpdateSceneNumberRange();
    }
}

// ---------------------------------------------------------------- units

void cEmbeddedRecallFormBackend::populateUnitsCombo()
{
    // Rebuilds the list from a fresh snapshot, with this unit back at row 0 before the others are
    // added.
    mFoundUnits = FoundUnits();
    mUnits->clear();
    AppendThisUnit();
    // Runs backwards because removeAt moves later entries down: counting up, removing entry 1
    // would put entry 2 in its place and the loop would step over it.
    for (int index = mFoundUnits.size() - 1; index >= 0; --index)
    {
        if (!IsRecallFamily(mFoundUnits.at(index).mFindString))
        {
            mFoundUnits.removeAt(index);
        }
    }
    for (const sUnit& unit : mFoundUnits)
    {
        // A unit found twice gets one row, and this unit seen over the network gets none besides
        // its own.
        if (!HoldsUnit(unit) && !IsThisUnit(unit))
        {
            mUnits->append(new cUnitInfo(unit, this));
        }
    }
}

// Applies the tests of populateUnitsCombo to a single arrival, so a unit announced again adds no
// second row.
void cEmbeddedRecallFormBackend::UnitFound(sUnit FoundUnit)
{
    if (HoldsUnit(FoundUnit) || IsThisUnit(FoundUnit))
    {
        return;
    }
    if (IsRecallFamily(FoundUnit.mFindString))
    {
        mUnits->append(new cUnitInfo(FoundUnit, this));
    }
}

void cEmbeddedRecallFormBackend::UnitLost(sUnit LostUnit)
{
    // Stays -1 when the selection need not move, that is when the lost unit is listed after the
    // selected row or not at all. It is worked out before any row is removed, while mCurrentIndex
    // still matches the list.
    int selection = -1;
    const cUnitInfo* const selected = mUnits->at(mCurrentIndex);
    if (selected != nullptr && selected->IsSameUnit(LostUnit))
    {
        // The selected unit itself is gone, so the selection falls back to this unit in row 0.
        selection = 0;
    }
    else
    {
        // A row lost above the selection moves the selected unit up by one: with row 3 selected
        // and row 1 lost, the same unit is found at row 2.
        for (int row = 0; row < mCurrentIndex && row < mUnits->count(); ++row)
        {
            if (mUnits->at(row)->IsSameUnit(LostUnit))
            {
                selection = mCurrentIndex - 1;
                break;
            }
        }
    }
    // Backwards again, so that a removal does not shift rows still to be checked.
    for (int row = mUnits->count() - 1; row >= 0; --row)
    {
        if (mUnits->at(row)->IsSameUnit(LostUnit))
        {
            mUnits->remove(row);
        }
    }
    if (selection >= 0)
    {
        // The index is set first because UnitChanged reads mCurrentIndex through
        // UpdateSceneNumberRange. Setting it only stores and signals the value; UnitChanged does
        // the rest.
        setCurrentIndex(selection);
        UnitChanged(selection);
    }
}

// A unit counts as this one if it has the engine's name, the engine's host address, or that
// address as its name. An empty engine name is left out of the first test, as it would match every
// unit without a name.
bool cEmbeddedRecallFormBackend::IsThisUnit(sUnit Unit)
{
    const QString engineName = EngineUnitName();
    if (!engineName.isEmpty() && Unit.mUnitName == engineName)
    {
        return true;
    }
    const QString prefix = QString::fromLatin1(EngineHostPrefix());
    if (!Unit.mAddress.isNull() && Unit.mAddress.toString() == prefix)
    {
        return true;
    }
    return Unit.mUnitName == prefix;
}

bool cEmbeddedRecallFormBackend::unitNameConflict(QString UnitName)
{
    return UnitName == EngineUnitName();
}

// The patch-name intermediate gets its unit name and box type at construction, so a change of unit
// means deleting it and making a new one.
void cEmbeddedRecallFormBackend::UnitChanged(int index)
{
    UpdateSceneNumberRange();
    const cUnitInfo* const unit = mUnits->at(index);
    // After DestroyDrivers no new intermediate may be made, and a null mRecallInt is the sign of
    // that.
    if (unit == nullptr || mRecallInt == nullptr)
    {
        return;
    }
    // Taken as a copy, so that nothing below depends on the list entry.
    const QString name = unit->GetName();
    // The builder may be linking the objects being replaced; it is given a while, not for ever.
    QElapsedTimer waited;
    waited.start();
    while (gSystemBuilder != nullptr && gSystemBuilder->IsBusy())
    {
        if (waited.elapsed() >= kBuilderWaitMilliseconds)
        {
            DEBUG_ERR_TRACE("System builder still busy after %d ms: the scene names of %s are read anyway",
                            kBuilderWaitMilliseconds, name.toLatin1().constData());
            break;
        }
        Wait(1);
    }
    const eBoxType boxType = cLoopSearcher::GetBoxType(name);
    // Taken only after the wait, as holding it there could keep syscall messages back for up to
    // two seconds.
    cSyscallMessagesPollLocker pollLock;
    delete mPatchNameInt;
    mPatchNameInt = new cEmbeddedPatchRecallPatchNameInt(ApplyPrefix(GetPosition(), kPatchNameIntermediateName).Text(),
                                                         this, name, boxType);
    // The new intermediate has not been told the target scene yet, so the current one is passed on
    // again.
    mPatchNameInt->SetCurrentScene(mTargetScene);
}

void cEmbeddedRecallFormBackend::newUnitSelected()
{
    // Works from the stored index, so currentIndex has to be set before this is called.
    UnitChanged(mCurrentIndex);
}

// ---------------------------------------------------------------- target and host scenes

void cEmbeddedRecallFormBackend::setTargetScene(int SceneNumberAsInt)
{
    // Checked as an int, before the cast: as a 16-bit word 65536 would turn into scene 0.
    if (SceneNumberAsInt < 0 || SceneNumberAsInt > kLastScene)
    {
        DEBUG_ERR_TRACE("Target scene %d is no scene", SceneNumberAsInt);
        return;
    }
    mTargetScene = UWORD(SceneNumberAsInt);
    cSyscallMessagesPollLocker pollLock;
    if (mPatchNameInt != nullptr)
    {
        mPatchNameInt->SetCurrentScene(mTargetScene);
    }
}

void cEmbeddedRecallFormBackend::SetAddPatchName(QString name)
{
    // Posted rather than signalled: the syscall thread holds the message-poll lock here.
    QMetaObject::invokeMethod(this, [this, name] { SetAddPatchNameSlot(name); }, Qt::QueuedConnection);
}

void cEmbeddedRecallFormBackend::SetAddPatchNameSlot(QString PatchName)
{
    // Spaces around the name are dropped; a name of nothing but spaces becomes empty.
    setSelectedSceneName(PatchName.trimmed());
}

void cEmbeddedRecallFormBackend::setHostScene(int SceneNumberAsInt)
{
    // Remembered so that deleteEmbeddedRecall can refuse a request made for a different scene than
    // the one last asked for.
    mHostScene = SceneNumberAsInt;
    cSyscallMessagesPollLocker pollLock;
    if (mRecallInt != nullptr)
    {
        mRecallInt->ClearCurrentPatch(UWORD(SceneNumberAsInt));
    }
}

void cEmbeddedRecallFormBackend::GotNewPatch(cStageBoxScene& scene)
{
    // The copy travels with the queued call, which owns it: a call dropped because the back end went
    // first frees it too, where a pointer in a queued signal would be lost. Posted rather than
    // signalled, as the syscall thread holds the message-poll lock here.
    std::shared_ptr<const cScene> copy = std::make_shared<cStageBoxScene>(scene);
    QMetaObject::invokeMethod(this, [this, copy] { ListEmbeddedRecalls(*copy); }, Qt::QueuedConnection);
}

void cEmbeddedRecallFormBackend::GotNewPatchSlot(cScene* Patch)
{
    // Takes ownership of the pointer, so the scene is freed on every way out. A null pointer
    // empties the list.
    const std::unique_ptr<cScene> scene(Patch);
    if (scene == nullptr)
    {
        mEmbeddedRecalls->clear();
        return;
    }
    ListEmbeddedRecalls(*scene);
}

void cEmbeddedRecallFormBackend::ListEmbeddedRecalls(const cScene& scene)
{
    mEmbeddedRecalls->clear();
    const cSceneData& data = scene.mSceneData;
    const bool whole = WalkEmbeddedRecalls(data.GetData(), data.GetLength(), [this](const sEmbeddedRecallRecord& record) {
        // The version is tested first because a record of an unknown version is also left
        // incomplete, and would otherwise be reported as cut short.
        if (record.mVersion != kRecordVersion)
        {
            DEBUG_ERR_TRACE("Unknown Embedded Patch Recall Version");
        }
        else if (!record.mComplete)
        {
            DEBUG_ERR_TRACE("Embedded recall %d is cut short: not listed", record.mIndex);
        }
        else
        {
            // The record's own index goes with the row, since skipped records make the two differ:
            // if record 1 of three is not listed, rows 0 and 1 hold records 0 and 2. Scenes are
            // stored from 0 and shown from 1, so stored scene 0 reads "Scene 1".
            mEmbeddedRecalls->append(new cEmbeddedRecallInfo(
                record.mUnitName, QStringLiteral("Scene %1").arg(int(record.mScene) + 1), record.mDelay, record.mIndex));
        }
        // Goes on after a skipped record too, so one unreadable record does not hide those behind
        // it.
        return true;
    });
    if (!whole)
    {
        DEBUG_ERR_TRACE("Scene data ends inside a record: the embedded recalls after it are not listed");
    }
}

// ---------------------------------------------------------------- loop check, store and delete

bool cEmbeddedRecallFormBackend::MayEditHostScene(int hostScene, const char* action) const
{
    // Comes first because the number is narrowed to a word for the lock query below.
    if (hostScene < 0 || hostScene > kLastScene)
    {
        DEBUG_ERR_TRACE("%s: host scene %d is no scene", action, hostScene);
        return false;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIUserProfileManager* const profiles = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    // A missing holder or profile manager counts as a missing permission. Past this test holder
    // cannot be null, as profiles would then be null too.
    if (profiles == nullptr || !profiles->GetCurrentUserPermission(nPermissions::SCENE_EDIT))
    {
        DEBUG_ERR_TRACE("%s: the current user may not edit scenes", action);
        return false;
    }
    cSceneManagerIntermediateClient* const client = holder->GetSceneManagerClient();
    const cStageBoxSceneManagerIntermediateData* const scenes = client != nullptr ? client->GetStageBoxData() : nullptr;
    // If the scene data cannot be reached, the scene is treated as locked.
    if (scenes == nullptr || scenes->GetSceneLocked(UWORD(hostScene)))
    {
        DEBUG_ERR_TRACE("%s: scene %d is locked", action, hostScene + 1);
        return false;
    }
    // Compares with the role's limits, not the offered range: the host scene is on this unit,
    // while the offered range may be that of another unit.
    if (hostScene < mRoleFirstScene || hostScene > mRoleLastScene)
    {
        DEBUG_ERR_TRACE("%s: scene %d is not allowed for the current role", action, hostScene + 1);
        return false;
    }
    return true;
}

// Searches from the host scene through the proposed target and blocks until the target scene has
// come or the wait gives up. Bad input gives LS_ERROR and a scene that did not come gives
// LS_WARNING; otherwise the answer is what the search left in status, which starts as LS_NO_LOOP.
eLoopSearcherStatus cEmbeddedRecallFormBackend::checkForLoops(int HostSceneNumberAsInt, QString UnitName,
                                                              int SceneNumberAsInt)
{
    // Without a unit name of its own (no engine found yet) this unit goes by the name its scenes use for it.
    const QString engineName = EngineUnitName().isEmpty() ? QString::fromLatin1(kLocalUnit) : EngineUnitName();
    const eBoxType boxType = cLoopSearcher::GetBoxType(UnitName);
    if (boxType == BOX_TYPE_UNKNOWN)
    {
        DEBUG_ERR_TRACE("Unknown Box Type in AddButtonPressed %s", UnitName.toLatin1().constData());
        return eLoopSearcherStatus::LS_ERROR;
    }
    if (SceneNumberAsInt < 0 || SceneNumberAsInt > kLastScene || HostSceneNumberAsInt < 0 ||
        HostSceneNumberAsInt > kLastScene)
    {
        DEBUG_ERR_TRACE("No loop search between scenes %d and %d", HostSceneNumberAsInt, SceneNumberAsInt);
        return eLoopSearcherStatus::LS_ERROR;
    }
    if (boxType == BOX_TYPE_THIS_UNIT)
    {
        // The local name is replaced by the engine's, so the target and the host carry the same
        // unit name in the search.
        UnitName = engineName;
        // A scene that recalls itself is a loop without any search. Only this unit is concerned:
        // host scene 4 may lead to scene 4 of another unit.
        if (HostSceneNumberAsInt == SceneNumberAsInt)
        {
            return eLoopSearcherStatus::LS_LOOP_DETECTED;
        }
    }
    // Declared before root, which keeps pointers to both, so that they outlive it.
    eLoopSearcherStatus status = eLoopSearcherStatus::LS_NO_LOOP;
    cLoopSearcher::tVisited visited;
    std::unique_ptr<cLoopSearcher> root;
    {
        // Held for the construction only. The wait below runs without it, as the scene could not
        // come in while messages are held back.
        cSyscallMessagesPollLocker pollLock;
        root = std::make_unique<cLoopSearcher>(cLoopSearcher::kRootName, engineName, UWORD(HostSceneNumberAsInt),
                                               UnitName, boxType, UWORD(SceneNumberAsInt), &status, &visited);
    }
    const bool ready = root->WaitForGetPatch();
    if (ready)
    {
        root->ExtractScene();
    }
    {
        // Deleting the searcher needs the lock again, which is why it is not left to the end of
        // the function.
        cSyscallMessagesPollLocker pollLock;
        root.reset();
    }
    return ready ? status : eLoopSearcherStatus::LS_WARNING;
}

void cEmbeddedRecallFormBackend::storeEmbeddedRecall(int HostSceneNumberAsInt, QString UnitName,
                                                     int SceneNumberAsInt, int DelayTime)
{
    if (!MayEditHostScene(HostSceneNumberAsInt, "Embedded recall not stored"))
    {
        return;
    }
    // The target is checked against the offered range, which follows the selected unit.
    if (SceneNumberAsInt < mMinSceneNumber || SceneNumberAsInt > mMaxSceneNumber)
    {
        DEBUG_ERR_TRACE("Embedded recall not stored: target scene %d is outside %d to %d", SceneNumberAsInt + 1,
                        mMinSceneNumber + 1, mMaxSceneNumber + 1);
        return;
    }
    if (DelayTime < 0 || DelayTime > kMaximumDelay)
    {
        DEBUG_ERR_TRACE("Embedded recall not stored: delay %d is outside 0 to %d", DelayTime, kMaximumDelay);
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    if (mRecallInt != nullptr)
    {
        // The list is not touched here; it is filled anew when a scene is delivered through
        // GotNewPatch.
        mRecallInt->storeEmbeddedRecall(HostSceneNumberAsInt, UnitName, SceneNumberAsInt, DelayTime);
    }
}

void cEmbeddedRecallFormBackend::deleteEmbeddedRecall(int HostSceneNumberAsInt, int Index)
{
    // A negative row, as when nothing is selected, is ignored without a trace.
    if (Index < 0)
    {
        return;
    }
    const cEmbeddedRecallInfo* const entry = mEmbeddedRecalls->at(Index);
    // The rows belong to the host scene last asked for, so a row number sent with another scene
    // would name the wrong record.
    if (entry == nullptr || HostSceneNumberAsInt != mHostScene)
    {
        DEBUG_ERR_TRACE("Embedded recall %d of scene %d is not listed: nothing deleted", Index,
                        HostSceneNumberAsInt + 1);
        return;
    }
    if (!MayEditHostScene(HostSceneNumberAsInt, "Embedded recall not deleted"))
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    if (mRecallInt != nullptr)
    {
        // Passes the record's index and not the row, as the two differ once a record has been
        // skipped.
        mRecallInt->DeleteEmbeddedPatchRecall(HostSceneNumberAsInt, entry->GetRecordIndex());
    }
}

// ---------------------------------------------------------------- setters

void cEmbeddedRecallFormBackend::setMinSceneNumber(int minSceneNumber)
{
    // Signalling only a real change keeps a two-way QML binding from setting the value over and
    // over; the setters below do the same.
    if (mMinSceneNumber == minSceneNumber)
    {
        return;
    }
    mMinSceneNumber = minSceneNumber;
    emit minSceneNumberChanged(mMinSceneNumber);
}

void cEmbeddedRecallFormBackend::setMaxSceneNumber(int maxSceneNumber)
{
    if (mMaxSceneNumber == maxSceneNumber)
    {
        return;
    }
    mMaxSceneNumber = maxSceneNumber;
    emit maxSceneNumberChanged(mMaxSceneNumber);
}

void cEmbeddedRecallFormBackend::setCurrentIndex(int currentIndex)
{
    if (mCurrentIndex == currentIndex)
    {
        return;
    }
    mCurrentIndex = currentIndex;
    emit currentIndexChanged(mCurrentIndex);
}

void cEmbeddedRecallFormBackend::setSelectedSceneName(QString selectedSceneName)
{
    // Moving between two target scenes of the same name therefore gives no signal.
    if (mSelectedSceneName == selectedSceneName)
    {
        return;
    }
    mSelectedSceneName = selectedSceneName;
    emit selectedSceneNameChanged(mSelectedSceneName);
}
