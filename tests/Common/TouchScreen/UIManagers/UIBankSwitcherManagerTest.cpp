// The touch screen's bank switcher manager against the surface's real bank
// switcher manager and bank switchers, on storage in a temporary folder: the
// links fill the copy, assignment tasks reach the surface once a tick and can
// be undone, the surface's reports reach the strips, the listeners and the
// other subscribers but never go back to the surface, the layer link is
// echoed once, and bad or foreign input is traced and dropped. Messages are
// delivered on the test's thread.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Common/TouchScreen/UIManagers/Bank.h"
#include "Common/TouchScreen/UIManagers/ChannelStripAssignments.h"
#include "Common/TouchScreen/UIManagers/Layer.h"
#include "Common/TouchScreen/UIManagers/Strip.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// Found by the lists' comparison, which looks in the event's namespace.
bool operator==(const cUIBankSwitcherManager::sUIStripAssignmentEvent& a,
                const cUIBankSwitcherManager::sUIStripAssignmentEvent& b)
{
    return a.mBank == b.mBank && a.mLayer == b.mLayer && a.mStrip == b.mStrip && IsSameStripKey(a.mKey, b.mKey);
}

namespace
{
using tManager = cUIBankSwitcherManager;
using tEvent = cUIBankSwitcherManager::sUIStripAssignmentEvent;

sChannelStripKey Key(int type, int number)
{
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(type);
    key.mChannelStripTypeNumber = UBYTE(number);
    return key;
}

// 6 x 12 pairs, the key of (layer, strip) given by the function.
template <class tKeyOf>
QByteArray Settings(tKeyOf keyOf, int strips = 12)
{
    QByteArray bytes;
    for (int layer = 0; layer < 6; ++layer)
    {
        for (int strip = 0; strip < strips; ++strip)
        {
            const sChannelStripKey key = keyOf(layer, strip);
            bytes.append(char(key.mChannelStripType));
            bytes.append(char(key.mChannelStripTypeNumber));
        }
    }
    return bytes;
}

class cListener : public cBankConfigurationChangeListener
{
public:
    void BankConfigurationChanged(QList<tEvent> events) override { mCalls.push_back(events); }
    std::vector<QList<tEvent>> mCalls;
};

// A manager whose locks a test can hold.
class cHoldableManager : public tManager
{
public:
    using tManager::tManager;
    QMutex& AssignmentMutex() { return mAssignmentMutex; }
    QMutex& TickMutex() { return mTickMutex; }
};

class cUIBankSwitcherManagerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        EnsureQtApplication("UIBankSwitcherManagerTest");
        cRegistryWithBuilderFixture::SetUp();
        // The surface's links to drivers and engine objects that are not here give up at once.
        gSystemBuilder->SetRetryTimeLimit(0);
        ASSERT_TRUE(mFolder.isValid());
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SurfaceNV.bin"), 0x10000, true, true);
        mSurfaceHardware.SetUnitType(TRELON_FULL);
        {
            cSyscallMessagesPollLocker pollLock;
            mSurface = std::make_unique<cBankSwitcherManager>(nullptr, nullptr, nullptr, nullptr, nullptr, *mStorage,
                                                              &mSurfaceHardware, "");
            mSurface->InitialEnquiryComplete(nullptr);
        }
        MakeLinks();
        ASSERT_EQ(mSurface->GetNumberOfBankSwitchers(), 2);
        // A full mix of keys on the left bank's surface, sent as a peer would.
        mRemote = MakeRecorder("Surface Test Peer");
        Deliver(kLocalConnection, mRemote->GetHandle(), Switcher(0)->GetHandle(),
                cBankSwitcher::CHANNEL_STRIP_SETTINGS_PARAMETER,
                Settings([](int layer, int strip) { return Key(INPUT_CHANNEL, layer * 12 + strip); }));
        mErrors.Take();
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            if (mManager)
            {
                mManager->DestroyDrivers();
            }
            mManager.reset();
        }
        mOther.reset();
        mRemote.reset();
        {
            cSyscallMessagesPollLocker pollLock;
            mSurface.reset();
        }
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    void Make(eUnitType unitType = TRELON_FULL)
    {
        mHardware.SetUnitType(unitType);
        {
            cSyscallMessagesPollLocker pollLock;
            mManager = std::make_unique<cHoldableManager>(tManager::kName, nullptr, mHardware, "", false);
        }
        MakeLinks();
        QCoreApplication::processEvents();
        // Another screen's bank model, subscribed to what the manager passes on.
        mOther = MakeRecorder("Other Bank Model");
        for (UWORD method = 0x1000; method <= 0x1010; ++method)
        {
            Subscribe(*mManager, kLocalConnection, mOther->GetHandle(), method, method);
        }
        // Every linked peer answered with its value, the surface's bank switcher manager too.
        EXPECT_EQ(mErrors.Count("UpdateNewObject needs overloading"), 0);
        mErrors.Take();
    }
    static void MakeLinks()
    {
        for (int i = 0; i < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        DeliverAll();
    }
    static void Ticks(int count = 1)
    {
        for (int tick = 0; tick < count; ++tick)
        {
            Tick();
            DeliverAll();
        }
        QCoreApplication::processEvents();
    }
    cBankSwitcher* Switcher(UBYTE bank) const { return mSurface->GetBankSwitcher(bank); }
    // What the manager sent its subscribers since the last call, of one method.
    std::vector<QByteArray> Sent(UWORD method)
    {
        std::vector<QByteArray> data = DataOf(TakeParameters(*mOther), method);
        return data;
    }
    // A message to the manager as from the left bank's surface switcher (this process).
    void FromSurface(UWORD method, const QByteArray& data, UWORD connection = kLocalConnection, UWORD source = 0)
    {
        Deliver(connection, source != 0 ? source : Switcher(0)->GetHandle(), mManager->GetHandle(), method, data);
        QCoreApplication::processEvents();
    }
    cStrip* StripAt(eBank bank, int layer, int strip) const { return mManager->GetBank(bank)->GetStrip(layer, strip); }

    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    cSurfaceHardwareDiscoveryBase mSurfaceHardware;
    cSurfaceHardwareDiscoveryBase mHardware;
    std::unique_ptr<cBankSwitcherManager> mSurface;
    std::unique_ptr<cHoldableManager> mManager;
    std::unique_ptr<cRecordingObject> mRemote;
    std::unique_ptr<cRecordingObject> mOther;
};

