// The gain-reduction histograms on a real registry and system builder, with
// scripted stand-ins for the metering repeater and the processing
// intermediates: the drivers and their links for a mixer and input
// configuration, values from the repeater through the ring buffer to a back
// end on the GUI thread, the bypass flag, moving a back end between
// channels, and rebuilt drivers that a back end no longer keeps.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "TouchScreen/Core/HistogramBackend.h"
#include "TouchScreen/Core/HistogramDriver.h"
#include "TouchScreen/Core/HistogramManager.h"
#include "tests/Support/RecordedMessages.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QThread>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// A publisher that takes subscriptions and tells them what the test gives it.
class cPublisher : public cNetObject
{
public:
    cPublisher(const char* name, UWORD parameters) : cNetObject(name, parameters) {}
    // Unregisters here, while the object is still a whole cPublisher, rather than leaving it to
    // the base destructor.
    ~cPublisher() override { Unregister(); }
    // Does nothing, so a subscriber hears from this publisher only what a test passes to Inform.
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override {}
    // Sends the bytes unchanged to the objects subscribed to this method number. The length is
    // cast to UWORD, so data must stay below 65536 bytes.
    void Inform(UWORD method, const QByteArray& data)
    {
        cJVNetMessage message;
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        InformOtherObjects(message);
    }
};

sMixerConfigurationSettings Mixer()
{
    sMixerConfigurationSettings mixer;
    mixer.mNumberOfMonoGroups = 2;
    mixer.mNumberOfStereoGroups = 1;
    mixer.mNumberOfMonoFXSends = 4;
    mixer.mNumberOfStereoFXSends = 2;
    mixer.mNumberOfMonoAuxes = 4;
    mixer.mNumberOfStereoAuxes = 2;
    mixer.mNumberOfMonoMatrices = 2;
    mixer.mNumberOfStereoMatrices = 1;
    mixer.mNumberOfPAFLs = 2;
    mixer.mMainMixMode = nMixerConfig::LR;
    mixer.mStereoLRChannels = true;
    // Called after the counts and the mode are set, so that what it caches is taken from the
    // finished configuration.
    mixer.UpdateCache();
    return mixer;
}

// A channel carrying the strip key (type, number) of the sample configuration; no patching model.
std::unique_ptr<cChannel> StripChannel(eChannelStripType type, UBYTE number)
{
    const sMixerConfigurationSettings mixer = Mixer();
    cChannel::eChannelType kind = cChannel::MIX_CHANNEL;
    // Used as it stands for the mix strips; the input and FX return branches below replace it with
    // their own numbering.
    UBYTE channelNumber = mixer.GetNumberOfMixChannel(type, number);
    if (type == INPUT_CHANNEL)
    {
        kind = cChannel::INPUT_CHANNEL;
        channelNumber = number;
    }
    else if (type == FX_RETURN_CHANNEL)
    {
        kind = cChannel::FX_RETURN_CHANNEL;
        // Each FX return strip takes two channel numbers, so strip 2 begins at channel 4.
        channelNumber = UBYTE(2 * number);
    }
    return std::make_unique<cChannel>(kind, channelNumber, nullptr, mixer, sInputConfigurationSettings(), false,
                                      nullptr);
}

// A back end as the forms make one (-25 dB to 0 dB), 6400 pixels high: a value is drawn at
// its negation.
constexpr short kMinimum = -6400;
constexpr short kMaximum = 0;
// Returned as an int so that tests can subtract two counts and compare the result with plain
// numbers.
int HeldValues(const cHistogramBackend& backend)
{
    return int(backend.GetHistory().size());
}
// Copies the y positions into a vector, oldest first, so that a whole history can be compared with
// a list.
std::vector<double> DrawnAt(const cHistogramBackend& backend)
{
    return {backend.GetHistory().begin(), backend.GetHistory().end()};
}

// The manager under test, with the engine's configuration replaced by a view the test supplies.
class cTestManager : public cHistogramManager
{
public:
    // Rebuild is called in this body because it must find mView set and reach the EngineView
    // below. While the base constructor runs, neither is possible: the member does not exist yet
    // and virtual calls stop at the base class.
    explicit cTestManager(sEngineView view) : cHistogramManager(false), mView(std::move(view)) { Rebuild(); }
    sEngineView mView;

protected:
    sEngineView EngineView() const override { return mView; }
};

