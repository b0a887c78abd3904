#pragma once

// What the soft-rotary setup stores, read for the blocks that show it: the
// control of one compressor model that stands for a generic compressor
// control, and the LED colour of each control type. Fixed tables; any thread.
#include "Common/StageBox/RGBLEDColours.h"
#include "Surface/Core/SoftRotaries/SoftRotaryTypes.h"

class cSoftRotaryFunctionLookup
{
public:
    // The compressor models, in the numbering the channel selector and the intermediates report.
    static constexpr int kNumberOfCompressorTypes = 10;

    // The row of generic functions (attack, release, ratio, threshold, gain) that holds the type
    // gives that row's control for the model; a type in no row comes back unchanged, traced. A
    // model outside 0..9 has no control: 0 (a model number is a byte from the network).
    static nSoftRotary::eControlType GetCompressorControl(int compressorType, nSoftRotary::eControlType type);
    // Off for any type outside 1..53.
    static eRGBLEDColours GetColourFromControlType(nSoftRotary::eControlType type);
};
