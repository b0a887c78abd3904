/*
 * Tests a channel gate through its messages, its settings and the words it writes to the signal
 * processor. The helpers build a gate through its driver, send it parameters or whole status
 * blocks, and compare the fifteen words recorded on the mocked hardware with values recomputed in
 * floating point by nGateReference. Gains count 256 units to the decibel. Until a gate's first
 * push a threshold is written at once; afterwards it is ramped over ticks, so tests either use a
 * fresh gate or start from MakePushedGate, which also empties the write record. Later tests cover
 * stereo pairs, storage across a restart, and the intermediate that stands between a control and
 * the gate.
 */
#include "StageBox/Core/Gate.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Convert.h"
#include "StageBox/Core/GateDriver.h"
#include "StageBox/Core/GateIntermediate.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr UWORD kReleaseType = 0x1000;
constexpr UWORD kThreshold = 0x1001;
constexpr UWORD kUpper = 0x1002;
constexpr UWORD kLower = 0x1003;
constexpr UWORD kAttack = 0x1004;
constexpr UWORD kHold = 0x1005;
constexpr UWORD kDepth = 0x1006;
constexpr UWORD kRelease = 0x1007;
constexpr UWORD kTiming = 0x1008;
constexpr UWORD kIn = 0x1009;
constexpr UWORD kFullData = 0x100C;
// The highest parameter id here. The test of the order of status notifications subscribes to every
// id from 0x1000 up to this one, so an id added above it would not be watched there.
constexpr UWORD kType = 0x100D;

// The types are expected to count from 0 in this order: the mTakenBy columns are indexed by the
// type value, and the reset test expects the byte 0 for the gate.
constexpr ULONG kGateType = nGate::GATE_GATE;
constexpr ULONG kDuckerType = nGate::GATE_DUCKER;
constexpr ULONG kDualType = nGate::GATE_DUAL_THRESHOLD_EXPANDER;
constexpr ULONG kSourceType = nGate::GATE_SOURCE_EXPANDER;

// ---------------------------------------------------------------- the words as the designers give them

namespace nGateReference
{
// The sample period is divided in single precision and only then widened. Dividing in double
// precision would give a slightly different period, enough to change low bits of the time words
// that are compared exactly.
const double T = double(1.0f / 96000.0f);
// 2 to the power 28, so 1.0 in this fixed-point scale is 0x10000000.
constexpr double kS28 = 268435456.0;

// Turns a scaled value into the 32-bit word: truncated toward zero, then the low four bits
// cleared. The cast through SLONG gives negative values their two's complement form. For example
// 37.9 becomes 37 and then 32, while -37.9 becomes -37 and then -48, because clearing the bits
// moves a negative number down. The value must fit a signed 32-bit integer.
ULONG Kept(double word)
{
    return ULONG(SLONG(std::trunc(word))) & ~0xFu;
}
// Time codes are logarithmic, 11 decades over 65536 steps from 1 microsecond at code 1. Code 22909
// gives 22908 * 11 / 65536 = 3.845 decades, which is 7 ms. Code 0 is kept apart because it means
// no time, not a step below 1 microsecond.
double Seconds(UWORD code)
{
    return code == 0 ? 0.0 : std::pow(10.0, (code - 1) * 11.0 / 65536.0) * 1e-6;
}
// Converts a threshold to the natural logarithm of its amplitude divided by 16. 5120 units are a
// factor of ten in amplitude, that is 20 dB, and 7690 is the threshold whose level comes out as 0;
// lower ones are negative.
double Level(SWORD threshold)
{
    return std::log(std::pow(10.0, (threshold - 7690) / 5120.0)) / 16.0;
}
ULONG Threshold(SWORD threshold)
{
    return Kept(Level(threshold) * kS28);
}
// The slope is 2 to the power 25 over the distance between the two levels. It fits a signed word
// only if the thresholds lie at least 556 units apart: 556 units are a level distance of 0.015628,
// just over the limit of 1/64. Equal thresholds would divide by zero, so the tests use a literal
// for those.
ULONG Slope(SWORD first, SWORD second)
{
    return Kept(33554432.0 / (Level(second) - Level(first)));
}
// The smoothing coefficient of a one-pole filter with this time constant. Code 0 must be caught
// first, since it would divide by zero seconds; it gives 0, so its complement becomes a full 1.0.
double K(UWORD code)
{
    return code == 0 ? 0.0 : std::exp(-T / Seconds(code));
}
ULONG KWord(UWORD code)
{
    return Kept(K(code) * kS28);
}
ULONG OneMinusKWord(UWORD code)
{
    return Kept((1.0 - K(code)) * kS28);
}
// A depth is an attenuation, so its sign is turned round: 5120 units, 20 dB, give ln(0.1) / 16,
// about -0.1439, a negative word. A negative depth gives a positive one.
ULONG Depth(SWORD depth)
{
    return Kept(std::log(std::pow(10.0, -depth / 5120.0)) / 16.0 * kS28);
}
// The time is cut to whole samples and multiplied by 16, which puts the count above the four bits
// that Kept clears, so no sample is lost. It holds only for times whose product fits a signed
// word; the longest hold is therefore tested against a literal.
ULONG Hold(UWORD code)
{
    return Kept(std::trunc(Seconds(code) / T) * 16.0);
}
} // namespace nGateReference

using tWords = std::array<ULONG, 15>;

// The soft detector curve every type writes, and the in word.
tWords WithCurve(tWords words)
{
    words[4] = 0x10000000;
    words[5] = 0x00000000;
    words[6] = 0xD0000000;
    words[7] = 0x20000000;
    return words;
}

// Takes every field in one fixed order. Several neighbours share a type, so swapped arguments
// would compile unnoticed; release in particular comes before attack.
sGateSettings Settings(ULONG type, GAIN threshold, GAIN upper, GAIN lower, GAIN depth, UWORD hold, ULONG releaseType,
                       UWORD release, UWORD attack, ULONG timing, bool in)
{
    sGateSettings s;
    s.mType = type;
    s.mThreshold = threshold;
    s.mUpperThreshold = upper;
    s.mLowerThreshold = lower;
    s.mDepth = depth;
    s.mHold = hold;
    s.mReleaseType = releaseType;
    s.mRelease = release;
    s.mAttack = attack;
    s.mTimingSelection = timing;
    s.mIn = in;
    return s;
}

