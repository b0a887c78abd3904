/*
 * Converts gains in 1/256 dB to linear fixed-point coefficients through four tables, one per
 * number format. The constructor fills the tables from each format's top gain down to a common
 * floor, and the getters then only scale a gain to an index in Look. One global instance serves
 * the program: cCoeffLookupInitialiser objects count its users, the first building it and the last
 * destroying it. COEFF_LOOKUP may therefore be used only while such an object exists.
 */
#include "Common/Misc/CoeffLookup.h"

#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Trace.h"

#include <cmath>
#include <cstdint>
#include <new>

namespace
{
constexpr SLONG kFullScaleS4d27 = 0x7FFFFFFF;
constexpr SLONG kFullScaleSd23 = 0x7FFFFF;
constexpr double kScaleS4d27 = 134217728.0;   // 2^27
constexpr double kScaleS3d24 = 268435456.0;   // 2^28
constexpr double kScaleS1d23 = 1073741824.0;  // 2^30
constexpr double kScaleSd23 = 8388607.0;      // 2^23 - 1

// Whole dB, truncated toward zero, between top and floor, times the steps;
// only the low 16 bits are kept.
UWORD TableCount(SWORD top, SWORD floor, UWORD stepsPerdB)
{
    // With a top of 6144 (24 dB), a floor of -32768 (-128 dB) and 10 steps per dB this is 152 x 10
    // = 1520 entries.
    return static_cast<UWORD>((top / 256 - floor / 256) * static_cast<int>(stepsPerdB));
}
} // namespace

cCoeffLookup::cCoeffLookup(UWORD stepsPerdB, SWORD floor, SWORD topS4d27, SWORD topS3d24, SWORD topS1d23)
    : mCountSd23(TableCount(0, floor, stepsPerdB)),
      mCountS3d24(TableCount(topS3d24, floor, stepsPerdB)),
      mCountS1d23(TableCount(topS1d23, floor, stepsPerdB)),
      mCountS4d27(TableCount(topS4d27, floor, stepsPerdB)),
      mFloor(floor),
      mTopS4d27(topS4d27),
      mTopS3d24(topS3d24),
      mTopS1d23(topS1d23),
      mSpanS4d27(static_cast<SLONG>(floor) - topS4d27),
      mSpanS3d24(static_cast<SLONG>(floor) - topS3d24),
      mSpanS1d23(static_cast<SLONG>(floor) - topS1d23)
{
    // Sd23 has no top argument; its table starts at 0 dB.
    BuildTable(mTableSd23, mCountSd23, 0, floor, kScaleSd23, "Sd23");
    BuildTable(mTableS3d24, mCountS3d24, topS3d24, floor, kScaleS3d24, "S3d24");
    BuildTable(mTableS1d23, mCountS1d23, topS1d23, floor, kScaleS1d23, "S1d23");
    BuildTable(mTableS4d27, mCountS4d27, topS4d27, floor, kScaleS4d27, "S4d27");
}

cCoeffLookup::~cCoeffLookup() = default;

void cCoeffLookup::BuildTable(std::vector<SLONG>& table, UWORD count, SWORD top, SWORD floor, double scale,
                              const char* name)
{
    if (count == 0)
    {
        DEBUG_ERR_TRACE("Coefficient table %s has no entries (top %d, floor %d); its gains give 0", name,
                        static_cast<int>(top), static_cast<int>(floor));
        return;
    }

    table.resize(count);
    bool clipped = false;
    for (int i = 0; i < count; ++i)
    {
        // Entry 0 is the top itself, and the floor is never quite reached: with 1520 entries from
        // 6144 to -32768, the last one stands for -32742. The product is taken in 64 bits before
        // dividing.
        const SWORD gain = static_cast<SWORD>(top + static_cast<int64_t>(i) * (floor - top) / count);
        // 5120 is 20 x 256, which turns 1/256 dB into a power of ten: 0 gives 1.0 and 6144 about
        // 15.85.
        const double value = std::trunc(std::pow(10.0, gain / 5120.0) * scale);
        // Tested before the cast, since converting a double beyond the range of SLONG is
        // undefined.
        if (value > 2147483647.0)
        {
            table[i] = 0x7FFFFFFF;
            clipped = true;
        }
        else
        {
            table[i] = static_cast<SLONG>(value);
        }
    }
    if (clipped)
    {
        DEBUG_ERR_TRACE("Coefficient table %s: top %d lies above its format's full scale; clipped", name,
                        static_cast<int>(top));
    }
}

