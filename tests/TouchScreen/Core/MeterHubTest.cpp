// The meter hub over a real registry and system builder, linked to the
// engine's own "Metering Sources": frames that a peer sends the sources, as
// the metering driver posts them, reach the hub's lookups, whose ballistics
// and peak hold the drivers read; meters map to their blocks by type; short,
// ignored and unknown messages change nothing they should not.
#include "TouchScreen/Core/MeterHub.h"

#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/MeteringSources.h"
#include "TouchScreen/Core/MeterHubDriver.h"
#include "TouchScreen/Core/MeterHubLookup.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
using tValue = std::function<int(int meter)>;

// Builds a block as it travels: one 16-bit word per meter, high byte first. A value of -18432 is
// 0xB800 and goes out as B8, then 00.
QByteArray Frame(int meters, const tValue& value)
{
    QByteArray bytes;
    for (int meter = 0; meter < meters; ++meter)
    {
        // The unsigned conversion wraps negative values modulo 65536, so the shift and mask below
        // split plain bits: -1000 becomes 0xFC18.
        const UWORD word = UWORD(value(meter));
        bytes.append(char(word >> 8));
        bytes.append(char(word & 0xFF));
    }
    return bytes;
}

// Puts a peer, the sources and the hub on one registry, so that a frame takes the whole way: peer
// to sources, over the link to the hub, into the block's lookup and on to the drivers. Gains are
// in 1/256 dB, so -18432 is -72 dB.
class MeterHubTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryWithBuilderFixture::SetUp();
        mSources = std::make_unique<cMeteringSources>(cMeterHub::kSourcesName, nullptr, kNoHandle);
        mPeer = std::make_unique<cRecordingObject>("Metering Peer", 0);
        mPeer->mPassToBase = false;
        cMeterHub::CreateInstance();
        // The links must stand before any frame is sent, so the builder is run until idle here.
        Build();
        // The sources pass frames on only while forwarding.
        Deliver(kLocalConnection, mPeer->GetHandle(), mSources->GetHandle(), cMeteringSources::FORWARDING_SWITCH,
                QByteArray(1, 1));
    }
    void TearDown() override
    {
        // The hub deletes the drivers it still has when it goes. Clearing the owning pointers
        // first keeps each driver from being deleted twice.
        mDrivers.clear();
        cMeterHub::DestroyInstance();
        mPeer.reset();
        mSources.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    // Valid only while a hub exists; tests that destroy it must create another before calling this
    // again.
    static cMeterHub& Hub() { return *cMeterHub::Instance(); }

    void Build()
    {
        // At least three rounds run even if the builder reads as idle at the start, and the limit
        // of 2000 turns a builder that never finishes into a failure instead of a hang.
        for (int i = 0; i < 2000 && (gSystemBuilder->IsBusy() || i < 3); ++i)
        {
            DeliverAll();
        }
        ASSERT_FALSE(gSystemBuilder->IsBusy());
    }

    // Sends the block through the sources as a peer would, and lets the drivers hear of it.
    void Send(UWORD method, const QByteArray& frame)
    {
        Deliver(kLocalConnection, mPeer->GetHandle(), mSources->GetHandle(), method, frame);
        // StateChanged reaches listeners through the event loop, so signals counted without this
        // step would be missing the latest frame.
        QCoreApplication::processEvents();
    }
    void SendAll(UWORD method, int meters, int value)
    {
        Send(method, Frame(meters, [value](int) { return value; }));
    }

    // The fixture takes ownership of the driver, and the returned pointer is only borrowed: it
    // dies when mDrivers is cleared. A refused meter gives null and is not stored.
    cMeterHubDriver* Driver(eMeterType type, int number, bool signalOnChange, bool signalAlways, GAIN bottom = -18432,
                            GAIN top = 0)
    {
        cMeterHubDriver* const driver = Hub().GetHubDriver(type, number, bottom, top, signalOnChange, signalAlways);
        if (driver != nullptr)
        {
            mDrivers.emplace_back(driver);
        }
        return driver;
    }

    std::unique_ptr<cMeteringSources> mSources;
    std::unique_ptr<cRecordingObject> mPeer;
    std::vector<std::unique_ptr<cMeterHubDriver>> mDrivers;
};

