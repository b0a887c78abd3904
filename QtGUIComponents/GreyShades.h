#pragma once

// The three opaque greys that the theme colours, the project's button images
// and several widgets build on. 63 and 31, not 64 and 32: the designs' values.
// Constant data built at compile time, one copy in the program, so a colour
// set made while the program starts reads them whole. Any thread.
#include <QColor>

inline constexpr QColor MID_GREY{127, 127, 127, 255};
inline constexpr QColor DARK_GREY{63, 63, 63, 255};
inline constexpr QColor DARKER_GREY{31, 31, 31, 255};
