/*
 * Drives continuous controllers through fake controls and checks what is written to the control
 * and which messages the subscribers get. A test sets a fake's public fields as if a user had
 * moved it, then runs Tick to let the controller poll it, or uses Deliver to hand the controller a
 * network message. Results are read back from the fake's recorded writes, from recording objects
 * in this process, or from the fixture's transport for subscribers on another connection. The
 * first tick of a controller only learns where its control stands, so most cases tick once before
 * making the change they measure. The later tests link controllers through the system builder and
 * let one rotary serve several child controllers picked by a selector switch.
 */
#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/ContinuousControllerDriver.h"
#include "JVNet/Core/ContinuousControllerWithDelta.h"
#include "JVNet/Core/ContinuousControllerWithDeltaDriver.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/MultiCCDriverChild.h"
#include "JVNet/Core/MultiContinuousControllerDriverBase.h"
#include "JVNet/Core/SwitchBaseDriver.h"
#include "JVNet/Core/SwitchObject.h"
#include "JVNet/Core/SystemBuilder.h"

#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Holds one call of WriteControllerRange with its arguments as they came in, so a test can tell
// both how many range writes there were and what each carried.
struct sRange
{
    UWORD mMinimum;
    UWORD mMaximum;
    bool mLevelType;
};

// A control that holds its position as the real one would: what is written
// is decoded from the wire form, what is read is encoded into it.
class cFakeControllerDriver : public cContinuousControllerDriver
{
public:
    cFakeControllerDriver(const char* name, UWORD minimum = 0, UWORD maximum = 0xFFFF, bool levelType = false,
                          bool createNetObject = true)
        : cContinuousControllerDriver(name, minimum, maximum, levelType, createNetObject)
    {
    }

    UBYTE ReadControllerTouched() override { return mTouchedControl; }
    // The controller sees and stores the wire form: for a level-type fader with range 10..1000
    // standing at 10 it reads 0, while 11 reads 11.
    UWORD ReadControllerValue() override { return EncodeLevelTypeValue(mControl); }
    void WriteControllerValue(UWORD value) override
    {
        // Recorded before decoding, so mWrites holds wire values and mControl holds control units.
        // Writing 0 to a level-type control with minimum 10 records 0 but leaves mControl at 10.
        mWrites.push_back(value);
        mControl = DecodeLevelTypeValue(value);
    }
    void WriteControllerRange(UWORD minimum, UWORD maximum, bool levelType) override
    {
        // The call is recorded first and then handed to the base class, which keeps the limits.
        // Without that second step GetMinimum, GetMaximum and the level-type coding would go on
        // using the old range.
        mRanges.push_back(sRange{minimum, maximum, levelType});
        cContinuousControllerDriver::WriteControllerRange(minimum, maximum, levelType);
    }
    void WriteControllerFaderNULL(bool faderNull) override
    {
        // Recorded for the order of calls, then passed down so that GetFaderNULL reports the new
        // state.
        mFaderNulls.push_back(faderNull);
        cContinuousControllerDriver::WriteControllerFaderNULL(faderNull);
    }
    bool WriteControllerTouched(UBYTE touched) override
    {
        // The return value tells the controller whether the control accepted the touch. With the
        // flag off, the base class answers, and the controller then treats touch as read only.
        if (!mTakesTouch)
        {
            return cContinuousControllerDriver::WriteControllerTouched(touched);
        }
        mTouchedControl = touched;
        return true;
    }

    // Position in control units, never the wire form. Tests change it directly to play a user's
    // move, which the controller can notice only on its next poll.
    UWORD mControl = 0;
    UBYTE mTouchedControl = 0;
    // A control without a sensor of its own, whose touch comes by message.
    bool mTakesTouch = false;
    std::vector<UWORD> mWrites;
    std::vector<sRange> mRanges;
    std::vector<bool> mFaderNulls;
};

// An encoder with a fixed range of 0..1000 that is not level type, so its values need no coding
// and mControl, mWrites and the wire all use the same numbers.
class cFakeDeltaDriver : public cContinuousControllerWithDeltaDriver
{
public:
    cFakeDeltaDriver(const char* name, bool createNetObject = true)
        : cContinuousControllerWithDeltaDriver(name, 0, 1000, false, createNetObject)
    {
    }

    UBYTE ReadControllerTouched() override { return 0; }
    UWORD ReadControllerValue() override { return mControl; }
    void WriteControllerValue(UWORD value) override
    {
        mWrites.push_back(value);
        mControl = value;
    }
    void WriteControllerRange(UWORD minimum, UWORD maximum, bool levelType) override
    {
        mRanges.push_back(sRange{minimum, maximum, levelType});
        cContinuousControllerWithDeltaDriver::WriteControllerRange(minimum, maximum, levelType);
    }
    SWORD ReadControllerDelta() override
    {
        // Each poll consumes one scripted delta, so the number of ticks decides how much of the
        // script is used. An empty queue means the encoder did not turn.
        if (mDeltas.empty())
        {
            return 0;
        }
        const SWORD delta = mDeltas.front();
        mDeltas.pop_front();
        return delta;
    }
    // Kept apart from mDeltas, so a delta written by the network is not read back as if the user
    // had turned the encoder.
    void WriteControllerDelta(SWORD delta) override { mWrittenDeltas.push_back(delta); }

    UWORD mControl = 0;
    std::vector<UWORD> mWrites;
    std::vector<sRange> mRanges;
    std::deque<SWORD> mDeltas;
    std::vector<SWORD> mWrittenDeltas;
};

class ContinuousControllerTest : public cRegistryWithBuilderFixture
{
};

// ---------------------------------------------------------------- ticks

TEST_F(ContinuousControllerTest, TickSendsTheValueOnlyWhenItChanged)
{
    cRecordingObject subscriber("Subscriber");
    cFakeControllerDriver driver("Fader 1");
    cContinuousController& controller = *driver.GetController();
    // The subscriber asks to be called with its own method number, 0x1007, which differs from the
    // controller's value method. The checks below can thus tell that the message uses the number
    // given by the subscriber.
    Subscribe(controller, kLocalConnection, subscriber.GetHandle(), 0x1007, M_CONTINUOUS_CONTROLLER_VALUE);
    driver.mControl = 500;

    // The first tick takes the control's position, whatever it is, and sends nothing.
    Tick();
    Tick();
    EXPECT_TRUE(Parameters(subscriber).empty());
    EXPECT_EQ(controller.GetValue(), 500);

    // The first of the next two ticks sees 0x1234 against the stored 500 and sends it. The second
    // finds the two equal, so exactly one message is expected.
    driver.mControl = 0x1234;
    Tick();
    Tick();

    const auto received = Parameters(subscriber);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].mMethod, 0x1007);
    EXPECT_EQ(received[0].mSource, controller.GetHandle());
    // A value travels as two bytes with the high byte first.
    EXPECT_EQ(received[0].mData, Bytes({0x12, 0x34}));
}

