#include "StageBox/Core/RTAGeneratorFrame.h"

#include "Common/RTAProcessedMeterData.h"
#include "JVNet/Core/Convert.h"
#include "StageBox/Core/SignalGeneratorManager.h"

#include <cmath>

namespace nRTAGeneratorFrame
{
namespace
{
// The power a band-pass filter of quality q centred on centre passes of a sine at frequency.
double BandPassPower(double centre, double frequency, double q)
{
    const double detune = frequency / centre - centre / frequency;
    return 1.0 / (1.0 + q * q * detune * detune);
}

// Each band's weight before the shares are made to add up to the whole signal.
double Weight(const sGenerator& generator, UBYTE band)
{
    const double centre = nRTA::RTA_BAND_FREQUENCIES[band];
    switch (generator.mSignalType)
    {
    case SIGNAL_GENERATOR_SINE:
        return BandPassPower(centre, generator.mFrequency, kBandQuality);
    case SIGNAL_GENERATOR_WHITE_NOISE:
        // Even power per hertz: a band holds power in proportion to its width, which its centre sets.
        return centre;
    case SIGNAL_GENERATOR_PINK_NOISE:
        return 1.0;
    case SIGNAL_GENERATOR_BAND_PASS_NOISE:
        return BandPassPower(generator.mFrequency, centre, kBandPassNoiseQuality);
    default:
        return 0.0;
    }
}
} // namespace

double BandShare(const sGenerator& generator, UBYTE band)
{
    if (band >= nRTA::kNumberOfBands)
    {
        return 0.0;
    }
    // A sine is one line: each band filter passes its own share of it, which does not add up to one.
    if (generator.mSignalType == SIGNAL_GENERATOR_SINE)
    {
        return Weight(generator, band);
    }
    double sum = 0.0;
    for (UBYTE i = 0; i < nRTA::kNumberOfBands; ++i)
    {
        sum += Weight(generator, i);
    }
    return sum > 0.0 ? Weight(generator, band) / sum : 0.0;
}

sRTAMeterDataRaw Frame(const sGenerator& generator)
{
    sRTAMeterDataRaw frame;
    if (!generator.mSounding || generator.mLevel <= kGainOff)
    {
        return frame;
    }
    const int shown = int(generator.mLevel) - kDisplayOffset;
    frame.mLevels[0] = GAIN(shown < kGainOff ? kGainOff : shown);
    for (UBYTE band = 0; band < nRTA::kNumberOfBands; ++band)
    {
        const double share = BandShare(generator, band);
        if (share <= 0.0)
        {
            continue;
        }
        const double level = shown + 2560.0 * std::log10(share);
        frame.mBands[band] = level <= kGainOff ? kGainOff : GAIN(std::lround(level));
    }
    return frame;
}
} // namespace nRTAGeneratorFrame
