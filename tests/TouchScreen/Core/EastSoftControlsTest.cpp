// The east soft-control mirror against the real surface's "Soft Rotaries
// Control Manager" in a registry delivered on the test's thread, and the two
// screens' popout back ends over it with the real UI manager holder: the
// blocks and time-out the manager sends, edits sent once a tick, messages too
// short to read, and the popouts' edge table (blocks kept, replaced, rebuilt;
// time-outs; the rotary listener).
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/SoftRotaries/SoftRotaryControlManager.h"
#include "Surface/Core/Surface.h"
#include "TouchScreen/Core/EastPopoutBackend.h"
#include "TouchScreen/Core/EastSoftRotaryControlNetObject.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"
#include "tests/Support/SyscallThreadFixture.h"
#include "tests/TouchScreen/Core/EastSoftRotaryFixture.h"
#include "tests/TouchScreen/Core/SoftControlBlockBytes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Plays both ends of the soft control links on one thread: a message goes to the surface's manager
// (ToManager) or to the mirror object (FromManager, Deliver), or the mirror is edited locally, and
// the tests then read what the other side and the popouts hold. The manager, the mirror and the
// listening peer are shared through the fixture. Tests that look at rows, time-outs or the rotary
// listener call MakePopouts first. Local edits travel only when ticks are run, and changes raised
// by hand need Settle before the rows are read.
typedef cEastSoftRotaryFixture::tSoftControls tSoftControls;

using nSoftControlBlockBytes::Block;
using nSoftControlBlockBytes::Blocks;
using nSoftControlBlockBytes::tBytes;

using nSoftControlBlockBytes::kDefaults;
using nSoftControlBlockBytes::kGain;
using nSoftControlBlockBytes::kRatio;
using nSoftControlBlockBytes::kThreshold;

class cEastSoftControlsTest : public cEastSoftRotaryFixture
{
protected:
    cEastSoftControlsTest() : cEastSoftRotaryFixture("EastSoftControlsTest", "East Soft Control Peer") {}
    // The popouts are built from the control data, so they go first and what they leave behind is
    // settled before DestroyControlData runs. The base fixture goes last, as the popouts work on
    // its mirror object. Tests without popouts come through here too, hence the null check on the
    // data.
    void TearDown() override
    {
        mLeft.reset();
        mRight.reset();
        Settle();
        for (std::unique_ptr<cControlData>* data : {&mLeftData, &mRightData})
        {
            if (*data)
            {
                (*data)->DestroyControlData();
            }
        }
        cEastSoftRotaryFixture::TearDown();
    }
    // The popouts of both screens, as their east back ends make them.
    void MakePopouts()
    {
        mLeftData = std::make_unique<cControlData>(
            new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr));
        mRightData = std::make_unique<cControlData>(
            new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Right, nullptr, nullptr));
        mLeft = std::make_unique<cEastPopoutBackend>(*mLeftData, nullptr);
        mRight = std::make_unique<cEastPopoutBackend>(*mRightData, nullptr);
        Settle();
    }
    // Top row first. The pointers still belong to the popout's model and may dangle once a row is
    // replaced, so a test that compares across a change keeps them in QPointers.
    static std::vector<cEastComponentBlock*> Rows(const cEastPopoutBackend& popout)
    {
        std::vector<cEastComponentBlock*> rows;
        for (int row = 0; row < popout.GetControlBlocks()->count(); ++row)
        {
            rows.push_back(popout.GetControlBlocks()->at(row));
        }
        return rows;
    }

    // Declared ahead of the popouts, since members are destroyed in reverse order: even without
    // TearDown's resets, a popout would go before its control data.
    std::unique_ptr<cControlData> mLeftData;
    std::unique_ptr<cControlData> mRightData;
    std::unique_ptr<cEastPopoutBackend> mLeft;
    std::unique_ptr<cEastPopoutBackend> mRight;
};

