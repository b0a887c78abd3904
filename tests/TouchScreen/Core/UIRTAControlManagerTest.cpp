// The touch screen's RTA model: frames become band items on the GUI thread,
// the GEQ rows are the RTA rows' own items, the level history and its peak,
// pause, the PEQ overlay's range and the source data the pages change; its
// drivers bound by name to stand-ins of the surface, the engine and the bank
// switcher, the source-type list and the locked right leg of a stereo pair.
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/RTABand.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotListBoxDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotMeterDriver.h"
#include "tests/Common/TouchScreen/UIManagers/HolderPhases.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <map>
#include <memory>
#include <vector>

namespace
{
using tUI = cUIRTAControlManager;

// A combined frame as the metering repeater relays it: every band at one level, the signal at another.
QByteArray Frame(GAIN band, GAIN signal, UBYTE dominant)
{
    // The key names input channel 3 whichever test asks. All the bands hold one value, so a test
    // may read the result at whatever index suits it.
    sRTACombinedMeterData data;
    data.mChannelStripKey = RTAKey(INPUT_CHANNEL, 3);
    for (sRTABandData& b : data.mProcessedData.mBands)
    {
        b.SetAllBandData(band);
    }
    data.mProcessedData.mDominantBand = dominant;
    // GEQ row 0 is band 4, so a dominant band of 4 also names a GEQ row. Every other argument
    // gives 255, past the last of the 28 rows: band 10 would be row 3, yet Frame(…, 10) marks no
    // row.
    data.mProcessedData.mDominantGEQBand = dominant == 4 ? 0 : 255;
    data.mProcessedData.mSignalLevel = signal;
    cJVNetMessage message;
    UWORD position = 0;
    data.PackMessage(message, position);
    // QByteArray copies the bytes, so the frame outlives the local message it was packed in. The
    // length is the packed size, which lets a test cut a frame short with left().
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

// One control manager with a recorder in the surface's place. Messages are put into the manager by
// Send and the GUI's share of the work runs in Settle, so a test can look at the state between the
// two.
class cUIRTAControlManagerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        // Queued signals and processEvents need an application object, so it has to exist before
        // the manager is made.
        nSyscallTest::EnsureQtApplication();
        cRegistryWithBuilderFixture::SetUp();
        {
            // Both net objects are made under the message-poll lock. The inner scope gives it back
            // before DeliverAll handles whatever their construction has queued.
            cSyscallMessagesPollLocker pollLock;
            mUI = new tUI(nullptr);
            mSurface = MakeRecorder("Surface RTA Control");
        }
        DeliverAll();
        // The recorder subscribes to the source data under the same method number at both ends, so
        // what it receives can be picked out again as SOURCE_DATA.
        Subscribe(*mUI, kLocalConnection, mSurface->GetHandle(), tUI::SOURCE_DATA, tUI::SOURCE_DATA);
    }
    void TearDown() override
    {
        // The drivers are destroyed while the manager is still whole, then the manager itself, and
        // the recorder subscribed to it goes last, under the lock.
        mUI->DestroyDrivers();
        delete mUI;
        {
            cSyscallMessagesPollLocker pollLock;
            mSurface.reset();
        }
        cRegistryWithBuilderFixture::TearDown();
    }
    // The message is handled by the time this returns, with the surface as its sender. Signals
    // queued for the GUI thread still wait for Settle.
    void Send(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mSurface->GetHandle(), mUI->GetHandle(), method, data);
    }
    // A delivered message can queue a signal and a slot can send a message, so one pass could
    // leave work behind. Four rounds let such a chain run out.
    static void Settle()
    {
        for (int round = 0; round < 4; ++round)
        {
            DeliverAll();
            QCoreApplication::processEvents();
        }
    }

    // A plain pointer that the fixture owns: TearDown deletes it by hand, because DestroyDrivers
    // must come first.
    tUI* mUI = nullptr;
    std::unique_ptr<cRecordingObject> mSurface;
};

TEST_F(cUIRTAControlManagerTest, BandItemsChangeOnTheGUIThreadFromACopyOfTheFrame)
{
    cRTABand* band = mUI->GetBandList()->at(10);
    EXPECT_EQ(band->GetRMS(), cRTABand::kInitialValue);
    Send(tUI::COMBINED_METER_DATA, Frame(-2560, -1024, 10));
    // Taken on the message thread, shown only once the GUI thread runs.
    EXPECT_EQ(band->GetRMS(), cRTABand::kInitialValue);
    sRTACombinedMeterData latest;
    // Fills the caller's struct from the frame last stored, which is already the new one although
    // no band item has moved yet.
    mUI->SetUIMeterDataToLatest(latest);
    EXPECT_EQ(latest.mProcessedData.mBands[10].mRMS, -2560);
    // The spy is attached after the frame was delivered and still counts one signal, so the signal
    // is raised in the GUI pass and not during the delivery.
    QSignalSpy updated(mUI, &tUI::RTAMeterDataUpdated);
    Settle();
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(band->GetRMS(), -2560);
    EXPECT_TRUE(band->IsPeakBand());
    EXPECT_EQ(mUI->GetPEQBandList()->at(10)->GetMax(), -2560);
    EXPECT_EQ(mUI->GetRTASignalMeter()->GetGainValue(), -1024);
    // With a single level in the history, the peak equals the level.
    EXPECT_EQ(mUI->GetRTASignalMeter()->GetGainPeak(), -1024);
}

