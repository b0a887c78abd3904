#include "Common/TouchScreen/FXUnits/StateMapable.h"

#include "StageBox/Core/DynamicsProgramDefines.h"

#include "JVNet/Core/Trace.h"

#include <limits>

// Indexes are UBYTEs: a larger count is kept, but only its first 255 states are reachable.
static UBYTE LoopCount(UWORD numberOfStates)
{
    return numberOfStates > 255 ? UBYTE(255) : UBYTE(numberOfStates);
}

cStateMapable::cStateMapable(UWORD numberOfStates)
    : mNumberOfStates(numberOfStates), mStateValues(new float[numberOfStates == 0 ? 1 : numberOfStates]())
{
    const UBYTE count = LoopCount(numberOfStates);
    // One state has no spacing: it stays at 0.0, which is all the lookup needs of it.
    for (UBYTE i = 0; count > 1 && i < count; ++i)
    {
        mStateValues[i] = float(i) / float(count - 1);
    }
}

cStateMapable::~cStateMapable() = default;

void cStateMapable::SetStateMap(const float* values)
{
    const UBYTE count = LoopCount(mNumberOfStates);
    for (UBYTE i = 0; i < count; ++i)
    {
        mStateValues[i] = values[i];
    }
}

UBYTE cStateMapable::GetCurrentIndex(float position) const
{
    const UBYTE count = LoopCount(mNumberOfStates);
    if (count == 0)
    {
        return 0;
    }
    for (UBYTE i = 0; i < count; ++i)
    {
        if (mStateValues[i] == position)
        {
            return i;
        }
        if (mStateValues[i] > position)
        {
            return i == 0 ? UBYTE(0) : UBYTE(i - 1);
        }
    }
    // Above the last value, or not a number: every comparison failed.
    return UBYTE(count - 1);
}

void cStateMapable::SetStateMapForLinearOffsetParam(eJVFXParameterFormat format, UWORD minimum, UWORD maximum,
                                                    UWORD parameterType)
{
    if (format != 4)
    {
        DEBUG_ERR_TRACE("SetStateMapForParam cannot handle eJVFXParameterFormat: %d  for eJVFXParameterType: %d",
                        int(format), int(parameterType));
    }
    const UBYTE count = LoopCount(mNumberOfStates);
    if (count == 0)
    {
        return;
    }
    mStateValues[0] = 0.0f;
    if (count < 2)
    {
        return;
    }
    // Offset binary around 0x8000; each bound is divided on its own, truncating toward zero.
    const int upper = (int(maximum) - 0x8000) / 16;
    const int lower = (int(minimum) - 0x8000) / 16;
    const UWORD steps = UWORD(upper - lower);
    // No steps gives an infinite step: every state above 0 is out of reach.
    const double step = steps == 0 ? std::numeric_limits<double>::infinity() : 1.0 / double(steps);
    for (UBYTE i = 1; i < count; ++i)
    {
        mStateValues[i] = float(double(i) * step);
    }
}

void cStateMapable::SetStateMapForLinearOffsetParam(const sJVFXParameterType& type)
{
    SetStateMapForLinearOffsetParam(type.mFormat, type.mMinimum, type.mMaximum, UWORD(type.mType));
}

void cStateMapable::SetStateMapForLinearOffsetParam(const sZezovuParameterType& type)
{
    // The dynamics descriptor keeps its display format in the word after the range.
    SetStateMapForLinearOffsetParam(eJVFXParameterFormat(type.mKind), type.mMinimum, type.mMaximum,
                                    UWORD(type.mType));
}
