#pragma once

// The driver of "Sub Harmonic Synth": an input bell, a chain of fixed
// filters, an upper frequency cut, two sub-harmonic levels and the phase
// type. Static functions over the slot's driver data; syscall thread; all
// writes to core 0.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVFXSystem/CPPHostCode/Manager/FXBiquadFunctions.h"
#include "JVNet/Core/Types.h"

struct sFXDriverData;

struct sFXDriverSubHarmonicSynth
{
    static void SubHarmonicSynthConstIni(sFXDriverData& data);
    static void ProcessSubHarmonicSynthParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void SubHarmonicLFInputChange(sFXDriverData& data);
    static void SubHarmonicUpperFreqCutChange(sFXDriverData& data);
    static void SubHarmonicLevelsPhaseType(sFXDriverData& data);

    // The input bell's fixed shape at a gain in dB.
    static sFXBiquad InputBell(double gaindB);
    // The second-order low-pass of the upper cut at f Hz.
    static sFXBiquad UpperCut(double hz);
    // The level word of a step 1..20 (1 is off); a step outside is traced and gives 0.
    static ULONG LevelWord(int step);
};
