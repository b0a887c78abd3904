/*
 * Paints meter bars, their backgrounds and a sonogram colour scale into images, taking the look
 * from words in a style string and, for scaled meters, the gain range from that string or from
 * arguments. The meter gradient and bitmap painters look the style's prefix up in constant tables,
 * and gains become pixel rows through one shared conversion. Stereo halves are cut from a mono
 * image one column wider. The gradient, bitmap and user-control painters answer an unknown style
 * with a trace and a null image, so their callers must expect one.
 */
#include "QtGUIComponents/ProjectGraphicsFactoryMeters.h"
#include "QtGUIComponents/ColourPalette.h"
#include "QtGUIComponents/HeaderConstants.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectGradients.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

// A style such as "X**-5120**Y**5120" splits into X, -5120, Y and 5120, giving the range -5120 to
// 5120. Missing sections read as empty text and so as 0, which leaves a style without gains with
// the empty range 0 to 0.
nMeterStyle::sRange nMeterStyle::RangeOf(const QString& style)
{
    const QStringList sections = style.split(QStringLiteral("**"));
    return {GAIN(sections.value(1).toInt()), GAIN(sections.value(3).toInt())};
}

// The word counts wherever it stands in the style, in capitals only, so a new style name that
// happens to contain it would be painted unlit.
bool nMeterStyle::IsInactive(const QString& style)
{
    return style.contains(QLatin1String("INACTIVE"));
}

// Row 0 is the top gain, so a lower threshold gives more rows. With -5120 to 5120 on 200 rows, a
// gain unit takes 200/10240 of a row; threshold 3584 lies 1536 below the top, which makes 30 rows.
int nMeterStyle::RowsAbove(GAIN threshold, GAIN min, GAIN max, int height)
{
    if (max <= min || height <= 0)
    {
        return 0;
    }
    const float perGain = float(height) / float(max - min);
    const float rows = float(max - threshold) * perGain;
    // Clamped before the conversion: a threshold far outside the range stays a valid integer.
    return int(std::min(std::max(rows, 0.0f), float(height)));
}

namespace
{
QImage Filled(QSize size, QImage::Format format, const QColor& colour)
{
    // A new QImage holds uninitialised pixels, so the fill is what defines them. An empty size
    // gives a null image, on which the fill does nothing.
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// The mono image drawn one column wider, shifted one column left for a right half, so that
// the halves of a stereo pair overlap by a column.
QImage StereoHalf(QSize size, const QImage& mono, bool right, const QColor& fill)
{
    QImage image = Filled(size, QImage::Format_ARGB32, fill);
    QPainter painter(&image);
    // The wider image reaches every column at either offset. For a half 10 wide, mono has columns
    // 0 to 10: the left half shows 0 to 9 and the right half 1 to 10.
    painter.drawImage(QPoint(right ? -1 : 0, 0), mono);
    return image;
}

// The spaces on both sides are part of the test: RIGHT inside a longer name, or as the very last
// word with no space after it, counts as a left half.
bool IsRightHalf(const QString& style)
{
    return style.contains(QLatin1String(" RIGHT "));
}

// Names are compared from their start, not searched for, because they nest: GREY_HISTOGRAM
// contains HISTOGRAM and GREY_GR_METER contains GR_METER, yet they belong to different rows.
bool StartsWithAny(const QString& style, std::initializer_list<const char*> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&style](const char* prefix) { return style.startsWith(QLatin1String(prefix)); });
}

// The flat meters: lit and unlit colours by prefix.
struct sFlatMeter
{
    const char* mPrefix;
    QRgb mActive;
    QRgb mInactive;
};
constexpr sFlatMeter kFlatMeters[] = {
    {"SQUARE_GREEN_METER", qRgb(0, 255, 0), qRgb(0, 112, 0)},
    {"SQUARE_RED_METER", qRgb(255, 0, 0), qRgb(112, 0, 0)},
    {"AMM_METER", qRgb(0, 255, 255), qRgb(0, 0, 0)},
    // The meter widget's orange and grey square meters ask for these: flat like their kin, so they
    // never come back null.
    {"SQUARE_ORANGE_METER", qRgb(255, 128, 0), qRgb(112, 56, 0)},
    {"SQUARE_GREY_METER", qRgb(120, 120, 120), qRgb(50, 50, 50)},
};

