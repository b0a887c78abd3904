/*
 * Runs strlcpy and strlcat through two tables of cases, plus one copy with size zero. Each row
 * gets a fresh buffer of guard bytes, and the test then checks the returned length, the text left
 * in the buffer and that the bytes past the permitted area are still guards.
 */
#include "JVNet/Core/StringFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
// Must stay above the largest size in the tables, 20, or no guard bytes would be left behind it to
// check.
constexpr size_t kBufferLength = 24;
constexpr char kGuard = '#';

// A destination buffer of guard bytes, so writes past the given size show.
struct sGuardedBuffer
{
    sGuardedBuffer() { memset(mBytes, kGuard, sizeof(mBytes)); }
    // Puts text and its NUL at the start; the rest stays guard bytes.
    void Fill(const char* text) { memcpy(mBytes, text, strlen(text) + 1); }
    // An offset at or past the end of the buffer checks nothing and gives true.
    bool GuardIntactFrom(size_t offset) const
    {
        for (size_t i = offset; i < sizeof(mBytes); ++i)
        {
            if (mBytes[i] != kGuard)
            {
                return false;
            }
        }
        return true;
    }
    char mBytes[kBufferLength];
};

struct sCopyCase
{
    const char* mLabel;
    size_t mSize;
    const char* mSource;
    const char* mExpected;
    // The full source length even when the copy is cut: 10 for ten characters into size 8, so a
    // result not below the size means truncation.
    size_t mExpectedResult;
};

const sCopyCase kCopyCases[] = {
    {"CutsTenCharactersToSevenInEightBytes", 8, "0123456789", "0123456", 10},
    {"CutsOneShortOfFitting", 10, "0123456789", "012345678", 10},
    {"CopiesWholeSourceWhenItFitsExactly", 11, "0123456789", "0123456789", 10},
    {"CopiesWholeSourceWithRoomToSpare", 20, "abc", "abc", 3},
    {"SizeOneLeavesOnlyTheTerminator", 1, "abc", "", 3},
    {"CopiesEmptySource", 5, "", "", 0},
};

struct sAppendCase
{
    const char* mLabel;
    const char* mInitial;
    size_t mSize;
    const char* mSource;
    const char* mExpected;
    // Initial length plus source length, cut or not: "abc" and "defgh" give 8, though size 8 keeps
    // only seven characters.
    size_t mExpectedResult;
};

const sAppendCase kAppendCases[] = {
    {"AppendsWholeSourceWhenItFits", "abc", 16, "de", "abcde", 5},
    {"CutsAppendToSize", "abc", 8, "defgh", "abcdefg", 8},
    {"FullDestinationTakesNothing", "abcdefg", 8, "xy", "abcdefg", 9},
    {"TerminatorAtLastByteTakesNothing", "abc", 4, "de", "abc", 5},
    {"AppendsToEmptyDestination", "", 4, "xyz12", "xyz", 5},
    {"AppendsEmptySource", "abc", 8, "", "abc", 3},
    // No NUL within the size: nothing changes and the result is size plus the source length.
    {"UnterminatedWithinSizeChangesNothing", "abcdefgh", 4, "xy", "abcdefgh", 6},
    {"SizeZeroChangesNothing", "abc", 0, "xyz", "abc", 3},
};
} // namespace

TEST(StringFunctionsTest, StrlcpyCopiesAtMostSizeLessOneAndReturnsSourceLength)
{
    for (const sCopyCase& testCase : kCopyCases)
    {
        SCOPED_TRACE(testCase.mLabel);
        sGuardedBuffer buffer;
        EXPECT_EQ(strlcpy(buffer.mBytes, testCase.mSource, testCase.mSize), testCase.mExpectedResult);
        EXPECT_STREQ(buffer.mBytes, testCase.mExpected);
        EXPECT_TRUE(buffer.GuardIntactFrom(testCase.mSize)) << "wrote past the given size";
    }
}

// Kept out of kCopyCases because size 0 writes no NUL, so the buffer would hold no string for
// EXPECT_STREQ to compare.
TEST(StringFunctionsTest, StrlcpyWithSizeZeroWritesNothing)
{
    sGuardedBuffer buffer;
    EXPECT_EQ(strlcpy(buffer.mBytes, "abcdef", 0), 6u);
    EXPECT_TRUE(buffer.GuardIntactFrom(0));
}

TEST(StringFunctionsTest, StrlcatAppendsWithinSizeAndReturnsLengthTried)
{
    for (const sAppendCase& testCase : kAppendCases)
    {
        SCOPED_TRACE(testCase.mLabel);
        sGuardedBuffer buffer;
        buffer.Fill(testCase.mInitial);
        EXPECT_EQ(strlcat(buffer.mBytes, testCase.mSource, testCase.mSize), testCase.mExpectedResult);
        EXPECT_STREQ(buffer.mBytes, testCase.mExpected);
        // Nothing past the larger of the size and the initial text's end is touched.
        const size_t untouchedFrom = std::max(testCase.mSize, strlen(testCase.mInitial) + 1);
        // For "abcdefgh" with size 4 the check starts at 9, since Fill itself wrote bytes 4 to 8.
        EXPECT_TRUE(buffer.GuardIntactFrom(untouchedFrom)) << "wrote past the given size";
    }
}
