// The LevelAmp and Bus models' curves against their tuning data at every point it gives: the R37
// side-chain presets whole, the Peak and Bus curves' known levels, ratio runs and irregular points,
// one-decimal dB levels that never turn back, and the linear-release step. The tables are constant
// data: the compiler reads them.
#include "AES-Standards/GainConvert.h"
#include "StageBox/Core/CompressorCurveTables.h"
#include "StageBox/Core/CompressorDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
using namespace nCompressorCurves;

// Levels are words of 256 to the dB, cut toward zero: -45.6 dB is -11673.6 and becomes -11673. A
// constant that could not be evaluated at compile time would stop the build here.
static_assert(LEVEL_AMP_PEAK_THRESHOLD_RATIO[100].mLevel == -11673, "built by the compiler");
static_assert(BUS_THRESHOLD_RATIO_TABLES[0][0].mLevel == -6425, "-25.1 dB truncates to -6425");
static_assert(LEVEL_AMP_R37_SIDECHAIN_BANDS[0][0].mLevel == -3840, "-15 dB");

// A level word that is a one-decimal dB value: the truncated word of its nearest tenth.
bool IsOneDecimal(SWORD word)
{
    // A tenth of a dB is 25.6 words. For -11673 the quotient is -455.98, which rounds to -456, and
    // LevelWord(-456) gives -11673 again, so the word passes. Its neighbour -11672 also rounds to
    // -456 but does not come back as itself, so it fails.
    const int tenths = int(std::lround(word / 25.6));
    return LevelWord(tenths) == word;
}
SWORD Db(double db)
{
    // Rounding to whole tenths comes first, because a decimal such as -8.3 has no exact double and
    // its product with 10 may land just beside -83. Only LevelWord's truncation then shapes the
    // result.
    return LevelWord(int(std::lround(db * 10)));
}

// Walks the rows as inclusive ranges of R37 positions and compares both bands with the preset
// table in the units the table stores: level words and frequency words.
TEST(CompressorCurveTablesTest, EveryR37PositionHasItsTwoSideChainBands)
{
    struct sBand
    {
        nPEQ::eParametricEQType mType;
        double mDb;
        double mHz;
    };
    struct sRow
    {
        int mFirst;
        int mLast;
        sBand mBand0;
        sBand mBand1;
    };
    // The second band of positions 0 to 20 is the same throughout; only the low shelf changes
    // there.
    const sBand lowPass7{nPEQ::LPASS, 7, 13000};
    const sRow rows[] = {
        {0, 0, {nPEQ::LFSHELF, -15, 330}, lowPass7},    {1, 1, {nPEQ::LFSHELF, -15, 320}, lowPass7},
        {2, 2, {nPEQ::LFSHELF, -14.5, 320}, lowPass7},  {3, 3, {nPEQ::LFSHELF, -14, 300}, lowPass7},
        {4, 4, {nPEQ::LFSHELF, -13.5, 300}, lowPass7},  {5, 5, {nPEQ::LFSHELF, -13, 290}, lowPass7},
        {6, 6, {nPEQ::LFSHELF, -12.5, 290}, lowPass7},  {7, 7, {nPEQ::LFSHELF, -12, 280}, lowPass7},
        {8, 8, {nPEQ::LFSHELF, -11.5, 280}, lowPass7},  {9, 9, {nPEQ::LFSHELF, -11, 270}, lowPass7},
        {10, 10, {nPEQ::LFSHELF, -10.5, 270}, lowPass7}, {11, 11, {nPEQ::LFSHELF, -10, 260}, lowPass7},
        {12, 12, {nPEQ::LFSHELF, -9.5, 260}, lowPass7}, {13, 13, {nPEQ::LFSHELF, -9, 250}, lowPass7},
        {14, 14, {nPEQ::LFSHELF, -8.5, 250}, lowPass7}, {15, 15, {nPEQ::LFSHELF, -8, 240}, lowPass7},
        {16, 16, {nPEQ::LFSHELF, -7, 240}, lowPass7},   {17, 17, {nPEQ::LFSHELF, -6, 230}, lowPass7},
        {18, 18, {nPEQ::LFSHELF, -5, 220}, lowPass7},   {19, 19, {nPEQ::LFSHELF, -4, 200}, lowPass7},
        {20, 20, {nPEQ::LFSHELF, -2, 180}, lowPass7},   {21, 22, {nPEQ::LFSHELF, 0, 80}, {nPEQ::LPASS, 0, 13000}},
        {23, 27, {nPEQ::HPASS, 6, 80}, {nPEQ::LPASS, 6, 13000}},
        {28, 31, {nPEQ::HPASS, 6, 80}, {nPEQ::LPASS, 6, 5000}},
    };
    // Counts the positions visited, in step with the inner loop, to prove that the rows leave no
    // gap and do not overlap.
    int covered = 0;
    for (const sRow& row : rows)
    {
        for (int position = row.mFirst; position <= row.mLast; ++position, ++covered)
        {
            SCOPED_TRACE(position);
            // If a row began at 23 after one ending at 21, covered would be 22 and the test would
            // stop here, before comparing presets with the wrong row.
            ASSERT_EQ(covered, position);
            const sBand* expected[2] = {&row.mBand0, &row.mBand1};
            for (int band = 0; band < 2; ++band)
            {
                const sSideChainBandPreset& preset = LEVEL_AMP_R37_SIDECHAIN_BANDS[size_t(position)][size_t(band)];
                EXPECT_EQ(expected[band]->mType, preset.mType) << band;
                EXPECT_EQ(Db(expected[band]->mDb), preset.mLevel) << band;
                EXPECT_EQ(FreqToUWORD(expected[band]->mHz), preset.mFrequency) << band;
                // The rows give no Q, Q type or bypass because these are the same in the whole
                // table: zero, zero and not bypassed.
                EXPECT_EQ(0.0, preset.mQ);
                EXPECT_EQ(0, preset.mQType);
                EXPECT_FALSE(preset.mBypass);
            }
        }
    }
    // The last row ends at 31, so 32 positions are counted. A table that grows without new rows
    // here fails on this line.
    EXPECT_EQ(int(kR37Positions), covered);
}

