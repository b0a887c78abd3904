/*
 * Blends by taking both colours from sRGB through linear light, XYZ and Lab to LCh, mixing
 * lightness, chroma and hue there, and converting the result back. A hue that is not a number
 * marks a grey and passes through the arithmetic unhandled until ConvertLCHToRGB tests for it. The
 * conversions leave channels unclamped; InterpolateColour limits them at the end.
 */
#include "Common/TouchScreen/UIManagers/ColorInterpolator.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double kPi = 3.14159265358979323846;
// The white point's Y is 1, so it has no constant and y is used undivided in both directions.
constexpr double kWhiteX = 0.95047;
constexpr double kWhiteZ = 1.08883;
// (6/29)^3 and 16/116, and the slope 1/(3 (6/29)^2) of the linear part below them.
constexpr double kLabEpsilon = 216.0 / 24389.0;
constexpr double kLabOffset = 16.0 / 116.0;
constexpr double kLabSlope = 7.787037037037037;
constexpr double kSixTwentyNinths = 6.0 / 29.0;
constexpr double kLabInverseSlope = 3.0 * kSixTwentyNinths * kSixTwentyNinths;

double Degrees(double radians)
{
    return radians * 180.0 / kPi;
}

double Radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// Truncated into 0 to 255; not a number (a factor that is none) gives 0.
int ClampedChannel(double value)
{
    // Written as a negation because every comparison with not-a-number is false: value <= 0.0
    // would let it through to the int conversion, which is undefined for it.
    if (!(value > 0.0))
    {
        return 0;
    }
    return value >= 255.0 ? 255 : int(value);
}
} // namespace

double cColorInterpolator::InverseComprand(double channel)
{
    const double v = channel / 255.0;
    // Channel 128 is 0.502 of full scale and gives about 0.216 linear.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// A blend can fall outside sRGB and give a negative linear value. That takes the straight branch,
// so pow never gets a negative base, and the negative result is later clamped to 0.
double cColorInterpolator::Comprand(double linear)
{
    // The threshold is 0.00304, not sRGB's 0.0031308, as the meter's blends have always been drawn.
    const double v = linear <= 0.00304 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    return v * 255.0;
}

double cColorInterpolator::XYZToLABHelper(double t)
{
    // The branches meet at the limit: the cube root of 216/24389 is 6/29, about 0.2069, and the
    // line gives the same. LABToXYZHelper therefore switches at 6/29.
    return t > kLabEpsilon ? std::cbrt(t) : kLabSlope * t + kLabOffset;
}

double cColorInterpolator::LABToXYZHelper(double t)
{
    return t > kSixTwentyNinths ? t * t * t : (t - kLabOffset) * kLabInverseSlope;
}

void cColorInterpolator::ConvertRGBToLCH(double red, double green, double blue, double& lightness,
                                         double& chroma, double& hue)
{
    const double r = InverseComprand(red);
    const double g = InverseComprand(green);
    const double b = InverseComprand(blue);
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.072175 * b;
    const double z = 0.0193339 * r + 0.119192 * g + 0.9503041 * b;
    const double fx = XYZToLABHelper(x / kWhiteX);
    const double fy = XYZToLABHelper(y);
    const double fz = XYZToLABHelper(z / kWhiteZ);
    lightness = 116.0 * fy - 16.0;
    const double a = 500.0 * (fx - fy);
    const double bb = 200.0 * (fy - fz);
    chroma = std::sqrt(a * a + bb * bb);
    // Near zero chroma the angle would be mere rounding noise. Otherwise atan2's -180 to 180 is
    // shifted into 0 to 360: -90 becomes 270, and 30 becomes 390 and then 30 again.
    hue = chroma < kMinimumChroma ? std::numeric_limits<double>::quiet_NaN()
                                  : std::fmod(Degrees(std::atan2(bb, a)) + 360.0, 360.0);
}

void cColorInterpolator::ConvertLCHToRGB(double lightness, double chroma, double hue, double& red, double& green,
                                         double& blue)
{
    const double fy = (lightness + 16.0) / 116.0;
    double fx = fy;
    double fz = fy;
    // Without a hue, fx and fz stay equal to fy: chroma is ignored and the result is a grey of the
    // given lightness.
    if (!std::isnan(hue))
    {
        fx = fy + chroma * std::cos(Radians(hue)) / 500.0;
        fz = fy - chroma * std::sin(Radians(hue)) / 200.0;
    }
    const double x = LABToXYZHelper(fx) * kWhiteX;
    const double y = LABToXYZHelper(fy);
    const double z = LABToXYZHelper(fz) * kWhiteZ;
    red = Comprand(3.2404542 * x - 1.5371385 * y - 0.4985314 * z);
    green = Comprand(-0.969266 * x + 1.8760108 * y + 0.041556 * z);
    blue = Comprand(0.0556434 * x - 0.2040259 * y + 1.0572252 * z);
}

QColor cColorInterpolator::InterpolateColour(const QColor& from, const QColor& to, double factor)
{
    double fromL = 0;
    double fromC = 0;
    double fromH = 0;
    double toL = 0;
    double toC = 0;
    double toH = 0;
    ConvertRGBToLCH(from.red(), from.green(), from.blue(), fromL, fromC, fromH);
    ConvertRGBToLCH(to.red(), to.green(), to.blue(), toL, toC, toH);
    const double lightness = fromL + (toL - fromL) * factor;
    const double chroma = fromC + (toC - fromC) * factor;
    // A grey on either side leaves the difference, and so the hue, not a number.
    double difference = toH - fromH;
    // From 350 to 10 degrees the difference is -340, turned into 20, so halfway lies 360 and not
    // 180. The hue may leave 0 to 360, which sine and cosine do not mind.
    if (difference > 180.0)
    {
        difference -= 360.0;
    }
    else if (difference < -180.0)
    {
        difference += 360.0;
    }
    const double hue = fromH + difference * factor;
    double red = 0;
    double green = 0;
    double blue = 0;
    ConvertLCHToRGB(lightness, chroma, hue, red, green, blue);
    // A factor outside 0 to 1 gives a colour all the same, never an invalid one.
    const int alpha = ClampedChannel(from.alpha() + (to.alpha() - from.alpha()) * factor);
    return QColor(ClampedChannel(red), ClampedChannel(green), ClampedChannel(blue), alpha);
}
