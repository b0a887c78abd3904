#pragma once

// The driver of "Flanger": a sine and a ramp LFO with five shapes and a phase
// split, a manual LFO position, regeneration, and the modulation depth,
// pre-delay voicing (with its shelving filters) and width. Static functions
// over the slot's driver data; syscall thread; all writes to core 0.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"

struct sFXDriverData;

struct sFXDriverModulatorFlanger
{
    static void ModulatorFlangerConstIni(sFXDriverData& data);
    static void ProcessModulatorFlangerParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void StdModLFOSpeed(sFXDriverData& data);
    static void StdModLFOSelector(sFXDriverData& data, eJVFXParameterType type);
    static void StdModLFOPhaseSplit(sFXDriverData& data);
    static void StdModRegen(sFXDriverData& data);
    static void StdModManualLFO(sFXDriverData& data);
    static void StdModDelayPtrs(sFXDriverData& data);
};