TEST_F(cUIRTAControlManagerTest, GEQRowsAreTheRTABandsOwnItems)
{
    ASSERT_EQ(mUI->GetGEQBandList()->count(), 28);
    ASSERT_EQ(mUI->GetBandList()->count(), 61);
    ASSERT_EQ(mUI->GetPEQBandList()->count(), 61);
    // Row j is band 4 + 2j: row 0 is band 4 and row 27 is band 58. Pointers are compared, so a
    // copy with equal values would fail.
    for (int j = 0; j < 28; ++j)
    {
        EXPECT_EQ(mUI->GetGEQBandList()->at(j), mUI->GetBandList()->at(4 + 2 * j)) << j;
    }
    // The PEQ list has items of its own, which is what lets its range move without touching the
    // RTA graph.
    EXPECT_NE(mUI->GetPEQBandList()->at(4), mUI->GetBandList()->at(4));
    EXPECT_EQ(mUI->GetBandList()->at(34)->GetFrequency(), 1000);
    // A dominant band of 4 makes Frame name GEQ row 0 as well, and the mark is then looked for on
    // the shared item, band 4.
    Send(tUI::COMBINED_METER_DATA, Frame(-2560, -1024, 4));
    Settle();
    EXPECT_TRUE(mUI->GetBandList()->at(4)->IsPeakGEQBand());
}

TEST_F(cUIRTAControlManagerTest, ThePeakHoldsTheHighestOfTheLast25Levels)
{
    // One loud level followed by 24 quiet ones fills the history of 25, so the loud one still
    // counts. The 25th quiet level pushes it out.
    Send(tUI::COMBINED_METER_DATA, Frame(-2560, -2560, 255));
    for (int frame = 1; frame < 25; ++frame)
    {
        Send(tUI::COMBINED_METER_DATA, Frame(-2560, -15360, 255));
        // Read without Settle: the history grows as the frame is delivered and does not wait for
        // the GUI thread.
        EXPECT_EQ(mUI->GetRTASourceMeterPeak(), -2560) << frame;
    }
    Send(tUI::COMBINED_METER_DATA, Frame(-2560, -15360, 255));
    EXPECT_EQ(mUI->GetRTASourceMeterPeak(), -15360);

    // A new current channel starts the history afresh.
    Send(tUI::COMBINED_METER_DATA, Frame(-2560, -2560, 255));
    // The bytes are the strip type and its number. Without a fresh start the -2560 just sent would
    // still be among the last 25, and the peak would stay there instead of falling to -7680.
    Send(tUI::ACTIVE_CHANNEL, Bytes({1, 7}));
    Send(tUI::COMBINED_METER_DATA, Frame(-2560, -7680, 255));
    EXPECT_EQ(mUI->GetRTASourceMeterPeak(), -7680);
    Settle();
    EXPECT_EQ(mUI->GetCurrentChannelType(), 1);
    EXPECT_EQ(mUI->GetCurrentChannelNumber(), 7);
}

TEST_F(cUIRTAControlManagerTest, APausedDisplayKeepsItsDataButTheHistoryGrows)
{
    Send(tUI::COMBINED_METER_DATA, Frame(-2560, -2560, 255));
    Send(tUI::PAUSE, Bytes({1}));
    // This frame is louder in both its bands and its signal, so taking it during the pause would
    // show as -512 in the bands or 0 in the peak.
    Send(tUI::COMBINED_METER_DATA, Frame(-512, 0, 255));
    sRTACombinedMeterData latest;
    mUI->SetUIMeterDataToLatest(latest);
    EXPECT_EQ(latest.mProcessedData.mBands[0].mRMS, -2560);
    // The last level counts again: the peak stays that of the kept data.
    EXPECT_EQ(mUI->GetRTASourceMeterPeak(), -2560);
    Settle();
    // Checked again after the GUI pass, since the band items are filled there and could differ
    // from the stored frame.
    EXPECT_EQ(mUI->GetBandList()->at(0)->GetRMS(), -2560);
}

