/*
 * Supplies the addresses and tables with which the shared nFXModulation routines drive a chorus,
 * and adds its own shape selection and delay pointers. ModulatorChorusConstIni must run before any
 * parameter is handled, because it puts starting words at addresses that the handlers later
 * overwrite. ProcessModulatorChorusParameters then passes each change to DispatchOrTrace with a
 * table from parameter type to handler.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverModulatorChorus.h"

#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVFXSystem/CPPHostCode/Manager/FXModulation.h"
#include "JVNet/Core/Trace.h"

using namespace nFXModulation;

namespace
{
constexpr eJVFXParameterType kSelector = eJVFXParameterType(23);
constexpr eJVFXParameterType kPhase = eJVFXParameterType(24);
constexpr eJVFXParameterSubType kNone = JVFX_SUB_TYPE_NONE;

constexpr ULONG kDepths[20] = {144, 192, 240, 288, 336, 384,  431,  480,  576,  672,
                               768, 863, 1056, 1152, 1344, 1536, 1727, 1920, 2208, 2688};
constexpr UWORD kVoiceAddresses[4] = {21, 22, 20, 23};

// The shape, phase and depth words (6, 7, 8 and 10) start at zero. The voice addresses start as
// unity, zero, unity, zero in the order of kVoiceAddresses.
constexpr sWord kConstWords[] = {
    {1, kUnity, true}, {2, 87845, true}, {3, kUnity, true}, {4, 87845, true}, {10, 0, false},
    {5, 0, false},     {6, 0, false},    {7, 0, false},     {8, 0, false},    {9, kUnity, false},
    {11, 4096, false}, {12, 768, false}, {13, 5376, false}, {14, 768, false}, {21, kUnity, false},
    {22, 0, false},    {20, kUnity, false}, {23, 0, false},
};
} // namespace

void sFXDriverModulatorChorus::ModulatorChorusConstIni(sFXDriverData& data)
{
    WriteInterpolation(*data.mDriverBase, 15);
    WriteWords(*data.mDriverBase, kConstWords);
}

void sFXDriverModulatorChorus::ProcessModulatorChorusParameters(sFXDriverData& data,
                                                                const sJVFXCCParameter& parameter)
{
    static constexpr sHandler kHandlers[] = {
        {22, &StdModLFOSpeed},
        {23, [](sFXDriverData& driver) { StdModLFOSelector(driver, kSelector); }},
        {24, &StdModLFOPhaseSplit}, {25, &StdModPan},       {26, &StdModPan},       {27, &StdModMultiVoice},
        {28, &StdModDelayPtrs},     {29, &StdModDelayPtrs}, {30, &StdModDelayPtrs},
    };
    DispatchOrTrace(data, parameter, kHandlers, "Chorus");
}

void sFXDriverModulatorChorus::StdModLFOSpeed(sFXDriverData& data)
{
    SineLFOSpeed(data, kChorusRates, "Chorus", kAnySubType);
}

void sFXDriverModulatorChorus::StdModLFOSelector(sFXDriverData& data, eJVFXParameterType type)
{
    cFXManager& manager = *data.mFXManager;
    const int shape = Steps(manager, type, kNone);
    manager.ClearParameterChanged(type, kNone);
    // Both shape words are cleared before one is set, so the two are never at unity together. Step
    // 1 selects address 7 and any other step address 6.
    Write(*data.mDriverBase, 6, 0, false);
    Write(*data.mDriverBase, 7, 0, false);
    Write(*data.mDriverBase, shape == 1 ? 7 : 6, kUnity, false);
}

void sFXDriverModulatorChorus::StdModLFOPhaseSplit(sFXDriverData& data)
{
    PhaseSplit(data, kPhase, 8);
}

void sFXDriverModulatorChorus::StdModPan(sFXDriverData& data)
{
    Pan(data);
}

void sFXDriverModulatorChorus::StdModMultiVoice(sFXDriverData& data)
{
    MultiVoice(data, kVoiceAddresses);
}

void sFXDriverModulatorChorus::StdModDelayPtrs(sFXDriverData& data)
{
    const cFXManagerDriverBase& base = *data.mDriverBase;
    const sDelaySubTypes subTypes = DelaySubTypes(*data.mFXManager);
    Depth(data, subTypes.mDepth, kDepths, 10, "Chorus", kAnySubType);
    // The pre-delay is fixed by the program: acknowledged, not used.
    const int width = FixedPredelayWidth(data, subTypes, "Chorus", 26, 23);
    const ULONG spread = width == 0 ? 768 : 1728;
    Write(base, 11, 0x3000, true);
    // In samples, addresses 11 and 12 stay at 768 and 1728, and address 13 equals one or the other
    // depending on the width.
    Write(base, 12, 0x6C00, true);
    Write(base, 13, spread * 16, true);
    // The fraction is dropped before scaling: a spread of 768 gives 1807 samples and the word
    // 28912.
    Write(base, 14, ULONG(double(spread) + 1039.68) * 16, true);
}
