// The Scenes page back end, the scene items and the copy filter over the
// real scene client and its real peers: tabs and screen states, the
// cross-fade driver's range, the recall-filter preparation through the cue
// list, the items' fields and requests with what the engine stores, and the
// copy filter's marks, selection and apply.
#include "tests/TouchScreen/Forms/Scenes/ScenesFormFixture.h"

#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>

using namespace nScenesFormTest;

namespace
{
// Adds a page to the client, roles and peers of the base fixture. The page is given mClient when
// it is made, so a test calls BuildClient first and MakePage second. Tests that look only at scene
// items or at the copy filter skip MakePage and leave mPage null.
class cScenesFormTest : public cScenesFormFixture
{
public:
    cScenesFormBackend& MakePage()
    {
        // The poll lock is held only while the page is constructed. It is released on return, so
        // the test body then drives the page without it.
        cSyscallMessagesPollLocker pollLock;
        mPage.reset(new cScenesFormBackend(cControlData(), nullptr, &mRoles, mClient, nullptr));
        return *mPage;
    }
    void TearDown() override
    {
        // A test that never made a page has nothing to take down here. Otherwise the drivers go
        // before the page, and the page before the base fixture's TearDown, because it was given
        // pointers to mRoles and mClient.
        if (mPage != nullptr)
        {
            mPage->DestroyDrivers();
            mPage.reset();
        }
        cScenesFormFixture::TearDown();
    }
    // The cue list as the intermediate sends it: the given scenes, then no scene.
    void SendCueList(std::initializer_list<int> scenes)
    {
        QByteArray words;
        int count = 0;
        for (int scene : scenes)
        {
            words += Words({scene});
            ++count;
        }
        // The message covers the whole list, so the unused entries are filled with 0xFFFF, which
        // stands for no scene. SendCueList({7, 3}) gives the words 7, 3 and then 0xFFFF up to
        // kNumberOfScenes.
        for (; count < tClient::kNumberOfScenes; ++count)
        {
            words += Words({0xFFFF});
        }
        ToClient(tClient::P_CUE_LIST, words);
        Turn();
    }
    std::unique_ptr<cScenesFormBackend> mPage;
};

// ---------------------------------------------------------------- page

TEST_F(cScenesFormTest, FourTabsAndTheScreenStatesThatSelectThem)
{
    BuildClient();
    cScenesFormBackend& page = MakePage();
    EXPECT_EQ(page.objectName(), QStringLiteral("ScenesForm"));
    QQmlObjectListModel<cTabInfo>* const tabs = page.GetTabModel()->tabs();
    ASSERT_EQ(tabs->count(), 4);
    const char* const names[] = {"Scene Manager", "Update", "Cue List Editor", "Global Safes"};
    for (int row = 0; row < 4; ++row)
    {
        EXPECT_EQ(tabs->at(row)->name(), QString::fromLatin1(names[row]));
        EXPECT_EQ(tabs->at(row)->tabId(), row);
    }
    struct sRow
    {
        cScreen::eScreenState mState;
        int mTab;
        const char* mTrace;
    };
    // Each row starts from the global-safes tab, which no state selects.
    const sRow rows[] = {
        {cScreen::SCENES_FORM_STATE, cScenesFormBackend::SCENE_MANAGER, nullptr},
        {cScreen::SCENES_UPDATE_STATE, cScenesFormBackend::UPDATE, nullptr},
        {cScreen::SCENES_CUE_LIST_EDITOR_STATE, cScenesFormBackend::CUE_LIST_EDITOR, nullptr},
        {cScreen::eScreenState(6), cScenesFormBackend::GLOBAL_SAFES, "Unhandled Screen State HOME_SCREEN_STATE"},
        {cScreen::USB_INPUT_STATE, cScenesFormBackend::GLOBAL_SAFES, "Unhandled Screen State USB_INPUT_STATE"},
    };
    for (const sRow& row : rows)
    {
        // Going back to this tab before each state makes the two outcomes distinct: a handled
        // state has to move the tab away, and an unhandled one has to leave it where it is.
        // Without it a row could pass on the tab left by the row before.
        page.GetTabModel()->setCurrentTabId(cScenesFormBackend::GLOBAL_SAFES);
        const std::string traces = CaptureJVNetTraces([&] { page.SetScreenState(row.mState); });
        EXPECT_EQ(page.GetTabModel()->currentTab()->tabId(), row.mTab) << int(row.mState);
        if (row.mTrace != nullptr)
        {
            EXPECT_NE(traces.find(row.mTrace), std::string::npos) << traces;
        }
        else
        {
            // Only the word "Unhandled" is ruled out, so a handled state may still trace something
            // else.
            EXPECT_EQ(traces.find("Unhandled"), std::string::npos) << traces;
        }
    }
    EXPECT_TRUE(page.TabCanClose());
}

TEST_F(cScenesFormTest, CrossFadeDriverTakesZeroToTwentySecondsAndWaitingSignalsOnlyOnAChange)
{
    BuildClient();
    cScenesFormBackend& page = MakePage();
    cQtSignalSlotContinuousControllerDriver* const driver = page.GetCrossfadeDriver();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->GetMinimumValue(), 0);
    // The driver counts 256 steps to the second, so 5120 is 5120 / 256 = 20 seconds.
    EXPECT_EQ(driver->GetMaximumValue(), 5120);
    ASSERT_NE(driver->GetObjectName(), nullptr);
    EXPECT_TRUE(QByteArray(driver->GetObjectName()).endsWith("Scene Cross Fade TextField")) << driver->GetObjectName();

