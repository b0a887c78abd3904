/*
 * Checks how switch, LED and meter drivers work together with the net objects that carry their
 * values. Fake drivers record what reaches the device side, and recording objects subscribe as the
 * network side. The usual path is to subscribe a recorder, deliver a message or run a tick, and
 * then compare the driver's records with what the subscriber got. Objects are looked up by name in
 * gRegistryRouter and links are made through gSystemBuilder, both shared by the objects of a test.
 * Loops that reuse a name therefore build and destroy the driver inside the loop body.
 */
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/LEDBaseDriver.h"
#include "JVNet/Core/LEDObject.h"
#include "JVNet/Core/MeterDisplayDriverBase.h"
#include "JVNet/Core/MeterNet.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/SwitchBaseDriver.h"
#include "JVNet/Core/SwitchObject.h"
#include "JVNet/Core/SystemBuilder.h"

#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Keeps the written states in order of arrival, so a repeated write of the same state can be told
// from a single one.
class cFakeLEDDriver : public cLEDBaseDriver
{
public:
    using cLEDBaseDriver::cLEDBaseDriver;
    void WriteLed(UBYTE state) override { mWrites.push_back(state); }
    std::vector<UBYTE> mWrites;
};

// Holds the two values of one display call together, so a test can compare a level with the peak
// shown beside it.
struct sMeterReading
{
    SWORD mLevel;
    SWORD mPeak;
    bool operator==(const sMeterReading& other) const { return mLevel == other.mLevel && mPeak == other.mPeak; }
};

// Adds one reading per display update, so the size of mReadings counts the updates and its index
// follows the order of the messages. The inherited constructor takes name, attack step, decay
// step, peak hold and hold time.
class cFakeMeterDriver : public cMeterDisplayDriverBase
{
public:
    using cMeterDisplayDriverBase::cMeterDisplayDriverBase;
    void NewMeterValueLog(SWORD level, SWORD peak) override { mReadings.push_back(sMeterReading{level, peak}); }
    void SetDisplayStateToggle(bool toggle) override { mToggles.push_back(toggle); }
    std::vector<sMeterReading> mReadings;
    std::vector<bool> mToggles;
};

// Sets mAudioObject directly, which lets the base class's destructor and DestroyAudioObject be
// tried without a switch, LED or meter.
class cBareAudioDriver : public cAudioDriver
{
public:
    void SetAudioObject(cNetObject* object) { mAudioObject = object; }
};

class ControlObjectsTest : public cRegistryWithBuilderFixture
{
};

// ---------------------------------------------------------------- audio driver base

TEST_F(ControlObjectsTest, DriverDestroyedWithItsAudioObjectStillSetReportsIt)
{
    // Raw pointers are used because the order of destruction is the subject: the driver goes first
    // while its pointer is still set, and the object must outlive it for the handle check.
    auto* object = new cRecordingObject("Processing Block");
    auto* driver = new cBareAudioDriver;
    driver->SetAudioObject(object);

    const std::string traces = CaptureErrors([&] { delete driver; });

    EXPECT_NE(traces.find("ERROR - The audio object should have been destroyed by now"), std::string::npos);
    // Reported, not deleted: the object is still registered.
    EXPECT_EQ(gRegistryRouter->GetHandle("Processing Block"), object->GetHandle());
    // The driver's destructor did not take the object with it, so the test still owns it and
    // deletes it last.
    delete object;
}

TEST_F(ControlObjectsTest, DestroyAudioObjectDeletesTheObjectAndLeavesNothingToReport)
{
    auto driver = std::make_unique<cBareAudioDriver>();
    // No pointer is kept here, since DestroyAudioObject deletes the object and a copy would
    // dangle.
    driver->SetAudioObject(new cRecordingObject("Processing Block"));

    driver->DestroyAudioObject();

    EXPECT_EQ(driver->GetAudioObject(), nullptr);
    EXPECT_EQ(gRegistryRouter->GetHandle("Processing Block"), kNoHandle);
    // The destructor is what would print the report, so it has to run inside the capture.
    const std::string traces = CaptureErrors([&] { driver.reset(); });
    EXPECT_EQ(traces.find("should have been destroyed"), std::string::npos);
}

