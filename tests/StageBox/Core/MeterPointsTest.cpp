/*
 * Checks the mapping from a meter type and number to a repeater method against a table written out
 * by hand. kTypes holds one row per type, and two of the tests walk it: one compares count, kind,
 * name, partner and methods of each row, the other counts how many meter points claim each method.
 * The remaining tests pass wrong types and numbers, or ask for partners, and compare both the
 * answer and the trace text. The fixture's recorder collects the traces, and Take() hands them
 * over and empties it, so each step judges only its own.
 */
#include "Common/MeteringUtility.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class MeterPointsTest : public cErrorRecorderFixture
{
};

struct sTypeRow
{
    int mType;
    int mCount;
    UWORD mMethodOfZero;      // for a type with a count of 0: the method it still gives for number 0
    char mKind;               // 's', 'p', 'l' (level only) or '-'
    int mPartnerType;         // 0: none
    // Added to the left side's number. Type 2 has step 1, so number 7 pairs with number 8 of the
    // same type; type 19 has step 0, so number 1 pairs with number 1 of type 20.
    int mPartnerStep;
    const char* mName;        // null: none
};

// Every meter type: its count, the repeater method of number 0, its kind, its partner and its name.
const sTypeRow kTypes[] = {
    {0, 0, 0, '-', 0, 0, nullptr},
    {1, 96, 0x106B, 's', 1, 1, "Post Digital Attenuation"},
    {2, 96, 0x100B, 's', 2, 1, "Post Preamp"},
    {3, 96, 0x10CB, 's', 3, 1, "Post Gate/PEQ"},
    {4, 96, 0x112B, 's', 4, 1, "Post Compressor"},
    {5, 96, 0x118B, 's', 5, 1, "Post Delay"},
    {6, 96, 0x11EB, 's', 0, 0, "Post Gate Sidechain"},
    {7, 96, 0x124B, 's', 0, 0, "Post Compressor Sidechain"},
    {8, 96, 0x12AB, 'p', 0, 0, nullptr},
    {9, 96, 0x130B, 'p', 0, 0, nullptr},
    {10, 56, 0x136B, 's', 10, 1, "Post Preamp"},
    {11, 56, 0x13A3, 's', 11, 1, "Post Mix Matrix"},
    {12, 56, 0x13DB, 's', 12, 1, "Post PEQ"},
    {13, 56, 0x1413, 's', 13, 1, "Post NEQ"},
    {14, 56, 0x144B, 's', 14, 1, "Post Compressor"},
    {15, 56, 0x1483, 's', 15, 1, "Post Fader"},
    {16, 56, 0x14BB, 's', 16, 1, "Post Insert Return"},
    {17, 56, 0x14F3, 's', 0, 0, "Post Compressor Sidechain"},
    {18, 56, 0x152B, 'p', 0, 0, nullptr},
    {19, 2, 0x18C4, 's', 20, 0, nullptr},
    {20, 2, 0x18CC, 's', 0, 0, nullptr},
    {21, 2, 0x18BC, 's', 0, 0, nullptr},
    {22, 8, 0x18AC, 's', 0, 0, nullptr},
    {23, 8, 0x18A4, 's', 0, 0, nullptr},
    {24, 16, 0x19C9, 's', 25, 0, nullptr},
    {25, 16, 0x19D9, 's', 0, 0, nullptr},
    {26, 16, 0x19E9, 's', 25, 0, nullptr},
    {27, 16, 0x19F9, 's', 28, 0, nullptr},
    {28, 16, 0x1A09, 's', 0, 0, nullptr},
    {29, 16, 0x1A19, 's', 30, 0, nullptr},
    {30, 16, 0x1A29, 's', 0, 0, nullptr},
    {31, 16, 0x1A39, 'p', 0, 0, nullptr}, {32, 16, 0x1A3A, 'p', 0, 0, nullptr},
    {33, 16, 0x1A3B, 'p', 0, 0, nullptr}, {34, 16, 0x1A3C, 'p', 0, 0, nullptr},
    {35, 16, 0x1A3D, 'p', 0, 0, nullptr}, {36, 16, 0x1A3E, 'p', 0, 0, nullptr},
    {37, 16, 0x1A3F, 'p', 0, 0, nullptr}, {38, 16, 0x1A40, 'p', 0, 0, nullptr},
    {39, 0, 0x1A41, 'p', 0, 0, nullptr}, {40, 0, 0x1A42, 'p', 0, 0, nullptr},
    {41, 0, 0x1A43, 'p', 0, 0, nullptr}, {42, 0, 0x1A44, 'p', 0, 0, nullptr},
    {43, 0, 0x1A45, 'p', 0, 0, nullptr}, {44, 0, 0x1A46, 'p', 0, 0, nullptr},
    {45, 0, 0x1A47, 'p', 0, 0, nullptr}, {46, 0, 0x1A48, 'p', 0, 0, nullptr},
    {47, 8, 0x18B4, 'l', 0, 0, nullptr},
    {48, 32, 0x1664, 's', 0, 0, nullptr}, {49, 32, 0x1684, 's', 0, 0, nullptr},
    {50, 32, 0x16A4, 's', 0, 0, nullptr}, {51, 32, 0x16C4, 's', 0, 0, nullptr},
    {52, 32, 0x16E4, 'p', 0, 0, nullptr}, {53, 32, 0x1704, 'p', 0, 0, nullptr},
    {54, 32, 0x1724, 'p', 0, 0, nullptr}, {55, 32, 0x1744, 'p', 0, 0, nullptr},
    {56, 32, 0x1764, 's', 0, 0, nullptr}, {57, 32, 0x1784, 's', 0, 0, nullptr},
    {58, 32, 0x17A4, 's', 0, 0, nullptr}, {59, 32, 0x17C4, 's', 0, 0, nullptr},
    {60, 32, 0x17E4, 'p', 0, 0, nullptr}, {61, 32, 0x1804, 'p', 0, 0, nullptr},
    {62, 32, 0x1824, 'p', 0, 0, nullptr}, {63, 32, 0x1844, 'p', 0, 0, nullptr},
    {64, 32, 0x1864, 's', 64, 1, nullptr}, {65, 32, 0x1884, 's', 65, 1, nullptr},
    {66, 8, 0x18D4, 's', 67, 0, nullptr},
    {67, 8, 0x18DC, 's', 0, 0, nullptr},
};