    QSignalSpy waiting(&page, &cScenesFormBackend::waitingForSceneEditConfirmationChanged);
    // The flag starts out false, so writing false is no change and must not signal.
    page.setWaitingForSceneEditConfirmation(false);
    EXPECT_EQ(waiting.count(), 0);
    page.setWaitingForSceneEditConfirmation(true);
    page.setWaitingForSceneEditConfirmation(true);
    EXPECT_EQ(waiting.count(), 1);
    EXPECT_TRUE(page.GetWaitingForSceneEditConfirmation());
    page.setWaitingForSceneEditConfirmation(false);
    EXPECT_EQ(waiting.count(), 2);
    // The signal carries the new value as its first argument; the second emission is the change
    // back to false.
    EXPECT_FALSE(waiting.at(1).at(0).toBool());
}

TEST_F(cScenesFormTest, RecallFiltersArePreparedForTheSceneTheCueEntryNames)
{
    StoreEngineScene(3, "Three", true);
    StoreEngineScene(7);
    BuildClient();
    cScenesFormBackend& page = MakePage();
    QSignalSpy loaded(&page, &cScenesFormBackend::recallSafesLoaded);
    // Entry 0 of the cue list is scene 7 and entry 1 is scene 3, an order chosen so that index and
    // scene number differ.
    SendCueList({7, 3});
    ToClient(tClient::P_CUE_LIST_SELECTED, QByteArray(1, '\1'));
    // The selected index is 1 and the entry there names scene 3. The page must therefore prepare
    // scene 3, the locked one, and not scene 1.
    ToClient(tClient::P_INDEXES, Words({1, 3, 0, 7}));
    ASSERT_TRUE(mClient->GetCueListSelected());
    page.loadRecallSafes();
    EXPECT_EQ(page.GetRecallFilterScene(), 3);
    EXPECT_TRUE(page.GetRecallFilterSceneLocked());
    // A cue entry that names no scene: nothing is asked.
    ToClient(tClient::P_INDEXES, Words({5, 0xFFFF, 0, 7}));
    page.loadRecallSafes();
    // The count of 1 comes from the first load. The skipped request neither signals nor disturbs
    // the scene prepared before it.
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(page.GetRecallFilterScene(), 3);
    // All scenes: the index is the scene.
    ToClient(tClient::P_CUE_LIST_SELECTED, QByteArray(1, '\0'));
    ToClient(tClient::P_INDEXES, Words({7, 7, 0, 7}));
    page.loadRecallSafes();
    EXPECT_EQ(page.GetRecallFilterScene(), 7);
    EXPECT_FALSE(page.GetRecallFilterSceneLocked());
}

// ---------------------------------------------------------------- scene items