// Publishes the repeater and four intermediates before it makes the manager, so the links the
// manager asks for find their targets. When SetUp returns, the linking has settled and a test can
// count subscribers at once.
class cHistogramManagerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(0);
        mRepeater = std::make_unique<cPublisher>("Metering Repeater", 0x600);
        // The tests use these by index: 0 and 1 are the first input's compressor and gate, 2 is
        // the compressor of input 5 counted from 0, and 3 that of the first mix.
        for (const char* name : {"Compressor, Input Channel 01 - Intermediate", "Gate, Input Channel 01 - Intermediate",
                                 "Compressor, Input Channel 06 - Intermediate",
                                 "Compressor, Mix Channel 01 - Intermediate"})
        {
            mIntermediates.push_back(std::make_unique<cPublisher>(name, 16));
        }
        mView.mMixer = Mixer();
        // Inputs 4 and 5 (numbered from 0) are a pair.
        mView.mInputs.mIsStereo[2] = true;
        // The view is passed by value, so it must be complete here; a later change to the
        // fixture's mView does not reach the manager.
        mManager = std::make_unique<cTestManager>(mView);
        Settle();
    }
    void TearDown() override
    {
        // The manager goes first, and its drivers with it, while the publishers they subscribe to
        // and the registry still exist.
        mManager.reset();
        mIntermediates.clear();
        mRepeater.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Brings the builder, the message deliveries and the Qt events to rest. Each can cause more of
    // the others, such as a delivery that posts an event to the GUI thread, so the round is
    // repeated.
    void Settle()
    {
        for (int round = 0; round < 10; ++round)
        {
            // Repeats until the builder is idle with an empty queue; a builder that never ran dry
            // would keep the test here.
            while (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0)
            {
                DeliverAll();
            }
            DeliverAll();
            // Runs what the deliveries posted to this thread, without which the drivers would not
            // yet hold their values.
            QCoreApplication::processEvents();
        }
    }
    // Counts the objects subscribed to one of the repeater's parameters, which shows whether a
    // driver is linked.
    int Subscribers(UWORD parameter) const { return mRepeater->GetNumberOfInformListItems(parameter); }
    void Level(UWORD parameter, SWORD value)
    {
        // The cast keeps the bits of a negative value, so -512 is sent as 0xFE00, followed by one
        // zero byte. After Settle the value has reached the driver and any back end connected to
        // it.
        mRepeater->Inform(parameter, Word(UWORD(value)) + Bytes({0}));
        Settle();
    }

    cHistogramManager::sEngineView mView;
    std::unique_ptr<cPublisher> mRepeater;
    std::vector<std::unique_ptr<cPublisher>> mIntermediates;
    std::unique_ptr<cTestManager> mManager;
};

TEST_F(cHistogramManagerTest, EveryInputButTheRightOfAPairLinksItsCompressorAndGateMetersAndBypasses)
{
    for (UBYTE input = 0; input < 96; ++input)
    {
        SCOPED_TRACE(int(input));
        ASSERT_NE(mManager->GetInputCompDriver(input), nullptr);
        EXPECT_EQ(mManager->GetInputCompDriver(input)->objectName().toStdString(),
                  "Input " + std::to_string(input + 1) + " Comp GR Histogram Meter");
        EXPECT_EQ(mManager->GetInputGateDriver(input)->objectName().toStdString(),
                  "Input " + std::to_string(input + 1) + " Gate GR Histogram Meter");
        EXPECT_EQ(mManager->GetInputCompDriver(input)->GetCapacity(), 500);
        // Being a child of the manager, the driver is deleted with it by Qt at the latest.
        EXPECT_EQ(mManager->GetInputCompDriver(input)->parent(), mManager.get());
        // Inputs 4 and 5 form the pair. Input 5 still has both its drivers, as checked above, but
        // neither is linked.
        const int expected = input == 5 ? 0 : 1;
        // Each input has its own parameter in two neighbouring blocks: the gates take 0x12AB to
        // 0x130A and the compressors start at 0x130B. The compressor of input 5 is thus at 0x1310.
        EXPECT_EQ(Subscribers(UWORD(0x130B + input)), expected);
        EXPECT_EQ(Subscribers(UWORD(0x12AB + input)), expected);
    }
    // The bypass is subscribed on the processing object itself, at 0x1007 for a compressor and
    // 0x1009 for a gate.
    EXPECT_EQ(mIntermediates[0]->GetNumberOfInformListItems(0x1007), 1);
    EXPECT_EQ(mIntermediates[1]->GetNumberOfInformListItems(0x1009), 1);
    EXPECT_EQ(mIntermediates[2]->GetNumberOfInformListItems(0x1007), 0) << "input 6 is the right of a pair";
}

