#pragma once

// The fixed-width types of every message payload and engine structure.
#include <cstdint>

typedef uint8_t UBYTE;
typedef int8_t SBYTE;
typedef uint16_t UWORD;
typedef int16_t SWORD;
typedef uint32_t ULONG;
typedef int32_t SLONG;