// The gradient meters' stops by prefix; kThreeColour stands for the three-colour gradient.
struct sGradientMeter
{
    std::initializer_list<const char*> mPrefixes;
    // One stop paints the whole meter in mFirst and leaves mLast unread; two run from mFirst at
    // the top to mLast at the bottom.
    int mStops;
    QRgb mFirst;
    QRgb mLast;
};
constexpr int kThreeColour = 0;
const sGradientMeter kGradientMeters[] = {
    {{"METER_STYLE_DEFAULT", "METER_STEREO_STYLE_DEFAULT", "DEFAULT_TINY_METER", "DEFAULT_TINY_STEREO_METER"},
     kThreeColour, 0, 0},
    {{"HISTOGRAM", "GR_METER", "TINY_GR_METER"}, 1, GRAPHICS_FACTORY_RGBA[32], 0},
    {{"GREY_METER", "GREY_GR_METER", "TINY_GREY_GR_METER", "GREY_HISTOGRAM"}, 2, qRgb(90, 90, 90),
     qRgb(120, 120, 120)},
    {{"PEAK_HOLD_METER"}, 2, qRgb(255, 190, 150), qRgb(255, 255, 20)},
    {{"PEAK_HOLD_PEAK_BAND_METER"}, 2, qRgb(255, 80, 80), qRgb(255, 100, 80)},
    {{"METER_STYLE_EDITOR_FADER_STRIP"}, kThreeColour, 0, 0},
    {{"EDITOR_FADER_GR_METER"}, 1, qRgb(221, 123, 50), 0},
};

QColor WithAlpha(QRgb rgb, int alpha)
{
    // A QColor built from a QRgb ignores its alpha byte and starts opaque, so the alpha has to be
    // set separately.
    QColor colour(rgb);
    colour.setAlpha(alpha);
    return colour;
}

// Steps shared by both forms of the meter gradient; the format is the form's.
QImage MeterGradientImage(QSize size, const QString& style, bool inactive, GAIN min, GAIN max,
                          QImage::Format format)
{
    // These styles are painted in hard bands instead of a gradient, with the gains and the
    // inactive word read from the style itself.
    if (StartsWithAny(style, {"SQUARE_THRESHOLD_FOCUSED_METER", "SQUARE_THREE_COLOUR_METER"}))
    {
        return cProjectGraphicsFactory::ThreeColourMeter::GetPixmap(size, style);
    }
    // A flat meter has no scale, so the gains play no part, and the image is RGB32 whichever form
    // asked for it.
    for (const sFlatMeter& flat : kFlatMeters)
    {
        if (style.startsWith(QLatin1String(flat.mPrefix)))
        {
            return Filled(size, QImage::Format_RGB32, QColor(inactive ? flat.mInactive : flat.mActive));
        }
    }
    const auto found = std::find_if(std::begin(kGradientMeters), std::end(kGradientMeters),
                                    [&style](const sGradientMeter& meter) { return StartsWithAny(style, meter.mPrefixes); });
    // A stereo caller that gets this null image ends up with just its fill colour, since drawing a
    // null image does nothing.
    if (found == std::end(kGradientMeters))
    {
        DEBUG_ERR_TRACE("cProjectGraphicsFactory: trying to get a meter gradient for a non meter-type widget! %s",
                        qPrintable(style));
        return QImage();
    }
    // Unlit gradients reuse the lit colours at alpha 50 over black, so a channel of 255 comes out
    // at about 50.
    const int alpha = inactive ? 50 : 255;
    QLinearGradient gradient(0, 0, 0, size.height());
    if (found->mStops == kThreeColour)
    {
        cProjectGraphicsFactory::FillThreeColourMeterGradient(&gradient, size, inactive, min, max);
    }
    else
    {
        gradient.setColorAt(0, WithAlpha(found->mFirst, alpha));
        if (found->mStops == 2)
        {
            gradient.setColorAt(1, WithAlpha(found->mLast, alpha));
        }
    }
    QImage image(size, format);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    // Black goes down first because the new image is uninitialised and the unlit stops are
    // translucent; without it they would blend with whatever the memory held. The result is opaque
    // in either format.
    painter.fillRect(image.rect(), Qt::black);
    painter.fillRect(image.rect(), gradient);
    return image;
}