TEST_F(cUIBankSwitcherManagerTest, TheTreeFollowsTheUnitType)
{
    struct sCase
    {
        eUnitType mType;
        int mBanks;
    };
    for (const sCase& unit : {sCase{TRELON_FULL, 2}, sCase{TRELON_HALF, 1}})
    {
        SCOPED_TRACE(int(unit.mType));
        cSurfaceHardwareDiscoveryBase hardware;
        hardware.SetUnitType(unit.mType);
        std::unique_ptr<tManager> manager;
        {
            cSyscallMessagesPollLocker pollLock;
            manager = std::make_unique<tManager>("Tree Bank Switcher", nullptr, hardware, "Nowhere/", false);
        }
        ASSERT_EQ(manager->GetBanks()->count(), unit.mBanks);
        for (int row = 0; row < unit.mBanks; ++row)
        {
            cBank* const bank = manager->GetBanks()->at(row);
            EXPECT_EQ(bank->GetBank(), eBank(row));
            EXPECT_EQ(bank->parent(), manager.get());
            ASSERT_EQ(bank->GetLayers()->count(), 6);
            for (int layer = 0; layer < 6; ++layer)
            {
                cLayer* const owner = bank->GetLayers()->at(layer);
                ASSERT_EQ(owner->GetStrips()->count(), 12);
                cStrip* const strip = owner->GetStrips()->at(11);
                EXPECT_EQ(strip->parent(), owner);
                EXPECT_EQ(strip->GetLayer(), layer);
                EXPECT_EQ(strip->GetStrip(), 11);
                EXPECT_TRUE(IsSameStripKey(strip->key(), sChannelStripKey{}));
                EXPECT_EQ(strip->channel(), nullptr);
            }
            EXPECT_EQ(bank->currentLayer(), 0);
            EXPECT_FALSE(bank->spilt());
            EXPECT_FALSE(bank->layerLinked());
        }
        EXPECT_EQ(manager->GetBankIndexForBank(LEFT_BANK), 0);
        EXPECT_EQ(manager->GetBankIndexForBank(RIGHT_BANK), unit.mBanks == 2 ? 1 : -1);
        cSyscallMessagesPollLocker pollLock;
        manager->DestroyDrivers();
        manager.reset();
    }
    EXPECT_EQ(mErrors.Count("No Index Bank 1"), 1) << mErrors.Take();
}

