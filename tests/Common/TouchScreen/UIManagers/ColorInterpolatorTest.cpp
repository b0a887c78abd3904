// The LCh colour mix at its edges: the conversion steps on both sides of their thresholds, a
// colour with itself and at the ends, the short way round the hue circle, and greys.
#include "Common/TouchScreen/UIManagers/ColorInterpolator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{
using tMix = cColorInterpolator;

// Red, green and blue may each differ by the tolerance, but alpha must match exactly, since it
// does not pass through the colour conversion and its rounding.
bool Near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && a.alpha() == b.alpha();
}

TEST(cColorInterpolatorTest, TheConversionStepsSwitchFormulaAtTheirThresholds)
{
    struct sRow
    {
        const char* mWhat;
        double (*mStep)(double);
        double mInput;
        double mExpected;
    };
    // Each step is tried on both of its formulas. InverseComprand takes a channel from 0 to 255,
    // so its 0.04045 threshold lies near 10.3, and the input 10 is on the linear side. Comprand
    // must not clamp: 1.2 gives about 276, and a negative input stays negative.
    const sRow rows[] = {
        {"inverse, linear part", &tMix::InverseComprand, 10.0, 10.0 / 255.0 / 12.92},
        {"inverse, at 0.04045", &tMix::InverseComprand, 0.04045 * 255.0, 0.04045 / 12.92},
        {"inverse, power part", &tMix::InverseComprand, 128.0, std::pow((128.0 / 255.0 + 0.055) / 1.055, 2.4)},
        {"inverse, white", &tMix::InverseComprand, 255.0, 1.0},
        {"companding, at 0.00304", &tMix::Comprand, 0.00304, 12.92 * 0.00304 * 255.0},
        {"companding, above 0.00304", &tMix::Comprand, 0.00305,
         (1.055 * std::pow(0.00305, 1.0 / 2.4) - 0.055) * 255.0},
        {"companding, unclamped", &tMix::Comprand, 1.2, (1.055 * std::pow(1.2, 1.0 / 2.4) - 0.055) * 255.0},
        {"companding, negative", &tMix::Comprand, -0.01, -0.01 * 12.92 * 255.0},
        {"to Lab, cube root", &tMix::XYZToLABHelper, 0.125, 0.5},
        {"to Lab, linear part", &tMix::XYZToLABHelper, 0.008, 7.787037037037037 * 0.008 + 16.0 / 116.0},
        {"to XYZ, cube", &tMix::LABToXYZHelper, 0.5, 0.125},
        {"to XYZ, linear part", &tMix::LABToXYZHelper, 0.2, (0.2 - 16.0 / 116.0) * 3.0 * (6.0 / 29.0) * (6.0 / 29.0)},
    };
    for (const sRow& row : rows)
    {
        // The two formulas of a step nearly meet at the threshold, so a loose tolerance would
        // accept the wrong one.
        EXPECT_NEAR(row.mStep(row.mInput), row.mExpected, 1e-12) << row.mWhat;
    }
}

TEST(cColorInterpolatorTest, AGreyHasNoHueAndAColourAHueInTheCircle)
{
    double lightness = 0;
    double chroma = 0;
    double hue = 0;
    for (int level : {0, 1, 100, 200, 255})
    {
        // Grey is reported through a NaN hue, which has to be tested with isnan because NaN
        // compares unequal to itself. The chroma need not be exactly zero, merely below
        // kMinimumChroma.
        tMix::ConvertRGBToLCH(level, level, level, lightness, chroma, hue);
        EXPECT_TRUE(std::isnan(hue)) << level;
        EXPECT_LT(chroma, tMix::kMinimumChroma) << level;
    }
    // This reads what the loop's last pass left behind, so 255 has to remain the last level in the
    // list.
    EXPECT_NEAR(lightness, 100.0, 1e-3);
    tMix::ConvertRGBToLCH(0, 0, 255, lightness, chroma, hue);
    EXPECT_GE(hue, 0.0);
    EXPECT_LT(hue, 360.0);
    EXPECT_NEAR(hue, 306.3, 0.1);
    double red = 0;
    double green = 0;
    double blue = 0;
    // The lightness, chroma and hue just computed for blue are converted back, and half a unit per
    // channel is the error allowed for the round trip.
    tMix::ConvertLCHToRGB(lightness, chroma, hue, red, green, blue);
    EXPECT_NEAR(red, 0.0, 0.5);
    EXPECT_NEAR(green, 0.0, 0.5);
    EXPECT_NEAR(blue, 255.0, 0.5);
}