// Each control driver creates its net object under its name and takes it
// away with itself; the object tells its publishers that it is gone.
TEST_F(ControlObjectsTest, ControlDriversOwnTheirNetObjects)
{
    // Holds a factory instead of a finished driver, so the drivers exist one at a time and their
    // deletion falls inside the captured part of the loop.
    struct sCase
    {
        const char* mName;
        std::function<cAudioDriver*()> mMake;
    };
    const sCase cases[] = {
        {"Switch 1", [] { return new cFakeSwitchDriver("Switch 1", true); }},
        {"LED 1", [] { return new cFakeLEDDriver("LED 1"); }},
        {"Meter 1", [] { return new cFakeMeterDriver("Meter 1", 100, -50, false, 0); }},
    };
    cRecordingObject publisher("Publisher", 1);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        cAudioDriver* driver = c.mMake();
        ASSERT_NE(driver->GetAudioObject(), nullptr);
        const UWORD handle = driver->GetAudioObject()->GetHandle();
        EXPECT_EQ(gRegistryRouter->GetHandle(c.mName), handle);
        // The object counts the publisher on its delete list once subscribed to it.
        publisher.AddObjectToInformList(kLocalConnection, handle, PARAMETER_BASE, PARAMETER_BASE, 0, 0, true);
        // Messages caused by subscribing are delivered and cleared first, so the single message
        // counted below can only come from the deletion.
        DeliverAll();
        publisher.mReceived.clear();

        // Deletion and delivery are captured together, so a complaint from either step ends up in
        // traces.
        const std::string traces = CaptureErrors([&] {
            delete driver;
            DeliverAll();
        });

        EXPECT_EQ(gRegistryRouter->GetHandle(c.mName), kNoHandle);
        EXPECT_EQ(traces.find("should have been"), std::string::npos) << traces;
        ASSERT_EQ(publisher.mReceived.size(), 1u);
        EXPECT_EQ(publisher.mReceived[0].mMethod, M_OBJECT_DELETED);
        // An empty list shows that the publisher dropped the subscription when it was told of the
        // deletion, and would not go on sending to a dead handle.
        EXPECT_EQ(publisher.GetNumberOfInformListItems(PARAMETER_BASE), 0);
    }
}

TEST_F(ControlObjectsTest, SwitchAndMeterDriversWithoutANameHaveNoNetObject)
{
    cFakeSwitchDriver switchDriver(nullptr, true);
    cFakeMeterDriver meterDriver(nullptr, 100, -50, true, 3);
    EXPECT_EQ(switchDriver.GetAudioObject(), nullptr);
    EXPECT_EQ(meterDriver.GetAudioObject(), nullptr);
    // The steps can be read although there is no net object, so the driver keeps values of its own
    // beside those of the meter object.
    EXPECT_EQ(meterDriver.GetAttackStep(), 100);
    EXPECT_EQ(meterDriver.GetDecayStep(), -50);

    // Without a switch object there is nothing to link, so the call leaves a trace and the
    // builder's request count stays at 0.
    const std::string traces =
        CaptureErrors([&] { switchDriver.Link("Somewhere", PARAMETER_BASE, 0, 1, true); });
    EXPECT_NE(traces.find("no switch object"), std::string::npos);
    EXPECT_EQ(gSystemBuilder->GetRequested(), 0u);
}

// ---------------------------------------------------------------- switches

TEST_F(ControlObjectsTest, SwitchOnTheTickScanSendsNothingOnItsFirstTickThenOnlyChanges)
{
    cRecordingObject subscriber("Subscriber");
    cFakeSwitchDriver driver("Switch 1", true);
    cSwitchObject& object = *driver.GetSwitchObject();
    // The first method number is the one the subscriber receives, the second is the publisher's
    // parameter. Giving them different values shows that the message is renumbered on its way.
    Subscribe(object, kLocalConnection, subscriber.GetHandle(), 0x1005, cSwitchObject::M_SWITCH_STATE);
    driver.mSwitch = 1;

    // The four ticks of this test read 1, 1, 0, 0. The first only stores 1 as the state to compare
    // with, the second finds no change, the third sends 0 and the fourth is silent again. That
    // makes one message from four reads.
    Tick();
    EXPECT_TRUE(Parameters(subscriber).empty());
    EXPECT_EQ(object.GetState(), 1);
    Tick();
    EXPECT_TRUE(Parameters(subscriber).empty());

    driver.mSwitch = 0;
    Tick();
    Tick();

    const auto received = Parameters(subscriber);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].mMethod, 0x1005);
    EXPECT_EQ(received[0].mSource, object.GetHandle());
    EXPECT_EQ(received[0].mData, Bytes({0}));
    EXPECT_EQ(driver.mReads, 4);
}

TEST_F(ControlObjectsTest, SwitchOffTheTickScanIsNotPolled)
{
    cRecordingObject subscriber("Subscriber");
    cFakeSwitchDriver driver("Switch 1", false);
    // No sync-up is asked for, because answering the first one reads the switch and would spoil
    // the expected count of zero reads.
    Subscribe(*driver.GetSwitchObject(), kLocalConnection, subscriber.GetHandle(), 0x1000, 0x1000);
    driver.mSwitch = 1;

    Tick();
    Tick();

    EXPECT_EQ(driver.mReads, 0);
    EXPECT_TRUE(Parameters(subscriber).empty());
}

