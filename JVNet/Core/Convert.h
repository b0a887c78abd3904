#pragma once

#include "JVNet/Core/Types.h"

// How a boolean and a gain travel in message payloads; the message system
// reads both itself, the layers above use the same functions. Plain
// functions, safe on any thread.

// The one-byte boolean of every message payload: 1 for true, 0 for false.
UBYTE BoolToUBYTE(bool value);

// Any value other than 0 or 1 reads as true and is reported, since it means
// the sender and receiver disagree about the payload's layout.
bool UBYTEToBool(UBYTE value);

// A gain is carried as the engine gain (1/256 dB) plus 0x8000, with 0 reserved for off.

// The engine's off gain (0x8001).
constexpr SWORD kGainOff = -32767;

// 0 reads as off; any other word v is v - 0x8000, so 0x8000 is 0 dB.
SWORD UWORDToGain(UWORD value);

// Off becomes 0; any other gain g becomes g + 0x8000 modulo 65536.
UWORD GainToUWORD(SWORD gain);
