#pragma once

// The driver of "Dimension Chorus": six fixed voicings of rate, depth, delay
// and mix chosen by "Mode", and the direct signal on (insert) or off (side
// return). Static functions over the slot's driver data; syscall thread; all
// writes to core 0.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"

struct sFXDriverData;

struct sFXDriverDimensionChorus
{
    static void DimensionConstIni(sFXDriverData& data);
    static void ProcessDimensionParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void DimensionModeChanged(sFXDriverData& data);
    static void DimensionDirectSignalChanged(sFXDriverData& data);
};
