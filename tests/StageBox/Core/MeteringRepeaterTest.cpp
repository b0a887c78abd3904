/*
 * Feeds metering frames to the touch-screen repeater and checks what its subscribers receive. A
 * frame arrives as one message from the source object; the repeater splits it by record and
 * position into meter points, applies rise, fall and peak hold, and sends each point on its own
 * method. kFrames describes the expected layout, MethodOf the expected method, and the fixture's
 * Send helpers clear the listener first so that a test sees only the answer to its last message.
 * Other tests cover load shedding by queue length, peak indicators, the two selected strips,
 * stored settings and the links to the sources.
 */
#include "Common/MeteringRepeater.h"
#include "Common/MeteringUtility.h"
#include "Common/TouchScreenMeteringRepeater.h"
#include "JVNet/Core/Convert.h"
#include "tests/StageBox/Core/EngineNeighbourFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace nEngineNeighbourTest;

namespace
{
typedef cMeteringRepeater R;

struct sFrame
{
    UWORD mMethod;
    int mRecords;
    // The meter type at each position of a record; its size is the number of values per record.
    std::vector<int> mTypes;
};

// The frames of the metering sources as the repeater reads them: per record, one value per type.
const std::vector<sFrame> kFrames = {
    {0x1000, 96, {2, 1, 3, 4, 5}},
    {0x1001, 96, {6, 7, 8, 9}},
    {0x1002, 56, {10, 11, 12, 13, 14, 15, 16, 17, 18}},
    {0x1004, 32, {48, 49, 50, 51, 52, 53, 54, 55, 56, 57}},
    {0x1005, 32, {58, 59, 60, 61, 62, 63, 64, 65}},
    {0x1006, 8, {23, 22, 47, 21, 19, 20, 66, 67}},
    {0x1007, 16, {24, 25, 26, 27, 28, 29, 30}},
    {0x1008, 16, {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46}},
};

const sFrame& FrameOf(UWORD method)
{
    for (const sFrame& frame : kFrames)
    {
        if (frame.mMethod == method)
        {
            return frame;
        }
    }
    // A method without an entry falls back to the first frame, so callers have to pass one that is
    // listed.
    return kFrames[0];
}

bool IsPassThrough(int type)
{
    // These types are sent as a value and a marker byte, without ballistics or a peak. The list
    // has to agree with the kinds that cMeteringUtility gives, since the expected message format
    // is chosen from it.
    return type == 8 || type == 9 || type == 18 || (type >= 31 && type <= 46) || (type >= 52 && type <= 55) ||
           (type >= 60 && type <= 63);
}

// The repeater method of a meter point: the FX unit outputs by their own rule, the rest from the
// meter-point table's method of number 0 (the monitor frame carries eight of every monitor type,
// beyond the in-ear and wedge types' two meter points).
UWORD MethodOf(int type, int number)
{
    if (type >= 31 && type <= 46)
    {
        // Number 3 of type 40 gives 0x1A39 + 48 + 9 = 0x1A72. GetParamPoint cannot supply this,
        // because types 39 to 46 have a count of 0 there.
        return UWORD(0x1A39 + 16 * number + (type - 31));
    }
    // Number 5 of type 19 gives 0x18C4 + 5 = 0x18C9. Asked for directly it would be answered as
    // number 0, since the type has a count of 2.
    return UWORD(cMeteringUtility::GetParamPoint(eMeterType(type), 0) + number);
}

QByteArray Words(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
    {
        bytes.append(char(UWORD(value) >> 8));
        bytes.append(char(UWORD(value) & 0xFF));
    }
    return bytes;
}

QByteArray Meter(int level, int peak)
{
    return Words({level, peak});
}

QByteArray PassThrough(int value, int marker = 0)
{
    // Three bytes: the value, high byte first, and a marker. The marker is 1 on the first message
    // after a strip selection and 0 on ordinary values.
    return Words({value}) + QByteArray(1, char(marker));
}

// A frame whose value at (record, position) is value(record, position).
QByteArray FrameBytes(const sFrame& frame, const std::function<int(int, int)>& value)
{
    QByteArray bytes;
    // Records are the outer loop, so all values of input 0 come before those of input 1. The first
    // frame has 96 * 5 words, or 960 bytes.
    for (int r = 0; r < frame.mRecords; ++r)
    {
        for (size_t p = 0; p < frame.mTypes.size(); ++p)
        {
            bytes += Words({value(r, int(p))});
        }
    }
    return bytes;
}

class MeteringRepeaterTest : public cEngineNeighbourFixture
{
protected:
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        mRepeater = &Make<cTouchScreenMeteringRepeater>(cTouchScreenMeteringRepeater::kName, *mStorage);
        mListener = &Make<cRecordingObject>("Meter Listener");
        mSource = &Make<cRecordingObject>("Metering Sources", 10);
        // The source mainly serves as a sender. Since it does not pass messages on, the fillers
        // that FillQueue addresses to it end there.
        mSource->mPassToBase = false;
    }

