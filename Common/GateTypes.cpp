/*
 * Forces gate thresholds into the limits of the chosen mode and reports whether a value was
 * clamped or corrected. Stored pairs go through ValidateThresholdValues, which picks the rule by
 * gate type; edits of one dual-expander threshold have their own methods, where the edited value
 * wins and the other gives way.
 */
#include "Common/GateTypes.h"

#include "JVNet/Core/Trace.h"

namespace
{
// value forced into minimum..maximum; true when it had to move.
bool Clamp(GAIN& value, GAIN minimum, GAIN maximum)
{
    if (value < minimum)
    {
        value = minimum;
        return true;
    }
    if (value > maximum)
    {
        value = maximum;
        return true;
    }
    return false;
}

using tLimits = cGateExpanderLimits;

// The first matching case settles both values, so the order matters. The later tests rely on upper
// being in range already: upper at 0 with lower at -100 gives lower -556.
bool ValidateDualExpander(GAIN& upper, GAIN& lower)
{
    if (upper < tLimits::DUAL_EXPANDER_UPPER_THRESHOLD_MINIMUM)
    {
        // Here lower decides and upper follows: -20000 and -10000 become -9444 and -10000. A lower
        // value outside its range falls to its minimum, giving -17876 and -18432.
        if (lower < tLimits::DUAL_EXPANDER_LOWER_THRESHOLD_MINIMUM ||
            lower > tLimits::DUAL_EXPANDER_LOWER_THRESHOLD_MAXIMUM)
        {
            lower = tLimits::DUAL_EXPANDER_LOWER_THRESHOLD_MINIMUM;
        }
        upper = GAIN(lower + tLimits::DUAL_EXPANDER_MINIMUM_THRESHOLD_DISTANCE);
        return true;
    }
    if (upper > tLimits::DUAL_EXPANDER_UPPER_THRESHOLD_MAXIMUM)
    {
        upper = tLimits::DUAL_EXPANDER_UPPER_THRESHOLD_MAXIMUM;
        // The clamp alone keeps the distance, since the two maxima lie 556 apart: 4000 and 3000
        // become 3072 and 2516.
        Clamp(lower, tLimits::DUAL_EXPANDER_LOWER_THRESHOLD_MINIMUM, tLimits::DUAL_EXPANDER_LOWER_THRESHOLD_MAXIMUM);
        return true;
    }
    if (lower < tLimits::DUAL_EXPANDER_LOWER_THRESHOLD_MINIMUM)
    {
        lower = tLimits::DUAL_EXPANDER_LOWER_THRESHOLD_MINIMUM;
        return true;
    }
    if (lower > upper - tLimits::DUAL_EXPANDER_MINIMUM_THRESHOLD_DISTANCE)
    {
        lower = GAIN(upper - tLimits::DUAL_EXPANDER_MINIMUM_THRESHOLD_DISTANCE);
        return true;
    }
    return false;
}
} // namespace

bool cGateExpanderLimits::ValidateThresholdValues(nGate::eGateType gateType, GAIN& threshold, GAIN& lowerThreshold)
{
    switch (gateType)
    {
    case nGate::GATE_GATE:
    case nGate::GATE_DUCKER:
        return false;
    case nGate::GATE_SOURCE_EXPANDER:
        return ForceSourceExpanderThresholdToRange(threshold);
    case nGate::GATE_DUAL_THRESHOLD_EXPANDER:
        return ValidateDualExpander(threshold, lowerThreshold);
    default:
        DEBUG_ERR_TRACE("Unhandled gate type! %d", int(gateType));
        return false;
    }
}

bool cGateExpanderLimits::ChangeUpperThresholdForDualExpanderAndForceToRange(GAIN& upper, GAIN& lower)
{
    const bool clamped = Clamp(upper, DUAL_EXPANDER_UPPER_THRESHOLD_MINIMUM, DUAL_EXPANDER_UPPER_THRESHOLD_MAXIMUM);
    if (lower > upper - DUAL_EXPANDER_MINIMUM_THRESHOLD_DISTANCE)
    {
        lower = GAIN(upper - DUAL_EXPANDER_MINIMUM_THRESHOLD_DISTANCE);
    }
    // Speaks for upper only: upper 0 with lower -200 moves lower to -556 and still returns false.
    return clamped;
}

bool cGateExpanderLimits::ChangeLowerThresholdForDualExpanderAndForceToRange(GAIN& upper, GAIN& lower)
{
    const bool clamped = Clamp(lower, DUAL_EXPANDER_LOWER_THRESHOLD_MINIMUM, DUAL_EXPANDER_LOWER_THRESHOLD_MAXIMUM);
    if (upper < lower + DUAL_EXPANDER_MINIMUM_THRESHOLD_DISTANCE)
    {
        // Cannot pass the upper maximum, as lower is at most 2516 here: lower 3000 with upper 0
        // ends as 2516 and 3072.
        upper = GAIN(lower + DUAL_EXPANDER_MINIMUM_THRESHOLD_DISTANCE);
    }
    return clamped;
}

bool cGateExpanderLimits::ForceSourceExpanderThresholdToRange(GAIN& threshold)
{
    return Clamp(threshold, SOURCE_EXPANDER_THRESHOLD_MINIMUM, SOURCE_EXPANDER_THRESHOLD_MAXIMUM);
}
