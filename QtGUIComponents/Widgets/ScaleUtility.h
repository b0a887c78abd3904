#pragma once

// Conversions between a level on a scale (a gain step, a meter level) and
// pixels, shared by the meters and graphs. Static only, single precision; an
// empty scale or a scale of 0 is traced and gives 0 or the offset. Any thread.
class cScaleUtility
{
public:
    cScaleUtility() = delete;

    // floor((gain - minimum) * pixelsPerStep).
    static int GetHeightFromGain(int gain, float pixelsPerStep, int minimum);
    // (gain - minimum) * height / (maximum - minimum), rounded half away from zero.
    static int GetHeightFromGain(int gain, int minimum, int maximum, int height);
    static float GetFloatHeightFromGain(int gain, float pixelsPerStep, int minimum);
    static int ScaleLevel(int level, float pixelsPerStep, int minimum);
    // offset + ceil(height / scale).
    static int ScaleHeight(float height, float scale, int offset);
    // Above maximum the whole part of top, below minimum 0, else (level - minimum) * pixelsPerStep.
    static float ScaleLevelFloat(int level, float pixelsPerStep, int minimum, int maximum, float top);
};
