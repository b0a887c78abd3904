#pragma once

// What a strip display shows beside its rotary: the surface's strips set it and
// the touch screen's strip LCDs read it from the display drivers' messages, so
// both layers share this one definition. Plain values; any thread.
#include "JVNet/Core/Types.h"

namespace nChannelLCD
{
// 32 bits wide; a display driver's message carries it in one byte.
enum eChannelRotaryType : SLONG
{
    ROTARY_TYPE_NONE = 0,
    ROTARY_TYPE_GAIN = 1,
    ROTARY_TYPE_TRIM = 2,
    ROTARY_TYPE_BALANCE = 3,
    ROTARY_TYPE_PAN = 4,
    ROTARY_TYPE_THRESHOLD = 5,
    ROTARY_TYPE_FREQUENCY = 6,
    ROTARY_TYPE_DIRECT_OUT = 7,
    ROTARY_TYPE_SEND = 8,
    ROTARY_TYPE_LEVEL = 9,
    ROTARY_TYPE_AMM_PRIORITY_LEVEL = 10,
    ROTARY_TYPE_MIDI = 11,
    ROTARY_TYPE_PEQ_BAND_GAIN = 12,
    ROTARY_TYPE_PEQ_BAND_WIDTH = 13,
    ROTARY_TYPE_PEQ_BAND_FREQUENCY = 14,
    ROTARY_TYPE_GATE_COMP_FIRST = 15,
    ROTARY_TYPE_GATE_COMP_LAST = 50,
    ROTARY_TYPE_DIVERGENCE = 51,
    FADER_TYPE_MIDI = 52,
};
} // namespace nChannelLCD
