/*
 * Pins the static tables and number conversions of cDynamicsProgramDefines to literal values.
 * Lookups run from a point to its type, from the type to a descriptor with name and range, and
 * from a type plus a band back to the point; defaults also depend on whether the four-band or
 * three-band program is meant. Expected numbers are written out instead of being taken from the
 * enums, so a renumbered enum shows up as a failure. A fixture records error traces: good input
 * must leave none, bad input must give a neutral answer and a stated text.
 */
#include "StageBox/Core/DynamicsProgramDefines.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{
// The suites are named apart because gtest does not accept TEST and TEST_F under one suite name.
// Tests that look at traces use this one for its mRecorder; the two that check plain arithmetic
// use TEST.
class DynamicsProgramDefinesTraces : public cErrorRecorderFixture
{
};

// Takes any number on purpose: the tests for bad input pass points such as 60 or 200, which lie
// past the last point, 59.
eZezovuParamPoint Point(int point)
{
    return static_cast<eZezovuParamPoint>(point);
}

eZezovuParamType Type(int type)
{
    return static_cast<eZezovuParamType>(type);
}

const eDynamicsType kFourBand = DYNAMICS_MBC_FOUR_BAND;
const eDynamicsType kThreeBand = DYNAMICS_MBC_THREE_BAND;

// The multiband points come in two runs, 1 to 16 and 23 to 30. Points 17 to 22 between them
// (crossover frequencies, slope, type, soft knee) belong to the whole program and have no band.
bool HasMBCBand(int point)
{
    return (point >= 1 && point <= 16) || (point >= 23 && point <= 30);
}

// One unbroken run of 28 points: the seven types 13 to 19 with four bands each.
bool HasDynEQBand(int point)
{
    return point >= 31 && point <= 58;
}
} // namespace

TEST_F(DynamicsProgramDefinesTraces, PointsAtTheEdgesOfEachRunHaveTheRunsType)
{
    struct sCase
    {
        int point;
        int type;
        const char* name;
    };
    // Lists the first and last point of each run, where a boundary that is off by one would show.
    // Points 4 and 5, for example, are the last Threshold and the first Band In.
    const sCase cases[] = {
        {0, 0, "Zezovu Trim"}, {1, 1, "Threshold"},  {4, 1, "Threshold"},    {5, 12, "Band In"},
        {8, 12, "Band In"},    {9, 4, "Gain"},       {12, 4, "Gain"},        {13, 5, "Ratio"},
        {16, 5, "Ratio"},      {17, 6, "Freq 1"},    {18, 7, "Freq 2"},      {19, 8, "Freq 3"},
        {20, 9, "Slope"},      {21, 10, "Type"},     {22, 11, "Soft Knee"},  {23, 2, "Attack"},
        {26, 2, "Attack"},     {27, 3, "Release"},   {30, 3, "Release"},     {31, 13, "Width"},
        {34, 13, "Width"},     {35, 14, "Frequency"}, {38, 14, "Frequency"}, {39, 15, "Cut/Boost"},
        {42, 15, "Cut/Boost"}, {43, 16, "Threshold"}, {46, 16, "Threshold"}, {47, 17, "Above/Below"},
        {50, 17, "Above/Below"}, {51, 18, "Release"}, {54, 18, "Release"},   {55, 19, "Band In"},
        {58, 19, "Band In"},   {59, 20, "Bypass"},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.type, cDynamicsProgramDefines::GetParamType(Point(c.point))) << c.point;
        // The descriptor reached directly from the point must agree with the type looked up above,
        // so the two routes cannot drift apart.
        const sZezovuParameterType descriptor = cDynamicsProgramDefines::GetParameterTypeForParamPoint(Point(c.point));
        EXPECT_EQ(c.type, descriptor.mType) << c.point;
        EXPECT_STREQ(c.name, descriptor.mName) << c.point;
    }
    EXPECT_EQ(0, mRecorder.Total());
}

