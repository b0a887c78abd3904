/*
 * Paints the value box, the automixer-style AMM value box, the pan control and the rotary's track
 * and knob as images of the size asked for. Each GetPixmap picks its variant by testing the style
 * string for words, so a word counts wherever it stands and its case matters. The value box is
 * built from filled rounded shapes, its colour chosen by ValueColour and its measures scaled by
 * ValueScale. The pan and rotary pictures come from SVG resources through RenderSvg. Nothing is
 * kept between calls, and later layers cover earlier ones, so the order of drawing decides the
 * result.
 */
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ColourPalette.h"
#include "QtGUIComponents/HeaderConstants.h"

#include "QtGUIComponents/HighDpiFactor.h"
#include "QtGUIComponents/PainterHelpers.h"
#include "QtGUIComponents/ScaleFactor.h"
#include "QtGUIComponents/ThemeColours.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>

namespace
{
using nPainterHelpers::TransparentImage;
using nPainterHelpers::HighlightColour;
using nPainterHelpers::FillRounded;
// A renderer per call: the painters run on several threads at once. A missing file draws nothing.
void RenderSvg(QPainter& painter, const QString& path, QSize size)
{
    QSvgRenderer renderer(path);
    if (renderer.isValid())
    {
        // The target rectangle is the whole requested size, so a graphic with other proportions is
        // stretched to fill it.
        renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    }
}

QImage SvgImage(QSize size, const QString& path)
{
    QImage image = TransparentImage(size);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    RenderSvg(painter, path, size);
    return image;
}

// The value box's colour words, tested in this order: a word that holds another comes first.
struct sBandColour
{
    const char* mWord;
    QRgb mColour;
};
// Band n of PEQ uses palette entry 14 + n and band n of NEQ12 entry 18 + n, so NEQ12_12_BAND takes
// entry 30. The plain colour words stand last, so a band word in the same style wins over them.
constexpr sBandColour kValueColours[] = {
    {"PEQ_BAND_1", GRAPHICS_FACTORY_RGBA[15]},    {"PEQ_BAND_2", GRAPHICS_FACTORY_RGBA[16]},
    {"PEQ_BAND_3", GRAPHICS_FACTORY_RGBA[17]},    {"PEQ_BAND_4", GRAPHICS_FACTORY_RGBA[18]},
    {"HPF_BAND", GRAPHICS_FACTORY_RGBA[13]},       {"LPF_BAND", GRAPHICS_FACTORY_RGBA[14]},
    {"NEQ12_1_BAND", GRAPHICS_FACTORY_RGBA[19]},   {"NEQ12_2_BAND", GRAPHICS_FACTORY_RGBA[20]},
    {"NEQ12_3_BAND", GRAPHICS_FACTORY_RGBA[21]},    {"NEQ12_4_BAND", GRAPHICS_FACTORY_RGBA[22]},
    {"NEQ12_5_BAND", GRAPHICS_FACTORY_RGBA[23]},   {"NEQ12_6_BAND", GRAPHICS_FACTORY_RGBA[24]},
    {"NEQ12_7_BAND", GRAPHICS_FACTORY_RGBA[25]},   {"NEQ12_8_BAND", GRAPHICS_FACTORY_RGBA[26]},
    {"NEQ12_9_BAND", GRAPHICS_FACTORY_RGBA[27]},  {"NEQ12_10_BAND", GRAPHICS_FACTORY_RGBA[28]},
    {"NEQ12_11_BAND", GRAPHICS_FACTORY_RGBA[29]}, {"NEQ12_12_BAND", GRAPHICS_FACTORY_RGBA[30]},
    {"GREEN", qRgb(141, 198, 63)},         {"RED", qRgb(237, 28, 36)},
    {"YELLOW", qRgb(255, 255, 0)},
};
// Adding or removing a row stops the build until this count is changed with it.
static_assert(sizeof(kValueColours) / sizeof(kValueColours[0]) == 21, "one row per colour word");

// Three stages decide the colour: the first matching table row, then a custom colour only if no
// row matched, then the disabled grey over either. "CUSTOM_RED" therefore takes the table's red,
// while "CUSTOM_#FF8800" reaches the custom branch. A style with none of the words keeps the grey
// 80.
QColor ValueColour(const QString& style)
{
    QColor colour(80, 80, 80);
    bool matched = false;
    for (const sBandColour& entry : kValueColours)
    {
        if (style.contains(QLatin1String(entry.mWord)))
        {
            colour = QColor(entry.mColour);
            matched = true;
            break;
        }
    }
    const QLatin1String custom("CUSTOM_");
    if (!matched && style.contains(QLatin1String("CUSTOM")))
    {
        // Read as QColor reads a name; "CUSTOM" without its "_" names nothing: invalid.
        const int at = style.indexOf(custom);
        // The name runs from behind the underscore to the end of the style, so the custom colour
        // must be the last thing in it.
        colour = at >= 0 ? QColor(style.mid(at + custom.size())) : QColor();
    }
    if (style.contains(QLatin1String("DISABLED")))
    {
        // Tested last and outside the other branches, so it replaces even a band or custom colour.
        colour = QColor(50, 50, 50);
    }
    return colour;
}

// The value box's own scale: the drawing scale only where Qt scales the screen itself.
double ValueScale()
{
    const double ratio = PrimaryScreenDevicePixelRatio();
    const double factor = PrimaryScreenHighDpiFactor();
    // With a ratio of 2 and a factor of 1 the result is 2 and gScaleFactor plays no part; with
    // both at 2 and gScaleFactor at 1.5 it is 1.5.
    return factor != 1.0 ? gScaleFactor * ratio / factor : ratio / factor;
}

} // namespace