TEST_F(cHistogramManagerTest, OnlyBusesWithACompressorLinkAndAStereoBusByItsFirstMix)
{
    const sMixerConfigurationSettings mixer = Mixer();
    std::set<int> expected;
    struct sStrips
    {
        eChannelStripType mType;
        int mCount;
    };
    // The counts repeat those in Mixer() and must change with them.
    const sStrips withCompressor[] = {{MONO_GROUP_CHANNEL, 2}, {STEREO_GROUP_CHANNEL, 1}, {MONO_AUX_CHANNEL, 4},
                                      {STEREO_AUX_CHANNEL, 2}, {MONO_MATRIX_CHANNEL, 2}, {STEREO_MATRIX_CHANNEL, 1},
                                      {MAIN_CHANNEL, 1}};
    for (const sStrips& strips : withCompressor)
    {
        for (int n = 0; n < strips.mCount; ++n)
        {
            // A stereo bus adds one number, that of its first mix, so its second mix is expected
            // to have no subscriber.
            expected.insert(mixer.GetNumberOfMixChannel(strips.mType, UBYTE(n)));
        }
    }
    // 2 + 1 + 4 + 2 + 2 + 1 + 1 = 13. Since a set drops duplicates, this also shows that no two
    // strips share a mix number.
    ASSERT_EQ(expected.size(), 13u);
    for (int mix = 0; mix < 56; ++mix)
    {
        SCOPED_TRACE(mix);
        // All 56 mixes have a driver, named from 1, although 13 of them are linked.
        EXPECT_EQ(mManager->GetMixCompDriver(UBYTE(mix))->objectName().toStdString(),
                  "Mix " + std::to_string(mix + 1) + " Comp GR Histogram Meter");
        EXPECT_EQ(Subscribers(UWORD(0x152B + mix)), expected.count(mix) ? 1 : 0);
    }
    // FX sends and PAFL buses never link.
    for (int n = 0; n < 4; ++n)
    {
        // The loop above covers these mixes too; here they are looked up by strip type, so a
        // failure points to the FX sends.
        EXPECT_EQ(Subscribers(UWORD(0x152B + mixer.GetNumberOfMixChannel(MONO_FX_SEND_CHANNEL, UBYTE(n)))), 0);
    }
    EXPECT_EQ(Subscribers(UWORD(0x152B + mixer.GetNumberOfMixChannel(STEREO_FX_SEND_CHANNEL, 1))), 0);
    EXPECT_EQ(mIntermediates[3]->GetNumberOfInformListItems(0x1007), 1);
}

TEST_F(cHistogramManagerTest, RepeaterValuesReachTheBackEndOnTheGUIThreadAndTheBypassSetsTheEnabledFlag)
{
    cHistogramBackend backend(kMinimum, kMaximum, nullptr);
    backend.setHeight(6400);
    const std::unique_ptr<cChannel> inputOwner = StripChannel(INPUT_CHANNEL, 0);
    cChannel& input = *inputOwner;
    // No previous channel is given, so there is nothing to disconnect first.
    mManager->ConnectCompWidget(&backend, nullptr, &input);
    cHistogramDriver* driver = mManager->GetInputCompDriver(0);
    EXPECT_EQ(backend.GetSource(), driver);

    QSignalSpy enabled(driver, &cHistogramDriver::EnabledChanged);
    // Sent with Inform rather than Level, which would settle and hide the moment between the
    // delivery and the GUI thread's turn.
    mRepeater->Inform(0x130B, Word(UWORD(SWORD(-1280))) + Bytes({0}));
    // Delivers the message without running Qt events, so the value is still on its way to the ring
    // buffer.
    DeliverAll();
    EXPECT_EQ(driver->GetCount(), 0) << "not before the GUI thread's turn";
    Settle();
    EXPECT_EQ(driver->GetValues(), std::vector<SWORD>{-1280});
    // With one pixel for each unit of gain, -1280 is drawn at y = 1280.
    EXPECT_EQ(DrawnAt(backend), std::vector<double>{1280});
    Level(0x130B, -512);
    EXPECT_EQ(driver->GetValues(), (std::vector<SWORD>{-1280, -512})) << "as sent, no smoothing";

    EXPECT_FALSE(driver->IsEnabled());
    // A byte of 1 from the compressor's intermediate turns the driver's enabled flag on.
    mIntermediates[0]->Inform(0x1007, Bytes({1}));
    Settle();
    EXPECT_TRUE(driver->IsEnabled());
    // The same state again; the signal count below must stay at one.
    mIntermediates[0]->Inform(0x1007, Bytes({1}));
    Settle();
    EXPECT_EQ(enabled.count(), 1) << "only changes are signalled";
}