// The order matters to a subscriber that acts on touch: when it hears of the touch it already has
// the position that belongs to it.
TEST_F(ContinuousControllerTest, TickInWhichValueAndTouchBothChangeSendsTheValueFirst)
{
    cRecordingObject subscriber("Subscriber");
    cFakeControllerDriver driver("Fader 1");
    cContinuousController& controller = *driver.GetController();
    Subscribe(controller, kLocalConnection, subscriber.GetHandle(), 0x1000, M_CONTINUOUS_CONTROLLER_VALUE);
    Subscribe(controller, kLocalConnection, subscriber.GetHandle(), 0x1001, M_CONTINUOUS_CONTROLLER_TOUCHED);
    Tick();

    driver.mControl = 7;
    driver.mTouchedControl = 1;
    Tick();
    // Only the touch changes here, so this tick adds a single message and the total is three, not
    // four.
    driver.mTouchedControl = 0;
    Tick();

    const auto received = Parameters(subscriber);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].mMethod, 0x1000);
    EXPECT_EQ(received[0].mData, Word(7));
    EXPECT_EQ(received[1].mMethod, 0x1001);
    EXPECT_EQ(received[1].mData, Bytes({1}));
    EXPECT_EQ(received[2].mMethod, 0x1001);
    EXPECT_EQ(received[2].mData, Bytes({0}));
}

// ---------------------------------------------------------------- values from the network

// A value written from the network is read back into the stored value, so the
// next tick does not send it back; it is passed on to every other subscriber.
TEST_F(ContinuousControllerTest, ReceivedValueIsWrittenPassedOnAndNeverEchoedToItsSender)
{
    struct sCase
    {
        const char* mWhat;
        bool mFromRemote;
    };
    const sCase cases[] = {{"from this process", false}, {"from connection 2", true}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        cRecordingObject local("Local");
        cFakeControllerDriver driver("Fader 1");
        cContinuousController& controller = *driver.GetController();
        // No object with this handle exists in the process. It stands for an object at the far end
        // of connection 2, so messages to it show up in the transport's sent list.
        const UWORD remoteHandle = 77;
        Subscribe(controller, kLocalConnection, local.GetHandle(), 0x1000, M_CONTINUOUS_CONTROLLER_VALUE);
        Subscribe(controller, 2, remoteHandle, 0x1003, M_CONTINUOUS_CONTROLLER_VALUE);
        Tick();
        // Drops whatever the setup put on the transport, so that the counts below cover only the
        // effect of the delivered value.
        mTransport.mSent.clear();

        if (c.mFromRemote)
        {
            Deliver(2, remoteHandle, controller.GetHandle(), 0x1000, Word(900));
        }
        else
        {
            // The sender is named by connection and handle together, and that pair is what the
            // controller must leave out when it passes the value on.
            Deliver(kLocalConnection, local.GetHandle(), controller.GetHandle(), 0x1000, Word(900));
        }
        // Two ticks give an echo the chance to appear. If the written value were not stored as
        // well, the first tick would see 900 as a move and send it to both subscribers.
        Tick();
        Tick();

        EXPECT_EQ(driver.mWrites, (std::vector<UWORD>{900}));
        EXPECT_EQ(controller.GetValue(), 900);
        const auto toLocal = Parameters(local);
        const auto toRemote = Parameters(mTransport.mSent);
        // Exactly one of the two hears of it: the one that did not send it.
        ASSERT_EQ(toLocal.size(), c.mFromRemote ? 1u : 0u);
        ASSERT_EQ(toRemote.size(), c.mFromRemote ? 0u : 1u);
        const sReceivedMessage& informed = c.mFromRemote ? toLocal[0] : toRemote[0];
        EXPECT_EQ(informed.mData, Word(900));
        EXPECT_EQ(informed.mSource, controller.GetHandle());
        if (!c.mFromRemote)
        {
            EXPECT_EQ(informed.mConnectionId, 2);
            EXPECT_EQ(informed.mDestination, remoteHandle);
            EXPECT_EQ(informed.mMethod, 0x1003);
        }
    }
}

// Traces a fader with range 10..1000. The move from 500 to 10 is sent as 0, the received 300
// passes unchanged, and the received 0 puts the control at 10. That last position reads back as 0,
// equal to the stored value, so the final tick sends nothing and three messages remain.
TEST_F(ContinuousControllerTest, LevelTypeValuesTravelAsZeroAtTheMinimum)
{
    cRecordingObject subscriber("Subscriber");
    cFakeControllerDriver driver("Fader 1", 10, 1000, true);
    cContinuousController& controller = *driver.GetController();
    Subscribe(controller, kLocalConnection, subscriber.GetHandle(), 0x1000, M_CONTINUOUS_CONTROLLER_VALUE);
    driver.mControl = 500;
    Tick();

    driver.mControl = 10;
    Tick();
    // The sender handle 0 is not the subscriber's, so the subscriber is not skipped as the sender
    // and hears both values.
    Deliver(kLocalConnection, 0, controller.GetHandle(), 0x1000, Word(300));
    Deliver(kLocalConnection, 0, controller.GetHandle(), 0x1000, Word(0));
    Tick();

    EXPECT_EQ(driver.mControl, 10);
    const auto received = Parameters(subscriber);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].mData, Word(0));
    EXPECT_EQ(received[1].mData, Word(300));
    EXPECT_EQ(received[2].mData, Word(0));
}

// The fake's default leaves the touch to the base class, which does not take it. The refusal must
// also stop the message from reaching other subscribers, who would otherwise believe in a touch
// the control never had.
TEST_F(ContinuousControllerTest, ReceivedTouchIsRefusedAndNotPassedOn)
{
    cRecordingObject subscriber("Subscriber");
    cFakeControllerDriver driver("Fader 1");
    Subscribe(*driver.GetController(), kLocalConnection, subscriber.GetHandle(), 0x1001, 0x1001);

    const std::string traces = CaptureErrors(
        [&] { Deliver(kLocalConnection, 0, driver.GetController()->GetHandle(), 0x1001, Bytes({1})); });

    EXPECT_NE(traces.find("M_CONTINUOUS_CONTROLLER_TOUCHED - is read only"), std::string::npos);
    EXPECT_TRUE(Parameters(subscriber).empty());
}

// A control with no sensor takes a touch by message and tells it on its next tick, as a sensed one,
// to every subscriber; a short message is refused as the read-only touch is.
TEST_F(ContinuousControllerTest, ReceivedTouchIsTakenByAControlWithoutASensorAndToldOnTheTick)
{
    cRecordingObject subscriber("Subscriber");
    cFakeControllerDriver driver("Fader 1");
    // From here on WriteControllerTouched stores the touch where ReadControllerTouched finds it,
    // so the next poll sees a change just as with a real sensor.
    driver.mTakesTouch = true;
    Subscribe(*driver.GetController(), kLocalConnection, subscriber.GetHandle(), 0x1001, 0x1001);
    Tick();

    std::string traces = CaptureErrors([&] {
        Deliver(kLocalConnection, 0, driver.GetController()->GetHandle(), 0x1001, Bytes({1}));
        // Accepting the message only changes the control. Telling the subscribers is left to the
        // tick, and doing it here as well would send the touch twice.
        EXPECT_TRUE(Parameters(subscriber).empty()) << "told before the tick";
        Tick();
        // An empty payload has no touch byte, so it must not be read as a release: GetTouched
        // stays 1 and the tick after it has nothing to tell.
        Deliver(kLocalConnection, 0, driver.GetController()->GetHandle(), 0x1001, QByteArray());
        Tick();
    });
    EXPECT_NE(traces.find("is read only"), std::string::npos) << "the empty message";
    EXPECT_EQ(driver.GetController()->GetTouched(), 1);
    const auto received = Parameters(subscriber);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].mMethod, 0x1001);
    EXPECT_EQ(received[0].mData, Bytes({1}));
}