TEST_F(DynamicsProgramDefinesTraces, TypeDescriptorsCarryTheirNameRangeAndKind)
{
    struct sCase
    {
        int type;
        const char* name;
        UWORD minimum;
        UWORD maximum;
        ULONG kind;
    };
    // Stepped settings move in units of 16: Band In has the two values 0x8000 and 0x8010, and
    // Ratio spans 0x340 / 16 = 52 steps, which makes 53 settings. Cut/Boost instead runs plainly
    // from 0 to 0x6C, that is 108, without the 0x8000 offset.
    const sCase cases[] = {
        {0, "Zezovu Trim", 0x7F88, 0x8078, 10}, {1, "Threshold", 0x7A40, 0x8240, 9},
        {2, "Attack", 0x39A7, 0x7F79, 13},      {3, "Release", 0x6D5C, 0x92A5, 13},
        {5, "Ratio", 0x8000, 0x8340, 4},        {8, "Freq 3", 0x29CB, 0xDA71, 14},
        {12, "Band In", 0x8000, 0x8010, 4},     {13, "Width", 0x8000, 0x8200, 4},
        {14, "Frequency", 0x3BCB, 0xDA71, 14},  {15, "Cut/Boost", 0x0000, 0x006C, 1},
        {16, "Threshold", 0x79C0, 0x8240, 9},   {17, "Above/Below", 0x8000, 0x8010, 4},
        {20, "Bypass", 0x8000, 0x8010, 4},
    };
    for (const sCase& c : cases)
    {
        const sZezovuParameterType descriptor = cDynamicsProgramDefines::GetParameterType(Type(c.type));
        EXPECT_EQ(c.type, descriptor.mType) << c.type;
        EXPECT_STREQ(c.name, descriptor.mName) << c.type;
        EXPECT_EQ(c.minimum, descriptor.mMinimum) << c.type;
        EXPECT_EQ(c.maximum, descriptor.mMaximum) << c.type;
        EXPECT_EQ(c.kind, descriptor.mKind) << c.type;
    }
    // Goes over the whole table, so the types left out above, such as 4, 6 or 18, are at least
    // known to report their own number and a proper name.
    for (int type = 0; type < int(ZEZOVU_PARAM_TYPE_COUNT); ++type)
    {
        const sZezovuParameterType descriptor = cDynamicsProgramDefines::GetParameterType(Type(type));
        EXPECT_EQ(type, descriptor.mType);
        // The terminator has to lie within the bytes of mName itself, because string calls on the
        // name would otherwise read on past its end.
        EXPECT_NE(nullptr, std::memchr(descriptor.mName, '\0', sizeof(descriptor.mName))) << type;
        EXPECT_GT(std::strlen(descriptor.mName), 0u) << type;
    }
    EXPECT_EQ(0, mRecorder.Total());
}

// The defaults and the ranges are separate tables; a unit forces each default
// into its range, so a default outside it would be silently changed.
TEST_F(DynamicsProgramDefinesTraces, EveryDefaultLiesWithinItsPointsRange)
{
    // The range of a point does not depend on the program, but some defaults do, so both programs
    // have to be tried against the same ranges.
    for (const eDynamicsType dynamicsType : {kFourBand, kThreeBand})
    {
        for (int point = 0; point < ZEZOVU_PARAM_POINT_COUNT; ++point)
        {
            const sZezovuParameterType descriptor = cDynamicsProgramDefines::GetParameterTypeForParamPoint(Point(point));
            const UWORD value = cDynamicsProgramDefines::GetDefaultValueForParamPoint(dynamicsType, Point(point));
            EXPECT_GE(value, descriptor.mMinimum) << "type " << int(dynamicsType) << " point " << point;
            EXPECT_LE(value, descriptor.mMaximum) << "type " << int(dynamicsType) << " point " << point;
        }
    }
    EXPECT_EQ(0, mRecorder.Total());
}

