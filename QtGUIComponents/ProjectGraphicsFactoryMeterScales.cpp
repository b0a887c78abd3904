/*
 * Draws the scales of level meters and lays them over the meters' gradients. A gain is turned into
 * a pixel row by one shared calculation, so lines, badges and separate labels agree on where a
 * gain lies. Methods that get only a style take range, side and numbering from it; the others are
 * told these by the caller. A stereo half is cut from a scale drawn at double width. Scales are
 * transparent images of their own, and the scaled meters paint the gradient first and the scale on
 * top.
 */
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ColourPalette.h"
#include "QtGUIComponents/PainterHelpers.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ProjectGraphicsFactoryMeters.h"
#include "QtGUIComponents/ScaleFactor.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include "JVNet/Core/Trace.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{
using nPainterHelpers::TransparentImage;
// The scale's lines in the order they are tested, with their badges' labels (none at 0 dB).
struct sScaleLine
{
    // In steps of 1/256 dB, so 2560 is 10 dB. The badge labels carry no sign: +10 and -10 dB both
    // read "10".
    GAIN mGain;
    const char* mLabel;
};
constexpr sScaleLine kScaleLines[] = {{0, nullptr},    {2560, "10"},   {-2560, "10"},
                                      {-5120, "20"},   {-10240, "40"}, {-15360, "60"}};

// The slot of the bold 6-point font among the widget library's fonts.
constexpr int kBadgeFontSlot = 1;
// The style of the white 6-point font among the project's styles.
constexpr int kSeparateScaleFontStyle = 21;

// Prefixes are compared from the first character, so "GR_METER" does not cover "GREY_GR_METER" and
// callers list both.
bool StartsWithAny(const QString& style, std::initializer_list<const char*> prefixes)
{
    for (const char* prefix : prefixes)
    {
        if (style.startsWith(QLatin1String(prefix)))
        {
            return true;
        }
    }
    return false;
}

// Pixels from the bottom to the gain, as cScaleUtility::GetHeightFromGain counts them, but kept
// within a few heights of the scale: badges and labels are placed for gains outside the range
// too, and an empty or upside-down range puts them at the bottom.
int HeightOf(GAIN gain, GAIN min, GAIN max, int height)
{
    // Also keeps the division below from dividing by zero.
    if (max <= min)
    {
        return 0;
    }
    // With a range of -5120 to 0 and a height of 200, the gain -2560 lies 2560 * 200 / 5120 = 100
    // pixels up.
    const float pixels = std::round(float(gain - min) * (float(height) / float(max - min)));
    // Limited while still a float, since casting a value too large for an int is undefined. In a
    // range of 0 to 256 and a height of 100, the gain 2560 would be at 1000 and is held at 200.
    return int(std::min(std::max(pixels, -2.0f * height), 2.0f * height));
}

// Image rows count downwards, so the height is turned round: the lowest gain gives a row equal to
// the height, just below the last pixel, and the highest gives row 0.
int RowOf(GAIN gain, GAIN min, GAIN max, int height)
{
    return height - HeightOf(gain, min, max, height);
}

bool IsHistogram(const QString& style)
{
    return StartsWithAny(style, {"HISTOGRAM", "GREY_HISTOGRAM"});
}

// The badge of every drawn line but 0 dB, centred across the meter; gain-reduction meters put it
// above the line, the others below.
void DrawLineBadges(QPainter& painter, QSize size, const QString& style, GAIN min, GAIN max)
{
    const double s = gScaleFactor;
    // Whole pixels, so that the badge is drawn at the size it was made for.
    const int badge = int(std::lround(16 * s));
    const double left = size.width() * 0.5 - 0.5 * badge;
    const bool above = StartsWithAny(style, {"GR_METER", "GREY_GR_METER"});
    const float top = float(max) / 256;
    const float bottom = float(min) / 256;
    for (const sScaleLine& line : kScaleLines)
    {
        const float dB = float(line.mGain) / 256;
        // The same strict comparison as for the lines in GetMeterScale, so no badge appears
        // without its line. A gain exactly at either end of the range gets neither.
        if (line.mLabel == nullptr || !(bottom < dB && dB < top))
        {
            continue;
        }
        const int row = RowOf(line.mGain, min, max, size.height());
        // One scaled unit separates badge and line. At scale 1 with a 16-pixel badge and row 50,
        // the badge covers 33 to 49 above the line or 51 to 67 below it.
        const double y = above ? row - (s + badge) : row + s;
        painter.drawImage(QRectF(left, y, badge, badge),
                          cProjectGraphicsFactory::GetMeterScaleNumber(QSize(badge, badge), QLatin1String(line.mLabel)));
    }
}