// A version 3 status block of settings.
QByteArray Status(const sGateSettings& s, UBYTE version = 3)
{
    QByteArray block = Bytes({version, int(s.mType)});
    for (GAIN gain : {s.mThreshold, s.mUpperThreshold, s.mLowerThreshold, s.mDepth})
    {
        block += Word(UWORD(gain));
    }
    // The order here is part of the format: release type stands between hold and release, and
    // release before attack.
    block += Word(s.mHold) + Bytes({int(s.mReleaseType)}) + Word(s.mRelease) + Word(s.mAttack) +
             Bytes({int(s.mTimingSelection), s.mIn ? 1 : 0});
    return block;
}

QByteArray Gain(GAIN gain)
{
    return Word(GainToUWORD(gain));
}

// Adds gates, their recorded words and a second subscriber to the processing block fixture. The
// control's messages are read with Received() and those of the second subscriber with
// TakeParameters(Display()), which lets a test tell an answer to the sender from a notification to
// everyone.
class cGateTest : public cProcessingBlockFixture
{
protected:
    // Inputs count from 0 while the names count from 1: input 4 becomes "Gate, Input Channel 05".
    // Tests that look a gate up by name depend on that shift.
    cGateDriver& MakeDriver(UBYTE input)
    {
        return Make<cGateDriver>(input, Numbered("Gate, Input Channel %02d", input).c_str(), *mStorage,
                                 mInputProcessor.get(), mInputProcessor->GetGateParameterList(input));
    }
    cGate& MakeGate(UBYTE input = 4) { return *MakeDriver(input).GetGate(); }
    // A gate whose settings are pushed once, as the channel does when all engine objects exist.
    cGate& MakePushedGate(UBYTE input, const sGateSettings& settings)
    {
        cGate& gate = MakeGate(input);
        Send(gate, M_ALL_SET_CURRENT_STORE, Status(settings));
        gate.PushAllUnitSettings();
        mDSP.Clear();
        return gate;
    }
    // The fifteen words last written for an input's gate; 0xDEADBEEF for one never written.
    tWords Words(UBYTE input) const
    {
        tWords words{};
        const sGateParamAddressList* list = mInputProcessor->GetGateParameterList(input);
        for (size_t i = 0; i < words.size(); ++i)
        {
            // The fallback has low bits set that no expected word has, so a word that was never
            // written cannot pass for a correct one, not even for an expected 0.
            words[i] = mDSP.GetLastValueOr(FPGA_INPUT_PROCESSOR, list->mAddress[i], 0xDEADBEEF);
        }
        return words;
    }
    // Asks the gate by message instead of reading its settings, so before-and-after comparisons
    // also cover the reply path and all fields at once.
    QByteArray StatusOf(const cGate& gate)
    {
        const sReceivedMessage reply = Ask(gate, M_ALL_GET_CURRENT_STORE);
        EXPECT_EQ(reply.mMethod, M_REPLY_OK);
        return reply.mData;
    }
    // A second watcher besides the control, so that what the sender alone hears shows.
    cRecordingObject& Display()
    {
        if (!mSecondDisplay)
        {
            cSyscallMessagesPollLocker pollLock;
            mSecondDisplay = MakeRecorder("Gate Display", 0x20);
        }
        return *mSecondDisplay;
    }
    // Subscribes the display to a single method and throws away whatever it has received up to
    // then, so a test afterwards sees only what its own actions cause. Earlier unread messages of
    // the display are dropped as well.
    void DisplayWatches(const cNetObject& object, UWORD method)
    {
        Subscribe(object, kLocalConnection, Display().GetHandle(), method, method);
        TakeParameters(Display());
    }
    // The base class takes down its objects first and the display goes last, again under the poll
    // lock, so that the display outlives the objects that report to it.
    void DestroyObjectsUnderTest() override
    {
        cProcessingBlockFixture::DestroyObjectsUnderTest();
        cSyscallMessagesPollLocker pollLock;
        mSecondDisplay.reset();
    }

    std::unique_ptr<cRecordingObject> mSecondDisplay;
};

// ---------------------------------------------------------------- defaults and the first push

TEST_F(cGateTest, AGateOnFreshStorageHoldsTheGateDefaultsAndWritesNothingUntilItsFirstPush)
{
    cGate& gate = MakeGate();
    const sGateSettings s = gate.GetSettings();
    EXPECT_EQ(s, Settings(kGateType, -9216, -9216, -13312, 5120, 31374, nGate::RELEASE_TYPE_LINEAR, 28852, 12072, 2,
                          false));
    EXPECT_TRUE(gate.IsInitial());
    EXPECT_TRUE(mDSP.GetWrites().empty());

    gate.PushAllUnitSettings();
    using namespace nGateReference;
    EXPECT_EQ(Words(4), WithCurve({Threshold(-9216), Threshold(-9984), 0, Hold(31374), 0, 0, 0, 0, KWord(12072),
                                   KWord(28852), OneMinusKWord(12072), OneMinusKWord(28852), 0, Depth(5120), 0}));
    EXPECT_FALSE(gate.IsInitial());
}

// One type with its settings and the words it should produce. mExpected is a plain function
// pointer, so the lambdas in the table cannot capture anything, and the words are computed when
// the test asks for them.
struct sWordCase
{
    const char* mLabel;
    sGateSettings mSettings;
    tWords (*mExpected)();
};

using namespace nGateReference;

