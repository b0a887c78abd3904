#pragma once

// The coefficient functions of the FX drivers' filters. Outputs are b0, b1,
// b2, a1, a2 with a1 and a2 already negated (ready to add); the scale divides
// them all to give headroom. Pure and static: any thread.
#include "JVNet/Core/Types.h"

struct sFXBiquad
{
    double mB0 = 0.0;
    double mB1 = 0.0;
    double mB2 = 0.0;
    double mA1 = 0.0;
    double mA2 = 0.0;
};

struct sFXBiquadFunctions
{
    // The FX DSP runs at 96 kHz.
    static constexpr double kSamplePeriod = 1.0416666666666666e-05;
    static constexpr double kSampleRate = 96000.0;
    static constexpr double kButterworthQ = 0.707106781187;

    static void Bell(double gaindB, double f, double width, double scale, double ts, sFXBiquad& out);
    static void LFShelf(double gaindB, double f, double scale, double ts, sFXBiquad& out);
    static void HFShelf(double gaindB, double f, double scale, double ts, sFXBiquad& out);
    static void HPF(double q, double f, double scale, double ts, double fs, sFXBiquad& out);
    static void LPF(double q, double f, double scale, double ts, double fs, sFXBiquad& out);
    static void LPRC(double f, double scale, double ts, double fs, sFXBiquad& out);
    static void HPRC(double f, double scale, double ts, double fs, sFXBiquad& out);
    static void AllpassBPF(double width, double f, double scale, double ts, sFXBiquad& out);
    static void AllpassLPF(double f, double scale, double ts, sFXBiquad& out);
    static void AllpassHPF(double f, double scale, double ts, sFXBiquad& out);
};