TEST_F(cScenesFormTest, SceneItemsReadBothSidesAndTheEngineCrossFade)
{
    // Scene 1 is stored on the engine only and scene 2 on the surface only, so the table below
    // shows that one side is enough for a scene to exist. Scene 2 has an empty name, as no engine
    // scene supplies one.
    StoreEngineScene(1, "Engine");
    StoreSurfaceScene(2);
    BuildClient({{4, 256}, {5, 5120}});
    cSceneInfoBase none;
    // An item made without a scene has an empty number text and 65535, which is the 0xFFFF used
    // for no scene.
    EXPECT_EQ(none.GetNumber(), QString());
    EXPECT_EQ(none.GetSceneNumberAsInt(), 65535);
    // The text shown to the user counts from 1 and the integer from 0, so scene 499 reads "500".
    EXPECT_EQ(Scene(499)->GetNumber(), QStringLiteral("500"));
    EXPECT_EQ(Scene(499)->GetSceneNumberAsInt(), 499);
    struct sRow
    {
        UWORD mScene;
        const char* mName;
        bool mExists;
        bool mCrossFade;
        double mFadeMs;
    };
    // Fade times are stored in 1/256 second and read in milliseconds: 256 gives 1000 ms and 5120
    // gives 20000 ms. Scene 0 is stored on neither side and must read as absent with no fade.
    const sRow rows[] = {
        {0, "", false, false, 0.0},       {1, "Engine", true, false, 0.0}, {2, "", true, false, 0.0},
        {4, "Fade", true, true, 1000.0}, {5, "Fade", true, true, 20000.0},
    };
    for (const sRow& row : rows)
    {
        cSceneInfo* const scene = Scene(row.mScene);
        EXPECT_EQ(scene->GetName(), QString::fromLatin1(row.mName)) << row.mScene;
        EXPECT_EQ(scene->GetExists(), row.mExists) << row.mScene;
        EXPECT_EQ(scene->GetCrossFade(), row.mCrossFade) << row.mScene;
        EXPECT_DOUBLE_EQ(scene->getCrossFadeTimeInMS(), row.mFadeMs) << row.mScene;
        EXPECT_TRUE(scene->GetAllowed()) << row.mScene;
    }
}

TEST_F(cScenesFormTest, EditsSendOnlyRealChangesAndHeaderUpdatesSignalTheLockAlways)
{
    StoreEngineScene(6, "Six");
    BuildClient();
    cSceneInfo* const scene = Scene(6);
    QSignalSpy names(scene, &cSceneInfoBase::nameChanged);
    QSignalSpy locks(scene, &cSceneInfoBase::lockedChanged);
    QSignalSpy descriptions(scene, &cSceneInfoBase::descriptionChanged);
    // Drops the traffic of building the client, so that what is taken below comes from the three
    // setters alone.
    mSent.Clear();
    // These three values equal what the scene already holds, so they must neither send nor signal.
    scene->setName(QStringLiteral("Six"));
    scene->setLocked(false);
    scene->setDescription(QString());
    EXPECT_EQ(TakeEngineDataSent(), QStringList());
    EXPECT_EQ(names.count() + locks.count() + descriptions.count(), 0);
    scene->UpdateHeader();
    EXPECT_EQ(locks.count(), 1) << "the lock is signalled on every header update";
    EXPECT_EQ(names.count() + descriptions.count(), 0);

    // A real lock change sends exactly one toggle; the engine stores it and the header comes back.
    scene->setLocked(true);
    EXPECT_EQ(TakeEngineDataSent().size(), 1);
    EXPECT_TRUE(scene->GetLocked());
    cSceneHeader header;
    EXPECT_TRUE(Settle([&] { return EngineHeader(6, header) && header.mLocked; }));
    // This repeat is not checked; whatever it may send is cleared on the next line, and only the
    // call after that has to be silent.
    scene->setLocked(true);
    mSent.Clear();
    scene->setLocked(true);
    EXPECT_EQ(TakeEngineDataSent(), QStringList());
}