TEST_F(cUIBankSwitcherManagerTest, TheAssignmentTableChecksLayerAndStrip)
{
    cChannelStripAssignments table(LEFT_BANK, 12);
    EXPECT_TRUE(table.SetChannelStripKey(5, 11, Key(INPUT_CHANNEL, 7)));
    EXPECT_TRUE(IsSameStripKey(table.GetChannelStripKey(5, 11), Key(INPUT_CHANNEL, 7)));
    EXPECT_TRUE(IsSameStripKey(table.GetChannelStripKey(6, 0), sChannelStripKey{}));
    EXPECT_EQ(mErrors.Count("Invalid Layer 6"), 1);
    EXPECT_FALSE(table.SetChannelStripKey(0, 12, Key(INPUT_CHANNEL, 1)));
    EXPECT_EQ(mErrors.Count("Invalid Strip 12"), 1);
    for (int strip = 0; strip < 12; ++strip)
    {
        EXPECT_TRUE(IsSameStripKey(table.GetChannelStripKey(0, UBYTE(strip)), sChannelStripKey{}));
    }
}

TEST_F(cUIBankSwitcherManagerTest, LinksFillTheCopyFromTheSurface)
{
    Make();
    for (UBYTE layer = 0; layer < 6; ++layer)
    {
        for (UBYTE strip = 0; strip < 12; ++strip)
        {
            EXPECT_TRUE(IsSameStripKey(mManager->GetAssignedChannelStripKey(LEFT_BANK, layer, strip),
                                       Key(INPUT_CHANNEL, layer * 12 + strip)));
            EXPECT_TRUE(IsSameStripKey(StripAt(LEFT_BANK, layer, strip)->key(), Key(INPUT_CHANNEL, layer * 12 + strip)));
            EXPECT_TRUE(IsSameStripKey(mManager->GetAssignedChannelStripKey(RIGHT_BANK, layer, strip),
                                       Switcher(1)->GetKey(layer, strip)));
        }
        // What the surface shows on layer 0 with nothing frozen is that layer.
        EXPECT_TRUE(IsSameStripKey(mManager->GetVisibleChannelStripKey(LEFT_BANK, 0, 3), Switcher(0)->GetShownKey(3)));
    }
    EXPECT_EQ(mManager->GetAssignedChannelStripKeys(LEFT_BANK, 2).size(), 12);
    EXPECT_EQ(mErrors.Count("dropped"), 0) << mErrors.Take();
}

TEST_F(cUIBankSwitcherManagerTest, TasksOfOneTickGoOutOnceAndLandOnTheSurface)
{
    Make();
    cListener listener;
    cListener initiator;
    mManager->ListenToBankConfigurationChanges(&listener);
    mManager->ListenToBankConfigurationChanges(&listener);
    mManager->ListenToBankConfigurationChanges(&initiator);
    TakeParameters(*mOther);
    const sChannelStripKey before = mManager->GetAssignedChannelStripKey(LEFT_BANK, 1, 2);
    mManager->PerformStripAssignTask(tEvent{LEFT_BANK, 0, 0, Key(MONO_AUX_CHANNEL, 1)}, &initiator);
    mManager->PerformStripAssignTask(tEvent{LEFT_BANK, 0, 1, Key(MONO_AUX_CHANNEL, 2)}, &initiator);
    const QList<tEvent> undo = mManager->PerformStripAssignTasks(
        {tEvent{LEFT_BANK, 1, 2, Key(DCA_CHANNEL, 3)}, tEvent{LEFT_BANK, 1, 2, Key(DCA_CHANNEL, 4)}}, &initiator);
    // Nothing before the tick; then one message of the left bank, none of the right.
    EXPECT_TRUE(Sent(0x1000).empty());
    Ticks();
    const std::vector<sReceivedMessage> sent = TakeParameters(*mOther);
    ASSERT_EQ(DataOf(sent, 0x1000).size(), 1u);
    EXPECT_TRUE(DataOf(sent, 0x1001).empty());
    const QByteArray expected = Settings([&](int layer, int strip) {
        if (layer == 0 && strip < 2)
        {
            return Key(MONO_AUX_CHANNEL, strip + 1);
        }
        return layer == 1 && strip == 2 ? Key(DCA_CHANNEL, 4) : Key(INPUT_CHANNEL, layer * 12 + strip);
    });
    EXPECT_EQ(DataOf(sent, 0x1000)[0], expected);
    EXPECT_TRUE(IsSameStripKey(Switcher(0)->GetKey(1, 2), Key(DCA_CHANNEL, 4)));
    EXPECT_TRUE(IsSameStripKey(StripAt(LEFT_BANK, 1, 2)->key(), Key(DCA_CHANNEL, 4)));
    Ticks();
    EXPECT_TRUE(Sent(0x1000).empty());

    // Two events on one slot: both recorded, the later first; performing the result restores the slot.
    ASSERT_EQ(undo.size(), 2);
    EXPECT_TRUE(undo[0] == (tEvent{LEFT_BANK, 1, 2, Key(DCA_CHANNEL, 3)}));
    EXPECT_TRUE(undo[1] == (tEvent{LEFT_BANK, 1, 2, before}));
    mManager->PerformStripAssignTasks(undo, nullptr);
    EXPECT_TRUE(IsSameStripKey(mManager->GetAssignedChannelStripKey(LEFT_BANK, 1, 2), before));
    // The listener once per task, the initiator never for its own.
    ASSERT_EQ(listener.mCalls.size(), 4u);
    EXPECT_EQ(listener.mCalls[2].size(), 2);
    ASSERT_EQ(initiator.mCalls.size(), 1u);
    EXPECT_EQ(initiator.mCalls[0].size(), 2);
    mManager->StopListeningToBankConfigurationChanges(&listener);
    mManager->StopListeningToBankConfigurationChanges(&initiator);
}

