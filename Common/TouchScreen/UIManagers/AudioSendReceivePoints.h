#pragma once

// How many send points each source type and receive points each target type
// of the touch-screen patching model has: fixed tables, whatever the mixer
// configuration. Only the counts so far; the points and their patching tasks
// come with the patching model. Constant data; any thread.
#include "JVNet/Core/Types.h"

namespace nAudioSendReceivePoints
{
constexpr int kNumberOfSourceTypes = 42;
constexpr int kNumberOfTargetTypes = 36;

constexpr UWORD kSendPoints[kNumberOfSourceTypes] = {
    14, 128, 128, 128, 96, 0, 0, 0, 0, 56, // 0 to 9
    56, 56, 56, 6, 56, 56, 4, 1, 0, 0,     // 10 to 19
    0, 0, 0, 0, 0, 0, 0, 1, 0, 0,          // 20 to 29
    2, 0, 0, 0, 128, 0, 0, 4, 1, 0,        // 30 to 39
    0, 0,                                  // 40, 41
};
constexpr UWORD kReceivePoints[kNumberOfTargetTypes] = {
    1, 16, 128, 128, 128, 0, 0, 0, 0, 0, // 0 to 9
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 10 to 19
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,        // 20 to 29
    0, 0, 0, 0, 0, 2,                    // 30 to 35
};

inline int GetNumberOfSendPoints(UBYTE sourceType)
{
    return sourceType < kNumberOfSourceTypes ? kSendPoints[sourceType] : 0;
}
inline int GetNumberOfReceivePoints(UBYTE targetType)
{
    return targetType < kNumberOfTargetTypes ? kReceivePoints[targetType] : 0;
}
} // namespace nAudioSendReceivePoints