TEST_F(ContinuousControllerTest, FaderNullIsWrittenAndPassedOn)
{
    cRecordingObject subscriber("Subscriber");
    cFakeControllerDriver driver("Fader 1");
    Subscribe(*driver.GetController(), kLocalConnection, subscriber.GetHandle(), 0x1003, 0x1003);

    // Any non-zero byte counts as true, so 2 is recorded as true here and the 0 that follows as
    // false. Both messages are passed on, since this method does not wait for a tick.
    Deliver(kLocalConnection, 0, driver.GetController()->GetHandle(), 0x1003, Bytes({2}));
    Deliver(kLocalConnection, 0, driver.GetController()->GetHandle(), 0x1003, Bytes({0}));

    EXPECT_EQ(driver.mFaderNulls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(driver.GetFaderNULL());
    EXPECT_EQ(Parameters(subscriber).size(), 2u);
}

// ---------------------------------------------------------------- range

TEST_F(ContinuousControllerTest, RangeMessageSetsTheRangeAndLimitsTheValueToIt)
{
    struct sCase
    {
        const char* mWhat;
        QByteArray mPayload;
        sRange mRange;
        UWORD mWritten;
    };
    // The control stands at 150 before each message. With range 0..120 it is limited to 120; a
    // carried 20 with range 100..200 is raised to 100. A carried value needs two bytes after the
    // first five, so the single extra byte in the last case is ignored and 150 is kept.
    const sCase cases[] = {
        {"5 bytes keep the stored value", Word(100) + Word(200) + Bytes({0}), {100, 200, false}, 150},
        {"5 bytes limit the stored value", Word(0) + Word(120) + Bytes({0}), {0, 120, false}, 120},
        {"7 bytes carry the value", Word(100) + Word(200) + Bytes({0}) + Word(180), {100, 200, false}, 180},
        {"7 bytes limit the carried value", Word(100) + Word(200) + Bytes({0}) + Word(20), {100, 200, false}, 100},
        {"any non-zero level byte is true", Word(10) + Word(200) + Bytes({1}), {10, 200, true}, 150},
        {"6 bytes keep the stored value", Word(100) + Word(200) + Bytes({0, 0}), {100, 200, false}, 150},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        cRecordingObject subscriber("Subscriber");
        cFakeControllerDriver driver("Fader 1");
        cContinuousController& controller = *driver.GetController();
        Subscribe(controller, kLocalConnection, subscriber.GetHandle(), 0x1002, 0x1002);
        driver.mControl = 150;
        Tick();

        // The range has to be in force before the value is limited and written, because both the
        // limits and the level-type coding of the value depend on it.
        Deliver(kLocalConnection, 0, controller.GetHandle(), 0x1002, c.mPayload);

        ASSERT_EQ(driver.mRanges.size(), 1u);
        EXPECT_EQ(driver.mRanges[0].mMinimum, c.mRange.mMinimum);
        EXPECT_EQ(driver.mRanges[0].mMaximum, c.mRange.mMaximum);
        EXPECT_EQ(driver.mRanges[0].mLevelType, c.mRange.mLevelType);
        EXPECT_EQ(driver.GetRange(), c.mRange.mMaximum - c.mRange.mMinimum);
        // The value is written exactly once even when it did not change: 150 within 100..200 is
        // still written again, under the new range.
        EXPECT_EQ(driver.mWrites, (std::vector<UWORD>{c.mWritten}));
        // Holds because the controller reads the control back after the write and stores that, in
        // wire form. The next tick then compares like with like.
        EXPECT_EQ(controller.GetValue(), driver.ReadControllerValue());
        ASSERT_EQ(Parameters(subscriber).size(), 1u);
        // The payload goes on byte for byte, not as it was applied. In the fourth case subscribers
        // get the carried 20 while the control was set to 100, so each receiver has to do its own
        // limiting.
        EXPECT_EQ(Parameters(subscriber)[0].mData, c.mPayload);
    }
}

// A maximum of 10 under a minimum of 20 is turned down as a whole: neither limit is taken over and
// no value is written, so the maximum stays 1000. The passing on does not depend on that outcome,
// so the subscriber still gets its message.
TEST_F(ContinuousControllerTest, RangeWithMaximumBelowMinimumIsRefusedButStillPassedOn)
{
    cRecordingObject subscriber("Subscriber");
    cFakeControllerDriver driver("Fader 1", 0, 1000);
    Subscribe(*driver.GetController(), kLocalConnection, subscriber.GetHandle(), 0x1002, 0x1002);

    const std::string traces = CaptureErrors([&] {
        Deliver(kLocalConnection, 0, driver.GetController()->GetHandle(), 0x1002, Word(20) + Word(10) + Bytes({0}));
    });

    EXPECT_NE(traces.find("ControllerRangeUpper = 10, is lower than ControllerRangeLower = 20"), std::string::npos);
    EXPECT_TRUE(driver.mRanges.empty());
    EXPECT_TRUE(driver.mWrites.empty());
    EXPECT_EQ(driver.GetMaximum(), 1000);
    EXPECT_EQ(Parameters(subscriber).size(), 1u);
}

// ---------------------------------------------------------------- sync-up

TEST_F(ContinuousControllerTest, SyncUpAnswersValueTouchAndRangeOnly)
{
    struct sCase
    {
        UWORD mSourceMethod;
        QByteArray mExpected;
    };
    // The fader has range 10..300, is level type and stands at its minimum, so its value goes out
    // as 0. A true level flag is sent as 0xFF, though any non-zero byte is accepted on receipt. An
    // empty expectation marks a method that has no sync-up.
    const sCase cases[] = {
        {0x1000, Word(0)},
        {0x1001, Bytes({1})},
        {0x1002, Word(10) + Word(300) + Bytes({0xFF})},
        {0x1003, QByteArray()},
        {0x1004, QByteArray()},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "0x" << std::hex << c.mSourceMethod);
        cRecordingObject subscriber("Subscriber");
        cFakeDeltaDriver driver("Encoder 1");
        cFakeControllerDriver touched("Fader 1", 10, 300, true);
        touched.mTouchedControl = 1;
        touched.mControl = 10;
        // Only the delta controller has method 0x1004, so that case needs the encoder as
        // publisher. The cast gives both branches the same base type, without which the
        // conditional would not compile for two different controller classes.
        cNetObject& publisher =
            c.mSourceMethod == 0x1004 ? static_cast<cNetObject&>(*driver.GetController()) : *touched.GetController();

        const std::string traces = CaptureErrors([&] {
            // The last argument asks for a sync-up. No tick runs in this test, so the answers, the
            // touch included, come from the control itself and not from an earlier poll.
            Subscribe(publisher, kLocalConnection, subscriber.GetHandle(), 0x1009, c.mSourceMethod, true);
        });

        const auto received = Parameters(subscriber);
        if (c.mExpected.isEmpty())
        {
            EXPECT_TRUE(received.empty());
            EXPECT_NE(traces.find("UpdateNewObject needs overloading to enable sync-up"), std::string::npos);
            continue;
        }
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].mMethod, 0x1009);
        EXPECT_EQ(received[0].mData, c.mExpected);
    }
}