TEST_F(cUIBankSwitcherManagerTest, BothBanksLeftFirstAndARepeatChangesNothing)
{
    Make();
    cListener listener;
    mManager->ListenToBankConfigurationChanges(&listener);
    TakeParameters(*mOther);
    mManager->PerformStripAssignTask(tEvent{LEFT_BANK, 2, 0, Key(MONO_GROUP_CHANNEL, 1)}, nullptr);
    // A task on the other bank keeps the left bank pending.
    const QList<tEvent> undo = mManager->PerformStripAssignTasks(
        {tEvent{RIGHT_BANK, 0, 0, Key(DCA_CHANNEL, 1)}, tEvent{RIGHT_BANK, 6, 0, Key(DCA_CHANNEL, 2)},
         tEvent{RIGHT_BANK, 0, 12, Key(DCA_CHANNEL, 2)}, tEvent{eBank(2), 0, 0, Key(DCA_CHANNEL, 2)}},
        nullptr);
    EXPECT_EQ(undo.size(), 1);
    EXPECT_EQ(mErrors.Count("Invalid Layer and Strip parameters passed into PerformStripAssignTasks"), 3);
    Ticks();
    // The surface then publishes what it shows, which the manager passes on; the strip settings
    // went first, the left bank's before the right's.
    std::vector<UWORD> methods = Methods(TakeParameters(*mOther));
    methods.erase(std::remove_if(methods.begin(), methods.end(), [](UWORD method) { return method > 0x1001; }),
                  methods.end());
    ASSERT_EQ(methods, (std::vector<UWORD>{0x1000, 0x1001}));
    EXPECT_TRUE(IsSameStripKey(Switcher(1)->GetKey(0, 0), Key(DCA_CHANNEL, 1)));

    // Repeating what is assigned: no event, no bank marked, the listener still called with nothing.
    const QList<tEvent> none = mManager->PerformStripAssignTask(tEvent{RIGHT_BANK, 0, 0, Key(DCA_CHANNEL, 1)}, nullptr);
    EXPECT_TRUE(none.isEmpty());
    ASSERT_EQ(listener.mCalls.size(), 3u);
    EXPECT_TRUE(listener.mCalls[2].isEmpty());
    Ticks();
    EXPECT_TRUE(TakeParameters(*mOther).empty());
    mManager->StopListeningToBankConfigurationChanges(&listener);
}

