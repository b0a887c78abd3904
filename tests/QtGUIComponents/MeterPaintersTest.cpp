// The meter painters, scales and JSON-styled meters read back pixel by pixel at scale 1
// (offscreen): the stops and bands of the gradients and three-colour meters, the routes of the
// style words, the scales' lines and badges, the frames of the JSON meters, the traces of styles
// that nothing knows, ranges that are empty or upside down, and eight threads painting every
// style through the factory.
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/ScaleFactor.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "tests/Support/RecordingEventLogger.h"

#include "tests/QtGUIComponents/PainterTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLinearGradient>

#include <functional>
#include <vector>

namespace
{
// One recorder is shared by the tests here: the local static is built on first use, and
// PainterTestLogger at the end of the file hands out this same object. Messages stay in it from
// one test to the next, so a test that counts them has to call Clear first, either itself or
// through TracesOnly.
cRecordingEventLogger& Traces()
{
    static cRecordingEventLogger traces;
    return traces;
}

using tFactory = cProjectGraphicsFactory;

// Builds the text form of a request, where range and state travel inside the style string:
// Mono("HISTOGRAM", 0, 1) gives "HISTOGRAM Mono Min:**0** Max:**1** ACTIVE_LINE_SCALE". Gains
// count 256 to the dB, so -12288 is -48 dB and 4608 is +18 dB. The word "INACTIVE_LINE_SCALE"
// contains "ACTIVE_LINE_SCALE", so finding "ACTIVE" in a style does not prove that the meter is
// lit.
QString Mono(const char* name, int min, int max, const char* scale = "ACTIVE_LINE_SCALE")
{
    return QStringLiteral("%1 Mono Min:**%2** Max:**%3** %4").arg(QLatin1String(name)).arg(min).arg(max).arg(
        QLatin1String(scale));
}

// The stereo twin of Mono, with RIGHT or LEFT in place of the word Mono. Side("HISTOGRAM", true,
// 0, 1) gives "HISTOGRAM RIGHT Min:**0** Max:**1** ACTIVE_LINE_SCALE".
QString Side(const char* name, bool right, int min, int max, const char* scale = "ACTIVE_LINE_SCALE")
{
    // The two strings go into one arg call, which fills %1 and %2 in a single pass. Each later
    // call fills the lowest marker left, so the calls must stay in the order min, max, scale.
    return QStringLiteral("%1 %2 Min:**%3** Max:**%4** %5")
        .arg(QLatin1String(name), QLatin1String(right ? "RIGHT" : "LEFT"))
        .arg(min)
        .arg(max)
        .arg(QLatin1String(scale));
}

::testing::AssertionResult Near(const QColor& actual, const QColor& expected, int tolerance = 2)
{
    // Each channel is compared on its own and a difference equal to the tolerance still passes.
    // Alpha counts too, so an opaque colour does not match a half transparent one of the same hue.
    if (std::abs(actual.red() - expected.red()) <= tolerance &&
        std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance &&
        std::abs(actual.alpha() - expected.alpha()) <= tolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.red() << "," << actual.green() << "," << actual.blue()
                                         << "," << actual.alpha() << ") is not (" << expected.red() << ","
                                         << expected.green() << "," << expected.blue() << "," << expected.alpha()
                                         << ")";
}

// The traces an action gives: exactly one of each expected message, nothing else.
::testing::AssertionResult TracesOnly(const std::function<void()>& action, std::vector<std::string> expected)
{
    // Clearing has to come before the action, or messages left by an earlier test would be counted
    // as this action's.
    Traces().Clear();
    action();
    const std::vector<std::string> errors = Traces().Errors();
    for (const std::string& message : expected)
    {
        // A message listed twice in the expected vector can never pass, because its count would
        // have to be 1 and 2 at once. Repeated traces are therefore counted by hand where a test
        // needs them.
        if (Traces().CountErrors(message) != 1)
        {
            return ::testing::AssertionFailure() << "not traced once: " << message;
        }
    }
    // Once each expected message has been found exactly once, an equal total proves that there was
    // no further one. An empty expected list skips the loop above and makes this the check for
    // silence.
    if (errors.size() != expected.size())
    {
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << errors.size() << " traces:";
        for (const std::string& line : errors)
        {
            failure << "\n  " << line;
        }
        return failure;
    }
    return ::testing::AssertionSuccess();
}

// Gives the colour a dimmed gradient shows in an image without alpha. The division truncates:
// (235, 32, 39) becomes (46, 6, 7), which is why callers compare with Near and not for equality.
QColor Dimmed(const QColor& colour)
{
    // Alpha 50 over black.
    return QColor(colour.red() * 50 / 255, colour.green() * 50 / 255, colour.blue() * 50 / 255);
}

// ---------------------------------------------------------------- meter gradients

TEST(MeterPainters, ThreeColourGradientStopsFollowTheRange)
{
    QLinearGradient gradient;
    tFactory::FillThreeColourMeterGradient(&gradient, QSize(10, 200), Mono("METER_STYLE_DEFAULT", -12288, 4608));
    const QGradientStops stops = gradient.stops();
    ASSERT_EQ(stops.size(), 6);
    // The inner positions are whole rows divided by the height, not exact gain ratios. The range
    // is 16896 units or 66 dB, so a gain 3 dB below the top lies 3 * 200 / 66 = 9.09 rows down,
    // while the position expected near it is 9 / 200.
    const double positions[] = {0, 9 / 200.0, 12 / 200.0, 50 / 200.0, 53 / 200.0, 1};
    const QColor colours[] = {{255, 0, 0}, {255, 0, 40}, {251, 127, 21}, {255, 175, 3}, {15, 210, 40}, {5, 130, 25}};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_DOUBLE_EQ(stops[i].first, positions[i]) << i;
        EXPECT_EQ(stops[i].second, colours[i]) << i;
    }

    // "INACTIVE" anywhere, even inside a scale word, dims to alpha 50.
    QLinearGradient dimmed;
    tFactory::FillThreeColourMeterGradient(&dimmed, QSize(10, 200),
                                           Mono("METER_STYLE_DEFAULT", -12288, 4608, "INACTIVE_LINE_SCALE"));
    for (const QGradientStop& stop : dimmed.stops())
    {
        EXPECT_EQ(stop.second.alpha(), 50);
    }

    // Thresholds above the top sit at 0 (replacing the red stop), those below the bottom at 1.
    QLinearGradient low;
    // With the top at 0 dB the four inner thresholds lie above the range and share position 0.
    // QGradient keeps one colour for a position, the last one set, so only (15, 210, 40) survives
    // there, and with the bottom stop that makes two.
    tFactory::FillThreeColourMeterGradient(&low, QSize(10, 100), false, -12288, 0);
    ASSERT_EQ(low.stops().size(), 2);
    EXPECT_EQ(low.stops()[0].first, 0.0);
    EXPECT_EQ(low.stops()[0].second, QColor(15, 210, 40));
    QLinearGradient high;
    // This range runs from about 19.5 to 23.4 dB, so the thresholds collapse onto position 1. The
    // bottom colour has to be set after them, or a threshold colour would be left as the last
    // stop.
    tFactory::FillThreeColourMeterGradient(&high, QSize(10, 100), false, 5000, 6000);
    EXPECT_EQ(high.stops().last().first, 1.0);
    EXPECT_EQ(high.stops().last().second, QColor(5, 130, 25));
}

TEST(MeterPainters, MeterGradientStylesGiveTheirColours)
{
    struct sCase
    {
        const char* mStyle;
        QColor mTop;
        QColor mBottom;
    };
    const sCase cases[] = {
        {"SQUARE_GREEN_METER", {0, 255, 0}, {0, 255, 0}},
        {"SQUARE_RED_METER", {255, 0, 0}, {255, 0, 0}},
        {"AMM_METER", {0, 255, 255}, {0, 255, 255}},
        {"SQUARE_ORANGE_METER", {255, 128, 0}, {255, 128, 0}},
        {"SQUARE_GREY_METER", {120, 120, 120}, {120, 120, 120}},
        {"METER_STYLE_DEFAULT", {255, 0, 0}, {5, 130, 25}},
        {"METER_STEREO_STYLE_DEFAULT", {255, 0, 0}, {5, 130, 25}},
        {"DEFAULT_TINY_METER", {255, 0, 0}, {5, 130, 25}},
        {"DEFAULT_TINY_STEREO_METER", {255, 0, 0}, {5, 130, 25}},
        {"HISTOGRAM", {235, 32, 39}, {235, 32, 39}},
        {"GR_METER", {235, 32, 39}, {235, 32, 39}},
        {"TINY_GR_METER", {235, 32, 39}, {235, 32, 39}},
        {"GREY_METER", {90, 90, 90}, {120, 120, 120}},
        {"GREY_GR_METER", {90, 90, 90}, {120, 120, 120}},
        {"TINY_GREY_GR_METER", {90, 90, 90}, {120, 120, 120}},
        {"GREY_HISTOGRAM", {90, 90, 90}, {120, 120, 120}},
        {"PEAK_HOLD_METER", {255, 190, 150}, {255, 255, 20}},
        {"PEAK_HOLD_PEAK_BAND_METER", {255, 80, 80}, {255, 100, 80}},
        {"METER_STYLE_EDITOR_FADER_STRIP", {255, 0, 0}, {5, 130, 25}},
        {"EDITOR_FADER_GR_METER", {221, 123, 50}, {221, 123, 50}},
    };
    // The height keeps the change from row to row small enough for a tolerance of 3. In the
    // default style blue climbs from 0 to 40 over about 18 rows, some 2 steps a row, and row 0 is
    // sampled near its middle, not exactly at the stop.
    const QSize size(8, 400);
    for (const sCase& entry : cases)
    {
        SCOPED_TRACE(entry.mStyle);
        // Flat meters are one solid colour and have their own unlit colours, which are not the lit
        // ones at alpha 50. They skip the Dimmed comparison and are checked one by one after the
        // loop.
        const bool flat = QByteArray(entry.mStyle).startsWith("SQUARE") || QByteArray(entry.mStyle) == "AMM_METER";
        const QImage lit = tFactory::MeterGradient::GetPixmap(size, Mono(entry.mStyle, -12288, 4608));
        // This must hold before pixels are read, since pixelColor outside a QImage gives an
        // invalid colour instead of failing.
        ASSERT_EQ(lit.size(), size);
        // RGB32 carries no alpha, so the string form returns dimmed colours already blended with
        // black. Dimmed makes the same blend for the unlit checks below.
        EXPECT_EQ(lit.format(), QImage::Format_RGB32);
        EXPECT_TRUE(Near(lit.pixelColor(4, 0), entry.mTop, 3));
        EXPECT_TRUE(Near(lit.pixelColor(4, 399), entry.mBottom, 3));
        const QImage unlit = tFactory::MeterGradient::GetPixmap(size, Mono(entry.mStyle, -12288, 4608, "INACTIVE"));
        if (!flat)
        {
            EXPECT_TRUE(Near(unlit.pixelColor(4, 0), Dimmed(entry.mTop), 2));
            EXPECT_TRUE(Near(unlit.pixelColor(4, 399), Dimmed(entry.mBottom), 2));
        }
        // The argument form makes an image with alpha.
        const QImage argument = tFactory::MeterGradient::GetPixmap(size, QLatin1String(entry.mStyle), false, -12288, 4608);
        // A flat style returns the same RGB32 image from both forms. A change that gave flat
        // meters an alpha channel would fail here even if the colours stayed the same.
        EXPECT_EQ(argument.format(), flat ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        EXPECT_TRUE(Near(argument.pixelColor(4, 0), entry.mTop, 3));
    }
    // The flat meters' unlit colours.
    EXPECT_EQ(tFactory::MeterGradient::GetPixmap(size, QStringLiteral("SQUARE_GREEN_METER INACTIVE")).pixelColor(0, 0),
              QColor(0, 112, 0));
    EXPECT_EQ(tFactory::MeterGradient::GetPixmap(size, QStringLiteral("SQUARE_RED_METER INACTIVE")).pixelColor(0, 0),
              QColor(112, 0, 0));
    EXPECT_EQ(tFactory::MeterGradient::GetPixmap(size, QStringLiteral("AMM_METER INACTIVE")).pixelColor(0, 0),
              QColor(0, 0, 0));
    EXPECT_EQ(tFactory::MeterGradient::GetPixmap(size, QStringLiteral("SQUARE_ORANGE_METER INACTIVE")).pixelColor(0, 0),
              QColor(112, 56, 0));
    EXPECT_EQ(tFactory::MeterGradient::GetPixmap(size, QStringLiteral("SQUARE_GREY_METER INACTIVE")).pixelColor(0, 0),
              QColor(50, 50, 50));
    // The three-colour styles are routed to the banded meter, also from the argument form.
    const QString threshold = QStringLiteral("SQUARE_THREE_COLOUR_METER Min:**-5120** Max:**4608** ");
    // QImage equality covers size and format as well as pixels, so the routed call has to return
    // the banded meter's ARGB32 image unconverted.
    EXPECT_EQ(tFactory::MeterGradient::GetPixmap(QSize(4, 100), threshold),
              tFactory::ThreeColourMeter::GetPixmap(QSize(4, 100), threshold));
    // The arguments ask for an unlit meter from 0 to 1, yet the result has to equal the lit one
    // from -5120 to 4608. For a banded style the words in the string win over the arguments.
    EXPECT_EQ(tFactory::MeterGradient::GetPixmap(QSize(4, 100), threshold, true, 0, 1),
              tFactory::ThreeColourMeter::GetPixmap(QSize(4, 100), threshold));
}

TEST(MeterPainters, UnknownOrEmptyGradientStylesTraceAndGiveNull)
{
    // The empty string takes the same path as an unknown word. Its message simply ends after
    // "widget! ", so the style is appended without a check for emptiness.
    for (const QString& style : {QStringLiteral("NOT_A_METER"), QString()})
    {
        QImage image;
        EXPECT_TRUE(TracesOnly([&] { image = tFactory::MeterGradient::GetPixmap(QSize(10, 10), style); },
                               {"cProjectGraphicsFactory: trying to get a meter gradient for a non meter-type "
                                "widget! " + style.toStdString()}));
        EXPECT_TRUE(image.isNull());
    }
}

// ---------------------------------------------------------------- three-colour meter

TEST(MeterPainters, ThreeColourMeterBandsFollowTheThresholds)
{
    struct sCase
    {
        const char* mName;
        int mMax;
        int mRedEnd;   // first row after red
        int mGreenTop; // first green row
    };
    // The range of the first rows is 9728 units, or 38 dB, on 100 rows. Red ends at 14 dB: (4608 -
    // 3584) * 100 / 9728 = 10.5, cut to row 10. Green from row 47 fits a lower threshold of 0 dB
    // (47.4), and green from row 39 fits one of 3 dB (39.5). With the maximum at 3000 the 3 dB
    // threshold gives 2232 * 100 / 8120 = 27.5, row 27.
    const sCase cases[] = {
        {"SQUARE_THRESHOLD_FOCUSED_METER", 4608, 10, 47},
        {"SQUARE_THREE_COLOUR_METER", 4608, 10, 39},
        // Below 14 dB: no red; below the lower threshold: all green.
        {"SQUARE_THREE_COLOUR_METER", 3000, 0, 27},
        {"SQUARE_THREE_COLOUR_METER", 700, 0, 0},
        // Empty and upside-down ranges: all green, nothing outside.
        {"SQUARE_THREE_COLOUR_METER", -5120, 0, 0},
        {"SQUARE_THREE_COLOUR_METER", -9000, 0, 0},
    };
    for (const sCase& entry : cases)
    {
        // The band edges must not depend on the state, so both states use the same row numbers and
        // differ only in their colours.
        for (const bool inactive : {false, true})
        {
            SCOPED_TRACE(std::string(entry.mName) + " " + std::to_string(entry.mMax) + (inactive ? " INACTIVE" : ""));
            const QString style = QStringLiteral("%1 Min:**-5120** Max:**%2** %3")
                                      .arg(QLatin1String(entry.mName))
                                      .arg(entry.mMax)
                                      .arg(QLatin1String(inactive ? "INACTIVE" : ""));
            const QImage image = tFactory::ThreeColourMeter::GetPixmap(QSize(4, 100), style);
            ASSERT_EQ(image.size(), QSize(4, 100));
            EXPECT_EQ(image.format(), QImage::Format_ARGB32);
            const QColor red = inactive ? QColor(112, 0, 0) : QColor(255, 0, 0);
            const QColor yellow = inactive ? QColor(111, 112, 0) : QColor(255, 255, 0);
            const QColor green = inactive ? QColor(0, 112, 0) : QColor(0, 255, 0);
            for (int row = 0; row < 100; ++row)
            {
                // The order of the tests matters: with both limits at 0 the first two conditions
                // fail for each row and the whole meter is expected green.
                const QColor expected = row < entry.mRedEnd ? red : row < entry.mGreenTop ? yellow : green;
                // Column 3 is the last of the four, so a band that stops short of the right edge
                // fails. ASSERT ends the test at the first wrong row and avoids a hundred messages
                // for one shifted edge.
                ASSERT_EQ(image.pixelColor(3, row), expected) << "row " << row;
            }
        }
    }
}

TEST(MeterPainters, ThreeColourPixmapFillsItsBands)
{
    const QImage image = tFactory::GetThreeColourPixmap(QSize(3, 10), Qt::green, Qt::yellow, Qt::red, 2, 6, 3, 4);
    // Two red rows, then three yellow ones, and green from row 5 down to the last row. The loop
    // below reads the first and the last column, so each band must span the full width.
    const QColor expected[] = {Qt::red, Qt::red, Qt::yellow, Qt::yellow, Qt::yellow, Qt::green,
                               Qt::green, Qt::green, Qt::green, Qt::green};
    for (int row = 0; row < 10; ++row)
    {
        EXPECT_EQ(image.pixelColor(0, row), expected[row]) << row;
        EXPECT_EQ(image.pixelColor(2, row), expected[row]) << row;
    }
    // Rows past the image or negative counts are left alone.
    const QImage odd = tFactory::GetThreeColourPixmap(QSize(3, 10), Qt::green, Qt::yellow, Qt::red, 20, -5, -3, 40);
    EXPECT_EQ(odd.pixelColor(0, 9), QColor(Qt::green));
}

// ---------------------------------------------------------------- backgrounds and stereo halves

TEST(MeterPainters, BorderedBackgroundsAndStereoHalves)
{
    const QImage plain = tFactory::MeterBorderedBackground::GetPixmap(QSize(10, 20), Mono("METER_STYLE_DEFAULT", 0, 1));
    EXPECT_EQ(plain.format(), QImage::Format_RGB32);
    EXPECT_EQ(plain.pixelColor(0, 0), QColor(96, 96, 96));
    EXPECT_EQ(plain.pixelColor(9, 19), QColor(96, 96, 96));
    // The histogram's silver runs across the width: darker at the edges, light in the middle.
    const QImage silver = tFactory::MeterBorderedBackground::GetPixmap(QSize(101, 20), QStringLiteral("HISTOGRAM"));
    EXPECT_TRUE(Near(silver.pixelColor(0, 5), QColor(167, 169, 172), 3));
    EXPECT_TRUE(Near(silver.pixelColor(50, 5), QColor(230, 230, 230), 3));

    // A right half is the mono image one column wider, shifted a column left.
    const QString right = Side("HISTOGRAM", true, 0, 1);
    // The mono painter is given a style that says RIGHT and still returns the full image, so the
    // side word matters only to the stereo painter.
    const QImage mono = tFactory::MeterBorderedBackground::GetPixmap(QSize(41, 20), right);
    const QImage rightHalf = tFactory::StereoMeterBorderedBackground::GetPixmap(QSize(40, 20), right);
    const QImage leftHalf = tFactory::StereoMeterBorderedBackground::GetPixmap(QSize(40, 20), Side("HISTOGRAM", false, 0, 1));
    EXPECT_EQ(rightHalf.format(), QImage::Format_ARGB32);
    for (int x = 0; x < 40; ++x)
    {
        // Both halves are cut from one image of 41 columns for a half of 40. The right half shows
        // columns 1 to 40 and the left half columns 0 to 39, so each keeps its own outer edge and
        // drops the opposite one.
        EXPECT_EQ(rightHalf.pixelColor(x, 5), mono.pixelColor(x + 1, 5)) << x;
        EXPECT_EQ(leftHalf.pixelColor(x, 5), mono.pixelColor(x, 5)) << x;
    }
}

TEST(MeterPainters, StereoGradientHalvesUseTheMonoImage)
{
    const QString style = Side("METER_STEREO_STYLE_DEFAULT", true, -12288, 4608);
    const QImage half = tFactory::StereoMeterGradient::GetPixmap(QSize(6, 200), style);
    // One column wider than the half, as for the backgrounds: column 0 of the right half is column
    // 1 of the mono image.
    const QImage mono = tFactory::MeterGradient::GetPixmap(QSize(7, 200), style);
    EXPECT_EQ(half.format(), QImage::Format_ARGB32);
    for (int row : {0, 30, 100, 199})
    {
        EXPECT_EQ(half.pixelColor(0, row), mono.pixelColor(1, row)) << row;
    }
    // The argument form: an unlit half shows the dimmed gradient over its grey.
    const QImage unlit = tFactory::StereoMeterGradient::GetPixmap(QSize(6, 200), QStringLiteral("GR_METER"), true, false,
                                                                  -12288, 4608);
    EXPECT_TRUE(Near(unlit.pixelColor(3, 100), Dimmed(QColor(235, 32, 39))));
    // The stereo painter still returns an image for an unknown style, with nothing painted in it.
    // A null image would give an invalid colour here, which is not equal to transparent.
    EXPECT_TRUE(tFactory::StereoMeterGradient::GetPixmap(QSize(6, 200), QStringLiteral("UNKNOWN RIGHT ")).pixelColor(0, 0) ==
                QColor(Qt::transparent));
}

// ---------------------------------------------------------------- image, RTA and sonogram

TEST(MeterPainters, ImageMetersLoadTheirArt)
{
    struct sCase
    {
        const char* mStyle;
        bool mInactive;
        const char* mFile;
    };
    // The disabled word is recognised both as a separate word and joined with an underscore. The
    // "_GR" names must be told apart before the shorter ones, since "SOURCE_EXPANDER_GR" contains
    // "SOURCE_EXPANDER" and "DTE_GR" contains "DTE".
    const sCase cases[] = {
        {"SOURCE_EXPANDER_GR", false, "://SourceExpander/SourceExpanderGRMeter.png"},
        {"SOURCE_EXPANDER_GR", true, "://SourceExpander/SourceExpanderGRMeterInactive.png"},
        {"SOURCE_EXPANDER_GR DISABLED", false, "://SourceExpander/SourceExpanderGRMeterDisabled.png"},
        {"SOURCE_EXPANDER_GR DISABLED", true, "://SourceExpander/SourceExpanderGRMeterDisabledInactive.png"},
        {"SOURCE_EXPANDER", false, "://SourceExpander/Meter_Big_On.png"},
        {"SOURCE_EXPANDER DISABLED", true, "://SourceExpander/Meter_Big_Off.png"},
        {"DTE_GR", false, "://DualExpander/DTEGRMeter.png"},
        {"DTE_GR", true, "://DualExpander/DTEGRMeterInactive.png"},
        {"DTE_GR_DISABLED", false, "://DualExpander/DTEGRMeterDisabled.png"},
        {"DTE_GR DISABLED", true, "://DualExpander/DTEGRMeterDisabledInactive.png"},
        {"DTE", false, "://DualExpander/Meter_Small_On.png"},
        {"DTE_DISABLED", true, "://DualExpander/Meter_Small_Off.png"},
    };
    for (const sCase& entry : cases)
    {
        SCOPED_TRACE(std::string(entry.mStyle) + (entry.mInactive ? " inactive" : ""));
        const QImage expected(QLatin1String(entry.mFile));
        // Two null images compare equal, so without this line a file that failed to load could
        // match a painter that returned nothing.
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(tFactory::ImageMeter::GetPixmap(QLatin1String(entry.mStyle), entry.mInactive), expected);
    }
    QImage unknown;
    EXPECT_TRUE(TracesOnly([&] { unknown = tFactory::ImageMeter::GetPixmap(QStringLiteral("METER_STYLE_DEFAULT"), false); },
                           {"Unhandled ImageMeter"}));
    EXPECT_TRUE(unknown.isNull());
}

TEST(MeterPainters, RTAMeterBarAndFills)
{
    const QImage peak = tFactory::RTAMeter::GetPixmap(QSize(20, 30), QStringLiteral("RTA_PEAK"), false);
    const QImage level = tFactory::RTAMeter::GetPixmap(QSize(20, 30), QStringLiteral("RTA"), false);
    for (int x = 0; x < 20; ++x)
    {
        // The bar is 5 columns wide and centred by whole-number division: (20 - 5) / 2 = 7, so it
        // covers columns 7 to 11, with 7 free columns on its left and 8 on its right.
        const bool bar = x >= 7 && x <= 11;
        EXPECT_EQ(peak.pixelColor(x, 15), QColor(255, 100, 80, bar ? 255 : 128)) << x;
        EXPECT_EQ(level.pixelColor(x, 29), QColor(255, 200, 0, bar ? 255 : 128)) << x;
    }
    // Column 9 lies inside the bar, so an inactive peak meter has lost its opaque bar and is half
    // transparent there, while the inactive level meter below shows nothing at all.
    EXPECT_EQ(tFactory::RTAMeter::GetPixmap(QSize(20, 30), QStringLiteral("RTA_PEAK"), true).pixelColor(9, 0),
              QColor(255, 100, 80, 128));
    EXPECT_EQ(tFactory::RTAMeter::GetPixmap(QSize(20, 30), QStringLiteral("RTA"), true).pixelColor(9, 0).alpha(), 0);
    // Narrower than the bar: the bar covers what there is.
    EXPECT_EQ(tFactory::RTAMeter::GetPixmap(QSize(3, 4), QStringLiteral("RTA"), false).pixelColor(2, 0).alpha(), 255);
}

TEST(MeterPainters, SonogramColoursAndGradient)
{
    struct sCase
    {
        double mX;
        QColor mColour;
    };
    // Values below 0 and above 1 take the end colours. In the first stretch the colour rises in a
    // straight line and is truncated: 0.05 is halfway to 0.1, and half of 76.5 gives 38.
    const sCase cases[] = {{-1, {0, 0, 0}},        {0, {0, 0, 0}},         {0.05, {38, 0, 38}},   {0.1, {76, 0, 76}},
                           {0.15, {38, 0, 165}},   {0.3, {0, 127, 255}},   {0.5, {0, 255, 127}},  {0.7, {169, 255, 0}},
                           {0.9, {255, 101, 0}},   {1, {255, 0, 0}},       {7, {255, 0, 0}}};
    for (const sCase& entry : cases)
    {
        EXPECT_EQ(cProjectUIUtility::GetSonogramColour(entry.mX), entry.mColour) << entry.mX;
    }
    const QImage ramp = tFactory::SonogramGradient::GetPixmap(QSize(50, 50), QStringLiteral("ignored"));
    // The ramp ignores the requested size and the style. Its 201 rows cover 0 to 1 in steps of 1 /
    // 200, so row 10 stands for 0.05 and has to match that entry of the table above.
    ASSERT_EQ(ramp.size(), QSize(1, 201));
    EXPECT_EQ(ramp.format(), QImage::Format_RGB32);
    EXPECT_EQ(ramp.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(ramp.pixelColor(0, 10), QColor(38, 0, 38));
    EXPECT_EQ(ramp.pixelColor(0, 200), QColor(255, 0, 0));
}

// ---------------------------------------------------------------- user-control meter

TEST(MeterPainters, UserControlMeterHandsAmmStylesToTheValueWidget)
{
    // At 80 x 64 the slider strip is rows 50..63 and its lit inset rows 54..59.
    struct sCase
    {
        const char* mStyle;
        QColor mStrip; // invalid: a null image and "Unknown Style"
    };
    const sCase cases[] = {
        {"AMM_VALUE_WIDGET_WITH_SLIDER_ON", QColor(0, 255, 255)},
        {"AMM_VALUE_WIDGET_WITH_SLIDER_ON_GLOW", QColor(247, 173, 52)},
        {"AMM_VALUE_WIDGET_WITH_SLIDER_OFF", QColor(0, 0, 0)},
        {"AMM_VALUE_WIDGET_WITH_SLIDER_OFF_GLOW", QColor(0, 0, 0)},
        {"AMM_VALUE_WIDGET_WITH_SLIDER_DISABLED", QColor(0, 0, 0)},
        {"AMM_VALUE_WIDGET_ON", QColor(255, 255, 255)},      // no slider: all white
        {"USER_AMM_VALUE_WIDGET_WITH_SLIDER_ON", QColor(0, 255, 255)}, // a substring, not a prefix
        {"USER_CONTROL_METER_ON", QColor()},
        {"amm_value_widget_on", QColor()},                   // words are case-sensitive
        {"", QColor()},
    };
    const QSize size(80, 64);
    for (const sCase& entry : cases)
    {
        const QString style = QLatin1String(entry.mStyle);
        QImage image;
        // The table marks a style that is not recognised by leaving its strip colour invalid, so
        // this one flag chooses the expected trace as well as the expected image.
        const bool known = entry.mStrip.isValid();
        EXPECT_TRUE(TracesOnly([&] { image = tFactory::UserControlMeter::GetPixmap(size, style); },
                               known ? std::vector<std::string>{} : std::vector<std::string>{"Unknown Style"}))
            << entry.mStyle;
        if (!known)
        {
            EXPECT_TRUE(image.isNull()) << entry.mStyle;
            // There is no image to read for an unknown style, so the pixel checks below have to be
            // skipped.
            continue;
        }
        ASSERT_EQ(image, tFactory::CreateAMMValueWidgetPixmap(size, style)) << entry.mStyle;
        // Row 10 is in the value area above the slider strip, which stays white whatever the state
        // of the slider. Row 56 on the next line falls inside the lit inset.
        EXPECT_EQ(image.pixelColor(40, 10), QColor(255, 255, 255)) << entry.mStyle;
        EXPECT_EQ(image.pixelColor(40, 56), entry.mStrip) << entry.mStyle;
    }
    // Through the factory: a known style is painted as directly; an unknown one is asked again,
    // never cached, and traces each time.
    EXPECT_EQ(tProjectGraphicsFactory::GetImage<tFactory::UserControlMeter>(size, QLatin1String(cases[0].mStyle)),
              tFactory::UserControlMeter::GetPixmap(size, QLatin1String(cases[0].mStyle)));
    Traces().Clear();
    for (int request = 0; request < 2; ++request)
    {
        EXPECT_TRUE(tProjectGraphicsFactory::GetImage<tFactory::UserControlMeter>(size, QStringLiteral("ODD")).isNull());
    }
    // TracesOnly cannot express this, because it demands exactly one of each message. Two requests
    // must give two traces, and the total on the next line rules out any others.
    EXPECT_EQ(Traces().CountErrors("Unknown Style"), 2);
    EXPECT_EQ(Traces().Errors().size(), 2u);
}

// ---------------------------------------------------------------- scales

// Whether anything is drawn on the row between the columns.
bool Drawn(const QImage& image, int row, int from = 0, int to = -1)
{
    // A negative end means the last column. Both ends are included, so Drawn(image, row) covers
    // the full width.
    to = to < 0 ? image.width() - 1 : to;
    for (int x = from; x <= to; ++x)
    {
        if (image.pixelColor(x, row).alpha() > 0)
        {
            return true;
        }
    }
    return false;
}

TEST(MeterPainters, ScaleLinesLieStrictlyInsideTheRange)
{
    // -48 to +18 dB on 200 rows: +10, 0, -10, -20 and -40 dB, no -60.
    const QImage scale = tFactory::GetMeterScale(QSize(10, 200), QStringLiteral("METER_STYLE_DEFAULT"), -12288, 4608, false);
    // The line rows are rounded to the nearest row, not truncated. On a range of 66 dB, 0 dB lies
    // 18 * 200 / 66 = 54.5 rows down and is drawn on row 55, and -10 dB lies at 84.8 and is drawn
    // on row 85.
    const int rows[] = {24, 55, 85, 115, 176};
    for (int row : rows)
    {
        // A line is black at alpha 100 on a transparent image. The rows on both sides must be
        // empty, so it is exactly one row thick and not smeared over two by antialiasing.
        EXPECT_TRUE(Near(scale.pixelColor(5, row), QColor(0, 0, 0, 100), 3)) << row;
        EXPECT_FALSE(Drawn(scale, row - 1)) << row;
        EXPECT_FALSE(Drawn(scale, row + 1)) << row;
    }
    int drawnRows = 0;
    for (int row = 0; row < 200; ++row)
    {
        drawnRows += Drawn(scale, row) ? 1 : 0;
    }
    // Counting the drawn rows catches a stray line that the five positions above would not notice,
    // such as one at -60 dB clamped to the bottom edge.
    EXPECT_EQ(drawnRows, 5);
    // A top of exactly +10 dB or a bottom of exactly -60 dB draws no line there.
    EXPECT_FALSE(Drawn(tFactory::GetMeterScale(QSize(10, 100), QStringLiteral("GR_METER"), -15360, 2560, false), 0));
    // 2600 is 40 units above +10 dB. The line then lies inside the range, 40 * 100 / 17960 = 0.2
    // rows down, and rounds to row 0, so the limit goes by gain and not by row.
    EXPECT_TRUE(Drawn(tFactory::GetMeterScale(QSize(10, 100), QStringLiteral("GR_METER"), -15360, 2600, false), 0));
    // Lines only without numbers, whatever the style.
    QImage unknown;
    // The last argument turns the numbers off. The style is only needed to choose the badges, so
    // an unknown one is neither traced nor refused here, unlike the same request with numbers at
    // the end of the next test.
    EXPECT_TRUE(TracesOnly([&] { unknown = tFactory::GetMeterScale(QSize(10, 200), QStringLiteral("ODD"), -12288, 4608, false); }, {}));
    EXPECT_TRUE(Drawn(unknown, 55));
}

TEST(MeterPainters, ScaleBadgesByStyle)
{
    // This text supplies the range and the request for numbers in the form that takes only a size
    // and a style, so it can be appended to any style name.
    const QString numerical = QStringLiteral(" Mono Min:**-12288** Max:**4608** ACTIVE_NUMERICAL_SCALE");
    // Width 6: lines only on a mono meter, badges on a stereo one.
    const QImage narrowMono = tFactory::GetMeterScale(QSize(6, 200), QStringLiteral("METER_STYLE_DEFAULT") + numerical);
    EXPECT_EQ(narrowMono,
              tFactory::GetMeterScale(QSize(6, 200), QStringLiteral("METER_STYLE_DEFAULT"), -12288, 4608, false));
    const QImage narrowStereo =
        tFactory::GetMeterScale(QSize(6, 200), QStringLiteral("METER_STEREO_STYLE_DEFAULT") + numerical);
    EXPECT_NE(narrowStereo,
              tFactory::GetMeterScale(QSize(6, 200), QStringLiteral("METER_STEREO_STYLE_DEFAULT"), -12288, 4608, false));

    // The -10 dB line is on row 85; a badge is 16 rows, below it (rows 86..101) or above (68..83).
    const QImage below = tFactory::GetMeterScale(QSize(30, 200), QStringLiteral("METER_STYLE_DEFAULT") + numerical);
    const QImage above = tFactory::GetMeterScale(QSize(30, 200), QStringLiteral("GR_METER") + numerical);
    // Row 94 is about the middle of a badge below the line and row 76 of one above it. Columns 7
    // to 9 are off the centre of the 30 columns, so they meet the badge body and avoid its digits.
    EXPECT_TRUE(Drawn(below, 94, 7, 9));
    EXPECT_FALSE(Drawn(below, 76, 7, 9));
    EXPECT_TRUE(Drawn(above, 76, 7, 9));
    EXPECT_FALSE(Drawn(above, 94, 7, 9));
    // No badge at 0 dB: the row under its line is empty beside the badges' centre.
    EXPECT_FALSE(Drawn(below, 62, 7, 9));

    // Histograms: lines inset by 20, "10" and "20" badges at both edges centred on their rows.
    const QImage histogram = tFactory::GetMeterScale(QSize(100, 200), QStringLiteral("HISTOGRAM"), -12288, 4608, true);
    // The inset leaves columns 20 to 79 for the line. The three checks keep a column or so away
    // from each end, so they do not depend on which pixel the line starts or stops at.
    EXPECT_FALSE(Drawn(histogram, 55, 0, 18));
    EXPECT_TRUE(Drawn(histogram, 55, 21, 78));
    EXPECT_FALSE(Drawn(histogram, 55, 81, 99));
    for (int row : {85, 115})
    {
        EXPECT_TRUE(Drawn(histogram, row, 2, 17)) << row;
        EXPECT_TRUE(Drawn(histogram, row, 82, 97)) << row;
        // A badge 16 rows high and centred on its line reaches about 8 rows up, so 10 rows above
        // the line must be empty. A badge placed above its line, as on GR_METER, would fail here.
        EXPECT_FALSE(Drawn(histogram, row - 10, 2, 17)) << row;
    }

    QImage unknown;
    EXPECT_TRUE(TracesOnly([&] { unknown = tFactory::GetMeterScale(QSize(10, 200), QStringLiteral("ODD"), -12288, 4608, true); },
                           {"cProjectGraphicsFactory: trying to get a meter scale for an unrecognised/non meter-type "
                            "widget! ODD"}));
    EXPECT_TRUE(unknown.isNull());
}

TEST(MeterPainters, StereoScaleIsHalfOfTheWideScale)
{
    const QString style = Side("METER_STEREO_STYLE_DEFAULT", true, -12288, 4608, "ACTIVE_NUMERICAL_SCALE");
    // The reference is the scale at twice the width of a half. Its right half starts at column 10
    // and its left half at column 0, so a badge centred on the wide scale is split between the two
    // sides.
    const QImage wide = tFactory::GetMeterScale(QSize(20, 200), style);
    EXPECT_EQ(tFactory::GetStereoMeterScale(QSize(10, 200), style), wide.copy(10, 0, 10, 200));
    EXPECT_EQ(tFactory::GetStereoMeterScale(QSize(10, 200), QStringLiteral("METER_STEREO_STYLE_DEFAULT"), false, -12288,
                                            4608, true),
              wide.copy(0, 0, 10, 200));
}

TEST(MeterPainters, ScaledMetersDrawTheScaleOverTheGradient)
{
    const QString style = Mono("METER_STYLE_DEFAULT", -12288, 4608);
    const QImage scaled = tFactory::ScaledMeter::GetPixmap(QSize(10, 200), style);
    const QImage gradient = tFactory::MeterGradient::GetPixmap(QSize(10, 200), style);
    EXPECT_EQ(scaled.format(), QImage::Format_RGB32);
    EXPECT_EQ(scaled.pixelColor(5, 54), gradient.pixelColor(5, 54));
    // The line is black at alpha 100 of 255, so about 61 percent of the gradient is left. A green
    // near 208 drops to about 126, far past the margin of 20, while row 54 just above must be
    // untouched.
    EXPECT_LT(scaled.pixelColor(5, 55).green(), gradient.pixelColor(5, 55).green() - 20);

    const QImage unlit =
        tFactory::ScaledMeter::GetPixmap(QSize(10, 200), QStringLiteral("GR_METER"), true, -12288, 4608, false);
    // Row 10 is clear of lines, as the first one on this range is on row 24, so the plain dimmed
    // gradient can be read there.
    EXPECT_TRUE(Near(unlit.pixelColor(5, 10), Dimmed(QColor(235, 32, 39))));

    const QString right = Side("METER_STEREO_STYLE_DEFAULT", true, -12288, 4608);
    const QImage stereo = tFactory::ScaledStereoMeter::GetPixmap(QSize(6, 200), right);
    const QImage half = tFactory::StereoMeterGradient::GetPixmap(QSize(6, 200), right);
    EXPECT_EQ(stereo.format(), QImage::Format_RGB32);
    EXPECT_EQ(stereo.pixelColor(3, 54), half.pixelColor(3, 54));
    EXPECT_LT(stereo.pixelColor(3, 55).green(), half.pixelColor(3, 55).green() - 20);
    // The arguments after the style are inactive, right side, minimum, maximum and numbers. Both
    // forms must agree within rounding, also on rows 54 and 55, which lie next to and on the 0 dB
    // line.
    const QImage argument = tFactory::ScaledStereoMeter::GetPixmap(QSize(6, 200), QStringLiteral("METER_STEREO_STYLE_DEFAULT"),
                                                                   false, true, -12288, 4608, false);
    for (int row : {0, 54, 55, 120, 199})
    {
        EXPECT_TRUE(Near(argument.pixelColor(3, row), stereo.pixelColor(3, row))) << row;
    }
}

TEST(MeterPainters, SeparateScaleAlignsToItsMeter)
{
    // Columns that hold text, over every row.
    const auto columns = [](const QImage& image, int& first, int& last) {
        // The starting values are out of reach on purpose. If no text is drawn, first stays at the
        // width and last at -1, and the limits checked below fail instead of passing on an empty
        // image.
        first = image.width();
        last = -1;
        for (int y = 0; y < image.height(); ++y)
        {
            for (int x = 0; x < image.width(); ++x)
            {
                if (image.pixelColor(x, y).alpha() > 0)
                {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
    };
    const QImage left = tFactory::SeparateMeterScale::GetPixmap(QSize(60, 200), Side("METER_SCALE", false, -12288, 4608));
    const QImage right = tFactory::SeparateMeterScale::GetPixmap(QSize(60, 200), Side("METER_SCALE", true, -12288, 4608));
    int first = 0;
    int last = 0;
    columns(left, first, last);
    // Labels of a LEFT scale are pushed against the right edge and those of a RIGHT scale against
    // the left edge. The other limits check that the text does not simply fill all 60 columns.
    EXPECT_GE(last, 55);
    EXPECT_GT(first, 20);
    columns(right, first, last);
    EXPECT_LE(first, 3);
    EXPECT_LT(last, 40);
    // Each label's box is 10 rows centred on its gain's row: "0" at row 55 sits in rows 50 to 59.
    EXPECT_TRUE(Drawn(right, 53));
    // Row 40 lies between two labels: the box for +10 dB is around row 24 and ends near row 28,
    // and the box for 0 dB starts at row 50.
    EXPECT_FALSE(Drawn(right, 40));
}

// ---------------------------------------------------------------- JSON meters

TEST(MeterPainters, JsonMetersFrameTheirMeter)
{
    // The range runs from -30 to +34 dB. The magenta background would show up at once if the frame
    // or the meter left a gap, and a radius of 0 gives it no corner to appear in.
    const QString object = QStringLiteral(R"({"style":"%1","min":-7680,"max":8704,"active":true,"radius":0,)"
                                          R"("borderWidth":1,"borderColour":"#606060","background":"#ff00ff"})");
    const QImage meter = tFactory::MeterJsonStyle::GetPixmap(QSize(10, 200), object.arg(QLatin1String("METER_STYLE_DEFAULT")));
    const QImage inner = tFactory::ScaledMeter::GetPixmap(QSize(10, 200), QStringLiteral("METER_STYLE_DEFAULT"), false,
                                                          -7680, 8704, false);
    ASSERT_EQ(meter.size(), QSize(10, 200));
    for (const QPoint& edge : {QPoint(0, 0), QPoint(9, 100), QPoint(5, 199), QPoint(0, 199)})
    {
        EXPECT_EQ(meter.pixelColor(edge), QColor(96, 96, 96)) << edge.x() << "," << edge.y();
    }
    for (const QPoint& point : {QPoint(1, 1), QPoint(5, 100), QPoint(8, 198)})
    {
        // The reference has the full size of 10 x 200 and is read at the same coordinates, so the
        // frame covers the meter's outermost pixels. A meter shrunk to fit inside the frame would
        // shift its lines and fail.
        EXPECT_EQ(meter.pixelColor(point), inner.pixelColor(point)) << point.x() << "," << point.y();
    }
    // A gain-reduction meter takes off the 18 dB the QML side added: scale from -12288 to 4096.
    const QImage reduction = tFactory::MeterJsonStyle::GetPixmap(QSize(10, 200), object.arg(QLatin1String("GR_METER")));
    const QImage reductionInner =
        tFactory::ScaledMeter::GetPixmap(QSize(10, 200), QStringLiteral("GR_METER"), false, -12288, 4096, false);
    // The first and the last row belong to the frame, which is one pixel wide, so the comparison
    // leaves them out.
    for (int row = 1; row < 199; ++row)
    {
        ASSERT_EQ(reduction.pixelColor(5, row), reductionInner.pixelColor(5, row)) << row;
    }
    // The routes of the other words: the gradient, the bitmap at the top-left, the stereo half.
    EXPECT_EQ(tFactory::MeterJsonStyle::GetPixmap(QSize(10, 200), object.arg(QLatin1String("PEAK_HOLD_METER"))).pixelColor(5, 5),
              tFactory::MeterGradient::GetPixmap(QSize(10, 200), QStringLiteral("PEAK_HOLD_METER"), false, -7680, 8704)
                  .pixelColor(5, 5));
    EXPECT_EQ(tFactory::MeterJsonStyle::GetPixmap(QSize(30, 300), object.arg(QLatin1String("DTE_GR"))).pixelColor(5, 5),
              QImage(QStringLiteral("://DualExpander/DTEGRMeter.png")).pixelColor(5, 5));
    // The images of the next two calls are not kept. The calls are there to show that a stereo
    // style without the stereo key, and a histogram, reach a painter that knows them and trace
    // nothing.
    Traces().Clear();
    tFactory::MeterJsonStyle::GetPixmap(QSize(30, 300), object.arg(QLatin1String("METER_STEREO_STYLE_DEFAULT")));
    tFactory::MeterJsonStyle::GetPixmap(QSize(30, 300), object.arg(QLatin1String("HISTOGRAM")));
    EXPECT_EQ(Traces().ErrorCount(), 0u);
}

TEST(MeterPainters, JsonStereoHalvesShowOnlyTheirOuterCorners)
{
    const QString object = QStringLiteral(R"({"style":"METER_STEREO_STYLE_DEFAULT","min":-7680,"max":8704,)"
                                          R"("active":true,"stereo":true,"rhs":%1,"radius":6,"borderWidth":1,)"
                                          R"("borderColour":"#606060","background":"#0000ff"})");
    const QImage right = tFactory::MeterJsonStyle::GetPixmap(QSize(20, 100), object.arg(QLatin1String("true")));
    const QImage left = tFactory::MeterJsonStyle::GetPixmap(QSize(20, 100), object.arg(QLatin1String("false")));
    // The background shows where a rounded corner cuts the frame away. The right half is rounded
    // at its two right corners, while its left edge stays square and meets the other half without
    // a gap.
    EXPECT_EQ(right.pixelColor(19, 0), QColor(0, 0, 255));
    EXPECT_EQ(right.pixelColor(19, 99), QColor(0, 0, 255));
    EXPECT_NE(right.pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(left.pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_NE(left.pixelColor(19, 0), QColor(0, 0, 255));
}

TEST(MeterPainters, JsonUnframedAndUnknownStyles)
{
    const QImage geq = tFactory::MeterJsonStyle::GetPixmap(
        QSize(8, 40), QStringLiteral(R"({"style":"GEQ_RTA_PEAK","active":false,"borderWidth":3,"background":"red"})"));
    ASSERT_EQ(geq.size(), QSize(8, 40));
    // The style takes no frame, so the red background and the border of 3 in the object must leave
    // no trace. An inactive meter of this style is transparent throughout.
    EXPECT_EQ(geq.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(geq.pixelColor(4, 20).alpha(), 0);
    EXPECT_EQ(tFactory::MeterJsonStyle::GetPixmap(QSize(8, 40), QStringLiteral(R"({"style":"GEQ_RTA_PEAK","active":true})"))
                  .pixelColor(0, 0),
              QColor(255, 0, 0));
    EXPECT_EQ(tFactory::MeterJsonStyle::GetPixmap(QSize(8, 40), QStringLiteral(R"({"style":"GEQ_RTA","active":true})"))
                  .pixelColor(7, 39),
              QColor(0, 128, 0));
    // "RTA" ignores every frame key.
    EXPECT_EQ(tFactory::MeterJsonStyle::GetPixmap(
                  QSize(20, 40), QStringLiteral(R"({"style":"RTA_PEAK","active":true,"borderWidth":4,"radius":5,)"
                                                R"("borderColour":"white","background":"blue"})")),
              tFactory::RTAMeter::GetPixmap(QSize(20, 40), QStringLiteral("RTA_PEAK"), false));

    // The empty object: no style, a magenta meter in a frame of no width.
    QImage empty;
    EXPECT_TRUE(TracesOnly([&] { empty = tFactory::MeterJsonStyle::GetPixmap(QSize(10, 10), QStringLiteral("{}")); },
                           {"Unhandled Meter Json: {}"}));
    ASSERT_EQ(empty.size(), QSize(10, 10));
    // A corner and the centre have the same colour, so neither a border nor a rounded corner is
    // drawn when the frame keys are absent.
    EXPECT_EQ(empty.pixelColor(0, 0), QColor(255, 0, 255));
    EXPECT_EQ(empty.pixelColor(5, 5), QColor(255, 0, 255));
    // Keys of the wrong type read as their defaults.
    EXPECT_EQ(tFactory::MeterJsonStyle::GetPixmap(QSize(10, 10), QStringLiteral(R"({"style":7,"active":"yes","min":1.5})")),
              empty);
}

TEST(MeterPainters, MalformedJsonGivesTwoMessagesAndNull)
{
    for (const QString& text : {QStringLiteral("{\"style\":"), QStringLiteral("not json"), QString()})
    {
        // Null before the call as well, so the check below cannot be met by an image left over
        // from the previous text.
        QImage image;
        Traces().Clear();
        image = tFactory::MeterJsonStyle::GetPixmap(QSize(10, 10), text);
        EXPECT_TRUE(image.isNull()) << text.toStdString();
        // One message describes the parse error and the other repeats the text. The wording of the
        // first depends on the parser, so it is matched only by its beginning, while the second is
        // matched with the text in full.
        EXPECT_EQ(Traces().ErrorCount(), 2u) << text.toStdString();
        EXPECT_TRUE(Traces().HasErrorContaining("JSON parse error: ")) << text.toStdString();
        EXPECT_EQ(Traces().CountErrors("Json: " + text.toStdString()), 1) << text.toStdString();
    }
}

// ---------------------------------------------------------------- empty ranges, threads

TEST(MeterPainters, EmptyAndUpsideDownRangesNeitherTrapNorPaintOutside)
{
    const QSize size(12, 60);
    // The minimum stays at -2000, so the first maximum gives a range of height 0, where a division
    // by the range would trap, and the second a range of -1000, where rows could come out negative
    // or past the end.
    for (const int max : {-2000, -3000})
    {
        SCOPED_TRACE(max);
        const char* names[] = {"METER_STYLE_DEFAULT", "METER_STEREO_STYLE_DEFAULT", "GR_METER", "HISTOGRAM",
                               "SQUARE_THRESHOLD_FOCUSED_METER", "SQUARE_THREE_COLOUR_METER"};
        for (const char* name : names)
        {
            // The numerical scale takes the longest path through the painters, with badges as well
            // as lines, so the row calculation is run for both of them.
            const QString style = Mono(name, -2000, max, "ACTIVE_NUMERICAL_SCALE");
            EXPECT_EQ(tFactory::MeterGradient::GetPixmap(size, style).size(), size) << name;
            EXPECT_EQ(tFactory::ScaledMeter::GetPixmap(size, style).size(), size) << name;
            EXPECT_EQ(tFactory::ScaledStereoMeter::GetPixmap(size, style).size(), size) << name;
            EXPECT_EQ(tFactory::SeparateMeterScale::GetPixmap(size, style).size(), size) << name;
            const QString json =
                QStringLiteral(R"({"style":"%1","min":-2000,"max":%2,"labelScale":true})").arg(QLatin1String(name)).arg(max);
            // The size is compared because a null image has size 0 x 0. The colours are left open,
            // as an empty range has no defined gain for a row.
            EXPECT_EQ(tFactory::MeterJsonStyle::GetPixmap(size, json).size(), size) << name;
        }
    }
    // Gains at the ends of their type and lengths far out of reach.
    EXPECT_EQ(tFactory::MeterJsonStyle::GetPixmap(
                  size, QStringLiteral(R"({"style":"HISTOGRAM","min":-32768,"max":32767,"labelScale":true,)"
                                       R"("radius":1e300,"borderWidth":-1e300,"borderColour":"#zz"})"))
                  .size(),
              size);
    // The minimum is too large for any integer type and the maximum is absent, so the value has to
    // be checked before it is converted.
    EXPECT_EQ(tFactory::MeterJsonStyle::GetPixmap(size, QStringLiteral(R"({"style":"METER_STYLE_DEFAULT","min":1e300})")).size(),
              size);
}

TEST(MeterPainters, EightThreadsPaintEveryStyleThroughTheFactory)
{
    using tPaint = QImage (*)(QSize, const QString&);
    // Pairs the two ways to get the same picture: through the factory, which the threads use, and
    // directly from the painter, which gives the expected image afterwards.
    struct sRequest
    {
        tPaint mThroughFactory;
        // The exact signature matters: some painters overload GetPixmap, and this pointer type
        // picks the form that takes a size and a style.
        QImage (*mDirect)(QSize, QString);
        QString mStyle;
    };
    std::vector<sRequest> requests;
    // The painter object is passed only for its type. The inner lambda captures nothing, so it
    // converts to a plain function pointer, and the painter type is fixed inside it when add is
    // instantiated.
    const auto add = [&](auto painter, const QString& style) {
        using tPainter = decltype(painter);
        requests.push_back({[](QSize size, const QString& text) { return tProjectGraphicsFactory::GetImage<tPainter>(size, text); },
                            &tPainter::GetPixmap, style});
    };
    const char* gradients[] = {"METER_STYLE_DEFAULT", "METER_STEREO_STYLE_DEFAULT", "DEFAULT_TINY_METER",
                               "DEFAULT_TINY_STEREO_METER", "HISTOGRAM", "GR_METER", "TINY_GR_METER", "GREY_METER",
                               "GREY_GR_METER", "TINY_GREY_GR_METER", "GREY_HISTOGRAM", "PEAK_HOLD_METER",
                               "PEAK_HOLD_PEAK_BAND_METER", "METER_STYLE_EDITOR_FADER_STRIP", "EDITOR_FADER_GR_METER",
                               "SQUARE_GREEN_METER", "SQUARE_RED_METER", "AMM_METER", "SQUARE_THRESHOLD_FOCUSED_METER",
                               "SQUARE_THREE_COLOUR_METER"};
    for (const char* name : gradients)
    {
        for (const char* scale : {"ACTIVE_LINE_SCALE", "INACTIVE_NUMERICAL_SCALE"})
        {
            // Nine painters for each of the 20 names and 2 scales give 360 requests, and the three
            // groups that follow add 10 more. Painters also meet names that are not their own, so
            // their fallback paths run on several threads too.
            add(tFactory::MeterBorderedBackground(), Mono(name, -12288, 4608, scale));
            add(tFactory::StereoMeterBorderedBackground(), Side(name, true, -12288, 4608, scale));
            add(tFactory::MeterGradient(), Mono(name, -12288, 4608, scale));
            add(tFactory::StereoMeterGradient(), Side(name, false, -12288, 4608, scale));
            add(tFactory::ThreeColourMeter(), Mono(name, -12288, 4608, scale));
            add(tFactory::ScaledMeter(), Mono(name, -12288, 4608, scale));
            add(tFactory::ScaledStereoMeter(), Side(name, true, -12288, 4608, scale));
            add(tFactory::SeparateMeterScale(), Side(name, false, -12288, 4608, scale));
            // The text does not use the scale word, so the same object is added twice for each
            // name. The second request repeats a size and style that the same thread has already
            // asked for, which tests the answer to a repeated request.
            add(tFactory::MeterJsonStyle(),
                QStringLiteral(R"({"style":"%1","min":-7680,"max":8704,"active":true,"labelScale":true,"radius":3,)"
                               R"("borderWidth":1,"borderColour":"#606060","background":"#000000"})")
                    .arg(QLatin1String(name)));
        }
    }
    for (const char* json : {R"({"style":"RTA_PEAK","active":true})", R"({"style":"GEQ_RTA","active":true})",
                             R"({"style":"SOURCE_EXPANDER_GR"})", R"({"style":"DTE"})"})
    {
        add(tFactory::MeterJsonStyle(), QLatin1String(json));
    }
    add(tFactory::SonogramGradient(), QStringLiteral("SONOGRAM_GRADIENT"));
    for (const char* suffix : {"_OFF", "_OFF_GLOW", "_ON", "_ON_GLOW", "_DISABLED"})
    {
        add(tFactory::UserControlMeter(), QStringLiteral("AMM_VALUE_WIDGET_WITH_SLIDER%1").arg(QLatin1String(suffix)));
    }

    constexpr int kThreads = 8;
    // Each thread asks for its own sizes, so that every thread paints.
    std::vector<std::vector<QImage>> painted(kThreads);
    // The threads only read the list of requests and append to their own inner vector. The outer
    // vector must have its full length before they start, because growing it would move the
    // entries while others write to them.
    RunOnThreadsAtOnce(kThreads, [&](int thread) {
        for (const sRequest& request : requests)
        {
            // The widths run from 20 to 27, so no two threads ask for the same size and none of
            // them can be served with a picture that another has painted.
            painted[size_t(thread)].push_back(request.mThroughFactory(QSize(20 + thread, 120), request.mStyle));
        }
    });
    for (int thread = 0; thread < kThreads; ++thread)
    {
        for (size_t i = 0; i < requests.size(); ++i)
        {
            // The direct painting runs on this thread after the others have finished, so the
            // reference cannot be disturbed by them. The index order matches because each thread
            // works through the list from front to back.
            ASSERT_EQ(painted[size_t(thread)][i], requests[i].mDirect(QSize(20 + thread, 120), requests[i].mStyle))
                << thread << " " << requests[i].mStyle.toStdString();
        }
    }
}
} // namespace

// Defined outside the unnamed namespace so that it has external linkage and can be called from
// other sources. It returns the recorder by its interface, and the tests above read the same
// object through Traces.
cEventLoggerInterface& PainterTestLogger()
{
    return Traces();
}
