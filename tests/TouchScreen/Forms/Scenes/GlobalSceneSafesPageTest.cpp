// The "Global Safes" page's back end and its net object against the
// in-process scene safe managers: the links load the console's safes; apply
// sends the eight sections in order, which reach both managers and reload
// nothing; the console's changes come back one section at a time; the dirty
// poll runs only while the page is shown; cancel and configuration changes
// reload (a show restore excepted); sections from senders no link put there,
// or of another length, are traced and dropped and not passed on; and a peer
// streaming sections while the page toggles, polls and applies.
#include "TouchScreen/Forms/Scenes/GlobalSceneSafesFormBackend.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeFormBackend.h"
#include "tests/TouchScreen/Forms/Scenes/SceneSafesPagesFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <thread>

namespace
{
using namespace nSceneSafesPagesTest;
typedef cGlobalSceneSafesFormBackend::tNetObject tNetObject;

// The helpers of the base fixture name the cells of the grid. Level(n) shows flag 0 and Mute(n)
// flag 1 of input n's filter in the engine's record, and SoftKey(n) shows a flag of the surface's
// record. Tests edit cells as a user would and compare them with the two managers and with the
// page's net object.
class GlobalSceneSafesPageTest : public cSceneSafesPagesFixture
{
protected:
    void SetUp() override
    {
        cSceneSafesPagesFixture::SetUp();
        mPage = std::make_unique<cGlobalSceneSafesFormBackend>(cControlData(), nullptr, Grid(),
                                                               mModels->GetSafesModels());
        ASSERT_NE(mPage->GetNetObject(), nullptr);
        // The safe on input 3's mute is set in the console, so its cell turning On shows that the
        // console's safes have reached the grid. IsComplete is awaited as well, since that one
        // cell does not prove that every section is in.
        ASSERT_TRUE(Settle([&] { return Mute(3)->onGS() == cSceneSafeNode::On; }));
        ASSERT_TRUE(Settle([&] { return mPage->GetNetObject()->IsComplete(); }));
        // Sections recorded while the page was loading are dropped, so a test counts only what it
        // causes itself.
        mSent.Clear();
    }
    void TearDown() override
    {
        // The drivers are destroyed while the page and the base fixture's managers still exist.
        mPage->DestroyDrivers();
        mPage.reset();
        cSceneSafesPagesFixture::TearDown();
    }
    tNetObject* Net() const { return mPage->GetNetObject(); }
    cSceneSafeFormBackend* Form() const { return mPage->GetSceneSafeFormBackend(); }
    // Parts run from 1 to 7 and travel under method 0x0FFF + part, so part 1 is the payload of
    // 0x1000 and part 7 that of 0x1006.
    QByteArray Section(const cStageBoxSceneSafesOrRecallFilter& record, int part) const
    {
        cJVNetMessage message;
        record.AddPartToJVNetMessage(part, message);
        return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
    }
    // The surface's record is a single section, the payload of method 0x1007.
    QByteArray Section(const cSurfaceSceneSafesOrRecallFilter& record) const
    {
        cJVNetMessage message;
        message.SetLength(0);
        record.PackIntoMessage(message);
        return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
    }
    // A copy of the stage-box record the net object holds. A test that changes one flag in it gets
    // a section that differs from the page's state in that flag only.
    cStageBoxSceneSafesOrRecallFilter Current() const
    {
        cStageBoxSceneSafesOrRecallFilter stageBox;
        cSurfaceSceneSafesOrRecallFilter surface;
        Net()->GetCurrent(stageBox, surface);
        return stageBox;
    }

