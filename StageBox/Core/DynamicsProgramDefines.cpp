/*
 * Answers what each numbered value of a dynamics unit means: its type, the raw range of that type,
 * the band it belongs to and its default. Two compact run lists are expanded at compile time into
 * tables with one entry per point, and static assertions stop the build when a list breaks the
 * rules the lookups rely on. The public lookups check their argument and then index these tables,
 * so a point leads to a type number and that number to a range. The way back, from type and band
 * to point, scans the point table. The remaining methods convert and clamp raw words.
 */
#include "StageBox/Core/DynamicsProgramDefines.h"

#include "JVNet/Core/Trace.h"

#include <cmath>
#include <iterator>

namespace
{
// The kind numbers are carried in mKind for the reader of a row; no lookup here branches on them.
constexpr ULONG kKindCutBoost = 1;
constexpr ULONG kKindSteps = 4;
constexpr ULONG kKindThreshold = 9;
constexpr ULONG kKindGain = 10;
constexpr ULONG kKindTime = 13;
constexpr ULONG kKindFrequency = 14;

constexpr eZezovuParamType Type(ULONG number)
{
    return static_cast<eZezovuParamType>(number);
}

// Indexed by type number. Types 1-12 are the multiband compressor's, 13-19 the dynamic EQ's.
constexpr sZezovuParameterType kParameterTypes[] = {
    {Type(0), "Zezovu Trim", 0x7F88, 0x8078, kKindGain},
    {Type(1), "Threshold", 0x7A40, 0x8240, kKindThreshold},
    {Type(2), "Attack", 0x39A7, 0x7F79, kKindTime},
    {Type(3), "Release", 0x6D5C, 0x92A5, kKindTime},
    {Type(4), "Gain", 0x7FC4, 0x80B4, kKindGain},
    {Type(5), "Ratio", 0x8000, 0x8340, kKindSteps},
    {Type(6), "Freq 1", 0x29CB, 0xDA71, kKindFrequency},
    {Type(7), "Freq 2", 0x29CB, 0xDA71, kKindFrequency},
    {Type(8), "Freq 3", 0x29CB, 0xDA71, kKindFrequency},
    {Type(9), "Slope", 0x8000, 0x8020, kKindSteps},
    {Type(10), "Type", 0x8000, 0x8050, kKindSteps},
    {Type(11), "Soft Knee", 0x8000, 0x8010, kKindSteps},
    {Type(12), "Band In", 0x8000, 0x8010, kKindSteps},
    {Type(13), "Width", 0x8000, 0x8200, kKindSteps},
    {Type(14), "Frequency", 0x3BCB, 0xDA71, kKindFrequency},
    {Type(15), "Cut/Boost", 0x0000, 0x006C, kKindCutBoost},
    {Type(16), "Threshold", 0x79C0, 0x8240, kKindThreshold},
    {Type(17), "Above/Below", 0x8000, 0x8010, kKindSteps},
    {Type(18), "Release", 0x8000, 0x8010, kKindSteps},
    {Type(19), "Band In", 0x8000, 0x8010, kKindSteps},
    {Type(20), "Bypass", 0x8000, 0x8010, kKindSteps},
};
static_assert(std::size(kParameterTypes) == ZEZOVU_PARAM_TYPE_COUNT, "one row per parameter type");

// GetParameterType indexes the table directly with the type number, so a row inserted or moved
// without renumbering would hand out another type's range. This check turns that into a build
// error.
constexpr bool EachTypeRowHoldsItsOwnNumber()
{
    for (size_t i = 0; i < std::size(kParameterTypes); ++i)
    {
        if (kParameterTypes[i].mType != i || kParameterTypes[i].mMinimum > kParameterTypes[i].mMaximum)
        {
            return false;
        }
    }
    return true;
}
static_assert(EachTypeRowHoldsItsOwnNumber(), "type table is indexed by type, with minimum <= maximum");

// A neutral answer for a type or point outside the tables: it holds any value at no offset.
constexpr sZezovuParameterType kNoParameterType = {ZEZOVU_NO_PARAM_TYPE, "", 0x8000, 0x8000, 0};

enum class eBandOwner : UBYTE
{
    None,
    MBC,
    DynEQ,
};

// A run of points of one type; a banded run holds bands 0, 1, ... in point order.
struct sPointRun
{
    // Both ends are inclusive, so a run of one point has mFirst equal to mLast.
    UBYTE mFirst;
    UBYTE mLast;
    ULONG mType;
    eBandOwner mOwner;
};

// The rows must stay in point order without gaps. Point 11, for example, falls in the run 9 to 12,
// so it has type 4 and is compressor band 11 - 9 = 2.
constexpr sPointRun kPointRuns[] = {
    {0, 0, 0, eBandOwner::None},     // "Zezovu Trim"
    {1, 4, 1, eBandOwner::MBC},      // "Threshold"
    {5, 8, 12, eBandOwner::MBC},     // "Band In"
    {9, 12, 4, eBandOwner::MBC},     // "Gain"
    {13, 16, 5, eBandOwner::MBC},    // "Ratio"
    {17, 17, 6, eBandOwner::None},   // "Freq 1"
    {18, 18, 7, eBandOwner::None},   // "Freq 2"
    {19, 19, 8, eBandOwner::None},   // "Freq 3"
    {20, 20, 9, eBandOwner::None},   // "Slope"
    {21, 21, 10, eBandOwner::None},  // "Type"
    {22, 22, 11, eBandOwner::None},  // "Soft Knee"
    {23, 26, 2, eBandOwner::MBC},    // "Attack"
    {27, 30, 3, eBandOwner::MBC},    // "Release"
    {31, 34, 13, eBandOwner::DynEQ}, // "Width"
    {35, 38, 14, eBandOwner::DynEQ}, // "Frequency"
    {39, 42, 15, eBandOwner::DynEQ}, // "Cut/Boost"
    {43, 46, 16, eBandOwner::DynEQ}, // "Threshold"
    {47, 50, 17, eBandOwner::DynEQ}, // "Above/Below"
    {51, 54, 18, eBandOwner::DynEQ}, // "Release"
    {55, 58, 19, eBandOwner::DynEQ}, // "Band In"
    {59, 59, 20, eBandOwner::None},  // "Bypass"
};

struct sPoint
{
    eZezovuParamType mType;
    eBandOwner mOwner;
    UBYTE mBand;
};

struct sPointTable
{
    sPoint mPoints[ZEZOVU_PARAM_POINT_COUNT];
};

constexpr sPointTable MakePointTable()
{
    sPointTable table{};
    for (const sPointRun& run : kPointRuns)
    {
        for (int point = run.mFirst; point <= run.mLast; ++point)
        {
            // A point without bands gets band 0 as a filler, so mBand means something only
            // together with mOwner.
            const UBYTE band = run.mOwner == eBandOwner::None ? 0 : static_cast<UBYTE>(point - run.mFirst);
            table.mPoints[point] = {Type(run.mType), run.mOwner, band};
        }
    }
    return table;
}

// Walks the runs with the next expected point: after the run 1 to 4 it expects 5, so a run
// starting at 4 or 6 fails. The type bound checked here is what lets GetParameterTypeForParamPoint
// index the type table without a second test.
constexpr bool RunsCoverEveryPointOnceInOrder()
{
    int next = 0;
    for (const sPointRun& run : kPointRuns)
    {
        const bool banded = run.mOwner != eBandOwner::None;
        if (run.mFirst != next || run.mLast < run.mFirst || run.mType >= ZEZOVU_PARAM_TYPE_COUNT ||
            (banded && run.mLast - run.mFirst + 1 != ZEZOVU_MBC_BAND_COUNT))
        {
            return false;
        }
        next = run.mLast + 1;
    }
    return next == ZEZOVU_PARAM_POINT_COUNT;
}
static_assert(RunsCoverEveryPointOnceInOrder(), "every point 0..59 has exactly one type; banded runs have 4 bands");
// The run check compares both kinds of banded run with the compressor's band count, which is valid
// for the equaliser only while the two counts agree.
static_assert(int(ZEZOVU_MBC_BAND_COUNT) == int(ZEZOVU_DYN_EQ_BAND_COUNT), "both kinds of run are four points long");

constexpr sPointTable kPointTable = MakePointTable();

// Defaults of a run of points. Only a few depend on the program; any other dynamics
// type gets mOtherType there.
struct sDefaultRun
{
    UBYTE mFirst;
    UBYTE mLast;
    UWORD mFourBand;
    UWORD mThreeBand;
    UWORD mOtherType;
};

// The raw word for offset zero: GetFromOffsetHalved turns 0x8000 into 0.0.
constexpr UWORD kNeutral = 0x8000;

// Points missing from this list, such as 0 to 4, 9 to 12 and 59, start at kNeutral. "Cut/Boost"
// must be listed because its range ends at 0x006C, far below the neutral word. Rows must ascend
// and must not overlap.
constexpr sDefaultRun kDefaultRuns[] = {
    {5, 6, 0x8010, 0x8010, 0x8010},   // MBC "Band In" 0, 1
    {7, 7, 0x8010, 0x8000, 0x8000},   // MBC "Band In" 2: no third band in the three-band program
    {8, 8, 0x8010, 0x8010, 0x8010},   // MBC "Band In" 3
    {13, 16, 0x81A0, 0x81A0, 0x81A0}, // "Ratio"
    {17, 17, 0x29CB, 0x5396, 0x29CB}, // "Freq 1"
    {18, 18, 0x74B1, 0x7D62, 0x74B1}, // "Freq 2"
    {19, 19, 0xBDE9, 0xA72E, 0xBDE9}, // "Freq 3"
    {20, 20, 0x8020, 0x8000, 0x8020}, // "Slope"
    {21, 21, 0x8020, 0x8020, 0x8020}, // "Type"
    {23, 26, 0x5616, 0x5616, 0x5616}, // "Attack"
    {27, 30, 0x745E, 0x745E, 0x745E}, // "Release"
    {31, 34, 0x8100, 0x8100, 0x8100}, // "Width"
    {35, 35, 0x3BCB, 0x3BCB, 0x3BCB}, // "Frequency" of each dynamic-EQ band
    {36, 36, 0x6E53, 0x6E53, 0x6E53},
    {37, 37, 0xA162, 0xA162, 0xA162},
    {38, 38, 0xDA71, 0xDA71, 0xDA71},
    {39, 42, 0x0036, 0x0036, 0x0036}, // "Cut/Boost": the middle of its range
    {43, 46, 0x7E00, 0x7E00, 0x7E00}, // dynamic-EQ "Threshold"
    {55, 58, 0x8010, 0x8010, 0x8010}, // dynamic-EQ "Band In"
};

struct sPointDefaults
{
    UWORD mFourBand;
    UWORD mThreeBand;
    UWORD mOtherType;
};

struct sDefaultTable
{
    sPointDefaults mPoints[ZEZOVU_PARAM_POINT_COUNT];
};

constexpr sDefaultTable MakeDefaultTable()
{
    sDefaultTable table{};
    for (sPointDefaults& defaults : table.mPoints)
    {
        // Every point is made neutral before the runs are laid over it; otherwise an unlisted
        // point would keep the zero from the initialisation.
        defaults = {kNeutral, kNeutral, kNeutral};
    }
    for (const sDefaultRun& run : kDefaultRuns)
    {
        for (int point = run.mFirst; point <= run.mLast; ++point)
        {
            table.mPoints[point] = {run.mFourBand, run.mThreeBand, run.mOtherType};
        }
    }
    return table;
}

// Unlike the point runs, these may leave gaps, so a run may start at or after the expected point
// but not before it.
constexpr bool DefaultRunsRiseWithinThePoints()
{
    int next = 0;
    for (const sDefaultRun& run : kDefaultRuns)
    {
        if (run.mFirst < next || run.mLast < run.mFirst || run.mLast >= ZEZOVU_PARAM_POINT_COUNT)
        {
            return false;
        }
        next = run.mLast + 1;
    }
    return true;
}
static_assert(DefaultRunsRiseWithinThePoints(), "default runs do not overlap and stay below point 60");

constexpr sDefaultTable kDefaultTable = MakeDefaultTable();

bool IsPoint(eZezovuParamPoint point)
{
    // The underlying type is unsigned, so the upper bound is enough; ZEZOVU_NO_PARAM_POINT is 60
    // and is refused.
    return point < ZEZOVU_PARAM_POINT_COUNT;
}

// Finds the point by comparing owner, type and band. The compressor's type 4 with band 2 matches
// point 11. Asking for the same type under the equaliser matches nothing, because the owner
// differs.
eZezovuParamPoint FindBandPoint(eBandOwner owner, eZezovuParamType type, UBYTE band)
{
    bool typeHasBands = false;
    for (int point = 0; point < ZEZOVU_PARAM_POINT_COUNT; ++point)
    {
        const sPoint& entry = kPointTable.mPoints[point];
        if (entry.mOwner == owner && entry.mType == type)
        {
            // Remembered so that the trace can tell a band past the last from a type that has no
            // bands for this owner.
            typeHasBands = true;
            if (entry.mBand == band)
            {
                return static_cast<eZezovuParamPoint>(point);
            }
        }
    }
    if (typeHasBands)
    {
        DEBUG_ERR_TRACE("Unhandled Band: %d, ParamType: %d has bands 0 to 3", static_cast<int>(band),
                        static_cast<int>(type));
    }
    else
    {
        DEBUG_ERR_TRACE("Unhandled ParamType: %d, it does not have a sub band", static_cast<int>(type));
    }
    return ZEZOVU_NO_PARAM_POINT;
}

// The 0 returned on failure looks the same as a real band 0, so a caller that needs to tell them
// apart must know beforehand that the point has a band of this owner.
UBYTE FindPointBand(eBandOwner owner, eZezovuParamPoint point)
{
    if (IsPoint(point) && kPointTable.mPoints[point].mOwner == owner)
    {
        return kPointTable.mPoints[point].mBand;
    }
    DEBUG_ERR_TRACE("Unhandled Param: %d, it does not have a sub band", static_cast<int>(point));
    return 0;
}
} // namespace

