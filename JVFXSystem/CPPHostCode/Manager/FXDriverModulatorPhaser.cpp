/*
 * Turns the phaser's parameter changes into coefficient words and writes them to core 0.
 * ModulatorPhaserConstIni lays down the fixed filters and the start values; after that,
 * ProcessModulatorPhaserParameters looks up a parameter's type in a table and calls its handler. A
 * handler gets the slot data but not the sub-type, so it rereads from the manager what it needs.
 * Sweep is the pure calculation behind the depth and centre words, which depend on each other's
 * inputs.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverModulatorPhaser.h"

#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVFXSystem/CPPHostCode/Manager/FXModulation.h"
#include "JVFXSystem/CPPHostCode/Manager/FXPEQEntry.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"

#include <cmath>
#include <initializer_list>

using namespace nFXModulation;

namespace
{
constexpr eJVFXParameterType kStages = eJVFXParameterType(48);
constexpr eJVFXParameterType kDepth = eJVFXParameterType(49);
constexpr eJVFXParameterType kOffset = eJVFXParameterType(50);
constexpr eJVFXParameterType kDistortion = eJVFXParameterType(53);
constexpr eJVFXParameterType kSelector = eJVFXParameterType(54);
constexpr eJVFXParameterType kPhase = eJVFXParameterType(55);
constexpr eJVFXParameterSubType kChainA = eJVFXParameterSubType(35);
constexpr eJVFXParameterSubType kChainB = eJVFXParameterSubType(36);
constexpr eJVFXParameterSubType kDistortionA = eJVFXParameterSubType(37);
constexpr eJVFXParameterSubType kDistortionB = eJVFXParameterSubType(38);
constexpr eJVFXParameterSubType kNone = JVFX_SUB_TYPE_NONE;
constexpr UBYTE kCore0 = 0;

constexpr float kRates[20] = {0.1f, 0.13f, 0.18f, 0.24f, 0.33f, 0.41f, 0.51f, 0.64f, 0.79f, 1.0f,
                              1.27f, 1.62f, 2.06f, 2.62f, 3.33f, 4.15f, 5.17f, 6.44f, 8.03f, 10.0f};

// Fixed filters, b2, b1, b0, a2, a1: the chain's low-passes, a lower low-pass and a high-pass.
constexpr ULONG kChainLowPass[5] = {0x00CAB602, 0x01956BFD, 0x00CAB602, 0xF85BC843, 0x14795FE1};
constexpr ULONG kLowerLowPass[5] = {0x000F7F86, 0x001EFF05, 0x000F7F86, 0xF3B1D11D, 0x1C1030F9};
constexpr ULONG kHighPass[5] = {0x0FFC35EA, 0xE0079443, 0x0FFC35EA, 0xF007935D, 0x1FF86AE8};

constexpr sWord kFirstWords[] = {
    {1, kUnity, true}, {2, 87845, true}, {1, kUnity, true}, {2, 87845, true}, {3, 55924, true},
    {12, 0, true},     {11, 0, true},    {4, 0, false},     {5, 0, false},    {6, 0, false},
    {7, kUnity, false}, {8, 0, false},   {9, kUnity, false}, {10, 0x0FB00000, true}, {33, 0x02000000, true},
    {34, kUnity, true},
};
// Must follow kFirstWords, because it sets 4 to 9 again: 4 and 8 go from 0 to unity, 7 and 9 from
// unity to 0. The result is the first LFO shape, and the first tap of both chains (55 and 63).
constexpr sWord kLastWords[] = {
    {55, kUnity, false}, {56, 0, false}, {57, 0, false}, {58, 0, false}, {59, 0, false}, {60, 0, false},
    {63, kUnity, false}, {64, 0, false}, {65, 0, false}, {66, 0, false}, {67, 0, false}, {68, 0, false},
    {4, kUnity, false},  {5, 0, false},  {6, 0, false},  {7, 0, false},  {8, kUnity, false}, {9, 0, false},
    {62, 0xF0000000, false},
};

// One chain's stage taps: 1.0 on the chosen tap, 0 on the other five; a count outside 2..6 takes the first.
void SelectStages(const cFXManagerDriverBase& base, UWORD first, int count)
{
    // The taps of a chain are consecutive, so count 4 on the chain at 55 picks 55 - 1 + 4 = 58.
    // Tap 55 itself stands for the counts outside the range, and count 2 starts at 56.
    const UWORD chosen = count >= 2 && count <= 6 ? UWORD(first - 1 + count) : first;
    for (UWORD address = first; address < first + 6; ++address)
    {
        Write(base, address, address == chosen ? kUnity : 0, false);
    }
}
} // namespace

sFXDriverModulatorPhaser::sSweep sFXDriverModulatorPhaser::Sweep(int depthStep, int offsetStep)
{
    // Single precision throughout, as the sweep was tuned with.
    const float depth = float(depthStep);
    float centre = float(256 - offsetStep);
    const float reach = 2.0f * std::fabs(centre) + (0.5f * depth + depth);
    const float limit = 0.5f * depth + 512.0f;
    float depthUsed = depth;
    if (reach > limit)
    {
        const float over = 0.5f * (reach - limit);
        // The cast drops the fraction, so the depth shrinks by whole steps while the centre below
        // moves by the exact amount.
        depthUsed = depth - float(UWORD(SLONG(over)));
        centre = centre + (centre < 0.0f ? -over : reach - limit) / -2.5f;
    }
    // The centre word adds half the requested depth, not the reduced one. In the example above the
    // words are 100 * 262144 and 200 * 262144 + 176 * 1048576. The centre can be negative, hence
    // the cast through SLONG: converting a negative float straight to an unsigned type is
    // undefined.
    return {ULONG(SLONG(depthUsed * 0.5f * 524288.0f)),
            ULONG(SLONG(0.001953125f * depth * 0.5f * 268435456.0f + centre * 1048576.0f))};
}

void sFXDriverModulatorPhaser::ModulatorPhaserConstIni(sFXDriverData& data)
{
    // The start addresses lie five apart, one word for each coefficient, so these four filters
    // fill 13 to 32.
    for (ULONG address : {13u, 18u, 23u, 28u})
    {
        WriteFXBiquadWords(data, kCore0, address, kChainLowPass);
    }
    WriteFXBiquadWords(data, kCore0, 40, kLowerLowPass);
    WriteFXBiquadWords(data, kCore0, 50, kLowerLowPass);
    WriteFXBiquadWords(data, kCore0, 35, kHighPass);
    WriteFXBiquadWords(data, kCore0, 45, kHighPass);
    const cFXManagerDriverBase& base = *data.mDriverBase;
    WriteWords(base, kFirstWords);
    // The regeneration word, which StdModRegen drives later, starts at zero. It stands outside the
    // lists because this call passes two flags and a list entry holds one.
    base.WriteCoef(kCore0, 61, 0, false, true);
    WriteWords(base, kLastWords);
}

void sFXDriverModulatorPhaser::ProcessModulatorPhaserParameters(sFXDriverData& data,
                                                                const sJVFXCCParameter& parameter)
{
    // Types 49 and 50 share a handler, since either one changes both sweep words.
    static constexpr sHandler kHandlers[] = {
        {22, &StdModLFOSpeed},    {31, &StdModRegen},       {48, &PhaserModFiltersAB},
        {49, &PhaserDepthOffset}, {50, &PhaserDepthOffset}, {53, &PhaserDistortionGain},
        {54, &StdModLFOSelector}, {55, &StdModLFOPhaseSplit},
    };
    if (!Dispatch(data, parameter, kHandlers))
    {
        DEBUG_ERR_TRACE("Unhandled Param: Type: %d", int(parameter.mType));
    }
}

void sFXDriverModulatorPhaser::StdModLFOSpeed(sFXDriverData& data)
{
    RampSineLFOSpeed(data, kRates);
}

void sFXDriverModulatorPhaser::StdModLFOSelector(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    const int shape = Steps(manager, kSelector, kNone);
    // Clearing all four selectors first means the previous shape need not be known. Shape 2 then
    // raises address 6.
    for (UWORD address = 4; address <= 7; ++address)
    {
        Write(*data.mDriverBase, address, 0, false);
    }
    // Shapes 1..3 have their own selector; anything else is the first shape.
    Write(*data.mDriverBase, shape >= 1 && shape <= 3 ? UWORD(4 + shape) : UWORD(4), kUnity, false);
    manager.ClearParameterChanged(kSelector, kNone);
}

void sFXDriverModulatorPhaser::StdModLFOPhaseSplit(sFXDriverData& data)
{
    PhaseSplit(data, kPhase, 8);
}

void sFXDriverModulatorPhaser::StdModRegen(sFXDriverData& data)
{
    Regen(data, 61);
}

void sFXDriverModulatorPhaser::PhaserModFiltersAB(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    // A change of type 48 may concern either chain, so both are read, written and acknowledged.
    const int chainA = Steps(manager, kStages, kChainA);
    const int chainB = Steps(manager, kStages, kChainB);
    SelectStages(*data.mDriverBase, 55, chainA);
    SelectStages(*data.mDriverBase, 63, chainB);
    manager.ClearParameterChanged(kStages, kChainA);
    manager.ClearParameterChanged(kStages, kChainB);
}

void sFXDriverModulatorPhaser::PhaserDepthOffset(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    // Both steps are read together: the offset can reduce the depth word, and the depth is part of
    // the centre word.
    const sSweep sweep = Sweep(Steps(manager, kDepth, kNone), Steps(manager, kOffset, kNone));
    Write(*data.mDriverBase, 12, sweep.mDepth, true);
    Write(*data.mDriverBase, 11, sweep.mCentre, true);
    manager.ClearParameterChanged(kDepth, kNone);
    manager.ClearParameterChanged(kOffset, kNone);
}

void sFXDriverModulatorPhaser::PhaserDistortionGain(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    const SWORD gainA = UWORDToGain(manager.GetParameterValue(kDistortion, kDistortionA));
    const SWORD gainB = UWORDToGain(manager.GetParameterValue(kDistortion, kDistortionB));
    manager.ClearParameterChanged(kDistortion, kDistortionA);
    manager.ClearParameterChanged(kDistortion, kDistortionB);
    // The addresses run against the sub-types: gain A goes to 34 and gain B to 33.
    Write(*data.mDriverBase, 34, cFXManagerDriverBase::GainWord(gainA), true);
    Write(*data.mDriverBase, 33, cFXManagerDriverBase::GainWord(gainB), true);
}
