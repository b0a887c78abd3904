#pragma once

#include "JVNet/Core/Types.h"

// The one-byte boolean of every message payload: 1 for true, 0 for false.
// Plain functions, safe on any thread.
UBYTE BoolToUBYTE(bool value);

// Any value other than 0 or 1 reads as true and is reported, since it means
// the sender and receiver disagree about the payload's layout.
bool UBYTEToBool(UBYTE value);
