// A dynamics unit on its own or as a pair: its points and ranges, the lazy
// flush, the crossover spacing, the bypass and slope sequences over ticks,
// its status, and the words it writes, checked against computations made
// here from the designers' formulas and against the filters' responses.
#include "StageBox/Core/DynamicsUnit.h"

#include "AES-Standards/GainConvert.h"
#include "Common/Misc/CoeffLookup.h"
#include "Common/USBManager.h"
#include "JVNet/Core/MethodNumbers.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/ChannelMapperUSBDriver.h"
#include "StageBox/Core/FPGADynProc.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
using namespace nReference;

constexpr UBYTE kDyn = FPGA_DYN_PROCESSOR;
// 1.0 in the DSP's fixed-point words, which have 28 fractional bits: 1 << 28.
constexpr ULONG kUnity = 0x10000000;
// Stands for an address that was not written, so that a missing write cannot pass for an expected
// 0.
constexpr ULONG kNever = 0xDEADBEEF;
// Switch points hold 0x8000 for off and one step of 16 above it for on.
constexpr UWORD kOn = 0x8010;
constexpr UWORD kOff = 0x8000;

constexpr UWORD Point(int point) { return UWORD(0x1007 + point); }
// The range messages follow directly after the 60 point messages: 0x1007 + 60 = 0x1043.
constexpr UWORD Range(int point) { return UWORD(0x1043 + point); }

// Turns a number into the word expected at the DSP: scaled by 2^28, truncated toward zero, low
// four bits cleared. For 20:1, -0.95 becomes -255013683, or 0xF0CCCCCD, and is written as
// 0xF0CCCCC0.
ULONG Cleared(double x)
{
    // The step through SLONG matters for negative coefficients, since converting a negative double
    // straight to an unsigned type is undefined.
    return ULONG(SLONG(std::trunc(x * kS28))) & ~0xFu;
}

// The threshold word as the designers give it: an offset-halved dB value in 1/256 dB, to a log-domain word.
ULONG ThresholdReference(double dB)
{
    // 5120 is 20 * 256, so the division undoes the 20 of the dB formula and the 1/256 dB unit
    // together. The 7690 taken off beforehand is about 30.04 dB in the same unit.
    const double x = std::trunc(dB * 256);
    return Cleared(std::log(std::pow(10.0, (x - 7690) / 5120)) / 16);
}

// One section's response at f from its five written words, b0, b1, b2, -a1, -a2.
std::complex<double> Response(const sWords& words, double f)
{
    double c[5];
    for (int i = 0; i < 5; ++i)
    {
        // The low four bits of the b2 word are not part of the coefficient: the first-order filter
        // further down has the value 1 there. They are masked off before scaling.
        c[i] = (i == 2 ? SLONG(ULONG(words.w[i]) & ~0xFu) : words.w[i]) / kS28;
    }
    const std::complex<double> z1 = std::polar(1.0, -kTwoPi * f * T);
    // The feedback words are stored already negated, as -a1 and -a2, so they are subtracted here
    // where the usual form of the denominator adds a1 and a2.
    return (c[0] + c[1] * z1 + c[2] * z1 * z1) / (1.0 - c[3] * z1 - c[4] * z1 * z1);
}

double dB(std::complex<double> h)
{
    return 20 * std::log10(std::abs(h));
}

// The fields of a status in the order they are sent. The first eight flags choose the internal
// key, the second eight a wide key; within each eight the four multiband bands come first, then
// the four dynamic-EQ bands. By default the keys are internal and not wide.
struct sStatusValues
{
    UBYTE mVersion = 1;
    UBYTE mType = 0;
    UBYTE mFlags[16] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    UBYTE mStripType = 0;
    UBYTE mNumber = 0;
    UWORD mPoints[60] = {};
};

// Builds 2 + 16 + 2 + 60 * 2 = 140 bytes with the points starting at byte 20, so point 9 is at
// byte 38. ValuesOf reads the same layout back, and the two must be changed together.
QByteArray Status(const sStatusValues& values)
{
    QByteArray bytes;
    bytes.append(char(values.mVersion));
    bytes.append(char(values.mType));
    for (UBYTE flag : values.mFlags)
    {
        bytes.append(char(flag));
    }
    bytes.append(char(values.mStripType));
    bytes.append(char(values.mNumber));
    for (UWORD point : values.mPoints)
    {
        bytes.append(Word(point));
    }
    return bytes;
}

class cDynamicsUnitTest : public cProcessingBlockFixture
{
protected:
    void SetUp() override
    {
        cProcessingBlockFixture::SetUp();
        mDynamics = std::make_unique<cFPGADynProc>(&mDriver);
        // Drops anything recorded during the setup, so that write counts start from zero.
        mDSP.Clear();
    }
    void DestroyObjectsUnderTest() override
    {
        // The base class goes first, because units may hold a pointer to the mapper that belongs
        // to this driver. The driver is then destroyed under the poll lock, as it was created.
        cProcessingBlockFixture::DestroyObjectsUnderTest();
        cSyscallMessagesPollLocker pollLock;
        mMapperDriver.reset();
    }