// Entry 0 must remain the plain gate, because the unknown-type test compares its words with
// kWordCases[0]. Both expander types write 256 for the hold, which is 16 samples times 16, and
// ignore the hold setting. The dual expander clears word 11 for a linear release; the source
// expander clears it regardless of release type. The source expander also ignores the lower
// threshold it is given and uses one 4096 units, 16 dB, below the upper: -7680 gives -11776.
const sWordCase kWordCases[] = {
    {"Gate", Settings(kGateType, -5120, 0, -6000, 2560, 30000, 0, 29000, 15000, 1, true),
     [] {
         return WithCurve({Threshold(-5120), Threshold(-5888), 0, Hold(30000), 0, 0, 0, 0, KWord(15000), KWord(29000),
                           OneMinusKWord(15000), OneMinusKWord(29000), 0, Depth(2560), 0x10000000});
     }},
    // The ducker attenuates above its threshold and swaps its times.
    {"Ducker", Settings(kDuckerType, -5120, 0, -6000, 2560, 30000, 0, 29000, 15000, 1, false),
     [] {
         return WithCurve({Threshold(-5120), Threshold(-5888), 0, Hold(30000), 0, 0, 0, 0, KWord(29000), KWord(15000),
                           OneMinusKWord(29000), OneMinusKWord(15000), Depth(2560), 0, 0});
     }},
    {"DualExpanderExponential", Settings(kDualType, 0, -7680, -10240, 2560, 30000, 1, 29000, 15000, 1, true),
     [] {
         return WithCurve({Threshold(-7680), Threshold(-10240), Slope(-10240, -7680), 256, 0, 0, 0, 0, KWord(15000),
                           KWord(29000), OneMinusKWord(15000), OneMinusKWord(29000), 0, Depth(2560), 0x10000000});
     }},
    {"DualExpanderLinear", Settings(kDualType, 0, -7680, -10240, 2560, 30000, 0, 29000, 15000, 1, true),
     [] {
         return WithCurve({Threshold(-7680), Threshold(-10240), Slope(-10240, -7680), 256, 0, 0, 0, 0, KWord(15000),
                           KWord(29000), OneMinusKWord(15000), 0, 0, Depth(2560), 0x10000000});
     }},
    // The source expander takes its times from the timing selection: 7 ms and 500 ms.
    {"SourceExpander", Settings(kSourceType, 0, -7680, -10240, 2560, 30000, 1, 29000, 15000, 0, false),
     [] {
         return WithCurve({Threshold(-7680), Threshold(-11776), Slope(-11776, -7680), 256, 0, 0, 0, 0, KWord(22909),
                           KWord(33954), OneMinusKWord(22909), 0, 0, Depth(2560), 0});
     }},
    {"SourceExpanderFastest", Settings(kSourceType, 0, -7680, -10240, 0, 30000, 1, 29000, 15000, 2, false),
     [] {
         return WithCurve({Threshold(-7680), Threshold(-11776), Slope(-11776, -7680), 256, 0, 0, 0, 0, KWord(20717),
                           KWord(29790), OneMinusKWord(20717), 0, 0, 0, 0});
     }},
    // A first threshold below -72 dB is given as -72 dB; a time code 0 is no time at all.
    {"GateFarDown", Settings(kGateType, -18000, 0, -6000, -2560, 0, 0, 0, 0, 1, false),
     [] {
         return WithCurve({Threshold(-18000), Threshold(-18432), 0, 0, 0, 0, 0, 0, 0, 0, 0x10000000, 0x10000000, 0,
                           Depth(-2560), 0});
     }},
};

// WithParamInterface adds the parameter to the existing fixture, so the helpers of cGateTest stay
// available to the parameterised test.
class cGateWordsTest : public cGateTest, public ::testing::WithParamInterface<sWordCase>
{
};

// The status goes to a gate that was never pushed, so its thresholds are expected in full straight
// after the message, without a tick.
TEST_P(cGateWordsTest, EveryTypeWritesItsFifteenWords)
{
    cGate& gate = MakeGate(9);
    Send(gate, M_ALL_SET_CURRENT_STORE, Status(GetParam().mSettings));
    EXPECT_EQ(gate.GetSettings(), GetParam().mSettings);
    EXPECT_EQ(Words(9), GetParam().mExpected());
    // A second push writes the same words, with nothing left to ramp.
    mDSP.Clear();
    // This is the first push of this gate. The thresholds are already at their targets, so it must
    // not start a ramp.
    gate.PushAllUnitSettings();
    EXPECT_EQ(Words(9), GetParam().mExpected());
    EXPECT_FALSE(gate.IsRamping());
}

// The labels become part of the test names. GoogleTest requires them to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Types, cGateWordsTest, ::testing::ValuesIn(kWordCases),
                         [](const ::testing::TestParamInfo<sWordCase>& info) { return info.param.mLabel; });

// Code 65535 is nearly 100000 seconds, about 9.6 billion samples, which is too much for 32 bits
// even before the factor of 16. The expected word is the largest one with its low four bits clear.
TEST_F(cGateTest, TheLongestHoldSaturatesInsteadOfWrapping)
{
    cGate& gate = MakeGate();
    Send(gate, M_ALL_SET_CURRENT_STORE, Status(Settings(kGateType, -5120, 0, 0, 0, 65535, 0, 0, 0, 2, false)));
    EXPECT_EQ(Words(4)[3], 0xFFFFFFF0u);
}

// ---------------------------------------------------------------- the threshold ramp

TEST_F(cGateTest, BeforeTheFirstPushAThresholdIsWrittenAtOnce)
{
    cGate& gate = MakeGate();
    Send(gate, kThreshold, Gain(-6656));
    EXPECT_EQ(Words(4)[0], Threshold(-6656));
    EXPECT_EQ(Words(4)[1], Threshold(-7424));
    EXPECT_FALSE(gate.IsRamping());
    Ticks(3);
    EXPECT_EQ(mDSP.GetWrites().size(), 3u);
}

// The setting takes the new value at once, while the written words follow tick by tick. From -9216
// to -6656 there are 2560 units to go: 35 % is 896, giving -8320; then 582.4 of the remaining
// 1664, giving -7737.6, cut to -7737. At -6848 only 192 are left, so the seventh tick lands on the
// target.
TEST_F(cGateTest, AfterTheFirstPushATenDBStepRampsAThirdOfTheWayPerTickAndSnapsWithinOneDB)
{
    cGate& gate = MakePushedGate(4, Settings(kGateType, -9216, -9216, -13312, 5120, 31374, 0, 28852, 12072, 2, false));
    Send(gate, kThreshold, Gain(-6656));
    EXPECT_EQ(gate.GetSettings().mThreshold, -6656);
    EXPECT_TRUE(gate.IsRamping());
    // The message itself writes nothing on a pushed gate; the first write belongs to the next
    // tick.
    EXPECT_TRUE(mDSP.GetWrites().empty());

    // 35 % of what is left each tick, in single precision; the last step is within 255 of the target.
    const SWORD second[] = {-8320, -7737, -7358, -7112, -6952, -6848, -6656};
    // The lower threshold keeps its distance of 768 units at every step, so both words move
    // together.
    const SWORD first[] = {-9088, -8505, -8126, -7880, -7720, -7616, -7424};
    for (size_t tick = 0; tick < std::size(second); ++tick)
    {
        // Looked at before the tick, so the ramp must still be running ahead of the last step and,
        // after the loop, be over right behind it.
        EXPECT_TRUE(gate.IsRamping()) << tick;
        Tick();
        EXPECT_EQ(Words(4)[0], Threshold(second[tick])) << tick;
        EXPECT_EQ(Words(4)[1], Threshold(first[tick])) << tick;
        EXPECT_EQ(Words(4)[2], 0u) << tick;
    }
    EXPECT_FALSE(gate.IsRamping());
    mDSP.Clear();
    Ticks(2);
    EXPECT_TRUE(mDSP.GetWrites().empty());
}

// ---------------------------------------------------------------- equal thresholds

