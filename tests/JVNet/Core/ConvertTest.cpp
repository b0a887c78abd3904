/*
 * Pins down the conversions between wire values and engine values: booleans carried in a UBYTE and
 * gains carried in a UWORD. Fixed tables check chosen values, then loops run whole ranges through
 * both gain conversions to show where a round trip loses something. The loss lies at the bottom of
 * the range, where off takes in its neighbour.
 */
#include "JVNet/Core/Convert.h"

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
    // Only the first row pins the file name, and it stops before the line number, so the trace may
    // move within its file.
    const sCase cases[] = {
        {2, "ERROR: Bad conversion to boolean for UBYTE with value 0x2\t(file:///JVNet/Core/Convert.cpp:"},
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

TEST(GainWord, WireWordsBecomeEngineGains)
{
    struct sCase
    {
        UWORD word;
        SWORD gain;
    };
    // A word is the gain plus 0x8000: 0x7C00 is 31744, and 31744 - 32768 = -1024. Word 0 would
    // give -32768 but reads as -32767.
    const sCase cases[] = {
        {0x0000, -32767},  // off
        {0x0001, -32767},  // the lowest word lands on off too
        {0x0002, -32766},
        {0x7C00, -1024},   // -4 dB
        {0x8000, 0},       // 0 dB
        {0x8A00, 2560},    // +10 dB
        {0xFFFF, 32767},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.gain, UWORDToGain(c.word)) << std::hex << c.word;
    }
}

TEST(GainWord, EngineGainsBecomeWireWords)
{
    struct sCase
    {
        SWORD gain;
        UWORD word;
    };
    const sCase cases[] = {
        {-32767, 0x0000},  // off
        {-32768, 0x0000},  // below off wraps onto off
        {-32766, 0x0002},
        {-1024, 0x7C00},
        {0, 0x8000},
        {2560, 0x8A00},
        {32767, 0xFFFF},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.word, GainToUWORD(c.gain)) << c.gain;
    }
}

TEST(GainWord, EveryGainAboveOffSurvivesTheWire)
{
    for (int gain = -32766; gain <= 32767; ++gain)
    {
        ASSERT_EQ(gain, UWORDToGain(GainToUWORD(static_cast<SWORD>(gain))));
    }
    EXPECT_EQ(-32767, UWORDToGain(GainToUWORD(-32767)));
}

TEST(GainWord, EveryWordButOneSurvivesTheEngine)
{
    // The counter is an int because a UWORD wraps from 0xFFFF to 0 and the loop would never end.
    for (int word = 0; word <= 0xFFFF; ++word)
    {
        if (word == 1)
        {
            continue;
        }
        ASSERT_EQ(word, GainToUWORD(UWORDToGain(static_cast<UWORD>(word))));
    }
    // Word 1 reads as -32767, which is off, and goes back as off.
    EXPECT_EQ(0, GainToUWORD(UWORDToGain(1)));
}