    cDynamicsUnit& MakeUnit(UBYTE index = 4, cChannelMapper* mapper = nullptr)
    {
        // The index counts from 0 but the name from 1: index 4 is called "Dynamics Unit 05". Some
        // traces use the name and others the index, so expected texts differ in this.
        return Make<cDynamicsUnit>(index, Numbered("Dynamics Unit %02d", index).c_str(), mDynamics.get(),
                                   mapper, *mStorage);
    }
    // A unit past its first tick, with nothing recorded yet.
    cDynamicsUnit& MakeTickedUnit(UBYTE index = 4, cChannelMapper* mapper = nullptr)
    {
        cDynamicsUnit& unit = MakeUnit(index, mapper);
        unit.ActionTick();
        mDSP.Clear();
        return unit;
    }
    cChannelMapper& MakeMapper(const sMixerConfigurationSettings& configuration)
    {
        cSyscallMessagesPollLocker pollLock;
        mMapperDriver = std::make_unique<cChannelMapperUSBDriver>(&mUSB, *mStorage, nullptr, nullptr, nullptr, mFilter);
        mMapperDriver->GetChannelMapper()->NewMixerConfiguration(configuration);
        return *mMapperDriver->GetChannelMapper();
    }
    // Each unit owns a block of 256 DSP addresses: offset 185 of unit 4 is 4 * 256 + 185 = 1209.
    static UWORD At(const cDynamicsUnit& unit, int offset) { return UWORD(unit.GetIndex() * 256 + offset); }
    ULONG WordOf(const cDynamicsUnit& unit, int offset) const
    {
        return mDSP.GetLastValueOr(kDyn, At(unit, offset), kNever);
    }
    // Counts writes since the last mDSP.Clear(), which is how tests tell a group written once from
    // one written repeatedly or not at all.
    size_t WritesOf(const cDynamicsUnit& unit, int offset) const
    {
        return mDSP.GetValuesAt(kDyn, At(unit, offset)).size();
    }
    sWords BiquadOf(const cDynamicsUnit& unit, int offset) const { return Written(kDyn, At(unit, offset)); }
    void SetPoint(cDynamicsUnit& unit, int point, UWORD value) { Send(unit, Point(point), Word(value)); }
    static sStatusValues ValuesOf(const QByteArray& status)
    {
        sStatusValues values;
        values.mVersion = UBYTE(status[0]);
        values.mType = UBYTE(status[1]);
        for (int i = 0; i < 16; ++i)
        {
            values.mFlags[i] = UBYTE(status[2 + i]);
        }
        values.mStripType = UBYTE(status[18]);
        values.mNumber = UBYTE(status[19]);
        for (int i = 0; i < 60; ++i)
        {
            values.mPoints[i] = WordAt(status, 20 + 2 * i);
        }
        return values;
    }
    sStatusValues StatusOf(const cDynamicsUnit& unit)
    {
        const sReceivedMessage reply = Ask(unit, M_ALL_GET_CURRENT_STORE);
        EXPECT_EQ(reply.mMethod, M_REPLY_OK);
        EXPECT_EQ(reply.mData.size(), 140);
        // ASSERT macros cannot be used in a function that returns a value, so a reply of the wrong
        // size fails the check above and yields default values here instead of being read past its
        // end.
        return reply.mData.size() == 140 ? ValuesOf(reply.mData) : sStatusValues();
    }
    std::vector<sReceivedMessage> ReceivedOf(UWORD method)
    {
        std::vector<sReceivedMessage> found;
        // Received hands over the waiting messages and empties the queue, so messages of other
        // methods are lost here. A test that needs several methods from one action must call
        // Received itself.
        for (const sReceivedMessage& message : Received())
        {
            if (message.mMethod == method)
            {
                found.push_back(message);
            }
        }
        return found;
    }
    void Ticks(cDynamicsUnit& unit, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            unit.ActionTick();
        }
    }

    std::unique_ptr<cFPGADynProc> mDynamics;
    cUSBManager mUSB{"/dev/jv_mix_rack", "Version 1.2"};
    cStageBoxSceneSafesOrRecallFilter mFilter;
    // Declared after mUSB and mFilter, which it is built on, so that it is destroyed before them.
    std::unique_ptr<cChannelMapperUSBDriver> mMapperDriver;
};
} // namespace

// ---------------------------------------------------------------- defaults and the first tick

TEST_F(cDynamicsUnitTest, AFreshUnitHoldsItsTypesDefaultsAndItsFirstTickWritesEveryGroup)
{
    cDynamicsUnit& unit = MakeUnit(4);
    EXPECT_EQ(std::string(unit.GetName()), "Dynamics Unit 05");
    const sStatusValues status = StatusOf(unit);
    EXPECT_EQ(status.mVersion, 1);
    EXPECT_EQ(status.mType, 0);
    // These are the four-band defaults, partly in decimal: 33184 is 0x81A0, ratio index (0x81A0 -
    // 0x8000) / 16 = 26, which is the 2.4:1 expected below, and 32800 is 0x8020, which is program
    // 2 at point 21.
    const struct
    {
        int mPoint;
        UWORD mValue;
    } kDefaults[] = {{0, 0x8000},  {5, 0x8010},  {7, 0x8010},  {13, 33184}, {17, 10699}, {18, 29873},
                     {19, 48617}, {20, 32800}, {21, 32800}, {23, 22038}, {27, 29790}, {31, 0x8100},
                     {35, 15307}, {36, 28243}, {37, 41314}, {38, 55921}, {39, 54},    {43, 0x7E00},
                     {47, 0x8000}, {55, 0x8010}, {59, 0x8000}};
    for (const auto& expected : kDefaults)
    {
        EXPECT_EQ(status.mPoints[expected.mPoint], expected.mValue) << "point " << expected.mPoint;
    }
    // Leaves just the writes of the first tick to be examined. A fresh unit has its points marked
    // dirty, and the tick is what sends them.
    mDSP.Clear();
    unit.ActionTick();
    EXPECT_EQ(WordOf(unit, 185), ULONG(COEFF_LOOKUP.GetCoeffS3d24(0, 0, 0)) & ~0xFu) << "trim";
    EXPECT_EQ(WordOf(unit, 16), ThresholdReference(0.0)) << "threshold of band 0";
    // The default 0x7E00 lies 512 below 0x8000; 512 / 16 / 2 is 16, hence -16 dB.
    EXPECT_EQ(WordOf(unit, 76), ThresholdReference(-16.0)) << "dynamic-EQ threshold of band 0";
    EXPECT_EQ(WordOf(unit, 32), Cleared(1 / 2.4 - 1)) << "ratio 2.4:1";
    // Many settings are written as a pair of a dry and a processed word, one of them unity and the
    // other 0. For the bypass the dry word is 186 and the processed word 187.
    EXPECT_EQ(WordOf(unit, 186), 0u);
    EXPECT_EQ(WordOf(unit, 187), kUnity);
    EXPECT_EQ(WordOf(unit, 24), kUnity) << "soft knee off";
    EXPECT_EQ(WordOf(unit, 164), 0u);
    EXPECT_EQ(WordOf(unit, 96), kUnity) << "dynamic-EQ band 0 in";
    EXPECT_EQ(WordOf(unit, 100), 0u);
    // Program 2 does not depend on the times.
    EXPECT_EQ(WordOf(unit, 8), 0x547350u);
    EXPECT_EQ(WordOf(unit, 44 + 3), 0xA728F0u);
    EXPECT_EQ(WritesOf(unit, 52), 1u) << "one write per group";
    mDSP.Clear();
    unit.ActionTick();
    EXPECT_EQ(mDSP.GetWriteCount(), 0u) << "nothing dirty, nothing written";
}

