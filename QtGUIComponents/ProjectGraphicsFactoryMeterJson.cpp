/*
 * Turns a meter's JSON description into its image. The text is parsed once into a plain record in
 * which bad or missing values have become defaults, so the later steps need no checks of their
 * own. The style then selects one of the factory's meter painters, and the result is usually
 * clipped into a rounded frame with a background. Styles beginning with "RTA" leave before that
 * selection, and the flat "GEQ_RTA" fills skip the frame. Text that cannot be parsed gives a null
 * image, while an unknown style gives a magenta one.
 */
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include "JVNet/Core/Trace.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The meter item's description, with the defaults of keys that are missing or of another type.
struct sJsonMeter
{
    QString mStyle;
    // The opposite of the key "active", so a description without that key is drawn inactive.
    bool mInactive;
    // Gains count 256 steps to the decibel, so 10 dB is 2560.
    GAIN mMin;
    GAIN mMax;
    bool mStereo;
    // Which half of a stereo pair this image is; it selects the half of the meter and of the
    // frame.
    bool mRight;
    bool mNumbers;
    double mBorderWidth;
    double mRadius;
    QColor mBorderColour;
    QColor mBackground;
};

// Only a JSON true gives true; a number 1 or the text "true" counts as false.
bool BoolOf(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isBool() && value.toBool();
}