TEST_F(cGateTest, EqualOrCrossedThresholdsGiveTheSteepestSlopeInsteadOfDividingByZero)
{
    cGateDriver& driver = MakeDriver(4);
    struct
    {
        SWORD mFirst;
        SWORD mSecond;
        ULONG mSlope;
    } const cases[] = {
        {-5000, -5000, 0x7FFFFFF0u},
        {-4000, -5000, 0x7FFFFFF0u},
        {-5100, -5000, 0x7FFFFFF0u},
        {-5556, -5000, Slope(-5556, -5000)},
        {-10240, -7680, Slope(-10240, -7680)},
    };
    for (const auto& c : cases)
    {
        driver.ChangeThresholds(c.mFirst, c.mSecond, true);
        EXPECT_EQ(Words(4)[2], c.mSlope) << c.mFirst << " " << c.mSecond;
        EXPECT_EQ(Words(4)[0], Threshold(c.mSecond));
    }
    // With the last argument false the slope word is 0 even for equal thresholds, as the gate and
    // ducker types need it.
    driver.ChangeThresholds(-5000, -5000, false);
    EXPECT_EQ(Words(4)[2], 0u);
}

// Values outside the enumeration, such as its count and 200, must fall back to the soft curve. The
// driver is called directly because the status block carries no curve.
TEST_F(cGateTest, EveryCurveValueButHardWritesTheSoftCurve)
{
    cGateDriver& driver = MakeDriver(4);
    const struct
    {
        ULONG mCurve;
        std::array<ULONG, 4> mWords;
    } cases[] = {
        {nGate::PSE_CURVE_HARD, {0x10000000, 0xF0000000, 0, 0}},
        {nGate::PSE_CURVE_SOFT, {0x10000000, 0, 0xD0000000, 0x20000000}},
        {nGate::NUMBER_OF_PSE_CURVES, {0x10000000, 0, 0xD0000000, 0x20000000}},
        {200, {0x10000000, 0, 0xD0000000, 0x20000000}},
    };
    for (const auto& c : cases)
    {
        driver.ChangePSECurve(nGate::ePSECurve(c.mCurve));
        const tWords words = Words(4);
        EXPECT_EQ((std::array<ULONG, 4>{words[4], words[5], words[6], words[7]}), c.mWords) << c.mCurve;
    }
}

// ---------------------------------------------------------------- which type takes which parameter

struct sAcceptCase
{
    UWORD mMethod;
    QByteArray mValue;
    bool mTakenBy[4]; // gate, ducker, dual-threshold expander, source expander
};

// Acceptance is judged by whether the status changes, so every value in the table has to differ
// from the starting settings; a value equal to the stored one would look refused. The cases run
// one after another on the same gate, so each also has to differ from what earlier cases left
// behind.
TEST_F(cGateTest, EachTypeTakesOnlyTheParametersItUses)
{
    const sAcceptCase cases[] = {
        {kReleaseType, Bytes({1}), {false, false, true, false}},
        {kThreshold, Gain(-6000), {true, true, false, false}},
        {kUpper, Gain(-6000), {false, false, true, true}},
        {kLower, Gain(-12000), {false, false, true, false}},
        {kAttack, Word(15000), {true, true, true, false}},
        {kHold, Word(25000), {true, true, false, false}},
        {kDepth, Gain(3000), {true, true, true, true}},
        {kRelease, Word(25000), {true, true, true, false}},
        {kTiming, Bytes({0}), {false, false, false, true}},
        {kIn, Bytes({1}), {true, true, true, true}},
    };
    for (ULONG type = 0; type < nGate::NUMBER_OF_GATE_TYPES; ++type)
    {
        // Each type gets an input of its own, 10 to 13, so no state carries over between types.
        cGate& gate = MakeGate(UBYTE(10 + type));
        Send(gate, M_ALL_SET_CURRENT_STORE,
             Status(Settings(type, -9216, -9216, -13312, 5120, 31374, 0, 28852, 12072, 2, false)));
        for (const sAcceptCase& c : cases)
        {
            const QByteArray before = StatusOf(gate);
            Send(gate, c.mMethod, c.mValue);
            EXPECT_EQ(StatusOf(gate) != before, c.mTakenBy[type]) << "type " << type << " method " << c.mMethod;
        }
    }
}

// ---------------------------------------------------------------- clamped thresholds

TEST_F(cGateTest, ASourceExpanderThresholdAboveRangeIsStoredAt12DBAndTheSenderHearsIt)
{
    cGate& gate = MakePushedGate(4, Settings(kSourceType, 0, -9216, -13312, 5120, 0, 0, 0, 0, 2, false));
    Watch(gate, kUpper);
    DisplayWatches(gate, kUpper);

    Send(gate, kUpper, Gain(5120));
    EXPECT_EQ(gate.GetSettings().mUpperThreshold, 3072);
    EXPECT_EQ(DataOf(Received(), kUpper), std::vector<QByteArray>{Gain(3072)});
    EXPECT_EQ(DataOf(TakeParameters(Display()), kUpper), std::vector<QByteArray>{Gain(3072)});

    // Again: nothing changes, and only the sender is answered.
    Send(gate, kUpper, Gain(5120));
    EXPECT_EQ(DataOf(Received(), kUpper), std::vector<QByteArray>{Gain(3072)});
    EXPECT_TRUE(TakeParameters(Display()).empty());

    // Below range it stops at -56 dB.
    Send(gate, kUpper, Gain(-20000));
    EXPECT_EQ(gate.GetSettings().mUpperThreshold, -14336);
}

// The two thresholds must stay 556 units apart, the smallest gap whose slope fits its word. The
// one just set wins and the other moves: a lower of -5120 lifts the upper to -4564. At the bottom
// the range wins: an upper of -20000 drives the lower to its limit of -18432, and the upper ends
// 556 above that, at -17876.
TEST_F(cGateTest, ADualExpanderLowerThresholdAboveTheUpperPushesTheUpperUpAndTellsItsSubscribers)
{
    cGate& gate = MakePushedGate(4, Settings(kDualType, 0, -7680, -10240, 5120, 0, 0, 0, 0, 2, false));
    Watch(gate, kLower);
    DisplayWatches(gate, kUpper);

    Send(gate, kLower, Gain(-5120));
    EXPECT_EQ(gate.GetSettings().mLowerThreshold, -5120);
    EXPECT_EQ(gate.GetSettings().mUpperThreshold, -5120 + 556);
    EXPECT_EQ(DataOf(TakeParameters(Display()), kUpper), std::vector<QByteArray>{Gain(-4564)});
    // Not clamped: the sender is not told its own value.
    EXPECT_TRUE(Received().empty());

    // An upper threshold below the lower one pulls the lower one down; one below range is clamped and answered.
    Send(gate, kUpper, Gain(-20000));
    EXPECT_EQ(gate.GetSettings().mUpperThreshold, -17876);
    EXPECT_EQ(gate.GetSettings().mLowerThreshold, -18432);
    EXPECT_EQ(DataOf(Received(), kLower), std::vector<QByteArray>{Gain(-18432)});
    EXPECT_EQ(DataOf(TakeParameters(Display()), kUpper), std::vector<QByteArray>{Gain(-17876)});
}

