#pragma once

// Gain arithmetic shared by the mixers: gains in 1/256 dB, -32767 off. Plain
// functions, for any thread.
#include "JVNet/Core/Types.h"

namespace nGainSum
{
constexpr SWORD kOff = -32767;

// Off when any term is off or the sum falls to off; held at +32767 at the top
// rather than wrapping round.
inline SWORD AddGains(int a, int b)
{
    if (a <= kOff || b <= kOff || a + b <= kOff)
    {
        return kOff;
    }
    return a + b > 32767 ? SWORD(32767) : SWORD(a + b);
}

inline SWORD AddGains(int a, int b, int c)
{
    return AddGains(AddGains(a, b), c);
}
} // namespace nGainSum