TEST_F(ControlObjectsTest, SwitchOffTheTickScanAnswersItsFirstSyncUpWithTheSwitchReadThen)
{
    cRecordingObject first("First");
    cRecordingObject second("Second");
    cFakeSwitchDriver driver("Switch 1", false);
    driver.mSwitch = 1;

    Subscribe(*driver.GetSwitchObject(), kLocalConnection, first.GetHandle(), 0x1003, 0x1000, true);
    // Moving the switch between the two subscriptions tells the stored state from a fresh reading:
    // a second read would answer 0 and raise mReads to 2.
    driver.mSwitch = 0;
    Subscribe(*driver.GetSwitchObject(), kLocalConnection, second.GetHandle(), 0x1004, 0x1000, true);

    ASSERT_EQ(Parameters(first).size(), 1u);
    EXPECT_EQ(Parameters(first)[0].mMethod, 0x1003);
    EXPECT_EQ(Parameters(first)[0].mData, Bytes({1}));
    // Later sync-ups answer the stored state; only the first reads the switch.
    ASSERT_EQ(Parameters(second).size(), 1u);
    EXPECT_EQ(Parameters(second)[0].mData, Bytes({1}));
    EXPECT_EQ(driver.mReads, 1);
}

TEST_F(ControlObjectsTest, ReceivedSwitchStateIsWrittenAndPassedOnButNotSentBack)
{
    cRecordingObject local("Local");
    cFakeSwitchDriver driver("Switch 1", true);
    cSwitchObject& object = *driver.GetSwitchObject();
    // Handle 77 belongs to connection 2, so messages for it are looked for in mTransport.mSent and
    // not in a recorder.
    const UWORD remoteHandle = 77;
    Subscribe(object, kLocalConnection, local.GetHandle(), 0x1000, 0x1000);
    Subscribe(object, 2, remoteHandle, 0x1009, 0x1000);
    // The first scan is done before the messages arrive, and whatever it sent is cleared, so the
    // counts below cover the two deliveries and the later tick.
    Tick();
    mTransport.mSent.clear();

    // The same state as stored is still written and passed on.
    Deliver(2, remoteHandle, object.GetHandle(), 0x1000, Bytes({0}));
    // A state goes to the subscribers other than its sender. The 0 from handle 77 reaches the
    // local recorder, and this 1 from the local recorder leaves for handle 77 as method 0x1009.
    // The tick that follows must add nothing, or the counts of one would fail.
    Deliver(kLocalConnection, local.GetHandle(), object.GetHandle(), 0x1000, Bytes({1}));
    Tick();

    EXPECT_EQ(driver.mWrites, (std::vector<UBYTE>{0, 1}));
    ASSERT_EQ(Parameters(local).size(), 1u);
    EXPECT_EQ(Parameters(local)[0].mData, Bytes({0}));
    ASSERT_EQ(mTransport.mSent.size(), 1u);
    EXPECT_EQ(mTransport.mSent[0].mConnectionId, 2);
    EXPECT_EQ(mTransport.mSent[0].mDestination, remoteHandle);
    EXPECT_EQ(mTransport.mSent[0].mMethod, 0x1009);
    EXPECT_EQ(mTransport.mSent[0].mData, Bytes({1}));
}

TEST_F(ControlObjectsTest, SwitchStepGoesToTheDriverAndNoFurther)
{
    cRecordingObject subscriber("Subscriber");
    cFakeSwitchDriver driver("Switch 1");
    Subscribe(*driver.GetSwitchObject(), kLocalConnection, subscriber.GetHandle(), 0x1001, 0x1001);

    // The signed step travels as an unsigned 16-bit word, so -2 is sent as 0xFFFE and must reach
    // the driver as -2 again. The message is not sent in the subscriber's name, so its empty list
    // cannot be put down to the rule against sending back.
    Deliver(kLocalConnection, 0, driver.GetSwitchObject()->GetHandle(), 0x1001, Word(UWORD(-2)));

    EXPECT_EQ(driver.mDeltas, (std::vector<SWORD>{-2}));
    EXPECT_TRUE(Parameters(subscriber).empty());
}

TEST_F(ControlObjectsTest, SetValueWritesTheSwitchWithoutTellingAnybody)
{
    cRecordingObject subscriber("Subscriber");
    cFakeSwitchDriver driver("Switch 1", true);
    Subscribe(*driver.GetSwitchObject(), kLocalConnection, subscriber.GetHandle(), 0x1000, 0x1000);
    // Takes the first scan out of the way, because that one is silent in any case and would prove
    // nothing after SetValue.
    Tick();

    driver.GetSwitchObject()->SetValue(3);
    DeliverAll();
    // A scan follows the write because a value that was written but not stored as the current
    // state could show up here as a change and be sent.
    Tick();

    EXPECT_EQ(driver.mWrites, (std::vector<UBYTE>{3}));
    EXPECT_EQ(driver.GetSwitchObject()->GetState(), 3);
    EXPECT_TRUE(Parameters(subscriber).empty());
}