// Before its first tick a controller does not yet know where its control
// stands; a sync-up then must not tell 0, which no later tick would correct.
TEST_F(ContinuousControllerTest, SyncUpBeforeTheFirstTickAnswersTheControlsPosition)
{
    cRecordingObject subscriber("Subscriber");
    cFakeControllerDriver driver("Fader 1");
    driver.mControl = 640;

    Subscribe(*driver.GetController(), kLocalConnection, subscriber.GetHandle(), 0x1000, 0x1000, true);
    // Having answered 640, the controller must also count it as known. Neither of the two ticks
    // may send it again, and the one message expected is the sync-up itself.
    Tick();
    Tick();

    const auto received = Parameters(subscriber);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].mData, Word(640));
}

// A control moved after its link's value arrived but before its controller's first tick:
// the first tick sends the move instead of taking it as where the control started.
TEST_F(ContinuousControllerTest, AMoveBeforeTheFirstTickAfterAReceivedValueOrRangeIsSent)
{
    // Paired by index with the method numbers below. The second payload is a range message of
    // seven bytes: minimum 0, maximum 2000, level byte 0 and the carried value 900.
    const std::pair<const char*, QByteArray> received[] = {
        {"value", Word(900)},
        {"range and value", Word(0) + Word(2000) + Bytes({0}) + Word(900)},
    };
    const UWORD methods[] = {M_CONTINUOUS_CONTROLLER_VALUE, M_CONTINUOUS_CONTROLLER_RANGE};
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(received[i].first);
        cRecordingObject subscriber("Subscriber");
        cFakeControllerDriver driver("Fader 1");
        cContinuousController& controller = *driver.GetController();
        Subscribe(controller, kLocalConnection, subscriber.GetHandle(), 0x1007, M_CONTINUOUS_CONTROLLER_VALUE);
        // Sent in the subscriber's own name, so the subscriber does not get 900 back and whatever
        // arrives at 0x1007 can only come from the later move.
        Deliver(kLocalConnection, subscriber.GetHandle(), controller.GetHandle(), methods[i], received[i].second);
        ASSERT_EQ(driver.mControl, 900);
        // The received 900 already counts as the known position. A first tick that merely took
        // over 1200 would leave the subscriber at 900 for good.
        driver.mControl = 1200;

        Tick();

        const auto sent = DataOf(Parameters(subscriber), 0x1007);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], Word(1200));
    }
}

// ---------------------------------------------------------------- posting

TEST_F(ContinuousControllerTest, PostedValueIsLimitedToTheRangeAndReachesDriverAndSubscribers)
{
    struct sCase
    {
        UWORD mMinimum;
        UWORD mMaximum;
        int mPosted;
        UWORD mSent;
        size_t mTraces;
    };
    // The upper limit is applied before the lower one. With the limits reversed, 200..10, a posted
    // 300 is first cut to 10 and then raised to 200, which gives two traces and sends the minimum.
    // The posted 0x10000 would wrap to 0 in 16 bits, so it has to be limited while still an int
    // and becomes 0xFFFF.
    const sCase cases[] = {
        {10, 200, 100, 100, 0}, {10, 200, 201, 200, 1}, {10, 200, 9, 10, 1},
        {10, 200, 200, 200, 0}, {200, 10, 300, 200, 2}, {0, 0xFFFF, 0x10000, 0xFFFF, 1},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mMinimum << ".." << c.mMaximum << " posted " << c.mPosted);
        cRecordingObject subscriber("Subscriber");
        cFakeControllerDriver driver("Fader 1", c.mMinimum, c.mMaximum);
        cContinuousController& controller = *driver.GetController();
        Subscribe(controller, kLocalConnection, subscriber.GetHandle(), 0x1000, 0x1000);
        Tick();

        const std::string traces = CaptureErrors([&] { driver.PostContinuousControllerValue(c.mPosted); });
        // Posting alone does not touch the control. The value reaches the driver as a message to
        // its own controller, which writes it and passes it on like one from the network.
        DeliverAll();
        Tick();

        EXPECT_EQ(CountOf(traces, "PostCCValue provided out of range value."), c.mTraces) << traces;
        if (c.mTraces > 0)
        {
            EXPECT_NE(traces.find("\"Fader 1\""), std::string::npos);
        }
        // The value is already limited by the time it is sent, so the driver and the subscriber
        // get the same number. The extra tick shows that it is not sent a second time.
        EXPECT_EQ(driver.mWrites, (std::vector<UWORD>{c.mSent}));
        const auto received = Parameters(subscriber);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].mData, Word(c.mSent));
    }
}

// Posting a range with a value produces two messages. The range message carries the value too, so
// that the control is never left at a position that belongs to the old range; the value message is
// for those who subscribe to values only.
TEST_F(ContinuousControllerTest, PostedRangeAndValueArriveAsRangeThenValue)
{
    cRecordingObject subscriber("Subscriber");
    cFakeControllerDriver driver("Fader 1", 0, 100, true);
    cContinuousController& controller = *driver.GetController();
    Subscribe(controller, kLocalConnection, subscriber.GetHandle(), 0x1002, 0x1002);
    Subscribe(controller, kLocalConnection, subscriber.GetHandle(), 0x1000, 0x1000);
    Tick();

    const std::string traces =
        CaptureErrors([&] { driver.PostContinuousControllerRangeAndValue(50, 500, 600); });
    DeliverAll();
    Tick();

    // The posted 600 is above the new maximum 500. It is limited once, before either message is
    // built, so there is one trace and both messages carry 500.
    EXPECT_EQ(CountOf(traces, "PostContinuousControllerRangeAndValue provided out of range values. Min:50, "
                              "Max:500, Val:600"),
              1u);
    const auto received = Parameters(subscriber);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].mMethod, 0x1002);
    // Seven bytes: minimum, maximum, the level flag and the value. The caller gives no level flag,
    // so the driver supplies its own, which was set to true when it was constructed.
    EXPECT_EQ(received[0].mData, Word(50) + Word(500) + Bytes({0xFF}) + Word(500));
    EXPECT_EQ(received[1].mMethod, 0x1000);
    EXPECT_EQ(received[1].mData, Word(500));
    EXPECT_EQ(driver.GetMinimum(), 50);
    EXPECT_EQ(driver.GetMaximum(), 500);
    EXPECT_EQ(driver.mControl, 500);
    // Placed once: a later second placing would undo a move the user made after the first.
    EXPECT_EQ(driver.mWrites, (std::vector<UWORD>{500}));
}

