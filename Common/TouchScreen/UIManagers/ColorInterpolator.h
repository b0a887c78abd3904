#pragma once

// Mixes two colours through CIE LCh (sRGB, D65 white): lightness and chroma interpolated apart,
// the hue the shorter way round, so that a blend of two saturated colours stays saturated. A grey
// (chroma below kMinimumChroma) has no hue, and a mix with one is a grey. The chromatic meter
// blends its band colours with it. No state: any thread.
#include <QColor>

class cColorInterpolator
{
public:
    static constexpr double kMinimumChroma = 0.001;

    static QColor InterpolateColour(const QColor& from, const QColor& to, double factor);
    // Channels 0 to 255. The hue is in degrees, 0 to 360, and not a number for a grey.
    static void ConvertRGBToLCH(double red, double green, double blue, double& lightness, double& chroma,
                                double& hue);
    // Channels on the 0 to 255 scale, unclamped.
    static void ConvertLCHToRGB(double lightness, double chroma, double hue, double& red, double& green,
                                double& blue);

    // sRGB companding: a channel 0 to 255 to its linear value, and back (times 255, unclamped).
    static double InverseComprand(double channel);
    static double Comprand(double linear);
    static double XYZToLABHelper(double t);
    static double LABToXYZHelper(double t);
};