TEST_F(MeterHubTest, ItLinksItsFourBlocksOfTheSourcesAndNoOther)
{
    ASSERT_NE(cMeterHub::Instance(), nullptr);
    EXPECT_STREQ(Hub().GetName(), "Touch Screen MeterHub");
    for (const cMeterHub::sBlock& block : cMeterHub::kBlocks)
    {
        // Exactly one entry matters: a second link would bring each frame twice and run the
        // ballistics at double speed.
        EXPECT_EQ(mSources->GetNumberOfInformListItems(block.mMethod), 1) << std::hex << block.mMethod;
    }
    for (UWORD method : cMeterHub::kIgnoredMethods)
    {
        EXPECT_EQ(mSources->GetNumberOfInformListItems(method), 0) << std::hex << method;
    }
    // A second hub would take the same name: the one there stays.
    cMeterHub* const first = cMeterHub::Instance();
    // The refusal is traced, and the call leaves the instance pointer alone.
    EXPECT_NE(CaptureErrors([] { cMeterHub::CreateInstance(); }), "");
    EXPECT_EQ(cMeterHub::Instance(), first);

    // Unlinking removes the four links.
    Hub().Unlink();
    // Removing links is also the builder's work, so the counts drop only after it has run.
    Build();
    for (const cMeterHub::sBlock& block : cMeterHub::kBlocks)
    {
        EXPECT_EQ(mSources->GetNumberOfInformListItems(block.mMethod), 0) << std::hex << block.mMethod;
    }
}