TEST_F(cUIBankSwitcherManagerTest, TheStripSlotsStartTasksAndSignal)
{
    Make();
    cStrip* const strip = StripAt(LEFT_BANK, 3, 4);
    QSignalSpy changed(strip, &cStrip::channelChanged);
    // Without a holder there is no channel: the key changes, the channel stays null, one signal.
    strip->setChannelStripTypeAndNumber(DCA_CHANNEL, 0x105);
    EXPECT_TRUE(IsSameStripKey(strip->key(), Key(DCA_CHANNEL, 5)));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(IsSameStripKey(mManager->GetAssignedChannelStripKey(LEFT_BANK, 3, 4), Key(DCA_CHANNEL, 5)));
    strip->setChannelStripKey(Key(DCA_CHANNEL, 5));
    EXPECT_EQ(changed.count(), 1);
    strip->setSpacer();
    strip->setSpacer();
    EXPECT_EQ(changed.count(), 2);
    Ticks();
    EXPECT_EQ(Sent(0x1000).size(), 1u);
    EXPECT_TRUE(IsSameStripKey(Switcher(0)->GetKey(3, 4), sChannelStripKey{}));
    // A property write stores without a task.
    strip->setProperty("key", QVariant::fromValue(Key(INPUT_CHANNEL, 9)));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(IsSameStripKey(mManager->GetAssignedChannelStripKey(LEFT_BANK, 3, 4), sChannelStripKey{}));
    Ticks();
    EXPECT_TRUE(Sent(0x1000).empty());
}

TEST_F(cUIBankSwitcherManagerTest, SurfaceReportsReachStripsListenersAndOthersButNeverGoBack)
{
    Make();
    cListener listener;
    mManager->ListenToBankConfigurationChanges(&listener);
    TakeParameters(*mOther);
    TakeParameters(*mRemote);
    Subscribe(*Switcher(0), kLocalConnection, mRemote->GetHandle(), 0x1000, 0x1000);
    // The surface takes a peer's settings and passes them on to the manager, which relays them.
    const QByteArray settings = Settings([](int layer, int strip) {
        return layer == 5 && strip == 0 ? Key(MIDI_CHANNEL, 2) : Key(INPUT_CHANNEL, layer * 12 + strip);
    });
    Deliver(kLocalConnection, mRemote->GetHandle(), Switcher(0)->GetHandle(), 0x1000, settings);
    QCoreApplication::processEvents();
    EXPECT_TRUE(IsSameStripKey(StripAt(LEFT_BANK, 5, 0)->key(), Key(MIDI_CHANNEL, 2)));
    ASSERT_EQ(listener.mCalls.size(), 1u);
    EXPECT_TRUE(listener.mCalls[0] == (QList<tEvent>{tEvent{LEFT_BANK, 5, 0, Key(MIDI_CHANNEL, 2)}}));
    EXPECT_EQ(Sent(0x1000), std::vector<QByteArray>{settings});
    // Nothing goes back to the surface, now or on the tick.
    Ticks(2);
    EXPECT_TRUE(Sent(0x1000).empty());
    EXPECT_TRUE(DataOf(TakeParameters(*mRemote), 0x1000).empty());
    mManager->StopListeningToBankConfigurationChanges(&listener);
}

TEST_F(cUIBankSwitcherManagerTest, LayersAskTheSurfaceAndFollowItsAnswer)
{
    Make();
    cBank* const left = mManager->GetBank(LEFT_BANK);
    QSignalSpy layer(left, &cBank::currentLayerChanged);
    Subscribe(*Switcher(0), kLocalConnection, mRemote->GetHandle(), 0x1002, 0x1002);
    TakeParameters(*mRemote);
    left->setProperty("currentLayer", 3);
    EXPECT_EQ(left->currentLayer(), 0);
    // The request reached the surface's bank, which answered; the property follows the answer.
    DeliverAll();
    QCoreApplication::processEvents();
    const std::vector<QByteArray> asked = DataOf(TakeParameters(*mRemote), 0x1002);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), Bytes({3}));
    EXPECT_EQ(left->currentLayer(), 3);
    EXPECT_EQ(layer.count(), 1);
    // A layer above 5 is not asked for; one reported is ignored.
    left->setCurrentLayer(6);
    FromSurface(0x1006, Bytes({9}));
    EXPECT_EQ(left->currentLayer(), 3);
    EXPECT_EQ(mErrors.Count("layer 9 of bank 0 ignored"), 1);
    // A spilt bank sends nothing.
    FromSurface(0x100D, Bytes({1}));
    EXPECT_TRUE(mManager->GetBankSpilt(LEFT_BANK));
    TakeParameters(*mOther);
    left->setCurrentLayer(1);
    DeliverAll();
    EXPECT_TRUE(Sent(0x1006).empty());
    EXPECT_EQ(left->currentLayer(), 3);
    // The surface's layer key is reported with the spill state at that moment.
    QSignalSpy pressed(mManager.get(), &tManager::BankSwitcherLayerPressed);
    FromSurface(0x1008, Bytes({4}));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][1].value<UBYTE>(), 4);
    EXPECT_TRUE(pressed[0][2].toBool());
}

