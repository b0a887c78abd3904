#pragma once

// The analyser frame the signal generator's signal would give, for an engine
// whose metering sends none (no audio board, as in the editor): the signal's
// level in the frame's first level and in each band what the analyser's band
// filter of that band passes of it. A sine shows in the bands around its
// frequency through the band filters' response, a noise spreads its power
// over the bands by its type's shape (white rising 3 dB an octave, pink and
// band-pass noise even per band, the band-pass one only near its
// frequency). A muted or silent generator, or one in its change-over, gives
// a silent frame. Plain functions; no state.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/RTAMeterDataRaw.h"

namespace nRTAGeneratorFrame
{
// What of the generator the frame is made from.
struct sGenerator
{
    UBYTE mSignalType = 0;
    // Hz.
    double mFrequency = 440.0;
    // The generator's level as its messages carry it, 1/256 dB.
    GAIN mLevel = 0;
    bool mSounding = false;
};

// The analyser's bands sit this far below the level they show: a band the
// whole signal falls into shows the generator's own level.
constexpr GAIN kDisplayOffset = 4608;
// Quality of the analyser's band filters and of the generator's band-pass noise.
constexpr double kBandQuality = 5.8;
constexpr double kBandPassNoiseQuality = 1.0 / 0.22936;

// The power of the generator's signal that band passes, as a fraction of the whole.
double BandShare(const sGenerator& generator, UBYTE band);
sRTAMeterDataRaw Frame(const sGenerator& generator);
} // namespace nRTAGeneratorFrame