// The user moves the control once, just after it was first placed by a received value.
class cMovedAfterPlacingDriver : public cFakeControllerDriver
{
public:
    cMovedAfterPlacingDriver(const char* name, UWORD minimum, UWORD maximum, UWORD move)
        : cFakeControllerDriver(name, minimum, maximum), mMove(move)
    {
    }
    // Hooks in at the point where the controller has written a value and read it back. The move is
    // made after the reading was taken, so the controller stores the placed value and not the
    // moved one, which is what lets the next tick notice a difference.
    UWORD WriteAndReadBackControllerValue(UWORD value) override
    {
        const UWORD read = cFakeControllerDriver::WriteAndReadBackControllerValue(value);
        // Limited to the first placing. If the controller placed the value again, that write would
        // overwrite the move and nothing would restore it, so the test would see 400 instead of
        // 650.
        if (!mMoved)
        {
            mMoved = true;
            mControl = mMove;
        }
        return read;
    }

private:
    const UWORD mMove;
    bool mMoved = false;
};

// The range message places the control at 400, and the simulated user then moves it to 650. The
// value message that follows also says 400 and must not write it again, so the tick finds 650
// against a stored 400 and sends the move.
TEST_F(ContinuousControllerTest, AMoveRightAfterAPostedRangeAndValueLandsIsKeptAndSent)
{
    cRecordingObject subscriber("Subscriber");
    cMovedAfterPlacingDriver driver("Fader 1", 0, 1000, 650);
    cContinuousController& controller = *driver.GetController();
    Tick();
    Subscribe(controller, kLocalConnection, subscriber.GetHandle(), 0x1007, M_CONTINUOUS_CONTROLLER_VALUE);

    driver.PostContinuousControllerRangeAndValue(100, 900, 400);
    DeliverAll();
    Tick();

    EXPECT_EQ(driver.mControl, 650);
    const auto sent = DataOf(Parameters(subscriber), 0x1007);
    // Only the last value is checked, because the posted 400 may rightly reach this subscriber
    // before the move does.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), Word(650));
}

TEST_F(ContinuousControllerTest, ValuesPostedFromAnotherThreadArriveInOrder)
{
    cFakeControllerDriver driver("Fader 1", 0, 1000);
    std::thread poster([&] {
        for (int value = 1; value <= 200; ++value)
        {
            driver.PostContinuousControllerValue(value);
        }
    });
    // Joining first means that nothing is posted while messages are being delivered. The test
    // therefore covers the order of messages from one posting thread, not posting and delivering
    // at the same time.
    poster.join();
    DeliverAll();

    ASSERT_EQ(driver.mWrites.size(), 200u);
    for (size_t i = 0; i < driver.mWrites.size(); ++i)
    {
        // The values 1 to 200 lie within the range 0..1000, so none is altered on the way and a
        // lost, doubled or swapped message shows up at its index.
        EXPECT_EQ(driver.mWrites[i], i + 1);
    }
}

// ---------------------------------------------------------------- conversions

TEST_F(ContinuousControllerTest, ConversionsBetweenControlValuesFractionsAndTheWire)
{
    // Conversions depend only on the range and the level flag, so these drivers have no name and
    // no controller object. The ranges cover a plain byte, a level type with a minimum above 0,
    // and a range of width zero.
    cFakeControllerDriver byte(nullptr, 0, 255, false, false);
    cFakeControllerDriver level(nullptr, 10, 110, true, false);
    cFakeControllerDriver flat(nullptr, 50, 50, false, false);
    EXPECT_EQ(byte.GetAudioObject(), nullptr);

    // Only the minimum itself is mapped to 0. Other values are not shifted, so 11 stays 11, and
    // for a control that is not level type the coding changes nothing.
    EXPECT_EQ(level.EncodeLevelTypeValue(10), 0);
    EXPECT_EQ(level.EncodeLevelTypeValue(11), 11);
    EXPECT_EQ(level.DecodeLevelTypeValue(0), 10);
    EXPECT_EQ(level.DecodeLevelTypeValue(12), 12);
    EXPECT_EQ(byte.EncodeLevelTypeValue(0), 0);
    EXPECT_EQ(byte.DecodeLevelTypeValue(0), 0);

    struct sToWord
    {
        const cFakeControllerDriver& mDriver;
        float mFraction;
        UWORD mExpected;
    };
    // The fraction is limited to 0..1, scaled over the range and rounded: 0.5 of 0..255 is 127.5
    // and becomes 128, and 0.5 of 10..110 is 60. The result is in wire form, so a fraction of 0 on
    // the level control gives 0, not 10. With minimum and maximum both 50, any fraction gives 50.
    const sToWord toWord[] = {
        {byte, 0.5f, 128}, {byte, -0.5f, 0}, {byte, 1.5f, 255}, {byte, 0.0f, 0},   {byte, 1.0f, 255},
        {level, 0.0f, 0},  {level, -1.0f, 0}, {level, 0.5f, 60}, {level, 1.0f, 110}, {flat, 0.7f, 50},
    };
    for (const sToWord& c : toWord)
    {
        EXPECT_EQ(c.mDriver.GetUWORDForFloat(c.mFraction), c.mExpected) << c.mFraction;
    }

    struct sToFloat
    {
        const cFakeControllerDriver& mDriver;
        UWORD mValue;
        float mExpected;
    };
    // The reverse way decodes first, so a wire value of 0 on the level control means 10 and gives
    // 0.0. A value above the maximum gives 1.0, and 51 of 255 is 0.2. For the range of width zero
    // the answer is 0.0, as a plain division would be by zero.
    const sToFloat toFloat[] = {
        {level, 0, 0.0f}, {level, 60, 0.5f}, {level, 500, 1.0f}, {byte, 51, 0.2f}, {flat, 50, 0.0f},
    };
    for (const sToFloat& c : toFloat)
    {
        EXPECT_FLOAT_EQ(c.mDriver.GetFloatForUWORD(c.mValue), c.mExpected) << c.mValue;
    }

    EXPECT_EQ(level.ClampValue(5), 10);
    // The argument has to stay signed until it is limited. As an unsigned 16-bit number, -5 would
    // be 65531 and would end up at the maximum of 110.
    EXPECT_EQ(level.ClampValue(-5), 10);
    EXPECT_EQ(level.ClampValue(111), 110);
    EXPECT_EQ(level.ClampValue(50), 50);
    EXPECT_EQ(flat.GetRange(), 0);
}

// ---------------------------------------------------------------- deltas

