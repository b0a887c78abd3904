#pragma once

// The metering pick-off points that the metering pages offer, each with its
// description: values 1 to 7 are points of an input channel, 10 to 17 points
// of a mix. Three texts stand twice (an input's and a mix's point), so a
// description never names a value: always go from the value to the text.
// Constant data built at compile time, one copy in the program; any thread.
#include "Common/MeteringUtility.h"
#include "Common/Misc/DescribedValue.h"

inline constexpr sDescribedValue<eMeterType> PICK_OFF_POINT_DESCRIPTIONS[] = {
    {METER_INPUT_POST_DIGITAL_ATTENUATION, QLatin1String("Post Digital Attenuation")},
    {METER_INPUT_POST_PREAMP, QLatin1String("Post Preamp")},
    {METER_INPUT_POST_GATE_PEQ, QLatin1String("Post Gate/PEQ")},
    {METER_INPUT_POST_COMPRESSOR, QLatin1String("Post Compressor")},
    {METER_INPUT_POST_DELAY, QLatin1String("Post Delay")},
    {METER_INPUT_GATE_SIDECHAIN, QLatin1String("Post Gate Sidechain")},
    {METER_INPUT_COMPRESSOR_SIDECHAIN, QLatin1String("Post Compressor Sidechain")},
    {METER_MIX_POST_DIGITAL_ATTENUATION, QLatin1String("Post Preamp")},
    {METER_MIX_POST_MIX_MATRIX, QLatin1String("Post Mix Matrix")},
    {METER_MIX_POST_PEQ, QLatin1String("Post PEQ")},
    {METER_MIX_POST_GEQ, QLatin1String("Post NEQ")},
    {METER_MIX_POST_COMPRESSOR, QLatin1String("Post Compressor")},
    {METER_MIX_POST_FADER, QLatin1String("Post Fader")},
    {METER_MIX_POST_INSERT_RETURN, QLatin1String("Post Insert Return")},
    {METER_MIX_COMPRESSOR_SIDECHAIN, QLatin1String("Post Compressor Sidechain")},
};