// The layer the pages show: at once while no link is under way; after a layer that came while links
// asked for before it were under way, once they are made; and for a link that is never made, once the
// bound has passed, the link still waiting.
TEST_F(cUIBankSwitcherManagerTest, TheShownLayerWaitsForTheLinksAskedForBeforeTheLayerCame)
{
    Make();
    MakeLinks();
    cBank* const left = mManager->GetBank(LEFT_BANK);
    ASSERT_EQ(left->shownLayer(), 0);
    const std::unique_ptr<cRecordingObject> source = MakeRecorder("Shown Layer Source");
    const std::unique_ptr<cRecordingObject> destination = MakeRecorder("Shown Layer Destination");
    // Its find is answered only when the test delivers the builder's messages.
    const auto linkUnderWay = [&] {
        return cAudioDriver::QueueLinkCommand(source->GetName(), 0x1000, destination->GetName(), 0x1000, false, true,
                                              false) &&
               gSystemBuilder->HasLinksUnderWay();
    };

    FromSurface(0x1006, Bytes({3}));
    EXPECT_TRUE(WaitUntil([&] { return left->shownLayer() == 3; }, 1000));

    ASSERT_TRUE(linkUnderWay());
    left->UpdateCurrentLayer(4);
    EXPECT_FALSE(WaitUntil([&] { return left->shownLayer() != 3; }, 3 * cBank::kShownLayerPollMilliseconds + 20));
    MakeLinks();
    EXPECT_TRUE(WaitUntil([&] { return left->shownLayer() == 4; }, 1000));

    ASSERT_TRUE(linkUnderWay());
    QElapsedTimer waited;
    waited.start();
    left->UpdateCurrentLayer(5);
    EXPECT_TRUE(WaitUntil([&] { return left->shownLayer() == 5; }, 20 * cBank::kShownLayerBoundMilliseconds));
    EXPECT_GE(waited.elapsed(), cBank::kShownLayerBoundMilliseconds);
    EXPECT_TRUE(gSystemBuilder->HasLinksUnderWay());
    EXPECT_EQ(left->currentLayer(), 5);
    MakeLinks();
}

TEST_F(cUIBankSwitcherManagerTest, ALayerLinkFromTheSurfaceIsEchoedOnce)
{
    Make();
    cBank* const right = mManager->GetBank(RIGHT_BANK);
    QSignalSpy linked(right, &cBank::layerLinkedChanged);
    TakeParameters(*mOther);
    FromSurface(0x1002, Bytes({0, 1, 0}));
    EXPECT_TRUE(right->layerLinked());
    EXPECT_EQ(linked.count(), 1);
    Ticks();
    EXPECT_EQ(Sent(0x1002), std::vector<QByteArray>{Bytes({0, 1, 0})});
    Ticks();
    EXPECT_TRUE(Sent(0x1002).empty());
    // The same values again: nothing.
    FromSurface(0x1002, Bytes({0, 1, 0}));
    Ticks();
    EXPECT_TRUE(Sent(0x1002).empty());
    // The page's change goes out on the next tick.
    mManager->GetBank(LEFT_BANK)->setLayerLinked(true);
    Ticks();
    EXPECT_EQ(Sent(0x1002), std::vector<QByteArray>{Bytes({1, 1, 0})});
}