    std::unique_ptr<cGlobalSceneSafesFormBackend> mPage;
};

TEST_F(GlobalSceneSafesPageTest, ThePageIsNamedTitledAndCleanOnceTheConsolesSafesAreIn)
{
    // Outside a screen the editor's prefix.
    EXPECT_STREQ(Net()->GetName(), "Ed UI Scene Safe Manager Name");
    EXPECT_EQ(mPage->objectName(), "cGlobalSceneSafesForm");
    EXPECT_EQ(Form()->GetTitle(), "Global Scene Safes");
    EXPECT_EQ(Form()->GetNodeType(), cSceneSafeNode::GlobalSafe);
    EXPECT_EQ(Mute(4)->onGS(), cSceneSafeNode::Off);
    EXPECT_FALSE(Form()->GetDirty());
    EXPECT_FALSE(Net()->IsDirty());
    EXPECT_TRUE(mPage->TabCanClose());
}

TEST_F(GlobalSceneSafesPageTest, ApplySendsTheEightSectionsInOrderToBothManagersAndTheirEchoesReloadNothing)
{
    // One edit belongs to the engine's record and one to the surface's, so both managers have to
    // receive their sections for the wait below to end.
    Level(0)->setOnGS(cSceneSafeNode::On);
    SoftKey(5)->setOnGS(cSceneSafeNode::On);
    Form()->setDirty(true);
    // This cell is not edited, so a signal from it would mean that the sections coming back had
    // reloaded the grid.
    QSignalSpy muteChanged(Mute(3), &cSceneSafeNode::onGSChanged);
    QSignalSpy dirtyChanged(Form(), &cSceneSafeFormBackend::dirtyChanged);
    emit Form()->apply();
    // The dirty flag drops once, within the apply signal itself and before any reply can be
    // processed.
    EXPECT_EQ(dirtyChanged.count(), 1);
    ASSERT_TRUE(Settle([&] {
        // The managers' records are also used on the syscall thread, so they are read under the
        // lock.
        cSyscallMessagesPollLocker pollLock;
        return mEngine->GetSceneSafes().GetInputSceneSafeRecallFilter(0).mFlags[0] &&
               mSurface->GetSafes().mSoftKeys.mFlags[5];
    }));
    // Seven stage-box sections and then the surface's.
    EXPECT_EQ(TakeSelfSent(Net()->GetHandle()),
              (std::vector<UWORD>{0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1005, 0x1006, 0x1007}));
    // The safe that was already stored is still there: apply sends whole records, not only the
    // cells that were edited.
    EXPECT_TRUE(EngineInputFlag(*mEngine, 3, 1));
    EXPECT_EQ(muteChanged.count(), 0);
    EXPECT_FALSE(Net()->IsDirty());
    // Nothing changed since: all eight are sent all the same.
    emit Form()->apply();
    ASSERT_TRUE(Flush());
    EXPECT_EQ(TakeSelfSent(Net()->GetHandle()).size(), 8u);
    // A reload would be queued to this thread, so the queue has to be emptied before the count of
    // zero means anything.
    QCoreApplication::processEvents();
    EXPECT_EQ(muteChanged.count(), 0);
}

TEST_F(GlobalSceneSafesPageTest, AConsoleChangeOfOneSectionReloadsTheGridFromTheWholeRecord)
{
    // The console: one mix section that differs, from the engine's manager, as its link delivers it.
    cStageBoxSceneSafesOrRecallFilter record = Current();
    record.GetInputSceneSafeRecallFilter(7).mFlags[0] = true;
    // An edit in another cell of the same record, there to show how much a single changed section
    // replaces.
    Level(3)->setOnGS(cSceneSafeNode::On);
    // The section has to come over the local connection from the engine manager's handle, the
    // sender linked for this method; from another one it would be dropped.
    Post(Net()->GetHandle(), 0x1000, Section(record, 1), kLocalConnection, mEngine->GetHandle());
    ASSERT_TRUE(Settle([&] { return Level(7)->onGS() == cSceneSafeNode::On; }));
    // The whole stage-box record was loaded, so the unapplied edit went.
    EXPECT_EQ(Level(3)->onGS(), cSceneSafeNode::Off);
    // A surface record that differs loads; the same again is passed on but touches nothing.
    cSurfaceSceneSafesOrRecallFilter surface;
    surface.Reset();
    surface.mSoftKeys.mFlags[2] = true;
    Post(Net()->GetHandle(), 0x1007, Section(surface), kLocalConnection, mSurface->GetHandle());
    ASSERT_TRUE(Settle([&] { return SoftKey(2)->onGS() == cSceneSafeNode::On; }));
    // The cell is switched away from the stored value. If the repeated record were loaded, it
    // would go back to On.
    SoftKey(2)->setOnGS(cSceneSafeNode::Off);
    Post(Net()->GetHandle(), 0x1007, Section(surface), kLocalConnection, mSurface->GetHandle());
    EXPECT_EQ(SoftKey(2)->onGS(), cSceneSafeNode::Off);
}

// The object takes a section on delivery, but the grid loads it later from the GUI thread's queue.
// In between the two differ although the user has edited nothing.
TEST_F(GlobalSceneSafesPageTest, AConsoleChangeWhoseLoadIsStillQueuedIsNoUnappliedEdit)
{
    cStageBoxSceneSafesOrRecallFilter record = Current();
    record.GetInputSceneSafeRecallFilter(8).mFlags[0] = true;
    cJVNetMessage message;
    record.AddPartToJVNetMessage(1, message);
    message.mMethod = 0x1000;
    message.mConnectionId = kLocalConnection;
    message.mSource = mEngine->GetHandle();
    message.mDestination = Net()->GetHandle();
    gRegistryRouter->PostLocalMessage(message);
    // Delivered, but the GUI thread has not turned: the tab may still be left.
    ASSERT_TRUE(Flush());
    // TabCanClose has to take in the waiting load before it compares, or the console's change
    // would look like an edit and hold the tab. Level(8) is On straight after it, before any event
    // has been processed.
    EXPECT_TRUE(mPage->TabCanClose());
    EXPECT_EQ(Level(8)->onGS(), cSceneSafeNode::On);
    // The load that was queued still runs now, and it must find nothing left to change.
    QSignalSpy changed(Level(8), &cSceneSafeNode::onGSChanged);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);
}

