/*
 * Turns counted encoder movement into a value held within the controller's range. In
 * cRotaryWithDeltaDriver the work is split: ReadControllerDelta takes the count from the USB
 * driver into mLastDelta, and a later ReadControllerValue applies it, so the delta has to be read
 * first. cRotaryDriver does both in ReadControllerValue. Both scale by mStep, which is worked out
 * again whenever the range is written.
 */
#include "Surface/Core/Drivers/RotaryDrivers.h"

#include "Surface/Core/Drivers/RotaryUSBDriver.h"

#include <algorithm>

namespace nRotarySteps
{
UWORD StepFor(UWORD range)
{
    // Rounded to the nearest whole step: a range of 1000 gives 12, 65535 gives 768 and is cut to
    // 256, and 10 gives 0 and is raised to 1 so that the encoder still moves.
    const int step = int(double(range) * 3.0 / 256.0 + 0.5);
    return UWORD(std::clamp(step, 1, 256));
}

UWORD Apply(UWORD value, SWORD delta, UWORD step, UWORD minimum, UWORD maximum)
{
    // Worked out in signed long so that a move below zero cannot wrap: 100 with delta -1 and step
    // 256 gives -156, which becomes the minimum.
    const long moved = long(value) + long(delta) * long(step);
    // std::clamp needs ordered bounds, so a maximum below the minimum counts as the minimum.
    return UWORD(std::clamp<long>(moved, minimum, std::max(minimum, maximum)));
}
} // namespace nRotarySteps

cRotaryWithDeltaDriver::cRotaryWithDeltaDriver(const char* name, UWORD minimum, UWORD maximum,
                                               cRotaryUSBDriver* driver, UBYTE deltaIndex, bool enabled)
    : cContinuousControllerWithDeltaDriver(name, minimum, maximum, false), mDriver(driver), mDeltaIndex(deltaIndex),
      mEnabled(enabled)
{
    CalculateRotaryScaleFactor();
}

void cRotaryWithDeltaDriver::CalculateRotaryScaleFactor()
{
    mStep = nRotarySteps::StepFor(GetRange());
}

SWORD cRotaryWithDeltaDriver::ReadControllerDelta()
{
    // Taking the count clears it, so a second call in the same tick would replace the movement
    // with 0. The index test also covers kNoInput.
    mLastDelta = mDeltaIndex < cRotaryUSBDriver::kNumberOfDeltas && mDriver != nullptr
                     ? mDriver->GetRotaryDelta(mDeltaIndex)
                     : SBYTE(0);
    return mLastDelta;
}

UWORD cRotaryWithDeltaDriver::ReadControllerValue()
{
    if (mEnabled && mLastDelta != 0)
    {
        mValue = nRotarySteps::Apply(mValue, mLastDelta, mStep, GetMinimum(), GetMaximum());
        // Cleared so that another value read without a new delta read does not apply the same
        // movement twice.
        mLastDelta = 0;
        mMoved = 255;
    }
    return EncodeLevelTypeValue(mValue);
}

UBYTE cRotaryWithDeltaDriver::ReadControllerTouched()
{
    // The touched mark is handed out once per movement and then cleared.
    const UBYTE moved = mMoved;
    mMoved = 0;
    return moved;
}

void cRotaryWithDeltaDriver::WriteControllerValue(UWORD value)
{
    mValue = ClampValue(DecodeLevelTypeValue(value));
}

void cRotaryWithDeltaDriver::WriteControllerRange(UWORD minimum, UWORD maximum, bool levelType)
{
    // The base has to take the new limits first, because the step is derived from GetRange.
    cContinuousControllerWithDeltaDriver::WriteControllerRange(minimum, maximum, levelType);
    CalculateRotaryScaleFactor();
}

void cRotaryWithDeltaDriver::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    if (mDriver != nullptr)
    {
        // Movement counted before the change is dropped, so enabling does not make the value jump.
        mDriver->ResetRotaryDelta(mDeltaIndex);
    }
}

cRotaryDriver::cRotaryDriver(const char* name, UWORD minimum, UWORD maximum, cRotaryUSBDriver* driver,
                             UBYTE deltaIndex, bool enabled, UBYTE extra)
    : cContinuousControllerDriver(name, minimum, maximum, false), mDriver(driver), mDeltaIndex(deltaIndex),
      mExtra(extra), mEnabled(enabled)
{
    CalculateRotaryScaleFactor();
}

void cRotaryDriver::CalculateRotaryScaleFactor()
{
    mStep = nRotarySteps::StepFor(GetRange());
}

UWORD cRotaryDriver::ReadControllerValue()
{
    // The count is taken even while disabled, so turns made then do not pile up.
    const SBYTE delta = mDeltaIndex < cRotaryUSBDriver::kNumberOfDeltas && mDriver != nullptr
                            ? mDriver->GetRotaryDelta(mDeltaIndex)
                            : SBYTE(0);
    if (mEnabled && delta != 0)
    {
        mValue = nRotarySteps::Apply(mValue, delta, mStep, GetMinimum(), GetMaximum());
    }
    return EncodeLevelTypeValue(mValue);
}

void cRotaryDriver::WriteControllerValue(UWORD value)
{
    mValue = ClampValue(DecodeLevelTypeValue(value));
}

void cRotaryDriver::WriteControllerRange(UWORD minimum, UWORD maximum, bool levelType)
{
    cContinuousControllerDriver::WriteControllerRange(minimum, maximum, levelType);
    CalculateRotaryScaleFactor();
}

void cRotaryDriver::SetEnabled(bool enabled)
{
    mEnabled = enabled;
    if (mDriver != nullptr)
    {
        mDriver->ResetRotaryDelta(mDeltaIndex);
    }
}
