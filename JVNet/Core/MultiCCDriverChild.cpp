/*
 * Holds one controller's value and rotary scale, and leaves reading to the parent, which applies
 * the rotary.
 */
#include "JVNet/Core/MultiCCDriverChild.h"

#include "JVNet/Core/MultiContinuousControllerDriverBase.h"

cMultiCCDriverChild::cMultiCCDriverChild(cMultiContinuousControllerDriverBase* parent, UBYTE index, const char* name)
    : cContinuousControllerDriver(name, 0, 0xFFFF, false, true), mParent(parent), mIndex(index)
{
    CalculateRotaryScaleFactor();
}

UWORD cMultiCCDriverChild::ReadControllerValue()
{
    // The read through the parent can change mValue before it is returned.
    return mParent != nullptr ? mParent->ReadControllerValue(mIndex) : EncodeLevelTypeValue(mValue);
}

void cMultiCCDriverChild::WriteControllerValue(UWORD value)
{
    mValue = ClampValue(value);
}

void cMultiCCDriverChild::WriteControllerRange(UWORD minimum, UWORD maximum, bool levelType)
{
    cContinuousControllerDriver::WriteControllerRange(minimum, maximum, levelType);
    // Must follow the base call, because the factor is computed from the new range.
    CalculateRotaryScaleFactor();
}

void cMultiCCDriverChild::SetRange(UWORD minimum, UWORD maximum, bool levelType)
{
    WriteControllerRange(minimum, maximum, levelType);
}

void cMultiCCDriverChild::CalculateRotaryScaleFactor()
{
    // Three 256ths of the range, rounded: 1000 gives 12. A range of 10 would give 0 and is lifted
    // to 1, so that a rotary step still counts.
    const double scale = double(GetRange()) * 0.00390625 * 3.0 + 0.5;
    int factor = int(scale);
    if (factor == 0)
    {
        factor = 1;
    }
    else if (factor >= 256)
    {
        factor = 256;
    }
    mScaleFactor = UWORD(factor);
}
