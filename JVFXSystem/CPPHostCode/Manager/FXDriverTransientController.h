#pragma once

// The driver of "Transient", a two-channel transient controller: pre and
// output gain, attack and sustain shaping, a pair of time constants and a
// transient/controller switch per channel, channel 2 optionally following
// channel 1. Any change recomputes both channels. All arithmetic is single
// precision, as the coefficients were tuned in it; the unit is built without
// fused multiply-adds so every compiler gives the same words. Static
// functions over the slot's driver data; syscall thread; all writes to core 0.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVNet/Core/Types.h"

struct sFXDriverData;

struct sFXDriverTransientController
{
    // The program's step ranges: a step beyond them is taken, with a trace, as the nearest end, so that
    // no coefficient leaves the tuned curves or the word's range.
    static constexpr int kGainAndAttackSteps = 15;
    static constexpr int kSustainSteps = 24;

    struct sAttack
    {
        float mA[9];
    };
    struct sSustainSignal
    {
        float mS[9];
    };

    static void TransientControllerConstIni(sFXDriverData& data);
    static void ProcessTransientControllerParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void TransientControllerParamChanged(sFXDriverData& data);

    static void TransientControllerPrePostGain(int step, float& gain);
    static void TransientControllerAttackGain(int step, sAttack& attack);
    static void TransientControllerHandleSustainAttackSignal(int step, sSustainSignal& sustain);
    static void TransientControllerSustainGain(int step, float& coefficient, float& base);
    static void TransientControllerTranConst(bool in, float& t1, float& t2);
    // trunc(x * 2^28), the multiplication in single precision; saturated beyond the word's range.
    static ULONG Word(float x);
    static int ClampStep(int step, int range, const char* what);
};