// ---------------------------------------------------------------- words of single points

TEST_F(cDynamicsUnitTest, EachPointWritesItsWordAsTheDesignersComputeIt)
{
    cDynamicsUnit& unit = MakeTickedUnit();
    // The lowest cut/boost setting, -0.96. Setting 54 is the neutral middle and 108 gives +0.96.
    // When the band acts above its threshold, the sign is turned round and the amount goes to
    // offset 84 + band instead of 80 + band.
    const double kAmount0 = 1.0 / 25 - 1;
    // Word offsets are a base plus the band: thresholds at 16, ratios at 32, gains at 52, dry
    // paths at 56. Gains and the trim count tenths of a dB from 0x8000, while GetCoeffS3d24 takes
    // 1/256 dB, so + 60 is 6 dB and 6 * 256 = 1536. Thresholds use 32 raw steps per dB: 19 * 16 /
    // 32 = 9.5 dB.
    const struct
    {
        const char* mWhat;
        std::vector<std::pair<int, UWORD>> mPoints;
        int mOffset;
        ULONG mWord;
    } kCases[] = {
        {"ratio index 0", {{14, 0x8000}}, 33, 0},
        {"ratio index 22 is 2:1", {{14, 0x8000 + 22 * 16}}, 33, 0xF8000000},
        {"ratio index 52 is 20:1", {{14, 0x8000 + 52 * 16}}, 33, 0xF0CCCCC0},
        {"threshold 0 dB", {{2, 0x8000}}, 17, ThresholdReference(0)},
        {"threshold -9.5 dB", {{3, UWORD(0x8000 - 19 * 16)}}, 18, ThresholdReference(-9.5)},
        {"trim +6 dB", {{0, 0x8000 + 60}}, 185, ULONG(COEFF_LOOKUP.GetCoeffS3d24(1536, 0, 0)) & ~0xFu},
        // Band 3: each reset below rewrites the crossovers, which mutes bands 0 and 1 a while.
        {"make-up gain +3 dB", {{12, 0x8000 + 30}}, 55, ULONG(COEFF_LOOKUP.GetCoeffS3d24(768, 0, 0)) & ~0xFu},
        {"band out: no gain", {{8, kOff}}, 55, 0},
        {"band out: dry path", {{8, kOff}}, 59, kUnity},
        {"cut/boost 54: nothing below", {{40, 54}}, 81, 0},
        {"cut/boost 54, acting above: nothing above", {{40, 54}, {48, kOn}}, 85, 0},
        {"cut/boost 0 below", {{41, 0}}, 82, Cleared(kAmount0)},
        {"cut/boost 0 below: nothing above", {{41, 0}}, 86, 0},
        {"cut/boost 0 above", {{42, 0}, {50, kOn}}, 87, Cleared(-kAmount0)},
        {"cut/boost 0 above: nothing below", {{42, 0}, {50, kOn}}, 83, 0},
        {"cut/boost 108 is +0.96", {{39, 108}}, 80, Cleared(0.96)},
        {"release option 1 on band 3", {{54, kOn}}, 63, 384},
        {"release option 1 on band 0: word B", {{51, kOn}}, 64, 0x0FDE0220},
        {"soft knee on", {{22, kOn}}, 26, 155372240 & ~0xFu},
        {"program 0: linear release", {{21, kOff}}, 48, Cleared(2.9981576731693295e-06 / UWORDToTime(29790))},
        {"program 1: exponential attack", {{21, 0x8010}}, 44,
         Cleared(1 - std::exp(-1 / (UWORDToTime(22038) * 24000)))},
        {"dynamic-EQ band out", {{57, kOff}}, 102, kUnity},
        {"bypass on: dry", {{59, kOn}}, 186, kUnity},
        {"bypass on: processed", {{59, kOn}}, 187, 0},
    };
    for (const auto& testCase : kCases)
    {
        for (const auto& point : testCase.mPoints)
        {
            SetPoint(unit, point.first, point.second);
        }
        unit.ActionTick();
        EXPECT_EQ(WordOf(unit, testCase.mOffset), testCase.mWord) << testCase.mWhat;
        // Each case has to start from the defaults. The extra tick flushes the reset, so its
        // writes are not mistaken for those of the next case.
        Send(unit, cDynamicsUnit::kResetParameter);
        unit.ActionTick();
    }
}

