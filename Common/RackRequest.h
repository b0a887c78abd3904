#pragma once

// Writing one request of a rack driver to the board's device stream and
// reading its reply. Both do nothing and answer false without a stream; a
// short write or read is traced with the given text (and the system's error
// text when withErrno). Called inside the USB manager's start cycles, under
// its lock.
#include "JVNet/Core/Types.h"

#include <cstddef>
#include <cstdio>

namespace RackRequest
{
bool Write(FILE* device, const UBYTE* bytes, size_t count, const char* failureText, bool withErrno = true);
bool Read(FILE* device, UBYTE* bytes, size_t count, const char* failureText);
} // namespace RackRequest
