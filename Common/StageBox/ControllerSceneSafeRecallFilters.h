#pragma once

// The surface's controller records of a safes or recall-filter set: a set flag
// keeps a scene recall away from that controller's settings. Plain values
// without a lock, like the engine's records.
#include "Common/StageBox/EngineSceneSafeRecallFilters.h"

// The network remote controllers: 16 CY6, then 16 CY8, then 16 CY1, one flag each.
struct sIPControllersSceneSafeRecallFilter : sSceneSafeFlagRecord<48>
{
    static constexpr int kControllersPerKind = 16;
    static constexpr UWORD CY6 = 0;  // + controller 0..15
    static constexpr UWORD CY8 = 16; // + controller 0..15
    static constexpr UWORD CY1 = 32; // + controller 0..15
};
static_assert(sizeof(sIPControllersSceneSafeRecallFilter) == 48, "one byte per flag");

// One GPIO unit: its eight inputs, then its eight outputs.
struct sGPIOControllerSceneSafeRecallFilter : sSceneSafeFlagRecord<16>
{
    static constexpr int kNumberOfPins = 8;
    static constexpr UWORD INPUT = 0;  // + pin 0..7
    static constexpr UWORD OUTPUT = 8; // + pin 0..7
};
static_assert(sizeof(sGPIOControllerSceneSafeRecallFilter) == 16, "one byte per flag");
