/*
 * Applies the relative counts of a hardware encoder to a cUserControl, in raw units of the
 * driver's range. WriteControllerDelta picks the small or the large range arithmetic, and both end
 * in ApplyRawModifierInt, which reads the value, moves it within the limits and writes it back.
 * Counts too few for a step in a small range wait in mDeltaRemainder for the next delta.
 */
#include "QtGUIComponents/Widgets/UserControlCCDeltaDriver.h"

#include "QtGUIComponents/Widgets/UserControlReading.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Minimum step of a large range, as a fraction of it, for 3 to 12 counts.
constexpr double kMinimumFractions[] = {0.0001, 0.00033, 0.001, 0.0033, 0.01, 0.02, 0.04, 0.04, 0.06, 0.06};

// Needs at least 3 counts because of the table index; LargeRangeStep returns earlier for fewer. 30
// counts give 0.06 + 0.007 * 18 + 0.01 * 4 = 0.226.
double MinimumFraction(int counts)
{
    if (counts <= 12)
    {
        return kMinimumFractions[counts - 3];
    }
    // The differences wrap as bytes, as the encoders' firmware has always had them.
    double fraction = 0.06 + 0.007 * double(UBYTE(counts - 12));
    if (counts >= 27)
    {
        fraction += 0.01 * double(UBYTE(counts - 26));
    }
    return fraction;
}
} // namespace

cUserControlCCDeltaDriver::cUserControlCCDeltaDriver(cUserControl* control, const char* name, UWORD minimum,
                                                     UWORD maximum, bool levelType, bool createNetObject)
    : cContinuousControllerWithDeltaDriver(name, minimum, maximum, levelType, createNetObject), mUserControl(control)
{
    UserControlReading::Attach(control, name, minimum, maximum, levelType);
}

UBYTE cUserControlCCDeltaDriver::ReadControllerTouched()
{
    return UserControlReading::Touched(mUserControl);
}

UWORD cUserControlCCDeltaDriver::ReadControllerValue()
{
    return mKnown.Read(*this, mUserControl);
}

void cUserControlCCDeltaDriver::WriteControllerValue(UWORD value)
{
    mKnown.Receive(*this, mUserControl, value);
}

UWORD cUserControlCCDeltaDriver::WriteAndReadBackControllerValue(UWORD value)
{
    WriteControllerValue(value);
    return UserControlReading::ValueAfterMoveTo(*this, mUserControl, value);
}

// The range goes to the base class and to the control's side. Without both calls, encoder deltas
// and the control would work with different ranges.
void cUserControlCCDeltaDriver::WriteControllerRange(UWORD minimum, UWORD maximum, bool levelType)
{
    cContinuousControllerWithDeltaDriver::WriteControllerRange(minimum, maximum, levelType);
    UserControlReading::SetRange(mUserControl, minimum, maximum, levelType);
}

void cUserControlCCDeltaDriver::WriteControllerDelta(SWORD delta)
{
    const UWORD range = GetRange();
    if (range == 0)
    {
        return;
    }
    if (range >= mLargeRangeThreshold)
    {
        ApplyDeltaForLargeRange(range, delta);
        return;
    }
    ApplyDeltaForSmallRange(range, delta);
}

// With a threshold of 136, for example, a range of 40 would take 3 counts per step, so 7 counts
// move two steps and leave 1. A range above the threshold gives 0 counts per step and returns
// before the division.
void cUserControlCCDeltaDriver::ApplyDeltaForSmallRange(UWORD range, SWORD delta)
{
    if (range == 0)
    {
        return;
    }
    const int countsPerStep = std::min(int(mLargeRangeThreshold) / int(range), int(mMaxCountsPerStep));
    if (countsPerStep <= 0)
    {
        return;
    }
    // Added as int, so a large delta can't overflow SWORD. What is stored at the end is smaller
    // than countsPerStep either way.
    int remainder = int(mDeltaRemainder) + int(delta);
    if (remainder >= countsPerStep)
    {
        ApplyRawModifierInt(delta, unsigned(remainder / countsPerStep));
        remainder %= countsPerStep;
    }
    else if (remainder <= -countsPerStep)
    {
        ApplyRawModifierInt(delta, unsigned(-remainder / countsPerStep));
        remainder = -(-remainder % countsPerStep);
    }
    mDeltaRemainder = SWORD(remainder);
}

// In a range of 1000, 12 counts give 0.06 and so 60 units in both directions, while 5 counts give
// 5 units up and 1 down. Large counts can give a step beyond the whole range; ApplyRawModifierInt
// limits it.
unsigned cUserControlCCDeltaDriver::LargeRangeStep(double range, SWORD delta)
{
    const int counts = std::abs(int(delta));
    if (counts <= 2)
    {
        return unsigned(counts);
    }
    // The signed quotient: a decrease moves by the minimum fraction alone.
    const double fraction = std::max(double(delta) / range, MinimumFraction(counts));
    return unsigned(std::abs(int(fraction * range + 0.5)));
}

void cUserControlCCDeltaDriver::ApplyDeltaForLargeRange(double range, SWORD delta)
{
    ApplyRawModifierInt(delta, LargeRangeStep(range, delta));
}

// The sign of delta sets the direction and step the distance.
void cUserControlCCDeltaDriver::ApplyRawModifierInt(SWORD delta, unsigned step)
{
    // Through the virtual read and write, so a driver QObject's interpreter sees the value.
    const int current = ReadControllerValue();
    const int minimum = GetMinimum();
    const int maximum = GetMaximum();
    if (delta >= 0)
    {
        // Limited as int before the cast, since a sum above 65535 would wrap to a low value.
        WriteControllerValue(UWORD(std::min(current + int(step), maximum)));
        // At least one unit where the float conversion of the position swallows the step.
        if (ReadControllerValue() == current && current < maximum)
        {
            WriteControllerValue(UWORD(current + 1));
        }
        return;
    }
    WriteControllerValue(UWORD(std::max(current - int(step), minimum)));
    // The value is read back because the control holds it as a float. At the minimum no further
    // unit is tried.
    if (ReadControllerValue() == current && current > minimum)
    {
        WriteControllerValue(UWORD(current - 1));
    }
}