    // The listener takes method m of the repeater on its own method m.
    void Listen(UWORD method, bool sync = false)
    {
        // The base class must see the listener's messages while it subscribes; afterwards they are
        // only recorded.
        mListener->mPassToBase = true;
        Subscribe(*mRepeater, kLocalConnection, mListener->GetHandle(), method, method, sync);
        mListener->mPassToBase = false;
    }
    void ListenRange(UWORD first, UWORD last)
    {
        for (UWORD method = first; method <= last; ++method)
        {
            Listen(method);
        }
    }
    void Send(UWORD method, const QByteArray& data)
    {
        // Clearing first means that counts after a Send cover this one message and what it set
        // off.
        mListener->mReceived.clear();
        Deliver(kLocalConnection, mSource->GetHandle(), mRepeater->GetHandle(), method, data);
    }
    void SendFrame(UWORD method, const std::function<int(int, int)>& value)
    {
        Send(method, FrameBytes(FrameOf(method), value));
    }
    // A step of 32767 lets a level reach its new value in one frame, even from the floor of
    // -32767, so tests that use it can expect the sent value at once.
    void SetRiseStep(int gain) { Send(R::RISE_STEP, Words({GainToUWORD(SWORD(gain))})); }
    // What the listener received, by method (the last message of each).
    std::map<UWORD, QByteArray> Received() const
    {
        std::map<UWORD, QByteArray> received;
        for (const sReceivedMessage& message : mListener->mReceived)
        {
            // A later message on the same method replaces the earlier one, so duplicates do not
            // show here; CountOf finds them.
            received[message.mMethod] = message.mData;
        }
        return received;
    }
    int CountOf(UWORD method) const
    {
        int count = 0;
        for (const sReceivedMessage& message : mListener->mReceived)
        {
            count += message.mMethod == method;
        }
        return count;
    }
    // Messages queued for the sink and left waiting in the router's buffer.
    void FillQueue(int count)
    {
        cJVNetMessage filler = MakeMessage(kLocalConnection, mSource->GetHandle(), mSource->GetHandle(), 0x1000);
        for (int i = 0; i < count; ++i)
        {
            gRegistryRouter->AddMessageToMessageBuffer(filler);
        }
    }
    // Sends a frame ahead of count waiting messages.
    void SendFrameBehind(int count, UWORD method, const std::function<int(int, int)>& value)
    {
        mListener->mReceived.clear();
        FillQueue(count);
        // Putting the frame in front means that exactly count messages are still waiting when the
        // repeater handles it. That makes the limits testable to a single message.
        gRegistryRouter->PrependLocalMessage(MakeMessage(kLocalConnection, mSource->GetHandle(),
                                                         mRepeater->GetHandle(), method,
                                                         FrameBytes(FrameOf(method), value)));
        DeliverAll();
    }

    cTouchScreenMeteringRepeater* mRepeater = nullptr;
    cRecordingObject* mListener = nullptr;
    cRecordingObject* mSource = nullptr;
};
} // namespace

// ---------------------------------------------------------------- ballistics