// The current user's permissions, all granted until one is taken; emits as the profiles do.
class cGlobalSafesPermission : public cUserPermissionSource
{
public:
    // Constructing the object makes it the current source, so the page asks it from then on.
    cGlobalSafesPermission() { RegisterAsCurrent(); }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return permission != nPermissions::GLOBAL_SCENE_SAFES_PERMISSION || mGranted;
    }
    // The signal is emitted for any permission, but only the global safes one is stored. That lets
    // a test send a change the page has to ignore.
    void Set(nPermissions::eUserPermissions permission, bool granted)
    {
        if (permission == nPermissions::GLOBAL_SCENE_SAFES_PERMISSION)
        {
            mGranted = granted;
        }
        emit PermissionChanged(granted, permission);
    }

private:
    bool mGranted = true;
};

TEST_F(GlobalSceneSafesPageTest, TheLockFollowsTheGlobalSafesPermissionAndApplyRechecksIt)
{
    cGlobalSafesPermission permission;
    EXPECT_FALSE(Form()->GetLocked());
    permission.Set(nPermissions::GLOBAL_SCENE_SAFES_PERMISSION, false);
    EXPECT_TRUE(Form()->GetLocked());
    // A grant of some other permission carries true in its signal; the page must look at which
    // permission it is and stay locked.
    permission.Set(nPermissions::ROLES, true);
    EXPECT_TRUE(Form()->GetLocked());
    // An Apply already on its way when the permission went: refused, the edit kept, nothing sent.
    Level(14)->setOnGS(cSceneSafeNode::On);
    Form()->setDirty(true);
    // The lock is lifted by hand while the permission is still refused. This is the state of an
    // apply that was under way when the permission went, so apply has to ask the source itself and
    // not rely on the lock.
    Form()->SetLocked(false);
    const size_t errors = mTraces.ErrorCount();
    EXPECT_FALSE(mPage->apply());
    ASSERT_TRUE(Flush());
    EXPECT_EQ(mTraces.ErrorCount() - errors, 1u);
    // The refused apply puts the lock back and leaves the dirty flag and the edited cell alone, so
    // the user's work is not lost.
    EXPECT_TRUE(Form()->GetLocked());
    EXPECT_TRUE(Form()->GetDirty());
    EXPECT_EQ(Level(14)->onGS(), cSceneSafeNode::On);
    EXPECT_TRUE(TakeSelfSent(Net()->GetHandle()).empty());
    EXPECT_FALSE(EngineInputFlag(*mEngine, 14, 0));
    permission.Set(nPermissions::GLOBAL_SCENE_SAFES_PERMISSION, true);
    EXPECT_FALSE(Form()->GetLocked());
    // The edit that was kept goes out with this apply, without being made again.
    EXPECT_TRUE(mPage->apply());
    ASSERT_TRUE(Settle([&] { return EngineInputFlag(*mEngine, 14, 0); }));
}

