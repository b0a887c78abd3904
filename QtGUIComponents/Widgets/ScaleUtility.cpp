/*
 * Turns levels into pixel heights by measuring from the scale's minimum and multiplying by the
 * pixels per step. The variants differ in their rounding and in what they do at the ends of the
 * scale.
 */
#include "QtGUIComponents/Widgets/ScaleUtility.h"

#include "JVNet/Core/Trace.h"

#include <cmath>

int cScaleUtility::GetHeightFromGain(int gain, float pixelsPerStep, int minimum)
{
    // Floor also rounds down below the minimum: -3 steps at 0.5 pixels give -2, where a plain cast
    // would give -1.
    return int(std::floor(float(gain - minimum) * pixelsPerStep));
}

int cScaleUtility::GetHeightFromGain(int gain, int minimum, int maximum, int height)
{
    // An empty scale has no height per step: the quotient would be infinite, and its conversion undefined.
    if (maximum == minimum)
    {
        DEBUG_ERR_TRACE("Scale from %d to %d is empty", minimum, maximum);
        return 0;
    }
    // The division is done in float: gain 15 on a scale 0 to 60 of height 100 gives 25, while
    // integer division would give 15.
    return int(std::round(float(gain - minimum) * (float(height) / float(maximum - minimum))));
}

float cScaleUtility::GetFloatHeightFromGain(int gain, float pixelsPerStep, int minimum)
{
    return float(gain - minimum) * pixelsPerStep;
}

int cScaleUtility::ScaleLevel(int level, float pixelsPerStep, int minimum)
{
    return int(std::floor(float(level - minimum) * pixelsPerStep));
}

int cScaleUtility::ScaleHeight(float height, float scale, int offset)
{
    if (scale == 0.0f)
    {
        DEBUG_ERR_TRACE("Height scaled by 0");
        return offset;
    }
    // A part pixel counts as a whole one: height 5, scale 2 and offset 10 give 13.
    return int(float(offset) + std::ceil(height / scale));
}

float cScaleUtility::ScaleLevelFloat(int level, float pixelsPerStep, int minimum, int maximum, float top)
{
    if (level > maximum)
    {
        return std::trunc(top);
    }
    if (level < minimum)
    {
        return 0.0f;
    }
    return float(level - minimum) * pixelsPerStep;
}
