/*
 * Drives a flanger whose pre-delay step chooses not just a delay but a voicing with two shelf
 * filters. ModulatorFlangerConstIni lays down the starting words, and
 * ProcessModulatorFlangerParameters then selects a handler by parameter type. Speed, phase, depth
 * and regeneration are left to the shared nFXModulation routines, while shape, manual position and
 * delay pointers are worked out here. The handlers overwrite several starting words, so
 * initialisation has to come first.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverModulatorFlanger.h"

#include "AES-Standards/GainConvert.h"
#include "Common/Misc/CoeffLookup.h"
#include "JVFXSystem/CPPHostCode/Manager/FXBiquadFunctions.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVFXSystem/CPPHostCode/Manager/FXModulation.h"
#include "JVNet/Core/Trace.h"

using namespace nFXModulation;

namespace
{
constexpr eJVFXParameterType kSelector = eJVFXParameterType(23);
constexpr eJVFXParameterType kPhase = eJVFXParameterType(24);
constexpr eJVFXParameterType kPredelay = eJVFXParameterType(29);
constexpr eJVFXParameterType kWidth = eJVFXParameterType(30);
constexpr eJVFXParameterType kManual = eJVFXParameterType(34);
constexpr eJVFXParameterSubType kNone = JVFX_SUB_TYPE_NONE;
constexpr UBYTE kCore0 = 0;

constexpr float kRates[20] = {0.05f, 0.08f, 0.12f, 0.15f, 0.17f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f,
                              0.6f,  0.7f,  0.8f,  1.0f,  1.2f,  1.5f, 2.0f,  2.6f, 3.2f, 4.0f};
constexpr ULONG kDepths[20] = {28,  48,  67,  86,  105, 124, 144, 163, 182, 201,
                               220, 249, 288, 336, 384, 480, 576, 768, 960, 1152};

// Address 8 starts at unity and 5 to 7 at zero, the state StdModLFOSelector produces for shape 3.
// The depth word at 12 starts at zero.
constexpr sWord kConstWords[] = {
    {1, kUnity, true}, {2, 43922, true}, {3, 13981, false}, {12, 0, false},     {5, 0, false},
    {6, 0, false},     {7, 0, false},    {8, kUnity, false}, {10, 0, false},    {11, kUnity, false},
    {13, 4096, false}, {14, 768, false}, {20, 0, false},     {21, kHalfPower, true},
};

// The pre-delay voicings 1..3: shelf gains and frequency codes, and the base delay in samples.
struct sVoicing
{
    double mLowGain;
    UWORD mLowFrequency;
    double mHighGain;
    UWORD mHighFrequency;
    ULONG mBase;
};
// Row 0 belongs to step 1. It cuts the lows by 10 dB and leaves the highs flat, row 1 cuts both by
// 10 dB, and row 2 leaves both flat.
constexpr sVoicing kVoicings[3] = {
    {-10.0, 42798, 0.0, 47406, 24},
    {-10.0, 26007, -10.0, 47406, 17},
    {0.0, 32098, 0.0, 47406, 14},
};
// Base delay in samples for a pre-delay step without a voicing.
constexpr ULONG kUndefinedBase = 38;

ULONG WidthExtra(int step)
{
    if (step == 0)
    {
        return 0;
    }
    // Step 1 is a little over half a millisecond; the others are whole milliseconds.
    return step == 1 ? 67 : ULONG(SLONG(step * 0.001 * 96000));
}
} // namespace

void sFXDriverModulatorFlanger::ModulatorFlangerConstIni(sFXDriverData& data)
{
    WriteInterpolation(*data.mDriverBase, 15);
    WriteWords(*data.mDriverBase, kConstWords);
}

void sFXDriverModulatorFlanger::ProcessModulatorFlangerParameters(sFXDriverData& data,
                                                                  const sJVFXCCParameter& parameter)
{
    static constexpr sHandler kHandlers[] = {
        {22, &StdModLFOSpeed},
        {23, [](sFXDriverData& driver) { StdModLFOSelector(driver, kSelector); }},
        {24, &StdModLFOPhaseSplit}, {28, &StdModDelayPtrs}, {29, &StdModDelayPtrs}, {30, &StdModDelayPtrs},
        {31, &StdModRegen},         {34, &StdModManualLFO},
    };
    DispatchOrTrace(data, parameter, kHandlers, "Flanger");
}

void sFXDriverModulatorFlanger::StdModLFOSpeed(sFXDriverData& data)
{
    RampSineLFOSpeed(data, kRates);
}

void sFXDriverModulatorFlanger::StdModLFOSelector(sFXDriverData& data, eJVFXParameterType type)
{
    cFXManager& manager = *data.mFXManager;
    const int shape = Steps(manager, type, kNone);
    manager.ClearParameterChanged(type, kNone);
    // All five shape words are cleared first so that at most one is ever at unity. Shape 3, for
    // example, then sets address 8.
    for (UWORD address = 5; address <= 9; ++address)
    {
        Write(*data.mDriverBase, address, 0, false);
    }
    // The unsigned comparison also catches negative steps. After a bad step all five words stay at
    // zero, so no shape is selected.
    if (unsigned(shape) > 4)
    {
        DEBUG_ERR_TRACE("not a LFO selectable type 0x%X", unsigned(shape));
        return;
    }
    Write(*data.mDriverBase, UWORD(5 + shape), kUnity, false);
}

void sFXDriverModulatorFlanger::StdModLFOPhaseSplit(sFXDriverData& data)
{
    PhaseSplit(data, kPhase, 10);
}

void sFXDriverModulatorFlanger::StdModRegen(sFXDriverData& data)
{
    Regen(data, 20);
}

void sFXDriverModulatorFlanger::StdModManualLFO(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    const UWORD position = manager.GetParameterValue(kManual, kNone);
    manager.ClearParameterChanged(kManual, kNone);
    // The parameter has already been acknowledged here, and a rejected position leaves the word at
    // address 4 as it was.
    if (position > 256)
    {
        // Beyond the bottom the square would not fit a word.
        DEBUG_ERR_TRACE("Manual LFO %d outside 0..256", int(position));
        return;
    }
    // Single precision, as the DSP's own arithmetic: the square of the distance from the top.
    const float x = 1.0f - float(position) * 0.00390625f;
    const float squared = x * x;
    Write(*data.mDriverBase, 4, ULONG(SLONG(squared * 268435456.0f)), false);
}

void sFXDriverModulatorFlanger::StdModDelayPtrs(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    const sDelaySubTypes subTypes = DelaySubTypes(manager);
    const eJVFXParameterSubType predelayType = subTypes.mPredelay;
    const eJVFXParameterSubType widthType = subTypes.mWidth;
    const cFXManagerDriverBase& base = *data.mDriverBase;
    Depth(data, subTypes.mDepth, kDepths, 12, "Flanger", 16);
    const int predelay = Steps(manager, kPredelay, predelayType);
    const int width = Steps(manager, kWidth, widthType);
    manager.ClearParameterChanged(kPredelay, predelayType);
    manager.ClearParameterChanged(kWidth, widthType);
    CheckSubType("Flanger", kWidth, widthType, 25);
    CheckSubType("Flanger", kPredelay, predelayType, 22);
    // Stays in force for any step outside 1 to 3. In that case only the pointers are rewritten,
    // and the shelves keep the coefficients they had.
    ULONG delay = kUndefinedBase;
    if (predelay >= 1 && predelay <= 3)
    {
        const sVoicing& voicing = kVoicings[predelay - 1];
        sFXBiquad low;
        sFXBiquad high;
        sFXBiquadFunctions::LFShelf(voicing.mLowGain, UWORDToFreq(voicing.mLowFrequency), 1.0,
                                    sFXBiquadFunctions::kSamplePeriod, low);
        sFXBiquadFunctions::HFShelf(voicing.mHighGain, UWORDToFreq(voicing.mHighFrequency), 1.0,
                                    sFXBiquadFunctions::kSamplePeriod, high);
        // Each shelf is written to two places, the low one at 22 and 32 and the high one at 27 and
        // 37. Both copies must change together to keep the same voicing.
        base.WriteBiquad(kCore0, 22, low);
        base.WriteBiquad(kCore0, 32, low);
        base.WriteBiquad(kCore0, 27, high);
        base.WriteBiquad(kCore0, 37, high);
        delay = voicing.mBase;
    }
    else
    {
        DEBUG_ERR_TRACE("no flanger predelay defined for Param = %d", predelay);
    }
    Write(base, 13, delay * 16, true);
    // The second pointer trails the first by the width. Pre-delay step 1 with width 2 gives 24 *
    // 16 = 384 and (24 + 192) * 16 = 3456; with width 0 the two are equal.
    Write(base, 14, (delay + WidthExtra(width)) * 16, true);
}