TEST_F(cUIRTAControlManagerTest, ThePEQOverlayIsDrawn18dBBelowItsRange)
{
    // Levels are in 1/256 dB. The overlay's ends are the drivers' values less 18 dB: a minimum of
    // -60 gives -78, and a maximum of 18 gives the top of 0.
    EXPECT_EQ(mUI->GetPEQBandList()->at(0)->GetBottomOfMeter(), -78 * 256);
    EXPECT_EQ(mUI->GetPEQBandList()->at(0)->GetTopOfMeter(), 0);
    QSignalSpy topChanged(mUI->GetPEQBandList()->at(60), &cRTABand::topOfMeterChanged);
    // The drivers carry an unsigned word, so the signed gain is converted first. -40 dB less 18
    // gives a bottom of -58, and 10 dB less 18 gives a top of -8.
    mUI->GetPEQRTADBRangeMinDriver()->setNetworkValue(GainToUWORD(-40 * 256));
    mUI->GetPEQRTADBRangeMaxDriver()->setNetworkValue(GainToUWORD(10 * 256));
    EXPECT_EQ(mUI->GetPEQBandList()->at(60)->GetBottomOfMeter(), -58 * 256);
    EXPECT_EQ(mUI->GetPEQBandList()->at(60)->GetTopOfMeter(), -8 * 256);
    EXPECT_EQ(mUI->GetBandList()->at(60)->GetBottomOfMeter(), -78 * 256) << "the RTA graph keeps its range";
    // The same maximum again signals nothing.
    mUI->GetPEQRTADBRangeMaxDriver()->setNetworkValue(GainToUWORD(10 * 256));
    // Working the range out again with unchanged drivers must be silent too. The one signal
    // counted below is the move of the top from 0 to -8; the change of the minimum does not raise
    // it.
    mUI->UpdatePEQRTADBRange();
    EXPECT_EQ(topChanged.count(), 1);
    // Values outside the drivers' ranges are held at their ends.
    mUI->GetPEQRTADBRangeMinDriver()->setNetworkValue(0);
    mUI->GetPEQRTADBRangeMaxDriver()->setNetworkValue(0xFFFF);
    // The words 0 and 0xFFFF end up at -60 and 18 dB, the same ends the drivers started with, so
    // the overlay is back at its first range.
    EXPECT_EQ(mUI->GetPEQBandList()->at(0)->GetBottomOfMeter(), -78 * 256);
    EXPECT_EQ(mUI->GetPEQBandList()->at(0)->GetTopOfMeter(), 0);
}

TEST_F(cUIRTAControlManagerTest, ThePagesChangesOfTheSourceDataGoToTheSurface)
{
    QSignalSpy updated(mUI, &tUI::rtaSourceDataUpdated);
    mUI->setChannelLocked(true);
    mUI->setChannelLockedKey(STEREO_AUX_CHANNEL, 2);
    // The same key a second time neither signals nor sends. The lock, the key and the override
    // make the three changes counted below.
    mUI->setChannelLockedKey(STEREO_AUX_CHANNEL, 2);
    // No Settle is needed here: a change made by the page is already on the GUI thread and moves
    // the source type at once.
    EXPECT_EQ(mUI->GetSourceTypeDriver()->GetCurrentIndex(), int(tUI::ChannelLocked));
    mUI->setPAFLOverrideNumber(1);
    EXPECT_EQ(updated.count(), 3);
    const std::vector<QByteArray> sent = DataOf(TakeParameters(*mSurface), tUI::SOURCE_DATA);
    ASSERT_EQ(sent.size(), 3u);
    // The bytes are the version 0, the lock, the strip type and number (5 is the stereo aux type,
    // 2 the number asked for), then two for the PAFL override. Each message holds the whole state,
    // so the last one shows all three changes.
    EXPECT_EQ(sent.back(), Bytes({0, 1, 5, 2, 1, 1}));

    // From the surface: stored, not sent back to it.
    Send(tUI::SOURCE_DATA, Bytes({0, 0, 8, 0, 0, 0}));
    EXPECT_FALSE(mUI->IsChannelLocked());
    EXPECT_FALSE(mUI->IsPAFLOverride());
    // The earlier TakeParameters emptied the recorder, so anything found here would be an echo of
    // the surface's own message.
    EXPECT_TRUE(TakeParameters(*mSurface).empty());
    Settle();
    EXPECT_EQ(mUI->GetSourceTypeDriver()->GetTypedValue(), tUI::ExternalControl) << "unlocked, following neither leg";
    // Of another version: nothing changes.
    Send(tUI::SOURCE_DATA, Bytes({1, 1, 8, 0, 1, 0}));
    // The refused message had its lock byte set, so taking it would turn this true.
    EXPECT_FALSE(mUI->IsChannelLocked());
    // Too short to hold a version: nothing changes either.
    Send(tUI::SOURCE_DATA, Bytes({0, 1}));
    // The second byte would set the lock if the message were read as far as it goes.
    EXPECT_FALSE(mUI->IsChannelLocked());
}

