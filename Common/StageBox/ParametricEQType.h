#pragma once

// The shape of one parametric-EQ band, as the engine computes it and the
// surface shows it.
#include "JVNet/Core/Types.h"

namespace nPEQ
{
enum eParametricEQType : ULONG
{
    BELL = 0,
    LFSHELF = 1,
    HFSHELF = 2,
    LPASS = 3,
    HPASS = 4,
    NOTCH = 5,
    LOW_CONTOUR = 6,
    HIGH_CONTOUR = 7,
};
} // namespace nPEQ