TEST_F(DynamicsProgramDefinesTraces, DefaultsFollowTheProgram)
{
    struct sCase
    {
        int point;
        UWORD fourBand;
        UWORD threeBand;
    };
    // The two columns differ at five points: 7, the third band's switch, which is out (0x8000) in
    // the three-band program, the crossovers 17 to 19, and the slope at 20. A new difference
    // between the programs needs its own row here.
    const sCase cases[] = {
        {0, 0x8000, 0x8000},  {1, 0x8000, 0x8000},  {4, 0x8000, 0x8000},  {5, 0x8010, 0x8010},
        {6, 0x8010, 0x8010},  {7, 0x8010, 0x8000},  {8, 0x8010, 0x8010},  {9, 0x8000, 0x8000},
        {12, 0x8000, 0x8000}, {13, 0x81A0, 0x81A0}, {16, 0x81A0, 0x81A0}, {17, 0x29CB, 0x5396},
        {18, 0x74B1, 0x7D62}, {19, 0xBDE9, 0xA72E}, {20, 0x8020, 0x8000}, {21, 0x8020, 0x8020},
        {22, 0x8000, 0x8000}, {23, 0x5616, 0x5616}, {26, 0x5616, 0x5616}, {27, 0x745E, 0x745E},
        {30, 0x745E, 0x745E}, {31, 0x8100, 0x8100}, {34, 0x8100, 0x8100}, {35, 0x3BCB, 0x3BCB},
        {36, 0x6E53, 0x6E53}, {37, 0xA162, 0xA162}, {38, 0xDA71, 0xDA71}, {39, 0x0036, 0x0036},
        {42, 0x0036, 0x0036}, {43, 0x7E00, 0x7E00}, {46, 0x7E00, 0x7E00}, {47, 0x8000, 0x8000},
        {50, 0x8000, 0x8000}, {51, 0x8000, 0x8000}, {54, 0x8000, 0x8000}, {55, 0x8010, 0x8010},
        {58, 0x8010, 0x8010}, {59, 0x8000, 0x8000},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.fourBand, cDynamicsProgramDefines::GetDefaultValueForParamPoint(kFourBand, Point(c.point)))
            << c.point;
        EXPECT_EQ(c.threeBand, cDynamicsProgramDefines::GetDefaultValueForParamPoint(kThreeBand, Point(c.point)))
            << c.point;
    }
    EXPECT_EQ(0, mRecorder.Total());
}

TEST_F(DynamicsProgramDefinesTraces, UnknownDynamicsTypeIsReportedOnlyWhereTheProgramMatters)
{
    struct sCase
    {
        int point;
        UWORD value;
        bool traced;
    };
    // An unknown program is not simply treated as four-band. The crossovers and the slope fall
    // back to the four-band values, but point 7 answers 0x8000 as in the three-band program.
    // Points whose default is the same in both programs are answered without looking at the type,
    // hence without a trace.
    const sCase cases[] = {
        {7, 0x8000, true},  {17, 0x29CB, true}, {18, 0x74B1, true}, {19, 0xBDE9, true}, {20, 0x8020, true},
        {5, 0x8010, false}, {8, 0x8010, false}, {21, 0x8020, false}, {35, 0x3BCB, false}, {0, 0x8000, false},
    };
    for (const int unknown : {2, 255})
    {
        const eDynamicsType dynamicsType = static_cast<eDynamicsType>(unknown);
        for (const sCase& c : cases)
        {
            EXPECT_EQ(c.value, cDynamicsProgramDefines::GetDefaultValueForParamPoint(dynamicsType, Point(c.point)))
                << unknown << " point " << c.point;
            // Take also empties the recorder, so a trace from one case cannot satisfy the next.
            const std::string texts = mRecorder.Take();
            EXPECT_EQ(c.traced, Contains(texts, "Unhandled DynamicsType: " + std::to_string(unknown)))
                << unknown << " point " << c.point << ": " << texts;
        }
    }
}

