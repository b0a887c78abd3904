// The global safes overlay as the program runs it: the engine's "Scene safe
// manager" and the surface's "Surface Scene Safe Manager" on real storage,
// linked to the overlay by the real system builder, sections delivered by the
// syscall thread and loaded into the grid on the test's GUI thread; apply
// sends the grid back to both managers. Sections from senders no link put
// there, and short ones, are traced and dropped.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/TouchScreen/UIManagers/SafesOverlayManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/SceneSafeManager.h"
#include "Surface/Core/SceneManagement/SurfaceSceneSafeManager.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesGridStandIn.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace nSafeTypes;

namespace
{
typedef cSafesOverlayManager::tNetObject tNetObject;

// CreateNetObjects seeds the peers before the overlay exists, so the first records it loads
// already hold the seeded safes. Tests then read grid cells through Cell and the engine through
// EngineFlag, and inject hand-made sections with Post.
class SafesOverlayManagerTest : public nSyscallTest::cTracedSyscallThreadFixture
{
protected:
    void CreateNetObjects() override
    {
        SetSystemBuilder(new cSystemBuilder("JVNet System Builder", 0, 40,
                                            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                                            nullptr));
        // Without peers both storages and both managers stay null, so EngineFlag and anything else
        // that dereferences them is off limits in that variant.
        if (WithPeers())
        {
            mEngineStorage =
                std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("EngineNV"), 0x200000, false, true);
            mSurfaceStorage =
                std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SurfaceNV"), 8192, false, true);
            mEngine = std::make_unique<cSceneSafeManager>(cSceneSafeManager::kGlobalName, *mEngineStorage);
            mSurface = std::make_unique<cSurfaceSceneSafeManager>(cSurfaceSceneSafeManager::kGlobalName,
                                                                  *mSurfaceStorage);
            // What the unit held before the screen came: input 3 muted safe, MIDI strip 2 safe.
            mEngine->GetSceneSafes().GetInputSceneSafeRecallFilter(3).mFlags[1] = true;
            // In the grid these seeds appear as input column 11 (flag 1) at row index 3, and as
            // MIDI columns 0 and 1 at row index 2.
            mSurface->SetMIDIStripAllSafe(2, true);
        }
        mGrid = std::make_unique<cSafesGridStandIn>(&mManager);
        mOverlay = std::make_unique<cSafesOverlayManager>(&mManager, nullptr);
    }
    // Teardown runs against the build order: the overlay stops its drivers and goes first, then
    // the grid, then the managers. The storages are left to the fixture's own destruction, after
    // the managers built on them. Resetting a manager that was never made does nothing.
    void DestroyNetObjects() override
    {
        mOverlay->DestroyDrivers();
        mOverlay.reset();
        mGrid.reset();
        mSurface.reset();
        mEngine.reset();
    }
    virtual bool WithPeers() const { return true; }

    // Coordinates are narrowed to UBYTE, so 256 would silently become 0. Callers dereference the
    // result unchecked and must name a cell that exists.
    cSceneSafeCell* Cell(eSafeFamily family, int column, int columnIndex, int row, int rowIndex) const
    {
        return mManager.GetCell(family, UBYTE(column), UBYTE(columnIndex), UBYTE(row), UBYTE(rowIndex));
    }
    bool EngineFlag(UBYTE input, int flag) const
    {
        cSyscallMessagesPollLocker pollLock;
        return mEngine->GetSceneSafes().GetInputSceneSafeRecallFilter(input).FlagAt(flag);
    }
    UWORD Own() const { return mOverlay->GetNetObject()->GetHandle(); }
    // Copies the content and overwrites only method and addressing, so one prepared section can be
    // sent again with another sender. Flush lets the syscall thread handle it, then processEvents
    // runs what was queued for the GUI thread.
    void Post(UWORD method, const cJVNetMessage& content, UWORD connectionId, UWORD source)
    {
        cJVNetMessage message = content;
        message.mMethod = method;
        message.mConnectionId = connectionId;
        message.mSource = source;
        message.mDestination = mOverlay->GetNetObject()->GetHandle();
        gRegistryRouter->PostLocalMessage(message);
        // On failure this assertion leaves only Post, skipping the event turn; the calling test
        // carries on with a recorded failure.
        ASSERT_TRUE(Flush());
        QCoreApplication::processEvents();
    }

