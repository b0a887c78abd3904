/*
 * Checks the conversions of 16-bit words to and from frequencies in hertz and times in seconds.
 * Both scales are logarithmic: a frequency word counts steps of 1/4608 octave above 4 Hz, a time
 * word steps of 0.0001678466796875 decade from 1 microsecond at word 1. Conversions to words
 * truncate, so the round trips either accept one word less or start half a step higher.
 */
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
    // One word is a factor of 2^(1/4608), about 0.015 %, so the tolerance grows with the
    // frequency: about 3 Hz at 20 kHz.
    const double step = std::pow(2.0, 1.0 / 4608.0) - 1.0;
    for (const sCase& c : cases)
    {
        EXPECT_NEAR(c.hertz, UWORDToFreq(c.word), c.hertz * step) << c.word;
    }
}

TEST(FrequencyWord, FrequenciesGiveTheirTruncatedWords)
{
    struct sCase
    {
        double hertz;
        UWORD word;
    };
    // 200 Hz and 20 kHz lie just below the words that stand for them, so truncation gives one less.
    const sCase cases[] = {
        {8.0, 4608},     {16.0, 9216},    {20.0, 10699},   {100.0, 21398},  {200.0, 26006},
        {5000.0, 47405}, {20000.0, 56621}, {4.0, 0},       {0.0, 0},        {-50.0, 0},
        {std::nan(""), 0},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.word, FreqToUWORD(c.hertz)) << c.hertz;
    }
}

TEST(FrequencyWord, WordsSurviveTheRoundTripWithinOneStep)
{
    for (unsigned word = 1; word <= 0xFFFF; word += 97)
    {
        // The sum back + 1u is unsigned int, so it does not wrap to 0 at 0xFFFF.
        const UWORD back = FreqToUWORD(UWORDToFreq(UWORD(word)));
        EXPECT_TRUE(back == word || back + 1u == word) << word << " came back as " << back;
    }
}

TEST(TimeWord, KnownTimesGiveTheirWords)
{
    struct sCase
    {
        double seconds;
        UWORD word;
    };
    // 1e-5 s lies one decade above word 1: 1 / 0.0001678466796875 is about 5957.8, plus 1 gives
    // 5958.8, which truncates to 5958.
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
