// The scene list models and the scene update manager over the real scene
// client and its peers: the "No Scene" selection, the chosen-scenes model
// under Qt's model tester while rows change, choosing by all, none and range,
// choices dropped by item when a scene is locked (in the cue list view too),
// the update sent with or without the manual filter, and the blocking flag.
#include "tests/Common/TouchScreen/UIManagers/SceneClientFixture.h"

#include "Common/TouchScreen/UIManagers/NoSceneInfo.h"
#include "Common/TouchScreen/UIManagers/SceneUpdateManager.h"
#include "TouchScreen/Forms/Scenes/ManualUpdateSafesPopup.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QRect>

#include <memory>

using namespace nSceneClientTest;

namespace
{
// Fixture that owns the manager under test and keeps a model tester on three of the list models.
// The tests build with BuildManager() first; Chosen(), Lock(), SetScope() and
// UpdateMessagesToEngine() then dereference the manager or the client without a null check.
class cSceneUpdateManagerTest : public cSceneClientFixture
{
protected:
    void TearDown() override
    {
        // The testers go first because they watch models reached through the manager and the
        // client. The base TearDown() comes last, since the manager was built on the base
        // fixture's client and popups.
        mTesters.clear();
        mManager.reset();
        cSceneClientFixture::TearDown();
    }