TEST_F(GlobalSceneSafesPageTest, TheDirtyPollRunsOnlyWhileThePageIsShown)
{
    EXPECT_FALSE(mPage->IsPolling());
    mPage->setVisible(true);
    EXPECT_TRUE(mPage->IsPolling());
    Level(1)->setOnGS(cSceneSafeNode::On);
    // Nothing in the test sets the flag, so only the poll can have found the edit.
    ASSERT_TRUE(WaitUntil([&] { return Form()->GetDirty(); }));
    EXPECT_FALSE(mPage->TabCanClose());
    mPage->setVisible(false);
    EXPECT_FALSE(mPage->IsPolling());
    // Hidden: the flag keeps its value though the edit is undone.
    Level(1)->setOnGS(cSceneSafeNode::Off);
    // One and a half intervals, long enough for a poll that was still running to have fired and
    // cleared the flag.
    QTest::qWait(3 * cGlobalSceneSafesFormBackend::kDirtyCheckInterval / 2);
    EXPECT_TRUE(Form()->GetDirty());
    // The grid is clean again here, yet the flag alone is enough to hold the tab.
    EXPECT_FALSE(mPage->TabCanClose());
    // Shown again, the poll finds the grid clean.
    mPage->setVisible(true);
    ASSERT_TRUE(WaitUntil([&] { return !Form()->GetDirty(); }));
    EXPECT_TRUE(mPage->TabCanClose());
}

// The counterpart of the hidden page above: there the flag was set over a clean grid, here the
// grid is edited and the flag is not set. Either one holds the tab.
TEST_F(GlobalSceneSafesPageTest, TabCanCloseLooksAtTheGridWhenThePollHasNotSeenTheEdit)
{
    Level(2)->setOnGS(cSceneSafeNode::On);
    EXPECT_FALSE(Form()->GetDirty());
    EXPECT_FALSE(mPage->TabCanClose());
}

TEST_F(GlobalSceneSafesPageTest, CancelAndConfigurationChangesReloadTheStoredSafesButAShowRestoreDoesNot)
{
    struct sCase
    {
        const char* mName;
        std::function<void()> mAct;
        bool mReloads;
    };
    // The argument of NewMixerConfiguration tells a show restore, the one case here that must
    // leave the grid as it is.
    const sCase cases[] = {
        {"cancel", [&] { emit Form()->cancel(); }, true},
        {"mixer configuration", [&] { mPage->NewMixerConfiguration(false); }, true},
        {"input configuration", [&] { mPage->NewInputConfiguration(); }, true},
        {"show restore", [&] { mPage->NewMixerConfiguration(true); }, false},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        // Each case starts with a stored safe switched off and one that is not stored switched on,
        // so a reload has to undo a change in both directions.
        Mute(3)->setOnGS(cSceneSafeNode::Off);
        Level(9)->setOnGS(cSceneSafeNode::On);
        Form()->setDirty(true);
        test.mAct();
        EXPECT_EQ(Mute(3)->onGS(), test.mReloads ? cSceneSafeNode::On : cSceneSafeNode::Off);
        EXPECT_EQ(Level(9)->onGS(), test.mReloads ? cSceneSafeNode::Off : cSceneSafeNode::On);
        EXPECT_EQ(Form()->GetDirty(), !test.mReloads);
        // The show restore case leaves its edits in place, so every case ends with a cancel to
        // give the next one a clean grid.
        emit Form()->cancel();
    }
    // No case applies anything, so the engine still has its safe although the cell was switched
    // off each time.
    EXPECT_TRUE(EngineInputFlag(*mEngine, 3, 1));
}

