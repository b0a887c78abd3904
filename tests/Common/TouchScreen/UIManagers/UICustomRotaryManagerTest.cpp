// The touch screen's custom rotary manager in process: the pages' changes of
// functions 3 to 5 go once a tick with the latest value, a held tick mutex
// losing nothing; the surface's definitions are stored by the equality rule,
// passed on and cancel an unsent change; descriptions; and short, foreign or
// unknown input traced and dropped.
#include "Common/TouchScreen/UIManagers/UICustomRotaryManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <memory>
#include <vector>

namespace
{
using tManager = cUICustomRotaryManager;

// Opens the tick mutex to the tests, so that one can hold it across a tick and check that the
// unsent change survives.
class cHoldableManager : public tManager
{
public:
    using tManager::tManager;
    QMutex& TickMutex() { return mTickMutex; }
};

// One manager with a recorder in place of the surface. Each rotary function has its own method,
// 0x1000 plus its number, so function 4 is set and sent as 0x1004.
class cUICustomRotaryManagerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        EnsureQtApplication("UICustomRotaryManagerTest");
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        {
            cSyscallMessagesPollLocker pollLock;
            mManager = std::make_unique<cHoldableManager>(tManager::kName, nullptr);
        }
        // Runs until the system builder has nothing left to do. The bound keeps a link that never
        // completes from hanging the run.
        for (int i = 0; i < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        mSurface = MakeRecorder("Rotary Test Surface");
        for (UWORD method = 0x1000; method <= 0x1005; ++method)
        {
            Subscribe(*mManager, kLocalConnection, mSurface->GetHandle(), method, method);
        }
        // Discards what the subscriptions and the start-up brought, so that Sent() begins empty in
        // each test.
        TakeParameters(*mSurface);
        mErrors.Take();
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mManager->DestroyDrivers();
            mManager.reset();
        }
        mSurface.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Delivers a definition of four bytes: mode, channel type, channel number, value. The Qt
    // events are run afterwards because the item's change signal is queued and would not have been
    // emitted yet. Another connection than the local one makes the message foreign.
    void FromSurface(UWORD method, const QByteArray& data, UWORD connection = kLocalConnection)
    {
        Deliver(connection, 0x55, mManager->GetHandle(), method, data);
        QCoreApplication::processEvents();
    }
    // Empties the recorder as it reads it, so each call returns what has come since the last one.
    std::vector<sReceivedMessage> Sent() { return TakeParameters(*mSurface); }
    // One tick and its deliveries. Qt events are not run here.
    void Ticks()
    {
        Tick();
        DeliverAll();
    }
    cRotaryDefinition* Item(RotaryId id) { return mManager->GetItem(id); }

    std::unique_ptr<cHoldableManager> mManager;
    std::unique_ptr<cRecordingObject> mSurface;
};

TEST_F(cUICustomRotaryManagerTest, APageChangeGoesOnceOnTheNextTick)
{
    // Three changes before a tick make one message, built from the state at the time of sending:
    // the HPF mode is never seen outside.
    Item(4)->setRotaryMode(nRotaryMode::HPF);
    Item(4)->setRotaryMode(nRotaryMode::SEND_LEVEL);
    Item(4)->setSendChannel(eChannelStripType(3), 0x105);
    {
        // The tick runs on the thread that holds the mutex, so the manager must try the lock and
        // leave the change marked as unsent. Blocking would hang the test.
        QMutexLocker held(&mManager->TickMutex());
        Ticks();
    }
    EXPECT_TRUE(Sent().empty());
    Ticks();
    const std::vector<sReceivedMessage> sent = Sent();
    ASSERT_EQ(Methods(sent), std::vector<UWORD>{0x1004});
    // Mode 6 (send level), channel type 3, channel number, value 0. The number is cut to one byte
    // on the way out: 0x105 is sent as 5.
    EXPECT_EQ(sent[0].mData, Bytes({6, 3, 5, 0}));
    Ticks();
    EXPECT_TRUE(Sent().empty());
    // Functions 0 to 2 are never sent.
    Item(1)->setRotaryMode(nRotaryMode::PAN_BALANCE);
    Ticks();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(cUICustomRotaryManagerTest, SurfaceDefinitionsFollowTheEqualityRule)
{
    struct sCase
    {
        QByteArray mBefore;
        QByteArray mAfter;
        bool mEmitted;
    };
    // Which fields count depends on the mode. In mode 4 a new value (1 to 2) is no change, in mode
    // 5 it is. In mode 6 the channel number counts (1 to 2) but the value (0 to 9) does not. In
    // the unknown mode 20 nothing but the mode is compared, so three differing bytes stay silent.
    const sCase cases[] = {
        {Bytes({4, 0, 0, 1}), Bytes({4, 0, 0, 2}), false}, {Bytes({5, 0, 0, 1}), Bytes({5, 0, 0, 2}), true},
        {Bytes({6, 2, 1, 0}), Bytes({6, 2, 1, 9}), false}, {Bytes({6, 2, 1, 0}), Bytes({6, 2, 2, 0}), true},
        {Bytes({9, 0, 0, 3}), Bytes({9, 0, 0, 3}), false}, {Bytes({20, 1, 1, 1}), Bytes({20, 2, 2, 2}), false},
        {Bytes({1, 0, 0, 0}), Bytes({2, 0, 0, 0}), true},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.mAfter.toHex().toStdString());
        // Sets the starting point before the spy exists, so that its own change signal is not
        // counted.
        FromSurface(0x1003, row.mBefore);
        QSignalSpy changed(Item(3), &cRotaryDefinition::rotaryDefinitionChanged);
        FromSurface(0x1003, row.mAfter);
        EXPECT_EQ(changed.count(), row.mEmitted ? 1 : 0);
        // Passed on to the other subscribers either way.
        EXPECT_EQ(DataOf(Sent(), 0x1003), (std::vector<QByteArray>{row.mBefore, row.mAfter}));
    }
    EXPECT_EQ(mManager->GetCustomRotarySetting(3).mRotaryMode, nRotaryMode::PAN_BALANCE);
}