TEST_F(MeterHubTest, BallisticsAndPeakHoldFollowTheFramesAsTheirTableSays)
{
    struct sStep
    {
        int mIncoming;
        int mValue;
        // The peak takes the incoming value at once, limited to -72 dB, while the value is still
        // climbing towards it.
        int mPeak;
    };
    struct sCase
    {
        const char* mWhat;
        std::vector<sStep> mSteps;
    };
    // A rise is at most 40 dB, or 10240, per update. From the start at -32767 towards 0 that gives
    // -22527, -12287 and -2047; the last 2047 fits in one step and lands on 0. In the first case
    // -20000 is raised to -18432 before the step is taken, so the second update covers the
    // remaining 4095 and stops there.
    const sCase cases[] = {
        {"below -72 dB is -72 dB", {{-20000, -22527, -18432}, {-32000, -18432, -18432}}},
        {"a rise of 40 dB per update until it is there",
         {{0, -22527, 0}, {0, -12287, 0}, {0, -2047, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"a smaller rise lands on the value", {{-20000, -22527, -18432}, {-15000, -15000, -15000}}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // A fresh hub for each case: every meter starts with no signal.
        mDrivers.clear();
        cMeterHub::DestroyInstance();
        cMeterHub::CreateInstance();
        Build();
        cMeterHubDriver* const driver = Driver(METER_INPUT_POST_PREAMP, 7, true, false);
        ASSERT_NE(driver, nullptr);
        // This is the state before the first frame, below the -18432 to which incoming values are
        // limited.
        EXPECT_EQ(driver->GetGainValue(), -32767);
        int update = 0;
        for (const sStep& step : c.mSteps)
        {
            // All 480 meters get the same value, so this test does not depend on where input 7
            // lies in the block.
            SendAll(0x1001, 480, step.mIncoming);
            EXPECT_EQ(driver->GetGainValue(), step.mValue) << "update " << update;
            EXPECT_EQ(driver->GetGainPeak(), step.mPeak) << "update " << update;
            ++update;
        }
    }
}

// One and a half decibels are 384 units. Thirty updates bring the value down to -11520, so it is
// still falling when the loop ends, well after the peak has dropped.
TEST_F(MeterHubTest, AFallIsOneAndAHalfDecibelsPerUpdateAndThePeakHoldsTwentyFiveUpdates)
{
    cMeterHubDriver* const driver = Driver(METER_MIX_POST_FADER, 3, true, false);
    ASSERT_NE(driver, nullptr);
    // Four frames are what the limited rise needs to get from -32767 to 0.
    for (int update = 0; update < 4; ++update)
    {
        SendAll(0x1003, 504, 0);
    }
    ASSERT_EQ(driver->GetGainValue(), 0);
    int peakAfter = 0;
    for (int update = 1; update <= 30; ++update)
    {
        SendAll(0x1003, 504, -18432);
        EXPECT_EQ(driver->GetGainValue(), std::max(-384 * update, -18432)) << "update " << update;
        // Only the first update at which the peak leaves 0 is noted. The peak then goes straight
        // to the incoming -18432, without the gradual fall of the value.
        if (driver->GetGainPeak() != 0 && peakAfter == 0)
        {
            peakAfter = update;
            EXPECT_EQ(driver->GetGainPeak(), -18432);
        }
    }
    // Loaded by the first frame of 0; the three equal frames after it counted the hold down too.
    EXPECT_EQ(peakAfter, 25 - 3);
}

TEST_F(MeterHubTest, APeakStaysTwentyFiveUpdatesAfterTheLastHigherValue)
{
    cMeterHubDriver* const driver = Driver(METER_WEDGE, 1, true, false);
    ASSERT_NE(driver, nullptr);
    SendAll(0x1007, 64, -1000);
    ASSERT_EQ(driver->GetGainPeak(), -1000);
    // The first frame loads the hold with 25. The 24 lower frames of this loop count it down to 1
    // with the peak unmoved, and the one after the loop ends it and puts -5000 in its place.
    for (int update = 1; update < cMeterHubLookup::kPeakHoldCount; ++update)
    {
        SendAll(0x1007, 64, -5000);
        ASSERT_EQ(driver->GetGainPeak(), -1000) << "update " << update;
    }
    SendAll(0x1007, 64, -5000);
    EXPECT_EQ(driver->GetGainPeak(), -5000);
    // The hold was reloaded: a lower value waits again.
    SendAll(0x1007, 64, -9000);
    EXPECT_EQ(driver->GetGainPeak(), -5000);
}

TEST_F(MeterHubTest, EachMeterTypeReadsItsPlaceInItsBlock)
{
    struct sCase
    {
        eMeterType mType;
        int mNumber;
        // Serves both as the expected lookup and as the index into kBlocks that picks the frame's
        // method and length.
        int mLookup;
        int mIndex;
    };
    // Within a block the index is the number times the meters per channel, plus the type's offset.
    // Inputs have 5 in lookup 0 and 4 in lookup 1, mixes have 9, and lookup 3 has 8 per number:
    // input 95 post delay is 95 * 5 + 4 = 479, and PAFL right 7 is 7 * 8 + 7 = 63.
    const sCase cases[] = {
        {METER_INPUT_POST_DIGITAL_ATTENUATION, 0, 0, 0},
        {METER_INPUT_POST_COMPRESSOR, 2, 0, 13},
        {METER_INPUT_POST_DELAY, 95, 0, 479},
        {METER_INPUT_GATE_SIDECHAIN, 0, 1, 0},
        {METER_INPUT_COMPRESSOR_GAIN_REDUCTION, 95, 1, 383},
        {METER_MIX_POST_DIGITAL_ATTENUATION, 1, 2, 9},
        {METER_MIX_COMPRESSOR_GAIN_REDUCTION, 55, 2, 503},
        {METER_SIGNAL_GENERATOR, 0, 3, 0},
        {METER_TALKBACK, 0, 3, 1},
        {METER_TAP_TEMPO, 1, 3, 10},
        {METER_WEDGE, 0, 3, 3},
        {METER_IN_EAR_LEFT, 0, 3, 4},
        {METER_IN_EAR_RIGHT, 0, 3, 5},
        {METER_PAFL_LEFT, 0, 3, 6},
        {METER_PAFL_RIGHT, 7, 3, 63},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(int(c.mType)) + "/" + std::to_string(c.mNumber));
        const cMeterHub::sPlace place = cMeterHub::PlaceOf(c.mType, c.mNumber);
        EXPECT_EQ(place.mLookup, c.mLookup);
        EXPECT_EQ(place.mIndex, c.mIndex);
        // Through the block's frame: only its own meter is loud, and its peak shows it.
        cMeterHubDriver* const driver = Driver(c.mType, c.mNumber, false, false);
        ASSERT_NE(driver, nullptr);
        const cMeterHub::sBlock block = cMeterHub::kBlocks[size_t(c.mLookup)];
        // A driver on the wrong index would read a peak of -18000. The value would not do for this
        // check, as it is only at -22527 after a first frame.
        Send(block.mMethod, Frame(block.mMeters, [&](int meter) { return meter == c.mIndex ? -6000 : -18000; }));
        EXPECT_EQ(driver->GetGainPeak(), -6000);
        // The -6000 peak is still held after this frame. That disturbs no later case, because no
        // two rows share both lookup and index; a new row must keep to that.
        Send(block.mMethod, Frame(block.mMeters, [](int) { return -18432; }));
    }
}

TEST_F(MeterHubTest, AMeterNoBlockHoldsHasNoDriver)
{
    struct sCase
    {
        eMeterType mType;
        int mNumber;
    };
    // Inputs run from 0 to 95, mixes from 0 to 55 and the numbers of the last block from 0 to 7,
    // so 96, 56 and 8 are the first ones past the end. Input 96 would otherwise start at index
    // 480, one beyond the block's last meter.
    const sCase cases[] = {
        {METER_TYPE_NONE, 0},
        {METER_FX_SEND_LEFT, 0},
        {METER_FX_UNIT_OUTPUT_1, 0},
        {METER_DYNAMICS_FIRST, 0},
        {eMeterType(kNumberOfMeterTypes), 0},
        {eMeterType(-1), 0},
        {METER_INPUT_POST_PREAMP, 96},
        {METER_INPUT_GATE_SIDECHAIN, 96},
        {METER_MIX_POST_FADER, 56},
        {METER_WEDGE, 8},
        {METER_INPUT_POST_PREAMP, -1},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(int(c.mType)) + "/" + std::to_string(c.mNumber));
        EXPECT_NE(CaptureErrors([&] { EXPECT_EQ(Driver(c.mType, c.mNumber, true, true), nullptr); }), "");
    }
    sMeterPoint point;
    point.mType = METER_FX_SEND_LEFT;
    EXPECT_EQ(Hub().GetHubDriver(point, -18432, 0, false, false), nullptr);
    point.mType = METER_MIX_POST_PEQ;
    point.mNumber = 4;
    // Owned by this local, the driver goes at the end of the test body, before TearDown destroys
    // the hub.
    std::unique_ptr<cMeterHubDriver> driver(Hub().GetHubDriver(point, -18432, 0, false, false));
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->GetIndex(), 4 * 9 + 2);
}