// Turns a kind into the letter used in kTypes. A kind without a case here reads as '-', the same
// as type 0, so a new kind needs its own letter here before a row can tell it apart.
char KindLetter(eMeterKind kind)
{
    switch (kind)
    {
    case METER_KIND_SMOOTHED:
        return 's';
    case METER_KIND_PASS_THROUGH:
        return 'p';
    case METER_KIND_LEVEL_ONLY:
        return 'l';
    default:
        return '-';
    }
}
} // namespace

TEST_F(MeterPointsTest, EveryTypeHasItsCountMethodsKindPartnerAndName)
{
    // The number of types and the number of rows must agree, so a type added without a row stops
    // the test here instead of being passed over by the loop.
    ASSERT_EQ(size_t(kNumberOfMeterTypes), sizeof(kTypes) / sizeof(kTypes[0]));
    for (const sTypeRow& row : kTypes)
    {
        SCOPED_TRACE(row.mType);
        const eMeterType type = eMeterType(row.mType);
        EXPECT_EQ(row.mCount, cMeteringUtility::GetMaxNumberWithinType(type));
        EXPECT_EQ(row.mKind, KindLetter(cMeteringUtility::GetKind(type)));
        const char* name = cMeteringUtility::GetMeterSourceName(type);
        // Null becomes "-" on both sides because a std::string must not be built from a null
        // pointer. A missing name still differs from an empty one.
        EXPECT_EQ(std::string(row.mName ? row.mName : "-"), std::string(name ? name : "-"));
        EXPECT_EQ(row.mPartnerType != 0, (sMeterPoint{type, 0}.HasRHSMeterPoint()));
        // Types 0 and 39 to 46 have no valid number, so there is nothing to walk. The misuse test
        // asks type 40 for a method instead.
        if (row.mCount == 0)
        {
            continue;
        }
        // Every number of the type: consecutive methods, or 16 apart for the FX unit outputs.
        const int stride = row.mType >= 31 && row.mType <= 46 ? 16 : 1;
        for (int number = 0; number < row.mCount; ++number)
        {
            // With a stride of 16, number 2 of type 33 gives 0x1A3B + 2 * 16 = 0x1A5B; the methods
            // between belong to the neighbouring output types.
            ASSERT_EQ(row.mMethodOfZero + stride * number, cMeteringUtility::GetParamPoint(type, UBYTE(number)))
                << "number " << number;
            ASSERT_EQ(row.mMethodOfZero + stride * number,
                      cMeteringUtility::GetParamPoint(sMeterPoint{type, UBYTE(number)}));
            if (row.mPartnerType != 0)
            {
                const sMeterPoint partner = sMeterPoint{type, UBYTE(number)}.GetRHSMeterPoint();
                ASSERT_EQ(row.mPartnerType, int(partner.mType));
                // The partner's number is not limited to the type's count: number 95 of type 1 is
                // expected to give partner number 96.
                ASSERT_EQ(number + row.mPartnerStep, int(partner.mNumber));
            }
        }
    }
    EXPECT_EQ("", mRecorder.Take());
}

