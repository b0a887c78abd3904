#include "Common/RotaryBehaviour.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr SLONG kMaximumDivisor = 10;

// Splits the summed detents into whole steps of divisor detents and what is left.
cRotaryBehaviour::sDeltaResult Divide(SWORD delta, SLONG sum, SLONG divisor, bool applyAlways)
{
    cRotaryBehaviour::sDeltaResult result;
    result.mDelta = delta;
    if (sum >= divisor)
    {
        result.mSteps = sum / divisor;
        result.mRemainder = SWORD(sum % divisor);
        result.mApply = true;
    }
    else if (sum <= -divisor)
    {
        result.mSteps = (-sum) / divisor;
        result.mRemainder = SWORD(-((-sum) % divisor));
        result.mApply = true;
    }
    else
    {
        result.mRemainder = SWORD(sum);
        result.mApply = applyAlways;
    }
    return result;
}

// The share of the range one fast movement is worth, by its detent count.
double FractionOfRange(int detents)
{
    switch (detents)
    {
    case 3: return 0.0001;
    case 4: return 0.00033;
    case 5: return 0.001;
    case 6: return 0.0033;
    case 7: return 0.01;
    case 8: return 0.02;
    case 9:
    case 10: return 0.04;
    case 11:
    case 12: return 0.06;
    default: break;
    }
    double fraction = 0.06 + 0.007 * (detents - 12);
    if (detents >= 27)
    {
        fraction += 0.01 * (detents - 26);
    }
    return fraction;
}
} // namespace

cRotaryBehaviour::sDeltaResult cRotaryBehaviour::ApplyDelta(SWORD delta, UWORD range, SWORD remainder,
                                                            bool useMidRange, bool slowTurnFine)
{
    if (range <= kSmallRangeTop)
    {
        return ApplyDeltaForSmallRange(delta, range, remainder, slowTurnFine);
    }
    if (useMidRange && range <= kMidRangeTop)
    {
        return ApplyDeltaForMidRange(delta, range, remainder);
    }
    sDeltaResult result = ApplyDeltaForLargeRange(range, delta);
    result.mRemainder = remainder;
    return result;
}

cRotaryBehaviour::sDeltaResult cRotaryBehaviour::ApplyDeltaForSmallRange(SWORD delta, UWORD range, SWORD remainder,
                                                                         bool slowTurnFine)
{
    const int detents = std::abs(int(delta));
    SLONG divisor = range == 0 ? kMaximumDivisor : SLONG(136 / range);
    if (range >= 46 && slowTurnFine && detents <= 3)
    {
        divisor = 3;
    }
    divisor = std::min(divisor, kMaximumDivisor);
    return Divide(delta, SWORD(remainder + delta), divisor, false);
}

cRotaryBehaviour::sDeltaResult cRotaryBehaviour::ApplyDeltaForMidRange(SWORD delta, UWORD range, SWORD remainder)
{
    const int detents = std::abs(int(delta));
    SLONG divisor = SLONG(512 / range);
    if (range > 170 && detents <= 3)
    {
        divisor = 3;
    }
    divisor = std::min(divisor, kMaximumDivisor);
    SWORD sum = SWORD(remainder + delta);
    if (detents > 16)
    {
        sum = SWORD(sum + delta);
    }
    return Divide(delta, sum, divisor, true);
}

cRotaryBehaviour::sDeltaResult cRotaryBehaviour::ApplyDeltaForLargeRange(UWORD range, SWORD delta)
{
    sDeltaResult result;
    result.mDelta = delta;
    result.mApply = true;
    const int detents = std::abs(int(delta));
    if (detents <= 2 || range == 0)
    {
        result.mSteps = detents;
        return result;
    }
    const double fraction = std::max(double(detents) / range, FractionOfRange(detents));
    result.mSteps = SLONG(fraction * range + 0.5);
    return result;
}

UWORD cRotaryBehaviour::ApplyRawModifierInt(SWORD delta, SLONG steps, UWORD value, UWORD minimum, UWORD maximum)
{
    const SLONG current = value;
    if (delta < 0)
    {
        SLONG moved = std::max(current - steps, SLONG(minimum));
        if (moved == current && current > minimum)
        {
            moved = current - 1;
        }
        return UWORD(moved);
    }
    SLONG moved = std::min(current + steps, SLONG(maximum));
    if (moved == current && current < maximum)
    {
        moved = current + 1;
    }
    return UWORD(moved);
}

cRotaryBehaviour::sAdjusted cRotaryBehaviour::AdjustDeltaValue(UWORD value, SBYTE delta, UWORD minimum,
                                                               UWORD maximum, SWORD& remainder, bool levelType)
{
    if (minimum == maximum)
    {
        return {};
    }
    const sDeltaResult step = ApplyDelta(delta, UWORD(maximum - minimum), remainder, true, true);
    remainder = step.mRemainder;
    if (!step.mApply)
    {
        return {};
    }
    const UWORD moved = ApplyRawModifierInt(delta, step.mSteps, value, minimum, maximum);
    return {EncodeLevelTypeValue(moved, minimum, levelType), true};
}

UWORD cRotaryBehaviour::AdjustValue(UWORD& value, bool enabled, UWORD minimum, UWORD maximum, SBYTE delta, UWORD step,
                                    bool levelType)
{
    if (enabled && delta != 0)
    {
        // The maximum is tested first, so that limits given the wrong way round still give a value
        // rather than the undefined result of a clamp.
        const SLONG moved = SLONG(value) + SWORD(step * delta);
        value = moved > maximum ? maximum : moved < minimum ? minimum : UWORD(moved);
    }
    return EncodeLevelTypeValue(value, minimum, levelType);
}