TEST_F(cScenesFormTest, BeingRecalledOnlyForTheSceneTheClientRecalls)
{
    BuildClient({{2, 256}, {3, 512}});
    QSignalSpy cancelled(Scene(2), &cSceneInfoBase::recallCancelled);
    // The engine starts recalling scene 3, with its cross-fade.
    ToClient(tClient::P_RECALL_STARTED, Words({3}));
    // The items answer from the client's state, so the client must have taken the message before
    // their answers mean anything.
    ASSERT_EQ(mClient->GetSceneBeingRecalled(), 3);
    EXPECT_TRUE(Scene(3)->GetBeingRecalled());
    EXPECT_FALSE(Scene(2)->GetBeingRecalled());
    // Telling an item that it is being recalled is not enough: the client names scene 3, so scene
    // 2 still answers false.
    Scene(2)->setBeingRecalled(true);
    EXPECT_FALSE(Scene(2)->GetBeingRecalled());
    // Told of the end, every scene is false.
    Scene(3)->setBeingRecalled(false);
    EXPECT_FALSE(Scene(3)->GetBeingRecalled());
    // The signal is raised by hand on the client. Scene 2 passes it on although scene 3 was the
    // one being recalled.
    emit mClient->sceneRecallCancelled();
    EXPECT_EQ(cancelled.count(), 1);
}

TEST_F(cScenesFormTest, StoredAndDeletedScenesAreReadBackFromTheEngine)
{
    BuildClient();
    cSceneInfo* const scene = Scene(9);
    ASSERT_FALSE(scene->GetExists());
    scene->store();
    EXPECT_TRUE(Settle([&] { return scene->GetExists(); }));
    cSceneHeader header;
    // The engine's store writes on its disk worker, which may finish after the header is told.
    ASSERT_TRUE(Settle([&] { return EngineHeader(9, header); }));
    EXPECT_TRUE(header.mHasData);
    scene->setName(QStringLiteral("Nine"));
    EXPECT_TRUE(Settle([&] { return EngineHeader(9, header) && header.mName == "Nine"; }));
    // The engine tells the changed header once the name is on its disk; the client's copy follows.
    EXPECT_TRUE(Settle([&] {
        scene->UpdateHeader();
        return scene->GetName() == QStringLiteral("Nine");
    })) << scene->GetName().toStdString();
    scene->deleteScene();
    EXPECT_TRUE(Settle([&] { return !scene->GetExists(); }));
    // Either answer counts as deleted: no header to be read, or a header without data. The header
    // is looked at only if the read succeeded, so values left from the earlier reads cannot decide
    // the result.
    EXPECT_FALSE(EngineHeader(9, header) && header.mHasData);
}

// ---------------------------------------------------------------- copy filter

class cCopyFilterTest : public cScenesFormTest
{
public:
    // The two model testers stay attached for the rest of the test and check the models whenever
    // they signal a change. In Fatal mode a broken row insertion, removal or index ends the run at
    // once, even if the test's own expectations would hold.
    cCopyFilterFormBackend& MakeCopy()
    {
        mCopy.reset(new cCopyFilterFormBackend(mClient));
        mScenesTester.reset(new QAbstractItemModelTester(mCopy->GetScenes(),
                                                         QAbstractItemModelTester::FailureReportingMode::Fatal));
        mTargetsTester.reset(new QAbstractItemModelTester(mCopy->GetTargetScenesModel(),
                                                          QAbstractItemModelTester::FailureReportingMode::Fatal));
        return *mCopy;
    }
    void TearDown() override
    {
        // The testers watch models reached through mCopy, so they go first. mCopy was given
        // mClient and goes before the base class takes the client down.
        mTargetsTester.reset();
        mScenesTester.reset();
        mCopy.reset();
        cScenesFormTest::TearDown();
    }
    QList<UWORD> Sources() const
    {
        // Gathers every marked row instead of stopping at the first, so a source mark left behind
        // by an earlier choice shows up as an extra entry. It walks the rows now shown and returns
        // scene numbers, which differ from row numbers in the cue list view.
        QList<UWORD> sources;
        for (int row = 0; row < mCopy->GetScenes()->rowCount(); ++row)
        {
            if (mCopy->GetScenes()->RowValue<cCopyFilterFormBackend::kSourceMark>(row))
            {
                sources << mCopy->GetScenes()->ItemAt(row)->GetSceneNumber();
            }
        }
        return sources;
    }
    // The copy requests the two data clients sent, as "source:count:targets" of the payload.
    QStringList TakeCopyRequests()
    {
        QStringList lines;
        // Engine requests come before surface requests, so an apply that reaches both sides gives
        // two lines in that order. For example "281:00010000" becomes "00010000": source 1, count
        // 0.
        for (const QString& line : TakeEngineDataSent() + TakeSurfaceDataSent())
        {
            if (line.startsWith(QStringLiteral("281:")))
            {
                lines << line.mid(4);
            }
        }
        mSent.Clear();
        return lines;
    }
    std::unique_ptr<cCopyFilterFormBackend> mCopy;
    std::unique_ptr<QAbstractItemModelTester> mScenesTester;
    std::unique_ptr<QAbstractItemModelTester> mTargetsTester;
};