TEST_F(ContinuousControllerTest, DeltasAreSentEveryTickOrPairedForASlowEncoder)
{
    struct sCase
    {
        const char* mWhat;
        bool mSlow;
        std::vector<SWORD> mRead;
        std::vector<SWORD> mSent;
    };
    // A slow encoder adds up the readings of two ticks and sends the sum if it is not 0. So 1, 0,
    // 1, 1 becomes 1 and 2, and 1 with -1 sends nothing. In 0, 0, 4 the last reading still waits
    // for its partner. The sum is kept in 16 bits: 0x7FFF plus 1 comes out as -0x8000.
    const sCase cases[] = {
        {"fast", false, {3, 0, -2}, {3, -2}},
        {"slow +1 0 +1 +1", true, {1, 0, 1, 1}, {1, 2}},
        {"slow +1 -1", true, {1, -1}, {}},
        {"slow 0 0 +4", true, {0, 0, 4}, {}},
        {"slow wraps as 16 bits", true, {0x7FFF, 1}, {SWORD(-0x8000)}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        cRecordingObject subscriber("Subscriber");
        cFakeDeltaDriver driver("Encoder 1");
        Subscribe(*driver.GetController(), kLocalConnection, subscriber.GetHandle(), 0x1004,
                  M_CONTINUOUS_CONTROLLER_DELTA);
        if (c.mSlow)
        {
            driver.UseSlowDeltaGeneration();
        }
        driver.mDeltas.assign(c.mRead.begin(), c.mRead.end());
        // One tick for each scripted reading and no more. A further tick would read 0 from the
        // empty queue and complete the pair left open in the case that ends with 4.
        for (size_t i = 0; i < c.mRead.size(); ++i)
        {
            Tick();
        }

        const auto received = Parameters(subscriber);
        ASSERT_EQ(received.size(), c.mSent.size());
        for (size_t i = 0; i < received.size(); ++i)
        {
            EXPECT_EQ(received[i].mMethod, 0x1004);
            // A negative delta travels as its 16-bit two's complement, so -2 is compared as
            // 0xFFFE.
            EXPECT_EQ(received[i].mData, Word(UWORD(c.mSent[i])));
        }
    }
}

// Here the sender is itself a subscriber, and it must be left out when the delta is passed on. A
// delta is relative, so an echo would be counted as another turn and not merely repeat a known
// state.
TEST_F(ContinuousControllerTest, ReceivedDeltaIsWrittenAndPassedOn)
{
    cRecordingObject sender("Sender");
    cRecordingObject subscriber("Subscriber");
    cFakeDeltaDriver driver("Encoder 1");
    cContinuousController& controller = *driver.GetController();
    Subscribe(controller, kLocalConnection, sender.GetHandle(), 0x1004, 0x1004);
    Subscribe(controller, kLocalConnection, subscriber.GetHandle(), 0x1004, 0x1004);

    Deliver(kLocalConnection, sender.GetHandle(), controller.GetHandle(), 0x1004, Word(UWORD(-5)));

    EXPECT_EQ(driver.mWrittenDeltas, (std::vector<SWORD>{-5}));
    EXPECT_TRUE(Parameters(sender).empty());
    ASSERT_EQ(Parameters(subscriber).size(), 1u);
    EXPECT_EQ(Parameters(subscriber)[0].mData, Word(UWORD(-5)));
}

TEST_F(ContinuousControllerTest, DeltaDriverWithoutNetObjectRefusesSlowDeltaAndNeedsANameForOne)
{
    // This driver has a name but was told not to create a controller object, so there is nothing
    // on which slow generation could be switched on. The call traces and returns.
    cFakeDeltaDriver bare("Encoder 1", false);
    std::string traces = CaptureErrors([&] { bare.UseSlowDeltaGeneration(); });
    EXPECT_NE(traces.find("Audio object not created!"), std::string::npos);

    cFakeDeltaDriver* unnamed = nullptr;
    // Built on the heap inside the capture because the trace comes from the constructor, while the
    // driver is still needed after the capture ends. A request for an object without a name leaves
    // the driver usable but without the object.
    traces = CaptureErrors([&] { unnamed = new cFakeDeltaDriver(nullptr, true); });
    EXPECT_EQ(unnamed->GetAudioObject(), nullptr);
    EXPECT_NE(traces.find("without a name"), std::string::npos);
    delete unnamed;
}

// ---------------------------------------------------------------- payload lengths

TEST_F(ContinuousControllerTest, ShortPayloadsAreTracedAndDropped)
{
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
    };
    // Each payload is one byte below what its method needs: two bytes for a value or a delta, five
    // for a range, one for the fader null. Touch is not in the list because a short touch message
    // is answered with the read-only trace instead.
    const sCase cases[] = {
        {0x1000, Bytes({1})},
        {0x1002, Word(0) + Word(10)},
        {0x1003, QByteArray()},
        {0x1004, Bytes({1})},
    };
    cRecordingObject subscriber("Subscriber");
    cFakeDeltaDriver driver("Encoder 1");
    cContinuousController& controller = *driver.GetController();
    // The subscriber listens to each of the four methods, so a short message that was dropped for
    // the control but still passed on would be seen.
    for (const sCase& c : cases)
    {
        Subscribe(controller, kLocalConnection, subscriber.GetHandle(), c.mMethod, c.mMethod);
    }
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "0x" << std::hex << c.mMethod);
        const std::string traces =
            CaptureErrors([&] { Deliver(2, 90, controller.GetHandle(), c.mMethod, c.mData); });
        EXPECT_NE(traces.find("Short message"), std::string::npos) << traces;
    }

    EXPECT_TRUE(Parameters(subscriber).empty());
    EXPECT_TRUE(driver.mWrittenDeltas.empty());
    // The truncated range message did contain a maximum of 10. Seeing 1000 shows that the limits
    // were not taken over before the length was checked.
    EXPECT_EQ(driver.GetMaximum(), 1000);
    EXPECT_FALSE(driver.GetFaderNULL());
}

// ---------------------------------------------------------------- links

// A touch-screen fader and an engine parameter (here another controller) in
// one process, linked both ways through the system builder.
TEST_F(ContinuousControllerTest, ControllersLinkedBothWaysFollowEachOtherWithoutEcho)
{
    cFakeControllerDriver fader("Fader 1");
    cFakeControllerDriver engine("Engine Level");
    // The two sides start at different positions, 0 and 4000, so the writes after linking show
    // which side gave way to the other.
    engine.mControl = 4000;
    Tick();

    // Linking by name subscribes each controller to the other, but only the side that makes the
    // link asks for a sync-up. The fader therefore moves to the engine's 4000, and the engine is
    // not pulled down to the fader's 0.
    fader.Link("Engine Level", 0x1000, 0, true);
    DeliverAll();

    EXPECT_FALSE(gSystemBuilder->IsBusy());
    EXPECT_EQ(fader.mWrites, (std::vector<UWORD>{4000}));
    EXPECT_EQ(engine.GetController()->GetNumberOfInformListItems(0x1000), 1);
    EXPECT_EQ(fader.GetController()->GetNumberOfInformListItems(0x1000), 1);

    fader.mControl = 4100;
    // Three ticks leave time for a value to run to the other side and back. With an echo, a second
    // write would appear in one of the two lists.
    for (int i = 0; i < 3; ++i)
    {
        Tick();
    }
    EXPECT_EQ(engine.mWrites, (std::vector<UWORD>{4100}));
    EXPECT_EQ(fader.mWrites, (std::vector<UWORD>{4000}));

    // A posted value takes the other route: the engine's controller receives it as a message,
    // writes it to its own control and passes it on to the fader, which must not return it.
    engine.PostContinuousControllerValue(3000);
    for (int i = 0; i < 3; ++i)
    {
        Tick();
    }
    EXPECT_EQ(fader.mWrites, (std::vector<UWORD>{4000, 3000}));
    EXPECT_EQ(engine.mWrites, (std::vector<UWORD>{4100, 3000}));
}

