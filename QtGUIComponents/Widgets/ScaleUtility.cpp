#include "QtGUIComponents/Widgets/ScaleUtility.h"

#include <cmath>

int cScaleUtility::GetHeightFromGain(int gain, float pixelsPerStep, int minimum)
{
    return int(std::floor(float(gain - minimum) * pixelsPerStep));
}

int cScaleUtility::GetHeightFromGain(int gain, int minimum, int maximum, int height)
{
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
