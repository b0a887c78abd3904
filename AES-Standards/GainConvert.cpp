/*
 * Turns 16-bit logarithmic codes into hertz or seconds and back, where encoding truncates and
 * keeps the low 16 bits.
 */
#include "AES-Standards/GainConvert.h"

#include <cmath>
#include <cstdint>

double UWORDToFreq(UWORD value)
{
    return 4.0 * std::pow(2.0, static_cast<double>(value) / 4608.0);
}

namespace
{
constexpr double kLog10Of2 = 0.3010299956639812;
} // namespace

UWORD FreqToUWORD(double hz)
{
    // Written as a negation so that NaN, which fails the comparison, leaves here too.
    if (!(hz > 0.0))
    {
        return 0;
    }
    const double steps = std::log10(hz * 0.25) / kLog10Of2 * 4608.0;
    // Infinity stops here, before a cast to int64_t that could not hold it. 1000 Hz gives about
    // 36706.3 steps, so code 36706.
    if (!(steps > -9.0e18 && steps < 9.0e18))
    {
        return 0;
    }
    return static_cast<UWORD>(static_cast<int64_t>(steps) & 0xFFFF);
}

namespace
{
constexpr double kTimeStep = 0.0001678466796875;
}

double UWORDToTime(UWORD value)
{
    if (value == 0)
    {
        return 0.0;
    }
    return std::pow(10.0, (value - 1) * kTimeStep) * 1e-6;
}

UWORD TimeToUWORD(double seconds)
{
    if (!(seconds > 0.0))
    {
        return 0;
    }
    const double steps = std::log10(seconds / 1e-6) / kTimeStep + 1.0;
    // Far outside the scale the integer part no longer fits; such times have no word.
    if (!(steps > -9.0e18 && steps < 9.0e18))
    {
        return 0;
    }
    return static_cast<UWORD>(static_cast<int64_t>(steps) & 0xFFFF);
}