TEST_F(cEastSoftControlsTest, TheManagersBlocksTimeOutAndSwitchesArriveOverTheLinks)
{
    // No test code has sent anything yet: the six blocks can only have come with the links the
    // fixture set up.
    for (int slot = 0; slot < 6; ++slot)
    {
        EXPECT_TRUE(mSoftControls->GetSoftControl(slot) == Block(kDefaults[size_t(slot)])) << "slot " << slot;
    }
    EXPECT_EQ(mSoftControls->GetTimerSelectionDriver()->GetNetworkValue(), cSoftRotaryControlManager::kDefaultTimeOut);
    // The manager's defaults: 512 is two seconds.
    MakePopouts();
    // 512 * 1000 / 256 = 2000 milliseconds.
    EXPECT_EQ(mLeft->GetPopoutTimeout(), 2000);

    // A scene-list switch set on the manager reaches its driver; one set here reaches the manager.
    ToManager(cSoftRotaryControlManager::M_SECOND_FLAG, Bytes({1}));
    EXPECT_TRUE(mSoftControls->GetRightSceneList()->GetValue());
    // The left switch is checked as well, so a flag arriving at the wrong driver would show.
    EXPECT_FALSE(mSoftControls->GetLeftSceneList()->GetValue());
    mSoftControls->GetEditorPopoutSceneList()->setValue(true);
    // Ticks are run before the manager is asked, giving the switch set here time to be sent and
    // delivered.
    Ticks(60);
    EXPECT_TRUE(mManager->GetFlag(2));
}

TEST_F(cEastSoftControlsTest, TwoEditsBetweenTwoTicksReachTheManagerAsOneMessage)
{
    // The peer listens beside the manager, so the test can count the messages that leave the
    // object and compare their bytes, which the manager's final state alone would not show.
    Subscribe(*mSoftControls, kLocalConnection, mPeer->GetHandle(), 0x1000, tSoftControls::kBlocksMethod);
    QSignalSpy changed(mSoftControls, &tSoftControls::SoftControlsChanged);
    const tBytes sendLevel{12, 0, 1, 4, 0, 4, 2, 4};
    const tBytes gateDepth{5, 2, 1, 7, 0, 0, 0, 5};
    ASSERT_TRUE(mSoftControls->SetSoftControl(1, Block(sendLevel)));
    ASSERT_TRUE(mSoftControls->SetSoftControl(4, Block(gateDepth)));
    // Local listeners are told of each edit at once; only the sending is gathered up for the tick.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(mSoftControls->IsSendPending());
    // The pending flag is set but no message is queued yet, so even delivering everything brings
    // the peer nothing.
    DeliverAll();
    EXPECT_TRUE(TakeParameters(*mPeer).empty()) << "nothing before the tick";
    Ticks(1);
    // The message carries all six blocks and not just the edited ones: slots 1 and 4 hold the new
    // bytes, the other four the defaults.
    std::array<tBytes, 6> expected = kDefaults;
    expected[1] = sendLevel;
    expected[4] = gateDepth;
    EXPECT_EQ(DataOf(TakeParameters(*mPeer), 0x1000), std::vector<QByteArray>{Blocks(expected)});
    EXPECT_FALSE(mSoftControls->IsSendPending());
    EXPECT_TRUE(mManager->GetBlock(1) == Block(sendLevel));
    EXPECT_TRUE(mManager->GetBlock(4) == Block(gateDepth));
    // The first tick cleared the pending flag, so further ticks must not repeat the blocks.
    Ticks(3);
    EXPECT_TRUE(TakeParameters(*mPeer).empty()) << "one message for the two edits";
}

// A popout on the GUI thread that lets go of the object must never race an emission inside a
// delivery (Qt then keeps the connection's slot object for ever): the manager's blocks are stored in
// the delivery and told on the object's thread outside it.
TEST_F(cEastSoftControlsTest, TheManagersBlocksAreToldOnTheObjectsThreadOutsideTheDelivery)
{
    // One entry for each emission: true if it ran with the delivery lock held or on a foreign
    // thread, false if it ran where a popout may safely disconnect.
    std::vector<bool> inside;
    QObject::connect(mSoftControls, &tSoftControls::SoftControlsChanged, mSoftControls, [&] {
        // The direct connection matters: the lambda runs inside the emission itself, on the
        // emitting thread. A queued one would run later on the object's thread and record false
        // wherever the signal came from.
        inside.push_back(SyscallMessagesPollLockHeldByThisThread() ||
                         QThread::currentThread() != mSoftControls->thread());
    }, Qt::DirectConnection);
    std::array<tBytes, 6> blocks = kDefaults;
    blocks[2] = kRatio;
    Deliver(kLocalConnection, mManager->GetHandle(), mSoftControls->GetHandle(), tSoftControls::kBlocksMethod,
            Blocks(blocks));
    EXPECT_TRUE(mSoftControls->GetSoftControl(2) == Block(kRatio)) << "stored in the delivery";
    // The new block can already be read while the signal is still waiting in the event queue.
    EXPECT_TRUE(inside.empty());
    // Runs just the queued calls, now that the delivery has returned. Exactly one emission must
    // come out of them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(inside, std::vector<bool>{false});
}

