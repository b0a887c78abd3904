#include "AES-Standards/GainConvert.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(FrequencyWord, OctavesAreExact)
{
    EXPECT_DOUBLE_EQ(4.0, UWORDToFreq(0));
    EXPECT_DOUBLE_EQ(8.0, UWORDToFreq(4608));
    EXPECT_DOUBLE_EQ(16.0, UWORDToFreq(9216));
    EXPECT_DOUBLE_EQ(4.0 * std::pow(2.0, 65535.0 / 4608.0), UWORDToFreq(0xFFFF));
}

TEST(FrequencyWord, KnownWordsLieWithinOneStepOfTheirFrequencies)
{
    struct sCase
    {
        UWORD word;
        double hertz;
    };
    const sCase cases[] = {
        {10699, 20.0},   {16791, 50.0},   {21398, 100.0},  {26007, 200.0},   {31249, 440.0},
        {32098, 500.0},  {47406, 5000.0}, {53226, 12000.0}, {56622, 20000.0},
    };
    const double step = std::pow(2.0, 1.0 / 4608.0) - 1.0;
    for (const sCase& c : cases)
    {
        EXPECT_NEAR(c.hertz, UWORDToFreq(c.word), c.hertz * step) << c.word;
    }
}

TEST(TimeWord, KnownTimesGiveTheirWords)
{
    struct sCase
    {
        double seconds;
        UWORD word;
    };
    const sCase cases[] = {
        {0.0, 0}, {-1.0, 0}, {1e-6, 1}, {1e-5, UWORD(1.0 / 0.0001678466796875 + 1.0)},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(TimeToUWORD(c.seconds), c.word) << c.seconds;
    }
    EXPECT_EQ(TimeToUWORD(std::nan("")), 0);
    EXPECT_EQ(UWORDToTime(0), 0.0);
    EXPECT_DOUBLE_EQ(UWORDToTime(1), 1e-6);
}

TEST(TimeWord, WordsSurviveTheRoundTrip)
{
    for (UWORD word : {UWORD(1), UWORD(100), UWORD(0x5616), UWORD(0x8F0A), UWORD(40000)})
    {
        // Half a step above the word lands safely inside it, whatever the rounding.
        const double seconds = UWORDToTime(word) * std::pow(10.0, 0.5 * 0.0001678466796875);
        EXPECT_EQ(TimeToUWORD(seconds), word);
    }
}