eZezovuParamType cDynamicsProgramDefines::GetParamType(eZezovuParamPoint point)
{
    if (!IsPoint(point))
    {
        DEBUG_ERR_TRACE("Unhandled Param: %d", static_cast<int>(point));
        return ZEZOVU_NO_PARAM_TYPE;
    }
    return kPointTable.mPoints[point].mType;
}

sZezovuParameterType cDynamicsProgramDefines::GetParameterType(eZezovuParamType type)
{
    if (type >= ZEZOVU_PARAM_TYPE_COUNT)
    {
        DEBUG_ERR_TRACE("Unhandled ParamType: %d", static_cast<int>(type));
        return kNoParameterType;
    }
    return kParameterTypes[type];
}

sZezovuParameterType cDynamicsProgramDefines::GetParameterTypeForParamPoint(eZezovuParamPoint point)
{
    if (!IsPoint(point))
    {
        DEBUG_ERR_TRACE("Unhandled Param: %d", static_cast<int>(point));
        return kNoParameterType;
    }
    // The type number comes from the checked point table, so it is always a valid row.
    return kParameterTypes[kPointTable.mPoints[point].mType];
}

UWORD cDynamicsProgramDefines::GetDefaultValueForParamPoint(eDynamicsType dynamicsType, eZezovuParamPoint point)
{
    if (!IsPoint(point))
    {
        DEBUG_ERR_TRACE("Unhandled Param: %d", static_cast<int>(point));
        return kNeutral;
    }
    const sPointDefaults& defaults = kDefaultTable.mPoints[point];
    // There is no default case on purpose of flow: an unknown program leaves the switch and gets
    // mOtherType. Point 17 then yields 0x29CB with a trace, because 0x29CB and 0x5396 differ,
    // while point 13 yields 0x81A0 silently.
    switch (dynamicsType)
    {
    case DYNAMICS_MBC_FOUR_BAND:
        return defaults.mFourBand;
    case DYNAMICS_MBC_THREE_BAND:
        return defaults.mThreeBand;
    }
    // Only the points whose default depends on the program need to know it.
    if (defaults.mFourBand != defaults.mThreeBand)
    {
        DEBUG_ERR_TRACE("Unhandled DynamicsType: %d", static_cast<int>(dynamicsType));
    }
    return defaults.mOtherType;
}