// A back end on the GUI thread that lets go of a driver must never race an emission inside a
// delivery (Qt then keeps the connection's slot object for ever): the value and the bypass go out
// on the driver's thread outside the delivery, in the order they came.
TEST_F(cHistogramManagerTest, TheDriversSignalsGoOutOnItsThreadOutsideTheDelivery)
{
    cHistogramDriver* const driver = mManager->GetInputCompDriver(0);
    std::vector<std::string> heard;
    // Notes where a signal is emitted: inside if this thread holds the message poll lock or is not
    // the driver's own thread, outside otherwise.
    const auto record = [&](const char* what) {
        const bool inside = SyscallMessagesPollLockHeldByThisThread() || QThread::currentThread() != driver->thread();
        heard.push_back(std::string(what) + (inside ? " inside" : " outside"));
    };
    // A direct connection runs the lambda at the point of emission. A queued one would run later,
    // from the event loop, and report outside even for a signal emitted during a delivery.
    QObject::connect(driver, &cHistogramDriver::CacheUpdated, driver, [&] { record("cached"); },
                     Qt::DirectConnection);
    QObject::connect(driver, &cHistogramDriver::EnabledChanged, driver, [&] { record("enabled"); },
                     Qt::DirectConnection);
    // The value is sent before the bypass, and the signals are expected in the same order.
    mRepeater->Inform(0x130B, Word(UWORD(SWORD(-1280))) + Bytes({0}));
    mIntermediates[0]->Inform(0x1007, Bytes({1}));
    DeliverAll();
    // The flag changes during the delivery while its signal waits, so a reader can see the new
    // state before EnabledChanged arrives.
    EXPECT_TRUE(driver->IsEnabled()) << "stored in the delivery";
    EXPECT_TRUE(heard.empty());
    Settle();
    EXPECT_EQ(heard, (std::vector<std::string>{"cached outside", "enabled outside"}));
    EXPECT_EQ(driver->GetValues(), std::vector<SWORD>{-1280});
}

// Needs neither the builder nor any publisher: the tests hand values straight to a driver on its
// own thread.
class cHistogramDriverTest : public cRegistryFixture
{
};

TEST_F(cHistogramDriverTest, AFullRingDropsItsOldestValueAndAnEmptyOneStoresNothing)
{
    // A ring size, the values added in order, and those expected to remain, oldest first.
    struct sCase
    {
        UWORD mCapacity;
        std::vector<SWORD> mAdded;
        std::vector<SWORD> mKept;
    };
    // The rows cover a ring partly filled, exactly full, wrapped once and wrapped twice. With 3
    // places and 7 values the ring has been overwritten past its start a second time, and 5, 6, 7
    // remain in order.
    const sCase cases[] = {
        {3, {1, 2}, {1, 2}},
        {3, {1, 2, 3}, {1, 2, 3}},
        {3, {1, 2, 3, 4, 5}, {3, 4, 5}},
        {3, {1, 2, 3, 4, 5, 6, 7}, {5, 6, 7}},
        {1, {8, 9}, {9}},
        {0, {1, 2}, {}},
    };
    for (const sCase& c : cases)
    {
        cHistogramDriver driver(nullptr, "Ring Test Histogram Meter", c.mCapacity);
        QSignalSpy cache(&driver, &cHistogramDriver::CacheUpdated);
        for (SWORD value : c.mAdded)
        {
            driver.NetworkValueRecieved(value);
        }
        EXPECT_EQ(driver.GetValues(), c.mKept) << c.mCapacity << " after " << c.mAdded.size();
        // The signal follows each value received, not each value kept: the ring of size 0 stores
        // none of its two values and signals twice.
        EXPECT_EQ(cache.count(), int(c.mAdded.size())) << "signalled even when nothing is kept";
    }
    cHistogramDriver driver(nullptr, "Ring Test Histogram Meter", 3);
    QSignalSpy cache(&driver, &cHistogramDriver::CacheUpdated);
    driver.NetworkValueRecieved(7);
    driver.Reset();
    // Reset leaves the ring full of -32767 rather than empty, so GetValues returns as many entries
    // as the capacity.
    EXPECT_EQ(driver.GetValues(), (std::vector<SWORD>{-32767, -32767, -32767}));
    // The one signal belongs to the 7; Reset sends none.
    EXPECT_EQ(cache.count(), 1);
}