// "10" and "20" at both edges of a histogram, centred on their rows, inside the range or not.
void DrawHistogramBadges(QPainter& painter, QSize size, GAIN min, GAIN max)
{
    const double s = gScaleFactor;
    const int badge = int(std::lround(16 * s));
    for (const sScaleLine& line : {sScaleLine{-2560, "10"}, sScaleLine{-5120, "20"}})
    {
        const QImage number = cProjectGraphicsFactory::GetMeterScaleNumber(QSize(badge, badge), QLatin1String(line.mLabel));
        // Half the badge's height is taken off the row to centre it: in a height of 100, a gain 40
        // pixels up lies on row 60, and a 16-pixel badge starts at 52.
        const int y = int(size.height() - (number.height() * 0.5 +
                                           HeightOf(line.mGain, min, max, size.height())));
        painter.drawImage(QPoint(int(2 * s), y), number);
        painter.drawImage(QPoint(int(size.width() - (number.width() + 2 * s)), y), number);
    }
}
} // namespace

QImage cProjectGraphicsFactory::GetMeterScale(QSize size, QString style)
{
    // Without an explicit range, both the range and the wish for numbers are read from the style,
    // and the longer overload does the drawing.
    const nMeterStyle::sRange range = nMeterStyle::RangeOf(style);
    return GetMeterScale(size, style, range.mMin, range.mMax, style.contains(QLatin1String("NUMERICAL_SCALE")));
}

QImage cProjectGraphicsFactory::GetMeterScale(QSize size, QString style, GAIN min, GAIN max, bool numbers)
{
    const double s = gScaleFactor;
    QImage image = TransparentImage(size);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    const bool histogram = IsHistogram(style);
    // Histogram lines stop short of the edges to leave room for the badges there, which take 2 +
    // 16 scaled units of the 20.
    const float inset = histogram ? float(20 * s) : 0.0f;
    const float x0 = inset;
    const float x1 = float(size.width()) - inset;
    painter.setPen(QPen(QColor(0, 0, 0, 100), s, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const float top = float(max) / 256;
    const float bottom = float(min) / 256;
    for (const sScaleLine& line : kScaleLines)
    {
        const float dB = float(line.mGain) / 256;
        // Lines on the very ends of the range are left out, as they would lie on the meter's edge.
        if (bottom < dB && dB < top)
        {
            // Half a pen below the gain's row.
            const double y = UWORD(RowOf(line.mGain, min, max, size.height())) + 0.5 * s;
            painter.drawLine(QPointF(x0, y), QPointF(x1, y));
        }
    }
    // Any style may have lines; only the numbers depend on the style being a known one.
    if (!numbers)
    {
        return image;
    }
    if (StartsWithAny(style, {"METER_STYLE_DEFAULT", "METER_STEREO_STYLE_DEFAULT", "GREY_METER", "GREY_GR_METER",
                              "GR_METER"}))
    {
        // GetStereoMeterScale asks for twice the width of one half, so 5 here admits halves from 3
        // pixels up (6 wide), while 2-pixel halves (4 wide) stay without badges. Too narrow a
        // meter keeps its lines.
        const int narrowest = style.startsWith(QLatin1String("METER_STEREO_STYLE_DEFAULT")) ? 5 : 7;
        if (size.width() >= narrowest)
        {
            DrawLineBadges(painter, size, style, min, max);
        }
        return image;
    }
    if (histogram)
    {
        DrawHistogramBadges(painter, size, min, max);
        return image;
    }
    DEBUG_ERR_TRACE(
        "cProjectGraphicsFactory: trying to get a meter scale for an unrecognised/non meter-type widget! %s",
        qPrintable(style));
    // The lines already drawn are dropped too. Drawing a null image does nothing, so a scaled
    // meter then shows its gradient alone.
    return QImage();
}

QImage cProjectGraphicsFactory::GetStereoMeterScale(QSize size, QString style)
{
    const nMeterStyle::sRange range = nMeterStyle::RangeOf(style);
    // The spaces are part of the word: a style that ends in "RIGHT" is taken for the left half.
    return GetStereoMeterScale(size, style, style.contains(QLatin1String(" RIGHT ")), range.mMin, range.mMax,
                               style.contains(QLatin1String("NUMERICAL_SCALE")));
}

QImage cProjectGraphicsFactory::GetStereoMeterScale(QSize size, QString style, bool right, GAIN min, GAIN max,
                                                    bool numbers)
{
    // Built across both halves, so that lines and badges run on from one half into the other.
    const QImage wide = GetMeterScale(QSize(2 * size.width(), size.height()), style, min, max, numbers);
    QImage image = TransparentImage(size);
    QPainter painter(&image);
    // Copies one half unscaled: with halves 30 pixels wide, the left takes columns 0 to 29 of the
    // wide scale and the right takes 30 to 59. A badge centred on the joint is thus split between
    // the two.
    painter.drawImage(QPoint(0, 0), wide, QRect(right ? size.width() : 0, 0, size.width(), size.height()));
    return image;
}

QImage cProjectGraphicsFactory::GetMeterScaleNumber(QSize size, QString text)
{
    QImage image = TransparentImage(size);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(GraphicsFactoryColour(34));
    // Half a pixel in on every side, so that the circle's smoothed edge is not cut off by the
    // image.
    painter.drawEllipse(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    // The font comes from a fixed slot and does not follow the badge's size; a larger badge has
    // the same text with more space around it.
    painter.setFont(cFontManager::Instance()->mScaledFonts[kBadgeFontSlot].mFont);
    painter.setPen(GraphicsFactoryColour(35));
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
    return image;
}

void cProjectGraphicsFactory::PaintMeterScaleNumberFromImage(QSize size, unsigned short height, QString fileName,
                                                             QPainter& painter)
{
    // The height counts from the bottom and the number is centred on it at the left edge: for a
    // size 100 high, a height of 30 and a number 12 high, it starts at 100 - 30 - 6 = 64.
    const QImage number(fileName);
    painter.drawImage(QPoint(0, int(UWORD(size.height() - height)) - number.height() / 2), number);
}

QImage cProjectGraphicsFactory::ScaledMeter::GetPixmap(QSize size, QString style)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), MeterGradient::GetPixmap(size, style));
    // The scale goes on last, so that its lines lie over the gradient. Both read the same style
    // and so work from matching settings.
    painter.drawImage(QPoint(0, 0), GetMeterScale(size, style));
    return image;
}

