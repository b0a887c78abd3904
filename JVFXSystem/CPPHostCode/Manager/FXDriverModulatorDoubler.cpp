/*
 * Sets up a doubler through the shared nFXModulation routines and computes its four delay pointers
 * from pre-delay and width. ModulatorDoublerConstIni writes the starting words and has to come
 * first, since the handlers overwrite some of them. After that, ProcessModulatorDoublerParameters
 * chooses a handler by parameter type, and there is no entry for types 23 and 24.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverModulatorDoubler.h"

#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVFXSystem/CPPHostCode/Manager/FXModulation.h"

using namespace nFXModulation;

namespace
{
constexpr eJVFXParameterType kPredelay = eJVFXParameterType(29);
constexpr eJVFXParameterType kWidth = eJVFXParameterType(30);

constexpr ULONG kDepths[20] = {9,   48,  67,   96,   192,  288,  384,  480,  576,  768,
                               960, 1152, 1344, 1536, 1727, 2016, 2304, 2592, 2880, 3168};
// Delays in samples, one per pre-delay step; the length must match the 20 that StdModDelayPtrs
// passes to Row.
constexpr ULONG kPredelays[20] = {960,  1440, 1920, 2208, 2592, 2880, 3168, 3455, 3744, 4032,
                                  4320, 4608, 4896, 5184, 5376, 5760, 6240, 6720, 7680, 8640};
constexpr UWORD kVoiceAddresses[4] = {17, 18, 16, 19};

constexpr sWord kConstWords[] = {
    {1, kUnity, true}, {2, 87845, true},  {3, kUnity, true},     {4, 87845, true},  {6, 0, false},
    {5, 0, false},     {7, 4096, false},  {8, 768, false},       {17, kUnity, false}, {18, 0, false},
    {16, kUnity, false}, {19, 0, false},
};
} // namespace

void sFXDriverModulatorDoubler::ModulatorDoublerConstIni(sFXDriverData& data)
{
    WriteInterpolation(*data.mDriverBase, 11);
    WriteWords(*data.mDriverBase, kConstWords);
}

void sFXDriverModulatorDoubler::ProcessModulatorDoublerParameters(sFXDriverData& data,
                                                                  const sJVFXCCParameter& parameter)
{
    static constexpr sHandler kHandlers[] = {
        {22, &StdModLFOSpeed},  {25, &StdModPan},       {26, &StdModPan},       {27, &StdModMultiVoice},
        {28, &StdModDelayPtrs}, {29, &StdModDelayPtrs}, {30, &StdModDelayPtrs},
    };
    DispatchOrTrace(data, parameter, kHandlers, "Doubler");
}

void sFXDriverModulatorDoubler::StdModLFOSpeed(sFXDriverData& data)
{
    SineLFOSpeed(data, kChorusRates, "Doubler", 21);
}

void sFXDriverModulatorDoubler::StdModPan(sFXDriverData& data)
{
    Pan(data);
}

void sFXDriverModulatorDoubler::StdModMultiVoice(sFXDriverData& data)
{
    MultiVoice(data, kVoiceAddresses);
}

void sFXDriverModulatorDoubler::StdModDelayPtrs(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    const sDelaySubTypes subTypes = DelaySubTypes(manager);
    const eJVFXParameterSubType predelayType = subTypes.mPredelay;
    const eJVFXParameterSubType widthType = subTypes.mWidth;
    const cFXManagerDriverBase& base = *data.mDriverBase;
    // Depth is handled first and on its own, so it is still processed when the pre-delay step
    // turns out to be unusable.
    Depth(data, subTypes.mDepth, kDepths, 6, "Doubler", 18);
    const int predelay = Row("ModPredelay", Steps(manager, kPredelay, predelayType), 20);
    manager.ClearParameterChanged(kPredelay, predelayType);
    const int width = Steps(manager, kWidth, widthType);
    manager.ClearParameterChanged(kWidth, widthType);
    CheckSubType("Doubler", kWidth, widthType, 27);
    CheckSubType("Doubler", kPredelay, predelayType, 24);
    // A negative row cannot index the table, so the four pointers keep their earlier words. Both
    // parameters have been acknowledged by this point.
    if (predelay < 0)
    {
        return;
    }
    // Pre-delay step 0 with width 0 gives a start of 960 * 16 = 15360 and a spread of 1248 * 16 =
    // 19968. The fixed offsets are scaled the same way: 0x3C00 is 960 samples and 0x4100 is 1040,
    // so the pointers end up at 15360, 30720, 19968 and 36608.
    const ULONG start = kPredelays[predelay] * 16;
    const ULONG spread = (kPredelays[predelay] + (width == 0 ? 288 : 960)) * 16;
    Write(base, 7, start, true);
    Write(base, 8, start + 0x3C00, true);
    Write(base, 9, spread, true);
    Write(base, 10, spread + 0x4100, true);
}
