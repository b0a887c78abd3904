/*
 * Checks lookups that turn a 16-bit value into the first table index whose entry reaches it,
 * capped at a last index. Small hand-made tables settle the edges first: values past the end, a
 * single entry, a table that does not rise, a missing table. The fader law is then rebuilt from
 * breakpoints and exceptions and compared with the shared table, and its two shared lookups are
 * tried on chosen values and finally on all 65536. Diagnose results are read from the fixture's
 * error recorder.
 */
#include "JVNet/Core/FaderLookup.h"
#include "JVNet/Core/NonLinearLookup.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class LookupTraces : public cErrorRecorderFixture
{
};

const UWORD kSmallTable[] = {10, 20, 30, 40};
} // namespace

TEST(NonLinearLookup, FindsTheMatchingOrNextThreshold)
{
    // The second argument is the last index, not the number of entries: 3 for four entries.
    const cNonLinearLookup lookup(kSmallTable, 3);
    struct sCase
    {
        UWORD value;
        UBYTE index;
    };
    // An entry equal to the value counts as reaching it, so 20 gives 1 while 25 gives 2. Above the
    // last entry, 40, the answer stays at 3.
    const sCase cases[] = {
        {0, 0}, {5, 0}, {10, 0}, {11, 1}, {15, 1}, {20, 1}, {25, 2}, {30, 2}, {35, 3}, {40, 3}, {45, 3}, {0xFFFF, 3},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.index, lookup.GetIndex(c.value)) << c.value;
    }
}

TEST(NonLinearLookup, LastIndexZeroAlwaysAnswersZero)
{
    const cNonLinearLookup lookup(kSmallTable, 0);
    for (UWORD value : {UWORD(0), UWORD(10), UWORD(40), UWORD(0xFFFF)})
    {
        EXPECT_EQ(0, lookup.GetIndex(value)) << value;
    }
}

TEST(NonLinearLookup, TableThatDoesNotRiseStillAnswersWithinRange)
{
    // With no order to search by, only the range is promised. The index is unsigned, so the upper
    // bound is the one check needed.
    const UWORD falling[] = {40, 30, 20, 10, 50};
    const cNonLinearLookup lookup(falling, 4);
    for (int value = 0; value <= 60; ++value)
    {
        EXPECT_LE(lookup.GetIndex(static_cast<UWORD>(value)), 4) << value;
    }
}

TEST_F(LookupTraces, DiagnoseReportsEachPairThatDoesNotRise)
{
    const UWORD table[] = {10, 20, 20, 40};
    cNonLinearLookup(table, 3).Diagnose();
    // Equal neighbours count as a fault too: the pair 20, 20 gives the one error.
    ASSERT_EQ(1u, mRecorder.mErrors.size());
    EXPECT_EQ(0u, mRecorder.mErrors[0].find(
                      "ERROR: Index: 1 >= 2  --  Value: 20 >= 20\t(file:///JVNet/Core/NonLinearLookup.cpp:"))
        << mRecorder.mErrors[0];

    // The recorder gathers errors for the whole test, so it is emptied before the second table's
    // two are counted.
    mRecorder.mErrors.clear();
    const UWORD twoFaults[] = {10, 5, 30, 30};
    cNonLinearLookup(twoFaults, 3).Diagnose();
    ASSERT_EQ(2u, mRecorder.mErrors.size());
    EXPECT_EQ(0u, mRecorder.mErrors[0].find("ERROR: Index: 0 >= 1  --  Value: 10 >= 5\t"));
    EXPECT_EQ(0u, mRecorder.mErrors[1].find("ERROR: Index: 2 >= 3  --  Value: 30 >= 30\t"));
}

TEST_F(LookupTraces, DiagnoseIsSilentOnRisingTablesAndSingleEntries)
{
    cNonLinearLookup(kSmallTable, 3).Diagnose();
    FULL_FADER_LOOKUP.Diagnose();
    UNITY_FADER_LOOKUP.Diagnose();
    // The equal pair lies beyond last index 0, so it must not be reported.
    const UWORD single[] = {7, 7};
    cNonLinearLookup(single, 0).Diagnose();
    EXPECT_TRUE(mRecorder.mErrors.empty());
}

TEST_F(LookupTraces, MissingTableIsReportedNotFollowed)
{
    const cNonLinearLookup lookup(nullptr, 3);
    EXPECT_EQ(0, lookup.GetIndex(25));
    lookup.Diagnose();
    EXPECT_EQ(2u, mRecorder.mErrors.size());
}