    QTemporaryDir mFolder;
    cUISceneSafeManager mManager;
    std::unique_ptr<cNonVolatileStorageManager> mEngineStorage;
    std::unique_ptr<cNonVolatileStorageManager> mSurfaceStorage;
    std::unique_ptr<cSceneSafeManager> mEngine;
    std::unique_ptr<cSurfaceSceneSafeManager> mSurface;
    std::unique_ptr<cSafesGridStandIn> mGrid;
    std::unique_ptr<cSafesOverlayManager> mOverlay;
};

TEST_F(SafesOverlayManagerTest, TheLinksLoadBothManagersSafesIntoTheGrid)
{
    cSceneSafeCell* const mute = Cell(INPUT_SAFES, 11, 0, 0, 3);
    cSceneSafeCell* const midi = Cell(MIDI_SAFES, 0, 0, 0, 2);
    cSceneSafeCell* const midiName = Cell(MIDI_SAFES, 1, 0, 0, 2);
    // The two managers' records arrive independently, so the wait needs one cell from each.
    ASSERT_TRUE(WaitUntil([&] {
        Flush();
        return mute->onGSO() == cSceneSafeNode::On && midi->onGSO() == cSceneSafeNode::On;
    }));
    EXPECT_EQ(midiName->onGSO(), cSceneSafeNode::On);
    // Input 4 staying off shows that only the seeded row was set, not the whole column.
    EXPECT_EQ(Cell(INPUT_SAFES, 11, 0, 0, 4)->onGSO(), cSceneSafeNode::Off);
    EXPECT_FALSE(mOverlay->IsDirty());
}