// What a message changes is signalled on the GUI thread once the delivery is
// over: a slot connected directly never runs under the message-poll lock.
TEST_F(cUIRTAControlManagerTest, WhatMessagesChangeIsSignalledOutsideThePollLock)
{
    // Each signal name maps to one entry per emission, telling whether the lock was held at that
    // moment, so a single comparison checks both the count and the state.
    std::map<std::string, std::vector<bool>> heldAtSignal;
    const auto watch = [&](const char* name)
    {
        // The name is captured by value because the returned lambda outlives watch's parameter.
        // The open parameter pack lets one lambda serve signals with different arguments.
        return [&heldAtSignal, name](auto&&...) {
            heldAtSignal[name].push_back(SyscallMessagesPollLockHeldByThisThread());
        };
    };
    // A direct connection runs the slot inside the emission, so it sees the lock as the emitter
    // holds it. A queued slot would run later and prove nothing.
    QObject::connect(mUI, &tUI::NetworkNewFrame, mUI, watch("frame"), Qt::DirectConnection);
    QObject::connect(mUI, &tUI::NewSonogramData, mUI, watch("sonogram"), Qt::DirectConnection);
    QObject::connect(mUI, &tUI::NetworkUpdateCurrentChannelSource, mUI, watch("channel"), Qt::DirectConnection);
    QObject::connect(mUI, &tUI::rtaSourceDataUpdated, mUI, watch("source"), Qt::DirectConnection);
    QObject::connect(mUI, &tUI::RTAMeterDataUpdated, mUI, watch("meters"), Qt::DirectConnection);

    sRTASonogramCombinedMeterData sonogram;
    sonogram.ResetData();
    cJVNetMessage packed;
    UWORD position = 0;
    sonogram.PackMessage(packed, position);
    Send(tUI::COMBINED_METER_DATA, Frame(-2560, -1024, 10));
    Send(tUI::SONOGRAM_METER_DATA,
         QByteArray(reinterpret_cast<const char*>(packed.GetDataBuffer()), packed.GetLength()));
    Send(tUI::ACTIVE_CHANNEL, Bytes({1, 7}));
    Send(tUI::SOURCE_DATA, Bytes({0, 1, 8, 0, 0, 0}));
    EXPECT_TRUE(heldAtSignal.empty()) << "signalled inside the delivery";
    Settle();

    for (const char* name : {"frame", "sonogram", "channel", "source", "meters"})
    {
        // Exactly one emission, without the lock. A signal that never came gets an empty vector
        // from operator[] and fails as well.
        EXPECT_EQ(heldAtSignal[name], std::vector<bool>{false}) << name;
    }
    EXPECT_EQ(mUI->GetCurrentChannelNumber(), 7);
    EXPECT_TRUE(mUI->IsChannelLocked());
    EXPECT_EQ(mUI->GetBandList()->at(10)->GetRMS(), -2560);
}

TEST_F(cUIRTAControlManagerTest, ShortFramesAreRefusedWhole)
{
    const std::string errors = CaptureErrors([&] {
        // 200 of the 374 bytes still hold data for the first bands, so a reader that took fields
        // until the data ran out would leave traces of this frame.
        Send(tUI::COMBINED_METER_DATA, Frame(-2560, -1024, 10).left(200));
        Send(tUI::ACTIVE_CHANNEL, Bytes({1}));
    });
    EXPECT_TRUE(Contains(errors, "an RTA frame needs 374 bytes, not 200")) << errors;
    EXPECT_TRUE(Contains(errors, "a current channel needs 2 bytes")) << errors;
    // The peak is still the value of an empty history: the refused frame added no level, not even
    // a zero one.
    EXPECT_EQ(mUI->GetRTASourceMeterPeak(), kGainOff);
}

// ---------------------------------------------------------------- drivers and links

// A stand-in for an object at the other end of the drivers' links: it keeps one
// value per parameter, answers a new subscriber with it, records what it is sent
// and tells its subscribers of a value set by the test.
class cParameterProbe : public cNetObject
{
public:
    explicit cParameterProbe(const char* name, UWORD numberOfParameters = 0x30)
        : cNetObject(name, numberOfParameters)
    {
    }
    // Unregistering here, while the maps and the overrides still exist, keeps messages from
    // arriving when only the base class is left.
    ~cParameterProbe() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        // Methods below PARAMETER_BASE are the net object's own and go to the base class. They are
        // neither recorded nor kept as values.
        if (message.mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        const QByteArray data(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
        // A received value also becomes the current one, so a later subscriber is answered with
        // it. Unlike Set, this does not tell the subscribers.
        mReceived[message.mMethod].push_back(data);
        mValues[message.mMethod] = data;
    }
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        // Counted before the lookup, so a count of 0 means that nobody asked, and not that there
        // was no value to give.
        ++mAsked[sourceMethod];
        const auto found = mValues.find(sourceMethod);
        if (found == mValues.end())
        {
            return;
        }
        // The answer goes to the method the subscriber named for itself; sourceMethod only selects
        // the value.
        cJVNetMessage message = Message(connectionId, handle, destinationMethod, found->second);
        SyscallSendMessage(message);
    }
    void Set(UWORD method, const QByteArray& value)
    {
        // Stored before the subscribers are told, so one that joins later gets the same value.
        // mReceived is left alone and holds just what others sent.
        mValues[method] = value;
        cJVNetMessage message = Message(kNoConnection, kNoHandle, method, value);
        InformOtherObjects(message);
    }

    std::map<UWORD, QByteArray> mValues;
    std::map<UWORD, std::vector<QByteArray>> mReceived;
    std::map<UWORD, int> mAsked;

private:
    cJVNetMessage Message(UWORD connectionId, UWORD destination, UWORD method, const QByteArray& value) const
    {
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mDestination = destination;
        message.mSource = GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(value.constData()), UWORD(value.size()));
        return message;
    }
};

// The values index mProbes, whose size of four has to grow with this list.
enum eProbe
{
    SURFACE,
    ENGINE,
    BANK_SWITCHER,
    METERING_REPEATER,
};

// The kind decides the form on the wire: a continuous value travels as a word, the other two as
// one byte.
enum eKind
{
    CONTINUOUS,
    BOOLEAN,
    INTEGER,
};

