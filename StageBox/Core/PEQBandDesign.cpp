/*
 * Turns a band's type and settings into the five coefficients of one biquad section by choosing
 * the matching cBiquadFunctions design. DesignCoefficients gives the working response and
 * DesignFlatResponse the same band at zero gain. Both write c only when they return true, so a
 * caller must check the result before using it.
 */
#include "StageBox/Core/PEQBandDesign.h"

#include "Common/StageBox/ParametricEQType.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BiquadFunctions.h"

#include <algorithm>

namespace nPEQBand
{
namespace
{
// The contour types are shelves with this fixed gain; the band's own gain and width do not enter
// their design.
constexpr double kContourGain = -9.0;
} // namespace

bool DesignCoefficients(const sDesign& design, ULONG type, UBYTE qType, double gain, double frequency, double width,
                        double (&c)[5])
{
    const double D = design.mDivisor;
    const double T = design.mSamplePeriod;
    const double Fs = design.mSampleRate;
    switch (type)
    {
    case nPEQ::BELL:
        // Any non-zero Q type selects the constant-Q bell.
        if (qType != 0)
        {
            cBiquadFunctions::ConstantQBell(gain, frequency, width, D, T, c[0], c[1], c[2], c[3], c[4]);
        }
        else
        {
            cBiquadFunctions::Bell(gain, frequency, width, D, T, c[0], c[1], c[2], c[3], c[4]);
        }
        return true;
    case nPEQ::LFSHELF:
        cBiquadFunctions::LFShelf(gain, frequency, D, T, c[0], c[1], c[2], c[3], c[4]);
        return true;
    case nPEQ::HFSHELF:
        cBiquadFunctions::HFShelf(gain, frequency, D, T, c[0], c[1], c[2], c[3], c[4]);
        return true;
    case nPEQ::LPASS:
        // The pass filters ignore gain and width and use the fixed Butterworth Q. Only the
        // low-pass has a lowest frequency: a setting of 25.0 is designed at 40.0, while a
        // high-pass keeps 25.0.
        cBiquadFunctions::LPF(kButterworthQ, std::max(frequency, kLowPassLowestFrequency), D, T, Fs, c[0], c[1], c[2],
                              c[3], c[4]);
        return true;
    case nPEQ::HPASS:
        cBiquadFunctions::HPF(kButterworthQ, frequency, D, T, Fs, c[0], c[1], c[2], c[3], c[4]);
        return true;
    case nPEQ::NOTCH:
        DEBUG_ERR_TRACE("NYI - Notch... Freq = %f, Q = %f", frequency, width);
        return false;
    case nPEQ::LOW_CONTOUR:
        cBiquadFunctions::LFShelf(kContourGain, frequency, D, T, c[0], c[1], c[2], c[3], c[4]);
        return true;
    case nPEQ::HIGH_CONTOUR:
        cBiquadFunctions::HFShelf(kContourGain, frequency, D, T, c[0], c[1], c[2], c[3], c[4]);
        return true;
    default:
        DEBUG_ERR_TRACE("Unknown filter type: %d", int(type));
        return false;
    }
}

// Takes no Q type: a bell is designed with the plain Bell function whichever kind the band uses.
bool DesignFlatResponse(const sDesign& design, ULONG type, double frequency, double width, double (&c)[5])
{
    const double D = design.mDivisor;
    const double T = design.mSamplePeriod;
    switch (type)
    {
    case nPEQ::BELL:
        cBiquadFunctions::Bell(0.0, frequency, width, D, T, c[0], c[1], c[2], c[3], c[4]);
        return true;
    case nPEQ::LFSHELF:
        cBiquadFunctions::LFShelf(0.0, frequency, D, T, c[0], c[1], c[2], c[3], c[4]);
        return true;
    case nPEQ::HFSHELF:
        cBiquadFunctions::HFShelf(0.0, frequency, D, T, c[0], c[1], c[2], c[3], c[4]);
        return true;
    default:
        // The remaining types up to HIGH_CONTOUR, the notch included, have no gain to set to zero,
        // so a flat bell at the default width stands in for them. The width argument is ignored
        // here, and the low-pass frequency limit is not applied.
        if (type > nPEQ::HIGH_CONTOUR)
        {
            DEBUG_ERR_TRACE("Unknown filter type: %d", int(type));
            return false;
        }
        cBiquadFunctions::Bell(0.0, frequency, kDefaultWidth, D, T, c[0], c[1], c[2], c[3], c[4]);
        return true;
    }
}
} // namespace nPEQBand
