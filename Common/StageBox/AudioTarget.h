#pragma once

// A patchable output: what kind of output point it is and which one. The
// patching model and the configuration files name outputs by these. Plain
// values; no owner, no lock.
#include "JVNet/Core/Types.h"

enum eAudioTargetType : UBYTE
{
    TARGET_NONE = 0,
    TARGET_LOCAL_OUTPUT = 1,
    TARGET_PZ_OUTPUT = 2,
    TARGET_IO_MODULE_1_OUTPUT = 3,
    TARGET_IO_MODULE_2_OUTPUT = 4,
    TARGET_SERIAL_IO_OUTPUT = 35,
    NUMBER_OF_AUDIO_TARGET_TYPES = 36,
};

struct sAudioTarget
{
    UBYTE mTargetType = NUMBER_OF_AUDIO_TARGET_TYPES;
    UWORD mTargetNumber = 0;
};