TEST_F(cCopyFilterTest, SourceNamesAndTheMarksOfAllNoneAndRanges)
{
    StoreEngineScene(4, "Four");
    StoreEngineScene(8, "Locked", true);
    BuildClient();
    // The role may use scenes 0 to 449, which is 450 of the 500 rows. The rows outside it are
    // still listed but cannot be marked.
    mRoles.SetCurrentRole(1, 0, 449);
    Turn();
    cCopyFilterFormBackend& copy = MakeCopy();
    EXPECT_EQ(copy.GetScenes()->rowCount(), 500);
    QSignalSpy names(&copy, &cCopyFilterFormBackend::sourceSceneNameChanged);
    // A scene without a name is shown by its number counted from 1; a named one, as below, is
    // shown in quotes.
    copy.setSourceScene(0);
    EXPECT_EQ(copy.GetSourceSceneName(), QStringLiteral("Scene 1"));
    copy.setSourceScene(4);
    EXPECT_EQ(copy.GetSourceSceneName(), QStringLiteral("\"Four\""));
    EXPECT_EQ(names.count(), 2);
    // Choosing scene 4 took the source mark off scene 0.
    EXPECT_EQ(Sources(), QList<UWORD>({4}));

    struct sRow
    {
        const char* mName;
        std::function<void()> mAction;
        int mTargets;
    };
    // The actions run in order on one back end, and ranges add to the marks already there. Range
    // bounds are rows counted from 1 with both ends included: 4 to 10 is scenes 3 to 9, seven
    // scenes less source 4 and locked 8, so 5. The next range adds three more without dropping
    // those.
    const sRow rows[] = {
        // 450 allowed, less the source and the locked scene.
        {"all", [&] { copy.selectAll(); }, 448},
        {"none", [&] { copy.selectNone(); }, 0},
        {"range 1 to 500", [&] { copy.selectRange(1, 500); }, 448},
        {"none again", [&] { copy.selectNone(); }, 0},
        {"empty range", [&] { copy.selectRange(5, 4); }, 0},
        {"range over the source and the lock", [&] { copy.selectRange(4, 10); }, 5},
        // Rows 448 to 450 are scenes 447 to 449, the last the role allows.
        {"range past the list", [&] { copy.selectRange(448, 900); }, 5 + 3},
        {"all keeps the marks", [&] { copy.selectAll(); }, 448},
    };
    for (const sRow& row : rows)
    {
        row.mAction();
        EXPECT_EQ(copy.GetTargetScenesModel()->rowCount(), row.mTargets) << row.mName;
        EXPECT_EQ(copy.GetTargetScenes().size(), row.mTargets) << row.mName;
        EXPECT_FALSE(copy.GetTargetScenes().contains(4)) << row.mName;
        EXPECT_FALSE(copy.GetTargetScenes().contains(8)) << row.mName;
        // Scene 450 is the first one outside the role.
        EXPECT_FALSE(copy.GetTargetScenes().contains(450)) << row.mName;
    }
}

TEST_F(cCopyFilterTest, ATargetThatIsLockedLosesItsMarkInEitherList)
{
    StoreBoth({2, 5, 6});
    BuildClient();
    cCopyFilterFormBackend& copy = MakeCopy();
    copy.setSourceScene(2);
    SendCueList({5, 2});
    // Rows 5 to 7 of the full list are scenes 4 to 6. Scene 4 was not stored, and it can be a
    // target all the same.
    copy.selectRange(5, 7);
    EXPECT_EQ(copy.GetTargetScenes(), QList<UWORD>({4, 5, 6}));
    copy.setViewingCueList(true);
    EXPECT_EQ(copy.GetScenes()->rowCount(), 2);
    // Only the marks of scenes in the current view are reported. Scenes 4 and 6 are not in the cue
    // list, but scene 4 keeps its mark and returns with the full list below.
    EXPECT_EQ(copy.GetTargetScenes(), QList<UWORD>({5}));
    // Scene 6 is not shown; it locks all the same.
    Scene(6)->setLocked(true);
    Scene(5)->setLocked(true);
    EXPECT_EQ(copy.GetTargetScenes(), QList<UWORD>());
    copy.setViewingCueList(false);
    EXPECT_EQ(copy.GetTargetScenes(), QList<UWORD>({4}));
    // In the cue list the range is of its rows: the first entry only, whatever its number.
    Scene(5)->setLocked(false);
    copy.setViewingCueList(true);
    // The cue list has two rows: row 1 is scene 5, row 2 is scene 2, which is the source, and row
    // 3 does not exist. Only scene 5 is left to mark.
    copy.selectRange(1, 3);
    EXPECT_EQ(copy.GetTargetScenes(), QList<UWORD>({5}));
}