// Integral numbers only; one that an int cannot hold is not read at all.
GAIN GainOf(const QJsonObject& object, const char* key)
{
    // Anything refused becomes 0: 12.5, a text, or a number beyond int. The range is tested before
    // the conversion because casting a double that does not fit an int is undefined.
    const QJsonValue value = object.value(QLatin1String(key));
    const double number = value.toDouble(0.5);
    if (!value.isDouble() || number != std::trunc(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
    {
        return 0;
    }
    return GAIN(int(number));
}

// Lengths far beyond any screen are cut down: the frame's paths are rasterised in fixed point.
double LengthOf(const QJsonObject& object, const char* key)
{
    // The limit works both ways, so 1e9 becomes 100000 and -1e9 becomes -100000. A missing key or
    // a value that is not a number gives 0.
    constexpr double kLongest = 100000;
    const double number = object.value(QLatin1String(key)).toDouble(0);
    return std::isfinite(number) ? std::min(std::max(number, -kLongest), kLongest) : 0;
}

QColor ColourOf(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // Stays an invalid QColor, whose RGB value is black, when the key is missing or its text is
    // not a colour Qt can parse.
    QColor colour;
    if (value.isString())
    {
        colour.setNamedColor(value.toString());
    }
    return colour;
}

sJsonMeter MeterOf(const QJsonObject& object)
{
    const QJsonValue style = object.value(QLatin1String("style"));
    // The values are matched to the members by position alone. The order here must follow the
    // struct: several neighbours have the same type, and swapping them would still compile.
    return {style.isString() ? style.toString() : QString(),
            !BoolOf(object, "active"),
            GainOf(object, "min"),
            GainOf(object, "max"),
            BoolOf(object, "stereo"),
            BoolOf(object, "rhs"),
            BoolOf(object, "labelScale"),
            LengthOf(object, "borderWidth"),
            LengthOf(object, "radius"),
            ColourOf(object, "borderColour"),
            ColourOf(object, "background")};
}

bool ContainsAny(const QString& style, std::initializer_list<const char*> words)
{
    for (const char* word : words)
    {
        if (style.contains(QLatin1String(word)))
        {
            return true;
        }
    }
    return false;
}

// ARGB32 keeps the alpha, so a transparent fill really is transparent.
QImage Filled(QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The meter image by its style, first match wins; framed is cleared for the images that are the
// result as they are.
QImage MeterImage(QSize size, const sJsonMeter& meter, const QString& json, bool& framed)
{
    framed = true;
    using tFactory = cProjectGraphicsFactory;
    const QString& style = meter.mStyle;
    // Must come before the gain-reduction test below: "TINY_GR_METER" contains "GR_METER" and
    // would otherwise have 18 dB taken off its range and a scale drawn on it.
    if (ContainsAny(style, {"TINY_GR_METER", "TINY_GREY_GR_METER", "TINY_METER", "PEAK_HOLD_PEAK_BAND_METER",
                            "PEAK_HOLD_METER", "AMM_METER"}))
    {
        return tFactory::MeterGradient::GetPixmap(size, style, meter.mInactive, meter.mMin, meter.mMax);
    }
    if (style.startsWith(QLatin1String("SOURCE_EXPANDER")) || style.startsWith(QLatin1String("DTE")))
    {
        // No size is passed, so the picture does not follow the size asked for; the frame places
        // it at the top left.
        return tFactory::ImageMeter::GetPixmap(style, meter.mInactive);
    }
    // The QML side adds 18 dB to every range; gain-reduction meters and histograms take it off again.
    if (style.contains(QLatin1String("GR_METER")) || style.startsWith(QLatin1String("HISTOGRAM")) ||
        style.startsWith(QLatin1String("GREY_HISTOGRAM")))
    {
        // 4608 is 18 * 256. A range of -20 to 0 dB arrives as -512 to 4608 and goes on as -5120 to
        // 0.
        return tFactory::ScaledMeter::GetPixmap(size, style, meter.mInactive, GAIN(meter.mMin - 4608),
                                                GAIN(meter.mMax - 4608), meter.mNumbers);
    }
    if (style.startsWith(QLatin1String("METER_STYLE_")))
    {
        return tFactory::ScaledMeter::GetPixmap(size, style, meter.mInactive, meter.mMin, meter.mMax, meter.mNumbers);
    }
    if (style.startsWith(QLatin1String("METER_STEREO_STYLE_")))
    {
        return tFactory::ScaledStereoMeter::GetPixmap(size, style, meter.mInactive, meter.mRight, meter.mMin,
                                                      meter.mMax, meter.mNumbers);
    }
    if (style.startsWith(QLatin1String("GEQ_RTA")))
    {
        // These fills have to go out unframed: the frame is painted on an image without alpha,
        // where the transparent one would be lost.
        framed = false;
        if (meter.mInactive)
        {
            return Filled(size, Qt::transparent);
        }
        return Filled(size, style.contains(QLatin1String("PEAK")) ? QColor(255, 0, 0) : QColor(0, 128, 0));
    }
    DEBUG_ERR_TRACE("Unhandled Meter Json: %s", qPrintable(json));
    // The framed flag is still set, so the magenta area gets the usual border and clipping.
    return Filled(size, QColor(255, 0, 255));
}

// A stereo half's frame is twice as wide, so that each half shows only its outer corners.
QImage Framed(QSize size, const sJsonMeter& meter, const QImage& image)
{
    QImage framed(size, QImage::Format_RGB32);
    // The background remains visible only outside the outer rounded corners, because the frame
    // covers the rest.
    framed.fill(meter.mBackground);
    QPainter painter(&framed);
    cDrawingUtility::SetHighQuality(painter);
    const double width = size.width();
    // For a half 30 pixels wide, the left frame spans 0 to 60 and the right one -30 to 30. The
    // image cuts both at 0 and 30, so the rounded corners on the joining side fall outside it.
    const QRectF frame = !meter.mStereo ? QRectF(0, 0, width, size.height())
                                        : QRectF(meter.mRight ? -width : 0, 0, 2 * width, size.height());
    QPainterPath outer;
    outer.addRoundedRect(frame, meter.mRadius, meter.mRadius);
    QPainterPath inner;
    inner.addRoundedRect(cDrawingUtility::ShrunkRectF(frame, meter.mBorderWidth), meter.mRadius, meter.mRadius);
    // The whole shape is filled, not just a ring, so the border colour also shows inside wherever
    // the meter image is transparent or too small.
    painter.fillPath(outer, meter.mBorderColour);
    // The clip goes on after the border is painted and confines the meter image to the inner
    // shape, rounding its corners.
    painter.setClipPath(inner, Qt::ReplaceClip);
    painter.drawImage(QPoint(0, 0), image);
    return framed;
}
} // namespace

QImage cProjectGraphicsFactory::MeterJsonStyle::GetPixmap(QSize size, QString json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toLatin1(), &error);
    if (error.error != QJsonParseError::NoError)
    {
        DEBUG_ERR_TRACE("JSON parse error: %s", qPrintable(error.errorString()));
        DEBUG_ERR_TRACE("Json: %s", qPrintable(json));
        return QImage();
    }
    // A document that is an array yields an empty object, so every value takes its default and the
    // empty style ends as the magenta image.
    const sJsonMeter meter = MeterOf(document.object());
    // Tests the beginning of the style, so "GEQ_RTA" styles do not leave here; they are handled in
    // MeterImage.
    if (meter.mStyle.startsWith(QLatin1String("RTA")))
    {
        return RTAMeter::GetPixmap(size, meter.mStyle, meter.mInactive);
    }
    bool framed = true;
    const QImage image = MeterImage(size, meter, json, framed);
    // The flag has its final value only after MeterImage has returned.
    return framed ? Framed(size, meter, image) : image;
}