TEST_F(cDynamicsUnitTest, PointChangesWithinOneTickCostOneWriteOfTheirGroupOnTheNextTick)
{
    cDynamicsUnit& unit = MakeTickedUnit();
    // Two sets of one point before a tick: the first value is overwritten and does not reach the
    // DSP. The last one, 40 tenths of a dB, gives 4 * 256 = 1024 below.
    SetPoint(unit, 9, 0x8000 + 20);
    SetPoint(unit, 9, 0x8000 + 40);
    SetPoint(unit, 10, 0x8000 + 10);
    EXPECT_EQ(mDSP.GetWriteCount(), 0u) << "stored at once, written on the tick";
    EXPECT_TRUE(unit.IsDirty(9));
    unit.ActionTick();
    // Points 9 and 10 are in one group, so three sets cost a single write at each address of it.
    EXPECT_EQ(WritesOf(unit, 52), 1u);
    EXPECT_EQ(WritesOf(unit, 53), 1u);
    EXPECT_EQ(WordOf(unit, 52), ULONG(COEFF_LOOKUP.GetCoeffS3d24(1024, 0, 0)) & ~0xFu);
    EXPECT_FALSE(unit.IsDirty(9));
}

// ---------------------------------------------------------------- ranges and crossovers

TEST_F(cDynamicsUnitTest, APointOutsideItsRangeIsHeldToItAndTheSenderHearsTheCorrection)
{
    cDynamicsUnit& unit = MakeTickedUnit();
    Watch(unit, Point(0));
    // The trim's range ends at 0x8078, that is 32888. The sender is told because the unit now
    // holds something other than what was sent; otherwise its display would keep the wrong value.
    SetPoint(unit, 0, 0xFFFF);
    const std::vector<sReceivedMessage> told = ReceivedOf(Point(0));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(WordAt(told[0].mData, 0), 32888);
    EXPECT_EQ(unit.GetPoint(0), 32888);
    // A value in range goes to everyone but its sender.
    SetPoint(unit, 0, 0x8010);
    EXPECT_TRUE(ReceivedOf(Point(0)).empty());
    EXPECT_EQ(unit.GetPoint(0), 0x8010);

    // With true as the last argument the current value is delivered at once. The range message is
    // minimum, maximum and one zero byte, five bytes in all, and the limits are those of the
    // ratio, 0x8000 and 0x8340.
    Watch(unit, Range(13), true);
    const std::vector<sReceivedMessage> range = ReceivedOf(Range(13));
    ASSERT_EQ(range.size(), 1u);
    EXPECT_EQ(range[0].mData, Word(32768) + Word(33600) + QByteArray(1, '\0'));
    const std::string traces = CaptureErrors([&] { Send(unit, Range(13), Word(1) + Word(2) + QByteArray(1, 0)); });
    EXPECT_NE(traces.find("Dynamics Unit 4 control parameters setting - NYI"), std::string::npos) << traces;
    // The trace gives the method relative to 0x1000: Range(13) is 0x1050, and 0x50 is 80.
    EXPECT_NE(traces.find("Method: 80, Length: 5"), std::string::npos) << traces;
}

TEST_F(cDynamicsUnitTest, ARaisedFirstCrossoverPushesTheOthersUpAndComesBackToTheSenderCorrected)
{
    cDynamicsUnit& unit = MakeTickedUnit();
    Watch(unit, Point(17));
    Watch(unit, Point(18));
    Watch(unit, Point(19));
    // The others are first pushed up: 2.414 * 2000 = 4828 Hz and 2.414 * 4828 = about 11655 Hz.
    // They are then spaced downward with 0.414, giving 4825 and 1998 Hz. As 0.414 * 2.414 is
    // slightly below 1, the first crossover does not land on 2000 again, so even the sender gets a
    // correction.
    SetPoint(unit, 17, FreqToUWORD(2000.0));
    const std::vector<sReceivedMessage> told = Received();
    double f[3] = {};
    for (const sReceivedMessage& message : told)
    {
        // Just points 17 to 19 are watched, so the index stays within 0 to 2. A crossover that is
        // not reported stays at 0 and fails below.
        f[message.mMethod - Point(17)] = UWORDToFreq(WordAt(message.mData, 0));
    }
    EXPECT_NEAR(f[2], 2.414 * 2.414 * 2000, 3.0) << "crossover 3";
    EXPECT_NEAR(f[1], 0.414 * f[2], 1.5) << "crossover 2";
    EXPECT_NEAR(f[0], 0.414 * f[1], 1.0) << "crossover 1, back to the sender";
    EXPECT_NEAR(f[2], 11650, 10);
    EXPECT_NEAR(f[1], 4825, 5);
    EXPECT_NEAR(f[0], 1998, 2);
    EXPECT_EQ(unit.GetPoint(17), FreqToUWORD(f[0]));
}