// The pages let go of the items on the GUI thread, so a definition from the surface is never told
// inside its delivery (Qt then keeps the connection's slot object for ever): stored there, told on
// the item's thread once the delivery is over.
TEST_F(cUICustomRotaryManagerTest, ASurfaceDefinitionIsToldOnTheItemsThreadOutsideTheDelivery)
{
    cRotaryDefinition* const item = Item(5);
    // Seeds mode 1, so that the mode 2 delivered below is a real change and has something to tell.
    FromSurface(0x1005, Bytes({1, 0, 0, 0}));
    std::vector<bool> inside;
    // A direct connection runs the slot wherever the signal is emitted, so it records the true
    // thread and lock state. A queued one would look outside the delivery in any case.
    QObject::connect(item, &cRotaryDefinition::rotaryDefinitionChanged, item, [&] {
        inside.push_back(SyscallMessagesPollLockHeldByThisThread() || QThread::currentThread() != item->thread());
    }, Qt::DirectConnection);
    // Uses Deliver and not FromSurface, which would run the Qt events and hide the moment between
    // storing and telling.
    Deliver(kLocalConnection, 0x55, mManager->GetHandle(), 0x1005, Bytes({2, 0, 0, 0}));
    EXPECT_EQ(mManager->GetCustomRotarySetting(5).mRotaryMode, nRotaryMode::PAN_BALANCE) << "stored in the delivery";
    EXPECT_TRUE(inside.empty());
    // Sends just the queued calls, which is how the change signal is waiting. One entry, false,
    // then means it was told once, on the item's thread and without the poll lock.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(inside, std::vector<bool>{false});
}

TEST_F(cUICustomRotaryManagerTest, AReceivedDefinitionCancelsAnUnsentChange)
{
    Item(5)->setRotaryMode(nRotaryMode::CHANNEL_LEVEL);
    FromSurface(0x1005, Bytes({7, 0, 0, 4}));
    // The received definition is passed on to subscribers at once. That copy is dropped here, so
    // anything found after the tick would be the cancelled page change.
    Sent();
    Ticks();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Item(5)->rotaryMode(), nRotaryMode::COMPRESSOR_THRESHOLD);
    EXPECT_EQ(mManager->GetCustomRotarySetting(5).mValue, 4);
}

TEST_F(cUICustomRotaryManagerTest, DescriptionsNameTheMode)
{
    struct sCase
    {
        int mMode;
        const char* mText;
    };
    // Mode 12 is the last with a name of its own: 13, just past it, and 200 both give "Unknown",
    // so a mode from outside the enum is described rather than refused.
    const sCase cases[] = {{0, "Unused"},         {1, "Gain"},          {5, "Direct Out"},
                           {6, "Send Level"},     {11, "Gate & Compressor Controls"},
                           {12, "L C R + Divergence"}, {13, "Unknown"}, {200, "Unknown"}};
    for (const sCase& row : cases)
    {
        sRotaryDefinition definition;
        definition.mRotaryMode = nRotaryMode::eRotaryMode(row.mMode);
        Item(0)->setRotaryDefinition(definition);
        EXPECT_EQ(Item(0)->description().toStdString(), row.mText);
    }
    // Item 2 has not been touched, so this is the text of a freshly made definition.
    EXPECT_EQ(Item(2)->description(), QStringLiteral("Unused"));
    // Shown, not sent.
    Ticks();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(cUICustomRotaryManagerTest, ShortForeignOrUnknownInputIsDropped)
{
    FromSurface(0x1004, Bytes({6, 1, 2}));
    EXPECT_EQ(mErrors.Count("rotary 4 of 3 bytes, 4 needed; dropped"), 1) << mErrors.Take();
    // The same method with the full four bytes, so that the connection, 9, is the one thing wrong
    // with it.
    FromSurface(0x1004, Bytes({6, 1, 2, 0}), 9);
    EXPECT_EQ(mErrors.Count("which no link put here; dropped"), 1) << mErrors.Take();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Item(4)->rotaryMode(), nRotaryMode::NONE);
    // The functions run from 0 to 5. Asking for 6 gives a default definition and leaves a trace,
    // which is counted below together with the one for sending 7.
    EXPECT_EQ(mManager->GetCustomRotarySetting(6).mRotaryMode, nRotaryMode::NONE);
    mManager->SendCustomRotarySettingMessage(7);
    EXPECT_EQ(mErrors.Count("Unknown Custom Rotary ID 6"), 1);
    EXPECT_EQ(mErrors.Count("Unknown Custom Rotary ID 7"), 1) << mErrors.Take();
    EXPECT_TRUE(Sent().empty());
}
} // namespace
