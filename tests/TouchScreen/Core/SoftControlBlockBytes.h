#pragma once

// Soft-rotary blocks written as the surface sends them, a byte each: for tests that feed the east
// soft-rotary object or read what it holds.
#include "JVNet/Core/Message.h"
#include "Surface/Core/SoftRotaries/SoftRotaryTypes.h"

#include <QByteArray>

#include <array>

namespace nSoftControlBlockBytes
{
// Control type, behaviour, source type and number, FX unit, destination type and number, colour.
using tBytes = std::array<int, 8>;

inline sSoftControlBlock Block(const tBytes& bytes)
{
    cJVNetMessage message;
    for (int value : bytes)
    {
        message.AppendDataBufferUBYTE(UBYTE(value));
    }
    UWORD position = 0;
    return UnpackSoftControlBlock(message, position);
}

// The surface's defaults: ratio, threshold and gain on each screen.
inline const tBytes kRatio{8, 1, 0, 0, 0, 0, 0, 6};
inline const tBytes kThreshold{9, 1, 0, 0, 0, 0, 0, 2};
inline const tBytes kGain{10, 1, 0, 0, 0, 0, 0, 1};
inline const std::array<tBytes, 6> kDefaults{kRatio, kThreshold, kGain, kRatio, kThreshold, kGain};

// A screen's six blocks, one after the other.
inline QByteArray Blocks(const std::array<tBytes, 6>& blocks)
{
    QByteArray data;
    for (const tBytes& block : blocks)
    {
        for (int value : block)
        {
            data.append(char(value));
        }
    }
    return data;
}
} // namespace nSoftControlBlockBytes