TEST_F(ControlObjectsTest, SwitchMovedAfterAReceivedStateBeforeItsFirstTickReportsTheMove)
{
    // A link's current value can arrive before the first tick; a move after it is the user's.
    cRecordingObject subscriber("Subscriber");
    cFakeSwitchDriver driver("Switch 1", true);
    Subscribe(*driver.GetSwitchObject(), kLocalConnection, subscriber.GetHandle(), 0x1000, 0x1000);
    driver.GetSwitchObject()->SetValue(2);
    driver.mSwitch = 1;
    // This first tick is not silent as it is for an untouched switch. SetValue has already stored
    // 2, so reading 1 counts as a change and is sent.
    Tick();
    DeliverAll();

    const auto received = Parameters(subscriber);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].mData, Bytes({1}));
}

// Two switches in one process, linked both ways through the system builder.
TEST_F(ControlObjectsTest, SwitchesLinkedBothWaysFollowEachOtherWithoutEcho)
{
    cFakeSwitchDriver panel("Panel Switch", true);
    cFakeSwitchDriver engine("Engine Switch", true);
    // Set before linking so that the value brought by the sync-up is a 1 that can be recognised in
    // panel.mWrites.
    engine.mSwitch = 1;

    // With true as the last argument both switches get an inform list item. ReverseLink in the
    // next test passes false and leaves the target's list empty.
    panel.Link("Engine Switch", 0x1000, 0, 1, true);
    DeliverAll();

    // Sync-up brought the engine's state to the panel.
    EXPECT_EQ(panel.mWrites, (std::vector<UBYTE>{1}));
    EXPECT_EQ(engine.GetSwitchObject()->GetNumberOfInformListItems(0x1000), 1);
    EXPECT_EQ(panel.GetSwitchObject()->GetNumberOfInformListItems(0x1000), 1);
    EXPECT_FALSE(gSystemBuilder->IsBusy());

    Tick();
    panel.mSwitch = 0;
    Tick();
    // The extra ticks give an echo time to come back. If the engine reported the written 0 as a
    // move of its own, panel.mWrites would grow beyond its single 1.
    Tick();
    Tick();

    EXPECT_EQ(engine.mWrites, (std::vector<UBYTE>{0}));
    EXPECT_EQ(panel.mWrites, (std::vector<UBYTE>{1}));

    // The same check in the other direction: 2 is added to the panel's writes, while the engine's
    // list stays as it was.
    engine.mSwitch = 2;
    Tick();
    Tick();
    EXPECT_EQ(panel.mWrites, (std::vector<UBYTE>{1, 2}));
    EXPECT_EQ(engine.mWrites, (std::vector<UBYTE>{0}));
}

TEST_F(ControlObjectsTest, SwitchReverseLinkAndRemovalGoThroughTheBuilder)
{
    cRecordingObject target("Target", 3);
    cFakeSwitchDriver driver("Switch 1", false);
    driver.mSwitch = 1;

    // Here the switch is the publisher, so the item sits on the switch object's list and not on
    // the target's. The switch is off the tick scan and no tick runs, so the 1 the target receives
    // comes from the sync-up.
    driver.ReverseLink("Target", 0x1002, 0, 1, false);
    DeliverAll();

    EXPECT_EQ(driver.GetSwitchObject()->GetNumberOfInformListItems(0x1000), 1);
    EXPECT_EQ(target.GetNumberOfInformListItems(0x1002), 0);
    ASSERT_EQ(Parameters(target).size(), 1u);
    EXPECT_EQ(Parameters(target)[0].mMethod, 0x1002);
    EXPECT_EQ(Parameters(target)[0].mData, Bytes({1}));

    // Swapping the two numbers from 0, 1 to 1, 0 takes the link away again. The other arguments
    // are the same as when the link was made.
    driver.ReverseLink("Target", 0x1002, 1, 0, false);
    DeliverAll();
    EXPECT_EQ(driver.GetSwitchObject()->GetNumberOfInformListItems(0x1000), 0);
}

TEST_F(ControlObjectsTest, SwitchLinkWithAPathTooLongForTheCommandIsRefused)
{
    cFakeSwitchDriver driver("Switch 1");
    // A name of exactly kPathLength characters, not counting the terminating null, is already too
    // long. It must be refused before a command is requested, not cut short to another name.
    const std::string longName(sParameterLinkingCommand::kPathLength, 'x');

    const std::string traces = CaptureErrors([&] { driver.Link(longName.c_str(), 0x1000, 0, 1, false); });

    EXPECT_NE(traces.find("Link refused"), std::string::npos);
    EXPECT_EQ(gSystemBuilder->GetRequested(), 0u);
}

// ---------------------------------------------------------------- LEDs