TEST_F(cHistogramManagerTest, ABackEndMovesBetweenTheDriversOfTheChannelsItShows)
{
    // The channels are owned here for the whole test, because the steps below hold plain pointers
    // to them.
    const std::unique_ptr<cChannel> input0Owner = StripChannel(INPUT_CHANNEL, 0);
    cChannel& input0 = *input0Owner;
    const std::unique_ptr<cChannel> input3Owner = StripChannel(INPUT_CHANNEL, 3);
    cChannel& input3 = *input3Owner;
    const std::unique_ptr<cChannel> stereoAuxOwner = StripChannel(STEREO_AUX_CHANNEL, 1);
    cChannel& stereoAux = *stereoAuxOwner;
    const std::unique_ptr<cChannel> fxSendOwner = StripChannel(MONO_FX_SEND_CHANNEL, 0);
    cChannel& fxSend = *fxSendOwner;
    const std::unique_ptr<cChannel> fxReturnOwner = StripChannel(FX_RETURN_CHANNEL, 2);
    cChannel& fxReturn = *fxReturnOwner;
    // The stereo aux is found under its first mix number, the one whose driver is linked.
    const UBYTE auxMix = Mixer().GetNumberOfMixChannel(STEREO_AUX_CHANNEL, 1);

    // One call that moves a back end from mPrevious to mCurrent; a null mPrevious means it was not
    // shown before.
    struct sStep
    {
        const char* mLabel;
        bool mGate;
        cChannel* mPrevious;
        cChannel* mCurrent;
        cHistogramDriver* mSource;
        // The drivers whose values reach the back end afterwards.
        std::vector<cHistogramDriver*> mHeard;
    };
    cHistogramManager& m = *mManager;
    const sStep steps[] = {
        {"first shown: only connects", false, nullptr, &input0, m.GetInputCompDriver(0), {m.GetInputCompDriver(0)}},
        {"moved to a stereo aux", false, &input0, &stereoAux, m.GetMixCompDriver(auxMix), {m.GetMixCompDriver(auxMix)}},
        {"to an FX send: no driver", false, &stereoAux, &fxSend, m.GetMixCompDriver(auxMix), {}},
        {"to an FX return: no driver", false, &fxSend, &fxReturn, m.GetMixCompDriver(auxMix), {}},
        {"a gate page on input 3", true, nullptr, &input3, m.GetInputGateDriver(3), {m.GetInputGateDriver(3)}},
        {"a gate page on a mix: disconnects only", true, &input3, &stereoAux, m.GetInputGateDriver(3), {}},
    };
    for (const sStep& step : steps)
    {
        // Each step has its own back end, so a connection left over from one step cannot be heard
        // in the next.
        cHistogramBackend backend(kMinimum, kMaximum, nullptr);
        backend.setHeight(6400);
        // One pointer to member serves both kinds of page, which requires the two connect methods
        // to keep the same signature.
        const auto connectWidget = step.mGate ? &cHistogramManager::ConnectGateWidget
                                              : &cHistogramManager::ConnectCompWidget;
        if (step.mPrevious != nullptr)
        {
            // As the back end was left by the step before.
            (m.*connectWidget)(&backend, nullptr, step.mPrevious);
        }
        (m.*connectWidget)(&backend, step.mPrevious, step.mCurrent);
        // The source is compared only where mCurrent has a driver of the requested kind; the other
        // steps are judged by what the back end still hears.
        if (step.mCurrent != &fxSend && step.mCurrent != &fxReturn && !(step.mGate && step.mCurrent == &stereoAux))
        {
            EXPECT_EQ(backend.GetSource(), step.mSource) << step.mLabel;
        }
        for (cHistogramDriver* driver : {m.GetInputCompDriver(0), m.GetMixCompDriver(auxMix), m.GetInputGateDriver(3)})
        {
            // Taken anew for each driver, because connecting may already have loaded a driver's
            // earlier values into the history.
            const int before = HeldValues(backend);
            // The driver and the back end share this thread, so a connected back end has the value
            // when the call returns and no Settle is needed.
            driver->NetworkValueRecieved(-100);
            const bool heard = std::find(step.mHeard.begin(), step.mHeard.end(), driver) != step.mHeard.end();
            // A change in size shows a value only while the history is below its capacity. Each
            // driver gets one value in each of the six steps, which keeps it far below.
            EXPECT_EQ(HeldValues(backend) - before, heard ? 1 : 0) << step.mLabel << ": " << driver->objectName().toStdString();
        }
    }
}