// The expander pages' bitmaps: active and inactive files by prefix and "DISABLED".
struct sImageMeter
{
    const char* mPrefix;
    int mDisabled; // 0 absent, 1 present, -1 either
    const char* mActive;
    const char* mInactive;
};
// First match wins, so SOURCE_EXPANDER_GR and DTE_GR stand before SOURCE_EXPANDER and DTE, which
// would otherwise take their styles. The 0 and 1 rows of a _GR prefix cover both cases between
// them, so no such style falls through to the shorter prefix.
constexpr sImageMeter kImageMeters[] = {
    {"SOURCE_EXPANDER_GR", 0, "://SourceExpander/SourceExpanderGRMeter.png",
     "://SourceExpander/SourceExpanderGRMeterInactive.png"},
    {"SOURCE_EXPANDER_GR", 1, "://SourceExpander/SourceExpanderGRMeterDisabled.png",
     "://SourceExpander/SourceExpanderGRMeterDisabledInactive.png"},
    {"SOURCE_EXPANDER", -1, "://SourceExpander/Meter_Big_On.png", "://SourceExpander/Meter_Big_Off.png"},
    {"DTE_GR", 0, "://DualExpander/DTEGRMeter.png", "://DualExpander/DTEGRMeterInactive.png"},
    {"DTE_GR", 1, "://DualExpander/DTEGRMeterDisabled.png", "://DualExpander/DTEGRMeterDisabledInactive.png"},
    {"DTE", -1, "://DualExpander/Meter_Small_On.png", "://DualExpander/Meter_Small_Off.png"},
};
} // namespace

QImage cProjectGraphicsFactory::MeterBorderedBackground::GetPixmap(QSize size, QString style)
{
    QImage image = Filled(size, QImage::Format_RGB32, Qt::black);
    QPainter painter(&image);
    if (style.contains(QLatin1String("HISTOGRAM")))
    {
        painter.fillRect(image.rect(), cProjectGradients::FS_SilverGradent().CreateBrush(QSizeF(size)));
    }
    else
    {
        painter.fillRect(image.rect(), GraphicsFactoryColour(32));
    }
    return image;
}

QImage cProjectGraphicsFactory::StereoMeterBorderedBackground::GetPixmap(QSize size, QString style)
{
    // StereoHalf needs one column more than the half it returns; at equal widths the right half's
    // last column would show the black fill.
    const QImage mono = MeterBorderedBackground::GetPixmap(QSize(size.width() + 1, size.height()), style);
    return StereoHalf(size, mono, IsRightHalf(style), Qt::black);
}

// Takes the range and the lit state from the style and hands them to the same painter as the form
// with explicit arguments. Gradients come out in RGB32 here and in ARGB32 there.
QImage cProjectGraphicsFactory::MeterGradient::GetPixmap(QSize size, QString style)
{
    const nMeterStyle::sRange range = nMeterStyle::RangeOf(style);
    return MeterGradientImage(size, style, nMeterStyle::IsInactive(style), range.mMin, range.mMax,
                              QImage::Format_RGB32);
}

QImage cProjectGraphicsFactory::MeterGradient::GetPixmap(QSize size, QString style, bool inactive, GAIN min,
                                                         GAIN max)
{
    return MeterGradientImage(size, style, inactive, min, max, QImage::Format_ARGB32);
}

QImage cProjectGraphicsFactory::StereoMeterGradient::GetPixmap(QSize size, QString style)
{
    const QImage mono = MeterGradient::GetPixmap(QSize(size.width() + 1, size.height()), style);
    // Gradients, flat fills and bands are all opaque, so this grey or transparent fill is seen
    // only when the style is unknown and the mono image is null.
    return StereoHalf(size, mono, IsRightHalf(style),
                      nMeterStyle::IsInactive(style) ? QColor(80, 80, 80) : QColor(Qt::transparent));
}

QImage cProjectGraphicsFactory::StereoMeterGradient::GetPixmap(QSize size, QString style, bool inactive,
                                                               bool right, GAIN min, GAIN max)
{
    const QImage mono = MeterGradient::GetPixmap(QSize(size.width() + 1, size.height()), style, inactive, min, max);
    return StereoHalf(size, mono, right, inactive ? QColor(80, 80, 80) : QColor(Qt::transparent));
}