TEST_F(ControlObjectsTest, LEDReceivingTheSameStateTwiceInformsOnceAndWritesTwice)
{
    cRecordingObject sender("Sender");
    cRecordingObject subscriber("Subscriber");
    cFakeLEDDriver driver("LED 1");
    cLEDObject& object = *driver.GetLEDObject();
    // The sender subscribes as well, so that its empty list at the end proves that its own state
    // was not sent back to it.
    Subscribe(object, kLocalConnection, sender.GetHandle(), 0x1000, 0x1000);
    Subscribe(object, kLocalConnection, subscriber.GetHandle(), 0x1004, 0x1000);

    Deliver(kLocalConnection, sender.GetHandle(), object.GetHandle(), 0x1000, Bytes({2}));
    // The LED differs from the switch here: a repeated state is written to the driver again, but
    // it equals the stored one and is not passed on. Two writes and one message are expected.
    Deliver(kLocalConnection, sender.GetHandle(), object.GetHandle(), 0x1000, Bytes({2}));

    EXPECT_EQ(driver.mWrites, (std::vector<UBYTE>{2, 2}));
    EXPECT_EQ(object.GetState(), 2);
    ASSERT_EQ(Parameters(subscriber).size(), 1u);
    EXPECT_EQ(Parameters(subscriber)[0].mMethod, 0x1004);
    EXPECT_EQ(Parameters(subscriber)[0].mData, Bytes({2}));
    EXPECT_TRUE(Parameters(sender).empty());
}

TEST_F(ControlObjectsTest, LEDSyncUpAnswersItsStateAndRefusesOtherParameters)
{
    cRecordingObject subscriber("Subscriber");
    cFakeLEDDriver driver("LED 1");
    cLEDObject& object = *driver.GetLEDObject();
    Deliver(kLocalConnection, 0, object.GetHandle(), 0x1000, Bytes({5}));

    Subscribe(object, kLocalConnection, subscriber.GetHandle(), 0x1002, 0x1000, true);
    ASSERT_EQ(Parameters(subscriber).size(), 1u);
    EXPECT_EQ(Parameters(subscriber)[0].mMethod, 0x1002);
    EXPECT_EQ(Parameters(subscriber)[0].mData, Bytes({5}));

    const std::string traces = CaptureErrors([&] {
        // Called directly to ask for parameter 0x1001, the last argument, which the LED object
        // does not answer. The recorder's count must stay at the one message from the sync-up
        // above.
        object.UpdateNewObject(kLocalConnection, subscriber.GetHandle(), 0x1002, 0x1001);
        DeliverAll();
    });
    EXPECT_NE(traces.find("Method undefined at this level"), std::string::npos);
    EXPECT_EQ(Parameters(subscriber).size(), 1u);
}

// ---------------------------------------------------------------- meters

class MeterTest : public ControlObjectsTest
{
protected:
    // The payload is the signed level as a 16-bit word and then one byte, where 1 makes the meter
    // take the level without applying its steps.
    void Level(cFakeMeterDriver& driver, SWORD level, bool atOnce = false)
    {
        Deliver(kLocalConnection, 0, driver.GetMeterNet()->GetHandle(), cMeterNet::M_METER_LEVEL,
                Word(UWORD(level)) + Bytes({atOnce ? 1 : 0}));
    }
};

TEST_F(MeterTest, LevelMovesByTheAttackAndDecayStepsTowardsTheReceivedLevel)
{
    struct sCase
    {
        SWORD mAttack;
        SWORD mDecay;
        SWORD mReceived;
        SWORD mExpected;
    };
    // Each case starts from -1000. A received -500 is higher, so the attack step allows 100 and
    // gives -900; -2000 is lower, so the decay step gives -1050. Targets within one step, -950 and
    // -1020, are reached exactly without overshoot. Steps of 0x7FFF and -32767 are wide enough to
    // reach the target in one message.
    const sCase cases[] = {
        {100, -50, -500, -900},
        {100, -50, -2000, -1050},
        {100, -50, -950, -950},
        {100, -50, -1020, -1020},
        {0x7FFF, -50, -500, -500},
        {100, -32767, -2000, -2000},
        {100, -50, -1000, -1000},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "attack " << c.mAttack << " decay " << c.mDecay << " received "
                                        << c.mReceived);
        cFakeMeterDriver driver("Meter 1", c.mAttack, c.mDecay, false, 0);
        // The first level is taken whole, which fixes the starting point at -1000. The steps are
        // therefore judged by the second reading.
        Level(driver, -1000);
        Level(driver, c.mReceived);
        ASSERT_EQ(driver.mReadings.size(), 2u);
        EXPECT_EQ(driver.mReadings[1], (sMeterReading{c.mExpected, c.mExpected}));
        EXPECT_EQ(driver.GetMeterNet()->GetLevel(), c.mExpected);
    }
}