    // The default stores scenes 1 to 7, so scene 0 and everything from 8 up stay unstored; the
    // expected lists in the tests rest on that gap.
    cSceneUpdateManager& BuildManager(std::initializer_list<UWORD> scenes = {1, 2, 3, 4, 5, 6, 7})
    {
        // The scenes are stored before the client is built, and the client before the manager,
        // which takes it as a constructor argument.
        StoreBoth(scenes);
        BuildClient();
        mManager = std::make_unique<cSceneUpdateManager>(mClient, nullptr, nullptr, &mPopups);
        // The casts give the braced list one element type, without which the loop could not deduce
        // it. The testers attach before any test changes a row, so they see each change a test
        // makes.
        for (QAbstractItemModel* model : {static_cast<QAbstractItemModel*>(mManager->GetScenes()),
                                          static_cast<QAbstractItemModel*>(mManager->GetScenesToUpdate()),
                                          static_cast<QAbstractItemModel*>(mClient->GetSceneSelection())})
        {
            mTesters.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        }
        return *mManager;
    }
    // Reads the chosen scenes back through the model's user role, in row order rather than in the
    // order of choosing. The cast result is used unchecked, so each row has to hold a cSceneInfo.
    QList<int> Chosen() const
    {
        QList<int> scenes;
        for (int row = 0; row < mManager->GetScenesToUpdate()->rowCount(); ++row)
        {
            const QModelIndex index = mManager->GetScenesToUpdate()->index(row, 0);
            scenes << qobject_cast<cSceneInfo*>(index.data(Qt::UserRole).value<QObject*>())->GetSceneNumber();
        }
        return scenes;
    }
    // Locks a scene by its zero-based index, on the stage box and the surface alike. It toggles,
    // so calling it for a scene that is already locked would start an unlock instead.
    void Lock(UWORD scene)
    {
        {
            // The inner block ends the poll lock before the loop below starts delivering messages.
            cSyscallMessagesPollLocker pollLock;
            mClient->GetStageBoxData()->ToggleLock(scene);
            mClient->GetSurfaceData()->ToggleLock(scene);
        }
        // The lock shows up in the scene list only after saves and messages have gone round, so
        // this pumps until it does. The limit of 50 rounds turns a lock that never arrives into a
        // failure instead of a hang.
        for (int i = 0; i < 50 && !mClient->GetAllScenes()->at(scene)->GetLocked(); ++i)
        {
            mEngineStore->CommitDeferredSaves();
            DeliverAll();
            Turn();
        }
        // A fatal assertion in a helper returns from the helper only; the calling test carries on,
        // already marked as failed.
        ASSERT_TRUE(mClient->GetAllScenes()->at(scene)->GetLocked());
    }
    // The scope set through the data clients, as the engine reports it back.
    void SetScope(nSceneUpdate::eScope scope)
    {
        mClient->SetSceneUpdateMode(nSceneUpdate::RELATIVE_MODE);
        mClient->SetSceneUpdateScope(scope);
        for (int i = 0; i < 50 && mClient->GetLocalSceneUpdateScope() != scope; ++i)
        {
            DeliverAll();
            Turn();
        }
        ASSERT_EQ(scope, mClient->GetLocalSceneUpdateScope());
    }
    // Counts what has gathered in mSent, not just the latest request, so a test that wants the
    // messages of one call clears mSent before it.
    int UpdateMessagesToEngine()
    {
        int count = 0;
        for (const sReceivedMessage& message : mSent.From(mClient->GetStageBoxData()->GetHandle()))
        {
            count += message.mMethod == cSceneManager::M_APPLY_SCENE_UPDATE ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<cSceneUpdateManager> mManager;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> mTesters;
};

TEST_F(cSceneUpdateManagerTest, SceneSelectionPutsNoSceneBeforeTheFiveHundred)
{
    BuildManager();
    tClient::tSceneSelection* const selection = mClient->GetSceneSelection();
    // 500 scenes plus the one extra item in front.
    ASSERT_EQ(501, selection->rowCount());
    cSceneInfoBase* const none = qobject_cast<cSceneInfoBase*>(selection->get(0));
    ASSERT_NE(nullptr, none);
    EXPECT_EQ("No Scene", none->GetName());
    EXPECT_EQ("", none->GetNumber());
    EXPECT_EQ(65535, none->GetSceneNumberAsInt());
    // The extra item shifts each scene down by one: scene index 0 sits at row 1 and index 499 at
    // row 500. Row 501 is past the end and gives null.
    EXPECT_EQ(mClient->GetAllScenes()->at(0), selection->get(1));
    EXPECT_EQ(mClient->GetAllScenes()->at(499), selection->get(500));
    EXPECT_EQ(nullptr, selection->get(501));
    // The role is looked up by name because its number depends on how the source model assigns its
    // roles.
    const int nameRole = mClient->GetAllScenes()->roleForName("name");
    EXPECT_EQ("No Scene", selection->index(0, 0).data(nameRole).toString());
    // The item names a scene as the engine's header does, where its renames go too.
    EXPECT_EQ("Stored", selection->index(2, 0).data(nameRole).toString()) << "scene 1, from the engine header";
    EXPECT_FALSE(selection->index(0, 0).data(Qt::DisplayRole).isValid()) << "a role below 256";
    EXPECT_EQ(5, selection->mapFromSource(mClient->GetAllScenes()->index(4)).row());
    EXPECT_EQ(4, selection->mapToSource(selection->index(5, 0)).row());

    // With no source model the extra item is still there, as the only row.
    cOptionalListModel<cSceneInfoBase> alone(none, nullptr);
    EXPECT_EQ(1, alone.rowCount());
    EXPECT_EQ(none, alone.get(0));
}

TEST_F(cSceneUpdateManagerTest, DecorationRoleFollowsTheSourceRoles)
{
    cSceneUpdateManager& manager = BuildManager();
    UpdateModel* const scenes = manager.GetScenes();
    // The added role takes the first number after the source's own. With n source roles numbered
    // from Qt::UserRole (256), it is 256 + n, so a new role in the source moves it.
    const int first = Qt::UserRole + mClient->GetAllScenes()->roleNames().size();
    EXPECT_EQ(first, scenes->FirstDecorationRole());
    EXPECT_EQ(QByteArray("selectedForUpdate"), scenes->roleNames().value(first));
    // Without a source there are no roles to follow, so the added role starts at Qt::UserRole
    // itself.
    UpdateModel bare({"selectedForUpdate"});
    EXPECT_EQ(Qt::UserRole, bare.FirstDecorationRole());
    // UpdateModel takes exactly one role name here; two names or none are reported as an error at
    // construction.
    const std::string errors = CaptureErrors([] { UpdateModel wrong({"a", "b"}); });
    EXPECT_NE(std::string::npos, errors.find("Too many role names provided for model"));
    EXPECT_NE(std::string::npos, CaptureErrors([] { UpdateModel few({}); }).find("Not enough role names"));

    QVector<int> roles;
    QObject::connect(scenes, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex&, const QModelIndex&, const QVector<int>& changed) { roles = changed; });
    EXPECT_FALSE(scenes->index(3, 0).data(first).toBool());
    // The value is converted to bool, so the string "true" counts as true. A QRect has no such
    // conversion, and the write below is refused.
    EXPECT_TRUE(scenes->setData(scenes->index(3, 0), QVariant(QStringLiteral("true")), first));
    EXPECT_TRUE(scenes->index(3, 0).data(first).toBool());
    EXPECT_EQ(QVector<int>({first}), roles);
    EXPECT_FALSE(scenes->setData(scenes->index(3, 0), QVariant(QRect(1, 2, 3, 4)), first));
    EXPECT_FALSE(scenes->index(600, 0).data(first).isValid());
    // The same source again keeps the values.
    scenes->setSourceModel(mClient->GetAllScenes());
    EXPECT_TRUE(scenes->index(3, 0).data(first).toBool());
    EXPECT_EQ(QList<int>({3}), Chosen());
}

TEST_F(cSceneUpdateManagerTest, ChoosesAllNoneAndRangesOfSelectableScenes)
{
    cSceneUpdateManager& manager = BuildManager();
    Lock(3);
    manager.selectAll();
    EXPECT_EQ(QList<int>({1, 2, 4, 5, 6, 7}), Chosen()) << "scene 3 is locked, the rest do not exist";
    manager.selectNone();
    EXPECT_TRUE(Chosen().isEmpty());
    struct sCase
    {
        // The ends are one-based and inclusive, while mChosen holds zero-based scene numbers: 2 to
        // 5 covers scenes 1 to 4, and the locked scene 3 drops out, leaving 1, 2 and 4. Ends
        // outside the list are tolerated, and a start above the end chooses nothing.
        int mStart;
        int mEnd;
        QList<int> mChosen;
    };
    const sCase cases[] = {
        {5, 4, {}},
        {5, 5, {4}},
        {2, 5, {1, 2, 4}},
        {-20, 3, {1, 2}},
        {7, 9999, {6, 7}},
        {9, 2, {}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mStart) + ".." + std::to_string(c.mEnd));
        // Clears the previous case's choice, so that each result comes from its own range alone.
        manager.selectNone();
        manager.selectRange(c.mStart, c.mEnd);
        EXPECT_EQ(c.mChosen, Chosen());
    }
}

TEST_F(cSceneUpdateManagerTest, ALockedSceneLosesItsChoiceInBothViews)
{
    cSceneUpdateManager& manager = BuildManager();
    // One-based 2 to 3 chooses scenes 1 and 2.
    manager.selectRange(2, 3);
    Lock(1);
    EXPECT_EQ(QList<int>({2}), Chosen()) << "scene 1, now locked, is no longer chosen";

    // The cue list holds scenes 2, 7 and 5; scene 7 is chosen in it and then locked: the change names
    // row 7 of all scenes, which is no row of the cue list.
    mClient->GetCueList()->clear();
    for (UWORD scene : {2, 7, 5})
    {
        mClient->GetCueList()->append(mClient->GetAllScenes()->at(scene));
    }
    manager.setViewingCueList(true);
    EXPECT_EQ(3, manager.GetScenes()->rowCount());
    EXPECT_EQ(QList<int>({2}), Chosen()) << "the choice stays with the item";
    // Row 1 of the cue list is scene 7, as the rows follow the order of appending: 2, 7, 5.
    manager.GetScenes()->SetRowValue<0>(1, true);
    EXPECT_EQ(QList<int>({2, 7}), Chosen());
    Lock(7);
    EXPECT_EQ(QList<int>({2}), Chosen());
    manager.setViewingCueList(false);
    EXPECT_EQ(QList<int>({2}), Chosen());
    EXPECT_EQ(500, manager.GetScenes()->rowCount());
}

TEST_F(cSceneUpdateManagerTest, AppliesWithTheManualFilterUnlessTheScopeIsAuto)
{
    cSceneUpdateManager& manager = BuildManager();
    // With nothing chosen, applyUpdate() logs an error and sends no message to the engine.
    const std::string errors = CaptureErrors([&] { manager.applyUpdate(); });
    EXPECT_NE(std::string::npos, errors.find("Scene Update request but no valid scenes selected"));
    EXPECT_EQ(0, UpdateMessagesToEngine());

    SetScope(nSceneUpdate::MANUAL);
    manager.selectRange(2, 3);
    manager.applyUpdate();
    const int manual = UpdateMessagesToEngine();
    EXPECT_GT(manual, 1) << "the scene list, then the filter parts";
    mSent.Clear();
    int completions = 0;
    QObject::connect(&manager, &cSceneUpdateManager::updateComplete, [&] { ++completions; });
    // Both data clients report the update done (the engine's through the client's callback path).
    mClient->ScenesUpdated(nSceneDataTarget::STAGEBOX);
    Turn();
    EXPECT_EQ(0, completions) << "the surface side is still updating";
    mClient->ScenesUpdated(nSceneDataTarget::SURFACE);
    Turn();
    EXPECT_EQ(1, completions);
    EXPECT_TRUE(TakePopups().contains("Scenes Updated|2000|0|2"));
    EXPECT_EQ(QList<int>({1, 2}), Chosen()) << "the choice outlives the update";

}

TEST_F(cSceneUpdateManagerTest, AppliesWithoutAFilterInAutoScope)
{
    cSceneUpdateManager& manager = BuildManager();
    SetScope(nSceneUpdate::AUTO);
    manager.selectRange(2, 3);
    // Drops the messages sent while the scope was being set, so the count covers applyUpdate()
    // alone.
    mSent.Clear();
    manager.applyUpdate();
    EXPECT_EQ(1, UpdateMessagesToEngine()) << "no filter in AUTO scope";
    int completions = 0;
    QObject::connect(&manager, &cSceneUpdateManager::updateComplete, [&] { ++completions; });
    // The engine's scope reports, as its data client passes them on.
    DeliverAll();
    Turn();
    mClient->SceneUpdateStatusChanged(nSceneDataTarget::STAGEBOX, nSceneUpdate::AUTO);
    // The deliveries above may already have raised the signal, so the checks compare with this
    // count rather than with zero.
    const int before = completions;
    manager.AutoUpdateStatusChangedSlot(false);
    EXPECT_EQ(before + 1, completions) << "AUTO scope and tracking off: the update is over";
    mClient->SceneUpdateStatusChanged(nSceneDataTarget::STAGEBOX, nSceneUpdate::MANUAL);
    manager.AutoUpdateStatusChangedSlot(false);
    EXPECT_EQ(before + 1, completions) << "not in MANUAL scope";
}

TEST_F(cSceneUpdateManagerTest, LastRecalledFlagAndBlockingFollowTheClient)
{
    cSceneUpdateManager& manager = BuildManager();
    EXPECT_FALSE(manager.GetValidLastSceneRecalled());
    mClient->LastRecalledSceneNumberChanged(nSceneDataTarget::STAGEBOX, 4);
    mClient->LastRecalledSceneNumberChanged(nSceneDataTarget::SURFACE, 4);
    Turn();
    EXPECT_TRUE(manager.GetValidLastSceneRecalled());

    cSceneUpdateBlockingWidget* const blocking = manager.GetBlockingWidget();
    EXPECT_EQ(QString("SceneUpdateBlockingWidget"), blocking->objectName());
    EXPECT_FALSE(blocking->IsBlocking());
    struct sCase
    {
        // One combination of what the other side and this side report. Remote value 1 with no
        // local scope blocks; remote value 2 with local AUTO does not.
        const char* mWhat;
        UBYTE mRemote;
        nSceneUpdate::eScope mLocal;
        bool mBlocking;
    };
    const sCase cases[] = {
        {"remote manual", 0, nSceneUpdate::NO_SCOPE, true},
        {"remote auto", 1, nSceneUpdate::NO_SCOPE, true},
        {"nothing", 2, nSceneUpdate::NO_SCOPE, false},
        // A local update that this manager runs with a scope does not block.
        {"local manual", 2, nSceneUpdate::MANUAL, false},
        {"local auto", 2, nSceneUpdate::AUTO, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        ToClient(0x1028, QByteArray(1, char(c.mRemote)));
        mClient->SceneUpdateStatusChanged(nSceneDataTarget::STAGEBOX, c.mLocal);
        Turn();
        EXPECT_EQ(c.mBlocking, blocking->IsBlocking());
    }
    // The last case left the local scope at AUTO, so this also shows that a remote update blocks
    // while a local scope is set.
    ToClient(0x1028, Hex("00"));
    EXPECT_TRUE(blocking->IsBlocking());
    // Disabling hides the blocking without forgetting it: once enabled again, the widget is active
    // with no new message from the engine.
    blocking->SetEnabled(false);
    EXPECT_FALSE(blocking->IsBlocking());
    blocking->SetEnabled(true);
    EXPECT_TRUE(blocking->UpdateBlockingIsActive());
}

TEST_F(cSceneUpdateManagerTest, ModelsStayConsistentWhileTheCueListChanges)
{
    cSceneUpdateManager& manager = BuildManager();
    // The choice is made over all scenes before the view switches, so the cue list changes below
    // run with choices already in place.
    manager.selectAll();
    manager.setViewingCueList(true);
    for (int round = 0; round < 3; ++round)
    {
        for (UWORD scene : {1, 2, 3, 4})
        {
            mClient->GetCueList()->append(mClient->GetAllScenes()->at(scene));
        }
        // Moving and removing rows exercises notifications that appending alone would not raise.
        mClient->GetCueList()->move(0, 3);
        mClient->GetCueList()->remove(1);
        manager.selectNone();
        manager.selectRange(1, 2);
        // The message carries three scenes and 497 filler entries of 0xFFFF, 500 in all. It
        // replaces the cue list and the fillers add no rows, which is why three rows remain after
        // three rounds instead of a growing number.
        ToClient(0x1003, Words({5, 6, 7}) + QByteArray(2 * 497, '\xFF'));
    }
    EXPECT_EQ(3, manager.GetScenes()->rowCount());
    manager.setViewingCueList(false);
    EXPECT_EQ(500, manager.GetScenes()->rowCount());
    // The model testers are fatal: an inconsistent notification ends the run.
}
} // namespace
