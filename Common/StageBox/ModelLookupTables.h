#pragma once

// How the compressor models' lookup tables are made from the forms they are
// given in: gains in dB, or a few raw breakpoints with straight lines between.
#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <cstddef>

namespace nModelLookupTables
{
// Each gain as its message word; the gain in 1/256 dB is truncated toward zero.
template <size_t N>
std::array<UWORD, N> FromDecibels(const double (&decibels)[N])
{
    std::array<UWORD, N> table{};
    for (size_t i = 0; i < N; ++i)
    {
        table[i] = GainToUWORD(static_cast<SWORD>(decibels[i] * 256.0));
    }
    return table;
}

struct sBreakpoint
{
    UBYTE mIndex;
    UWORD mValue;
};

// The straight line between neighbouring breakpoints, fraction dropped. The
// breakpoints rise by index from 0 to N - 1.
template <size_t N, size_t B>
constexpr std::array<UWORD, N> FromBreakpoints(const sBreakpoint (&breakpoints)[B])
{
    std::array<UWORD, N> table{};
    for (size_t b = 0; b + 1 < B; ++b)
    {
        const sBreakpoint& from = breakpoints[b];
        const sBreakpoint& to = breakpoints[b + 1];
        for (int i = from.mIndex; i <= to.mIndex; ++i)
        {
            table[i] = static_cast<UWORD>(from.mValue + (i - from.mIndex) * (to.mValue - from.mValue) /
                                                            (to.mIndex - from.mIndex));
        }
    }
    return table;
}

template <size_t N, size_t B>
constexpr bool BreakpointsSpanTheTable(const sBreakpoint (&breakpoints)[B])
{
    if (B < 2 || breakpoints[0].mIndex != 0 || breakpoints[B - 1].mIndex != N - 1)
    {
        return false;
    }
    for (size_t b = 0; b + 1 < B; ++b)
    {
        if (breakpoints[b].mIndex >= breakpoints[b + 1].mIndex || breakpoints[b].mValue >= breakpoints[b + 1].mValue)
        {
            return false;
        }
    }
    return true;
}

template <typename T, size_t N>
constexpr bool RisesStrictly(const T (&values)[N])
{
    for (size_t i = 1; i < N; ++i)
    {
        if (!(values[i - 1] < values[i]))
        {
            return false;
        }
    }
    return true;
}

template <size_t N>
constexpr bool RisesStrictly(const std::array<UWORD, N>& values)
{
    for (size_t i = 1; i < N; ++i)
    {
        if (!(values[i - 1] < values[i]))
        {
            return false;
        }
    }
    return true;
}
} // namespace nModelLookupTables