// ---------------------------------------------------------------- the timing selection

TEST_F(cGateTest, ATimingSelectionBeyondTheTableIsRefusedAndTheSenderHearsTheOneKept)
{
    cGate& gate = MakePushedGate(4, Settings(kSourceType, 0, -9216, -13312, 5120, 0, 0, 0, 0, 1, false));
    Watch(gate, kTiming);
    DisplayWatches(gate, kTiming);
    const tWords words = Words(4);
    for (int selection : {3, 200, 255})
    {
        const std::string errors = CaptureErrors([&] { Send(gate, kTiming, Bytes({selection})); });
        EXPECT_TRUE(Contains(errors, "timing selection " + std::to_string(selection))) << errors;
        EXPECT_EQ(gate.GetSettings().mTimingSelection, 1u);
        EXPECT_EQ(DataOf(Received(), kTiming), std::vector<QByteArray>{Bytes({1})});
        EXPECT_TRUE(TakeParameters(Display()).empty());
    }
    EXPECT_EQ(Words(4), words);

    Send(gate, kTiming, Bytes({0}));
    EXPECT_EQ(gate.GetSettings().mTimingSelection, 0u);
    EXPECT_EQ(DataOf(TakeParameters(Display()), kTiming), std::vector<QByteArray>{Bytes({0})});
    // Selection 0 brings the 7 ms attack, so an accepted selection reaches the hardware as well as
    // the settings.
    EXPECT_EQ(Words(4)[8], KWord(22909));

    // A status with a selection beyond the table keeps the one there is and takes the rest.
    sGateSettings s = gate.GetSettings();
    // A bad selection inside a status does not reject the whole block: the old selection 0 stays
    // while the new depth of 1000 is taken.
    s.mTimingSelection = 7;
    s.mDepth = 1000;
    const std::string errors = CaptureErrors([&] { Send(gate, M_ALL_SET_CURRENT_STORE, Status(s)); });
    EXPECT_TRUE(Contains(errors, "timing selection 7")) << errors;
    EXPECT_EQ(gate.GetSettings().mTimingSelection, 0u);
    EXPECT_EQ(gate.GetSettings().mDepth, 1000);
}

// ---------------------------------------------------------------- bad input

TEST_F(cGateTest, ShortPayloadsAreTracedAndChangeNothing)
{
    cGate& gate = MakePushedGate(4, Settings(kDualType, 0, -7680, -10240, 5120, 0, 0, 20000, 20000, 2, false));
    Watch(gate, kFullData);
    const QByteArray before = StatusOf(gate);
    const struct
    {
        UWORD mMethod;
        QByteArray mData;
    } cases[] = {
        {kUpper, Bytes({0x80})},
        {kLower, QByteArray()},
        {kDepth, Bytes({1})},
        {kAttack, Bytes({1})},
        {kIn, QByteArray()},
        {kReleaseType, QByteArray()},
        {kFullData, Status(gate.GetSettings()).left(18)},
        {M_ALL_SET_CURRENT_STORE, QByteArray()},
        {M_ALL_SET_CURRENT_STORE, Status(gate.GetSettings()).left(18)},
        {M_ALL_SET_CURRENT_STORE, Bytes({2}) + QByteArray(23, '\0')},
        {M_ALL_SET_CURRENT_STORE, Bytes({1}) + QByteArray(22, '\0')},
        {M_CURRENT_STORE_TRACKING_CHANGES, QByteArray()},
    };
    for (const auto& c : cases)
    {
        const std::string errors = CaptureErrors([&] { Send(gate, c.mMethod, c.mData); });
        EXPECT_TRUE(Contains(errors, "Short message")) << c.mMethod << ": " << errors;
        EXPECT_EQ(StatusOf(gate), before) << c.mMethod;
    }
    EXPECT_TRUE(mDSP.GetWrites().empty());
    EXPECT_TRUE(Received().empty());
}

// The version byte must be read as unsigned, since 255 has to appear as 255 in the trace. The type
// has its own rule: it changes only together with a whole status, never through its own parameter.
TEST_F(cGateTest, UnknownVersionsAndTypeSetsAreTracedAndChangeNothing)
{
    cGate& gate = MakeGate();
    const QByteArray before = StatusOf(gate);
    for (int version : {0, 4, 255})
    {
        QByteArray block = Status(Settings(kDuckerType, 1, 2, 3, 4, 5, 1, 6, 7, 1, true));
        block[0] = char(version);
        const std::string errors = CaptureErrors([&] { Send(gate, M_ALL_SET_CURRENT_STORE, block); });
        EXPECT_TRUE(Contains(errors, "Mismatched version numbers: " + std::to_string(version))) << errors;
        EXPECT_EQ(StatusOf(gate), before);
    }
    const std::string errors = CaptureErrors([&] { Send(gate, kType, Bytes({kDuckerType})); });
    EXPECT_TRUE(Contains(errors, "Gate Type can only be set by SetStatus")) << errors;
    EXPECT_EQ(StatusOf(gate), before);
}

// The unknown type 9 is taken into the settings and traced, but the words equal those of the gate
// case, whose other settings are the same. Copying the defaults then replaces the 9 with the gate
// type, while known types survive that step.
TEST_F(cGateTest, AnUnknownTypeFromAStatusIsTracedAtEveryFlushAndWorksAsAGate)
{
    cGate& gate = MakeGate();
    sGateSettings s = Settings(9, -5120, 0, -6000, 2560, 30000, 0, 29000, 15000, 1, true);
    const std::string errors = CaptureErrors([&] { Send(gate, M_ALL_SET_CURRENT_STORE, Status(s)); });
    EXPECT_TRUE(Contains(errors, "Unhandled gate type! 9")) << errors;
    EXPECT_EQ(Words(4), kWordCases[0].mExpected());
    // Its defaults are the gate's.
    const std::string defaults = CaptureErrors([&] { Send(gate, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE); });
    EXPECT_TRUE(Contains(defaults, "Unhandled Gate Type: 9")) << defaults;
    EXPECT_EQ(gate.GetSettings().mType, kGateType);
}

// ---------------------------------------------------------------- status versions

struct sVersionCase
{
    const char* mLabel;
    QByteArray mBlock;
    sGateSettings mExpected;
};

