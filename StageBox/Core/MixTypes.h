#pragma once

// The kinds of mix bus and the ways a channel feeds the L, C and R mains, shared
// by the input mixer, the mix mixer and the mixing matrix layout. Plain
// definitions, for any thread.
#include "JVNet/Core/Types.h"

// The kind of one mix bus. The input mixer lays its FX sends out as auxes and
// never uses the FX-send kinds; the mix mixer uses every value.
enum eMixType : UBYTE
{
    MIX_TYPE_MONO_GROUP = 0,
    MIX_TYPE_STEREO_GROUP_LEFT = 1,
    MIX_TYPE_STEREO_GROUP_RIGHT = 2,
    MIX_TYPE_MONO_AUX = 3,
    MIX_TYPE_STEREO_AUX_LEFT = 4,
    MIX_TYPE_STEREO_AUX_RIGHT = 5,
    MIX_TYPE_MONO_FX_SEND = 6,
    MIX_TYPE_STEREO_FX_SEND_LEFT = 7,
    MIX_TYPE_STEREO_FX_SEND_RIGHT = 8,
    MIX_TYPE_MONO_MATRIX = 9,
    MIX_TYPE_STEREO_MATRIX_LEFT = 10,
    MIX_TYPE_STEREO_MATRIX_RIGHT = 11,
    MIX_TYPE_MAIN_L = 12,
    MIX_TYPE_MAIN_R = 13,
    MIX_TYPE_MAIN_C = 14,
    MIX_TYPE_MAIN_M = 15,     // mode "LR+M"
    MIX_TYPE_MAIN_M_SUM = 16, // mode "LR+MSum"
    MIX_TYPE_MAIN_LFE = 17,
    MIX_TYPE_MAIN_SURROUND_LEFT = 18,
    MIX_TYPE_MAIN_SURROUND_RIGHT = 19,
    MIX_TYPE_PAFL_LEFT = 20,
    MIX_TYPE_PAFL_RIGHT = 21,
    MIX_TYPE_UNUSED = 22,
};

// How a channel feeds L, C and R in the modes "L C R", "L C R +" and "5.1
// Surround". 32 bits wide: it is kept in the mixers' stored records.
enum eLCRMode : SLONG
{
    LCR_MODE_LEFT_RIGHT_ONLY = 0,
    LCR_MODE_PAN_THROUGH_CENTRE = 1,
    LCR_MODE_DIVERGENCE = 2,
};
