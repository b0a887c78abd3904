#pragma once

// Which strip types are mixes of their own (groups, auxes, the main and the
// matrices), as distinct from FX sends and the input side: the mixes that
// have an attenuator with gain tracking and that MIDI names as mixes.
#include "Common/StageBox/MixerConfigurationSettings.h"

inline bool IsMixBusType(eChannelStripType type)
{
    switch (type)
    {
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MAIN_CHANNEL:
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        return true;
    default:
        return false;
    }
}