TEST_F(cCopyFilterTest, ApplySendsTheEligibleTargetsToBothSidesAndClearsTheMarks)
{
    StoreBoth({1, 3, 4});
    BuildClient();
    cCopyFilterFormBackend& copy = MakeCopy();
    copy.setSourceScene(1);
    mSent.Clear();
    copy.apply();
    EXPECT_EQ(TakeCopyRequests(), QStringList({"00010000", "00010000"})) << "no target still sends a count of 0";

    copy.setSourceScene(1);
    // Marks scenes 2, 3 and 4.
    copy.selectRange(3, 5);
    // Marked, then made the source: no longer a target, dropped with a trace.
    copy.setSourceScene(3);
    // Changing the source leaves the mark in place; eligibility is judged again in apply.
    EXPECT_TRUE(copy.GetTargetScenes().contains(3));
    const std::string traces = CaptureJVNetTraces([&] { copy.apply(); });
    // The trace counts from 1, so "scene 4" is scene 3, the new source.
    EXPECT_NE(traces.find("scene 4 dropped"), std::string::npos) << traces;
    // In words of four hex digits this is source 3, count 2, targets 2 and 4, once for each side.
    EXPECT_EQ(TakeCopyRequests(), QStringList({"000300020002" "0004", "000300020002" "0004"}));
    EXPECT_EQ(copy.GetTargetScenes(), QList<UWORD>());
    EXPECT_EQ(Sources(), QList<UWORD>());

    // Without the scene-edit permission nothing is sent and the marks go.
    copy.setSourceScene(1);
    copy.selectRange(3, 3);
    {
        // The block limits the missing permission to this one apply. Unlike an apply with no
        // targets, which sends a count of 0, this one must send no request at all.
        cNoSceneEdit noEdit;
        copy.apply();
    }
    EXPECT_EQ(TakeCopyRequests(), QStringList());
    EXPECT_EQ(copy.GetTargetScenes(), QList<UWORD>());
    // Cancel clears the source too.
    copy.setSourceScene(1);
    copy.selectAll();
    copy.cancel();
    EXPECT_EQ(copy.GetTargetScenes(), QList<UWORD>());
    EXPECT_EQ(Sources(), QList<UWORD>());
    EXPECT_EQ(TakeCopyRequests(), QStringList());
}

TEST_F(cCopyFilterTest, TheProxyAnswersBadRowsAndValuesWithoutMarking)
{
    BuildClient();
    cCopyFilterFormBackend& copy = MakeCopy();
    SourceToTargetModel* const scenes = copy.GetScenes();
    const int target = copy.TargetRole();
    EXPECT_EQ(scenes->roleNames().value(copy.SourceRole()), QByteArrayLiteral("sourceScene"));
    EXPECT_EQ(scenes->roleNames().value(target), QByteArrayLiteral("targetScene"));
    // The rows are 0 to 499, so index 500 is invalid and must give an empty value.
    EXPECT_FALSE(scenes->data(scenes->index(500, 0), target).isValid());
    // A string list cannot be read as a yes or no, so the write is refused.
    EXPECT_FALSE(scenes->setData(scenes->index(3, 0), QVariant::fromValue(QStringList()), target));
    // No source has been chosen in this test, so a target can be marked before there is one. The
    // write through the proxy must reach both the back end's list and the model of targets.
    EXPECT_TRUE(scenes->setData(scenes->index(3, 0), true, target));
    EXPECT_EQ(copy.GetTargetScenes(), QList<UWORD>({3}));
    EXPECT_EQ(copy.GetTargetScenesModel()->rowCount(), 1);
}
} // namespace