TEST_F(cEastSoftControlsTest, ShortMessagesAndSlotsOutsideTheSixAreRefusedWithATraceAndChangeNothing)
{
    QSignalSpy changed(mSoftControls, &tSoftControls::SoftControlsChanged);
    // Six blocks of eight bytes make 48, so 47 is the longest message that is still too short; 8
    // would fill one block, yet no part of it may be taken.
    for (int length : {0, 1, 8, 47})
    {
        const std::string traces = CaptureErrors([&] {
            FromManager(tSoftControls::kBlocksMethod, QByteArray(length, char(0x33)));
        });
        EXPECT_NE(traces.find("Soft controls of " + std::to_string(length) + " bytes"), std::string::npos)
            << traces;
    }
    // Neither a signal nor a partly stored message: each slot below must still hold its default.
    EXPECT_EQ(changed.count(), 0);
    for (int slot = 0; slot < 6; ++slot)
    {
        EXPECT_TRUE(mSoftControls->GetSoftControl(slot) == Block(kDefaults[size_t(slot)])) << "slot " << slot;
    }
    // The valid slots are 0 to 5, so -1 and 6 lie just outside either end. Reading such a slot
    // gives the blank block, not a neighbour's contents.
    for (int slot : {-1, 6, 255})
    {
        const std::string traces = CaptureErrors([&] {
            EXPECT_FALSE(mSoftControls->SetSoftControl(slot, Block(kGain)));
            EXPECT_TRUE(mSoftControls->GetSoftControl(slot) == tSoftControls::BlankBlock());
        });
        EXPECT_NE(traces.find("Soft control " + std::to_string(slot) + " refused"), std::string::npos) << traces;
    }
    // A refused edit must not leave a send waiting for the next tick.
    EXPECT_FALSE(mSoftControls->IsSendPending());
    EXPECT_EQ(changed.count(), 0);
}

// Slots count down the screen while block indices and rotary numbers count up from the bottom. The
// right screen's top row, for example, is slot 3 + 0 = 3 with block index 2 and rotary 6; its
// bottom row is slot 5 with index 0 and rotary 4.
TEST_F(cEastSoftControlsTest, EachScreensRowsAreItsThreeSlotsTopFirstWithIndicesTwoToZero)
{
    MakePopouts();
    const struct
    {
        const cEastPopoutBackend* mPopout;
        int mFirstSlot;
        std::vector<int> mRotaries;
    } screens[] = {{mLeft.get(), 0, {3, 2, 1}}, {mRight.get(), 3, {6, 5, 4}}};
    for (const auto& screen : screens)
    {
        const std::vector<cEastComponentBlock*> rows = Rows(*screen.mPopout);
        ASSERT_EQ(rows.size(), 3u);
        for (int row = 0; row < 3; ++row)
        {
            EXPECT_EQ(rows[size_t(row)]->GetBlockIndex(), 2 - row);
            EXPECT_EQ(int(rows[size_t(row)]->GetSurfaceRotaryNumber()), screen.mRotaries[size_t(row)]);
            EXPECT_TRUE(rows[size_t(row)]->GetBlock() == Block(kDefaults[size_t(screen.mFirstSlot + row)]));
        }
    }
}