// One driver: its link, the value its object holds at first, a value the page
// sets and one the object sets afterwards.
struct sDriverCase
{
    // Looked up with findChild, so it must match the driver's object name exactly.
    const char* mDriver;
    eKind mKind;
    eProbe mProbe;
    UWORD mParameter;
    // In every row each value differs from the one before it, so each of the three steps is a real
    // change and a stale value cannot pass.
    int mFirst;
    int mFromPage;
    int mFromObject;
};

const sDriverCase kDriverCases[] = {
    {"RTA DBRange Min", CONTINUOUS, SURFACE, 0x1012, 0x5000, 0x4400, 0x8000},
    {"RTA DBRange Max", CONTINUOUS, SURFACE, 0x1013, 0x9000, 0x8000, 0x9200},
    {"RTA Opacity", CONTINUOUS, SURFACE, 0x1014, 40, 100, 0},
    {"RTA Type", BOOLEAN, SURFACE, 0x1015, 1, 0, 1},
    {"RTA Show", BOOLEAN, SURFACE, 0x1016, 1, 0, 1},
    {"RTA Top Y Fraction", CONTINUOUS, SURFACE, 0x1017, 1000, 65535, 0},
    {"RTA Bottom Y Fraction", CONTINUOUS, SURFACE, 0x1018, 60000, 0, 30000},
    {"RTA Visualisation Mode", INTEGER, SURFACE, 0x100F, 1, 2, 0},
    {"RTA RMS Decay", CONTINUOUS, SURFACE, 0x1006, 1000, 2048, 256},
    {"RTA Current Peak", CONTINUOUS, SURFACE, 0x1004, 1000, 4126, 320},
    {"RTA Pause Driver", BOOLEAN, SURFACE, 0x101F, 1, 0, 1},
    {"RTA Show Max Driver", BOOLEAN, SURFACE, 0x101B, 1, 0, 1},
    {"RTA Show RMS Driver", BOOLEAN, SURFACE, 0x1019, 1, 0, 1},
    {"RTA Show Peak Driver", BOOLEAN, SURFACE, 0x101A, 1, 0, 1},
    {"Follow Left Enable Driver", BOOLEAN, SURFACE, 0x100D, 1, 0, 1},
    {"Follow Right Enable Driver", BOOLEAN, SURFACE, 0x100E, 1, 0, 1},
    {"Sonogram DB Range Min Driver", CONTINUOUS, SURFACE, 0x1010, 0x6000, 0x4400, 0x8000},
    {"Sonogram DB Range Max Driver", CONTINUOUS, SURFACE, 0x1011, 0x8000, 0x6E00, 0x9200},
    {"RTA LF Damping Driver", BOOLEAN, ENGINE, 0x1007, 1, 0, 1},
    {"RTA Show Peak Band Driver", BOOLEAN, BANK_SWITCHER, 0x1007, 1, 0, 1},
};

// Four probes under the names the drivers look for. The assignments are made in Link and not in
// SetUp, so a test can first put values into the probes and then see them asked for.
class cUIRTADriversTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryWithBuilderFixture::SetUp();
        cSyscallMessagesPollLocker pollLock;
        mProbes[SURFACE] = std::make_unique<cParameterProbe>("Surface RTA Control");
        mProbes[ENGINE] = std::make_unique<cParameterProbe>("RTA Control Manager");
        mProbes[BANK_SWITCHER] = std::make_unique<cParameterProbe>("Bank Switcher Manager");
        mProbes[METERING_REPEATER] = std::make_unique<cParameterProbe>("Metering Repeater", 0x900);
        mUI = new tUI(nullptr);
    }
    void TearDown() override
    {
        // Null when a test has already deleted the manager itself, as the stereo pair test does.
        if (mUI != nullptr)
        {
            mUI->DestroyDrivers();
            delete mUI;
        }
        {
            // The probes go after the manager, so its drivers are gone before the objects they are
            // linked to.
            cSyscallMessagesPollLocker pollLock;
            for (auto& probe : mProbes)
            {
                probe.reset();
            }
        }
        cRegistryWithBuilderFixture::TearDown();
    }
    // Every link made, every driver's change sent and every queued signal run.
    void Link()
    {
        Tick();
        mUI->CreateAssignments("", "");
        Settle();
    }
    static void Settle()
    {
        // Some changes go round more than once: an attack from the surface moves the decay, which
        // is then sent back to the surface. Six rounds cover such a chain.
        for (int round = 0; round < 6; ++round)
        {
            Tick();
            DeliverAll();
            QCoreApplication::processEvents();
        }
    }
    static QByteArray Wire(eKind kind, int value)
    {
        return kind == CONTINUOUS ? Word(UWORD(value)) : Bytes({value});
    }
    int ValueOf(const sDriverCase& row) const
    {
        QObject* const driver = mUI->findChild<QObject*>(row.mDriver);
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. A null driver then falls through both casts to the -1 below, which no
        // row expects.
        EXPECT_NE(driver, nullptr) << row.mDriver;
        if (auto* boolean = qobject_cast<cQtBooleanSwitchDriver*>(driver))
        {
            return boolean->GetValue() ? 1 : 0;
        }
        if (auto* continuous = qobject_cast<cQtSignalSlotContinuousControllerDriver*>(driver))
        {
            return continuous->GetNetworkValue();
        }
        // The remaining kind, the integer switch, is read through its "value" property.
        return driver != nullptr ? driver->property("value").toInt() : -1;
    }
    void SetFromPage(const sDriverCase& row, int value)
    {
        QObject* const driver = mUI->findChild<QObject*>(row.mDriver);
        if (auto* boolean = qobject_cast<cQtBooleanSwitchDriver*>(driver))
        {
            boolean->SetValue(value != 0);
        }
        else
        {
            // The continuous drivers' "value" is the fraction; the word is "networkValue".
            const char* const property =
                qobject_cast<cQtSignalSlotContinuousControllerDriver*>(driver) != nullptr ? "networkValue" : "value";
            // setProperty returns false for a property the class does not declare, so a wrong name
            // fails here instead of quietly adding a dynamic property.
            ASSERT_TRUE(driver->setProperty(property, value)) << row.mDriver;
        }
    }
    cParameterProbe& Probe(eProbe probe) { return *mProbes[probe]; }

    tUI* mUI = nullptr;
    std::unique_ptr<cParameterProbe> mProbes[4];
};