void cProjectGraphicsFactory::FillThreeColourMeterGradient(QLinearGradient* gradient, QSize size, QString style)
{
    const nMeterStyle::sRange range = nMeterStyle::RangeOf(style);
    FillThreeColourMeterGradient(gradient, size, nMeterStyle::IsInactive(style), range.mMin, range.mMax);
}

void cProjectGraphicsFactory::FillThreeColourMeterGradient(QLinearGradient* gradient, QSize size, bool inactive,
                                                           GAIN min, GAIN max)
{
    const int height = size.height();
    const int alpha = inactive ? 50 : 255;
    // Stops sit on whole pixel rows. With -5120 to 5120 on 200 rows, gain 384 lies 92.5 rows down,
    // truncated to 92, so its stop is at 0.46. A height of 0 gives 0 instead of a division by
    // zero.
    const auto at = [&](GAIN threshold) {
        return height > 0 ? double(nMeterStyle::RowsAbove(threshold, min, max, height)) / height : 0.0;
    };
    // Red above 15 dB, orange from 14 dB, amber down to 1.5 dB, green below 0.5 dB.
    gradient->setColorAt(0, QColor(255, 0, 0, alpha));
    // The order of these calls matters when stops coincide, because a stop set at an occupied
    // position replaces the one there. With an empty range all four land on 0, the green set last
    // wins, and the meter runs from green to darker green.
    gradient->setColorAt(at(3840), QColor(255, 0, 40, alpha));
    gradient->setColorAt(at(3584), QColor(251, 127, 21, alpha));
    gradient->setColorAt(at(384), QColor(255, 175, 3, alpha));
    gradient->setColorAt(at(128), QColor(15, 210, 40, alpha));
    gradient->setColorAt(1, QColor(5, 130, 25, alpha));
}

QImage cProjectGraphicsFactory::ThreeColourMeter::GetPixmap(QSize size, QString style)
{
    // The gain where yellow gives way to green; red starts at 3584 for both kinds of meter.
    const GAIN lower = style.startsWith(QLatin1String("SQUARE_THRESHOLD_FOCUSED_METER")) ? 0 : 768;
    const nMeterStyle::sRange range = nMeterStyle::RangeOf(style);
    const int height = size.height();
    // With -5120 to 5120 on 200 rows, red takes 30 rows, gain 768 lies 85 rows down, green takes
    // the remaining 115 and yellow 85 - 30 = 55. Yellow cannot go negative, as a lower threshold
    // never has fewer rows above it. An empty range makes the whole meter green.
    const int red = nMeterStyle::RowsAbove(3584, range.mMin, range.mMax, height);
    const int green = height - nMeterStyle::RowsAbove(lower, range.mMin, range.mMax, height);
    const bool inactive = nMeterStyle::IsInactive(style);
    // The unlit yellow is 111 in red, not 112.
    const QColor greenColour = inactive ? QColor(0, 112, 0) : QColor(0, 255, 0);
    const QColor yellowColour = inactive ? QColor(111, 112, 0) : QColor(255, 255, 0);
    const QColor redColour = inactive ? QColor(112, 0, 0) : QColor(255, 0, 0);
    return GetThreeColourPixmap(size, greenColour, yellowColour, redColour, red, height - green,
                                (height - green) - red, green);
}

QImage cProjectGraphicsFactory::GetThreeColourPixmap(QSize size, QColor low, QColor mid, QColor high, int highRows,
                                                     int lowTop, int midRows, int lowRows)
{
    // Rows that no band reaches keep the low colour. Later bands paint over earlier ones, so
    // lowTop should equal highRows + midRows, as it does for ThreeColourMeter, or the low band
    // will leave a gap or cover part of the middle.
    QImage image = Filled(size, QImage::Format_ARGB32, low);
    QPainter painter(&image);
    // Bands of no rows or beyond the image are clipped away by the painter.
    const int width = size.width();
    painter.fillRect(QRect(0, 0, width, std::max(highRows, 0)), high);
    painter.fillRect(QRect(0, highRows, width, std::max(midRows, 0)), mid);
    painter.fillRect(QRect(0, lowTop, width, std::max(lowRows, 0)), low);
    return image;
}