TEST_F(cDynamicsUnitTest, CrossoversSplitAtMinusSixDBOrThreeDBAndTheirBandsSumFlat)
{
    cDynamicsUnit& unit = MakeTickedUnit();
    // -6.0206 dB is a factor of 0.5, with both halves in phase at the crossover. -3.0103 dB is
    // 0.7071, with the halves 90 degrees apart, so that sqrt(0.5 + 0.5) = 1. Either way the sum is
    // flat.
    const struct
    {
        UWORD mSlope;
        double mAtCrossover;
    } kSlopes[] = {{0x8010, -3.0103}, {0x8000, -3.0103}, {0x8020, -6.0206}};
    // Crossovers well inside the band, where the words' resolution does not blur the responses.
    SetPoint(unit, 17, FreqToUWORD(1000.0));
    for (const auto& slope : kSlopes)
    {
        SetPoint(unit, 20, slope.mSlope);
        // A slope change that mutes holds the crossover words back until the ninth tick; twelve
        // ticks cover that.
        Ticks(unit, 12);
        for (int crossover = 0; crossover < 3; ++crossover)
        {
            // Read back from the unit, because the spacing rule may have moved the crossovers.
            const double fc = UWORDToFreq(unit.GetPoint(UBYTE(17 + crossover)));
            // Each crossover takes 20 words: two cascaded sections of five words for the low side,
            // then two for the high side. The three start at 104, 124 and 144.
            const int base = 104 + 20 * crossover;
            const auto low = [&](double f) { return Response(BiquadOf(unit, base), f) * Response(BiquadOf(unit, base + 5), f); };
            const auto high = [&](double f) {
                return Response(BiquadOf(unit, base + 10), f) * Response(BiquadOf(unit, base + 15), f);
            };
            EXPECT_NEAR(dB(low(fc)), slope.mAtCrossover, 0.02) << slope.mSlope << " low at " << fc;
            EXPECT_NEAR(dB(high(fc)), slope.mAtCrossover, 0.02) << slope.mSlope << " high at " << fc;
            for (double f : {20.0, 100.0, fc / 3, fc, fc * 2, 5000.0, 19000.0})
            {
                // Low and high are added as complex numbers before taking the magnitude. Adding
                // the magnitudes would give 1.414 at a crossover of -3 dB.
                EXPECT_NEAR(std::abs(low(f) + high(f)), 1.0, 1e-3) << slope.mSlope << " sum at " << f;
            }
        }
    }
}

TEST_F(cDynamicsUnitTest, TheDynamicEQBandFiltersAreAllPassAndAWideKeyInvertsItsSideChain)
{
    cDynamicsUnit& unit = MakeTickedUnit();
    SetPoint(unit, 31, 0x8000);
    SetPoint(unit, 32, 0x8000);
    SetPoint(unit, 33, 0x8000 + 3 * 16);
    SetPoint(unit, 34, 0x8000 + 32 * 16);
    unit.ActionTick();
    for (int band = 0; band < 4; ++band)
    {
        const sWords filter = BiquadOf(unit, 165 + 5 * band);
        for (double f : {20.0, 200.0, 1000.0, 7000.0, 19000.0})
        {
            EXPECT_NEAR(std::abs(Response(filter, f)), 1.0, 1e-6) << "band " << band << " at " << f;
        }
        // Without the wide flag, the side chain at 227 + 5 * band gets the same filter words as
        // the band itself.
        EXPECT_EQ(BiquadOf(unit, 227 + 5 * band), filter) << "keyed within its band " << band;
    }
    // The whole word is 1: the b2 coefficient is 0 and the lowest bit marks the first-order form.
    // Band 1 with the same width does not take that form.
    EXPECT_EQ(ULONG(BiquadOf(unit, 165).w[2]), 1u) << "band 0 at width 0 is first order";
    EXPECT_NE(ULONG(BiquadOf(unit, 170).w[2]), 1u) << "band 1 at width 0 is still a band form";

    // The flag set is number 13, which is 8 + 5: the wide key of dynamic-EQ band 1. Its side chain
    // then gets a plain factor of -1 in place of the filter, and band 0 keeps its own.
    QByteArray sideChain = Bytes({1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0});
    Send(unit, cDynamicsUnit::kSideChainParameter, sideChain);
    EXPECT_EQ(BiquadOf(unit, 232), AsWritten(Words(sBiquad{{-1.0, 0, 0, 0, 0}})));
    EXPECT_NE(BiquadOf(unit, 227), BiquadOf(unit, 232));
}

// ---------------------------------------------------------------- sequences over ticks

TEST_F(cDynamicsUnitTest, ASlopeChangeBelow200HzMutesTheLowBandsFor18TicksAndWritesTheCrossoversOnTheNinth)
{
    cDynamicsUnit& unit = MakeUnit();
    unit.ActionTick();
    EXPECT_FALSE(unit.IsTempMuted()) << "the first slope change after the start does not mute";
    // Puts the first crossover below 200 Hz beforehand, and flushes it, so that the slope change
    // is the sole event counted after the Clear.
    SetPoint(unit, 17, FreqToUWORD(150.0));
    unit.ActionTick();
    mDSP.Clear();
    SetPoint(unit, 20, 0x8010);
    // This tick starts the mute and is not itself counted. Eight more change nothing, the ninth
    // writes the crossovers, nine more make 18, and the nineteenth lifts the mute.
    unit.ActionTick();
    EXPECT_TRUE(unit.IsTempMuted());
    // The gain words of bands 0 and 1 and also their dry words; leaving the dry path open would
    // let the change be heard through it.
    for (int offset : {52, 56, 53, 57})
    {
        EXPECT_EQ(WordOf(unit, offset), 0u) << offset;
    }
    EXPECT_EQ(WritesOf(unit, 104), 0u) << "crossovers wait";
    Ticks(unit, 8);
    EXPECT_EQ(WritesOf(unit, 104), 0u) << "not before the ninth tick";
    unit.ActionTick();
    EXPECT_EQ(WritesOf(unit, 104), 1u) << "written on the ninth";
    EXPECT_EQ(WordOf(unit, 52), 0u) << "still muted";
    Ticks(unit, 9);
    EXPECT_TRUE(unit.IsTempMuted());
    unit.ActionTick();
    EXPECT_FALSE(unit.IsTempMuted()) << "lifted on the nineteenth";
    EXPECT_EQ(WordOf(unit, 52), ULONG(COEFF_LOOKUP.GetCoeffS3d24(0, 0, 0)) & ~0xFu);
    EXPECT_EQ(WritesOf(unit, 104), 1u);
}

