#include "JVFXSystem/CPPHostCode/Manager/FXModulation.h"

#include "Common/Misc/CoeffLookup.h"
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
constexpr double kRadiansPerSampleHz = 6.544984695833333e-05;
constexpr double kSamplePeriod = 1.0416666666666666e-05;
constexpr double kFullScale = 268435456.0;
constexpr eJVFXParameterType kPanSpeed = eJVFXParameterType(25);
constexpr eJVFXParameterType kPanDepth = eJVFXParameterType(26);
constexpr eJVFXParameterType kMultiVoice = eJVFXParameterType(27);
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

ULONG SineIncrement(float hz)
{
    return ULONG(SLONG(std::sin(double(hz) * kRadiansPerSampleHz) * kFullScale));
}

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

void Pan(sFXDriverData& data, const float (&rates)[20])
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
        Write(base, 4, SineIncrement(rates[row]), false);
    }
    // -g of the most negative gain would not fit.
    const SWORD gain = UWORDToGain(depth);
    const SWORD negated = gain == -32768 ? SWORD(32767) : SWORD(-gain);
    Write(base, 5, kUnity - ULONG(COEFF_LOOKUP.GetCoeffS3d24(negated, 0, 0)), false);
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
    const ULONG single[4] = {kUnity, 0, kUnity, 0};
    for (int i = 0; i < 4; ++i)
    {
        Write(*data.mDriverBase, addresses[i], mode == 0 ? single[i] : kHalfPower, false);
    }
}
} // namespace nFXModulation
