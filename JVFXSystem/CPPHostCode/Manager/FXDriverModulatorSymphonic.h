#pragma once

// The driver of symphonic "Chorus": a sine LFO, a pan LFO, single or multiple
// voices, and the modulation depth, pre-delay and width over four delay
// pointers. Static functions over the slot's driver data; syscall thread; all
// writes to core 0.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"

struct sFXDriverData;

struct sFXDriverModulatorSymphonic
{
    static void ModulatorSymphonicConstIni(sFXDriverData& data);
    static void ProcessModulatorSymphonicParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void StdModLFOSpeed(sFXDriverData& data);
    static void StdModPan(sFXDriverData& data);
    static void StdModMultiVoice(sFXDriverData& data);
    static void StdModDelayPtrs(sFXDriverData& data);
};