TEST_F(DynamicsProgramDefinesTraces, EveryBandedPointLeadsBackToItself)
{
    for (int point = 0; point < ZEZOVU_PARAM_POINT_COUNT; ++point)
    {
        const eZezovuParamType type = cDynamicsProgramDefines::GetParamType(Point(point));
        if (HasMBCBand(point))
        {
            const eZezovuMBCBandSubType band = cDynamicsProgramDefines::GetMBCBandForParamPoint(Point(point));
            // Each run needs its own start, since 23 - 1 = 22 would give band 2 for the first
            // Attack point. Point 14 gives 13 % 4 = 1 and point 25 gives 2 % 4 = 2.
            EXPECT_EQ((point < 23 ? point - 1 : point - 23) % 4, band) << point;
            // Type and band together must identify the point uniquely; this fails if two points
            // share both.
            EXPECT_EQ(point, cDynamicsProgramDefines::GetParamPointForMBCBand(type, band));
        }
        if (HasDynEQBand(point))
        {
            const eZezovuDynEQBandSubType band = cDynamicsProgramDefines::GetDynEQBandForParamPoint(Point(point));
            EXPECT_EQ((point - 31) % 4, band) << point;
            EXPECT_EQ(point, cDynamicsProgramDefines::GetParamPointForDynEQBand(type, band));
        }
    }
    EXPECT_EQ(0, mRecorder.Total());
}

TEST_F(DynamicsProgramDefinesTraces, EachBandOfABandedTypeIsAPointOfThatType)
{
    struct sCase
    {
        int type;
        int firstPoint;
    };
    // The first points do not follow the order of the types: type 12 starts at 5, before type 4 at
    // 9, and types 2 and 3 come last. That is why they are listed and not computed.
    const sCase mbc[] = {{1, 1}, {12, 5}, {4, 9}, {5, 13}, {2, 23}, {3, 27}};
    for (const sCase& c : mbc)
    {
        for (int band = 0; band < ZEZOVU_MBC_BAND_COUNT; ++band)
        {
            EXPECT_EQ(c.firstPoint + band, cDynamicsProgramDefines::GetParamPointForMBCBand(
                                               Type(c.type), static_cast<eZezovuMBCBandSubType>(band)))
                << c.type << " band " << band;
        }
    }
    for (int type = 13; type <= 19; ++type)
    {
        for (int band = 0; band < ZEZOVU_DYN_EQ_BAND_COUNT; ++band)
        {
            // Here types and points run in step, so a formula will do: type 15, band 2 is 2 + 31 +
            // 4 * 2 = 41, the third Cut/Boost point.
            EXPECT_EQ(band + 31 + 4 * (type - 13), cDynamicsProgramDefines::GetParamPointForDynEQBand(
                                                       Type(type), static_cast<eZezovuDynEQBandSubType>(band)))
                << type << " band " << band;
        }
    }
    EXPECT_EQ(0, mRecorder.Total());
}

TEST_F(DynamicsProgramDefinesTraces, PointWithoutABandAnswersBandZeroWithATrace)
{
    // Covers points without a band, points of the other band family and points past the end. Band
    // 0 is also a valid answer, so the trace is the one sign that the lookup failed.
    for (const int point : {0, 17, 20, 22, 31, 58, 59, 60, 200})
    {
        EXPECT_EQ(0, cDynamicsProgramDefines::GetMBCBandForParamPoint(Point(point))) << point;
        EXPECT_EQ(1, mRecorder.Count("Unhandled Param: " + std::to_string(point) + ", it does not have a sub band"))
            << point;
        mRecorder.Take();
    }
    for (const int point : {0, 1, 16, 23, 30, 59, 60, 200})
    {
        EXPECT_EQ(0, cDynamicsProgramDefines::GetDynEQBandForParamPoint(Point(point))) << point;
        EXPECT_EQ(1, mRecorder.Count("Unhandled Param: " + std::to_string(point) + ", it does not have a sub band"))
            << point;
        mRecorder.Take();
    }
}

