#include "Common/Misc/CoeffLookup.h"

#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Read while this unit's statics are built, which may be before the lookup's
// own unit has started.
const SLONG kUnityReadDuringStartUp = COEFF_LOOKUP.GetCoeffS4d27(0, 0, 0);

constexpr SWORD kOff = -32767;

enum eFormat
{
    S4D27,
    S3D24,
    S1D23,
    SD23,
};

SLONG Get(const cCoeffLookup& lookup, eFormat format, SWORD gain, UBYTE a = 0, UBYTE b = 0)
{
    switch (format)
    {
    case S4D27: return lookup.GetCoeffS4d27(gain, a, b);
    case S3D24: return lookup.GetCoeffS3d24(gain, a, b);
    case S1D23: return lookup.GetCoeffS1d23(gain, a, b);
    case SD23: return lookup.GetCoeffSd23(gain, a, b);
    }
    return 0;
}

struct sFormat
{
    eFormat format;
    const char* name;
    double unity;  // the coefficient of gain 1.0
    SWORD top;
};
const sFormat kFormats[] = {
    {S4D27, "S4d27", 134217728.0, 6144},
    {S3D24, "S3d24", 268435456.0, 4608},
    {S1D23, "S1d23", 1073741824.0, 1536},
    {SD23, "Sd23", 8388607.0, 0},
};

// The gain of every table's last entry: 0.1 dB steps end just above -128 dB.
constexpr SWORD kLastEntryGain = -32742;

class CoeffLookupTraces : public cErrorRecorderFixture
{
};
} // namespace

TEST(CoeffLookup, IsBuiltBeforeOtherUnitsStaticsReadIt)
{
    EXPECT_EQ(134217728, kUnityReadDuringStartUp);
}

TEST(CoeffLookup, KnownGainsGiveTheirCoefficients)
{
    struct sCase
    {
        eFormat format;
        SWORD gain;
        UBYTE a;
        UBYTE b;
        SLONG coefficient;
    };
    const sCase cases[] = {
        // 0 dB in each format.
        {S4D27, 0, 0, 0, 134217728},
        {S3D24, 0, 0, 0, 268435456},
        {S1D23, 0, 0, 0, 1073741824},
        {SD23, 0, 0, 0, 8388607},
        {S3D24, 0, 1, 0, -268435456},
        // Tops and above.
        {S4D27, 6144, 0, 0, 0x7FFFFFFF},
        {S4D27, 32767, 0, 0, 0x7FFFFFFF},
        {S4D27, 6144, 1, 0, -0x7FFFFFFF},
        {S3D24, 4608, 0, 0, 2132258619},  // 10^0.9 * 2^28
        {S3D24, 32767, 0, 0, 2132258619},
        {S1D23, 1536, 0, 0, 2142396597},  // 10^0.3 * 2^30
        {S1D23, 32767, 0, 0, 2142396597},
        {SD23, 1, 0, 0, 0x7FFFFF},
        {SD23, 32767, 0, 0, 0x7FFFFF},
        // The first 0.1 dB below +24 dB still reads as full scale; the next
        // step down is the table's entry for 6119.
        {S4D27, 6119, 0, 0, 0x7FFFFFFF},
        {S4D27, 6118, 0, 0, 2103425189},
        // Levels the engine writes for mutes.
        {S3D24, -16384, 0, 0, 169371},  // -64 dB
        {S3D24, -24576, 0, 0, 4254},    // -96 dB
        // The lowest gain lands on each table's last entry (-127.9 dB).
        {S4D27, -32768, 0, 0, 54},
        {S3D24, -32768, 0, 0, 108},
        {S1D23, -32768, 0, 0, 432},
        {SD23, -32768, 0, 0, 3},
        {S4D27, kLastEntryGain, 0, 0, 54},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.coefficient, Get(COEFF_LOOKUP, c.format, c.gain, c.a, c.b))
            << kFormats[c.format].name << " gain " << c.gain << " flags " << int(c.a) << "," << int(c.b);
    }
}

