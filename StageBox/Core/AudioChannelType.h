#pragma once

// The kinds of processing channel, as the side-chain sources and the
// channel selectors number them. Plain definitions, for any thread.
#include "JVNet/Core/Types.h"

enum eAudioChannelType : ULONG
{
    AUDIO_CHANNEL_TYPE_INPUT = 0,     // input channels 0-95
    AUDIO_CHANNEL_TYPE_FX_RETURN = 1, // FX returns 0-15
    AUDIO_CHANNEL_TYPE_MIX = 2,       // mix buses 0-55, by mix number
    AUDIO_CHANNEL_TYPE_WEDGE_OR_IEM = 3,
    AUDIO_CHANNEL_TYPE_NONE = 4,
};
