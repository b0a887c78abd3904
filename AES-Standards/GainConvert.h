#pragma once

// Gains, frequencies and times as they travel in messages. The gain word
// lives with the messages, in the layer below, which reads it itself; a
// frequency and a time are logarithmic codes. Plain functions, safe on any
// thread.
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Types.h"

// The code v in hertz: 4 * 2^(v / 4608), so 4608 codes to the octave from 4 Hz.
double UWORDToFreq(UWORD value);

// The code of f in hertz, truncated: trunc(log2(f / 4) * 4608), its low 16 bits. A frequency that is
// not positive (or not a number) has no code and gives 0.
UWORD FreqToUWORD(double hz);

// Times on a logarithmic scale, 11/65536 of a decade a step: 1 is a microsecond, 0 is no time.
double UWORDToTime(UWORD value);

// The low 16 bits of the step count of t; 0 for no time. A negative or undefined time also gives
// 0, since it has no place on the scale.
UWORD TimeToUWORD(double seconds);
