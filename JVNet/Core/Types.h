#pragma once

// The fixed-width types of every message payload and engine structure.
#include <cstdint>

typedef uint8_t UBYTE;
typedef int8_t SBYTE;
typedef uint16_t UWORD;
typedef int16_t SWORD;
typedef uint32_t ULONG;
typedef int32_t SLONG;
typedef uint64_t ULONGLONG;

// An engine gain in 1/256 dB; -32767 and below is off.
typedef SWORD GAIN;