// Scales the distance below the top to an index; that distance and span are both negative, so the
// index grows as the gain falls. Gain 0 in the 1520-entry table gives -6144 x 1520 / -38912 = 240,
// the entry built for 0 dB. Index 0 or less gives ceiling, and an index past the end gives the
// last entry. The result is negated when a and b differ.
SLONG cCoeffLookup::Look(const std::vector<SLONG>& table, SLONG top, SLONG span, SLONG ceiling, SWORD gain, UBYTE a,
                         UBYTE b)
{
    // An empty table must leave here: top and floor may then be equal, which would make span zero
    // in the division below.
    if (gain == kGainOff || table.empty())
    {
        return 0;
    }

    // 64 bits so that no choice of construction arguments can overflow; the
    // quotient is the same as in 32 bits wherever those do not.
    const int64_t count = static_cast<int64_t>(table.size());
    const int64_t index = (static_cast<int64_t>(gain) - top) * count / span;
    SLONG value;
    if (index >= count)
    {
        value = table.back();
    }
    else if (index <= 0)
    {
        value = ceiling;
    }
    else
    {
        value = table[static_cast<size_t>(index)];
    }
    return a != b ? -value : value;
}

SLONG cCoeffLookup::GetCoeffS4d27(SWORD gain, UBYTE a, UBYTE b) const
{
    return Look(mTableS4d27, mTopS4d27, mSpanS4d27, kFullScaleS4d27, gain, a, b);
}

SLONG cCoeffLookup::GetCoeffS3d24(SWORD gain, UBYTE a, UBYTE b) const
{
    // Gains at or above the top get the top's own coefficient. The empty test is needed because
    // front() on an empty vector is undefined.
    return Look(mTableS3d24, mTopS3d24, mSpanS3d24, mTableS3d24.empty() ? 0 : mTableS3d24.front(), gain, a, b);
}

SLONG cCoeffLookup::GetCoeffS1d23(SWORD gain, UBYTE a, UBYTE b) const
{
    return Look(mTableS1d23, mTopS1d23, mSpanS1d23, mTableS1d23.empty() ? 0 : mTableS1d23.front(), gain, a, b);
}

SLONG cCoeffLookup::GetCoeffSd23(SWORD gain, UBYTE a, UBYTE b) const
{
    return Look(mTableSd23, 0, mFloor, kFullScaleSd23, gain, a, b);
}

// The global lives in storage that needs no constructor, so the reference to
// it is fixed before any code runs; cCoeffLookupInitialiser builds the object
// in place on first need.
#if defined(__clang__)
#define COEFF_LOOKUP_CONSTINIT [[clang::require_constant_initialization]]
#elif defined(__GNUC__) && __GNUC__ >= 10
#define COEFF_LOOKUP_CONSTINIT __constinit
#else
#define COEFF_LOOKUP_CONSTINIT
#endif

namespace
{
struct sCoeffLookupStorage
{
    constexpr sCoeffLookupStorage() : mUnbuilt(0) {}
    // Must be written out, because a union member with a non-trivial destructor deletes the
    // default one. It leaves mLookup alone; the last initialiser destroys it.
    ~sCoeffLookupStorage() {}
    union
    {
        char mUnbuilt;
        cCoeffLookup mLookup;
    };
};

COEFF_LOOKUP_CONSTINIT sCoeffLookupStorage gCoeffLookupStorage;
COEFF_LOOKUP_CONSTINIT int gCoeffLookupUsers = 0;
} // namespace

COEFF_LOOKUP_CONSTINIT cCoeffLookup& COEFF_LOOKUP = gCoeffLookupStorage.mLookup;

cCoeffLookupInitialiser::cCoeffLookupInitialiser()
{
    // The count is a plain int, so initialisers must not be created or destroyed on several
    // threads at once.
    if (gCoeffLookupUsers++ == 0)
    {
        new (&gCoeffLookupStorage.mLookup) cCoeffLookup(10, -32768, 6144, 4608, 1536);
    }
}

cCoeffLookupInitialiser::~cCoeffLookupInitialiser()
{
    if (--gCoeffLookupUsers == 0)
    {
        gCoeffLookupStorage.mLookup.~cCoeffLookup();
    }
}
