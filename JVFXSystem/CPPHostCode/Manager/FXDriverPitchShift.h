#pragma once

// The drivers of the two pitch programs and the rotary speaker. "VocalShift"
// writes its crossfade window and the shift factor of voice 1; "PitchDoubler"
// and "Rotator" only acknowledge their parameters (read and clear them) and
// write nothing, their DSP programs running on the coefficients the load
// left. Static functions over the slot's driver data; syscall thread; all
// writes to core 0.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVNet/Core/Types.h"

struct sFXDriverData;

struct sFXDriverVocalShift
{
    static void VocalShiftConstIni(sFXDriverData& data);
    static void ProcessVocalShiftParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void PitchShiftFactorChange(sFXDriverData& data);
    static void PitchShiftDelayChange(sFXDriverData& data, eJVFXParameterSubType subType);
    static void PitchShiftLevelChange(sFXDriverData& data, eJVFXParameterSubType subType);
    static void PitchShiftOutputWidth(sFXDriverData& data);
    static void PitchShiftLFOSpeedChange(sFXDriverData& data, eJVFXParameterSubType subType);

    // The three shift words (80, 79, 76) of a shift of cents, semitones and octaves up.
    struct sShift
    {
        ULONG mWhole;
        ULONG mFraction;
        ULONG mFactor;
    };
    static sShift Shift(int cents, int semitones, int octaves);
    // The crossfade window's word at address 1..64.
    static ULONG WindowWord(int address);
};

struct sFXDriverPitchDoubler
{
    static void PitchDoublerConstIni(sFXDriverData& data);
    static void ProcessPitchShiftParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void PitchShiftFactorChange(sFXDriverData& data);
    static void PitchShiftDelayChange(sFXDriverData& data, eJVFXParameterSubType subType);
    static void PitchShiftLevelChange(sFXDriverData& data, eJVFXParameterSubType subType);
    static void PitchShiftOutputWidth(sFXDriverData& data);
    static void PitchShiftLFOSpeedChange(sFXDriverData& data, eJVFXParameterSubType subType);
};

struct sFXDriverRotarySpeaker
{
    static void RotarySpeakerConstIni(sFXDriverData& data);
    static void ProcessRotarySpeakerParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
};
