// The analyser frame made from the signal generator's signal when no metering sends one: where each
// signal type puts its power among the bands, at the generator's level, and silence when it is muted.
#include "StageBox/Core/RTAGeneratorFrame.h"

#include "Common/RTAProcessedMeterData.h"
#include "JVNet/Core/Convert.h"
#include "StageBox/Core/SignalGeneratorManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using nRTAGeneratorFrame::sGenerator;

constexpr UBYTE kBand1k = 34;
constexpr UBYTE kBand2k = 40;
constexpr UBYTE kBand100 = 14;

sGenerator Generator(UBYTE type, double frequency, GAIN level)
{
    sGenerator generator;
    generator.mSignalType = type;
    generator.mFrequency = frequency;
    generator.mLevel = level;
    generator.mSounding = true;
    return generator;
}

double PowerOfAllBands(const sRTAMeterDataRaw& frame, GAIN shownLevel)
{
    double sum = 0.0;
    for (GAIN band : frame.mBands)
    {
        sum += std::pow(10.0, (band - shownLevel) / 2560.0);
    }
    return sum;
}

TEST(cRTAGeneratorFrameTest, EachSignalTypeSpreadsItsLevelOverTheBandsByItsShape)
{
    // Levels in 1/256 dB; the bands show 18 dB down from the generator's level.
    const GAIN level = -2560;
    const GAIN shown = GAIN(level - nRTAGeneratorFrame::kDisplayOffset);

    // A sine in its band's centre shows whole there, less in its neighbours and little an octave away.
    const sRTAMeterDataRaw sine = nRTAGeneratorFrame::Frame(Generator(SIGNAL_GENERATOR_SINE, 1000.0, level));
    EXPECT_EQ(sine.mLevels[0], shown);
    EXPECT_EQ(sine.mBands[kBand1k], shown);
    EXPECT_LT(sine.mBands[kBand1k + 1], sine.mBands[kBand1k]);
    EXPECT_LT(sine.mBands[kBand1k - 1], sine.mBands[kBand1k]);
    EXPECT_LT(sine.mBands[kBand2k], shown - 18 * 256) << "an octave above is over 18 dB down";

    // Pink noise: the same in every band, the bands together the whole signal.
    const sRTAMeterDataRaw pink = nRTAGeneratorFrame::Frame(Generator(SIGNAL_GENERATOR_PINK_NOISE, 1000.0, level));
    for (UBYTE band = 1; band < nRTA::kNumberOfBands; ++band)
    {
        EXPECT_EQ(pink.mBands[band], pink.mBands[0]) << int(band);
    }
    EXPECT_NEAR(PowerOfAllBands(pink, shown), 1.0, 0.01);

    // White noise rises 3 dB an octave, and also adds up to the whole.
    const sRTAMeterDataRaw white = nRTAGeneratorFrame::Frame(Generator(SIGNAL_GENERATOR_WHITE_NOISE, 1000.0, level));
    EXPECT_NEAR(white.mBands[kBand2k] - white.mBands[kBand1k], 3 * 256, 10);
    EXPECT_NEAR(PowerOfAllBands(white, shown), 1.0, 0.01);

    // Band-pass noise peaks at its frequency and falls away from it.
    const sRTAMeterDataRaw bandPass =
        nRTAGeneratorFrame::Frame(Generator(SIGNAL_GENERATOR_BAND_PASS_NOISE, 1000.0, level));
    EXPECT_GT(bandPass.mBands[kBand1k], bandPass.mBands[kBand2k]);
    EXPECT_GT(bandPass.mBands[kBand2k], bandPass.mBands[nRTA::kNumberOfBands - 1]);
    EXPECT_GT(bandPass.mBands[kBand1k], bandPass.mBands[kBand100] + 20 * 256);
    EXPECT_NEAR(PowerOfAllBands(bandPass, shown), 1.0, 0.01);
}

TEST(cRTAGeneratorFrameTest, AMutedSilentOrUnknownGeneratorGivesASilentFrame)
{
    struct sCase
    {
        const char* mWhat;
        sGenerator mGenerator;
    };
    sGenerator muted = Generator(SIGNAL_GENERATOR_PINK_NOISE, 1000.0, 0);
    muted.mSounding = false;
    const sCase cases[] = {
        {"muted", muted},
        {"level off", Generator(SIGNAL_GENERATOR_PINK_NOISE, 1000.0, kGainOff)},
        {"unknown type", Generator(SIGNAL_GENERATOR_NUMBER_OF_TYPES, 1000.0, 0)},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        const sRTAMeterDataRaw frame = nRTAGeneratorFrame::Frame(c.mGenerator);
        for (GAIN band : frame.mBands)
        {
            EXPECT_EQ(band, kGainOff);
        }
        if (c.mGenerator.mSignalType != SIGNAL_GENERATOR_NUMBER_OF_TYPES)
        {
            EXPECT_EQ(frame.mLevels[0], kGainOff);
        }
    }
    // A very low level stays off rather than wrapping round to a loud one.
    const sRTAMeterDataRaw quiet = nRTAGeneratorFrame::Frame(Generator(SIGNAL_GENERATOR_SINE, 1000.0, kGainOff + 1));
    for (GAIN band : quiet.mBands)
    {
        EXPECT_EQ(band, kGainOff);
    }
    EXPECT_EQ(quiet.mLevels[0], kGainOff);
}
} // namespace
