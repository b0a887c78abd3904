/*
 * Paints the knob, the slot and the background of a fader, each into a new image whose look is
 * read from the style string. For a slot, the first table row whose prefix starts the style gives
 * width, kind and colours; the painter of that kind draws it and hands back its main shape, which
 * is then tinted unless the style says INACTIVE. The background can carry the editor's scale,
 * whose measures are numbers embedded in the style. The foam texture is the only thing loaded once
 * and kept between calls.
 */
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/FaderStyleNames.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/PainterHelpers.h"
#include "QtGUIComponents/ProjectGradients.h"
#include "QtGUIComponents/ScaleFactor.h"
#include "QtGUIComponents/ThemeColours.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace
{
using nPainterHelpers::TransparentImage;
using nPainterHelpers::HighlightColour;
constexpr QLatin1String kEditorFader = nFaderStyleNames::FADER_STYLE_EDITOR_FADER;
// The alpha of 170 lets about a third of the painted skin show through the orange.
const QColor kActiveOverlay(255, 165, 0, 170);
// The slot of the 24-point regular font.
constexpr int kFont24Regular = 28;

// A width in scaled pixels, computed in double and used in single precision.
float Scaled(double length)
{
    return float(length * gScaleFactor);
}

// The width is used as given, so callers scale it themselves where it should grow with the
// display; a plain 1 stays one pixel. Square caps lengthen an open line by half the pen width at
// each end.
QPen Pen(const QBrush& brush, double width)
{
    return QPen(brush, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The black foam texture, read once; null when the art is missing (nothing is drawn then).
const QImage& FoamTexture()
{
    static std::once_flag once;
    static QImage texture;
    // Concurrent first callers wait here until the image is loaded, and later calls only read it.
    // A failed load is not tried again.
    std::call_once(once, [] { texture = QImage(QStringLiteral(":/Textures/Black_Foam_30x260.png")); });
    return texture;
}

void PaintEditorKnob(QImage& image)
{
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    QSvgRenderer renderer(QStringLiteral(":/Faders/Editor_Fader_knob.svg"));
    if (!renderer.isValid())
    {
        // Without readable art the knob stays fully transparent.
        return;
    }
    // Fits the art into the image without distorting it: art of 50 x 100 in an image of 40 x 60
    // becomes 30 x 60, and the spare 10 pixels of width are left to the centring below.
    QRectF target(QPointF(0, 0), QSizeF(renderer.defaultSize()).scaled(QSizeF(image.size()), Qt::KeepAspectRatio));
    cDrawingUtility::CentreRectInRect(target, QRectF(image.rect()));
    renderer.render(&painter, target);
}

// How a skin draws its slot.
enum class eSlotKind
{
    FILLED,   // rounded, filled, maybe outlined
    TEXTURED, // rounded, the foam texture inside, outlined, a centre line
    // The two grooves and the capsule take only their width from the table; their colours are
    // fixed in their painters, and each has a narrower indicator bar inside.
    GROOVE,
    CAPSULE,
    OVERVIEW_GROOVE,
    OUTLINE, // an outlined rectangle
};

struct sSlotSkin
{
    const char* mPrefix;
    double mWidth; // in scaled pixels
    eSlotKind mKind;
    // Read for FILLED slots only.
    QRgb mFill;
    // Read for FILLED, TEXTURED and OUTLINE slots, but only FILLED tests for 0; the other two
    // stroke with whatever colour is given.
    QRgb mOutline; // 0: none
    // The first column of the foam texture to be shown, for TEXTURED slots; the columns to its
    // left are skipped.
    int mTextureColumn;
};

constexpr QRgb kNoOutline = 0;
constexpr QRgb kWhite60 = qRgba(255, 255, 255, 60);

// First matching prefix wins; the last row is the default.
constexpr sSlotSkin kSlotSkins[] = {
    {nFaderStyleNames::FADER_STYLE_DEFAULT.latin1(), 6, eSlotKind::FILLED, qRgb(0, 0, 0), kNoOutline, 0},
    {nFaderStyleNames::FADER_STYLE_FX.latin1(), 6, eSlotKind::FILLED, qRgb(115, 115, 115), kNoOutline, 0},
    {nFaderStyleNames::SIMPLE_OVERVIEW_FADER.latin1(), 1, eSlotKind::FILLED, qRgba(0, 0, 0, 150), kNoOutline, 0},
    {nFaderStyleNames::BACK_IN_BLACK_EDITOR_FADER.latin1(), 4, eSlotKind::TEXTURED, 0, kWhite60, 2},
    {nFaderStyleNames::BACK_IN_BLACK_FADER.latin1(), 6, eSlotKind::TEXTURED, 0, kWhite60, 5},
    {nFaderStyleNames::BACK_IN_BLACK_OVERVIEW_FADER.latin1(), 3, eSlotKind::FILLED, qRgb(0, 0, 0), kWhite60, 0},
    {nFaderStyleNames::BRUSHED_ALU_FADER.latin1(), 6, eSlotKind::FILLED, qRgb(0, 0, 0), qRgba(255, 255, 255, 150), 0},
    {nFaderStyleNames::BRUSHED_ALU_EDITOR_FADER.latin1(), 4, eSlotKind::FILLED, qRgb(0, 0, 0), qRgba(255, 255, 255, 150), 0},
    {nFaderStyleNames::BRUSHED_ALU_OVERVIEW_FADER.latin1(), 2, eSlotKind::FILLED, qRgb(0, 0, 0), qRgba(0, 0, 0, 150), 0},
    {nFaderStyleNames::PLASTIC_ALIEN_FADER.latin1(), 18, eSlotKind::GROOVE, 0, 0, 0},
    {nFaderStyleNames::BAD_SCIENCE_FADER.latin1(), 18, eSlotKind::CAPSULE, 0, 0, 0},
    {nFaderStyleNames::BAD_SCIENCE_EDITOR_FADER.latin1(), 10, eSlotKind::CAPSULE, 0, 0, 0},
    {nFaderStyleNames::PLASTIC_ALIEN_OVERVIEW_FADER.latin1(), 6, eSlotKind::OVERVIEW_GROOVE, 0, 0, 0},
    {nFaderStyleNames::BAD_SCIENCE_OVERVIEW_FADER.latin1(), 6, eSlotKind::OVERVIEW_GROOVE, 0, 0, 0},
    {nFaderStyleNames::MINORITY_REPORT_FADER.latin1(), 5, eSlotKind::OUTLINE, 0, qRgb(15, 15, 15), 0},
    {nFaderStyleNames::MINORITY_REPORT_EDITOR_FADER.latin1(), 3, eSlotKind::OUTLINE, 0, qRgb(15, 15, 15), 0},
    {nFaderStyleNames::MINORITY_REPORT_OVERVIEW_FADER.latin1(), 3, eSlotKind::OUTLINE, 0, qRgb(15, 15, 15), 0},
    {nFaderStyleNames::FADER_STYLE_EDITOR_FADER.latin1(), 3, eSlotKind::OUTLINE, 0, qRgba(0, 0, 0, 0), 0},
};
// Adding or removing a row means changing this number too. It guards the count alone, not the
// order or the spelling of the prefixes.
static_assert(sizeof(kSlotSkins) / sizeof(kSlotSkins[0]) == 18, "one row per skin prefix");

// Returns a reference into the static table, so it stays valid after the call. Where one prefix
// begins with another, the longer one has to stand first to be reached.
const sSlotSkin& SlotSkin(const QString& style)
{
    for (const sSlotSkin& skin : kSlotSkins)
    {
        if (style.startsWith(QLatin1String(skin.mPrefix)))
        {
            return skin;
        }
    }
    DEBUG_ERR_TRACE("Unhandled Fader Style: %s", qPrintable(style));
    // An unmatched style is drawn like the first row: 6 scaled pixels wide, filled black and
    // without an outline.
    return kSlotSkins[0];
}

// The geometry every slot kind shares: centre column c, slot width W, image size.
struct sSlot
{
    // Kept as a double because an odd image width puts the centre on a half pixel: 25 gives 12.5.
    double mCentre;
    float mWidth;
    int mW;
    int mH;

    // The half pixel at the top and the height less one put a one-pixel stroke on whole rows: for
    // a height of 100 the edges are at 0.5 and 99.5, and the stroke covers 0 to 100.
    QRectF Rect() const { return QRectF(mCentre - mWidth / 2, 0.5, mWidth, mH - 1); }
    QPainterPath Rounded() const
    {
        QPainterPath path;
        // A radius of half the width turns both ends into half circles.
        path.addRoundedRect(Rect(), mWidth / 2, mWidth / 2);
        return path;
    }
};

QPainterPath RectPath(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QPainterPath PaintFilled(QPainter& painter, const sSlot& slot, const sSlotSkin& skin)
{
    const QPainterPath path = slot.Rounded();
    painter.fillPath(path, QColor::fromRgba(skin.mFill));
    if (skin.mOutline != kNoOutline)
    {
        painter.strokePath(path, Pen(QColor::fromRgba(skin.mOutline), 1));
    }
    return path;
}

QPainterPath PaintTextured(QPainter& painter, const sSlot& slot, const sSlotSkin& skin)
{
    const QPainterPath path = slot.Rounded();
    const QImage& texture = FoamTexture();
    if (!texture.isNull())
    {
        // The texture is a rectangle, so it is clipped to the rounded shape.
        painter.setClipPath(path);
        const int column = skin.mTextureColumn;
        // Drawn unscaled from the left edge of the image, not of the slot: with column 5, image
        // column x shows texture column x + 5.
        painter.drawImage(QPointF(0, 0), texture, QRectF(column, 0, texture.width() - column, texture.height()));
        // The clip must be off before the outline is stroked, or the half of the stroke outside
        // the path would be cut away.
        painter.setClipping(false);
    }
    painter.strokePath(path, Pen(QColor::fromRgba(skin.mOutline), 1));
    painter.setPen(Pen(Qt::black, 1));
    // Runs between the centres of the two rounded ends, half a slot width from top and bottom.
    painter.drawLine(QPointF(slot.mCentre, slot.mWidth / 2), QPointF(slot.mW / 2, slot.mH - slot.mWidth / 2));
    return path;
}

QPainterPath PaintGroove(QPainter& painter, const sSlot& slot)
{
    const double left = slot.mCentre - slot.mWidth / 2;
    // A soft dark edge all round comes first; the black line on top and the pale one at the bottom
    // then go over it and make the groove look sunken.
    painter.strokePath(RectPath(QRectF(left, 0.5, slot.mWidth, slot.mH - 2)), Pen(QColor(0, 0, 0, 128), 2));
    painter.strokePath(RectPath(QRectF(left, 0.5, slot.mWidth, 1)), Pen(Qt::black, 1));
    painter.strokePath(RectPath(QRectF(left, slot.mH - 1, slot.mWidth, 1)), Pen(QColor(255, 255, 255, 100), 1));
    const float indicator = Scaled(8);
    // At scale 1 and a height of 100 the bar is 8 wide and runs from 5.5 to 94.5. This bar, and
    // not the groove, is returned, so the active tint colours the bar alone.
    const QPainterPath path = RectPath(
        QRectF(slot.mCentre - indicator / 2, 5.5 * gScaleFactor, indicator, slot.mH - 11 * gScaleFactor));
    painter.fillPath(path, QColor(0, 0, 0, 200));
    painter.strokePath(path, Pen(QColor(255, 255, 255, 50), 1));
    return path;
}

QPainterPath PaintCapsule(QPainter& painter, const sSlot& slot)
{
    const float radius = slot.mWidth / 2;
    const double c = slot.mCentre;
    const int h = slot.mH;
    QPainterPath body;
    body.addRoundedRect(QRectF(c - radius, 0.5, slot.mWidth, h - 2), radius, radius);
    painter.strokePath(body, Pen(QColor(0, 0, 0, 100), 2));

    // The arcs take a whole radius, so a fraction is dropped: a slot 22.5 wide has a radius of
    // 11.25 and arcs of 11.
    const int arcRadius = int(radius);
    QPainterPath top;
    top.moveTo(c - radius, 0.5 + radius);
    cDrawingUtility::DrawClockwiseQuarterEllipse(top, cDrawingUtility::UPPER_LEFT, arcRadius);
    cDrawingUtility::DrawClockwiseQuarterEllipse(top, cDrawingUtility::UPPER_RIGHT, arcRadius);
    painter.strokePath(top, Pen(QColor(0, 0, 0, 150), 1));
    QPainterPath bottom;
    bottom.moveTo(c + radius + 1, h - (0.5 + radius));
    cDrawingUtility::DrawClockwiseQuarterEllipse(bottom, cDrawingUtility::LOWER_RIGHT, arcRadius);
    cDrawingUtility::DrawClockwiseQuarterEllipse(bottom, cDrawingUtility::LOWER_LEFT, arcRadius);
    painter.strokePath(bottom, Pen(QColor(255, 255, 255, 50), 1));

    const float indicator = Scaled(4);
    QPainterPath path;
    // At scale 1 and a height of 100 the bar runs from 7.5 to 92.5, 4 wide with round ends. As in
    // PaintGroove, it is the part that gets the active tint.
    path.addRoundedRect(QRectF(c - indicator / 2, 7.5 * gScaleFactor, indicator, h - 15 * gScaleFactor),
                        indicator / 2, indicator / 2);
    painter.fillPath(path, QColor(0, 0, 0, 190));
    painter.strokePath(path, Pen(QColor(255, 255, 255, 50), 1));
    return path;
}

QPainterPath PaintOverviewGroove(QPainter& painter, const sSlot& slot)
{
    painter.strokePath(RectPath(slot.Rect()), Pen(QColor(0, 0, 0, 128), 1));
    const float indicator = Scaled(2);
    // The small version has a bar 2 wide, which at scale 1 and a height of 100 runs from 2 to 98,
    // and no outline around it.
    const QPainterPath path = RectPath(
        QRectF(slot.mCentre - indicator / 2, 2 * gScaleFactor, indicator, slot.mH - 4 * gScaleFactor));
    painter.fillPath(path, QColor(0, 0, 0, 200));
    return path;
}

QPainterPath PaintOutline(QPainter& painter, const sSlot& slot, const sSlotSkin& skin)
{
    // Drawn half a pixel inside the slot on each side, so that the stroke stays within its width:
    // centre 20 and width 5 give edges at 18 and 22, and the stroke covers 17.5 to 22.5.
    const QPainterPath path =
        RectPath(QRectF(slot.mCentre - slot.mWidth / 2 + 0.5, 0.5, slot.mWidth - 1, slot.mH - 1));
    painter.strokePath(path, Pen(QColor::fromRgba(skin.mOutline), 1));
    return path;
}

// Paints the skin and gives its main shape, the one the active overlay fills.
QPainterPath PaintSlot(QPainter& painter, const sSlot& slot, const sSlotSkin& skin)
{
    switch (skin.mKind)
    {
        case eSlotKind::FILLED:
            return PaintFilled(painter, slot, skin);
        case eSlotKind::TEXTURED:
            return PaintTextured(painter, slot, skin);
        case eSlotKind::GROOVE:
            return PaintGroove(painter, slot);
        case eSlotKind::CAPSULE:
            return PaintCapsule(painter, slot);
        case eSlotKind::OVERVIEW_GROOVE:
            return PaintOverviewGroove(painter, slot);
        case eSlotKind::OUTLINE:
            return PaintOutline(painter, slot, skin);
    }
    // Reached only with a kind outside the enumeration; the empty path leaves the tint nothing to
    // fill.
    return QPainterPath();
}

// A "**"-separated number of the style, 0 when absent, unreadable or not finite.
double Section(const QString& style, int index)
{
    // Sections count from 0, the text before the first "**" being section 0: in "NAME**1.5**x**20"
    // section 1 is 1.5 and section 3 is 20.
    const QStringList sections = style.split(QStringLiteral("**"));
    const double value = index < sections.size() ? sections.at(index).toDouble() : 0.0;
    return std::isfinite(value) ? value : 0.0;
}

// The scale's text size for k; capped so that an absurd k cannot overflow the conversion.
int ScaleTextPixels(double k)
{
    constexpr double kLargest = 4096;
    // A k of 1.4 gives 44.8 and so 44 pixels; a k of 1e12 is held at 4096. The cap comes before
    // the conversion to int because converting a double that is out of range is undefined.
    const double pixels = std::trunc(std::min(32 * k, kLargest));
    // A zero or negative k, such as a missing section yields, falls back to 10, as a font's pixel
    // size must be above zero.
    return pixels < 1 ? 10 : int(pixels);
}

void PaintEditorScale(QPainter& painter, QSize size, const QString& style)
{
    const double k = Section(style, 1);
    const double t = Section(style, 3);
    // A copy, so the new pixel size does not reach the font manager's shared font.
    QFont font = cFontManager::Instance()->mScaledFonts[size_t(kFont24Regular)].mFont;
    font.setPixelSize(ScaleTextPixels(k));
    painter.setFont(font);
    painter.setPen(Pen(Qt::white, 1));

    // Measured after the pixel size is set, since the label widths place the lines below.
    const QFontMetrics metrics(font);
    const int a = metrics.horizontalAdvance(QStringLiteral("10"));
    const int b = metrics.horizontalAdvance(QStringLiteral("0"));
    const int p = font.pixelSize();
    const double top = t / 2;
    // Half of t is left free at the top and at the bottom, and the 0 mark sits 0.231 of the way
    // down the rest: with a height of 500 and t = 40, the marks are at 20 and 126.26.
    const double zero = (size.height() - t) * 0.231 + t / 2;
    // The box is two text heights tall and centred on the mark, so the label lines up with its
    // line. Both labels use the width of "10", which centres the "0" beneath it.
    painter.drawText(QRectF(0, top - p, a, 2 * p), Qt::AlignCenter, QStringLiteral("10"));
    painter.drawText(QRectF(0, zero - p, a, 2 * p), Qt::AlignCenter, QStringLiteral("0"));
    painter.drawLine(QPointF(a + 5 * k, top), QPointF(55 * k, top));
    // The "0" is centred in a box a wide, so its right edge is at (a + b) / 2: with a = 36 and b =
    // 18 that is 27. Adding 5 * k leaves the same gap as beside the "10", and both lines end at 55
    // * k.
    painter.drawLine(QPointF(5 * k + (a + b) / 2, zero), QPointF(55 * k, zero));
}
} // namespace

QImage cProjectGraphicsFactory::FaderKnob::GetPixmap(QSize size, QString style)
{
    QImage image = TransparentImage(size);
    // The editor knob is finished by its art alone; the INACTIVE and HIGHLIGHTED words below do
    // not affect it.
    if (style.startsWith(kEditorFader))
    {
        PaintEditorKnob(image);
        return image;
    }
    const double s = gScaleFactor;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    // The inset of s leaves room for the rim, a pen 2 * s wide centred on this edge, so its outer
    // half just reaches the border of the image.
    body.addRoundedRect(QRectF(s, s, size.width() - 2 * s, size.height() - 2 * s), 5 * s, 5 * s);
    painter.fillPath(body, QColor(35, 31, 32));
    const QLineF centre(0, size.height() / 2, size.width(), size.height() / 2);
    painter.setPen(Pen(Qt::black, 9 * s));
    painter.drawLine(centre);
    // The narrower light line goes over the black one and leaves 3 * s of black showing above and
    // below it.
    painter.setPen(Pen(QColor(209, 211, 212), 3 * s));
    painter.drawLine(centre);
    // INACTIVE wins over HIGHLIGHTED, and a style with neither word gets no rim.
    if (style.contains(QLatin1String("INACTIVE")))
    {
        painter.strokePath(body, Pen(cProjectGradients::FS_Outset().CreateBrush(QSizeF(size)), 2 * s));
    }
    else if (style.contains(QLatin1String("HIGHLIGHTED")))
    {
        painter.strokePath(body, Pen(HighlightColour(), 2 * s));
    }
    return image;
}

QImage cProjectGraphicsFactory::FaderSlot::GetPixmap(QSize size, QString style)
{
    QImage image = TransparentImage(size);
    const sSlotSkin& skin = SlotSkin(style);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const sSlot slot{size.width() / 2.0, Scaled(skin.mWidth), size.width(), size.height()};
    const QPainterPath shape = PaintSlot(painter, slot, skin);
    // Any style that does not say INACTIVE counts as active. The tint goes on last, over the skin,
    // and fills just the shape that PaintSlot returned.
    if (!style.contains(QLatin1String("INACTIVE")))
    {
        painter.fillPath(shape, kActiveOverlay);
    }
    return image;
}

QImage cProjectGraphicsFactory::FaderBackground::GetPixmap(QSize size, QString style)
{
    QImage image(size, QImage::Format_RGB32);
    const bool editor = style.startsWith(kEditorFader);
    image.fill(editor ? QColor(Qt::transparent) : QColor(Qt::black));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (style.startsWith(nFaderStyleNames::FADER_STYLE_DEFAULT) || style.startsWith(nFaderStyleNames::FADER_STYLE_FX))
    {
        const float width = Scaled(6);
        QPainterPath slot;
        // Matches the rounded shape that FaderSlot paints for these two styles, whose table rows
        // are also 6 wide, so the two line up in images of equal size; change them together.
        slot.addRoundedRect(QRectF(size.width() * 0.5 - width / 2, 0.5, width, size.height() - 1), width / 2,
                            width / 2);
        painter.fillPath(slot, Qt::black);
    }
    else if (editor && style.contains(QLatin1String("SCALE")))
    {
        PaintEditorScale(painter, size, style);
    }
    return image;
}