TEST_F(MeterTest, FirstLevelAndLevelsMarkedAtOnceAreTakenWhateverTheSteps)
{
    cFakeMeterDriver driver("Meter 1", 1, -1, true, 3);

    Level(driver, -100);
    Level(driver, -5000);
    // With steps of 1 and -1 the level before this went from -100 just to -101. The mark makes it
    // jump to -5000 and takes the peak along, although peak hold is on.
    Level(driver, -5000, true);

    ASSERT_EQ(driver.mReadings.size(), 3u);
    EXPECT_EQ(driver.mReadings[0], (sMeterReading{-100, -100}));
    EXPECT_EQ(driver.mReadings[1].mLevel, -101);
    EXPECT_EQ(driver.mReadings[2], (sMeterReading{-5000, -5000}));
}

TEST_F(MeterTest, PeakHoldKeepsAPeakForTheHoldTimeInLevelMessages)
{
    struct sCase
    {
        const char* mWhat;
        // Counted in level messages, not in units of time. With 0 a held peak does not run out and
        // gives way only to a higher level.
        UBYTE mHoldTime;
        std::vector<SWORD> mLevels;
        std::vector<SWORD> mPeaks;
    };
    // The first level is taken at once and arms no hold; the second sets the held peak.
    const sCase cases[] = {
        {"hold 3", 3, {-1000, -100, -200, -300, -400, -500}, {-1000, -100, -100, -100, -400, -400}},
        {"hold 0 keeps until higher", 0, {-1000, -100, -200, -300, -50}, {-1000, -100, -100, -100, -50}},
        {"first level arms no hold", 3, {-100, -200, -300, -400, -500}, {-100, -100, -100, -100, -100}},
    };
    // With hold 3, the peak -100 is shown with its own message and the next two. The message with
    // -400 finds the hold over, so the peak drops to -400 and is held anew while -500 arrives. A
    // peak from the first level has no hold running, so in the third case -100 stays through the
    // four later messages.
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // The steps are wide enough for the level to equal the received one, so the peak is the
        // only thing under test.
        cFakeMeterDriver driver("Meter 1", 0x7FFF, -32767, true, c.mHoldTime);
        for (SWORD level : c.mLevels)
        {
            Level(driver, level);
        }
        ASSERT_EQ(driver.mReadings.size(), c.mPeaks.size());
        for (size_t i = 0; i < c.mPeaks.size(); ++i)
        {
            EXPECT_EQ(driver.mReadings[i].mLevel, c.mLevels[i]) << i;
            EXPECT_EQ(driver.mReadings[i].mPeak, c.mPeaks[i]) << i;
        }
    }
}

TEST_F(MeterTest, WithoutPeakHoldThePeakIsTheSmoothedLevel)
{
    cFakeMeterDriver driver("Meter 1", 100, -50, false, 3);
    Level(driver, -1000);
    Level(driver, -100);
    // The level rose from -1000 to -900 by the attack step and now falls by 50 to -950. The peak
    // falls with it, because a hold time of 3 has no effect while peak hold is off.
    Level(driver, -2000);
    ASSERT_EQ(driver.mReadings.size(), 3u);
    EXPECT_EQ(driver.mReadings[1], (sMeterReading{-900, -900}));
    EXPECT_EQ(driver.mReadings[2], (sMeterReading{-950, -950}));
}

TEST_F(MeterTest, LevelAndPeakWithoutBallisticsAreShownAsReceived)
{
    cFakeMeterDriver driver("Meter 1", 1, -1, true, 3);
    cMeterNet& meter = *driver.GetMeterNet();

    // The payload is the level word followed by the peak word. Both are shown unchanged, even with
    // a peak far above the level, and the hold counter stays at 0.
    Deliver(kLocalConnection, 0, meter.GetHandle(), cMeterNet::M_METER_LEVEL_AND_PEAK,
            Word(UWORD(-700)) + Word(UWORD(-20)));
    EXPECT_EQ(meter.GetHoldCounter(), 0);
    // The first level with ballistics is still taken at once.
    Level(driver, -3000);

    ASSERT_EQ(driver.mReadings.size(), 2u);
    EXPECT_EQ(driver.mReadings[0], (sMeterReading{-700, -20}));
    EXPECT_EQ(driver.mReadings[1], (sMeterReading{-3000, -3000}));
}