TEST_F(cUIBankSwitcherManagerTest, AHalfSizeUnitHasTheLeftBankOnly)
{
    Make(TRELON_HALF);
    ASSERT_EQ(mManager->GetBanks()->count(), 1);
    mManager->GetBank(LEFT_BANK)->setLayerLinked(true);
    TakeParameters(*mOther);
    Ticks();
    EXPECT_EQ(Sent(0x1002), std::vector<QByteArray>{Bytes({1, 0, 0})});
    // The right bank's messages: traced, nothing stored or passed on.
    FromSurface(0x1001, Settings([](int, int) { return Key(DCA_CHANNEL, 1); }));
    FromSurface(0x1007, Bytes({2}));
    FromSurface(0x1009, Bytes({2}));
    EXPECT_EQ(mErrors.Count("no bank 1 on this surface"), 3) << mErrors.Take();
    EXPECT_TRUE(TakeParameters(*mOther).empty());
    EXPECT_TRUE(mManager->GetAssignedChannelStripKeys(RIGHT_BANK, 0).isEmpty());
    EXPECT_TRUE(IsSameStripKey(mManager->GetAssignedChannelStripKey(RIGHT_BANK, 0, 0), sChannelStripKey{}));
}

TEST_F(cUIBankSwitcherManagerTest, SpillSettingsChecksTheirLength)
{
    Make();
    QSignalSpy spill(mManager.get(), &tManager::BankSpillConfigurationChanged);
    const auto spillKey = [](int layer, int strip) { return Key(MONO_AUX_CHANNEL, layer + strip); };
    struct sCase
    {
        int mLength;
        bool mTaken;
    };
    for (const sCase& spillCase : {sCase{143, false}, sCase{150, true}, sCase{0, true}, sCase{0, false}, sCase{12, false}})
    {
        SCOPED_TRACE(spillCase.mLength);
        spill.clear();
        mErrors.Take();
        TakeParameters(*mOther);
        QByteArray data = Settings(spillKey).append(QByteArray(6, char(7))).left(spillCase.mLength);
        FromSurface(0x100F, data);
        EXPECT_EQ(spill.count(), spillCase.mTaken ? 1 : 0);
        // Passed on in every case.
        EXPECT_EQ(Sent(0x100F), std::vector<QByteArray>{data});
        const bool held = spillCase.mLength == 150;
        EXPECT_TRUE(IsSameStripKey(mManager->GetSpillChannelStripKeys(LEFT_BANK, 5)[11], held ? spillKey(5, 11) : sChannelStripKey{}));
        EXPECT_EQ(mErrors.Count("Unexpected message length"), spillCase.mTaken || spillCase.mLength == 0 ? 0 : 1);
    }
    mErrors.Take();
    EXPECT_EQ(mManager->GetSpillChannelStripKeys(LEFT_BANK, 6).size(), 12);
    EXPECT_EQ(mErrors.Count("Invalid Layer 6"), 12);
}

TEST_F(cUIBankSwitcherManagerTest, BadAndForeignInputIsTracedAndDropped)
{
    Make();
    const QByteArray settings = Settings([](int, int) { return Key(DCA_CHANNEL, 9); });
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
        UWORD mConnection;
        const char* mTrace;
        bool mPassedOn;
    };
    const sCase cases[] = {
        {0x1000, settings, 3, "strip settings 0x1000 from connection 3 handle 119, which no link put here", false},
        {0x100F, QByteArray(), 3, "spill strip settings 0x100F from connection 3 handle 119, which no link", false},
        {0x1002, Bytes({1}), kLocalConnection, "layer linked 0x1002 of 1 bytes, 2 needed; dropped", false},
        {0x1006, QByteArray(), kLocalConnection, "layer 0x1006 of 0 bytes, 1 needed; dropped", false},
        {0x1003, QByteArray(), kLocalConnection, "no sends on faders 0x1003 of 0 bytes, 1 needed; dropped", false},
        {0x100D, QByteArray(), kLocalConnection, "spilt 0x100D of 0 bytes, 1 needed; dropped", false},
        {0x1009, Bytes({6}), kLocalConnection, "press of layer 6 of bank 1 ignored", false},
        {0x1000, settings.left(143), kLocalConnection, "strip settings of bank 0 of 143 bytes, 144 needed", true},
        {0x1005, settings.left(10), kLocalConnection, "visible strip settings of bank 1 of 10 bytes, 144 needed", true},
    };
    QSignalSpy visible(mManager.get(), &tManager::VisibleChannelStripsAssignmentsChanged);
    QSignalSpy spill(mManager.get(), &tManager::BankSpillConfigurationChanged);
    QSignalSpy pressed(mManager.get(), &tManager::BankSwitcherLayerPressed);
    for (const sCase& bad : cases)
    {
        SCOPED_TRACE(bad.mTrace);
        TakeParameters(*mOther);
        mErrors.Take();
        FromSurface(bad.mMethod, bad.mData, bad.mConnection, 0x77);
        EXPECT_EQ(mErrors.Count(bad.mTrace), 1) << mErrors.Take();
        const std::vector<QByteArray> passed = Sent(bad.mMethod);
        // Only a short strip setting is still passed on.
        EXPECT_EQ(passed.size(), bad.mPassedOn ? 1u : 0u);
    }
    for (UBYTE strip = 0; strip < 12; ++strip)
    {
        EXPECT_FALSE(IsSameStripKey(mManager->GetAssignedChannelStripKey(LEFT_BANK, 0, strip), Key(DCA_CHANNEL, 9)));
    }
    EXPECT_EQ(visible.count(), 0);
    EXPECT_EQ(spill.count(), 0);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_FALSE(mManager->GetBank(LEFT_BANK)->layerLinked());
    EXPECT_FALSE(mManager->GetBankSpilt(LEFT_BANK));
    // Getters with bad arguments.
    mErrors.Take();
    EXPECT_TRUE(IsSameStripKey(mManager->GetAssignedChannelStripKey(LEFT_BANK, 6, 0), sChannelStripKey{}));
    EXPECT_TRUE(IsSameStripKey(mManager->GetVisibleChannelStripKey(RIGHT_BANK, 0, 12), sChannelStripKey{}));
    EXPECT_EQ(mErrors.Count("Invalid Layer and Strip parameters passed into GetAssignedChannelStripKey"), 1);
    EXPECT_EQ(mErrors.Count("Invalid Layer and Strip parameters passed into GetVisibleChannelStripKey"), 1);
}