QImage cProjectGraphicsFactory::ScaledMeter::GetPixmap(QSize size, QString style, bool inactive, GAIN min, GAIN max,
                                                       bool numbers)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), MeterGradient::GetPixmap(size, style, inactive, min, max));
    // Gradient and scale must be given the same range, or the lines would mark the wrong levels.
    painter.drawImage(QPoint(0, 0), GetMeterScale(size, style, min, max, numbers));
    return image;
}

QImage cProjectGraphicsFactory::ScaledStereoMeter::GetPixmap(QSize size, QString style)
{
    QImage image(size, QImage::Format_RGB32);
    // On a format without alpha this is opaque black, the same ground as the mono meter's.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), StereoMeterGradient::GetPixmap(size, style));
    painter.drawImage(QPoint(0, 0), GetStereoMeterScale(size, style));
    return image;
}

QImage cProjectGraphicsFactory::ScaledStereoMeter::GetPixmap(QSize size, QString style, bool inactive, bool right,
                                                             GAIN min, GAIN max, bool numbers)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), StereoMeterGradient::GetPixmap(size, style, inactive, right, min, max));
    // Side and range go unchanged to both layers, so that gradient and scale show the same half.
    painter.drawImage(QPoint(0, 0), GetStereoMeterScale(size, style, right, min, max, numbers));
    return image;
}

QImage cProjectGraphicsFactory::SeparateMeterScale::GetPixmap(QSize size, QString style)
{
    QImage image = TransparentImage(size);
    const nMeterStyle::sRange range = nMeterStyle::RangeOf(style);
    // A scale left of its meter lines its texts up against the meter.
    const Qt::Alignment alignment = style.contains(QLatin1String("LEFT")) ? Qt::AlignRight : Qt::AlignLeft;
    // The height of one label's box, cut to whole pixels: 12 at a scale of 1.25.
    const int box = int(10 * gScaleFactor);
    QPainter painter(&image);
    painter.setFont(cProjectFontManager::Instance()->GetFontStyle(kSeparateScaleFontStyle).mFont->mFont);
    painter.setPen(Qt::white);
    // Unlike the badges, these labels carry signs and include 0. They are not tested against the
    // range: one outside it is placed beyond the scale's end, where the image cuts it off.
    for (const sScaleLine& label : {sScaleLine{2560, "+10"}, sScaleLine{0, "0"}, sScaleLine{-2560, "-10"},
                                    sScaleLine{-5120, "-20"}})
    {
        // Moves the box up by half its height to centre it on the gain's row. With a range of
        // -5120 to 2560, a height of 120 and a box of 10, the label for 0 has row 40 and starts at
        // 35.
        const int y = RowOf(label.mGain, range.mMin, range.mMax, size.height()) - box / 2;
        painter.drawText(QRect(0, y, size.width(), box), int(alignment), QLatin1String(label.mLabel));
    }
    return image;
}