// The law as stated: straight lines between breakpoints, fraction dropped,
// and twelve positions one above their line.
TEST(FaderLaw, EveryPositionFollowsTheBreakpointsAndTheirExceptions)
{
    struct sPoint
    {
        int position;
        int entry;
    };
    const sPoint breakpoints[] = {
        {0, 0},         {1, 7424},      {2, 8856},      {8, 15104},     {16, 19968},    {31, 22528},
        {124, 30208},   {157, 31488},   {196, 32768},   {231, 34048},   {232, 34167},   {255, 35328},
    };
    const sPoint exceptions[] = {
        {3, 9898},    {4, 10939},   {233, 34218}, {234, 34268}, {235, 34319}, {236, 34369},
        {237, 34420}, {238, 34470}, {240, 34571}, {242, 34672}, {244, 34773}, {246, 34874},
    };

    int expected[kFaderLawSize] = {};
    for (size_t b = 0; b + 1 < sizeof(breakpoints) / sizeof(breakpoints[0]); ++b)
    {
        const sPoint& from = breakpoints[b];
        const sPoint& to = breakpoints[b + 1];
        for (int p = from.position; p <= to.position; ++p)
        {
            // Multiplying before dividing keeps the fraction until the final drop. Position 3
            // gives 8856 + 1 * 6248 / 6 = 9897, which the exceptions then raise to 9898.
            expected[p] = from.entry + (p - from.position) * (to.entry - from.entry) / (to.position - from.position);
        }
    }
    for (const sPoint& e : exceptions)
    {
        // Compared before it is overwritten, so a mistyped exception fails here and not as a
        // mismatch with the table.
        ASSERT_EQ(expected[e.position] + 1, e.entry) << "exception at " << e.position << " is one above its line";
        expected[e.position] = e.entry;
    }
    for (int p = 0; p < kFaderLawSize; ++p)
    {
        EXPECT_EQ(expected[p], kFaderLaw.mEntries[p]) << "position " << p;
    }
}

TEST(FaderLaw, SharedLookupsGiveTheKnownPositions)
{
    struct sCase
    {
        const cFaderLookup* lookup;
        UWORD value;
        UBYTE index;
    };
    // Position 196 holds 32768, so 32769 moves on to 197 in the full lookup, while the unity
    // lookup stays at its last index, 196.
    const sCase cases[] = {
        {&FULL_FADER_LOOKUP, 0, 0},       {&FULL_FADER_LOOKUP, 1, 1},         {&FULL_FADER_LOOKUP, 7424, 1},
        {&FULL_FADER_LOOKUP, 15000, 8},   {&FULL_FADER_LOOKUP, 32768, 196},   {&FULL_FADER_LOOKUP, 32769, 197},
        {&FULL_FADER_LOOKUP, 35327, 255}, {&FULL_FADER_LOOKUP, 35328, 255},   {&FULL_FADER_LOOKUP, 0xFFFF, 255},
        {&UNITY_FADER_LOOKUP, 0, 0},      {&UNITY_FADER_LOOKUP, 7424, 1},     {&UNITY_FADER_LOOKUP, 32767, 196},
        {&UNITY_FADER_LOOKUP, 32768, 196}, {&UNITY_FADER_LOOKUP, 35328, 196}, {&UNITY_FADER_LOOKUP, 0xFFFF, 196},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.index, c.lookup->GetIndex(c.value)) << c.value;
    }
}

// Every 16-bit value: the answer is the first position whose entry reaches
// it, capped at the lookup's last index.
TEST(FaderLaw, EveryValueFindsTheFirstPositionThatReachesIt)
{
    for (const cFaderLookup* lookup : {&FULL_FADER_LOOKUP, &UNITY_FADER_LOOKUP})
    {
        const int last = lookup == &FULL_FADER_LOOKUP ? 255 : 196;
        int position = 0;
        // An int can pass 0xFFFF and end the loop, where a 16-bit counter would wrap to zero.
        for (int value = 0; value <= 0xFFFF; ++value)
        {
            // Values only rise, so the position never has to move back and one sweep of the table
            // serves them all.
            while (position < last && kFaderLaw.mEntries[position] < value)
            {
                ++position;
            }
            ASSERT_EQ(position, lookup->GetIndex(static_cast<UWORD>(value))) << "value " << value << ", last " << last;
        }
    }
}