TEST_F(cUIRTADriversTest, EachDriverFollowsAndSetsItsParameter)
{
    for (const sDriverCase& row : kDriverCases)
    {
        // The values are in place before the links are made, so a driver can only show them by
        // asking.
        Probe(row.mProbe).mValues[row.mParameter] = Wire(row.mKind, row.mFirst);
    }
    Link();
    for (const sDriverCase& row : kDriverCases)
    {
        EXPECT_EQ(ValueOf(row), row.mFirst) << row.mDriver << ": the current value is asked for at once";
    }
    for (const sDriverCase& row : kDriverCases)
    {
        // The rows share probes, so this clear also drops what earlier rows had received. The loop
        // relies on the changes going out in Settle and not at once.
        Probe(row.mProbe).mReceived.clear();
        SetFromPage(row, row.mFromPage);
    }
    Settle();
    for (const sDriverCase& row : kDriverCases)
    {
        const std::vector<QByteArray>& sent = Probe(row.mProbe).mReceived[row.mParameter];
        ASSERT_FALSE(sent.empty()) << row.mDriver;
        // The last value is compared because a driver may send more than once; the probe must end
        // with what the page set.
        EXPECT_EQ(sent.back(), Wire(row.mKind, row.mFromPage)) << row.mDriver;
    }
    for (const sDriverCase& row : kDriverCases)
    {
        Probe(row.mProbe).Set(row.mParameter, Wire(row.mKind, row.mFromObject));
    }
    Settle();
    for (const sDriverCase& row : kDriverCases)
    {
        EXPECT_EQ(ValueOf(row), row.mFromObject) << row.mDriver << ": follows its object";
    }
}

TEST_F(cUIRTADriversTest, TheResetIsSentButNeverAskedFor)
{
    // A waiting value of 1 would switch the driver on if it asked for its parameter.
    Probe(ENGINE).mValues[0x1008] = Bytes({1});
    Link();
    auto* reset = qobject_cast<cQtBooleanSwitchDriver*>(mUI->findChild<QObject*>("RTA Reset Driver"));
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(reset->GetValue());
    EXPECT_EQ(Probe(ENGINE).mAsked[0x1008], 0);
    reset->SetValue(true);
    Settle();
    // Compared as a whole: one message carrying 1, and nothing sent back to 0 afterwards.
    EXPECT_EQ(Probe(ENGINE).mReceived[0x1008], (std::vector<QByteArray>{Bytes({1})}));
}

TEST_F(cUIRTADriversTest, TheAttackDrivesTheDecay)
{
    Link();
    struct sCase
    {
        int mAttack;
        int mDecay;
    };
    // 256 + 1792 x the attack's place in 256..16384, truncated.
    const sCase cases[] = {{16384, 2048}, {256, 256}, {8320, 1152}, {1000, 338}, {20000, 2048}};
    // The attack's span of 16128 is nine times the decay's 1792, so the decay is 256 + (attack -
    // 256) / 9. For 1000 that is 256 + 82.67, cut to 338. An attack of 20000 is held at 16384 and
    // gives 2048.
    for (const sCase& row : cases)
    {
        Probe(SURFACE).mReceived.clear();
        // From the surface, as a turn of the attack on another screen.
        Probe(SURFACE).Set(0x1005, Word(UWORD(row.mAttack)));
        Settle();
        EXPECT_EQ(mUI->GetRTARMSDecayDriver()->GetNetworkValue(), row.mDecay) << row.mAttack;
        const std::vector<QByteArray>& decay = Probe(SURFACE).mReceived[0x1006];
        ASSERT_FALSE(decay.empty()) << row.mAttack;
        EXPECT_EQ(decay.back(), Word(UWORD(row.mDecay))) << row.mAttack << ": the surface hears the decay";
    }
    // From the page.
    mUI->GetRTARMSAttackDriver()->setNetworkValue(4288);
    Settle();
    // (4288 - 256) / 9 is 448, and 256 more makes 704.
    EXPECT_EQ(mUI->GetRTARMSDecayDriver()->GetNetworkValue(), 704);
    EXPECT_EQ(Probe(SURFACE).mReceived[0x1005].back(), Word(4288));
}