TEST(cColorInterpolatorTest, AColourWithItselfAndTheEndsOfAMixComeBackWithinOneUnit)
{
    // The alphas differ (255, 128, 7) so that a mix taking alpha from the wrong end is noticed.
    // None of these is a grey, because a mix with a grey would not return the other colour at its
    // end.
    const QColor colours[] = {QColor(200, 0, 0), QColor(0, 100, 200, 128), QColor(12, 200, 90), QColor(250, 128, 3, 7)};
    for (const QColor& from : colours)
    {
        for (double factor : {0.0, 0.3, 1.0})
        {
            EXPECT_TRUE(Near(tMix::InterpolateColour(from, from, factor), from, 1)) << from.name().toStdString();
        }
        for (const QColor& to : colours)
        {
            EXPECT_TRUE(Near(tMix::InterpolateColour(from, to, 0.0), from, 1)) << from.name().toStdString();
            EXPECT_TRUE(Near(tMix::InterpolateColour(from, to, 1.0), to, 1)) << to.name().toStdString();
        }
    }
}

TEST(cColorInterpolatorTest, BetweenRedAndBlueTheHueGoesThroughPurpleNotGreen)
{
    // Red's hue is near 40 degrees and blue's near 306: the short way passes 0, the long way 180 (greens).
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    for (double factor : {0.1, 0.25, 0.5, 0.75, 0.9})
    {
        for (bool reversed : {false, true})
        {
            // Swapping the ends and using 1 - factor asks for the same point: red to blue at 0.25
            // is blue to red at 0.75. This makes the hue cross 0 degrees in both directions.
            const QColor mix = reversed ? tMix::InterpolateColour(blue, red, 1.0 - factor)
                                        : tMix::InterpolateColour(red, blue, factor);
            EXPECT_LT(mix.green(), 10) << factor;
            EXPECT_GT(mix.red() + mix.blue(), 250) << factor;
        }
    }
    const QColor middle = tMix::InterpolateColour(red, blue, 0.5);
    EXPECT_GT(middle.red(), 100);
    EXPECT_GT(middle.blue(), 100);
}

TEST(cColorInterpolatorTest, AMixWithAGreyIsAGreyAtEveryFactorWithItsAlphaMixed)
{
    const QColor black(0, 0, 0, 255);
    const QColor red(255, 0, 0, 55);
    // Starting at -1 lets the first mix, black with red 0, pass the comparison with the previous
    // one.
    int previous = -1;
    for (double factor : {0.0, 0.25, 0.5, 0.75, 1.0})
    {
        const QColor mix = tMix::InterpolateColour(black, red, factor);
        EXPECT_EQ(mix.red(), mix.green()) << factor;
        EXPECT_EQ(mix.green(), mix.blue()) << factor;
        // Alpha is mixed linearly even though the hue is lost: from 255 to 55 the five factors
        // give 255, 205, 155, 105 and 55.
        EXPECT_EQ(mix.alpha(), int(255 + (55 - 255) * factor)) << factor;
        EXPECT_GE(mix.red(), previous) << "lighter as the factor grows";
        previous = mix.red();
    }
    // Red's end is a grey too: of red's lightness, not red.
    EXPECT_NE(tMix::InterpolateColour(black, red, 1.0).rgb(), red.rgb());
}

TEST(cColorInterpolatorTest, AFactorOutsideTheRangeOrNoneStillGivesAValidColour)
{
    for (double factor : {-3.0, 7.0, std::nan("")})
    {
        // The resulting colour is left open for these factors; it must merely be valid. A QColor
        // built with a channel outside 0 to 255 is invalid, so results that overshoot have to be
        // brought into range first.
        const QColor mix = tMix::InterpolateColour(QColor(10, 20, 30, 40), QColor(200, 100, 50, 250), factor);
        EXPECT_TRUE(mix.isValid()) << factor;
    }
}
} // namespace