TEST_F(ContinuousControllerTest, LinkOperationsMakeAndRemoveTheLinksTheyName)
{
    // Wraps one link operation so that the same case can both make the link, with remove 0, and
    // take it away again, with remove 1.
    typedef std::function<void(cFakeDeltaDriver&, UBYTE remove)> tLink;
    struct sCase
    {
        const char* mWhat;
        tLink mLink;
        UWORD mOwnMethod;
        UWORD mOwnSubscribers;
        UWORD mTargetMethod;
        UWORD mTargetSubscribers;
        // What the sync-up, if any, wrote on each side.
        std::vector<UWORD> mOwnWrites;
        size_t mOwnRanges;
        std::vector<UWORD> mTargetWrites;
        size_t mTargetRanges;
    };
    // The own control stands at 44 and the target at 33. Link makes the own side a subscriber of
    // the target, so 33 is written to the own side; ReverseLink does the opposite and writes 44 to
    // the target. A range link transfers only the limits, so the receiver writes its own value
    // again after the new range. Delta and fader null have no sync-up, hence no writes.
    const sCase cases[] = {
        {"Link", [](cFakeDeltaDriver& d, UBYTE r) { d.Link("Target", 0x1000, r, false); }, 0x1000, 0, 0x1000, 1,
         {33}, 0, {}, 0},
        {"Link both ways", [](cFakeDeltaDriver& d, UBYTE r) { d.Link("Target", 0x1000, r, true); }, 0x1000, 1,
         0x1000, 1, {33}, 0, {}, 0},
        {"ReverseLink", [](cFakeDeltaDriver& d, UBYTE r) { d.ReverseLink("Target", 0x1000, r, false); }, 0x1000, 1,
         0x1000, 0, {}, 0, {44}, 0},
        {"LinkRange", [](cFakeDeltaDriver& d, UBYTE r) { d.LinkRange("Target", 0x1002, r); }, 0x1002, 0, 0x1002, 1,
         {44}, 1, {}, 0},
        {"ReverseLinkRange", [](cFakeDeltaDriver& d, UBYTE r) { d.ReverseLinkRange("Target", 0x1002, r); }, 0x1002,
         1, 0x1002, 0, {}, 0, {33}, 1},
        {"ReverseLinkDelta", [](cFakeDeltaDriver& d, UBYTE r) { d.ReverseLinkDelta("Target", 0x1003, r, true); },
         0x1004, 1, 0x1003, 1, {}, 0, {}, 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        cFakeDeltaDriver own("Encoder 1");
        cFakeControllerDriver target("Target");
        own.mControl = 44;
        target.mControl = 33;
        // Lets both controllers get past their first tick, so the writes counted below come from
        // the link and not from finding the starting positions.
        Tick();

        c.mLink(own, 0);
        DeliverAll();

        EXPECT_EQ(own.GetController()->GetNumberOfInformListItems(c.mOwnMethod), c.mOwnSubscribers);
        EXPECT_EQ(target.GetController()->GetNumberOfInformListItems(c.mTargetMethod), c.mTargetSubscribers);
        EXPECT_EQ(own.mWrites, c.mOwnWrites);
        EXPECT_EQ(own.mRanges.size(), c.mOwnRanges);
        EXPECT_EQ(target.mWrites, c.mTargetWrites);
        EXPECT_EQ(target.mRanges.size(), c.mTargetRanges);

        // Removal uses the same arguments as making the link. Both lists must be empty afterwards,
        // and a two-way link has to be undone on both sides by the one call.
        c.mLink(own, 1);
        DeliverAll();
        EXPECT_EQ(own.GetController()->GetNumberOfInformListItems(c.mOwnMethod), 0);
        EXPECT_EQ(target.GetController()->GetNumberOfInformListItems(c.mTargetMethod), 0);
        EXPECT_FALSE(gSystemBuilder->IsBusy());
    }
}

TEST_F(ContinuousControllerTest, DriverWithoutNetObjectRefusesLinksAndPosts)
{
    // The name is null, so no controller object is created although the constructor's default asks
    // for one. The two links and the post then each have to stop at that check.
    cFakeControllerDriver driver(nullptr);
    const std::string traces = CaptureErrors([&] {
        driver.Link("Target", 0x1000, 0, true);
        driver.ReverseLinkRange("Target", 0x1002, 0);
        driver.PostContinuousControllerValue(5);
    });
    EXPECT_EQ(CountOf(traces, "refused: no controller object"), 2u);
    EXPECT_NE(traces.find("Audio object not created!"), std::string::npos);
    // The refusal comes before anything is queued: a request already handed to the system builder
    // would name a controller that does not exist.
    EXPECT_EQ(gSystemBuilder->GetRequested(), 0u);
    EXPECT_EQ(gRegistryRouter->GetNumberOfMessagesInBuffer(), 0u);
}

TEST_F(ContinuousControllerTest, DeletingTheDriverTakesItsNetObjectAway)
{
    cRecordingObject publisher("Publisher", 1);
    auto* driver = new cFakeDeltaDriver("Encoder 1");
    // Copied now because the controller goes away together with its driver, and the handle is
    // still needed to enter it in the publisher's list.
    const UWORD handle = driver->GetController()->GetHandle();
    publisher.AddObjectToInformList(kLocalConnection, handle, 0x1000, 0x1000, 0, 0, true);
    DeliverAll();

    const std::string traces = CaptureErrors([&] {
        delete driver;
        DeliverAll();
    });

    EXPECT_EQ(gRegistryRouter->GetHandle("Encoder 1"), kNoHandle);
    // Deleting the driver has to release the name and leave the lists of other publishers without
    // complaint. A subscription left behind would keep sending to a handle that no longer belongs
    // to this controller.
    EXPECT_EQ(traces.find("should have been"), std::string::npos) << traces;
    EXPECT_EQ(publisher.GetNumberOfInformListItems(0x1000), 0);
}

// ---------------------------------------------------------------- one rotary, several controllers

class cTestMultiDriver : public cMultiContinuousControllerDriverBase
{
public:
    cTestMultiDriver(const char* name, const char* selectorName) : cMultiContinuousControllerDriverBase(name, 2, selectorName)
    {
        // The base class was told there are two children, so both slots have to be filled here.
        // Each child gets its own index, which is how it can be matched against the selected one.
        mChildren[0] = new cMultiCCDriverChild(this, 0, "Rotary Child 0");
        mChildren[1] = new cMultiCCDriverChild(this, 1, "Rotary Child 1");
    }
    SBYTE ReadRotaryDelta() override
    {
        // Counted even when the delta is 0, so a test can tell a rotary that was not polled from
        // one that was polled and had not turned.
        ++mRotaryReads;
        const SBYTE delta = mDelta;
        // A reading uses up the movement, as on a real encoder. Otherwise one turn would be
        // applied again on each following tick.
        mDelta = 0;
        return delta;
    }
    SBYTE mDelta = 0;
    int mRotaryReads = 0;
};

class MultiControllerTest : public ContinuousControllerTest
{
protected:
    void SetUp() override
    {
        ContinuousControllerTest::SetUp();
        mSelector = std::make_unique<cFakeSwitchDriver>("Selector", false);
        mMulti = std::make_unique<cTestMultiDriver>("Rotary", "Selector");
        // The multi driver knows its selector only by name, so the link between them is made
        // through messages. Until these are delivered, a selection made on the switch would not
        // arrive.
        DeliverAll();
        mWatcher = std::make_unique<cRecordingObject>("Watcher");
        for (UBYTE index = 0; index < 2; ++index)
        {
            // Both children report to the same watcher. The method number, 0x1000 or 0x1001, tells
            // which child sent a message.
            Subscribe(*mMulti->GetChild(index)->GetController(), kLocalConnection, mWatcher->GetHandle(),
                      UWORD(0x1000 + index), 0x1000);
        }
        // Past the first tick, which only takes the children's values.
        Tick();
    }
    // The objects are released before the base fixture is taken down. Left to the unique_ptr
    // destructors they would go only after TearDown, when the registry they are entered in may no
    // longer be there.
    void TearDown() override
    {
        mMulti.reset();
        mSelector.reset();
        mWatcher.reset();
        ContinuousControllerTest::TearDown();
    }

    void Select(UBYTE index)
    {
        // The index is written to the switch and not to the multi driver, so each selection also
        // runs over the link that was made in SetUp.
        Deliver(kLocalConnection, 0, mSelector->GetSwitchObject()->GetHandle(), 0x1000, Bytes({index}));
    }
    std::vector<sReceivedMessage> WatcherMessages() const { return Parameters(*mWatcher); }

    std::unique_ptr<cFakeSwitchDriver> mSelector;
    std::unique_ptr<cTestMultiDriver> mMulti;
    std::unique_ptr<cRecordingObject> mWatcher;
};

TEST_F(MultiControllerTest, SelectorLinkBringsTheSelectedIndex)
{
    EXPECT_EQ(mMulti->GetSelectedIndex(), 0);
    Select(1);
    EXPECT_EQ(mMulti->GetSelectedIndex(), 1);
    EXPECT_EQ(mSelector->GetSwitchObject()->GetNumberOfInformListItems(0x1000), 1);
}

// With the full range of 0..0xFFFF a step is worth 256, so a delta of 3 moves child 0 to 768. The
// step of -1 meets child 1 at 0, where it is limited and leaves the value unchanged, so nothing is
// sent. The delta of 5 finds the selected child disabled, and child 0 does not take it over.
TEST_F(MultiControllerTest, OnlyTheSelectedEnabledChildFollowsTheRotary)
{
    mMulti->SetEnabled(0, true);
    mMulti->SetEnabled(1, true);

    mMulti->mDelta = 3;
    Tick();
    Select(1);
    mMulti->mDelta = -1;
    Tick();
    mMulti->SetEnabled(1, false);
    mMulti->mDelta = 5;
    Tick();

    const auto received = WatcherMessages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].mMethod, 0x1000);
    EXPECT_EQ(received[0].mData, Word(3 * 256));
    // Child 1 at 0 could not move down; disabled, it did not move up.
    EXPECT_EQ(mMulti->GetChild(1)->GetValue(), 0);
    EXPECT_EQ(mMulti->GetChild(0)->GetValue(), 768);
}