TEST_F(cDynamicsUnitTest, AllBandsOutSwitchToTheDryWordAndTheThreeBandTypeSilencesBandTwo)
{
    cDynamicsUnit& unit = MakeTickedUnit();
    for (int point = 5; point <= 8; ++point)
    {
        SetPoint(unit, point, kOff);
    }
    unit.ActionTick();
    // With the four bands out, their gain and dry words all go to 0 and the single word at 164
    // carries the signal instead. Once one band is in again, as below, 164 drops to 0 and the
    // bands still out use their own dry words.
    for (int offset = 52; offset < 60; ++offset)
    {
        EXPECT_EQ(WordOf(unit, offset), 0u) << offset;
    }
    EXPECT_EQ(WordOf(unit, 164), kUnity);
    EXPECT_TRUE(unit.AreAllBandsOut());
    SetPoint(unit, 8, kOn);
    unit.ActionTick();
    EXPECT_EQ(WordOf(unit, 164), 0u);
    EXPECT_EQ(WordOf(unit, 59), 0u);
    EXPECT_EQ(WordOf(unit, 58), kUnity) << "band 2 out: dry";

    Send(unit, cDynamicsUnit::kTypeParameter, Bytes({1}));
    // In the three-band type this set is refused. Band 2 is then silent in both words, unlike a
    // band that is merely out, whose dry word would be unity.
    SetPoint(unit, 7, kOn);
    SetPoint(unit, 11, 0x8000 + 50);
    unit.ActionTick();
    EXPECT_EQ(unit.GetPoint(7), kOff) << "no band 2 in the three-band type";
    EXPECT_EQ(WordOf(unit, 54), 0u);
    EXPECT_EQ(WordOf(unit, 58), 0u);
}

TEST_F(cDynamicsUnitTest, TheThreeBandTypeDropsBandTwoAndTheFourBandTypeBringsItBackAsBandOne)
{
    cDynamicsUnit& unit = MakeTickedUnit();
    Watch(unit, Point(7));
    Send(unit, cDynamicsUnit::kTypeParameter, Bytes({1}));
    std::vector<sReceivedMessage> told = ReceivedOf(Point(7));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(WordAt(told[0].mData, 0), kOff);
    // Gives band 1 settings that differ from the defaults, so that the copy to band 2 on the way
    // back can be recognised. Received then discards the messages so far.
    SetPoint(unit, 10, 0x8000 + 30);
    SetPoint(unit, 2, 0x8000 - 64);
    SetPoint(unit, 14, 0x8000 + 5 * 16);
    Received();
    Send(unit, cDynamicsUnit::kTypeParameter, Bytes({0}));
    EXPECT_EQ(unit.GetType(), 0);
    // Pairs of a band 2 point and the band 1 point it is copied from: gain, threshold, ratio and
    // band in. The last one is why watchers of point 7 are told kOn.
    for (const auto& copy : {std::make_pair(11, 10), std::make_pair(3, 2), std::make_pair(15, 14), std::make_pair(7, 6)})
    {
        EXPECT_EQ(unit.GetPoint(UBYTE(copy.first)), unit.GetPoint(UBYTE(copy.second))) << copy.first;
    }
    told = ReceivedOf(Point(7));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(WordAt(told[0].mData, 0), kOn);
    const std::string traces = CaptureErrors([&] { Send(unit, cDynamicsUnit::kTypeParameter, Bytes({7})); });
    EXPECT_NE(traces.find("Unhandled DynamicsType: 7"), std::string::npos) << traces;
}

// ---------------------------------------------------------------- status

TEST_F(cDynamicsUnitTest, AStatusRoundTripsThroughStorageAndIsHeldToEachPointsRange)
{
    cDynamicsUnit& unit = MakeTickedUnit();
    sStatusValues values = StatusOf(unit);
    values.mPoints[9] = 0x8000 + 25;
    // Values outside the range are corrected, not refused, and the rest of the same status is
    // still taken.
    values.mPoints[0] = 0xFFFF;
    values.mPoints[13] = 0x0001;
    values.mFlags[3] = 0;
    values.mStripType = 1;
    values.mNumber = 7;
    Send(unit, M_ALL_SET_CURRENT_STORE, Status(values));
    sStatusValues stored = StatusOf(unit);
    EXPECT_EQ(stored.mPoints[9], 0x8000 + 25);
    EXPECT_EQ(stored.mPoints[0], 32888) << "held to the trim's range";
    EXPECT_EQ(stored.mPoints[13], 32768) << "held to the ratio's range";
    EXPECT_EQ(stored.mFlags[3], 0);
    EXPECT_EQ(stored.mNumber, 7);
    Restart();
    cDynamicsUnit& again = MakeUnit();
    const sStatusValues restarted = StatusOf(again);
    // Compares the full 140 bytes, so a field lost in storage is noticed even if no line above
    // names it.
    EXPECT_EQ(Status(restarted), Status(stored));
    again.ActionTick();
    EXPECT_EQ(WordOf(again, 52), ULONG(COEFF_LOOKUP.GetCoeffS3d24(640, 0, 0)) & ~0xFu) << "written on the first tick";
}