// Checks the curve in three ways: exact levels and ratios at chosen positions, the ratio at each
// position through the runs, and the size of the step between neighbours. The steps guard the
// levels that lie between the chosen points.
TEST(CompressorCurveTablesTest, PeakCurveHoldsItsKnownPointsRatioRunsAndItsOneLargeStep)
{
    const struct
    {
        int mPosition;
        double mDb;
        double mRatio;
    } points[] = {{0, 12, 10},        {12, 0, 7},         {20, -8, 6},      {30, -11, 6},     {40, -13, 5.6},
                  {50, -18.9, 5.6},   {60, -23.2, 5.5},   {70, -27.4, 5.4}, {80, -35.2, 5},   {86, -38.8, 5},
                  {87, -40.4, 4.8},   {90, -41.6, 4.8},   {100, -45.6, 4.8}};
    for (const auto& point : points)
    {
        SCOPED_TRACE(point.mPosition);
        EXPECT_EQ(Db(point.mDb), LEVEL_AMP_PEAK_THRESHOLD_RATIO[size_t(point.mPosition)].mLevel);
        EXPECT_DOUBLE_EQ(point.mRatio, LEVEL_AMP_PEAK_THRESHOLD_RATIO[size_t(point.mPosition)].mRatio);
    }
    // -8.3 dB is -2124.8 words. Truncation gives -2124, where rounding or flooring would give
    // -2125.
    EXPECT_EQ(-2124, Db(-8.3));
    EXPECT_EQ(-11673, LEVEL_AMP_PEAK_THRESHOLD_RATIO[100].mLevel);
    // These ranges are inclusive and join without gaps from 0 to 100, so no position's ratio goes
    // unchecked.
    const struct
    {
        int mFirst;
        int mLast;
        double mRatio;
    } runs[] = {{0, 4, 10},     {5, 9, 8},      {10, 12, 7},    {13, 30, 6},  {31, 39, 5.8}, {40, 54, 5.6},
                {55, 63, 5.5},  {64, 70, 5.4},  {71, 77, 5.2},  {78, 86, 5},  {87, 100, 4.8}};
    for (const auto& run : runs)
    {
        for (int position = run.mFirst; position <= run.mLast; ++position)
        {
            EXPECT_DOUBLE_EQ(run.mRatio, LEVEL_AMP_PEAK_THRESHOLD_RATIO[size_t(position)].mRatio) << position;
        }
    }
    // Starts at 1 since each step needs the position before it. Position 0 is held by the 12 dB
    // point above.
    for (int position = 1; position < int(kPeakPositions); ++position)
    {
        SCOPED_TRACE(position);
        const SWORD level = LEVEL_AMP_PEAK_THRESHOLD_RATIO[size_t(position)].mLevel;
        EXPECT_TRUE(IsOneDecimal(level)) << level;
        // Previous minus current, so a falling threshold gives a positive step, here turned back
        // into dB.
        const double step = (LEVEL_AMP_PEAK_THRESHOLD_RATIO[size_t(position - 1)].mLevel - level) / 256.0;
        if (position <= 20)
        {
            // Twenty steps of 1 dB lead from 12 dB at position 0 to -8 dB at position 20.
            // Truncating both levels can shift a step by less than 1/256 dB, which the tolerance
            // of 0.01 takes in.
            EXPECT_NEAR(1.0, step, 0.01);
        }
        else if (position == 87)
        {
            // The one large step, from -38.8 to -40.4 dB: words -9932 and -10342 differ by 410, or
            // 1.602 dB.
            EXPECT_NEAR(1.6, step, 0.01);
        }
        else
        {
            // Allows steps of 0.2 to 0.8 dB with a little room for truncation. The lower bound
            // also means that the level falls at each of these positions and never rests.
            EXPECT_GE(step, 0.19);
            EXPECT_LE(step, 0.81);
        }
    }
}