TEST_F(cUIRTADriversTest, TheSourceTypeFollowsTheLockAndTheFollowDrivers)
{
    cQtListBoxBackend<tUI::eRTASourceType>* list = mUI->GetSourceTypeDriver();
    EXPECT_EQ(list->GetDescriptions(), (QStringList{"Follow Sel", "External Control", "Locked to Channel"}));
    EXPECT_EQ((QVariantList{list->dataAt(0), list->dataAt(1), list->dataAt(2)}), (QVariantList{0, 1, 2}));
    // True before any link is made: with no lock and neither leg followed, external control is
    // what remains.
    EXPECT_EQ(list->GetCurrentDescription(), QString("External Control"));
    Link();
    struct sCase
    {
        int mLeft;
        int mRight;
        int mLocked;
        tUI::eRTASourceType mShown;
    };
    // Either leg alone is enough for "Follow Sel", and the lock wins over both. The last row takes
    // the lock away again to show that the list does not stay on it.
    const sCase cases[] = {{1, 0, 0, tUI::FollowSel},       {0, 1, 0, tUI::FollowSel},
                           {0, 0, 0, tUI::ExternalControl}, {1, 1, 1, tUI::ChannelLocked},
                           {0, 0, 1, tUI::ChannelLocked},   {0, 0, 0, tUI::ExternalControl}};
    for (const sCase& row : cases)
    {
        Probe(SURFACE).Set(0x100D, Bytes({row.mLeft}));
        Probe(SURFACE).Set(0x100E, Bytes({row.mRight}));
        // The second byte is the lock. The fifth stays at 1 in every row, so the override has no
        // say in the source type.
        Probe(SURFACE).Set(tUI::SOURCE_DATA, Bytes({0, row.mLocked, 0, 0, 1, 0}));
        Settle();
        EXPECT_EQ(list->GetTypedValue(), row.mShown) << row.mLeft << row.mRight << row.mLocked;
    }
    // The list's own driver carries the shown item's value.
    EXPECT_EQ(list->GetDriver()->GetValue(), int(tUI::ExternalControl));
    EXPECT_STREQ(list->GetDriver()->GetObjectName(), "RTA Source Type Driver");
}

TEST_F(cUIRTADriversTest, TheSignalMeterShowsTheLevelAndThePeakOfTheHistory)
{
    cQtSignalSlotMeterDriver* meter = mUI->GetRTASignalMeter();
    // -19968 is -78 x 256, the same bottom as the RTA graph's bands.
    EXPECT_EQ(meter->GetBottomOfMeter(), -19968);
    EXPECT_EQ(meter->GetTopOfMeter(), 0);
    Link();
    // Through the metering repeater's link.
    QSignalSpy changed(meter, &cQtSignalSlotMeterDriver::MeterValuesChanged1);
    Probe(METERING_REPEATER).Set(tUI::kRepeaterRTA, Frame(-5120, -2560, 255));
    DeliverAll();
    Probe(METERING_REPEATER).Set(tUI::kRepeaterRTA, Frame(-5120, -12800, 255));
    Settle();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(meter->GetGainValue(), -12800);
    // The level is the second frame's, but the peak is still the first one's, which is in the
    // history.
    EXPECT_EQ(meter->GetGainPeak(), -2560);
    // Above its top, the meter shows its top.
    Deliver(kLocalConnection, Probe(SURFACE).GetHandle(), mUI->GetHandle(), tUI::COMBINED_METER_DATA,
            Frame(-5120, 1280, 255));
    Settle();
    EXPECT_EQ(meter->GetGainValue(), 1280) << "kept as it came";
    // 1280 is 5 dB above the top of 0. The gain is kept as sent; only the fraction for drawing is
    // held at 1.
    EXPECT_EQ(meter->GetValue(), 1.0f);
}

TEST_F(cUIRTADriversTest, ThePagesOwnDriversAreReachableByName)
{
    // Each of the 25 is a net object of its own name until the drivers are destroyed.
    const char* const names[] = {"RTA DBRange Min",
                                 "RTA DBRange Max",
                                 "RTA Opacity",
                                 "RTA Type",
                                 "RTA Show",
                                 "RTA Top Y Fraction",
                                 "RTA Bottom Y Fraction",
                                 "RTA Visualisation Mode",
                                 "RTA RMS Attack",
                                 "RTA RMS Decay",
                                 "RTA Current Peak",
                                 "RTA Reset Driver",
                                 "RTA Pause Driver",
                                 "RTA LF Damping Driver",
                                 "RTA Show Max Driver",
                                 "RTA Show RMS Driver",
                                 "RTA Show Peak Driver",
                                 "PEQ RTA On Driver",
                                 "RTA Show Peak Band Driver",
                                 "RTA Source Type Driver",
                                 "RTA Signal Meter",
                                 "Follow Left Enable Driver",
                                 "Follow Right Enable Driver",
                                 "Sonogram DB Range Min Driver",
                                 "Sonogram DB Range Max Driver"};
    // Paired with names by index and read with the bound of names, so both lists need the same
    // length and the same order.
    const char* const properties[] = {"peqRTADBRangeMinDriver",    "peqRTADBRangeMaxDriver",
                                      "peqRTAOpacityDriver",       "peqRTATypeDriver",
                                      "peqShowRTADriver",          "peqRTATopYFractionDriver",
                                      "peqRTABottomYFractionDriver", "visualisationModeDriver",
                                      "rtaRMSAttackDriver",        "rtaRMSDecayDriver",
                                      "rtaCurrentPeakDriver",      "rtaResetDriver",
                                      "rtaPauseDriver",            "rtaLFDampingDriver",
                                      "rtaShowMaxDriver",          "rtaShowRMSDriver",
                                      "rtaShowCurrentPeakDriver",  "peqRTAOnDriver",
                                      "rtaShowPeakBandSwitchDriver", "sourceTypeDriver",
                                      "rtaSignalMeter",            "followLeftEnableDriver",
                                      "followRightEnableDriver",   "sonogramDBRangeMinDriver",
                                      "sonogramDBRangeMaxDriver"};
    for (size_t i = 0; i < std::size(names); ++i)
    {
        EXPECT_NE(gRegistryRouter->GetHandle(names[i]), kNoHandle) << names[i];
        EXPECT_NE(mUI->property(properties[i]).value<QObject*>(), nullptr) << properties[i];
    }
    // TearDown calls DestroyDrivers again on this manager, so it has to bear a second call.
    mUI->DestroyDrivers();
    for (const char* name : names)
    {
        EXPECT_EQ(gRegistryRouter->GetHandle(name), kNoHandle) << name;
    }
    // The manager's own name leaves the registry with those of its drivers.
    EXPECT_EQ(gRegistryRouter->GetHandle(tUI::kName), kNoHandle);
}

