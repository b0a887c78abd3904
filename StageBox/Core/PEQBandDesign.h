#pragma once

// The single-section design of a parametric band from its settings, shared
// by the parametric filters and the graphic EQ's parametric type. Free
// functions; any thread. Built without contraction so that every filter
// computes the very words it always has.
#include "JVNet/Core/Types.h"

namespace nPEQBand
{
// Defaults are computed with this width; the default index selects 2.388 everywhere else.
constexpr double kDefaultWidth = 2.41;
constexpr double kButterworthQ = 0.707106781187;
// A single low-pass is never set below this.
constexpr double kLowPassLowestFrequency = 40.0;

// A processor's design constants.
struct sDesign
{
    double mDivisor;
    double mSamplePeriod;
    double mSampleRate;
};

// b0, b1, b2, -a1, -a2 of a band of type; false (traced) for a type without a design, c then untouched.
bool DesignCoefficients(const sDesign& design, ULONG type, UBYTE qType, double gain, double frequency, double width,
                        double (&c)[5]);
// The same band at no gain (a pass filter as a flat bell at the default width).
bool DesignFlatResponse(const sDesign& design, ULONG type, double frequency, double width, double (&c)[5]);
} // namespace nPEQBand