QImage cProjectGraphicsFactory::ValueWidgetBase::GetPixmap(QSize size, QString style)
{
    if (style.contains(AMM_VALUE_WIDGET))
    {
        return CreateAMMValueWidgetPixmap(size, style);
    }
    QImage image = TransparentImage(size);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    const double v = ValueScale();
    const int w = size.width();
    const int h = size.height();
    if (style.contains(QLatin1String("_ACTIVE")))
    {
        // Painted over the full area first; the smaller frame laid on top leaves it showing only
        // as a rim.
        FillRounded(painter, QRectF(0, 0, w, h), 12 * v, HighlightColour());
    }
    const QColor colour = ValueColour(style);
    const QRectF frame = cDrawingUtility::ShrunkRectF(QRectF(0, 0, w, h), 5 * v);
    FillRounded(painter, frame, 7 * v, colour);
    // The black inner shape leaves the colour visible as a thin border round the box.
    FillRounded(painter, cDrawingUtility::ShrunkRectF(frame, 2 * v), 6 * v, Qt::black);

    const int q = int(std::floor(7 * v));
    // The clip cuts the next fill down to a coloured band with rounded upper corners and a
    // straight lower edge. With v at 1 the fill starts at 7 and the clip ends at 15, giving a band
    // 8 high, or 24 high for a LABEL style.
    painter.setClipRect(QRectF(0, 0, w, (style.contains(QLatin1String("LABEL")) ? 31 : 15) * v));
    FillRounded(painter, QRectF(q, q, w - 2 * q, h - 2 * q), 5 * v, colour);
    return image;
}

QImage cProjectGraphicsFactory::CreateAMMValueWidgetPixmap(QSize size, QString style)
{
    QImage image = TransparentImage(size);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    const int w = size.width();
    const double h = size.height();
    const bool slider = style.contains(QLatin1String("WITH_SLIDER"));
    // The fractions are thirty-seconds of the height. At a height of 32 the white field takes 23,
    // a gap of 2 stays unpainted, and the black strip fills the last 7; the lit bar, inset by 2,
    // is then 3 high.
    painter.fillRect(QRectF(0, 0, w, slider ? 0.71875 * h : h), Qt::white);
    if (slider)
    {
        const double strip = 0.21875 * h;
        painter.fillRect(QRectF(0, h - strip, w, strip), Qt::black);
        if (style.contains(QLatin1String("ON")))
        {
            const double m = 0.0625 * h;
            const QColor lit = style.contains(QLatin1String("GLOW")) ? HighlightColour() : QColor(0, 255, 255);
            painter.fillRect(QRectF(m, h - strip + m, w - 2 * m, strip - 2 * m), lit);
        }
    }
    return image;
}

QImage cProjectGraphicsFactory::PanWidgetBase::GetPixmap(QSize size, QString style)
{
    QImage image = TransparentImage(size);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    RenderSvg(painter,
              style.contains(QLatin1String("NO_LR")) ? QStringLiteral(":/ProjectGraphics/Pan.svg")
                                                     : QStringLiteral(":/ProjectGraphics/Pan_LR.svg"),
              size);
    // Everything after the first '#' is taken as the colour, so the tint must close the style:
    // "#FF0000" at the end gives "FF0000".
    const int hash = style.indexOf(QLatin1Char('#'));
    const QString tint = hash >= 0 ? style.mid(hash + 1) : QString();
    if (!tint.isEmpty())
    {
        // The copy keeps the graphic's alpha and takes the colour; laid over, it tints.
        QImage tinted = image.copy();
        {
            // The inner block ends this painter before the finished copy is drawn onto the image.
            QPainter tintPainter(&tinted);
            tintPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tintPainter.fillRect(tinted.rect(), QColor(QLatin1Char('#') + tint));
        }
        painter.setCompositionMode(QPainter::CompositionMode_Overlay);
        painter.drawImage(0, 0, tinted);
    }
    // The highlight is the default; only INACTIVE leaves it out.
    if (!style.contains(QLatin1String("INACTIVE")))
    {
        RenderSvg(painter, QStringLiteral(":/ProjectGraphics/PanHighlight.svg"), size);
    }
    return image;
}

QImage cProjectGraphicsFactory::Rotary::GetPixmap(QSize size, QString)
{
    return SvgImage(size, QStringLiteral(":/ProjectGraphics/Rotary_Track.svg"));
}

QImage cProjectGraphicsFactory::RotaryDial::GetPixmap(QSize size, QString style)
{
    // The asterisks belong to the word, so the letters ON inside another word do not light the
    // knob.
    const bool on = style.contains(QLatin1String("*ON*"));
    return SvgImage(size, on ? QStringLiteral(":/ProjectGraphics/Rotary_Knob_Active.svg")
                             : QStringLiteral(":/ProjectGraphics/Rotary_Knob.svg"));
}