TEST_F(MeteringRepeaterTest, BallisticsRiseFallAndHoldThePeakAsSet)
{
    struct sStep
    {
        int mValue;
        int mLevel;
        int mPeak;
    };
    struct sCase
    {
        const char* mWhat;
        // Steps are in 1/256 dB per frame, so 10240 is 40 dB and -384 is 1.5 dB. The hold counts
        // frames.
        int mRise;
        int mFall;
        int mHold;
        std::vector<sStep> mSteps;
    };
    // In the first case the level climbs from -32767 by 10240 per frame to -22527 and -12287,
    // stops at the value -1000 and then falls by 384 to -1384. The peak follows the incoming value
    // and not the ramped level, so it is 0 from the first frame. When a hold runs out, the peak
    // drops to the current value.
    const sCase cases[] = {
        {"defaults: 40 dB up, 1.5 dB down per frame",
         10240, -384, 25,
         {{0, -22527, 0}, {0, -12287, 0}, {-1000, -2047, 0}, {-1000, -1000, 0}, {-5000, -1384, 0}}},
        {"rises and falls at once", 32767, -32767, 25, {{-100, -100, -100}, {-9000, -9000, -100}, {-50, -50, -50}}},
        {"a hold of 0 keeps the highest value", 32767, -32767, 0,
         {{-100, -100, -100}, {-9000, -9000, -100}, {-9000, -9000, -100}, {-200, -200, -100}}},
        {"a hold of 1 lets go on the next lower frame", 32767, -32767, 1,
         {{-100, -100, -100}, {-9000, -9000, -9000}, {-9500, -9500, -9500}, {-9000, -9000, -9000}}},
        {"a hold of 2 lets go on the second", 32767, -32767, 2,
         {{-100, -100, -100}, {-9000, -9000, -100}, {-9500, -9500, -9500}}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        Send(R::RISE_STEP, Words({GainToUWORD(SWORD(c.mRise))}));
        Send(R::FALL_STEP, Words({GainToUWORD(SWORD(c.mFall))}));
        Send(R::PEAK_HOLD_COUNT, Words({c.mHold}));
        // Fresh data for each case, so that levels, peaks and hold counts start again while the
        // repeater keeps only the new settings.
        R::sMeteringData data;
        for (const sStep& step : c.mSteps)
        {
            mRepeater->RampMeter(data, SWORD(step.mValue));
            EXPECT_EQ(step.mLevel, data.mLevel) << step.mValue;
            EXPECT_EQ(step.mPeak, data.mPeak) << step.mValue;
        }
    }
}

TEST_F(MeteringRepeaterTest, EveryFrameDecodesToItsMeterPointsAsItsTableSays)
{
    for (const sFrame& frame : kFrames)
    {
        for (int r = 0; r < frame.mRecords; ++r)
        {
            for (int type : frame.mTypes)
            {
                Listen(MethodOf(type, r));
            }
        }
    }
    SetRiseStep(32767);
    // Makes every value in a frame unique, since a frame has fewer than 100 records: record 3,
    // position 1 gives -203. A swapped record or position then shows as a wrong value.
    const auto value = [](int r, int p) { return -100 * (p + 1) - r; };
    for (const sFrame& frame : kFrames)
    {
        SCOPED_TRACE(frame.mMethod);
        SendFrame(frame.mMethod, value);
        const std::map<UWORD, QByteArray> received = Received();
        size_t meters = 0;
        for (int r = 0; r < frame.mRecords; ++r)
        {
            for (size_t p = 0; p < frame.mTypes.size(); ++p)
            {
                const int type = frame.mTypes[p];
                const int v = value(r, int(p));
                // Type 47 has a level but no peak of its own, so its peak word stays at the floor.
                const QByteArray expected =
                    IsPassThrough(type) ? PassThrough(v) : type == 47 ? Meter(v, -32767) : Meter(v, v);
                const auto it = received.find(MethodOf(type, r));
                ASSERT_NE(received.end(), it) << "type " << type << " number " << r;
                EXPECT_EQ(expected.toHex().toStdString(), it->second.toHex().toStdString())
                    << "type " << type << " number " << r;
                ++meters;
            }
        }
        // The map counts distinct methods and the list counts messages. Both have to equal the
        // number of values, which rules out both extra methods and double sends.
        EXPECT_EQ(meters, received.size());
        EXPECT_EQ(meters, mListener->mReceived.size());
    }
    EXPECT_EQ(0u, mRepeater->GetSkippedFrames());
    EXPECT_EQ("", mErrors.Take());
}

// A frame's meters reach every subscriber in the frame's own order, then the frame itself, then
// what the frame brings after it (the input indicators follow input frame 2).
TEST_F(MeteringRepeaterTest, EverySubscriberGetsAFramesMetersInFrameOrderThenTheFrame)
{
    auto& second = Make<cRecordingObject>("Second Meter Listener");
    // The full expected order: 480 meters and frame 0x1000, then 384 meters and frame 0x1001, then
    // 96 indicators, 962 messages in all.
    std::vector<UWORD> methods;
    for (UWORD frame : {UWORD(0x1000), UWORD(0x1001)})
    {
        for (int r = 0; r < FrameOf(frame).mRecords; ++r)
        {
            for (int type : FrameOf(frame).mTypes)
            {
                methods.push_back(MethodOf(type, r));
            }
        }
        methods.push_back(frame);
    }
    for (UWORD i = 0; i < 96; ++i)
    {
        methods.push_back(UWORD(R::INPUT_PEAK_INDICATORS + i));
    }
    for (UWORD method : methods)
    {
        Listen(method);
        Subscribe(*mRepeater, kLocalConnection, second.GetHandle(), method, method);
    }
    SetRiseStep(32767);
    second.mReceived.clear();
    SendFrame(0x1000, [](int, int) { return -100; });
    // The next send clears the listener, so its first part is copied. The second listener is not
    // cleared and collects both frames in one list.
    std::vector<sReceivedMessage> first = mListener->mReceived;
    SendFrame(0x1001, [](int, int) { return -100; });
    first.insert(first.end(), mListener->mReceived.begin(), mListener->mReceived.end());
    EXPECT_EQ(methods, Methods(first));
    EXPECT_EQ(methods, Methods(second.mReceived));
    EXPECT_EQ(Meter(-100, -100), first[0].mData);
    // Index 480 follows the 96 * 5 meters, so it is the frame itself.
    EXPECT_EQ(960, first[480].mData.size());
    EXPECT_EQ(QByteArray(1, 1), first.back().mData);
}

TEST_F(MeteringRepeaterTest, AFrameOfTheWrongLengthIsCountedAndNeverDecoded)
{
    Listen(0x100B); // input 0 post preamp
    Listen(R::INPUT_FRAME_1);
    SetRiseStep(32767);
    const QByteArray good = FrameBytes(FrameOf(0x1000), [](int, int) { return -600; });
    // One word short, one word too long, and empty.
    for (const QByteArray& bad : {good.left(958), good + QByteArray(2, 0), QByteArray()})
    {
        SCOPED_TRACE(bad.size());
        Send(R::INPUT_FRAME_1, bad);
        EXPECT_EQ(0, CountOf(0x100B));
        // Mirrored repeaters still get the frame as it came.
        EXPECT_EQ(1, CountOf(R::INPUT_FRAME_1));
    }
    EXPECT_EQ(3u, mRepeater->GetMalformedFrames());
    EXPECT_EQ(1, mErrors.Count("frame 0x1000 of 958 bytes, 960 expected"));
    // A pass-through type keeps no level or peak, so there is no entry to return. The entry of
    // type 2 exists and must still be at the floor after the bad frames.
    EXPECT_EQ(nullptr, mRepeater->GetMeteringData(eMeterType(8), 0));
    EXPECT_EQ(-32767, mRepeater->GetMeteringData(eMeterType(2), 0)->mLevel);
    Send(R::INPUT_FRAME_1, good);
    EXPECT_EQ(Meter(-600, -600), Received()[0x100B]);
    mErrors.Take();
}

// ---------------------------------------------------------------- shedding

TEST_F(MeteringRepeaterTest, AboveFifteenThousandWaitingTheCycleIsShedUntilTheNextInputFrameOne)
{
    SetRiseStep(32767);
    Listen(0x100B);
    Listen(0x1364 - 0x1364 + 0x136B); // mix 0 post digital attenuation
    Listen(R::INPUT_PEAK_INDICATORS);
    Listen(R::SILENT_METER);
    const auto loud = [](int, int) { return -100; };

    // Exactly 15000 waiting messages are still accepted; one more starts the shedding below.
    SendFrameBehind(15000, 0x1000, loud);
    EXPECT_FALSE(mRepeater->GetOverloaded());
    EXPECT_EQ(1, CountOf(0x100B));

    SendFrameBehind(15001, 0x1000, [](int, int) { return -50; });
    EXPECT_TRUE(mRepeater->GetOverloaded());
    EXPECT_EQ(0, CountOf(0x100B));
    EXPECT_EQ(1u, mRepeater->GetSkippedFrames());
    // The rest of the cycle is shed even with an empty queue; indicators and the silent meter still go.
    SendFrame(0x1001, loud);
    // The indicator lights from the -100 stored by the first frame. Input indicators go out after
    // input frame 2, which is being sent here for the first time.
    EXPECT_EQ(1, CountOf(R::INPUT_PEAK_INDICATORS));
    SendFrame(0x1002, loud);
    EXPECT_EQ(0, CountOf(0x136B));
    EXPECT_EQ(1, CountOf(R::SILENT_METER));
    EXPECT_EQ(3u, mRepeater->GetSkippedFrames());
    // The stored level is still -100 and not -50, so the shed frame left the entries untouched.
    EXPECT_EQ(-100, mRepeater->GetMeteringData(eMeterType(2), 0)->mLevel);

    // The next cycle with a short queue decodes again.
    SendFrame(0x1000, [](int, int) { return -70; });
    EXPECT_FALSE(mRepeater->GetOverloaded());
    EXPECT_EQ(Meter(-70, -70), Received()[0x100B]);
    EXPECT_EQ(3u, mRepeater->GetSkippedFrames());
}

TEST_F(MeteringRepeaterTest, AboveTwentyFiveThousandWaitingAnyFrameIsSkipped)
{
    SetRiseStep(32767);
    Listen(0x136B);
    Listen(R::PROCESSED_RTA_OUT);
    SendFrame(0x1000, [](int, int) { return -100; });
    // The 15000 limit is applied at input frame 1 only. In a cycle that began with a short queue,
    // a mix frame is still decoded with 25000 messages waiting.
    SendFrameBehind(25000, 0x1002, [](int, int) { return -100; });
    EXPECT_EQ(1, CountOf(0x136B));
    SendFrameBehind(25001, 0x1002, [](int, int) { return -100; });
    EXPECT_EQ(0, CountOf(0x136B));
    // This limit drops the single frame without marking the rest of the cycle as overloaded.
    EXPECT_FALSE(mRepeater->GetOverloaded());
    mListener->mReceived.clear();
    // The RTA message has no layout in kFrames, so it is put in front of the queue by hand. It
    // obeys the same limit and is counted as a skipped frame.
    FillQueue(25001);
    gRegistryRouter->PrependLocalMessage(
        MakeMessage(kLocalConnection, mSource->GetHandle(), mRepeater->GetHandle(), R::PROCESSED_RTA, Words({1, 2})));
    DeliverAll();
    EXPECT_EQ(0, CountOf(R::PROCESSED_RTA_OUT));
    EXPECT_EQ(2u, mRepeater->GetSkippedFrames());
}

// ---------------------------------------------------------------- indicators and selected strips

TEST_F(MeteringRepeaterTest, PeakIndicatorsLightAboveMinusThreeDecibelsAndAreSentOnChange)
{
    SetRiseStep(32767);
    // With a hold of 1 a peak drops on the next lower frame, so one case's peak does not last into
    // the next.
    Send(R::PEAK_HOLD_COUNT, Words({1}));
    Listen(R::INPUT_PEAK_INDICATORS + 7);
    Listen(R::MIX_PEAK_INDICATORS + 3);
    Listen(R::FX_SEND_PEAK_INDICATORS + 2);
    Listen(R::FX_RETURN_PEAK_INDICATORS + 2);
    struct sCase
    {
        const char* mWhat;
        UWORD mFrame;
        int mRecord;
        int mPosition;
        int mValue;
        UWORD mIndicator;
        int mSent; // -1: nothing sent
    };
    // The limit is -3 * 256 = -768, and a value has to be above it. Cases run in order and build
    // on the state left before. The indicator follows the peak, not the level: in the sixth case
    // the level of the mix has only fallen from -10 to -394, still above the limit, yet the
    // indicator goes dark because the peak has dropped.
    const sCase cases[] = {
        {"input at -3 dB stays dark", 0x1000, 7, 0, -768, R::INPUT_PEAK_INDICATORS + 7, -1},
        {"input post delay just above", 0x1000, 7, 4, -767, R::INPUT_PEAK_INDICATORS + 7, 1},
        {"input still lit: nothing", 0x1000, 7, 4, -767, R::INPUT_PEAK_INDICATORS + 7, -1},
        {"input goes dark", 0x1000, 7, 4, -9000, R::INPUT_PEAK_INDICATORS + 7, 0},
        {"mix post GEQ", 0x1002, 3, 3, -10, R::MIX_PEAK_INDICATORS + 3, 1},
        {"mix post mix matrix is not looked at", 0x1002, 3, 1, 0, R::MIX_PEAK_INDICATORS + 3, 0},
        {"FX send right", 0x1007, 2, 1, 0, R::FX_SEND_PEAK_INDICATORS + 2, 1},
        {"FX return after EQ right", 0x1007, 2, 6, 0, R::FX_RETURN_PEAK_INDICATORS + 2, 1},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // The input frame's indicators follow frame 2, the mix's the mix frame, the FX's the FX frame.
        SendFrame(c.mFrame, [&](int r, int p) { return r == c.mRecord && p == c.mPosition ? c.mValue : -20000; });
        if (c.mFrame == 0x1000)
        {
            SendFrame(0x1001, [](int, int) { return -20000; });
        }
        if (c.mSent < 0)
        {
            EXPECT_EQ(0, CountOf(c.mIndicator));
        }
        else
        {
            ASSERT_EQ(1, CountOf(c.mIndicator));
            EXPECT_EQ(QByteArray(1, char(c.mSent)), Received()[c.mIndicator]);
        }
    }
}

TEST_F(MeteringRepeaterTest, TheSelectedStripsMetersComeFromTheStoredEntries)
{
    SetRiseStep(32767);
    // Inputs 94 and up count as stereo, so the test can select a stereo and a mono strip without a
    // real configuration.
    mRepeater->SetStereoLookup([](SLONG type, UBYTE number) { return type == 1 && number >= 94; });
    ListenRange(0x18E6, 0x1901);
    ListenRange(0x199C, 0x19A1);
    // Input type 1 at -100 - input, so that each side can be told apart.
    SendFrame(0x1000, [](int r, int p) { return p == 1 ? -100 - r : -20000; });

    struct sCase
    {
        const char* mWhat;
        UBYTE mSelector;
        UBYTE mStripType;
        UBYTE mNumber;
        std::map<UWORD, QByteArray> mExpected; // a selection of what arrives
        std::vector<UWORD> mAbsent;
        int mFlagA; // the strip's 0x199C byte
    };
    // The second selector's method lies one above the first's, and the right side two above the
    // left: 0x18FA and 0x18FC for the first selector, 0x18FB and 0x18FD for the second.
    const sCase cases[] = {
        {"stereo input 94 takes its right side from 95", 0, 1, 94,
         {{0x18FA, Meter(-194, -194)}, {0x18FC, Meter(-195, -195)}}, {0x18FB}, 1},
        {"mono input 3 on the second selector", 1, 1, 3,
         {{0x18FB, Meter(-103, -103)}}, {0x18FD}, 1},
        {"stereo mix 55 has no right side: nothing", 0, 3, 55, {}, {0x18FA, 0x18EC}, 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        Send(UWORD(R::CHANNEL_SELECT + c.mSelector), QByteArray(1, char(c.mStripType)) + QByteArray(1, 0) +
                                                          QByteArray(1, char(c.mNumber)));
        // A new selection starts its gain-reduction meters with the first-value marker.
        EXPECT_EQ(PassThrough(0, 1), Received()[UWORD(0x18E6 + c.mSelector)]);
        // Strips that are not tested stay out of the way.
        Send(UWORD(R::CHANNEL_SELECT + (1 - c.mSelector)), QByteArray(3, 0));
        // The FX channel frame makes the strips send. Their levels come from the entries stored by
        // the single input frame sent before the loop, so a selection made later still finds them.
        SendFrame(0x1007, [](int, int) { return -20000; });
        const std::map<UWORD, QByteArray> received = Received();
        for (const auto& expected : c.mExpected)
        {
            const auto it = received.find(expected.first);
            ASSERT_NE(received.end(), it) << std::hex << expected.first;
            EXPECT_EQ(expected.second.toHex().toStdString(), it->second.toHex().toStdString())
                << std::hex << expected.first;
        }
        for (UWORD absent : c.mAbsent)
        {
            EXPECT_EQ(0u, received.count(absent)) << std::hex << absent;
        }
        // Both strips send the six indicator bytes each cycle, the second strip last.
        EXPECT_EQ(2, CountOf(0x19A1));
        std::vector<QByteArray> flags;
        for (const sReceivedMessage& message : mListener->mReceived)
        {
            if (message.mMethod == 0x199C)
            {
                flags.push_back(message.mData);
            }
        }
        ASSERT_EQ(2u, flags.size());
        // The first strip sends before the second, so the order of arrival matches the selector
        // number.
        EXPECT_EQ(QByteArray(1, char(c.mFlagA)), flags[c.mSelector]);
    }
}

TEST_F(MeteringRepeaterTest, AGainReductionOfTheSelectedInputIsCopiedToItsStrip)
{
    ListenRange(0x18E6, 0x18ED);
    Send(R::CHANNEL_SELECT + 1, QByteArray(1, 1) + QByteArray(1, 0) + QByteArray(1, 9));
    // Positions 2 and 3 hold types 8 and 9, so input 9 carries -256 * 3 = -768 and -256 * 4 =
    // -1024 there. They appear on the second selector's methods, one above the first selector's,
    // which stays silent.
    SendFrame(0x1001, [](int r, int p) { return r == 9 ? -256 * (p + 1) : 0; });
    EXPECT_EQ(PassThrough(-768), Received()[0x18E7]);
    EXPECT_EQ(PassThrough(-1024), Received()[0x18EB]);
    EXPECT_EQ(0, CountOf(0x18E6));
}

// ---------------------------------------------------------------- resets, status and edges

TEST_F(MeteringRepeaterTest, APeakResetClearsHeldPeaksButNotThoseOfDynamics64AndThePAFLBuses)
{
    SetRiseStep(32767);
    // Levels now fall at once, and the hold of 0 set next keeps peaks without limit. A peak that
    // drops after this can only have been cleared by the reset.
    Send(R::FALL_STEP, Words({GainToUWORD(-32767)}));
    Send(R::PEAK_HOLD_COUNT, Words({0}));
    Listen(MethodOf(64, 0));
    Listen(MethodOf(65, 0));
    Listen(MethodOf(66, 0));
    Listen(MethodOf(23, 0));
    SendFrame(0x1005, [](int, int) { return -100; });
    SendFrame(0x1006, [](int, int) { return -100; });
    Send(R::PEAK_HOLD_RESET, QByteArray());
    SendFrame(0x1005, [](int, int) { return -5000; });
    // The level shows the new value in both groups; only the peak word tells whether the reset
    // reached a type. Types 64 and 66 keep -100, while 65 and 23 take the new -5000.
    EXPECT_EQ(Meter(-5000, -100), Received()[MethodOf(64, 0)]);
    EXPECT_EQ(Meter(-5000, -5000), Received()[MethodOf(65, 0)]);
    SendFrame(0x1006, [](int, int) { return -5000; });
    EXPECT_EQ(Meter(-5000, -100), Received()[MethodOf(66, 0)]);
    EXPECT_EQ(Meter(-5000, -5000), Received()[MethodOf(23, 0)]);
}

TEST_F(MeteringRepeaterTest, TheStatusCarriesGainWordsAndAnotherVersionChangesNothing)
{
    Listen(R::RISE_STEP);
    Listen(R::FALL_STEP);
    Listen(R::PEAK_HOLD_COUNT);
    mListener->mReceived.clear();
    Deliver(kLocalConnection, mListener->GetHandle(), mRepeater->GetHandle(), M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(1u, mListener->mReceived.size());
    EXPECT_EQ(M_REPLY_OK, mListener->mReceived[0].mMethod);
    // Version 1, then rise, fall and hold as words. Gain words lie 0x8000 above the value: 10240
    // gives 0xA800 and -384 gives 0x7E80; the last word, 0x0019, is the hold of 25.
    EXPECT_EQ("01a8007e800019", mListener->mReceived[0].mData.toHex().toStdString());

    // The version byte differs, so the whole status has to be refused: no setting changes and no
    // subscriber hears of it.
    Send(M_ALL_SET_CURRENT_STORE, QByteArray(1, 2) + Words({0xFFFF, 0, 3}));
    EXPECT_EQ(1, mErrors.Count("Surface Metering Repeater - Mismatch version numbers"));
    EXPECT_EQ(10240, mRepeater->GetRiseStep());
    EXPECT_TRUE(mListener->mReceived.empty());

    // The outer gain words map to the ends of the range: 0xFFFF to 32767, and 0 to -32767 and not
    // -32768. Accepted settings are also sent to their subscribers.
    Send(M_ALL_SET_CURRENT_STORE, QByteArray(1, 1) + Words({0xFFFF, 0, 3}));
    EXPECT_EQ(32767, mRepeater->GetRiseStep());
    EXPECT_EQ(-32767, mRepeater->GetFallStep());
    EXPECT_EQ(3, mRepeater->GetPeakHoldCount());
    EXPECT_EQ(Words({0xFFFF}), Received()[R::RISE_STEP]);
    EXPECT_EQ(Words({0}), Received()[R::FALL_STEP]);
    EXPECT_EQ(Words({3}), Received()[R::PEAK_HOLD_COUNT]);

    Send(M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, QByteArray());
    EXPECT_EQ(10240, mRepeater->GetRiseStep());
    EXPECT_EQ(Words({0xA800}), Received()[R::RISE_STEP]);
    mErrors.Take();
}

TEST_F(MeteringRepeaterTest, EdgesOfTheMethodTable)
{
    Listen(R::UNUSED_FRAME);
    Listen(R::HOOK_BYTE);
    Send(R::UNUSED_FRAME, QByteArray(10, 0));
    Send(R::HOOK_BYTE, QByteArray(1, 5));
    EXPECT_TRUE(mListener->mReceived.empty());

    // A mix frame also sends the meter that always reads off.
    Listen(R::SILENT_METER);
    Listen(R::SILENT_BYTE);
    // All values are at 0 dB, the loudest case, to show that the silent meter and byte do not
    // depend on the frame's content.
    SendFrame(0x1002, [](int, int) { return 0; });
    EXPECT_EQ(Meter(-32767, -32767), Received()[R::SILENT_METER]);
    EXPECT_EQ(QByteArray(1, 0), Received()[R::SILENT_BYTE]);

    // A ballistics value without its word is refused.
    Send(R::RISE_STEP, QByteArray(1, 1));
    EXPECT_EQ(10240, mRepeater->GetRiseStep());
    EXPECT_EQ(1, mErrors.Count("needs a 16-bit value"));

    // New subscribers with send-current-value get the ballistics and indicator states.
    mListener->mReceived.clear();
    // Subscribing with sync set must bring the current value without a change. -384 is expected as
    // the gain word 0x7E80.
    Listen(R::FALL_STEP, true);
    Listen(R::INPUT_PEAK_INDICATORS + 95, true);
    EXPECT_EQ(Words({0x7E80}), Received()[R::FALL_STEP]);
    EXPECT_EQ(QByteArray(1, 0), Received()[R::INPUT_PEAK_INDICATORS + 95]);
    mErrors.Take();
}

TEST_F(MeteringRepeaterTest, BallisticsSurviveARestartThroughTheStorage)
{
    Send(R::RISE_STEP, Words({GainToUWORD(1234)}));
    Send(R::PEAK_HOLD_COUNT, Words({7}));
    CloseStorage();
    OpenStorage();
    // A repeater made under the same name on the reopened storage has to read back what the first
    // one saved.
    auto& again = Make<cTouchScreenMeteringRepeater>(cTouchScreenMeteringRepeater::kName, *mStorage);
    EXPECT_EQ(1234, again.GetRiseStep());
    // The fall step was never changed, so it comes back with its default.
    EXPECT_EQ(-384, again.GetFallStep());
    EXPECT_EQ(7, again.GetPeakHoldCount());
}

TEST_F(MeteringRepeaterTest, AssignmentsLinkTheFramesAndOneSelectorOnAHalfSizeConsole)
{
    struct sCase
    {
        eUnitType mUnit;
        int mSecondSelectorLinks;
    };
    for (const sCase& c : {sCase{TRELON_HALF, 0}, sCase{TRELON_FULL, 1}})
    {
        SCOPED_TRACE(int(c.mUnit));
        // The selectors carry the names that CreateAssignments looks up, so they have to exist
        // before it is called.
        auto& first = Make<cRecordingObject>("Control Surface Channel Selector 01", 0x100);
        auto& second = Make<cRecordingObject>("Control Surface Channel Selector 02", 0x100);
        first.mPassToBase = true;
        second.mPassToBase = true;
        mSource->mPassToBase = true;
        mRepeater->CreateAssignments("Metering Sources", 0, false, c.mUnit);
        // Links are made over several ticks, so the loop runs until the builder is idle with
        // nothing queued. The limit of 1000 rounds turns a stalled builder into a failed check
        // instead of an endless loop.
        for (int round = 0; round < 1000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++round)
        {
            Tick();
        }
        EXPECT_EQ(1, first.GetNumberOfInformListItems(0x10DA));
        EXPECT_EQ(c.mSecondSelectorLinks, second.GetNumberOfInformListItems(0x10DA));
        for (UWORD method = 0x1001; method <= 0x1009; ++method)
        {
            EXPECT_EQ(1, mSource->GetNumberOfInformListItems(method)) << std::hex << method;
        }
        // The second argument changes from 0 to 1, which takes the links away again, as the count
        // of 0 below shows.
        mRepeater->CreateAssignments("Metering Sources", 1, false, c.mUnit);
        for (int round = 0; round < 1000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++round)
        {
            Tick();
        }
        EXPECT_EQ(0, mSource->GetNumberOfInformListItems(0x1001));
        mSource->mPassToBase = false;
        {
            // The next round makes selectors of the same names, so these have to leave the
            // registry first. The lock is released at the end of the block, before DeliverAll
            // handles what is still queued.
            cSyscallMessagesPollLocker pollLock;
            first.Unregister();
            second.Unregister();
        }
        DeliverAll();
    }
    mErrors.Take();
}