TEST_F(MeterHubTest, AShortFrameUpdatesOnlyTheMetersItHolds)
{
    cMeterHubDriver* const first = Driver(METER_INPUT_POST_DIGITAL_ATTENUATION, 0, false, false);
    cMeterHubDriver* const tenth = Driver(METER_INPUT_POST_DELAY, 1, false, false);  // index 9
    cMeterHubDriver* const beyond = Driver(METER_INPUT_POST_DIGITAL_ATTENUATION, 2, false, false);  // index 10
    cMeterHubDriver* const last = Driver(METER_INPUT_POST_DELAY, 95, false, false);
    // A full frame first gives every meter a known state: value -22527 after one limited rise,
    // peak -9000.
    SendAll(0x1001, 480, -9000);
    ASSERT_EQ(last->GetGainPeak(), -9000);
    // Ten values and an odd byte: the byte is no value, the meters past the tenth keep what was published.
    const std::string errors = CaptureErrors([&] { Send(0x1001, Frame(10, [](int) { return -3000; }) + '\x7f'); });
    EXPECT_NE(errors, "");
    EXPECT_EQ(first->GetGainPeak(), -3000);
    EXPECT_EQ(tenth->GetGainPeak(), -3000);
    EXPECT_EQ(beyond->GetGainPeak(), -9000);
    // Had the missing meters been updated again with their old -9000, the value would have climbed
    // on to -12287.
    EXPECT_EQ(beyond->GetGainValue(), -22527);
    EXPECT_EQ(last->GetGainValue(), -22527);
    // The same short frame again is not traced again; an empty one holds no meter at all.
    EXPECT_EQ(CaptureErrors([&] { Send(0x1001, Frame(10, [](int) { return -3000; }) + '\x7f'); }), "");
    Send(0x1001, QByteArray());
    EXPECT_EQ(last->GetGainValue(), -22527);
    // Two short frames took this meter from -22527 to -12287 and then onto -3000; the empty one
    // added no step.
    EXPECT_EQ(first->GetGainValue(), -3000);
}