TEST_F(cDynamicsUnitTest, ShortOrUnknownStatusesAndParametersAreTracedAndChangeNothing)
{
    cDynamicsUnit& unit = MakeTickedUnit();
    const QByteArray before = Status(StatusOf(unit));
    sStatusValues wrongVersion = StatusOf(unit);
    wrongVersion.mVersion = 2;
    // A changed point makes sure that a status of the wrong version would be noticed if it were
    // applied.
    wrongVersion.mPoints[9] = 0x8000 + 50;
    const struct
    {
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    } kCases[] = {
        {M_ALL_SET_CURRENT_STORE, Status(wrongVersion), "SetStatus unhandled version number: 2"},
        {M_ALL_SET_CURRENT_STORE, before.left(139), "Dynamics Unit 05"},
        {cDynamicsUnit::kFullDataParameter, before.left(20), "Dynamics Unit 05"},
        {M_ALL_SET_CURRENT_STORE, QByteArray(), "Dynamics Unit 05"},
        {Point(9), Bytes({0x80}), "Dynamics Unit 05"},
        {cDynamicsUnit::kSideChainParameter, Bytes({0, 0, 0}), "side-chain settings of 3 bytes"},
        {cDynamicsUnit::kTypeParameter, QByteArray(), "Dynamics Unit 05"},
    };
    for (const auto& testCase : kCases)
    {
        const std::string traces = CaptureErrors([&] { Send(unit, testCase.mMethod, testCase.mData); });
        EXPECT_NE(traces.find(testCase.mTrace), std::string::npos) << testCase.mMethod << ": " << traces;
        EXPECT_EQ(Status(StatusOf(unit)), before) << testCase.mMethod;
    }
    // Rejected messages must not mark points dirty either, or this tick would write.
    unit.ActionTick();
    EXPECT_EQ(mDSP.GetWriteCount(), 0u);
    SetPoint(unit, 21, 0x8000 + 6 * 16);
    // The range holds the program to 0..5.
    EXPECT_EQ(unit.GetPoint(21), 0x8050);
}

TEST_F(cDynamicsUnitTest, AStatusThatLiftsTheBypassKeepsTheUnitBypassedUntilTheNineteenthTick)
{
    cDynamicsUnit& unit = MakeTickedUnit();
    SetPoint(unit, 59, kOn);
    unit.ActionTick();
    sStatusValues values = StatusOf(unit);
    values.mPoints[59] = kOff;
    mDSP.Clear();
    Watch(unit, cDynamicsUnit::kFullDataParameter);
    // Lifting the bypass starts the temporary bypass at once, in the message and not on a tick. So
    // the first tick afterwards counts as one, unlike in the slope sequence: the ninth writes the
    // crossovers and the nineteenth lifts the bypass.
    Send(unit, cDynamicsUnit::kFullDataParameter, Status(values));
    EXPECT_TRUE(ReceivedOf(cDynamicsUnit::kFullDataParameter).empty()) << "its sender is left out";
    EXPECT_TRUE(unit.IsTempBypassed());
    Send(unit, M_ALL_SET_CURRENT_STORE, Status(values));
    const std::vector<sReceivedMessage> recalled = ReceivedOf(cDynamicsUnit::kFullDataParameter);
    ASSERT_EQ(recalled.size(), 1u) << "a recall is told under the full data";
    EXPECT_EQ(recalled[0].mData, Status(values));
    // No tick has run since the Clear, so this word was written while the status was handled.
    EXPECT_EQ(WordOf(unit, 186), kUnity);
    unit.ActionTick();
    // Point 59 now says off, and its flush alone would write 0 here; the temporary bypass must win
    // until the new crossovers are in place.
    EXPECT_EQ(WordOf(unit, 186), kUnity) << "the bypass point's own flush keeps the temporary bypass";
    Ticks(unit, 7);
    EXPECT_EQ(WritesOf(unit, 104), 0u);
    unit.ActionTick();
    EXPECT_EQ(WritesOf(unit, 104), 1u) << "crossovers on the ninth tick";
    Ticks(unit, 9);
    EXPECT_EQ(WordOf(unit, 187), 0u);
    unit.ActionTick();
    EXPECT_EQ(WordOf(unit, 186), 0u) << "lifted on the nineteenth";
    EXPECT_EQ(WordOf(unit, 187), kUnity);
}