TEST_F(GlobalSceneSafesPageTest, SectionsFromUnlinkedSendersOrOfAnotherLengthAreTracedDroppedAndNotPassedOn)
{
    // An all-clear record would switch off the stored mute of input 3 if it were accepted, and the
    // surface record below would switch on soft key 9. The checks after the loop look at these two
    // cells.
    cStageBoxSceneSafesOrRecallFilter cleared;
    cleared.Reset();
    const QByteArray inputs = Section(cleared, 1);
    cSurfaceSceneSafesOrRecallFilter surface;
    surface.Reset();
    surface.mSoftKeys.mFlags[9] = true;
    const QByteArray surfaceBytes = Section(surface);
    struct sCase
    {
        const char* mName;
        UWORD mMethod;
        QByteArray mPayload;
        UWORD mConnection;
        UWORD mSource;
    };
    const UWORD engine = mEngine->GetHandle();
    // The sender is judged by connection, by handle and by method: the surface's manager is a
    // linked sender, but not for an engine section. The length must match exactly, so one byte too
    // many is refused just as one too few is.
    const sCase cases[] = {
        {"another unit", 0x1000, inputs, 5, 77},
        {"this process, a handle no link put there", 0x1000, inputs, kLocalConnection, 77},
        {"the surface's manager on an engine section", 0x1000, inputs, kLocalConnection, mSurface->GetHandle()},
        {"one byte short", 0x1000, inputs.left(inputs.size() - 1), kLocalConnection, engine},
        {"one byte long", 0x1000, inputs + QByteArray(1, '\1'), kLocalConnection, engine},
        {"an empty other section", 0x1006, QByteArray(), kLocalConnection, engine},
        {"a short surface", 0x1007, surfaceBytes.left(10), kLocalConnection, mSurface->GetHandle()},
        {"a long surface", 0x1007, surfaceBytes + QByteArray(3, '\1'), kLocalConnection, mSurface->GetHandle()},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        const size_t errors = mTraces.ErrorCount();
        Post(Net()->GetHandle(), test.mMethod, test.mPayload, test.mConnection, test.mSource);
        // Exactly one error for each section, and neither the grid's managers nor anyone else gets
        // it from the page's object.
        EXPECT_EQ(mTraces.ErrorCount() - errors, 1u);
        EXPECT_TRUE(TakeSelfSent(Net()->GetHandle()).empty());
        EXPECT_TRUE(mSent.From(Net()->GetHandle()).empty());
    }
    EXPECT_EQ(Mute(3)->onGS(), cSceneSafeNode::On);
    EXPECT_EQ(SoftKey(9)->onGS(), cSceneSafeNode::Off);
    EXPECT_TRUE(EngineInputFlag(*mEngine, 3, 1));
}

TEST_F(GlobalSceneSafesPageTest, APeerStreamingSectionsWhileThePageTogglesPollsAndAppliesLeavesAConsistentGrid)
{
    mPage->setVisible(true);
    std::atomic<bool> stop{false};
    // Both handles are read before the thread starts, so the peer does not touch the page or the
    // engine object.
    const UWORD net = Net()->GetHandle();
    const UWORD source = mEngine->GetHandle();
    std::thread peer([&] {
        cStageBoxSceneSafesOrRecallFilter record;
        record.Reset();
        for (int round = 0; !stop; ++round)
        {
            // Rounds 0 to 47 set flag 0 of inputs 0 to 47 and the next 48 rounds clear them again.
            // Round 50, for example, clears input 2 and sends part 2 as method 0x1001. The
            // surface's section is not part of the stream.
            record.GetInputSceneSafeRecallFilter(UBYTE(round % 48)).mFlags[0] = (round / 48) % 2 == 0;
            const int part = 1 + round % 7;
            cJVNetMessage message;
            record.AddPartToJVNetMessage(part, message);
            message.mMethod = UWORD(0x0FFF + part);
            message.mConnectionId = kLocalConnection;
            message.mSource = source;
            message.mDestination = net;
            gRegistryRouter->PostLocalMessage(message);
            std::this_thread::yield();
        }
    });
    // The toggled cells, inputs 0 to 59, overlap the 48 the peer writes, so edits and incoming
    // loads meet in the same cells. Apply runs in rounds 0, 50 and so on up to 350, eight times in
    // all.
    for (int round = 0; round < 400; ++round)
    {
        Level(round % 60)->toggleOnGS();
        QCoreApplication::processEvents();
        // The answer depends on timing and is not checked; the call is made because it takes in
        // waiting loads while sections keep coming.
        mPage->TabCanClose();
        if (round % 50 == 0)
        {
            emit Form()->apply();
        }
    }
    stop = true;
    // The peer uses locals of this test by reference and must have ended before they go. After the
    // join no more sections are posted, so the flush below covers the last of them.
    peer.join();
    ASSERT_TRUE(Flush());
    // Edits left over from the toggling are given up, and the grid is loaded from the record the
    // object ended with.
    emit Form()->cancel();
    // The grid shows what the object holds, cell for cell.
    EXPECT_FALSE(Net()->IsDirty());
    // Which cells are On depends on how the threads ran, so the test asks only that each input
    // shows one of the two definite states.
    for (int input = 0; input < 96; ++input)
    {
        const cSceneSafeNode::eSceneSafeOn state = Level(input)->onGS();
        EXPECT_TRUE(state == cSceneSafeNode::On || state == cSceneSafeNode::Off) << input;
    }
}
} // namespace
