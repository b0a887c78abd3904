/*
 * Turns the stored modulation parameters into coefficient words. Dispatch picks a handler by
 * parameter type; the handler reads the value itself from the manager, clears its changed flag,
 * maps the step to a table row or a mode, and sends the result through Write. The functions keep
 * no state of their own: values and flags live in the manager. A step outside its table is traced
 * and its flag still cleared, so that coefficient keeps its earlier value and the step is not
 * tried again.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXModulation.h"

#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"

#include <cmath>

namespace nFXModulation
{
namespace
{
constexpr UBYTE kCore0 = 0;
// 2 pi / 96000; the next constant is 1 / 96000, and kFullScale is 2^28, the word for 1.0.
constexpr double kRadiansPerSampleHz = 6.544984695833333e-05;
constexpr double kSamplePeriod = 1.0416666666666666e-05;
constexpr double kFullScale = 268435456.0;
constexpr eJVFXParameterType kPanSpeed = eJVFXParameterType(25);
constexpr eJVFXParameterType kPanDepth = eJVFXParameterType(26);
constexpr eJVFXParameterType kMultiVoice = eJVFXParameterType(27);
constexpr eJVFXParameterType kSpeed = eJVFXParameterType(22);
constexpr eJVFXParameterType kDepth = eJVFXParameterType(28);
constexpr eJVFXParameterType kPredelay = eJVFXParameterType(29);
constexpr eJVFXParameterType kWidth = eJVFXParameterType(30);
constexpr eJVFXParameterType kRegen = eJVFXParameterType(31);
// In 1/256 dB by step: step 2 is -4096, or -16 dB, a factor of about 0.158. Step 1, near -128 dB,
// is practically silent.
constexpr SWORD kRegenGains[20] = {-32767, -4096, -3072, -2304, -1792, -1536, -1280, -1152, -1024, -896,
                                   -819,   -742,  -665,  -588,  -512,  -460,  -409,  -358,  -307,  -204};
constexpr float kPanRates[20] = {0.05f, 0.08f, 0.12f, 0.15f, 0.17f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f,
                                 0.7f,  0.8f,  1.0f,  1.2f,  1.5f,  2.0f, 2.5f, 3.0f, 3.5f, 4.0f};
} // namespace

void Write(const cFXManagerDriverBase& base, UWORD address, ULONG value, bool first)
{
    base.WriteCoef(kCore0, address, value, first, false);
}

void WriteWords(const cFXManagerDriverBase& base, const sWord* words, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        Write(base, words[i].mAddress, words[i].mValue, words[i].mFirst);
    }
}

// 1 Hz gives 17569. The cast goes through the signed type because converting a negative double
// straight to unsigned is undefined.
ULONG SineIncrement(float hz)
{
    return ULONG(SLONG(std::sin(double(hz) * kRadiansPerSampleHz) * kFullScale));
}

// Added once per sample, this word travels 2.0 in one period of the rate; 1 Hz gives 5592.
ULONG RampIncrement(float hz)
{
    const float twice = 2.0f * hz;
    return ULONG(SLONG(double(twice) * kSamplePeriod * kFullScale));
}

void WriteInterpolation(const cFXManagerDriverBase& base, UWORD first)
{
    const sWord words[] = {{UWORD(first + 1), 0x0436C828, true}, {first, 0xF9ADD3B4, true},
                           {UWORD(first + 2), 0x097B4272, true}, {UWORD(first + 3), 0xF1C71C64, true},
                           {UWORD(first + 4), 0x0555556A, true}};
    WriteWords(base, words);
}

int Steps(const cFXManager& manager, eJVFXParameterType type, eJVFXParameterSubType subType)
{
    return cFXProgramDefine::GetOffsetSteps(manager.GetParameterValue(type, subType));
}

// Steps count from 1, rows from 0: step 20 of 20 is row 19. A bad step is not clamped, so callers
// must test for -1 before indexing.
int Row(const char* table, int step, int count)
{
    if (step < 1 || step > count)
    {
        DEBUG_ERR_TRACE("%s step %d outside its table", table, step);
        return -1;
    }
    return step - 1;
}

void TraceParameter(const char* driver, int type, int subType)
{
    DEBUG_ERR_TRACE("%s: unhandled parameter type %d sub-type %d", driver, type, subType);
}

// The first entry of a matching type wins. True says only that a handler ran, not that it wrote
// anything, and an unmatched parameter keeps its changed flag.
bool Dispatch(sFXDriverData& data, const sJVFXCCParameter& parameter, const sHandler* handlers, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        if (handlers[i].mType == int(parameter.mType))
        {
            handlers[i].mHandle(data);
            return true;
        }
    }
    return false;
}

// Speed and depth are handled together whichever of them arrived, which is why both flags are
// cleared. A speed step of 13 selects 1.0 Hz, so 17569 goes to address 4; a bad step skips that
// write but not the depth.
void Pan(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    const int speed = Steps(manager, kPanSpeed, JVFX_SUB_TYPE_NONE);
    const UWORD depth = manager.GetParameterValue(kPanDepth, JVFX_SUB_TYPE_NONE);
    manager.ClearParameterChanged(kPanSpeed, JVFX_SUB_TYPE_NONE);
    manager.ClearParameterChanged(kPanDepth, JVFX_SUB_TYPE_NONE);
    const cFXManagerDriverBase& base = *data.mDriverBase;
    const int row = Row("ModPanSpeed", speed, 20);
    if (row >= 0)
    {
        Write(base, 4, SineIncrement(kPanRates[row]), false);
    }
    // -g of the most negative gain would not fit.
    const SWORD gain = UWORDToGain(depth);
    const SWORD negated = gain == -32768 ? SWORD(32767) : SWORD(-gain);
    // A depth of 1536 (6 dB) is negated to -1536, a factor of about 0.501, and leaves about 0.499
    // to write.
    Write(base, 5, kUnity - cFXManagerDriverBase::GainWord(negated), false);
}

void MultiVoice(sFXDriverData& data, const UWORD (&addresses)[4])
{
    cFXManager& manager = *data.mFXManager;
    const int mode = Steps(manager, kMultiVoice, JVFX_SUB_TYPE_NONE);
    manager.ClearParameterChanged(kMultiVoice, JVFX_SUB_TYPE_NONE);
    if (mode != 0 && mode != 1)
    {
        DEBUG_ERR_TRACE("not a voice mode type 0x%X", unsigned(mode));
        return;
    }
    // The addresses form two pairs. Mode 0 puts all of a pair's level on its first word; mode 1
    // uses 0.707 for both, whose squares again add up to about 1. Another mode leaves the four
    // words as they were.
    const ULONG single[4] = {kUnity, 0, kUnity, 0};
    for (int i = 0; i < 4; ++i)
    {
        Write(*data.mDriverBase, addresses[i], mode == 0 ? single[i] : kHalfPower, false);
    }
}

// Only traces: the calling step carries on and still writes its coefficient.
void CheckSubType(const char* driver, eJVFXParameterType type, eJVFXParameterSubType subType, int expected)
{
    if (expected != kAnySubType && int(subType) != expected)
    {
        TraceParameter(driver, int(type), int(subType));
    }
}

void SineLFOSpeed(sFXDriverData& data, const float (&rates)[20], const char* driver, int expectedSubType)
{
    cFXManager& manager = *data.mFXManager;
    // The sub-type is looked up first because reading the value and clearing the flag both need
    // it.
    const eJVFXParameterSubType subType = manager.GetParameterSubType(kSpeed);
    const int row = Row("ModLFOSpeed", Steps(manager, kSpeed, subType), 20);
    manager.ClearParameterChanged(kSpeed, subType);
    CheckSubType(driver, kSpeed, subType, expectedSubType);
    if (row >= 0)
    {
        Write(*data.mDriverBase, 2, SineIncrement(rates[row]), false);
    }
}

void RampSineLFOSpeed(sFXDriverData& data, const float (&rates)[20])
{
    cFXManager& manager = *data.mFXManager;
    const eJVFXParameterSubType subType = manager.GetParameterSubType(kSpeed);
    const int row = Row("ModLFOSpeed", Steps(manager, kSpeed, subType), 20);
    if (row >= 0)
    {
        // The two increments come from the same row, so ramp and sine run at one rate; a bad step
        // leaves both alone.
        Write(*data.mDriverBase, 3, RampIncrement(rates[row]), true);
        Write(*data.mDriverBase, 2, SineIncrement(rates[row]), true);
    }
    manager.ClearParameterChanged(kSpeed, subType);
}

void PhaseSplit(sFXDriverData& data, eJVFXParameterType type, UWORD first)
{
    cFXManager& manager = *data.mFXManager;
    const int split = Steps(manager, type, JVFX_SUB_TYPE_NONE);
    manager.ClearParameterChanged(type, JVFX_SUB_TYPE_NONE);
    // Both words are zeroed before one is raised, so the two are never at 1.0 together, and an
    // unknown mode ends with both at 0.
    Write(*data.mDriverBase, first, 0, false);
    Write(*data.mDriverBase, UWORD(first + 1), 0, false);
    if (split != 0 && split != 1)
    {
        DEBUG_ERR_TRACE("LFO phase split mode not selectable type 0x%X", unsigned(split));
        return;
    }
    Write(*data.mDriverBase, split == 0 ? first : UWORD(first + 1), kUnity, false);
}

void Regen(sFXDriverData& data, UWORD address)
{
    cFXManager& manager = *data.mFXManager;
    const eJVFXParameterSubType subType = manager.GetParameterSubType(kRegen);
    const int row = Row("Mod Regen", Steps(manager, kRegen, subType), 20);
    manager.ClearParameterChanged(kRegen, subType);
    if (row >= 0)
    {
        Write(*data.mDriverBase, address, cFXManagerDriverBase::GainWord(kRegenGains[row]), false);
    }
}

void Depth(sFXDriverData& data, eJVFXParameterSubType subType, const ULONG (&depths)[20], UWORD address,
           const char* driver, int expectedSubType)
{
    cFXManager& manager = *data.mFXManager;
    const int row = Row("Mod Depth", Steps(manager, kDepth, subType), 20);
    manager.ClearParameterChanged(kDepth, subType);
    CheckSubType(driver, kDepth, subType, expectedSubType);
    if (row >= 0)
    {
        // Multiplying by 16 moves the sample count above the low four bits: 100 samples become
        // 1600. A table entry must stay below 2^28 to fit the word.
        Write(*data.mDriverBase, address, depths[row] * 16, false);
    }
}

sDelaySubTypes DelaySubTypes(const cFXManager& manager)
{
    const eJVFXParameterSubType depth = manager.GetParameterSubType(kDepth);
    const eJVFXParameterSubType predelay = manager.GetParameterSubType(kPredelay);
    // The three members share one type, so a changed order in these braces would compile and
    // silently swap them.
    return {depth, predelay, manager.GetParameterSubType(kWidth)};
}

int FixedPredelayWidth(sFXDriverData& data, const sDelaySubTypes& subTypes, const char* driver, int expectedWidth,
                       int expectedPredelay)
{
    cFXManager& manager = *data.mFXManager;
    const eJVFXParameterSubType predelayType = subTypes.mPredelay;
    const eJVFXParameterSubType widthType = subTypes.mWidth;
    // The pre-delay is acknowledged without reading its value. The width step is read before its
    // flag is cleared and is returned unchecked, so the caller has to test its range.
    manager.ClearParameterChanged(kPredelay, predelayType);
    const int width = Steps(manager, kWidth, widthType);
    manager.ClearParameterChanged(kWidth, widthType);
    CheckSubType(driver, kWidth, widthType, expectedWidth);
    CheckSubType(driver, kPredelay, predelayType, expectedPredelay);
    return width;
}
} // namespace nFXModulation
