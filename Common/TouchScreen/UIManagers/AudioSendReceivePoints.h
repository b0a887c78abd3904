#pragma once

// How many send points each source type and receive points each target type
// of the touch-screen patching model has: fixed tables, whatever the mixer
// configuration. Constant data; any thread.
#include "JVNet/Core/Types.h"

namespace nAudioSendReceivePoints
{
constexpr int kNumberOfSourceTypes = 42;
constexpr int kNumberOfTargetTypes = 36;

constexpr UWORD kSendPoints[kNumberOfSourceTypes] = {
    14, 128, 128, 128, 96, 96, 96, 56, 0, 56, // 0 to 9
    56, 56, 56, 6, 56, 56, 4, 1, 56, 56,      // 10 to 19
    56, 56, 6, 56, 56, 32, 16, 1, 0, 0,       // 20 to 29
    2, 1, 56, 2, 128, 32, 96, 4, 1, 1,        // 30 to 39
    4, 0,                                     // 40, 41
};
constexpr UWORD kReceivePoints[kNumberOfTargetTypes] = {
    1, 16, 128, 128, 128, 96, 96, 96, 96, 32, // 0 to 9
    56, 28, 28, 56, 28, 28, 6, 56, 28, 28,    // 10 to 19
    56, 28, 28, 56, 28, 28, 6, 56, 28, 28,    // 20 to 29
    32, 1, 4, 40, 32, 2,                      // 30 to 35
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