TEST_F(MeterTest, StepsArriveAsWireGainsAndReachNetObjectAndDriver)
{
    struct sCase
    {
        UWORD mMethod;
        UWORD mWire;
        SWORD mStep;
    };
    // The ends of the wire range give 0x7FFF for 0xFFFF and -32767 for 0, so the lowest step is
    // not -32768.
    const sCase cases[] = {
        {cMeterNet::M_METER_ATTACK_STEP, GainToUWORD(256), 256},
        {cMeterNet::M_METER_ATTACK_STEP, 0xFFFF, 0x7FFF},
        {cMeterNet::M_METER_DECAY_STEP, GainToUWORD(-64), -64},
        {cMeterNet::M_METER_DECAY_STEP, 0, -32767},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "method 0x" << std::hex << c.mMethod << " wire 0x" << c.mWire);
        // The starting steps 1 and -1 differ from the expected results, so a message without
        // effect cannot pass.
        cFakeMeterDriver driver("Meter 1", 1, -1, false, 0);
        cMeterNet& meter = *driver.GetMeterNet();
        Deliver(kLocalConnection, 0, meter.GetHandle(), c.mMethod, Word(c.mWire));
        const bool attack = c.mMethod == cMeterNet::M_METER_ATTACK_STEP;
        EXPECT_EQ(attack ? meter.GetAttackStep() : meter.GetDecayStep(), c.mStep);
        // The driver keeps its own copy of the steps, so both copies must change with the same
        // message or the two would disagree.
        EXPECT_EQ(attack ? driver.GetAttackStep() : driver.GetDecayStep(), c.mStep);
    }
}

TEST_F(MeterTest, ReceivedStepsAreTheOnesTheBallisticsUse)
{
    cFakeMeterDriver driver("Meter 1", 1, -1, false, 0);
    const UWORD handle = driver.GetMeterNet()->GetHandle();
    Deliver(kLocalConnection, 0, handle, cMeterNet::M_METER_ATTACK_STEP, Word(GainToUWORD(300)));
    Deliver(kLocalConnection, 0, handle, cMeterNet::M_METER_DECAY_STEP, Word(GainToUWORD(-200)));

    // The levels go from -1000 up by 300 to -700 and down by 200 to -900. The constructor's steps
    // of 1 and -1 would give -999 and -1000 instead.
    Level(driver, -1000);
    Level(driver, 0);
    Level(driver, -5000);

    ASSERT_EQ(driver.mReadings.size(), 3u);
    EXPECT_EQ(driver.mReadings[1].mLevel, -700);
    EXPECT_EQ(driver.mReadings[2].mLevel, -900);
}

TEST_F(MeterTest, HoldTimePeakHoldAndToggleAreApplied)
{
    // Peak hold starts off and the hold time at 0, so the values read back below must come from
    // the messages.
    cFakeMeterDriver driver("Meter 1", 0x7FFF, -32767, false, 0);
    cMeterNet& meter = *driver.GetMeterNet();

    Deliver(kLocalConnection, 0, meter.GetHandle(), cMeterNet::M_METER_HOLD_TIME, Bytes({2}));
    Deliver(kLocalConnection, 0, meter.GetHandle(), cMeterNet::M_METER_PEAK_HOLD, Bytes({1}));
    Deliver(kLocalConnection, 0, meter.GetHandle(), cMeterNet::M_METER_DISPLAY_TOGGLE, Bytes({1}));
    Deliver(kLocalConnection, 0, meter.GetHandle(), cMeterNet::M_METER_DISPLAY_TOGGLE, Bytes({0}));

    EXPECT_EQ(meter.GetHoldTime(), 2);
    EXPECT_TRUE(meter.GetPeakHold());
    EXPECT_EQ(driver.mToggles, (std::vector<bool>{true, false}));
}

TEST_F(MeterTest, EveryMeterParameterIsPassedOnToItsSubscribers)
{
    // One payload of full length for each meter parameter, since a shorter one would be dropped
    // and not passed on.
    const std::pair<UWORD, QByteArray> messages[] = {
        {0x1000, Word(UWORD(-100)) + Bytes({0})}, {0x1001, Word(1) + Word(2)}, {0x1002, Word(0x8010)},
        {0x1003, Word(0x7FF0)}, {0x1004, Bytes({4})}, {0x1005, Bytes({1})}, {0x1006, Bytes({1})},
    };
    cRecordingObject subscriber("Subscriber");
    cFakeMeterDriver driver("Meter 1", 100, -100, false, 0);
    cMeterNet& meter = *driver.GetMeterNet();
    for (const auto& message : messages)
    {
        // Adding 0x10 gives each subscription a method number of its own, so a received message
        // shows which parameter it came from.
        Subscribe(meter, kLocalConnection, subscriber.GetHandle(), UWORD(message.first + 0x10), message.first);
    }
    for (const auto& message : messages)
    {
        Deliver(kLocalConnection, 0, meter.GetHandle(), message.first, message.second);
    }

    const auto received = Parameters(subscriber);
    // The recorder must hold the messages in the order they were sent, with payloads unchanged
    // byte for byte, including the at-once byte after the level.
    ASSERT_EQ(received.size(), std::size(messages));
    for (size_t i = 0; i < received.size(); ++i)
    {
        EXPECT_EQ(received[i].mMethod, messages[i].first + 0x10);
        EXPECT_EQ(received[i].mData, messages[i].second);
    }
}

