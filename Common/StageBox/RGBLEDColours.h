#pragma once

// The colour of a channel strip and of its key LEDs, as one byte in messages
// and storage ("Off", "Red", "Green", "Yellow", "Blue", "Magenta", "Cyan",
// "White"). The underlying byte keeps any value read from a message defined.
#include "JVNet/Core/Types.h"

enum eRGBLEDColours : UBYTE
{
    RGB_LED_OFF = 0,
    RGB_LED_RED = 1,
    RGB_LED_GREEN = 2,
    RGB_LED_YELLOW = 3,
    RGB_LED_BLUE = 4,
    RGB_LED_MAGENTA = 5,
    RGB_LED_CYAN = 6,
    RGB_LED_WHITE = 7,
};
