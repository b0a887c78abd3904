#pragma once

// The gain thresholds of the stepped meters, in 1/256 dB, highest first: the
// lower edge of each step, lit when the level is at or above it. The
// full-height table is the pip scale's 22 rows moved down by 18 dB (its
// +15 dB row is the -3 dB threshold); the half-height table is its 9 rows
// likewise. Plain constant data and a pure count; any thread.
#include "JVNet/Core/Types.h"

#include <array>
#include <cstddef>

namespace nSteppedMeterThresholds
{
inline constexpr std::array<GAIN, 22> kFullHeight = {{
    -768, -1536, -2304, -3072, -3456, -3840, -4224, -4608, -4992, -5376, -5760,
    -6144, -6528, -6912, -7296, -7680, -8192, -8704, -9216, -9728, -12288, -14848,
}};
inline constexpr std::array<GAIN, 9> kHalfHeight = {{-768, -1536, -3072, -3840, -4608, -5376, -6144, -7680, -9728}};

template <std::size_t tSize>
constexpr bool IsDescending(const std::array<GAIN, tSize>& table)
{
    for (std::size_t entry = 1; entry < tSize; ++entry)
    {
        if (table[entry] >= table[entry - 1])
        {
            return false;
        }
    }
    return true;
}
static_assert(IsDescending(kFullHeight) && IsDescending(kHalfHeight), "the count's binary search needs them so");
static_assert(kFullHeight.front() == -768 && kFullHeight.back() == -14848, "-3 dB down to -58 dB");

// The thresholds at or below level, of a list ordered from high to low; 0 for an empty list.
inline int CountReached(const GAIN* thresholds, std::size_t size, GAIN level)
{
    // The first entry at or below the level; all from there on are below it too.
    std::size_t low = 0;
    std::size_t high = size;
    while (low < high)
    {
        const std::size_t middle = low + (high - low) / 2;
        if (thresholds[middle] <= level)
        {
            high = middle;
        }
        else
        {
            low = middle + 1;
        }
    }
    return int(size - low);
}
} // namespace nSteppedMeterThresholds
