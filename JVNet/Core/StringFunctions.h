#pragma once

// Bounded string copies with the BSD semantics, for the fixed name and path
// fields of the message core. Both return the length they tried to make, so a
// result >= size means the text was cut.
#include <cstddef>

size_t strlcpy(char* destination, const char* source, size_t size);
size_t strlcat(char* destination, const char* source, size_t size);
