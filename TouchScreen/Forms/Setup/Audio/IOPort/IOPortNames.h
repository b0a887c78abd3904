#pragma once

// What the I/O Port pages share for their names: a name format filled with numbers (never with
// text from outside) and the switch drivers' read-notification count. Any thread.
#include "JVNet/Core/Types.h"

#include <cstdio>
#include <string>

namespace nIOPortNames
{
constexpr UBYTE kReadDivider = 50;

template <class... tNumbers>
std::string Format(const char* format, tNumbers... numbers)
{
    char text[160];
    snprintf(text, sizeof(text), format, numbers...);
    return text;
}
} // namespace nIOPortNames