// The edge list of the lookup, as the engine's callers meet it.
TEST(CoeffLookup, EdgeCasesGiveTheirCoefficients)
{
    struct sCase
    {
        const char* name;
        eFormat format;
        SWORD gain;
        UBYTE a;
        UBYTE b;
        SLONG coefficient;
    };
    const SLONG s3d24Top = static_cast<SLONG>(std::trunc(std::pow(10.0, 0.9) * 268435456.0));
    const sCase cases[] = {
        {"S4.27 unity", S4D27, 0, 0, 0, 134217728},
        {"Sd23 unity", SD23, 0, 0, 0, 8388607},
        {"S3.24 unity inverted", S3D24, 0, 1, 0, -268435456},
        {"S4.27 at +24 dB: full scale", S4D27, 6144, 0, 0, 0x7FFFFFFF},
        {"S3.24 at +18 dB: its first entry", S3D24, 4608, 0, 0, s3d24Top},
        {"S3.24 above +18 dB: its first entry", S3D24, 9000, 0, 0, s3d24Top},
        {"Sd23 of a positive gain: 0 dB", SD23, 1, 0, 0, 0x7FFFFF},
        {"Sd23 of the highest gain: 0 dB", SD23, 32767, 0, 0, 0x7FFFFF},
        {"off, S4.27, inverted", S4D27, kOff, 1, 0, 0},
        {"off, S1.23, same flags", S1D23, kOff, 1, 1, 0},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.coefficient, Get(COEFF_LOOKUP, c.format, c.gain, c.a, c.b)) << c.name;
    }
    // The lowest gain gives each table's last entry, about -127.9 dB.
    for (const sFormat& f : kFormats)
    {
        const double last = std::trunc(std::pow(10.0, kLastEntryGain / 5120.0) * f.unity);
        EXPECT_EQ(static_cast<SLONG>(last), Get(COEFF_LOOKUP, f.format, -32768)) << f.name;
    }
}

// Every table holds its count of 0.1 dB steps from its top down to -128 dB (1520, 1460, 1340 and
// 1280 entries): every gain reads the entry that the count puts it on.
TEST(CoeffLookup, EveryGainReadsTheEntryOfItsTablesCount)
{
    constexpr int kFloor = -32768;
    const int counts[] = {1520, 1460, 1340, 1280};
    for (const sFormat& f : kFormats)
    {
        const int count = counts[f.format];
        const auto entry = [&](int i) {
            const int gain = f.top + static_cast<int>(static_cast<long long>(i) * (kFloor - f.top) / count);
            return static_cast<SLONG>(std::trunc(std::pow(10.0, gain / 5120.0) * f.unity));
        };
        const SLONG ceiling = f.format == S4D27 ? 0x7FFFFFFF : f.format == SD23 ? 0x7FFFFF : entry(0);
        for (int gain = -32768; gain <= 32767; ++gain)
        {
            if (gain == kOff)
            {
                continue;
            }
            const int index = static_cast<int>(static_cast<long long>(gain - f.top) * count / (kFloor - f.top));
            const SLONG expected = index >= count ? entry(count - 1) : index <= 0 ? ceiling : entry(index);
            ASSERT_EQ(expected, Get(COEFF_LOOKUP, f.format, static_cast<SWORD>(gain))) << f.name << " gain " << gain;
        }
    }
}

TEST(CoeffLookup, OffGivesZeroWhateverTheFlags)
{
    for (const sFormat& f : kFormats)
    {
        for (UBYTE a : {0, 1})
        {
            for (UBYTE b : {0, 1})
            {
                EXPECT_EQ(0, Get(COEFF_LOOKUP, f.format, kOff, a, b)) << f.name;
            }
        }
    }
}

TEST(CoeffLookup, DifferingFlagsNegate)
{
    struct sFlags
    {
        UBYTE a;
        UBYTE b;
        bool negated;
    };
    const sFlags flags[] = {{0, 0, false}, {1, 1, false}, {7, 7, false}, {1, 0, true}, {0, 1, true}, {2, 3, true}};
    for (const sFormat& f : kFormats)
    {
        for (SWORD gain : {SWORD(-32768), SWORD(-6000), SWORD(0), SWORD(32767)})
        {
            const SLONG positive = Get(COEFF_LOOKUP, f.format, gain);
            ASSERT_GT(positive, 0);
            for (const sFlags& fl : flags)
            {
                EXPECT_EQ(fl.negated ? -positive : positive, Get(COEFF_LOOKUP, f.format, gain, fl.a, fl.b))
                    << f.name << " gain " << gain;
            }
        }
    }
}

// What the FPGA mixer driver relies on after its logical shift by 4.
TEST(CoeffLookup, ShiftedS4d27EndPointsMatchTheMixerDriver)
{
    EXPECT_EQ(0x00800000u, static_cast<ULONG>(COEFF_LOOKUP.GetCoeffS4d27(0, 0, 0)) >> 4);
    for (SWORD gain : {SWORD(6144), SWORD(6200), SWORD(32767)})
    {
        EXPECT_EQ(0x07FFFFFFu, static_cast<ULONG>(COEFF_LOOKUP.GetCoeffS4d27(gain, 0, 0)) >> 4) << gain;
    }
}