TEST_F(cDynamicsUnitTest, TrackingRefusesAnUnchangedUpdateAndDefaultsWarnFirst)
{
    cDynamicsUnit& unit = MakeTickedUnit();
    Send(unit, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    // While changes are tracked, an update needs something to store: it fails on an untouched unit
    // and succeeds after one point has changed.
    EXPECT_EQ(Ask(unit, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod, M_REPLY_FAIL);
    SetPoint(unit, 9, 0x8000 + 10);
    EXPECT_EQ(Ask(unit, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod, M_REPLY_OK);
    Watch(unit, cDynamicsUnit::kStatusNoticeParameter);
    Watch(unit, Point(9));
    Send(unit, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
    const std::vector<sReceivedMessage> told = Received();
    ASSERT_GE(told.size(), 2u);
    // The notice has to come before the new values, so that a subscriber knows of the coming
    // change when they arrive.
    EXPECT_EQ(told.front().mMethod, cDynamicsUnit::kStatusNoticeParameter);
    EXPECT_EQ(unit.GetPoint(9), 0x8000);
}

// ---------------------------------------------------------------- stereo pairs

TEST_F(cDynamicsUnitTest, ALeaderCopiesItsChangesIntoItsFollowerWhichIgnoresItsOwnSets)
{
    cDynamicsUnit& left = MakeTickedUnit(2);
    cDynamicsUnit& right = MakeTickedUnit(3);
    // Each unit has to be told of the other. A second call is traced, naming the unit by its
    // one-based name.
    left.SetPairedUnit(&right);
    right.SetPairedUnit(&left);
    const std::string twice = CaptureErrors([&] { left.SetPairedUnit(&right); });
    EXPECT_NE(twice.find("Paired Unit already set! Dynamics Unit 04"), std::string::npos) << twice;
    // Makes the follower differ from the leader, so that the overwriting on the leader's first
    // tick can be seen.
    SetPoint(right, 9, 0x8000 + 70);
    left.SetStereoMode(true);
    right.SetStereoMode(true);
    EXPECT_TRUE(left.IsLeader());
    EXPECT_TRUE(right.IsFollower());
    EXPECT_EQ(WordOf(left, 188), kUnity);
    left.ActionTick();
    EXPECT_EQ(right.GetPoint(9), 0x8000) << "the leader's settings overwrite the follower's";

    Watch(right, Point(5));
    SetPoint(right, 5, kOff);
    EXPECT_EQ(right.GetPoint(5), kOn) << "a follower ignores a set";
    EXPECT_TRUE(Received().empty()) << "and passes nothing on";

    // Bands 0 and 1 are muted a while for the new pair's crossovers: band 3 shows the copy.
    Watch(right, Point(12));
    SetPoint(left, 12, 0x8000 + 20);
    mDSP.Clear();
    // Just the leader is ticked, yet the follower's word at 3 * 256 + 55 is written too: the
    // leader's tick copies the point and flushes both units.
    left.ActionTick();
    EXPECT_EQ(right.GetPoint(12), 0x8000 + 20);
    EXPECT_EQ(ReceivedOf(Point(12)).size(), 1u) << "the follower informs its own subscribers";
    EXPECT_EQ(WordOf(right, 55), WordOf(left, 55));
    EXPECT_EQ(WordOf(right, 55), ULONG(COEFF_LOOKUP.GetCoeffS3d24(512, 0, 0)) & ~0xFu);

    // Nor does it take a status, full data or a reset of its own; the leader's defaults still reach it.
    sStatusValues own = StatusOf(right);
    own.mPoints[12] = 0x8000 + 90;
    for (UWORD method : {UWORD(M_ALL_SET_CURRENT_STORE), cDynamicsUnit::kFullDataParameter})
    {
        Send(right, method, Status(own));
        EXPECT_EQ(right.GetPoint(12), 0x8000 + 20) << method;
    }
    Send(right, cDynamicsUnit::kResetParameter);
    EXPECT_EQ(right.GetPoint(12), 0x8000 + 20);

    sStatusValues values = StatusOf(left);
    values.mPoints[11] = 0x8000 + 40;
    // A pair must not be split by a recall, so the leader asks its follower's filter as well as
    // its own. With the follower's filter lifted, the same status is taken.
    right.mRecallFilter = true;
    Send(left, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Status(values));
    EXPECT_EQ(left.GetPoint(11), 0x8000) << "a leader whose follower is safe skips a filtered recall";
    right.mRecallFilter = false;
    Send(left, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Status(values));
    EXPECT_EQ(left.GetPoint(11), 0x8000 + 40);
}

// ---------------------------------------------------------------- side-chain key

TEST_F(cDynamicsUnitTest, AKeyFromAnExistingMixIsPatchedAndAnInternalOrBadKeyIsNot)
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = 2;
    configuration.mNumberOfStereoAuxes = 2;
    configuration.mMainMixMode = nMixerConfig::LR;
    configuration.UpdateCache();
    cChannelMapper& mapper = MakeMapper(configuration);
    cDynamicsUnit& unit = MakeTickedUnit(6, &mapper);
    // The left keys of the units start 32 entries into the dynamics port and the right keys 32
    // entries later, so unit 6 uses entries 38 and 70 of that port.
    const UWORD leftEntry = UWORD(cChannelMapper::GetChannelMapIndex(PORT_DYNAMICS_PROCESSOR) + 32 + 6);
    const UWORD rightEntry = UWORD(leftEntry + 32);
    // A copy, kept to show that internal keys leave the patch alone even though the message names
    // a usable source.
    const RouterStructures::sChannelMap untouched = mapper.GetChannelMap(leftEntry);

    // All keys internal: no patch, every key word unity.
    Send(unit, cDynamicsUnit::kSideChainParameter, Bytes({1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 5, 1}));
    EXPECT_EQ(mapper.GetChannelMap(leftEntry).mSourceElement, untouched.mSourceElement);
    for (int offset = 189; offset < 197; ++offset)
    {
        EXPECT_EQ(WordOf(unit, offset), kUnity) << offset;
    }

    // Band 1 keyed by stereo aux 1 (mixes 4 and 5 here).
    Send(unit, cDynamicsUnit::kSideChainParameter, Bytes({1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 5, 1}));
    const UBYTE mix = configuration.GetNumberOfMixChannel(STEREO_AUX_CHANNEL, 1);
    EXPECT_EQ(mapper.GetChannelMap(leftEntry).mSourceElement, 320 + mix);
    EXPECT_EQ(mapper.GetChannelMap(rightEntry).mSourceElement, 320 + mix + 1);
    // Key words start at 189, one for each of the eight bands: unity is the internal key and 0 the
    // external one. Here just flag 1 is 0, so just word 190 changes.
    EXPECT_EQ(WordOf(unit, 190), 0u);
    EXPECT_EQ(WordOf(unit, 189), kUnity);

    // A mix the configuration lacks, and an input number past the inputs: no key, the number kept.
    const struct
    {
        UBYTE mType;
        UBYTE mNumber;
    } kBad[] = {{STEREO_MATRIX_CHANNEL, 0}, {INPUT_CHANNEL, 96}, {INPUT_CHANNEL, 250}};
    // These messages ask for external keys on all bands, but without a usable source the key words
    // go back to unity. The earlier patch stays, and the number is still stored so that the status
    // gives back what was sent.
    for (const auto& bad : kBad)
    {
        Send(unit, cDynamicsUnit::kSideChainParameter,
             Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, bad.mType, bad.mNumber}));
        EXPECT_EQ(WordOf(unit, 190), kUnity) << int(bad.mType) << "/" << int(bad.mNumber);
        EXPECT_EQ(mapper.GetChannelMap(leftEntry).mSourceElement, 320 + mix) << "patch left as it was";
        EXPECT_EQ(StatusOf(unit).mNumber, bad.mNumber);
    }
    const std::string traces = CaptureErrors([&] {
        Send(unit, cDynamicsUnit::kSideChainParameter,
             Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, FX_RETURN_CHANNEL, 0}));
    });
    EXPECT_NE(traces.find("Unhandled eChannelStripType: 11"), std::string::npos) << traces;
}
