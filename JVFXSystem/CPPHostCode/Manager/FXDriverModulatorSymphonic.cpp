/*
 * Drives the symphonic chorus by writing start values once and then answering each parameter type
 * through a handler table. Most of the arithmetic sits in the shared modulation helpers, which get
 * this effect's own rate, depth and address tables. StdModDelayPtrs computes the four delay
 * pointer words here and replaces the start values that ModulatorSymphonicConstIni gave them.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverModulatorSymphonic.h"

#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVFXSystem/CPPHostCode/Manager/FXModulation.h"

using namespace nFXModulation;

namespace
{

constexpr float kRates[20] = {0.1f,  0.13f, 0.15f, 0.17f, 0.19f, 0.21f, 0.24f, 0.27f, 0.3f,  0.33f,
                              0.37f, 0.4f,  0.45f, 0.5f,  0.55f, 0.6f,  0.65f, 0.7f,  0.75f, 0.8f};
constexpr ULONG kDepths[20] = {144, 192, 240, 288, 336, 384, 431, 480, 508, 537,
                               576, 604, 633, 672, 700, 729, 768, 796, 825, 863};
// Not in ascending order: the start values below put the first and third of these at unity and the
// second and fourth at 0.
constexpr UWORD kVoiceAddresses[4] = {17, 18, 16, 19};

constexpr sWord kConstWords[] = {
    {1, kUnity, true}, {2, 87845, true},   {3, kUnity, true}, {4, 87845, true},     {6, 0, false},
    {5, 0, false},     {7, 4096, false},   {8, 768, false},   {9, 5376, false},     {10, 768, false},
    {17, kUnity, false}, {18, 0, false},   {16, kUnity, false}, {19, 0, false},
};
} // namespace

void sFXDriverModulatorSymphonic::ModulatorSymphonicConstIni(sFXDriverData& data)
{
    WriteInterpolation(*data.mDriverBase, 11);
    WriteWords(*data.mDriverBase, kConstWords);
}

void sFXDriverModulatorSymphonic::ProcessModulatorSymphonicParameters(sFXDriverData& data,
                                                                      const sJVFXCCParameter& parameter)
{
    // Types 28 to 30 share one handler, so a change of any of them rewrites the depth and all four
    // pointers.
    static constexpr sHandler kHandlers[] = {
        {22, &StdModLFOSpeed},  {25, &StdModPan},       {26, &StdModPan},       {27, &StdModMultiVoice},
        {28, &StdModDelayPtrs}, {29, &StdModDelayPtrs}, {30, &StdModDelayPtrs},
    };
    DispatchOrTrace(data, parameter, kHandlers, "Symphonic");
}

void sFXDriverModulatorSymphonic::StdModLFOSpeed(sFXDriverData& data)
{
    SineLFOSpeed(data, kRates, "Symphonic", 30);
}

void sFXDriverModulatorSymphonic::StdModPan(sFXDriverData& data)
{
    Pan(data);
}

void sFXDriverModulatorSymphonic::StdModMultiVoice(sFXDriverData& data)
{
    MultiVoice(data, kVoiceAddresses);
}

void sFXDriverModulatorSymphonic::StdModDelayPtrs(sFXDriverData& data)
{
    const cFXManagerDriverBase& base = *data.mDriverBase;
    const sDelaySubTypes subTypes = DelaySubTypes(*data.mFXManager);
    Depth(data, subTypes.mDepth, kDepths, 6, "Symphonic", 31);
    // The pre-delay is fixed by the program: acknowledged, not used.
    const int width = FixedPredelayWidth(data, subTypes, "Symphonic", 28, 29);
    // The width step is in milliseconds.
    const ULONG spread = ULONG(SLONG(width * 0.001 * 96000)) * 16;
    // Pointers 7 and 8 are fixed, and the width moves only 9 and 10. With width 10 these become
    // 17664 and 19968; with width 0, pointer 9 equals pointer 7.
    Write(base, 7, 0x900, true);
    Write(base, 8, 0xF00, true);
    Write(base, 9, spread + 0x900, true);
    Write(base, 10, spread + 0x1200, true);
}
