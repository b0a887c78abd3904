#pragma once

// The driver of "GatedVerb": 128 fixed delay taps, split over both DSP cores,
// whose gains follow an attack, hold and release envelope over one of three
// reflection patterns, then a diffuser, a width stage and a low and high cut.
// Static functions over the slot's driver data; syscall thread. The filter
// table is process-wide and shared by every slot running the program.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverReverb.h"
#include "JVNet/Core/Types.h"

#include <array>

struct sFXDriverData;

extern sFXPEQEntry GATED_VERB_PEQ_VALUES[kFXPEQEntries];

struct sFXDriverGatedVerb
{
    static constexpr UBYTE kTaps = 128;
    // A tap weight: 2^20 is 1.0.
    using tWeights = std::array<SLONG, kTaps>;
    struct sPattern
    {
        tWeights mLeft;
        tWeights mRight;
    };

    static void GatedVerbConstIni(sFXDriverData& data);
    static void ProcessGatedVerbParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void ProcessHiCutGatedVerbBiquads(sFXDriverData& data);
    static void ProcessLowCutGatedVerbBiquads(sFXDriverData& data);
    static void GatedVerbPreDelay(sFXDriverData& data);
    static void GatedVerbReflectionWeights(sFXDriverData& data);
    static void GatedVerbWidth(sFXDriverData& data);
    static void GatedVerbDiffusion(sFXDriverData& data);
    static void CalculateGatedVerbPlateBiquad(sFXDriverData& data, UWORD index, ULONG* words);

    // The pattern a "GV Ref Patt" step selects: 1 split, 2 and 3 uniform, any other the dense one.
    static const sPattern& PatternOfStep(int step);
    // The weights after the envelope of attack, hold and release in ms (already within 500 in all).
    static sPattern Envelope(const sPattern& pattern, ULONG attackMs, ULONG holdMs, ULONG releaseMs);
};
