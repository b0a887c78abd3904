#pragma once

// The metering sources' frames for benches that drive a repeater: every frame
// of one cycle (their methods and sizes, 2376 values in all) in a few phases
// of levels that move, so that meters rise, fall and hold.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Types.h"

#include <vector>

namespace nMeteringFrames
{
struct sFrame
{
    UWORD mMethod;
    UWORD mLength;
};
constexpr sFrame kFrames[] = {{0x1000, 960}, {0x1001, 768}, {0x1002, 1008}, {0x1004, 640},
                              {0x1005, 512}, {0x1006, 128}, {0x1007, 224},  {0x1008, 512}};
constexpr int kPhases = 4;

// kPhases cycles of frames addressed to the repeater, as the local connection delivers them.
inline std::vector<std::vector<cJVNetMessage>> MovingFrames(UWORD repeater)
{
    std::vector<std::vector<cJVNetMessage>> phases;
    for (int phase = 0; phase < kPhases; ++phase)
    {
        std::vector<cJVNetMessage> frames;
        for (const sFrame& frame : kFrames)
        {
            cJVNetMessage message(frame.mLength);
            for (int at = 0; at < frame.mLength; at += 2)
            {
                message.SetDataBufferSWORD(SWORD(-(at * 37 + phase * 5003) % 30000), at);
            }
            message.mConnectionId = kLocalConnection;
            message.mSource = kNoHandle;
            message.mDestination = repeater;
            message.mMethod = frame.mMethod;
            frames.push_back(message);
        }
        phases.push_back(std::move(frames));
    }
    return phases;
}
} // namespace nMeteringFrames