TEST_F(SafesOverlayManagerTest, ApplySendsTheGridToBothManagersWithoutReloadingIt)
{
    cSceneSafeCell* const mute = Cell(INPUT_SAFES, 11, 0, 0, 3);
    cSceneSafeCell* const midi = Cell(MIDI_SAFES, 0, 0, 0, 2);
    // Both records first: one arriving after the edits below is loaded over them, as it should be.
    ASSERT_TRUE(WaitUntil([&] {
        Flush();
        return mute->onGSO() == cSceneSafeNode::On && midi->onGSO() == cSceneSafeNode::On;
    }));
    // Column 10 is flag 0 and row index 0 is input 0, so this toggle must reach the engine as flag
    // 0 of input 0; the soft key toggle must reach the surface as flag 5.
    cSceneSafeCell* const level = Cell(INPUT_SAFES, 10, 0, 0, 0);
    cSceneSafeCell* const softKey = Cell(SOFT_KEY_SAFES, 0, 0, 0, 5);
    level->toggleOnGSO();
    softKey->toggleOnGSO();
    EXPECT_TRUE(mOverlay->IsDirty());
    // Created after the load so that it counts only later changes; if apply led to mute being
    // switched, the count would leave 0.
    QSignalSpy muteChanged(mute, &cSceneSafeNode::onGSOChanged);
    mOverlay->apply();
    ASSERT_TRUE(WaitUntil([&] {
        Flush();
        cSyscallMessagesPollLocker pollLock;
        return mEngine->GetSceneSafes().GetInputSceneSafeRecallFilter(0).mFlags[0] &&
               mSurface->GetSafes().mSoftKeys.mFlags[5];
    }));
    EXPECT_TRUE(EngineFlag(3, 1));
    EXPECT_FALSE(EngineFlag(0, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(muteChanged.count(), 0);
    EXPECT_FALSE(mOverlay->IsDirty());
    // Nothing changed since: apply has nothing to send.
    const size_t errors = mTraces.ErrorCount();
    mOverlay->apply();
    EXPECT_TRUE(Flush());
    EXPECT_EQ(mTraces.ErrorCount(), errors);
}

TEST_F(SafesOverlayManagerTest, SectionsFromUnlinkedSendersAndShortOnesAreDropped)
{
    cSceneSafeCell* const mute = Cell(INPUT_SAFES, 11, 0, 0, 3);
    // Mute has to be on first: the section posted below has its flags cleared, so accepting it
    // would show as mute turning off.
    ASSERT_TRUE(WaitUntil([&] {
        Flush();
        return mute->onGSO() == cSceneSafeNode::On;
    }));
    cStageBoxSceneSafesOrRecallFilter cleared;
    cleared.Reset();
    cJVNetMessage inputs;
    cleared.AddInputSceneSafesOrRecallFilterToJVNetMessage(inputs);
    const size_t errors = mTraces.ErrorCount();
    // Another unit, whose connection and handle no link put on the list.
    Post(0x1000, inputs, 5, 77);
    // From this process, one byte short.
    cJVNetMessage shortInputs;
    shortInputs.AppendDataBufferUBYTES(inputs.GetDataBuffer(), UWORD(inputs.GetLength() - 1));
    Post(0x1000, shortInputs, kLocalConnection, 77);
    cJVNetMessage shortSurface;
    shortSurface.AppendDataBufferUBYTE(1);
    Post(0x1007, shortSurface, kLocalConnection, 77);
    // One error per Post: the unlinked sender, the input section cut by one byte and the one-byte
    // surface section.
    EXPECT_EQ(mTraces.ErrorCount() - errors, 3u);
    EXPECT_EQ(mute->onGSO(), cSceneSafeNode::On);
    EXPECT_TRUE(EngineFlag(3, 1));
}

// With no managers to answer the overlay, the test decides which sections arrive and when, so it
// can stop partway through a record.
class SafesOverlayWithoutPeersTest : public SafesOverlayManagerTest
{
protected:
    bool WithPeers() const override { return false; }
};

TEST_F(SafesOverlayWithoutPeersTest, NothingIsLoadedBeforeTheLastStageBoxSectionThenAllSevenAre)
{
    cStageBoxSceneSafesOrRecallFilter record;
    record.Reset();
    record.GetInputSceneSafeRecallFilter(2).mFlags[0] = true;
    record.GetDCASceneSafeRecallFilter(1).mFlags[1] = true;
    // Parts map to methods from 0x1000 up: part 1 goes as 0x1000 and part 6 as 0x1005. Part 7,
    // method 0x1006, is held back.
    for (int part = 1; part <= 6; ++part)
    {
        cJVNetMessage section;
        record.AddPartToJVNetMessage(part, section);
        Post(UWORD(0x0FFF + part), section, kLocalConnection, Own());
    }
    EXPECT_FALSE(mOverlay->GetNetObject()->IsComplete());
    // The input section has been delivered by now, yet its cell stays off until the set is
    // complete.
    EXPECT_EQ(Cell(INPUT_SAFES, 10, 0, 0, 2)->onGSO(), cSceneSafeNode::Off);
    cJVNetMessage other;
    record.AddPartToJVNetMessage(7, other);
    Post(0x1006, other, kLocalConnection, Own());
    ASSERT_TRUE(WaitUntil([&] { return Cell(INPUT_SAFES, 10, 0, 0, 2)->onGSO() == cSceneSafeNode::On; }));
    EXPECT_EQ(Cell(DCA_SAFES, 12, 0, 0, 1)->onGSO(), cSceneSafeNode::On);
    // The same record again reloads nothing.
    QSignalSpy changed(Cell(INPUT_SAFES, 10, 0, 0, 2), &cSceneSafeNode::onGSOChanged);
    // This edit is the single change the spy should see. If the repeated part 7 reloaded the
    // record, flag 0 of input 2 would switch the cell back on and make the count 2.
    Cell(INPUT_SAFES, 10, 0, 0, 2)->setOnGSO(cSceneSafeNode::Off);
    Post(0x1006, other, kLocalConnection, Own());
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(Cell(INPUT_SAFES, 10, 0, 0, 2)->onGSO(), cSceneSafeNode::Off);
}
} // namespace