TEST_F(DynamicsProgramDefinesTraces, TypeWithoutBandsAnswersNoPointWithATrace)
{
    // Types of the dynamic EQ, such as 13 and 19, count as having no band here, just as the
    // multiband types 1, 5 and 12 do in the second loop.
    for (const int type : {0, 6, 9, 11, 13, 16, 19, 20, 21, 1000})
    {
        EXPECT_EQ(ZEZOVU_NO_PARAM_POINT, cDynamicsProgramDefines::GetParamPointForMBCBand(Type(type), ZEZOVU_MBC_BAND_1))
            << type;
        EXPECT_EQ(1, mRecorder.Count("Unhandled ParamType: " + std::to_string(type) + ", it does not have a sub band"))
            << type;
        mRecorder.Take();
    }
    for (const int type : {0, 1, 5, 12, 20, 21, 1000})
    {
        EXPECT_EQ(ZEZOVU_NO_PARAM_POINT,
                  cDynamicsProgramDefines::GetParamPointForDynEQBand(Type(type), ZEZOVU_DYN_EQ_BAND_1))
            << type;
        EXPECT_EQ(1, mRecorder.Count("Unhandled ParamType: " + std::to_string(type) + ", it does not have a sub band"))
            << type;
        mRecorder.Take();
    }
}

// A band past the last must not run on into the next type's points.
TEST_F(DynamicsProgramDefinesTraces, BandPastTheLastAnswersNoPointWithATrace)
{
    // Without a check on the band, type 1 with band 4 would give 1 + 4 = 5, the first Band In
    // point, and type 13 would give 31 + 4 = 35.
    for (const int band : {4, 5, 255})
    {
        EXPECT_EQ(ZEZOVU_NO_PARAM_POINT,
                  cDynamicsProgramDefines::GetParamPointForMBCBand(Type(1), static_cast<eZezovuMBCBandSubType>(band)));
        EXPECT_EQ(ZEZOVU_NO_PARAM_POINT, cDynamicsProgramDefines::GetParamPointForDynEQBand(
                                             Type(13), static_cast<eZezovuDynEQBandSubType>(band)));
        // One trace from each of the two band families.
        EXPECT_EQ(2, mRecorder.Count("Unhandled Band: " + std::to_string(band))) << band;
        mRecorder.Take();
    }
}

TEST_F(DynamicsProgramDefinesTraces, PointsAndTypesPastTheTablesAnswerNeutralValues)
{
    for (const int point : {60, 61, 255})
    {
        EXPECT_EQ(ZEZOVU_NO_PARAM_TYPE, cDynamicsProgramDefines::GetParamType(Point(point)));
        const sZezovuParameterType descriptor = cDynamicsProgramDefines::GetParameterTypeForParamPoint(Point(point));
        EXPECT_EQ(ZEZOVU_NO_PARAM_TYPE, descriptor.mType);
        EXPECT_STREQ("", descriptor.mName);
        // Minimum and maximum are equal, so holding a value to this range yields 0x8000, the same
        // value the default lookup gives for such a point.
        EXPECT_EQ(0x8000, descriptor.mMinimum);
        EXPECT_EQ(0x8000, descriptor.mMaximum);
        EXPECT_EQ(0x8000, cDynamicsProgramDefines::GetDefaultValueForParamPoint(kFourBand, Point(point)));
        // One trace from each of the three lookups above, including the one that goes through the
        // descriptor.
        EXPECT_EQ(3, mRecorder.Count("Unhandled Param: " + std::to_string(point))) << point;
        mRecorder.Take();
    }
    for (const int type : {21, 22, 1000})
    {
        const sZezovuParameterType descriptor = cDynamicsProgramDefines::GetParameterType(Type(type));
        EXPECT_EQ(ZEZOVU_NO_PARAM_TYPE, descriptor.mType);
        EXPECT_EQ(0x8000, descriptor.mMinimum);
        EXPECT_EQ(0x8000, descriptor.mMaximum);
        EXPECT_EQ(1, mRecorder.Count("Unhandled ParamType: " + std::to_string(type))) << type;
        mRecorder.Take();
    }
}

