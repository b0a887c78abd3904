/*
 * Recomputes the level-to-decibel table from its fixed list and its three polynomial pieces and
 * compares it entry by entry. A second test compares the table with the true logarithm and
 * requires it never to fall. Entries are in 1/256 dB, and index 16384 would be full scale.
 */
#include "StageBox/Core/MeterLevelTodBConvertLookup.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Each curve exactly as the designers wrote it, in single precision, outermost multiplication last.
float LowCurve(float x)
{
    // The order of operations is part of the expected value: regrouping the terms changes the
    // single-precision rounding and can move an entry by one after truncation.
    return (((1354736384.0f - 15669583872.0f * x) * x - 44888940.0f) * x + 782648.9375f) * x - 14753.2236328125f;
}
float MiddleCurve(float x)
{
    return (((2645969.5f - 3825582.25f * x) * x - 701389.6875f) * x + 97831.1171875f) * x - 10129.40234375f;
}
float HighCurve(float x)
{
    return ((4465.51708984375f * x - 11887.314453125f) * x + 13108.21484375f) * x - 5671.6298828125f;
}

// Cuts toward zero, so -3067.8 becomes -3067. The limits are applied before the conversion to int,
// which is undefined for a value that does not fit.
int Saturated(float value)
{
    const double truncated = std::trunc(double(value));
    return truncated < -32768.0 ? -32768 : truncated > 32767.0 ? 32767 : int(truncated);
}

const SWORD kFixed[62] = {
    -21551, -20038, -19109, -18497, -18025, -17602, -17174, -16927, -16695, -16476, -16271, -16078, -15896,
    -15726, -15565, -15414, -15272, -15139, -15014, -14895, -14784, -14678, -14579, -14485, -14395, -14310,
    -14230, -14152, -14078, -14007, -13939, -13873, -13809, -13747, -13686, -13627, -13569, -13512, -13456,
    -13401, -13346, -13292, -13239, -13186, -13133, -13081, -13029, -12978, -12928, -12878, -12829, -12781,
    -12734, -12688, -12644, -12602, -12561, -12523, -12487, -12454, -12424, -12397,
};
} // namespace

TEST(MeterTodBTableTest, EveryEntryMatchesAnIndependentSinglePrecisionEvaluation)
{
    const cMeterLevelTodBConvertLookup lookup;
    EXPECT_EQ(-32767, lookup.GetEntry(0));
    EXPECT_EQ(14, lookup.GetEntry(16383));
    for (int i = 1; i < 16383; ++i)
    {
        const float x = float(i) / 16384.0f;
        int expected;
        if (i <= 62)
        {
            expected = kFixed[i - 1];
        }
        else if (i <= 510)
        {
            expected = Saturated(LowCurve(x));
        }
        else if (i <= 4094)
        {
            expected = Saturated(MiddleCurve(x));
        }
        else
        {
            expected = Saturated(HighCurve(x));
        }
        ASSERT_EQ(expected, lookup.GetEntry(i)) << "entry " << i;
    }
}

TEST(MeterTodBTableTest, TheTableFollowsTwentyLogTenOfTheLevel)
{
    const cMeterLevelTodBConvertLookup lookup;
    EXPECT_EQ(-3067, lookup.GetEntry(4096));
    EXPECT_EQ(-1531, lookup.GetEntry(8192));
    // Within a third of a decibel or so above the fixed list.
    int worst = 0;
    for (int i = 63; i < 16383; ++i)
    {
        // For entry 4096 the exact value is 20 * log10(1/4) = -12.04 dB, or about -3082, against
        // -3067 in the table.
        const double exact = 256.0 * 20.0 * std::log10(double(i) / 16384.0);
        worst = std::max(worst, int(std::fabs(exact - lookup.GetEntry(i))));
    }
    EXPECT_LE(worst, 90) << "1/256 dB";
    // Rising all the way, so louder never reads quieter.
    for (int i = 1; i < 16384; ++i)
    {
        // Equal neighbours pass. The joins at 62/63, 510/511 and 4094/4095, where one piece hands
        // over to the next, are covered too.
        ASSERT_LE(lookup.GetEntry(i - 1), lookup.GetEntry(i)) << i;
    }
}
