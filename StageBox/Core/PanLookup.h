#pragma once

#include "JVNet/Core/Types.h"

// Pan and balance positions run from hard left to hard right.
constexpr UBYTE kPanLastPosition = 74;
constexpr UBYTE kPanCentrePosition = 37;

// The console's pan law and balance law: the gains of the left and right paths
// for a position. Each mixer owns one for its pan, balance, LCR, surround and
// image sums. It reads only constant tables, so any thread may call it.
class cPanLookup
{
public:
    cPanLookup() = default;

    // A position beyond the last is traced and leaves both gains as they were;
    // false then, true otherwise.
    bool GetPanGains(GAIN& left, GAIN& right, UBYTE position) const;
    bool GetBalanceGains(GAIN& left, GAIN& right, UBYTE position) const;
};