// The right leg of a stereo input pair locks its left one; a mono input and a left leg stay as asked.
TEST_F(cUIRTADriversTest, LockingTheRightLegOfAStereoPairLocksItsLeftLeg)
{
    // The holder has to exist first, as the channel manager is reached through its instance below.
    cUIManagerHolder::CreateInstance();
    // The channel model without its hundreds of links to an engine that is not here, and without
    // the login that makes the holder's own.
    cSystemBuilder* const builder = gSystemBuilder;
    // The builder is null only while the channel manager is constructed and is put back right
    // after, since the fixture's TearDown still follows.
    gSystemBuilder = nullptr;
    std::unique_ptr<nHolderPhases::cGivenChannelManager> given;
    CaptureErrors([&] { given = std::make_unique<nHolderPhases::cGivenChannelManager>(); });
    gSystemBuilder = builder;
    cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
    ASSERT_NE(channels, nullptr);
    sInputConfigurationSettings pairs;
    // Pair 1 is inputs 2 and 3, counted from 0. So 3 locks 2, and 2 stays, while 5 belongs to pair
    // 2, which is mono, and stays too. Stereo aux 1 is odd as well but is not an input, so it is
    // left alone.
    pairs.mIsStereo[1] = true;
    CaptureErrors([&] { channels->NewInputConfiguration(sMixerConfigurationSettings(), pairs); });
    struct sCase
    {
        eChannelStripType mType;
        int mNumber;
        eChannelStripType mLockedType;
        int mLockedNumber;
    };
    const sCase cases[] = {{INPUT_CHANNEL, 3, INPUT_CHANNEL, 2},
                           {INPUT_CHANNEL, 2, INPUT_CHANNEL, 2},
                           {INPUT_CHANNEL, 5, INPUT_CHANNEL, 5},
                           {STEREO_AUX_CHANNEL, 1, STEREO_AUX_CHANNEL, 1}};
    for (const sCase& row : cases)
    {
        mUI->setChannelLockedKey(row.mType, row.mNumber);
        const sChannelStripKey key = mUI->property("channelLockedKey").value<sChannelStripKey>();
        EXPECT_EQ(key.mChannelStripType, row.mLockedType) << row.mNumber;
        // Cast to int so that a failure prints a number; a byte would be printed as a character.
        EXPECT_EQ(int(key.mChannelStripTypeNumber), row.mLockedNumber) << row.mNumber;
    }
    mUI->DestroyDrivers();
    delete mUI;
    // The manager goes before the channel model and the holder it looks channels up in. The null
    // tells TearDown that there is nothing left to destroy.
    mUI = nullptr;
    CaptureErrors([&] { given.reset(); });
    cUIManagerHolder::Instance()->UnloadAll();
    cUIManagerHolder::DeleteInstance();
}

TEST_F(cUIRTADriversTest, TheCurrentChannelIsTheStripKeyTheEngineNames)
{
    QSignalSpy updated(mUI, &tUI::RTACurrentChannelSourceUpdated);
    // The bytes are the strip type and number: 5 becomes STEREO_AUX_CHANNEL and 1 its number.
    Deliver(kLocalConnection, Probe(SURFACE).GetHandle(), mUI->GetHandle(), tUI::ACTIVE_CHANNEL, Bytes({5, 1}));
    EXPECT_EQ(updated.count(), 0) << "the key changes on the GUI thread";
    Settle();
    EXPECT_EQ(updated.count(), 1);
    const sChannelStripKey key = mUI->property("currentChannelSource").value<sChannelStripKey>();
    EXPECT_EQ(key.mChannelStripType, STEREO_AUX_CHANNEL);
    EXPECT_EQ(int(key.mChannelStripTypeNumber), 1);
}
} // namespace
