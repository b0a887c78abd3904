#pragma once

// The driver of "Chorus": a sine LFO with a shape and phase split, a pan
// LFO, single or multiple voices, and the modulation depth and width over
// four delay pointers. Static functions over the slot's driver data; syscall
// thread; all writes to core 0.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"

struct sFXDriverData;

struct sFXDriverModulatorChorus
{
    static void ModulatorChorusConstIni(sFXDriverData& data);
    static void ProcessModulatorChorusParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void StdModLFOSpeed(sFXDriverData& data);
    static void StdModLFOSelector(sFXDriverData& data, eJVFXParameterType type);
    static void StdModLFOPhaseSplit(sFXDriverData& data);
    static void StdModPan(sFXDriverData& data);
    static void StdModMultiVoice(sFXDriverData& data);
    static void StdModDelayPtrs(sFXDriverData& data);
};