TEST_F(MeterPointsTest, TheMethodsCoverTheRepeaterMapWithoutOverlap)
{
    // Each produced method belongs to exactly one meter point.
    std::vector<int> owners(0x1B3D, 0);
    for (const sTypeRow& row : kTypes)
    {
        for (int number = 0; number < row.mCount; ++number)
        {
            // The highest method reached is number 15 of type 38, 0x1A40 + 15 * 16 = 0x1B30, which
            // lies inside the 0x1B3D counters. A row with higher methods needs a longer vector,
            // since operator[] does no bounds check.
            ++owners[cMeteringUtility::GetParamPoint(eMeterType(row.mType), UBYTE(number))];
        }
    }
    int covered = 0;
    // As no counter may exceed 1, the sum equals the number of distinct methods, 2230 with the
    // counts below.
    for (int method = 0; method < int(owners.size()); ++method)
    {
        ASSERT_LE(owners[method], 1) << std::hex << method;
        covered += owners[method];
    }
    // Inputs and mixes, dynamics, monitors (in-ear, wedge, talkback, generator, tap tempo, PAFL), FX
    // channels, FX unit outputs 1 to 8.
    EXPECT_EQ(9 * 96 + 9 * 56 + 18 * 32 + (2 + 2 + 2 + 8 + 8 + 8 + 8 + 8) + 7 * 16 + 8 * 16, covered);
}

struct sMisuseCase
{
    const char* mWhat;
    int mType;
    int mNumber;
    // Chooses the overload: true passes an sMeterPoint, false a type and a number.
    bool mAsPoint;
    UWORD mMethod;
    // Texts expected in this order, one traced line each; an empty list means that nothing may be
    // traced.
    std::vector<std::string> mTraces;
};