TEST_F(cHistogramManagerTest, AfterARebuildABackEndKeepsNoDeletedDriverUntilConnectedAgain)
{
    cHistogramBackend backend(kMinimum, kMaximum, nullptr);
    backend.setHeight(6400);
    const std::unique_ptr<cChannel> inputOwner = StripChannel(INPUT_CHANNEL, 0);
    cChannel& input = *inputOwner;
    mManager->ConnectCompWidget(&backend, nullptr, &input);
    // Watched by QPointer, not by address: a new driver may be given the deleted one's address.
    const QPointer<cHistogramDriver> old = mManager->GetInputCompDriver(0);
    ASSERT_EQ(backend.GetSource(), old.data());

    mManager->NewInputConfiguration();
    // The old drivers' deletion and the new ones' links are checked after this, once the builder
    // and the events are at rest.
    Settle();
    EXPECT_TRUE(old.isNull()) << "the old driver is deleted";
    EXPECT_NE(mManager->GetInputCompDriver(0), nullptr);
    EXPECT_EQ(backend.GetSource(), nullptr) << "the deleted driver is not kept";
    // A count of 1 shows both halves: the old driver's subscription is gone and the new one's is
    // in place.
    EXPECT_EQ(Subscribers(0x130B), 1) << "the new driver is linked in the old one's place";
    Level(0x130B, -200);
    // The value went to the new driver, to which the back end is not connected yet.
    EXPECT_EQ(HeldValues(backend), 0);

    // Connected as if for the first time, with no previous channel, since the driver it had is
    // gone.
    mManager->ConnectCompWidget(&backend, nullptr, &input);
    EXPECT_EQ(backend.GetSource(), mManager->GetInputCompDriver(0));
    Level(0x130B, -300);
    // Connecting loads the -200 that arrived in the meantime, drawn at 200; the -300 then comes
    // through the live connection.
    EXPECT_EQ(DrawnAt(backend), (std::vector<double>{200, 300})) << "the new driver's history, then the new value";

    // A mixer change replaces the mix drivers only.
    const QPointer<cHistogramDriver> input0 = mManager->GetInputCompDriver(0);
    const QPointer<cHistogramDriver> mix0 = mManager->GetMixCompDriver(0);
    mManager->NewMixerConfiguration(false);
    Settle();
    EXPECT_FALSE(input0.isNull());
    // The input driver is the same object as before, so a back end showing an input would keep its
    // source.
    EXPECT_EQ(mManager->GetInputCompDriver(0), input0.data());
    // The mix driver watched above has been deleted, and the next check finds another one in its
    // place.
    EXPECT_TRUE(mix0.isNull());
    EXPECT_NE(mManager->GetMixCompDriver(0), nullptr);
}
} // namespace

int main(int argc, char** argv)
{
    // Makes the Qt application before any test runs; cHistogramDriverTest adds no set-up of its
    // own that would do so.
    nSyscallTest::EnsureQtApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