// The gate before each case: a ducker with every field set apart from the cases' values.
const sGateSettings kBefore = Settings(kDuckerType, -1000, -2000, -3000, 100, 200, 1, 300, 400, 1, false);

// Version 2: 0 version, 1 type, 2 threshold, 4 depth, 6 hold, 8-11 ignored, 12 release, 14-17 ignored,
// 18 attack, 20-23 ignored, 24 in. Version 1 has no type byte.
const sVersionCase kVersionCases[] = {
    {"Version3", Status(Settings(kDualType, -100, -7680, -10240, 2560, 30000, 0, 29000, 15000, 2, true)),
     Settings(kDualType, -100, -7680, -10240, 2560, 30000, 0, 29000, 15000, 2, true)},
    {"Version2",
     Bytes({2, int(kGateType)}) + Word(UWORD(-5120)) + Word(2560) + Word(30000) + Bytes({9, 9, 9, 9}) + Word(29000) +
         Bytes({9, 9, 9, 9}) + Word(15000) + Bytes({9, 9, 9, 9}) + Bytes({1}),
     Settings(kGateType, -5120, -2000, -3000, 2560, 30000, 1, 29000, 15000, 1, true)},
    {"Version1",
     Bytes({1}) + Word(UWORD(-5120)) + Word(2560) + Word(30000) + Bytes({9, 9, 9, 9}) + Word(29000) +
         Bytes({9, 9, 9, 9}) + Word(15000) + Bytes({9, 9, 9, 9}) + Bytes({1}),
     Settings(kGateType, -5120, -2000, -3000, 2560, 30000, 1, 29000, 15000, 1, true)},
    // The thresholds of an expander are validated on receipt.
    {"Version3DualOutOfRange", Status(Settings(kDualType, 0, 4000, 2900, 0, 0, 0, 0, 0, 0, false)),
     Settings(kDualType, 0, 3072, 2516, 0, 0, 0, 0, 0, 0, false)},
    {"Version3SourceOutOfRange", Status(Settings(kSourceType, 0, -20000, 0, 0, 0, 0, 0, 0, 0, false)),
     Settings(kSourceType, 0, -14336, 0, 0, 0, 0, 0, 0, 0, false)},
};

// Shares the helpers of cGateTest and runs once for each entry of kVersionCases.
class cGateVersionTest : public cGateTest, public ::testing::WithParamInterface<sVersionCase>
{
};

// The gate starts from kBefore so that kept fields can be recognised: versions 1 and 2 leave the
// upper and lower thresholds at -2000 and -3000 and keep the release type and timing selection at
// 1. The type is the exception, as version 1 turns the ducker into a gate. For an expander, an
// upper of 4000 is limited to 3072, and a lower of 2900 then drops to 3072 - 556 = 2516.
TEST_P(cGateVersionTest, EveryVersionIsReadWithTheFieldsItLacksKept)
{
    cGate& gate = MakeGate();
    Send(gate, M_ALL_SET_CURRENT_STORE, Status(kBefore));
    ASSERT_EQ(gate.GetSettings(), kBefore);
    Send(gate, M_ALL_SET_CURRENT_STORE, GetParam().mBlock);
    EXPECT_EQ(gate.GetSettings(), GetParam().mExpected);
    // Whatever version came in, the gate answers in version 3.
    EXPECT_EQ(StatusOf(gate), Status(GetParam().mExpected));
}

INSTANTIATE_TEST_SUITE_P(Versions, cGateVersionTest, ::testing::ValuesIn(kVersionCases),
                         [](const ::testing::TestParamInfo<sVersionCase>& info) { return info.param.mLabel; });

// Subscribers first get the whole block, then the type, then one message for each field that
// changed. The order in, depth, hold is the gate's own and not the order of the block. Fields that
// kept their value, such as the threshold, are not sent.
TEST_F(cGateTest, AStatusTellsTheBlockTheTypeAndEachChangedFieldInOrder)
{
    cGate& gate = MakePushedGate(4, kBefore);
    for (UWORD method = 0x1000; method <= kType; ++method)
    {
        DisplayWatches(gate, method);
    }
    sGateSettings s = kBefore;
    s.mType = kGateType;
    s.mDepth = 2000;
    s.mIn = true;
    s.mHold = 999;
    const QByteArray block = Status(s);
    Send(gate, M_ALL_SET_CURRENT_STORE, block);
    const std::vector<sReceivedMessage> told = TakeParameters(Display());
    EXPECT_EQ(Methods(told), (std::vector<UWORD>{kFullData, kType, kIn, kDepth, kHold}));
    EXPECT_EQ(DataOf(told, kFullData), std::vector<QByteArray>{block});
    EXPECT_EQ(DataOf(told, kDepth), std::vector<QByteArray>{Gain(2000)});

    // The same status again changes nothing and tells nobody.
    Send(gate, M_ALL_SET_CURRENT_STORE, block);
    EXPECT_TRUE(TakeParameters(Display()).empty());

    // Through the full-data parameter the sender is left out, and the block is passed on.
    Watch(gate, kDepth);
    s.mDepth = 3000;
    Send(gate, kFullData, Status(s));
    EXPECT_EQ(gate.GetSettings().mDepth, 3000);
    EXPECT_TRUE(Received().empty());
    // The display hears the full block twice here: once from taking the settings, and once more
    // because a value sent to the full-data parameter is passed on to its subscribers.
    EXPECT_EQ(Methods(TakeParameters(Display())), (std::vector<UWORD>{kFullData, kDepth, kFullData}));
}

// ---------------------------------------------------------------- defaults, reset, recall filter, tracking

