// cFXManager's coefficient function for the FX programs' parametric EQs, at the FX DSP's 96 kHz.
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cmath>

namespace
{
// Cut to nine decimals; another value would change the coefficients slightly.
constexpr double kPi = 3.141592654;
constexpr double kTwoFs = 192000.0;
constexpr double kTwoFsSquared = kTwoFs * kTwoFs;
constexpr double kRootTwo = 1.41421356237219;
constexpr double kLowestLowPassHz = 40.0;

double BilinearK(double f)
{
    // Prewarped bilinear frequency. f must stay below half the sample rate, where the tangent runs
    // off to infinity. At 24 kHz the tangent is 1 and the result equals kTwoFs.
    return kTwoFs * std::tan(kPi * f * sFXBiquadFunctions::kSamplePeriod);
}

// 1/Q is the damping; lowPass picks the numerator.
void SecondOrder(double f, double damping, bool lowPass, sFXBiquad& out)
{
    const double k = BilinearK(f);
    const double n = 1.0 / (k * damping * kTwoFs + kTwoFsSquared + k * k);
    out.mB0 = lowPass ? k * k * n : kTwoFsSquared * n;
    out.mB1 = lowPass ? 2.0 * out.mB0 : -2.0 * kTwoFsSquared * n;
    out.mB2 = out.mB0;
    // The feedback terms are stored with their sign turned, to be added and not subtracted. For a
    // Butterworth low-pass at 24 kHz, mB0 is about 0.293, mB1 0.586, mA1 0 and mA2 -0.172, which
    // gives unity gain at DC.
    out.mA1 = -2.0 * (k * k - kTwoFsSquared) * n;
    out.mA2 = -(kTwoFsSquared + k * k - k * kTwoFs * damping) * n;
}

void FirstOrder(double f, bool lowPass, sFXBiquad& out)
{
    // The 40 Hz floor holds for the first-order high-pass as well; the second-order one takes f as
    // given.
    const double k = BilinearK(std::max(f, kLowestLowPassHz));
    const double n = 1.0 / (kTwoFs + k);
    out.mB0 = (lowPass ? k : kTwoFs) * n;
    out.mB1 = (lowPass ? k : -kTwoFs) * n;
    out.mB2 = 0.0;
    out.mA1 = -(k - kTwoFs) * n;
    out.mA2 = 0.0;
}
} // namespace

void cFXManager::CalculateFXPEQCoeffs(UBYTE type, double gaindB, double f, double q, sFXBiquad& out)
{
    const double ts = sFXBiquadFunctions::kSamplePeriod;
    switch (type)
    {
    case BIQUAD_BELL:
        sFXBiquadFunctions::Bell(gaindB, f, q, 1.0, ts, out);
        return;
    case BIQUAD_LOW_SHELF:
        sFXBiquadFunctions::LFShelf(gaindB, f, 1.0, ts, out);
        return;
    case BIQUAD_HIGH_SHELF:
        sFXBiquadFunctions::HFShelf(gaindB, f, 1.0, ts, out);
        return;
    case BIQUAD_LPF_BUTTERWORTH:
        SecondOrder(std::max(f, kLowestLowPassHz), kRootTwo, true, out);
        return;
    case BIQUAD_HPF_BUTTERWORTH:
        SecondOrder(f, kRootTwo, false, out);
        return;
    case BIQUAD_LPF_FIRST_ORDER:
        FirstOrder(f, true, out);
        return;
    case BIQUAD_LPF_Q:
        // q must not be zero. A q of about 0.7071 gives the Butterworth response.
        SecondOrder(std::max(f, kLowestLowPassHz), 1.0 / q, true, out);
        return;
    case BIQUAD_HPF_FIRST_ORDER:
        FirstOrder(f, false, out);
        return;
    default:
        DEBUG_ERR_TRACE("%s : Unknown filter type (%d) !!", "CalculateFXPEQCoeffs", int(type));
        return;
    }
}
