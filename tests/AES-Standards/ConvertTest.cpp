/*
 * Checks the two conversions between bool and UBYTE: 0 and 1 convert silently, while other bytes
 * read as true and print an error on standard output, which the tests capture to compare.
 */
#include "AES-Standards/Convert.h"

#include <gtest/gtest.h>

#include <string>

TEST(BooleanByte, BoolBecomesOneOrZero)
{
    EXPECT_EQ(1, BoolToUBYTE(true));
    EXPECT_EQ(0, BoolToUBYTE(false));
}

TEST(BooleanByte, ZeroAndOneReadQuietly)
{
    testing::internal::CaptureStdout();
    EXPECT_FALSE(UBYTEToBool(0));
    EXPECT_TRUE(UBYTEToBool(1));
    EXPECT_TRUE(UBYTEToBool(BoolToUBYTE(true)));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

TEST(BooleanByte, OtherValuesReadAsTrueAndAreReported)
{
    struct sCase
    {
        UBYTE value;
        const char* text;
    };
    // The byte is printed in hexadecimal without leading zeros, so 2 gives 0x2. The first text
    // ends after the file name's colon, which leaves whatever follows it uncompared.
    const sCase cases[] = {
        {2, "ERROR: Bad conversion to boolean for UBYTE with value 0x2\t(file:///AES-Standards/Convert.cpp:"},
        {0x80, "ERROR: Bad conversion to boolean for UBYTE with value 0x80\t"},
        {0xFF, "ERROR: Bad conversion to boolean for UBYTE with value 0xFF\t"},
    };
    for (const sCase& c : cases)
    {
        testing::internal::CaptureStdout();
        EXPECT_TRUE(UBYTEToBool(c.value));
        const std::string traces = testing::internal::GetCapturedStdout();
        EXPECT_NE(std::string::npos, traces.find(c.text)) << traces;
    }
}
