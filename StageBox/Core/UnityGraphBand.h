#pragma once

// The graph-band record of a band with a gain of exactly one: 1.0 in the
// engine's fixed point with 28 fraction bits, then four zeros. The channel
// selector fills every band with it until the band's first graph-band message
// arrives. Constant data built at compile time, one copy; any thread.
#include "JVNet/Core/Types.h"

#include <array>

inline constexpr std::array<SLONG, 5> UNITY_GRAPH_BAND_COEFFICIENTS = {268435456, 0, 0, 0, 0};
static_assert(UNITY_GRAPH_BAND_COEFFICIENTS[0] == SLONG(1) << 28, "1.0 with 28 fraction bits");
