#pragma once

// The filter designers of the processing blocks: each turns a filter's
// settings into the five coefficients of one second-order section, in the
// order b0, b1, b2, c1 = -a1, c2 = -a2, already divided by a0 and by the
// scale s where the designer takes one. A first-order design gives b2 = c2 = 0.
// The DSP takes them as b2, b1, b0, c2, c1; the drivers reorder. Gains are in
// dB, frequencies in Hz, T the sample period in s and fs the sample rate in Hz.
// Nothing is checked: a zero frequency, Q = 0 or f.T = 0.5 gives non-finite
// results, so callers keep to the audio band.
// Stateless pure functions, callable from any thread.
class cBiquadFunctions
{
public:
    cBiquadFunctions() {}

    // Peak of gain G at f, the width w scaled by the bell width factor.
    static void Bell(const double& gain, const double& frequency, const double& width, const double& scale,
                     const double& samplePeriod, double& b0, double& b1, double& b2, double& c1, double& c2);
    // Peak or dip of gain G at f whose Q holds for boosts and cuts alike.
    static void ConstantQBell(const double& gain, const double& frequency, const double& q, const double& scale,
                              const double& samplePeriod, double& b0, double& b1, double& b2, double& c1,
                              double& c2);
    // First order: gain G at low frequencies, unity at high.
    static void LFShelf(const double& gain, const double& frequency, const double& scale, const double& samplePeriod,
                        double& b0, double& b1, double& b2, double& c1, double& c2);
    // First order: unity at low frequencies, gain G at high.
    static void HFShelf(const double& gain, const double& frequency, const double& scale, const double& samplePeriod,
                        double& b0, double& b1, double& b2, double& c1, double& c2);
    // Second-order shelves with shape m.
    static void LFShelf2nd(const double& gain, const double& frequency, const double& shape, const double& scale,
                           const double& samplePeriod, double& b0, double& b1, double& b2, double& c1, double& c2);
    static void HFShelf2nd(const double& gain, const double& frequency, const double& shape, const double& scale,
                           const double& samplePeriod, double& b0, double& b1, double& b2, double& c1, double& c2);
    // Second-order high- and low-pass with corner f.
    static void HPF(const double& q, const double& frequency, const double& scale, const double& samplePeriod,
                    const double& sampleRate, double& b0, double& b1, double& b2, double& c1, double& c2);
    static void LPF(const double& q, const double& frequency, const double& scale, const double& samplePeriod,
                    const double& sampleRate, double& b0, double& b1, double& b2, double& c1, double& c2);
    // First-order (RC) high- and low-pass with corner f.
    static void HPRC(const double& frequency, const double& scale, const double& samplePeriod,
                     const double& sampleRate, double& b0, double& b1, double& b2, double& c1, double& c2);
    static void LPRC(const double& frequency, const double& scale, const double& samplePeriod,
                     const double& sampleRate, double& b0, double& b1, double& b2, double& c1, double& c2);
    // Band-pass of unity peak with band edges f / Q apart around f; no scale.
    static void BandPass1_3_Octave(const double& q, const double& frequency, const double& samplePeriod, double& b0,
                                   double& b1, double& b2, double& c1, double& c2);
    // All-passes: second order centred on f, first order turning near f.
    static void AllpassBPF(const double& q, const double& frequency, const double& scale, const double& samplePeriod,
                           double& b0, double& b1, double& b2, double& c1, double& c2);
    static void AllpassLPF(const double& frequency, const double& scale, const double& samplePeriod, double& b0,
                           double& b1, double& b2, double& c1, double& c2);
    static void AllpassHPF(const double& frequency, const double& scale, const double& samplePeriod, double& b0,
                           double& b1, double& b2, double& c1, double& c2);
};