TEST(CompressorCurveTablesTest, BusCurvesHoldTheirKnownLevelsRatiosAndIrregularPoints)
{
    // Levels at threshold settings 0, 60 and 120, one row for each ratio setting.
    const struct
    {
        double mFirst;
        double mAt60;
        double mLast;
    } levels[kBusRatioSettings] = {{-25.1, -3.5, 18}, {-25.1, -3.5, 18}, {-30.5, -9, 14}, {-26.5, -5.2, 16}};
    for (int setting = 0; setting < int(kBusRatioSettings); ++setting)
    {
        SCOPED_TRACE(setting);
        const auto& table = BUS_THRESHOLD_RATIO_TABLES[size_t(setting)];
        EXPECT_EQ(Db(levels[setting].mFirst), table[0].mLevel);
        EXPECT_EQ(Db(levels[setting].mAt60), table[60].mLevel);
        EXPECT_EQ(Db(levels[setting].mLast), table[120].mLevel);
        for (int position = 0; position < int(kBusThresholdSettings); ++position)
        {
            EXPECT_TRUE(IsOneDecimal(table[size_t(position)].mLevel)) << position;
            if (position > 0)
            {
                // Bus levels rise with the threshold setting, the other way round from the Peak
                // curve. Equal neighbours are allowed, as the curves may rest on a level.
                EXPECT_LE(table[size_t(position - 1)].mLevel, table[size_t(position)].mLevel) << position;
            }
        }
    }
    // Ratio settings 0 and 1 share their levels but at threshold settings 34-37 and 68-101.
    int differing = 0;
    for (int position = 0; position < int(kBusThresholdSettings); ++position)
    {
        const bool own = (position >= 34 && position <= 37) || (position >= 68 && position <= 101);
        const bool equal = BUS_THRESHOLD_RATIO_TABLES[0][size_t(position)].mLevel ==
                           BUS_THRESHOLD_RATIO_TABLES[1][size_t(position)].mLevel;
        // Inside the two ranges a position may differ or agree; outside them it must agree.
        EXPECT_TRUE(own || equal) << position;
        differing += equal ? 0 : 1;
    }
    // Without this, two identical tables would pass the loop above.
    EXPECT_GT(differing, 0);

    struct sRun
    {
        int mFirst;
        int mLast;
        double mRatio;
    };
    // For ratio settings 0, 2 and 3 the runs cover all 121 threshold settings. Those for setting 1
    // are only chosen points, so the range and order checks further down watch over the rest.
    // Ratios need not move one way: setting 0 drops from 1.7 to 1.5 at position 61 and returns to
    // 1.6.
    const std::vector<sRun> ratios[kBusRatioSettings] = {
        {{0, 2, 1.51},   {3, 5, 1.52},    {6, 8, 1.53},    {9, 12, 1.54},   {13, 15, 1.55},  {16, 17, 1.56},
         {18, 19, 1.57}, {20, 21, 1.58},  {22, 23, 1.59},  {24, 48, 1.6},   {49, 60, 1.7},   {61, 61, 1.5},
         {62, 73, 1.6},  {74, 83, 1.7},   {84, 95, 1.8},   {96, 102, 1.9},  {103, 120, 2}},
        {{0, 0, 5.5}, {5, 5, 6.0}, {11, 11, 6.6}, {36, 36, 6.7}, {37, 37, 6.2}, {38, 49, 6.7}, {70, 70, 6.1},
         {84, 91, 5}, {120, 120, 2}},
        {{0, 36, 4},      {37, 60, 3.9},   {61, 72, 3.8},   {73, 86, 3.7},   {87, 101, 3.6},  {102, 111, 3.5},
         {112, 115, 3.6}, {116, 117, 3.8}, {118, 119, 4},   {120, 120, 4.6}},
        {{0, 120, 10}},
    };
    for (int setting = 0; setting < int(kBusRatioSettings); ++setting)
    {
        for (const sRun& run : ratios[setting])
        {
            for (int position = run.mFirst; position <= run.mLast; ++position)
            {
                EXPECT_NEAR(run.mRatio, BUS_THRESHOLD_RATIO_TABLES[size_t(setting)][size_t(position)].mRatio, 1e-9)
                    << setting << " " << position;
            }
        }
    }
    // Ratio setting 1: within 6 to 6.9 from 12 to 69, falling from 70 to 84 and from 91 to 120.
    const auto& one = BUS_THRESHOLD_RATIO_TABLES[1];
    for (int position = 12; position <= 69; ++position)
    {
        EXPECT_TRUE(one[size_t(position)].mRatio >= 6 && one[size_t(position)].mRatio <= 6.9) << position;
    }
    // Begins at 71 so that position 70, with its 6.1, is the first one compared against. Equality
    // passes, as it must for the flat run of 5 from 84 to 91.
    for (int position = 71; position <= 120; ++position)
    {
        EXPECT_LE(one[size_t(position)].mRatio, one[size_t(position - 1)].mRatio) << position;
    }
    // With the 14 dB checked at 120, these two show that the curve rests on its top level for the
    // last three settings.
    EXPECT_EQ(Db(14), BUS_THRESHOLD_RATIO_TABLES[2][118].mLevel);
    EXPECT_EQ(Db(14), BUS_THRESHOLD_RATIO_TABLES[2][119].mLevel);
}

TEST(CompressorCurveTablesTest, TheLinearReleaseStepIsTheSinglePrecisionTenDbPerSecond)
{
    const float step = cCompressorDriver::TEN_dB_STEP_IN_FS;
    ULONG bits = 0;
    // Copying the bytes reads the float's bit pattern without breaking the aliasing rules.
    // Comparing bits catches a change in the last place that a tolerance would let through.
    std::memcpy(&bits, &step, sizeof(bits));
    EXPECT_EQ(0x354933F5u, bits);
    // Ten dB as a natural logarithm is 1.1513; divided by 16 and by 96000 it is about 7.495e-7.
    // The sum is done in double and narrowed once at the end, since rounding earlier could alter
    // the last bit.
    EXPECT_EQ(float(std::log(std::pow(10.0, 10.0 / 20.0)) / 16.0 / 96000.0), step);
    EXPECT_EQ(201, cCompressorDriver::ScaledWord(step / 1.0));
    // Halving the divisor doubles the step, and the word goes from 201 to 402.
    EXPECT_EQ(402, cCompressorDriver::ScaledWord(step / 0.5));
}
} // namespace