// The messages go straight to the hub's handle, because the sources have no link that would carry
// them there.
TEST_F(MeterHubTest, IgnoredAndUnknownMessagesChangeNoMeter)
{
    cMeterHubDriver* const driver = Driver(METER_INPUT_GATE_SIDECHAIN, 0, true, false);
    QSignalSpy changes(driver, &cMeterHubDriver::StateChanged);
    struct sCase
    {
        UWORD mMethod;
        // Tells the methods the hub drops silently from those it reports as unknown.
        bool mTraced;
    };
    const sCase cases[] = {
        {0x1005, false}, {0x1006, false}, {0x1008, false}, {0x1009, false},
        {0x1004, true},  {0x100A, true},  {0x2000, true},  {0x0FFF, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mMethod);
        const std::string errors = CaptureErrors([&] {
            Deliver(kLocalConnection, mPeer->GetHandle(), Hub().GetHandle(), c.mMethod,
                    Frame(480, [](int) { return 0; }));
            QCoreApplication::processEvents();
        });
        EXPECT_EQ(errors.empty(), !c.mTraced) << errors;
        // The frames hold zeros, so a single one taken by mistake would lift the meter to -22527.
        EXPECT_EQ(driver->GetGainValue(), -32767);
    }
    EXPECT_EQ(changes.count(), 0);
    // The frames of lookup 2 straight to the hub still count.
    Deliver(kLocalConnection, mPeer->GetHandle(), Hub().GetHandle(), 0x1002, Frame(384, [](int) { return 0; }));
    QCoreApplication::processEvents();
    // One limited rise from the start value shows that this frame alone was counted.
    EXPECT_EQ(driver->GetGainValue(), -22527);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(MeterHubTest, DriversSignalAsTheirFlagsSay)
{
    struct sCase
    {
        const char* mWhat;
        bool mSignalOnChange;
        bool mSignalAlways;
        bool mForce;
        int mSignals;  // over three frames of the same value: two changes, then none
    };
    // The three frames of -18432 give -22527, -18432 and -18432 with the peak unchanged after the
    // first. An on-change driver is therefore silent on the third, and one that always signals is
    // not.
    const sCase cases[] = {
        {"neither: never, and reads live", false, false, false, 0},
        {"on change", true, false, false, 2},
        {"always", false, true, false, 3},
        {"neither, then forced", false, false, true, 3},
        {"on change, then forced", true, false, true, 3},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        mDrivers.clear();
        cMeterHub::DestroyInstance();
        cMeterHub::CreateInstance();
        Build();
        cMeterHubDriver* const driver = Driver(METER_MIX_POST_PEQ, 0, c.mSignalOnChange, c.mSignalAlways);
        if (c.mForce)
        {
            // Forcing overrides the flags given at creation, so even a driver made without signals
            // now reports each frame.
            driver->ForceSignalAllUpdates();
        }
        QSignalSpy changes(driver, &cMeterHubDriver::StateChanged);
        std::vector<int> values;
        for (int frame = 0; frame < 3; ++frame)
        {
            SendAll(0x1003, 504, -18432);
            values.push_back(driver->GetGainValue());
        }
        EXPECT_EQ(changes.count(), c.mSignals);
        EXPECT_EQ(values, std::vector<int>({-22527, -18432, -18432}));
        // A driver that signals reads values held for it, and one that does not reads the lookup
        // directly. Both must give the same series of values.
        EXPECT_EQ(driver->GetUseHeldValues(), c.mSignalOnChange || c.mSignalAlways || c.mForce);
    }
}

TEST_F(MeterHubTest, ADriversFractionsAndWordFollowItsRange)
{
    cMeterHubDriver* const driver = Driver(METER_MIX_POST_FADER, 0, false, false, -18432, 0);
    struct sCase
    {
        GAIN mGain;
        float mFraction;
    };
    // The fraction is the distance from the bottom over the whole range: -9216 lies 9216 above
    // -18432, half of 18432. Gains outside the range are limited to 0 and 1.
    const sCase cases[] = {{-18432, 0.0f}, {0, 1.0f}, {-9216, 0.5f}, {-32767, 0.0f}, {2560, 1.0f}};
    for (const sCase& c : cases)
    {
        EXPECT_FLOAT_EQ(driver->GetFloatForGAIN(c.mGain), c.mFraction) << c.mGain;
    }
    EXPECT_EQ(driver->GetBottomOfMeter(), -18432);
    EXPECT_EQ(driver->property("topOfMeter").toInt(), 0);

    SendAll(0x1003, 504, -9216);
    // The value sits in the low word and the peak in the high one, here 0xDC00A801. The step
    // through UWORD drops the sign extension, which would otherwise fill the peak's half with
    // ones.
    EXPECT_EQ(driver->GainPeak(), ULONG(UWORD(GAIN(-22527))) | ULONG(UWORD(GAIN(-9216))) << 16);
    const std::pair<float, float> pair = driver->FloatGainPeak();
    EXPECT_FLOAT_EQ(pair.first, 0.0f);
    EXPECT_FLOAT_EQ(pair.second, 0.5f);
    EXPECT_FLOAT_EQ(driver->property("peak").toFloat(), 0.5f);

    // A range with nothing in it gives no NaN.
    cMeterHubDriver* const empty = Driver(METER_MIX_POST_FADER, 1, false, false, -6000, -6000);
    cMeterHubDriver* const upsideDown = Driver(METER_MIX_POST_FADER, 2, false, false, 0, -18432);
    for (cMeterHubDriver* const odd : {empty, upsideDown})
    {
        // With bottom and top both at -6000, the gain -6000 is the 0/0 case and the other two
        // divide by zero; the reversed range has a negative span.
        for (GAIN gain : {GAIN(-32767), GAIN(-6000), GAIN(0)})
        {
            const float fraction = odd->GetFloatForGAIN(gain);
            EXPECT_FALSE(std::isnan(fraction));
            EXPECT_GE(fraction, 0.0f);
            EXPECT_LE(fraction, 1.0f);
        }
    }
}

TEST_F(MeterHubTest, DestroyingTheHubUnregistersItAndTakesItsDriversWithIt)
{
    // Taken from the hub directly, not through Driver(), so that no owning pointer of the fixture
    // deletes it a second time.
    cMeterHubDriver* const driver = Hub().GetHubDriver(METER_WEDGE, 0, -18432, 0, true, false);
    QPointer<cMeterHubDriver> watched(driver);
    // The handle is kept because the hub cannot be asked for it once it is gone.
    const UWORD handle = Hub().GetHandle();
    cMeterHub::DestroyInstance();
    EXPECT_EQ(cMeterHub::Instance(), nullptr);
    EXPECT_TRUE(watched.isNull());
    // A frame still queued for it reaches nobody.
    EXPECT_EQ(CaptureErrors([&] { Deliver(kLocalConnection, mPeer->GetHandle(), handle, 0x1007, QByteArray(128, 0)); })
                  .find("MeterHub"),
              std::string::npos);
    cMeterHub::DestroyInstance();
    cMeterHub::CreateInstance();
    EXPECT_NE(cMeterHub::Instance(), nullptr);
}
TEST_F(MeterHubTest, UpdatesFromAnotherThreadReachTheDriversOnTheirOwnThreadAndAreReadWhole)
{
    // A level rising on every frame, so that each update leaves every meter in a state of its own.
    constexpr int kFrames = 400;
    // The level runs from -18000 to -2040, inside the limits, and each step of 40 is far below the
    // allowed rise. From the second frame on, value and peak both equal the level.
    const auto level = [](int frame) { return -18000 + 40 * frame; };
    std::vector<cJVNetMessage> frames;
    // The frame after which a meter is in that state, as a single thread computes them.
    std::map<std::pair<int, int>, int> states = {{{-32767, -32767}, -1}};
    cMeterHubLookup reference(480);
    for (int frame = 0; frame < kFrames; ++frame)
    {
        cJVNetMessage message(2 * 480);
        message.mMethod = 0x1001;
        for (int meter = 0; meter < 480; ++meter)
        {
            message.SetDataBufferSWORD(GAIN(level(frame)), 2 * meter);
        }
        reference.ProcessMetering(message, 480);
        const cMeterHubLookup::sMeteringData entry = reference.ReadEntry(0);
        states.insert({{entry.value, entry.peak}, frame});
        frames.push_back(message);
    }
    // Every update must leave a state of its own, plus the one before the first frame. Otherwise
    // insert would drop a duplicate and a state could not be traced back to one frame.
    ASSERT_EQ(states.size(), size_t(kFrames + 1));
    cMeterHubDriver* const first = Driver(METER_INPUT_POST_DIGITAL_ATTENUATION, 0, false, false);
    cMeterHubDriver* const last = Driver(METER_INPUT_POST_DELAY, 95, false, false);
    cMeterHubDriver* const told = Driver(METER_INPUT_POST_DELAY, 95, false, true);
    int onOtherThreads = 0;
    int heardCount = 0;
    // Without a context object the lambda runs on whichever thread emits the signal, which is what
    // makes the thread check meaningful.
    QObject::connect(told, &cMeterHubDriver::StateChanged, [&] {
        ++heardCount;
        onOtherThreads += QThread::currentThread() == QCoreApplication::instance()->thread() ? 0 : 1;
    });
    // One read of an entry: value and peak of the same update, or -2 for a state no update leaves.
    const auto frameOf = [&](const cMeterHubDriver* driver) {
        // Both halves come from a single call; separate calls for value and peak could straddle
        // two updates and look torn.
        const ULONG word = driver->GainPeak();
        const auto found = states.find({GAIN(UWORD(word & 0xFFFF)), GAIN(UWORD(word >> 16))});
        return found != states.end() ? found->second : -2;
    };
    cMeterHubLookup* const lookup = Hub().GetLookup(0);
    std::atomic<bool> done{false};
    // The writer feeds the lookup directly, so the lookup and its drivers are what the two threads
    // share, with no message delivery in between.
    std::thread writer([&] {
        for (const cJVNetMessage& frame : frames)
        {
            lookup->ProcessMetering(frame, 480);
        }
        done = true;
    });
    int torn = 0;
    int behind = 0;
    while (!done)
    {
        // The block's first meter, then its last: the last can be no older, as the block is published whole.
        const int firstFrame = frameOf(first);
        // The order of the two reads matters: with the last meter read first, an update in between
        // would make it look behind without any fault in the publishing.
        const int lastFrame = frameOf(last);
        torn += firstFrame == -2 || lastFrame == -2 ? 1 : 0;
        behind += lastFrame < firstFrame ? 1 : 0;
        QCoreApplication::processEvents();
    }
    writer.join();
    // Notifications may still be queued when the writer ends. All 400 must arrive, so none may be
    // merged with another.
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return heardCount == kFrames;
    }));
    EXPECT_EQ(onOtherThreads, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(frameOf(told), kFrames - 1);
}
} // namespace
