#pragma once

// Typed reads and writes of the values a block keeps in its stored bytes, which lie in the
// storage image unaligned: index counts values of the type, not bytes. Any thread; the caller
// holds whatever guards the block.
#include "JVNet/Core/Types.h"

#include <cstddef>
#include <cstring>

namespace nStoredBytes
{
template <typename tValue>
tValue ReadAt(const UBYTE* base, size_t index)
{
    tValue value;
    memcpy(&value, base + index * sizeof(tValue), sizeof(value));
    return value;
}

template <typename tValue>
void WriteAt(UBYTE* base, size_t index, tValue value)
{
    memcpy(base + index * sizeof(tValue), &value, sizeof(value));
}
} // namespace nStoredBytes
