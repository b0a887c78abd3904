#pragma once

// The metering pick-off points that the metering pages offer, each with its
// description: values 1 to 7 are points of an input channel, 10 to 17 points
// of a mix. Three texts stand twice (an input's and a mix's point), so a
// description never names a value: always go from the value to the text.
// Constant data built at compile time, one copy in the program; any thread.
#include "Common/MeteringUtility.h"
#include "Common/Misc/DescribedValue.h"

inline constexpr sDescribedValue<eMeterType> PICK_OFF_POINT_DESCRIPTIONS[] = {
    {METER_INPUT_POST_DIGITAL_ATTENUATION, "Post Digital Attenuation"},
    {METER_INPUT_POST_PREAMP, "Post Preamp"},
    {METER_INPUT_POST_GATE_PEQ, "Post Gate/PEQ"},
    {METER_INPUT_POST_COMPRESSOR, "Post Compressor"},
    {METER_INPUT_POST_DELAY, "Post Delay"},
    {METER_INPUT_GATE_SIDECHAIN, "Post Gate Sidechain"},
    {METER_INPUT_COMPRESSOR_SIDECHAIN, "Post Compressor Sidechain"},
    {METER_MIX_POST_DIGITAL_ATTENUATION, "Post Preamp"},
    {METER_MIX_POST_MIX_MATRIX, "Post Mix Matrix"},
    {METER_MIX_POST_PEQ, "Post PEQ"},
    {METER_MIX_POST_GEQ, "Post NEQ"},
    {METER_MIX_POST_COMPRESSOR, "Post Compressor"},
    {METER_MIX_POST_FADER, "Post Fader"},
    {METER_MIX_POST_INSERT_RETURN, "Post Insert Return"},
    {METER_MIX_COMPRESSOR_SIDECHAIN, "Post Compressor Sidechain"},
};