TEST_F(MeterTest, AStepBeyondTheScaleStopsAtItsEndInsteadOfWrappingRound)
{
    // A negative attack step, as a mistaken sender might give, drives the level down past the bottom.
    cFakeMeterDriver driver("Meter 1", -30000, 30000, false, 0);
    Level(driver, -10000);
    // The target 0 lies above -10000, so the attack step applies whatever its sign: -10000 - 30000
    // is -40000, which must stop at -32768.
    Level(driver, 0);
    Level(driver, 20000, true);
    // From 20000 the target 0 lies below, so the decay step of 30000 applies: the sum 50000 must
    // stop at 0x7FFF.
    Level(driver, 0);

    ASSERT_EQ(driver.mReadings.size(), 4u);
    EXPECT_EQ(driver.mReadings[1].mLevel, -32768);
    EXPECT_EQ(driver.mReadings[3].mLevel, 0x7FFF);
}

TEST_F(MeterTest, MeterAnswersNoSyncUp)
{
    cRecordingObject subscriber("Subscriber");
    cFakeMeterDriver driver("Meter 1", 100, -100, false, 0);
    const std::string traces = CaptureErrors([&] {
        // The last argument asks for a sync-up. Switch and LED objects answer it with their state,
        // while the meter leaves a trace and sends nothing.
        Subscribe(*driver.GetMeterNet(), kLocalConnection, subscriber.GetHandle(), 0x1000, 0x1000, true);
    });
    EXPECT_NE(traces.find("UpdateNewObject needs overloading to enable sync-up"), std::string::npos);
    EXPECT_TRUE(Parameters(subscriber).empty());
}

// ---------------------------------------------------------------- payload lengths

// A message too short for its method is traced and dropped: nothing reaches
// the driver, nothing is stored or passed on.
TEST_F(ControlObjectsTest, ShortPayloadsAreTracedAndDropped)
{
    cRecordingObject subscriber("Subscriber");
    cFakeSwitchDriver switchDriver("Switch 1");
    cFakeLEDDriver ledDriver("LED 1");
    cFakeMeterDriver meterDriver("Meter 1", 100, -100, true, 2);
    struct sCase
    {
        cNetObject* mObject;
        UWORD mMethod;
        QByteArray mData;
    };
    // The payloads are one byte short of what the method needs. Word(100) lacks the at-once byte
    // of a level, the level and peak message has three of its four bytes, and the steps have half
    // a word. Methods that need a single byte get an empty payload.
    const sCase cases[] = {
        {switchDriver.GetSwitchObject(), 0x1000, QByteArray()},
        {switchDriver.GetSwitchObject(), 0x1001, Bytes({1})},
        {ledDriver.GetLEDObject(), 0x1000, QByteArray()},
        {meterDriver.GetMeterNet(), 0x1000, Word(100)},
        {meterDriver.GetMeterNet(), 0x1001, Word(1) + Bytes({2})},
        {meterDriver.GetMeterNet(), 0x1002, Bytes({0x80})},
        {meterDriver.GetMeterNet(), 0x1003, Bytes({0x80})},
        {meterDriver.GetMeterNet(), 0x1004, QByteArray()},
        {meterDriver.GetMeterNet(), 0x1005, QByteArray()},
        {meterDriver.GetMeterNet(), 0x1006, QByteArray()},
    };
    for (const sCase& c : cases)
    {
        Subscribe(*c.mObject, kLocalConnection, subscriber.GetHandle(), c.mMethod, c.mMethod);
    }
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mObject->GetName() << " 0x" << std::hex << c.mMethod);
        // Sent from connection 2 and handle 90, not from the subscriber, so the recorder's silence
        // means that the message was dropped and not merely held back from its sender.
        const std::string traces =
            CaptureErrors([&] { Deliver(2, 90, c.mObject->GetHandle(), c.mMethod, c.mData); });
        EXPECT_NE(traces.find("Short message"), std::string::npos) << traces;
    }

    EXPECT_TRUE(Parameters(subscriber).empty());
    EXPECT_TRUE(switchDriver.mWrites.empty());
    EXPECT_TRUE(switchDriver.mDeltas.empty());
    EXPECT_TRUE(ledDriver.mWrites.empty());
    EXPECT_TRUE(meterDriver.mReadings.empty());
    EXPECT_TRUE(meterDriver.mToggles.empty());
    cMeterNet& meter = *meterDriver.GetMeterNet();
    // The values given to the constructor must still be there after the short messages for steps,
    // hold time and peak hold.
    EXPECT_EQ(meter.GetAttackStep(), 100);
    EXPECT_EQ(meter.GetDecayStep(), -100);
    EXPECT_EQ(meter.GetHoldTime(), 2);
    EXPECT_TRUE(meter.GetPeakHold());
}
} // namespace
