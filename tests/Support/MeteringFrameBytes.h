#pragma once

// Raw meter frames as the metering sources post them, for tests that send
// them to a repeater: big-endian 16-bit values, records x positions.
#include "JVNet/Core/Types.h"

#include <QByteArray>

#include <functional>
#include <initializer_list>

namespace nMeteringFrameBytes
{
inline QByteArray Words(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
    {
        bytes.append(char(UWORD(value) >> 8));
        bytes.append(char(UWORD(value) & 0xFF));
    }
    return bytes;
}

inline QByteArray Frame(int records, int positions, const std::function<int(int, int)>& value)
{
    QByteArray bytes;
    for (int r = 0; r < records; ++r)
    {
        for (int p = 0; p < positions; ++p)
        {
            bytes += Words({value(r, p)});
        }
    }
    return bytes;
}

// A value that tells record and position apart and falls with the record, so a pair's larger
// side is its first: -1000 - 10 * record - position.
inline int Marked(int record, int position)
{
    return -1000 - 10 * record - position;
}
} // namespace nMeteringFrameBytes
