#pragma once

// A patchable signal: what kind of source it is and which one. The channel
// mapper keeps its patch as lists of these and the patching pages, scenes and
// shows send them as three bytes (type, then the number high byte first).
// Plain values; no owner, no lock.
#include "JVNet/Core/Types.h"

enum eAudioSourceType : UBYTE
{
    SOURCE_LOCAL_INPUT = 0,
    SOURCE_IO_MODULE_1_INPUT = 1,
    SOURCE_IO_MODULE_2_INPUT = 2,
    SOURCE_PZ_INPUT = 3,
    SOURCE_INPUT_DIRECT_OUT = 4,
    SOURCE_INPUT_INSERT_SEND_1 = 5,
    SOURCE_INPUT_INSERT_SEND_2 = 6,
    SOURCE_INPUT_TAP = 7,
    SOURCE_MONO_GROUP = 9,
    SOURCE_STEREO_GROUP = 10,
    SOURCE_MONO_AUX = 11,
    SOURCE_STEREO_AUX = 12,
    SOURCE_MAIN = 13,
    SOURCE_MONO_MATRIX = 14,
    SOURCE_STEREO_MATRIX = 15,
    SOURCE_PAFL = 16,
    SOURCE_MUTED_CHANNEL = 17,
    SOURCE_MONO_GROUP_INSERT_SEND = 18,
    SOURCE_STEREO_GROUP_INSERT_SEND = 19,
    SOURCE_MONO_AUX_INSERT_SEND = 20,
    SOURCE_STEREO_AUX_INSERT_SEND = 21,
    SOURCE_MAIN_INSERT_SEND = 22,
    SOURCE_MONO_MATRIX_INSERT_SEND = 23,
    SOURCE_STEREO_MATRIX_INSERT_SEND = 24,
    SOURCE_FX_RETURN = 25,
    SOURCE_FX_SEND = 26,
    SOURCE_WEDGE = 27,
    SOURCE_IEM = 30,
    SOURCE_FPGA_SIG_GEN = 31,
    SOURCE_MIX_BUS = 32,
    SOURCE_DELAY_UNIT = 33,
    SOURCE_VIRTUAL_SOUND_CHECK = 34,
    SOURCE_DYNAMICS_UNIT = 35,
    SOURCE_VIRTUAL_SOUND_CHECK_INPUT = 36,
    SOURCE_SERIAL_IO = 37,
    SOURCE_SIGNAL_GENERATOR = 38,
    SOURCE_TALKBACK = 39,
    SOURCE_MOD_MINI_IO_PORT = 40,
    SOURCE_PAFL_BUS = 41,
    NUMBER_OF_AUDIO_SOURCE_TYPES = 42,
};

// Four bytes where it is stored (the spare byte is always 0, so stored images
// compare equal); three on the wire.
struct sAudioSource
{
    UBYTE mSourceType = SOURCE_MUTED_CHANNEL;
    UBYTE mSpare = 0;
    UWORD mSourceNumber = 0;

    static constexpr UWORD kWireLength = 3;

    bool operator==(const sAudioSource& other) const
    {
        return mSourceType == other.mSourceType && mSourceNumber == other.mSourceNumber;
    }
    bool operator!=(const sAudioSource& other) const { return !(*this == other); }

    // Insert sends of inputs and mixes, which a filtered recall protects.
    bool IsInsertSend() const
    {
        return mSourceType == SOURCE_INPUT_INSERT_SEND_1 || mSourceType == SOURCE_INPUT_INSERT_SEND_2 ||
               (mSourceType >= SOURCE_MONO_GROUP_INSERT_SEND && mSourceType <= SOURCE_STEREO_MATRIX_INSERT_SEND);
    }
};
static_assert(sizeof(sAudioSource) == 4, "stored as four bytes");

inline sAudioSource MakeAudioSource(UBYTE type, UWORD number)
{
    sAudioSource source;
    source.mSourceType = type;
    source.mSourceNumber = number;
    return source;
}