TEST_F(MultiControllerTest, RotaryMovesByTheScaleFactorWithinTheChildsRange)
{
    mMulti->SetEnabled(0, true);
    // The width of 1000 gives a factor of 12. From 1000 one step would reach 1012 and is limited
    // to 1010; the following -100 steps mean -1200 and end at the minimum of 10, which travels as
    // 0.
    mMulti->SetRange(0, 10, 1010, true);
    // Sets the starting point as a network value, which is passed on to the watcher at once. That
    // is the first of the three messages.
    Deliver(kLocalConnection, 0, mMulti->GetChild(0)->GetController()->GetHandle(), 0x1000, Word(1000));
    EXPECT_EQ(mMulti->GetChild(0)->GetScaleFactor(), 12);

    mMulti->mDelta = 1;
    Tick();
    mMulti->mDelta = -100;
    Tick();

    const auto received = WatcherMessages();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].mData, Word(1000));
    EXPECT_EQ(received[1].mData, Word(1010));
    // At its minimum a level-type child reads as 0.
    EXPECT_EQ(received[2].mData, Word(0));
}

TEST_F(MultiControllerTest, SelectedIndexOutsideTheChildrenMovesNothing)
{
    mMulti->SetEnabled(0, true);
    Select(7);
    // With no child to receive it, the rotary must not even be polled, since a reading would use
    // up the movement. The check compares counts because SetUp has already run a tick.
    const int readsBefore = mMulti->mRotaryReads;
    mMulti->mDelta = 2;
    Tick();
    EXPECT_EQ(mMulti->mRotaryReads, readsBefore);
    EXPECT_TRUE(WatcherMessages().empty());

    const std::string traces = CaptureErrors([&] {
        mMulti->SetEnabled(2, true);
        // Index 5 is outside the two children as well. The test asks only that the call returns
        // without touching a child; the trace checked below is the one for SetEnabled.
        mMulti->SetRange(5, 0, 10, false);
    });
    EXPECT_NE(traces.find("child 2 enabled, but there are only 2"), std::string::npos);
}

TEST_F(MultiControllerTest, RotaryScaleFactorIsThreeStepsToA256thOfTheRange)
{
    struct sCase
    {
        UWORD mMaximum;
        UWORD mScale;
    };
    // The factor is three times the range divided by 256, rounded and kept within 1..256. A range
    // of 1000 gives 11.7 and so 12; 100 gives 1.2 and so 1. A range of 0 is raised to 1, and
    // 0xFFFF would give 768 and is cut to 256. Around the upper limit, 21760 gives exactly 255 and
    // 21845 rounds up to 256.
    const sCase cases[] = {{0, 1}, {100, 1}, {1000, 12}, {0xFFFF, 256}, {21845, 256}, {21760, 255}};
    for (const sCase& c : cases)
    {
        mMulti->GetChild(1)->SetRange(0, c.mMaximum, false);
        EXPECT_EQ(mMulti->GetChild(1)->GetScaleFactor(), c.mScale) << c.mMaximum;
    }
}

TEST_F(MultiControllerTest, ShortSelectionIsTracedAndDropped)
{
    // Moves away from the initial index 0 first. Otherwise an empty message that was wrongly read
    // as 0 would leave the same result as one that was dropped.
    Select(1);
    const std::string traces =
        CaptureErrors([&] { Deliver(2, 90, mMulti->GetHandle(), 0x1000, QByteArray()); });
    EXPECT_NE(traces.find("Short message"), std::string::npos);
    EXPECT_EQ(mMulti->GetSelectedIndex(), 1);
}
} // namespace