// The edge cases of a change to the stored blocks and to the configurations.
TEST_F(cEastSoftControlsTest, ChangesKeepEqualBlocksReplaceChangedRowsAndConfigurationsRebuildAll)
{
    MakePopouts();
    const tBytes sendLevel{12, 0, 1, 4, 0, 4, 2, 4};
    std::array<tBytes, 6> changedRightSecond = kDefaults;
    // Slot 4 is the right screen's row 4 - 3 = 1, the middle one, so the left screen must not
    // notice the change.
    changedRightSecond[4] = sendLevel;
    enum eChange
    {
        SAME_BLOCKS,
        RIGHT_SECOND_BLOCK,
        MIXER_CONFIGURATION,
        INPUT_CONFIGURATION,
    };
    const struct
    {
        const char* mName;
        eChange mChange;
        // Rows replaced, left then right.
        std::vector<bool> mLeftReplaced;
        std::vector<bool> mRightReplaced;
    } cases[] = {
        {"the same six blocks", SAME_BLOCKS, {false, false, false}, {false, false, false}},
        {"the right screen's second block", RIGHT_SECOND_BLOCK, {false, false, false}, {false, true, false}},
        {"a mixer configuration", MIXER_CONFIGURATION, {true, true, true}, {true, true, true}},
        {"an input configuration", INPUT_CONFIGURATION, {true, true, true}, {true, true, true}},
    };
    // The cases build on each other: SAME_BLOCKS has to run while the defaults are still stored,
    // and the changed slot 4 stays in place for the two configuration cases.
    for (const auto& c : cases)
    {
        // A QPointer turns null when its block is deleted. A new block that happens to be
        // allocated at the old address is therefore not mistaken for the old one being kept.
        std::vector<QPointer<cEastComponentBlock>> left, right;
        for (cEastComponentBlock* row : Rows(*mLeft))
        {
            left.emplace_back(row);
        }
        for (cEastComponentBlock* row : Rows(*mRight))
        {
            right.emplace_back(row);
        }
        // Made anew for each case, so that it counts only the reports of this change.
        QSignalSpy rightData(mRight->GetControlBlocks(), &QAbstractItemModel::dataChanged);
        switch (c.mChange)
        {
        case SAME_BLOCKS:
            FromManager(tSoftControls::kBlocksMethod, Blocks(kDefaults));
            break;
        case RIGHT_SECOND_BLOCK:
            FromManager(tSoftControls::kBlocksMethod, Blocks(changedRightSecond));
            break;
        case MIXER_CONFIGURATION:
            // The holder's signal is raised by hand, with no real change of configuration behind
            // it; the stored blocks stay the same and yet the rows must be rebuilt.
            emit mHolder->mixerConfigurationChanged(false);
            Settle();
            break;
        case INPUT_CONFIGURATION:
            emit mHolder->inputConfigurationChanged();
            Settle();
            break;
        }
        const std::vector<cEastComponentBlock*> leftNow = Rows(*mLeft);
        const std::vector<cEastComponentBlock*> rightNow = Rows(*mRight);
        ASSERT_EQ(leftNow.size(), 3u) << c.mName;
        ASSERT_EQ(rightNow.size(), 3u) << c.mName;
        int rightReplaced = 0;
        for (size_t row = 0; row < 3; ++row)
        {
            // Identity is compared, not contents: a row rebuilt with equal bytes still counts as
            // replaced.
            EXPECT_EQ(leftNow[row] != left[row].data(), c.mLeftReplaced[row]) << c.mName << ", left row " << row;
            EXPECT_EQ(rightNow[row] != right[row].data(), c.mRightReplaced[row]) << c.mName << ", right row " << row;
            // A block that went is released and deleted later; one kept keeps its drivers.
            if (c.mRightReplaced[row])
            {
                EXPECT_TRUE(right[row].isNull()) << c.mName << ", right row " << row;
                ++rightReplaced;
            }
            // A replacement takes over the block index of the row it stands in.
            EXPECT_EQ(rightNow[row]->GetBlockIndex(), 2 - int(row)) << c.mName;
        }
        if (c.mChange == RIGHT_SECOND_BLOCK)
        {
            EXPECT_TRUE(rightNow[1]->GetBlock() == Block(sendLevel));
            // The signal's arguments are the first index, the last index and the roles; the row
            // and the roles are checked here.
            ASSERT_EQ(rightData.count(), 1) << "the replaced row, reported as changed";
            const QModelIndex changed = rightData[0][0].value<QModelIndex>();
            EXPECT_EQ(changed.row(), 1);
            EXPECT_EQ(rightData[0][2].value<QVector<int>>(), QVector<int>{256});
        }
        if (c.mChange == SAME_BLOCKS)
        {
            EXPECT_EQ(rightData.count(), 0) << c.mName;
        }
    }
}