TEST(DynamicsProgramDefines, OffsetHalvedRoundsTowardZeroToHalves)
{
    struct sCase
    {
        UWORD raw;
        double value;
    };
    // The distance from 0x8000 is divided by 16, rounded toward zero, and then halved. 0x801F is
    // 31 / 16 = 1, so 0.5; 0x7FE1 is -31 / 16 = -1, so -0.5, where a right shift would round down
    // to -2 and give -1.0.
    const sCase cases[] = {
        {0x8000, 0.0},  {0x8010, 0.5},   {0x7FF0, -0.5},  {0x8008, 0.0},    {0x7FF8, 0.0},    {0x801F, 0.5},
        {0x8020, 1.0},  {0x7FE1, -0.5},  {0x7FE0, -1.0},  {0x7E00, -16.0},  {0x0000, -1024.0}, {0xFFFF, 1023.5},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.value, cDynamicsProgramDefines::GetFromOffsetHalved(c.raw)) << std::hex << c.raw;
    }
}

TEST_F(DynamicsProgramDefinesTraces, EveryHalfComesBackFromItsRawForm)
{
    EXPECT_EQ(0x8010, cDynamicsProgramDefines::GetToOffsetHalved(0.5));
    EXPECT_EQ(0x7FF0, cDynamicsProgramDefines::GetToOffsetHalved(-0.5));
    EXPECT_EQ(0x8028, cDynamicsProgramDefines::GetToOffsetHalved(1.25));
    EXPECT_EQ(0x7FFF, cDynamicsProgramDefines::GetToOffsetHalved(-0.01)); // the raw value is truncated, not the half
    // These are the 4096 halves that have a raw form, from -1024.0 at 0x0000 to 1023.5 at 0xFFF0.
    // Halves are exact in a double, so plain equality is right.
    for (int halves = -2048; halves <= 2047; ++halves)
    {
        const double value = halves / 2.0;
        EXPECT_EQ(value, cDynamicsProgramDefines::GetFromOffsetHalved(cDynamicsProgramDefines::GetToOffsetHalved(value)))
            << value;
    }
    EXPECT_EQ(0, mRecorder.Total());
}

TEST_F(DynamicsProgramDefinesTraces, ValueWithNoRawFormIsHeldAtTheNearerEndWithATrace)
{
    struct sCase
    {
        double value;
        UWORD raw;
        bool traced;
    };
    // The raw form is 0x8000 + 32 * value, truncated, and a trace is due when that leaves 0 to
    // 0xFFFF. 1023.96875 gives exactly 65535. -1024.01 gives -0.32, which still truncates to 0 and
    // passes silently, while -1024.03125 gives -1 and is traced. NaN has no nearer end and becomes
    // 0x8000.
    const sCase cases[] = {
        {1023.96875, 0xFFFF, false},
        {1024.0, 0xFFFF, true},
        {1.0e9, 0xFFFF, true},
        {std::numeric_limits<double>::infinity(), 0xFFFF, true},
        {-1024.0, 0x0000, false},
        {-1024.01, 0x0000, false},
        {-1024.03125, 0x0000, true},
        {-1.0e9, 0x0000, true},
        {-std::numeric_limits<double>::infinity(), 0x0000, true},
        {std::numeric_limits<double>::quiet_NaN(), 0x8000, true},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.raw, cDynamicsProgramDefines::GetToOffsetHalved(c.value)) << c.value;
        EXPECT_EQ(c.traced ? 1 : 0, mRecorder.Count("Offset-halved value")) << c.value;
        mRecorder.Take();
    }
}

TEST(DynamicsProgramDefines, RangeLimitValueHoldsTheValueWithinTheRange)
{
    struct sCase
    {
        int value;
        UWORD result;
    };
    // The value has to arrive as a full int. Cut to 16 bits first, 70000 would become 4464 and be
    // held at the lower end, and -5 would become 65531 and be held at the upper.
    const sCase cases[] = {
        {70000, 0x8010}, {0x8011, 0x8010}, {0x8010, 0x8010}, {0x8008, 0x8008},
        {0x8001, 0x8001}, {0x8000, 0x8000}, {5, 0x8000},     {-5, 0x8000},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.result, cDynamicsProgramDefines::RangeLimitValue(c.value, 0x8000, 0x8010)) << c.value;
    }
}