TEST_F(MeterPointsTest, MisuseIsTracedAndAnsweredWithNumberZeroOrNothing)
{
    const std::string range = "TypeNumber out of range";
    // An out-of-range number is replaced by 0 before the lookup. That is why type 0 with number 5
    // traces TypeNumber:0, and why input 96 gives 0x106B, the method of input 0. As a point, type
    // 0 gives 0 without a trace.
    const sMisuseCase cases[] = {
        {"no meter as a point", 0, 5, true, 0, {}},
        {"no meter as a type", 0, 5, false, 0, {range, "Unhandled eMeterType:0, TypeNumber:0"}},
        {"input 96", 1, 96, false, 0x106B, {range}},
        {"an FX unit output of 9 to 16", 40, 3, false, 0x1A39 + 9, {range}},
        {"type 68", 68, 0, false, 0, {range, "Unhandled eMeterType:68"}},
        {"mix 56", 15, 56, false, 0x1483, {range}},
        {"PAFL 8", 67, 8, false, 0x18DC, {range}},
    };
    for (const sMisuseCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        const UWORD method = c.mAsPoint
                                 ? cMeteringUtility::GetParamPoint(sMeterPoint{eMeterType(c.mType), UBYTE(c.mNumber)})
                                 : cMeteringUtility::GetParamPoint(eMeterType(c.mType), UBYTE(c.mNumber));
        EXPECT_EQ(c.mMethod, method);
        const std::string traces = mRecorder.Take();
        size_t at = 0;
        int count = 0;
        for (const std::string& expected : c.mTraces)
        {
            // Each search starts where the last match began, which enforces the order. Once a text
            // is missing, the position stays at npos and the later texts fail too.
            at = traces.find(expected, at);
            EXPECT_NE(std::string::npos, at) << expected << " in " << traces;
        }
        // Counting the lines catches traces that no expected text accounts for.
        for (char ch : traces)
        {
            count += ch == '\n';
        }
        EXPECT_EQ(int(c.mTraces.size()), count) << traces;
    }
}

TEST_F(MeterPointsTest, GroupFunctionsRefuseTypesOutsideTheirGroup)
{
    // The types are direct neighbours of the groups, to test the borders: inputs end at 9, mixes
    // start at 10, FX channels end at 30 and dynamics end at 65.
    EXPECT_EQ(0, cMeteringUtility::GetInputParamPoint(eMeterType(10), 0));
    EXPECT_EQ(0, cMeteringUtility::GetMixParamPoint(eMeterType(9), 0));
    EXPECT_EQ(0, cMeteringUtility::GetFXChannelProcessingParamPoint(eMeterType(31), 0));
    EXPECT_EQ(0, cMeteringUtility::GetMonitorProcParamPoint(eMeterType(24), 0));
    EXPECT_EQ(0, cMeteringUtility::GetDynamcisParamPoint(eMeterType(66), 0));
    EXPECT_EQ(0, cMeteringUtility::GetFXUnitOutputParamPoint(0, 16));
    EXPECT_EQ(1, mRecorder.Count("InputChannel:0"));
    EXPECT_EQ(1, mRecorder.Count("MixNumber:0"));
    EXPECT_EQ(2, mRecorder.Count("MonitorNumber:0"));
    EXPECT_EQ(1, mRecorder.Count("DynamicsUnit:0"));
    EXPECT_EQ(1, mRecorder.Count("FX Metering type out of range"));
    // Empties the recorder so that the last check sees only what the next call traces.
    mRecorder.Take();
    // The input group takes a number of 96 or more modulo 96.
    EXPECT_EQ(0x100B + 4, cMeteringUtility::GetInputParamPoint(METER_INPUT_POST_PREAMP, 100));
    EXPECT_EQ("", mRecorder.Take());
}

TEST_F(MeterPointsTest, TypesWithoutAPartnerTraceAndGiveNoPoint)
{
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the macro's arguments at the comma inside them.
    EXPECT_EQ((sMeterPoint{eMeterType(25), 4}), (sMeterPoint{eMeterType(26), 4}.GetRHSMeterPoint()));
    EXPECT_EQ((sMeterPoint{eMeterType(2), 8}), (sMeterPoint{eMeterType(2), 7}.GetRHSMeterPoint()));
    EXPECT_EQ("", mRecorder.Take());
    EXPECT_EQ(sMeterPoint{}, (sMeterPoint{eMeterType(6), 0}.GetRHSMeterPoint()));
    EXPECT_EQ(1, mRecorder.Count("Cant create a RHS Meter point for eMeterType:6"));
}