// The value is multiplied by 1000 and divided by 256, with the fraction dropped: 100 gives
// 390.625, so 390. Both screens follow the one timer, and 0 stays 0.
TEST_F(cEastSoftControlsTest, TheTimeOutIsTheTimerValueIn256thsOfASecond)
{
    MakePopouts();
    QSignalSpy timeouts(mLeft.get(), &cEastPopoutBackend::popoutTimeoutChanged);
    const struct
    {
        int mValue;
        int mMilliseconds;
    } cases[] = {{0, 0}, {256, 1000}, {5120, 20000}, {100, 390}};
    for (const auto& c : cases)
    {
        ToManager(cSoftRotaryControlManager::M_TIME_OUT, Word(UWORD(c.mValue)));
        EXPECT_EQ(mSoftControls->GetTimerSelectionDriver()->GetNetworkValue(), c.mValue);
        EXPECT_EQ(mLeft->GetPopoutTimeout(), c.mMilliseconds) << c.mValue;
        EXPECT_EQ(mRight->GetPopoutTimeout(), c.mMilliseconds) << c.mValue;
    }
    // Starting from 512, each of the four values differs from the one before it, so at least four
    // signals are due; more are tolerated.
    EXPECT_GE(timeouts.count(), 4);
}

// Turning a surface soft rotary of the screen: the listener hears its touched state.
TEST_F(cEastSoftControlsTest, ARotaryMoveOpensThePopoutOnlyWithATimeOutAndAShownBlock)
{
    MakePopouts();
    const struct
    {
        const char* mName;
        int mTimer;
        bool mShowBlock;
        int mOpened;
    } cases[] = {
        {"all three blocks hidden", 256, false, 0},
        {"a shown block", 256, true, 1},
        {"a shown block, time-out 0", 0, true, 0},
    };
    for (const auto& c : cases)
    {
        ToManager(cSoftRotaryControlManager::M_TIME_OUT, Word(UWORD(c.mTimer)));
        // Visibility carries over from the previous case, so all rows are hidden before one is
        // shown.
        for (cEastComponentBlock* row : Rows(*mRight))
        {
            row->SetControlVisibility(false);
        }
        if (c.mShowBlock)
        {
            // One shown row out of three is enough to make AreAllHidden false.
            Rows(*mRight)[1]->SetControlVisibility(true);
        }
        EXPECT_EQ(mRight->AreAllHidden(), !c.mShowBlock) << c.mName;
        QSignalSpy opened(mRight.get(), &cEastPopoutBackend::openPopupOnValueChange);
        QSignalSpy leftOpened(mLeft.get(), &cEastPopoutBackend::openPopupOnValueChange);
        cQtBooleanSwitchDriver* const listener = mRight->GetRotaryListener();
        // The listener is found by its driver's name and sent the touched state directly, in place
        // of a real rotary on the surface.
        const UWORD handle = gRegistryRouter->GetHandle(listener->GetObjectName());
        Deliver(kLocalConnection, 0xFFFF, handle, 0x1000, Bytes({1}));
        Settle();
        EXPECT_FALSE(listener->GetValue()) << c.mName << ": set back for the next move";
        EXPECT_EQ(opened.count(), c.mOpened) << c.mName;
        // The left popout has the same time-out but a listener of its own, so a rotary of the
        // right screen must not open it.
        EXPECT_EQ(leftOpened.count(), 0) << c.mName;
        // Letting go of the rotary opens nothing more.
        Deliver(kLocalConnection, 0xFFFF, handle, 0x1000, Bytes({0}));
        Settle();
        // The spy has been counting since before the move, so the total must still be that of the
        // move alone.
        EXPECT_EQ(opened.count(), c.mOpened) << c.mName;
    }
}

// Destroying the drivers cuts a popout off from both sources of new rows, the stored blocks and
// the holder's configuration signals, while the rows it already has stay in its model.
TEST_F(cEastSoftControlsTest, AfterDestroyDriversChangesLoadNothing)
{
    MakePopouts();
    const std::vector<cEastComponentBlock*> before = Rows(*mRight);
    mRight->DestroyDrivers();
    EXPECT_TRUE(mRight->IsDestroyed());
    std::array<tBytes, 6> changed = kDefaults;
    // Slot 3 is the right screen's top row, which a live popout would replace; the configuration
    // signal after it would rebuild all three.
    changed[3] = kGain;
    FromManager(tSoftControls::kBlocksMethod, Blocks(changed));
    emit mHolder->mixerConfigurationChanged(false);
    Settle();
    // The same three pointers in the same order show that nothing was replaced.
    EXPECT_EQ(Rows(*mRight), before);
    // The listener object itself is still there, but its net object name is now null.
    EXPECT_EQ(mRight->GetRotaryListener()->GetObjectName(), nullptr);
}
} // namespace