eZezovuMBCBandSubType cDynamicsProgramDefines::GetMBCBandForParamPoint(eZezovuParamPoint point)
{
    return static_cast<eZezovuMBCBandSubType>(FindPointBand(eBandOwner::MBC, point));
}

eZezovuParamPoint cDynamicsProgramDefines::GetParamPointForMBCBand(eZezovuParamType type, eZezovuMBCBandSubType band)
{
    return FindBandPoint(eBandOwner::MBC, type, band);
}

eZezovuDynEQBandSubType cDynamicsProgramDefines::GetDynEQBandForParamPoint(eZezovuParamPoint point)
{
    return static_cast<eZezovuDynEQBandSubType>(FindPointBand(eBandOwner::DynEQ, point));
}

eZezovuParamPoint cDynamicsProgramDefines::GetParamPointForDynEQBand(eZezovuParamType type,
                                                                     eZezovuDynEQBandSubType band)
{
    return FindBandPoint(eBandOwner::DynEQ, type, band);
}

double cDynamicsProgramDefines::GetFromOffsetHalved(UWORD raw)
{
    const int offset = static_cast<int>(raw) - 32768;
    // The integer division comes first and drops the part below a half step. 0x81A0 is offset 416,
    // giving 26 and then 13.0; 0x800F is offset 15, giving 0.0; 0x7FF0 is offset -16, giving -0.5.
    return (offset / 16) / 2.0;
}

