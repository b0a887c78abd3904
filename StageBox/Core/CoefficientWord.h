#pragma once

// The fixed-point word a processing block sends for a coefficient computed in
// double precision: trunc(x * scale) + 8, the 8 left out for the 24-bit scale
// 0x7FFFFF. The processor layer clears the low four bits of every coefficient
// word, so the 8 rounds to the nearest word it keeps. A value beyond what a
// signed 32-bit word holds (a +128 dB bell, say) saturates at the word's end
// instead of wrapping. Pure function, any thread.
#include "JVNet/Core/Types.h"

#include <cmath>
#include <cstdint>

constexpr ULONG kCoefficientScale24Bit = 0x7FFFFF;

inline SLONG CoefficientToWord(double x, ULONG scale)
{
    double word = std::trunc(x * double(scale));
    if (scale != kCoefficientScale24Bit)
    {
        word += 8.0;
    }
    if (std::isnan(word))
    {
        return 0;
    }
    if (word >= double(INT32_MAX))
    {
        return INT32_MAX;
    }
    if (word <= double(INT32_MIN))
    {
        return INT32_MIN;
    }
    return SLONG(word);
}