TEST_F(cGateTest, DefaultsKeepTheTypeAndAResetReturnsToTheGate)
{
    cGate& gate = MakePushedGate(4, Settings(kDuckerType, 0, 0, 0, 0, 0, 1, 0, 0, 0, true));
    DisplayWatches(gate, kType);
    DisplayWatches(gate, kHold);
    Send(gate, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    EXPECT_EQ(gate.GetSettings(), Settings(kDuckerType, -1792, -1792, -5888, 5120, 30428, 0, 28714, 25625, 2, false));
    EXPECT_EQ(Methods(TakeParameters(Display())), std::vector<UWORD>{kHold});
    EXPECT_EQ(Words(4)[12], Depth(5120));

    gate.Reset();
    EXPECT_EQ(gate.GetSettings(), Settings(kGateType, -9216, -9216, -13312, 5120, 31374, 0, 28852, 12072, 2, false));
    const std::vector<sReceivedMessage> told = TakeParameters(Display());
    EXPECT_EQ(DataOf(told, kType), std::vector<QByteArray>{Bytes({0})});
    EXPECT_EQ(DataOf(told, kHold), std::vector<QByteArray>{Word(31374)});
    EXPECT_EQ(Words(4)[13], Depth(5120));

    // The expanders' defaults: the source expander's lower threshold 16 dB below its upper.
    Send(gate, M_ALL_SET_CURRENT_STORE, Status(Settings(kSourceType, 0, 0, 0, 0, 0, 1, 0, 0, 0, true)));
    Send(gate, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    // The default times of the source expander are the codes that belong to its timing selection
    // 2, 20717 for attack and 29790 for release.
    EXPECT_EQ(gate.GetSettings(),
              Settings(kSourceType, -9216, -9216, -13312, 5120, 31374, 0, 29790, 20717, 2, false));
}

// A filter on either gate of a pair protects both, because a recall on the leader is also written
// into the follower. Only with both filters off does the block arrive, and then in both gates.
TEST_F(cGateTest, ARecallFilteredGateOrOneWhoseFollowerIsFilteredKeepsItsSettingsOnAFilteredRecall)
{
    cGate& left = MakeGate(20);
    cGate& right = MakeGate(21);
    ASSERT_TRUE(left.SetPairedUnit(&right));
    ASSERT_TRUE(right.SetPairedUnit(&left));
    left.SetStereoMode(true, false);
    right.SetStereoMode(true, false);
    const QByteArray block = Status(Settings(kDuckerType, -1000, 0, -3000, 100, 200, 1, 300, 400, 1, true));

    right.mRecallFilter = true;
    Send(left, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, block);
    EXPECT_EQ(left.GetSettings().mType, kGateType);
    right.mRecallFilter = false;
    left.mRecallFilter = true;
    Send(left, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, block);
    EXPECT_EQ(left.GetSettings().mType, kGateType);
    left.mRecallFilter = false;
    Send(left, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, block);
    EXPECT_EQ(StatusOf(left), block);
    EXPECT_EQ(StatusOf(right), block);
}

// While tracking is on, the update request fails as long as nothing has changed, which spares the
// asker a block it already has. After a change it returns the full status, and with tracking off
// it answers every time.
TEST_F(cGateTest, AStoreUpdateWhileTrackingAnswersOnlyAfterAChange)
{
    cGate& gate = MakeGate();
    EXPECT_EQ(Ask(gate, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod, M_REPLY_OK);
    Send(gate, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    EXPECT_EQ(Ask(gate, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod, M_REPLY_FAIL);
    Send(gate, kDepth, Gain(1000));
    const sReceivedMessage reply = Ask(gate, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    EXPECT_EQ(reply.mMethod, M_REPLY_OK);
    EXPECT_EQ(reply.mData, StatusOf(gate));
    Send(gate, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({0}));
    EXPECT_EQ(Ask(gate, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod, M_REPLY_OK);
}

// The restart ends the life of the first gate, so a new one is made for the same input and has to
// find its settings in storage. Loading them must not write to the hardware; that waits for the
// first push.
TEST_F(cGateTest, SettingsComeBackAfterARestart)
{
    const sGateSettings s = Settings(kDualType, -100, -7680, -10240, 2560, 30000, 1, 29000, 15000, 0, true);
    MakeGate(4);
    Send(Required<cGate>("Gate, Input Channel 05"), M_ALL_SET_CURRENT_STORE, Status(s));
    Restart();
    cGate& gate = MakeGate(4);
    EXPECT_EQ(gate.GetSettings(), s);
    EXPECT_TRUE(mDSP.GetWrites().empty());
}

// A damaged storage file with intact guards: the gate keeps its timing in the table and its expander's
// thresholds in range.
TEST_F(cGateTest, StoredValuesOutOfRangeAreBroughtBackAtStart)
{
    MakeGate(4);
    // The file is altered inside the restart, so the gate made afterwards loads the damaged bytes.
    // A failed ASSERT in here leaves only the lambda, not the test.
    Restart([&] {
        QFile file(StoragePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The two-byte marker locates the gate's stored record; every offset below counts from the
        // start of the marker and differs from those of the status block.
        const qint64 begin = file.readAll().indexOf(QByteArray("\x9a\x61", 2));
        ASSERT_GE(begin, 0);
        file.close();
        // The pieces one after the other: type at 2, thresholds at 6, 8 and 10, timing selection at 24.
        PlantBytes(begin + 2, Bytes({kDualType, 0, 0, 0}));
        // The stored number has its low byte first: 0x7530 is 30000.
        PlantBytes(begin + 8, Bytes({0x30, 0x75}));  // upper 30000
        PlantBytes(begin + 10, Bytes({0x00, 0x00})); // lower 0
        PlantBytes(begin + 24, Bytes({7, 0, 0, 0}));
    });
    const std::string errors = CaptureErrors([&] { MakeGate(4); });
    const cGate& gate = Required<cGate>("Gate, Input Channel 05");
    EXPECT_TRUE(Contains(errors, "stored timing selection 7")) << errors;
    EXPECT_EQ(gate.GetSettings().mType, kDualType);
    // The selection 7 is replaced by 2, the gate's default. The upper threshold is limited to
    // 3072, and the lower one stays at 0 because that is far enough below.
    EXPECT_EQ(gate.GetSettings().mTimingSelection, 2u);
    EXPECT_EQ(gate.GetSettings().mUpperThreshold, 3072);
    EXPECT_EQ(gate.GetSettings().mLowerThreshold, 0);
    EXPECT_TRUE(mDSP.GetWrites().empty());
}

// ---------------------------------------------------------------- stereo pairs

class cGateStereoTest : public cGateTest
{
protected:
    void SetUp() override
    {
        cGateTest::SetUp();
        mLeft = &MakeGate(30);
        mRight = &MakeGate(31);
        ASSERT_TRUE(mLeft->SetPairedUnit(mRight));
        ASSERT_TRUE(mRight->SetPairedUnit(mLeft));
        mLeft->SetStereoMode(true, false);
        mRight->SetStereoMode(true, false);
        // Pushing the leader ends the initial state of the follower too, so it is not pushed
        // separately.
        mLeft->PushAllUnitSettings();
        mDSP.Clear();
    }
    cGate* mLeft = nullptr;
    cGate* mRight = nullptr;
};

// Everything that could change the follower is tried on it directly: single parameters, statuses,
// full data, defaults and a reset. Its settings may change only through its leader, otherwise the
// two channels would drift apart.
TEST_F(cGateStereoTest, TheFollowerIgnoresSetsRecallsAndResets)
{
    EXPECT_TRUE(mLeft->IsLeader());
    EXPECT_TRUE(mRight->IsFollower());
    EXPECT_FALSE(mRight->IsInitial());
    const QByteArray before = StatusOf(*mRight);
    Send(*mRight, kDepth, Gain(1000));
    Send(*mRight, kIn, Bytes({1}));
    Send(*mRight, M_ALL_SET_CURRENT_STORE, Status(kBefore));
    Send(*mRight, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Status(kBefore));
    Send(*mRight, kFullData, Status(kBefore));
    Send(*mRight, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    mRight->Reset();
    EXPECT_EQ(StatusOf(*mRight), before);
    EXPECT_TRUE(mDSP.GetWrites().empty());
}

// The follower takes over settings and words but stays silent: the display is subscribed to the
// depth of both gates and gets one message, from the leader.
TEST_F(cGateStereoTest, TheLeaderWritesEveryChangeIntoBothGatesAndAloneInforms)
{
    DisplayWatches(*mLeft, kDepth);
    DisplayWatches(*mRight, kDepth);
    Send(*mLeft, kDepth, Gain(1000));
    Send(*mLeft, kIn, Bytes({1}));
    Send(*mLeft, kThreshold, Gain(-6656));
    // The step from -9216 to -6656 needs seven ticks, so eight are enough for both gates to
    // arrive.
    Ticks(8);
    EXPECT_EQ(StatusOf(*mRight), StatusOf(*mLeft));
    EXPECT_EQ(Words(31), Words(30));
    EXPECT_EQ(Words(31)[13], Depth(1000));
    EXPECT_EQ(Words(31)[14], 0x10000000u);
    EXPECT_EQ(Words(31)[0], Threshold(-6656));
    const std::vector<sReceivedMessage> told = TakeParameters(Display());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].mSource, mLeft->GetHandle());

    // A status on the leader reaches the follower as well, type and all.
    const sGateSettings s = Settings(kSourceType, 0, -7680, -11776, 2560, 30000, 1, 29000, 15000, 0, false);
    Send(*mLeft, M_ALL_SET_CURRENT_STORE, Status(s));
    Ticks(8);
    EXPECT_EQ(mRight->GetSettings(), s);
    EXPECT_EQ(Words(31), Words(30));
    EXPECT_EQ(Words(31)[8], KWord(22909));
}

// With true as its second argument SetStereoMode copies the leader's settings to the partner at
// once and writes them there. The other tests pass false, where the partner is brought into line
// only by later changes.
TEST_F(cGateTest, ALeaderGivenCopyTakesItsPartnerWithIt)
{
    cGate& left = MakeGate(40);
    cGate& right = MakeGate(41);
    left.SetPairedUnit(&right);
    right.SetPairedUnit(&left);
    Send(left, M_ALL_SET_CURRENT_STORE, Status(kBefore));
    left.SetStereoMode(true, true);
    EXPECT_EQ(right.GetSettings(), kBefore);
    EXPECT_EQ(Words(41), Words(40));
}

// ---------------------------------------------------------------- the intermediate

TEST_F(cGateTest, TheIntermediateHoldsTheGatesValuesOnceLinked)
{
    cGate& gate = MakeGate(0);
    Send(gate, M_ALL_SET_CURRENT_STORE,
         Status(Settings(kDualType, -100, -7680, -10240, 2560, 30000, 1, 29000, 15000, 0, true)));
    auto& intermediate = Make<cGateIntermediate>("Gate, Input Channel 01 - Intermediate", gate.GetName());
    DeliverAll();
    const struct
    {
        UWORD mMethod;
        ULONG mValue;
    } expected[] = {
        {kType, kDualType},
        {kThreshold, GainToUWORD(-100)},
        {kUpper, GainToUWORD(-7680)},
        {kLower, GainToUWORD(-10240)},
        {kDepth, GainToUWORD(2560)},
        {kAttack, 15000},
        {kReleaseType, 1},
        {kRelease, 29000},
        {kTiming, 0},
        {kHold, 30000},
        {kIn, 1},
    };
    for (const auto& e : expected)
    {
        EXPECT_EQ(intermediate.GetValue(e.mMethod), e.mValue) << e.mMethod;
    }
    // A new subscriber hears the kept value in its form.
    Watch(intermediate, kUpper, true);
    EXPECT_EQ(DataOf(Received(), kUpper), std::vector<QByteArray>{Gain(-7680)});
    Watch(intermediate, kIn, true);
    EXPECT_EQ(DataOf(Received(), kIn), std::vector<QByteArray>{Bytes({1})});
}

// A value sent to the intermediate travels on to the gate, is limited there from 5120 to 3072, and
// comes back, so that the intermediate and its subscribers hold what the gate really stored.
TEST_F(cGateTest, AValueThroughTheIntermediateReachesTheGateAndAClampedAnswerComesBack)
{
    cGate& gate = MakeGate(0);
    Send(gate, M_ALL_SET_CURRENT_STORE, Status(Settings(kSourceType, 0, -9216, -13312, 5120, 0, 0, 0, 0, 2, false)));
    auto& intermediate = Make<cGateIntermediate>("Gate, Input Channel 01 - Intermediate", gate.GetName());
    DeliverAll();
    Watch(intermediate, kUpper);
    Watch(intermediate, kType);

    Send(intermediate, kUpper, Gain(5120));
    EXPECT_EQ(gate.GetSettings().mUpperThreshold, 3072);
    EXPECT_EQ(intermediate.GetValue(kUpper), GainToUWORD(3072));
    EXPECT_EQ(DataOf(Received(), kUpper), std::vector<QByteArray>{Gain(3072)});

    Send(intermediate, kDepth, Gain(1000));
    EXPECT_EQ(gate.GetSettings().mDepth, 1000);

    // The type is kept and passed on by the intermediate, and never reaches the gate.
    DisplayWatches(intermediate, kType);
    const std::string errors = CaptureErrors([&] { Send(intermediate, kType, Bytes({kDuckerType})); });
    EXPECT_EQ(intermediate.GetValue(kType), kDuckerType);
    EXPECT_EQ(DataOf(TakeParameters(Display()), kType), std::vector<QByteArray>{Bytes({kDuckerType})});
    EXPECT_EQ(gate.GetSettings().mType, kSourceType);
    // The gate traces any attempt to set its type by parameter, so the absence of that message
    // shows that the intermediate did not forward it.
    EXPECT_FALSE(Contains(errors, "Gate Type can only be set by SetStatus")) << errors;

    // A short value is traced and kept from the gate.
    const std::string shortErrors = CaptureErrors([&] { Send(intermediate, kDepth, Bytes({1})); });
    EXPECT_TRUE(Contains(shortErrors, "Short message")) << shortErrors;
    EXPECT_EQ(gate.GetSettings().mDepth, 1000);
}
} // namespace
