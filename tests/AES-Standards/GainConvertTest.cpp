#include "AES-Standards/GainConvert.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(GainWord, WireWordsBecomeEngineGains)
{
    struct sCase
    {
        UWORD word;
        SWORD gain;
    };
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