TEST_F(cUIBankSwitcherManagerTest, AHeldLockMakesTheTickWaitAndLosesNothing)
{
    Make();
    TakeParameters(*mOther);
    for (QMutex* held : {&mManager->AssignmentMutex(), &mManager->TickMutex()})
    {
        mManager->PerformStripAssignTask(tEvent{LEFT_BANK, 4, 4, Key(MONO_MATRIX_CHANNEL, held == &mManager->TickMutex())},
                                         nullptr);
        // Held by another thread: the tick only tries it and goes on.
        std::atomic<bool> locked{false};
        std::atomic<bool> release{false};
        std::thread holder([&] {
            held->lock();
            locked = true;
            while (!release)
            {
                std::this_thread::yield();
            }
            held->unlock();
        });
        while (!locked)
        {
            std::this_thread::yield();
        }
        Ticks(3);
        EXPECT_TRUE(Sent(0x1000).empty());
        release = true;
        holder.join();
        Ticks();
        const std::vector<QByteArray> sent = Sent(0x1000);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(UBYTE(sent[0][2 * (4 * 12 + 4)]), UBYTE(MONO_MATRIX_CHANNEL));
        EXPECT_EQ(UBYTE(sent[0][2 * (4 * 12 + 4) + 1]), held == &mManager->TickMutex() ? 1 : 0);
    }
}

TEST_F(cUIBankSwitcherManagerTest, TheSurfacesVisibleStripsAndNoSendsReachThePages)
{
    Make();
    QSignalSpy visible(mManager.get(), &tManager::VisibleChannelStripsAssignmentsChanged);
    QSignalSpy noSends(mManager.get(), &tManager::NoSendsOnFadersChanged);
    // New settings on the surface: it publishes what it shows, nothing being frozen the assigned strips.
    Deliver(kLocalConnection, mRemote->GetHandle(), Switcher(0)->GetHandle(), 0x1000,
            Settings([](int layer, int strip) { return layer == 2 && strip == 0 ? Key(DCA_CHANNEL, 3) : Key(INPUT_CHANNEL, strip); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(visible.count(), 1);
    EXPECT_TRUE(IsSameStripKey(mManager->GetVisibleChannelStripKey(LEFT_BANK, 2, 0), Key(DCA_CHANNEL, 3)));
    EXPECT_TRUE(IsSameStripKey(mManager->GetVisibleChannelStripKeys(LEFT_BANK, 1)[5], Key(INPUT_CHANNEL, 5)));
    FromSurface(0x1003, Bytes({1}));
    FromSurface(0x1003, Bytes({1}));
    EXPECT_EQ(noSends.count(), 1);
    EXPECT_TRUE(mManager->GetNoSendsOnFaders());
}
} // namespace