// The drivers, not the lookup, turn gains below -26603 (-103.9 dB) into 0:
// the tables go on down to -128 dB.
TEST(CoeffLookup, GainsBelowTheDriversCutOffStillHaveCoefficients)
{
    EXPECT_EQ(856, COEFF_LOOKUP.GetCoeffS4d27(-26603, 0, 0));
    for (const sFormat& f : kFormats)
    {
        EXPECT_GT(Get(COEFF_LOOKUP, f.format, -26604), 0) << f.name;
        EXPECT_GT(Get(COEFF_LOOKUP, f.format, -30000), 0) << f.name;
    }
}

// Every gain from the last entry up to the top: the coefficient is the one of
// a gain at or above it, less than 27/256 dB (one 0.1 dB step and the
// rounding of the entry's gain) higher, and it never falls as the gain rises.
TEST(CoeffLookup, EveryGainGetsTheEntryJustAboveItAndNeverFalls)
{
    for (const sFormat& f : kFormats)
    {
        // The S4.27 ceiling is full scale, not the table's first entry.
        const int highest = f.format == S4D27 ? 6118 : f.top;
        SLONG previous = 0;
        for (int gain = -32766; gain <= 32767; ++gain)
        {
            const SLONG c = Get(COEFF_LOOKUP, f.format, static_cast<SWORD>(gain));
            ASSERT_LE(previous, c) << f.name << " gain " << gain;
            previous = c;
            if (gain < kLastEntryGain || gain > highest)
            {
                continue;
            }
            const double low = std::trunc(std::pow(10.0, gain / 5120.0) * f.unity);
            const double high = std::pow(10.0, (gain + 27) / 5120.0) * f.unity;
            ASSERT_LE(low, c) << f.name << " gain " << gain;
            ASSERT_GE(high, c) << f.name << " gain " << gain;
        }
    }
}

TEST(CoeffLookup, GlobalIsBuiltWithTenStepsPerdBDownTo128dB)
{
    const cCoeffLookup fresh(10, -32768, 6144, 4608, 1536);
    for (const sFormat& f : kFormats)
    {
        for (int gain = -32768; gain <= 32767; ++gain)
        {
            ASSERT_EQ(Get(fresh, f.format, static_cast<SWORD>(gain)), Get(COEFF_LOOKUP, f.format, static_cast<SWORD>(gain)))
                << f.name << " gain " << gain;
        }
    }
}

// Top and floor count in whole dB truncated toward zero, while the entries
// spread the exact span over that count: with 1 step per dB and a floor of
// -2600, the 0 dB table has 10 entries 260 units apart, and a top of 1000
// gives 13 entries 3600 / 13 units apart.
TEST(CoeffLookup, EntriesSpreadTheExactSpanOverWholedBCounts)
{
    const cCoeffLookup lookup(1, -2600, 1000, 1000, 1000);
    struct sCase
    {
        eFormat format;
        SWORD gain;
        SLONG coefficient;
    };
    const sCase cases[] = {
        {SD23, -780, 5906716},         // entry 3, gain -780
        {S4D27, 169, 144881524},       // entry 3, gain 170
        {S4D27, 1000, 0x7FFFFFFF},
        {SD23, -2600, static_cast<SLONG>(std::trunc(std::pow(10.0, -2340 / 5120.0) * 8388607.0))},  // entry 9
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.coefficient, Get(lookup, c.format, c.gain)) << kFormats[c.format].name << " gain " << c.gain;
    }
}

TEST_F(CoeffLookupTraces, EmptyTablesAreReportedAndGiveZero)
{
    const cCoeffLookup lookup(10, 0, 0, 0, 0);
    EXPECT_EQ(4u, mRecorder.mErrors.size());
    for (const sFormat& f : kFormats)
    {
        for (SWORD gain : {SWORD(-32768), SWORD(-100), SWORD(0), SWORD(100)})
        {
            EXPECT_EQ(0, Get(lookup, f.format, gain)) << f.name << " gain " << gain;
        }
    }
}

TEST_F(CoeffLookupTraces, TopAboveFullScaleIsClippedAndReported)
{
    // +30 dB in S4.27 is about 4.2e9, beyond a signed 32-bit word.
    const cCoeffLookup lookup(10, -32768, 7680, 4608, 1536);
    ASSERT_EQ(1u, mRecorder.mErrors.size());
    EXPECT_NE(std::string::npos, mRecorder.mErrors[0].find("S4d27")) << mRecorder.mErrors[0];
    EXPECT_EQ(0x7FFFFFFF, lookup.GetCoeffS4d27(7000, 0, 0));
    EXPECT_EQ(134217728, lookup.GetCoeffS4d27(0, 0, 0));
}
