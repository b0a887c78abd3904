#pragma once

// Writes the engine object names a socket links to. The formats are the sockets' own constants, made
// of text, one %s for the engine's prefix and %d or %0Nd for the numbers in turn (and %%); the text
// comes out as snprintf would make it, without its parsing, which 970 sockets paid for at build. Any
// other conversion ends the text there and is traced. Pure; any thread.
#include <cstddef>
#include <initializer_list>

namespace nSocketNameWriter
{
// Into name, at most size - 1 characters and a NUL (nothing for size 0); the whole text's length.
size_t Write(char* name, size_t size, const char* format, const char* prefix, std::initializer_list<int> numbers);
} // namespace nSocketNameWriter
