/*
 * Fills a table of 16384 decibel values at construction and answers level lookups with a plain
 * array read. Literal entries, three fitted curves and two fixed end values cover neighbouring
 * index ranges, and each curve result goes through one clamping conversion. The constructor does
 * not set the global pointer defined here; that is left to the owner.
 */
#include "StageBox/Core/MeterLevelTodBConvertLookup.h"

#include <cmath>
#include <limits>

cMeterLevelTodBConvertLookup* gMeterTodBLookup = nullptr;

namespace
{
// Entries 1 to 62, below the first curve's reach.
constexpr SWORD kLowEntries[] = {
    -21551, -20038, -19109, -18497, -18025, -17602, -17174, -16927, -16695, -16476, -16271, -16078, -15896,
    -15726, -15565, -15414, -15272, -15139, -15014, -14895, -14784, -14678, -14579, -14485, -14395, -14310,
    -14230, -14152, -14078, -14007, -13939, -13873, -13809, -13747, -13686, -13627, -13569, -13512, -13456,
    -13401, -13346, -13292, -13239, -13186, -13133, -13081, -13029, -12978, -12928, -12878, -12829, -12781,
    -12734, -12688, -12644, -12602, -12561, -12523, -12487, -12454, -12424, -12397,
};
static_assert(sizeof(kLowEntries) / sizeof(kLowEntries[0]) == 62, "entries 1 to 62");

// One fourth-order curve over a range of entries, in single precision and nested as written:
// (((a - b x) x - c) x + d) x - e for the first two, ((a x - b) x + c) x - d for the last.
struct sCurve
{
    int mFirst;
    int mLast;
    float mA, mB, mC, mD, mE;
};
constexpr sCurve kQuartics[] = {
    {63, 510, 1354736384.0f, 15669583872.0f, 44888940.0f, 782648.9375f, 14753.2236328125f},
    {511, 4094, 2645969.5f, 3825582.25f, 701389.6875f, 97831.1171875f, 10129.40234375f},
};
constexpr sCurve kCubic = {4095, 16382, 4465.51708984375f, 11887.314453125f, 13108.21484375f, 5671.6298828125f, 0.0f};
constexpr SWORD kTopEntry = 14;

// Drops the fraction toward zero. The negated comparison also sends a NaN to the minimum, and the
// two clamps are needed because casting an out-of-range float is undefined.
SWORD TruncateToSWORD(float value)
{
    const float truncated = std::trunc(value);
    if (!(truncated > float(std::numeric_limits<SWORD>::min())))
    {
        return std::numeric_limits<SWORD>::min();
    }
    if (truncated >= float(std::numeric_limits<SWORD>::max()))
    {
        return std::numeric_limits<SWORD>::max();
    }
    return SWORD(truncated);
}
} // namespace

cMeterLevelTodBConvertLookup::cMeterLevelTodBConvertLookup()
{
    // mTable starts uninitialised, so the ranges 0, 1 to 62, 63 to 510, 511 to 4094, 4095 to 16382
    // and 16383 must leave no gap.
    mTable[0] = kSilence;
    for (int i = 1; i <= 62; ++i)
    {
        mTable[i] = kLowEntries[i - 1];
    }
    for (const sCurve& curve : kQuartics)
    {
        for (int i = curve.mFirst; i <= curve.mLast; ++i)
        {
            const float x = float(i) * (1.0f / 16384.0f);
            mTable[i] = TruncateToSWORD((((curve.mA - curve.mB * x) * x - curve.mC) * x + curve.mD) * x - curve.mE);
        }
    }
    for (int i = kCubic.mFirst; i <= kCubic.mLast; ++i)
    {
        const float x = float(i) * (1.0f / 16384.0f);
        // Entry 8192 has x = 0.5; the cubic gives about -1531.16, stored as -1531, or -5.98 dB.
        mTable[i] = TruncateToSWORD(((kCubic.mA * x - kCubic.mB) * x + kCubic.mC) * x - kCubic.mD);
    }
    mTable[kNumberOfEntries - 1] = kTopEntry;
}

cMeterLevelTodBConvertLookup::~cMeterLevelTodBConvertLookup()
{
    if (gMeterTodBLookup == this)
    {
        gMeterTodBLookup = nullptr;
    }
}

SWORD cMeterLevelTodBConvertLookup::GetdBFromMeter(ULONG value) const
{
    if (value > 0x7FFF)
    {
        return 0;
    }
    // Halving maps 0x7FFF to 16383, the last entry; readings 0 and 1 both give silence.
    return mTable[value / 2];
}