QImage cProjectGraphicsFactory::ImageMeter::GetPixmap(QString style, bool inactive)
{
    const bool disabled = style.contains(QLatin1String("DISABLED"));
    for (const sImageMeter& meter : kImageMeters)
    {
        // For "DTE_GR DISABLED" the first DTE_GR row is passed over because it wants the word
        // absent, and the second supplies the file. Rows with -1 skip that test.
        if (style.startsWith(QLatin1String(meter.mPrefix)) && (meter.mDisabled < 0 || (meter.mDisabled == 1) == disabled))
        {
            // The image keeps the file's own pixel size, and is null if the file cannot be read.
            return QImage(QLatin1String(inactive ? meter.mInactive : meter.mActive));
        }
    }
    DEBUG_ERR_TRACE("Unhandled ImageMeter");
    return QImage();
}

QImage cProjectGraphicsFactory::RTAMeter::GetPixmap(QSize size, QString style, bool inactive)
{
    const bool peak = style.contains(QLatin1String("PEAK"));
    const QRgb colour = peak ? qRgb(255, 100, 80) : qRgb(255, 200, 0);
    // An unlit peak meter keeps its colour at half strength, while any other unlit meter is fully
    // clear but still of the requested size.
    if (inactive)
    {
        return Filled(size, QImage::Format_ARGB32, peak ? WithAlpha(colour, 128) : QColor(Qt::transparent));
    }
    QImage image = Filled(size, QImage::Format_ARGB32, WithAlpha(colour, 128));
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect((size.width() - 5) / 2, 0, 5, size.height()), QColor(colour));
    return image;
}

QImage cProjectGraphicsFactory::UserControlMeter::GetPixmap(QSize size, QString style)
{
    if (style.contains(AMM_VALUE_WIDGET))
    {
        return CreateAMMValueWidgetPixmap(size, style);
    }
    DEBUG_ERR_TRACE("Unknown Style");
    return QImage();
}

QImage cProjectGraphicsFactory::SonogramGradient::GetPixmap(QSize, QString)
{
    // The requested size and style are ignored: the strip is always one pixel wide, with row 0 at
    // value 0 (black), row 200 at value 1 (red) and steps of 0.005 between.
    QImage image(1, 201, QImage::Format_RGB32);
    for (int row = 0; row <= 200; ++row)
    {
        image.setPixelColor(0, row, cProjectUIUtility::GetSonogramColour(row / 200.0));
    }
    return image;
}

// Linear pieces that meet at their ends: black at 0, dark purple at 0.1, blue at 0.2, cyan at 0.4,
// green at 0.6, yellow at 0.75 and red from 1 up. For 0.3, green is 0.1 * 5 = 0.5 and blue is 1,
// which gives (0, 127, 255). Values below 0 stay black.
QColor cProjectUIUtility::GetSonogramColour(double x)
{
    double red = 0;
    double green = 0;
    double blue = 0;
    if (x <= 0)
    {
    }
    else if (x < 0.1)
    {
        red = x * 10 * 0.3;
        blue = red;
    }
    else if (x < 0.2)
    {
        const double u = x - 0.1;
        red = -10 * u * 0.3 + 0.3;
        blue = 10 * u * 0.7 + 0.3;
    }
    else if (x < 0.4)
    {
        green = (x - 0.2) * 5;
        blue = 1;
    }
    else if (x < 0.6)
    {
        green = 1;
        // The divisor is a double, so the slope is -5: blue falls from 1 at 0.4 through 0.5 at 0.5
        // to 0 at 0.6.
        blue = (x - 0.4) * (-1 / (0.6 - 0.4)) + 1;
    }
    else if (x < 0.75)
    {
        red = (x - 0.6) * (1 / (0.75 - 0.6));
        green = 1;
    }
    else if (x < 1)
    {
        red = 1;
        green = (x - 0.75) * (-4) + 1;
    }
    else
    {
        red = 1;
    }
    // Rounding at the end of a piece can leave a channel just outside 0 to 1, and QColor is
    // invalid outside 0 to 255, so the value is clamped before it is scaled and truncated.
    const auto channel = [](double value) { return int(std::min(std::max(value, 0.0), 1.0) * 255); };
    return QColor(channel(red), channel(green), channel(blue));
}
