#pragma once

// The driver of "Phaser": a sine and a ramp LFO with four shapes and a phase
// split, regeneration, the sweep's depth and offset, the all-pass stage count
// of its two chains, and the distortion gains. Static functions over the
// slot's driver data; syscall thread; all writes to core 0.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVNet/Core/Types.h"

struct sFXDriverData;

struct sFXDriverModulatorPhaser
{
    static void ModulatorPhaserConstIni(sFXDriverData& data);
    static void ProcessModulatorPhaserParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void StdModLFOSpeed(sFXDriverData& data);
    static void StdModLFOSelector(sFXDriverData& data);
    static void StdModLFOPhaseSplit(sFXDriverData& data);
    static void StdModRegen(sFXDriverData& data);
    static void PhaserModFiltersAB(sFXDriverData& data);
    static void PhaserDepthOffset(sFXDriverData& data);
    static void PhaserDistortionGain(sFXDriverData& data);

    // The sweep's depth (12) and centre (11) words of a depth and an offset step.
    struct sSweep
    {
        ULONG mDepth;
        ULONG mCentre;
    };
    static sSweep Sweep(int depth, int offset);
};
