#pragma once

// The bell widths a parametric band's width index selects, W[min(index >> 8, 24)]: shared by the
// channel EQs and the dynamics side-chain filters. Constant data, any thread.
#include "JVNet/Core/Types.h"

#include <algorithm>
#include <cstddef>

constexpr double kPEQWidths[] = {0.92,  0.991, 1.073, 1.169, 1.281, 1.415, 1.492, 1.578, 1.673,
                                 1.781, 1.903, 2.041, 2.145, 2.388, 2.608, 2.872, 3.194, 3.596,
                                 4.319, 4.801, 5.765, 7.209, 8.653, 11.096, 12.022};
constexpr size_t kPEQLastWidth = sizeof(kPEQWidths) / sizeof(kPEQWidths[0]) - 1;
static_assert(kPEQLastWidth == 24, "25 widths");

inline double PEQWidthOfIndex(UWORD index)
{
    return kPEQWidths[std::min<size_t>(index >> 8, kPEQLastWidth)];
}
