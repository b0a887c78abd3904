#pragma once

#include "JVNet/Core/Types.h"

// Gains and frequencies as they travel in messages. A gain is carried as the
// engine gain (1/256 dB) plus 0x8000, with 0 reserved for off; a frequency is
// a logarithmic code. Plain functions, safe on any thread.

// The engine's off gain (0x8001).
constexpr SWORD kGainOff = -32767;

// 0 reads as off; any other word v is v - 0x8000, so 0x8000 is 0 dB.
SWORD UWORDToGain(UWORD value);

// Off becomes 0; any other gain g becomes g + 0x8000 modulo 65536.
UWORD GainToUWORD(SWORD gain);

// The code v in hertz: 4 * 2^(v / 4608), so 4608 codes to the octave from 4 Hz.
double UWORDToFreq(UWORD value);

// Times on a logarithmic scale, 11/65536 of a decade a step: 1 is a microsecond, 0 is no time.
double UWORDToTime(UWORD value);

// The low 16 bits of the step count of t; 0 for no time. A negative or undefined time also gives
// 0, since it has no place on the scale.
UWORD TimeToUWORD(double seconds);
