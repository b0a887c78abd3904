#pragma once

// Graphic-EQ band records as the engine sends them, for the graph's tests and bench: a
// third-octave bell of a band at 96 kHz in the DSP's fixed point, and its 21-byte band message.
#include "QtGUIComponents/qml/GEQDriverInterface.h"
#include "QtGUIComponents/qml/GEQGraphBackend.h"

#include "JVNet/Core/Types.h"

#include <cmath>
#include <vector>

namespace nGEQTest
{
// 1.0 with 28 fraction bits.
constexpr SLONG kUnity = SLONG(1) << 28;

inline SLONG Fixed(double value)
{
    return SLONG(std::lround(value * double(kUnity)));
}

// A peaking bell of gain dB at the band's centre, Q of a third of an octave.
inline sGEQBandCoefficients Bell(int band, double gainDB)
{
    const double a = std::pow(10.0, gainDB / 40.0);
    const double omega = 2.0 * M_PI * cGEQGraphBackend::kBandFrequencies[band] / 96000.0;
    const double alpha = std::sin(omega) / (2.0 * 4.318);
    const double b0 = 1.0 + alpha * a;
    const double b1 = -2.0 * std::cos(omega);
    const double b2 = 1.0 - alpha * a;
    const double a0 = 1.0 + alpha / a;
    const double a1 = -2.0 * std::cos(omega);
    const double a2 = 1.0 - alpha / a;
    return sGEQBandCoefficients{Fixed(b0 / a0), Fixed(b1 / a0), Fixed(b2 / a0), Fixed(-a1 / a0), Fixed(-a2 / a0)};
}

// The band byte, then the five words big-endian.
inline std::vector<UBYTE> BandMessage(UBYTE band, const sGEQBandCoefficients& r)
{
    std::vector<UBYTE> bytes{band};
    for (SLONG word : {r.mA0, r.mA1, r.mA2, r.mB1, r.mB2})
    {
        const ULONG u = ULONG(word);
        bytes.push_back(UBYTE(u >> 24));
        bytes.push_back(UBYTE(u >> 16));
        bytes.push_back(UBYTE(u >> 8));
        bytes.push_back(UBYTE(u));
    }
    return bytes;
}
} // namespace nGEQTest