// Multiplies by 32 and adds the centre, so 13.0 becomes 416 + 32768 = 33184, which is 0x81A0.
// Fractions of a raw step are cut off, not rounded.
UWORD cDynamicsProgramDefines::GetToOffsetHalved(double value)
{
    const double raw = 32.0 * value + 32768.0;
    // A double outside (-1, 65536) has no UWORD to truncate to.
    if (std::isnan(raw))
    {
        DEBUG_ERR_TRACE("Offset-halved value is not a number");
        return kNeutral;
    }
    // Values between -1 and 0 are let through because truncation takes them to 0.
    if (raw <= -1.0)
    {
        DEBUG_ERR_TRACE("Offset-halved value %f is below the raw range", value);
        return 0;
    }
    if (raw >= 65536.0)
    {
        DEBUG_ERR_TRACE("Offset-halved value %f is above the raw range", value);
        return 0xFFFF;
    }
    return static_cast<UWORD>(raw);
}

// Takes an int so that a sum or difference outside the 16-bit range can be clamped before it
// wraps: -5 gives the minimum and 70000 the maximum. Both bounds are themselves allowed values.
UWORD cDynamicsProgramDefines::RangeLimitValue(int value, UWORD minimum, UWORD maximum)
{
    if (value > maximum)
    {
        return maximum;
    }
    if (value <= minimum)
    {
        return minimum;
    }
    return static_cast<UWORD>(value);
}
