/*
 * Paints the parts of list controls and progress bars, mostly by layering: a shape in the border
 * colour, then a smaller one in the face colour, so that the uncovered rim is the border. The
 * style's words select colours and border widths, directly or, for list rows, through a table
 * scanned from the top. Sizes in logical units are multiplied by the scale factor, and border
 * widths are often rounded up to whole pixels. A style without a known word gets a default look,
 * except in the overlay painter, which traces it and returns a null image. Each call works on its
 * own image and painter, so the methods depend on no order of calls.
 */
#include "QtGUIComponents/ProjectGraphicsFactoryLists.h"
#include "QtGUIComponents/ColourPalette.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FillStyle.h"
#include "QtGUIComponents/PainterHelpers.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ProjectGradients.h"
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
using nPainterHelpers::FillRounded;
const QColor kMarker(255, 105, 180);

// The format has no alpha, so the default transparent fill gives opaque black; ProgressBar and
// ProgressBarEnd get their black ground that way.
QImage OpaqueImage(QSize size, QColor fill = Qt::transparent)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// Without a theme (nothing has been started) the marker colour shows it.
QColor TftActiveColour()
{
    const cThemeColours* const theme = cThemeColours::Instance();
    return theme != nullptr ? theme->tftActiveColour : kMarker;
}

// A list row's look: the first row whose words the style holds decides.
struct sItemLook
{
    // True means the row applies to selected items only. False does not exclude them: it means
    // that selection is not looked at.
    bool mSelected;
    // Both words must be in the style; a null word asks for nothing.
    const char* mWord1;
    const char* mWord2;
    QRgb mFace;
    QRgb mBorder;
    // Selects a border of three scaled units instead of one, each rounded up to whole pixels.
    bool mThick;
};
// The order is part of the logic. The fifth row has no words and so takes every selected style
// that is left, which means that the rows below it are reached by unselected items alone.
// "SELECTED NEXT" stops at the second row; plain "NEXT" passes all five selected rows and stops at
// the sixth.
const sItemLook kItemLooks[] = {
    {true, "NEXT", "SPECIAL", GRAPHICS_FACTORY_RGBA[47], GRAPHICS_FACTORY_RGBA[46], true},
    {true, "NEXT", nullptr, GRAPHICS_FACTORY_RGBA[49], GRAPHICS_FACTORY_RGBA[46], true},
    {true, "SPECIAL", nullptr, GRAPHICS_FACTORY_RGBA[48], GRAPHICS_FACTORY_RGBA[45], false},
    {true, "STORE", nullptr, GRAPHICS_FACTORY_RGBA[50], GRAPHICS_FACTORY_RGBA[45], false},
    {true, nullptr, nullptr, GRAPHICS_FACTORY_RGBA[51], GRAPHICS_FACTORY_RGBA[45], false},
    {false, "NEXT", nullptr, GRAPHICS_FACTORY_RGBA[52], GRAPHICS_FACTORY_RGBA[45], false},
    {false, "TOUCHED", nullptr, GRAPHICS_FACTORY_RGBA[53], GRAPHICS_FACTORY_RGBA[45], false},
    {false, "INACTIVE", nullptr, GRAPHICS_FACTORY_RGBA[54], GRAPHICS_FACTORY_RGBA[57], false},
};

// A null word counts as found, so table rows can leave out one word or both.
bool HasWord(const QString& style, const char* word)
{
    return word == nullptr || style.contains(QLatin1String(word));
}
} // namespace

QImage cListPainters::ListSelectionWidgetBase::GetPixmap(QSize size, QString style)
{
    QImage image = style.contains(QLatin1String("OPAQUE")) ? OpaqueImage(size, Qt::black) : TransparentImage(size);
    const bool disabled = style.contains(QLatin1String("DISABLED"));
    const QColor body = disabled ? QColor(50, 50, 50) : QColor(60, 60, 60);
    const QColor frame = disabled ? QColor(Qt::black) : QColor(Qt::white);
    const double w = size.width();
    const double h = size.height();
    const double s = gScaleFactor;
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    // A radius of half the height turns both ends into half circles; the next shape then covers
    // the left one, leaving only the right end fully round.
    FillRounded(painter, QRectF(0, 0, w, h), h * 0.5, body);
    // The left end gets the smaller corners.
    FillRounded(painter, QRectF(0, 0, w - h, h), 8 * s, body);
    // The right edge lies at w - h, which leaves a square as wide as the height free at the right.
    // For 200 x 40 the field runs from 3 to 160 and is 34 high.
    const QRectF field(3, 3, w - h - 3, h - 6);
    FillRounded(painter, field, 5 * s, frame);
    // Covers the frame colour but for a rim. Taking the rim's 2 * s off the radius as well keeps
    // it even round the corners.
    FillRounded(painter, cDrawingUtility::ShrunkRectF(field, 2 * s), 5 * s - 2 * s, body);
    return image;
}

QImage cListPainters::ListSelectionWidgetHandle::GetPixmap(QSize size, QString style)
{
    const bool disabled = style.contains(QLatin1String("DISABLED"));
    // The bevelled button is the bottom layer and the triangle is rendered over it, so the image
    // already has its content when the painter opens.
    QImage image = disabled ? CreateButtonPixmap(size, QColor(50, 50, 50), Qt::black, QColor(50, 50, 50), false)
                            : CreateButtonPixmap(size, QColor(60, 60, 60), Qt::white, QColor(90, 90, 90), false);
    // A renderer of its own: image threads may paint at once.
    QSvgRenderer renderer(disabled ? QStringLiteral(":/ProjectGraphics/Combobox_handle_disabled.svg")
                                   : QStringLiteral(":/ProjectGraphics/Combobox_handle.svg"));
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    // The drawing is stretched to the whole image without keeping its proportions, so the size
    // asked for decides the triangle's shape.
    renderer.render(&painter, QRectF(image.rect()));
    return image;
}

QImage cListPainters::ListboxBackground::GetPixmap(QSize size, QString style)
{
    QImage image = TransparentImage(size);
    const double s = gScaleFactor;
    QBrush frame;
    QBrush inner(Qt::black);
    // Rounded up so that the frame covers whole pixels: a scale of 1.2 gives 3 pixels here, and 2
    // for the thinner silver frame.
    double t = std::ceil(2 * s);
    if (style.contains(QLatin1String("TFTACTIVE")))
    {
        frame = QBrush(TftActiveColour());
    }
    else if (style.contains(QLatin1String("INACTIVE")))
    {
        frame = QBrush(QColor(88, 89, 91));
        inner = QBrush(QColor(60, 60, 60));
    }
    else
    {
        // The gradient brush is made for this size, so that it spans the whole box.
        frame = cProjectGradients::FS_SilverGradent().CreateBrush(QSizeF(size));
        t = std::ceil(s);
    }
    const QRectF whole(0, 0, size.width(), size.height());
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    FillRounded(painter, whole, 5 * s, frame);
    FillRounded(painter, cDrawingUtility::ShrunkRectF(whole, t), 5 * s - t, inner);
    return image;
}

QImage cListPainters::ListboxSlider::GetPixmap(QSize size, QString style)
{
    QImage image = TransparentImage(size);
    const QColor colour = style.contains(QLatin1String("Indicator")) ? QColor(128, 130, 133) : QColor(209, 211, 212);
    const int w = size.width();
    const int h = size.height();
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    if (style.contains(QLatin1String("Horizontal")))
    {
        // Turns an upright pill on its side. Moving the origin to the right edge before the
        // quarter turn brings the shape back into the image: for 60 x 10 the rectangle is 10 x 60,
        // and its corner (10, 60) lands on (0, 10). Rotating without the move would put it outside
        // at the left.
        painter.translate(w, 0);
        painter.rotate(90);
        FillRounded(painter, QRectF(0, 0, h, w), h / 2, colour);
    }
    else
    {
        // The division is between integers, so a slider 11 wide gets a radius of 5.
        FillRounded(painter, QRectF(0, 0, w, h), w / 2, colour);
    }
    return image;
}

QImage cListPainters::ListboxSliderGroove::GetPixmap(QSize size, QString style)
{
    QImage image = TransparentImage(size);
    // The radius is half the side across the groove, and the style's word, not the proportions,
    // says which side that is.
    const double r = style.contains(QLatin1String("Horizontal")) ? size.height() * 0.5 : size.width() * 0.5;
    const QRectF whole(0, 0, size.width(), size.height());
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    FillRounded(painter, whole, r, QColor(128, 130, 133));
    FillRounded(painter, cDrawingUtility::ShrunkRectF(whole, std::ceil(gScaleFactor)), r, WIDGET_COLOURS[3]);
    return image;
}

QImage cListPainters::ListboxItemBackground::GetPixmap(QSize size, QString style)
{
    QImage image = TransparentImage(size);
    const double s = gScaleFactor;
    // "TFTACTIVE" counts as selected for the table's rows.
    const bool selected = style.contains(QLatin1String("SELECTED")) || style.contains(QLatin1String("TFTACTIVE"));
    // The look of a row that matches nothing in the table, with a border one scaled unit wide.
    QColor face = GraphicsFactoryColour(57);
    QColor border = GraphicsFactoryColour(46);
    double t = std::ceil(s);
    bool found = false;
    for (const sItemLook& look : kItemLooks)
    {
        if ((!look.mSelected || selected) && HasWord(style, look.mWord1) && HasWord(style, look.mWord2))
        {
            // Building a QColor from a QRgb drops its alpha, so table colours are painted opaque.
            face = QColor(look.mFace);
            border = QColor(look.mBorder);
            t = look.mThick ? std::ceil(3 * s) : std::ceil(s);
            found = true;
            break;
        }
    }
    // Looked at only when no table row matched: "SELECTED OVERWRITE" has already been taken by the
    // fifth row and keeps the selected face. Border colour and width stay at the defaults.
    if (!found && style.contains(QLatin1String("OVERWRITE")))
    {
        face = GraphicsFactoryColour(56);
    }
    const double w = size.width();
    const double h = size.height();
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    FillRounded(painter, QRectF(0, 0, w, h), 3 * s, border);
    // The face's radius shrinks by the border's width: at scale 1 it is 2 with a thin border and
    // 0, so square corners, with a thick one.
    FillRounded(painter, QRectF(t, t, w - 2 * t, h - 2 * t), 3 * s - t, face);
    return image;
}

QImage cListPainters::ListboxItemOverlay::GetPixmap(QSize size, QString style)
{
    // Has to come before the test for known styles, where the prefix "GO" would accept it and fill
    // it blue.
    if (style.startsWith(QLatin1String("GO OUTLINE")))
    {
        QImage image = TransparentImage(size);
        QPainter painter(&image);
        cDrawingUtility::SetHighQuality(painter);
        // The outline is centred on the image's edge, so about 3 of its 6 pixels are visible.
        // Width and corner radius are plain pixels and do not follow the scale factor.
        painter.setPen(QPen(QColor(0, 255, 0, 190), 6));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 12, 12, Qt::AbsoluteSize);
        return image;
    }
    // The known overlays each name a colour (INACTIVE 100,100,255,128; ACTIVE 255,165,0,128;
    // HIGHLIGHTED 255,255,0,128; GO ON TOUCH 255,0,0,130; GO ON TOUCH LIGHT 200,50,50,128; GO...
    // 0,255,0,80), yet every one of them has always been drawn as a plain blue image, and that
    // blue is what is kept.
    const bool known = style.contains(QLatin1String("INACTIVE")) || style.contains(QLatin1String("ACTIVE")) ||
                       style.contains(QLatin1String("HIGHLIGHTED")) || style.startsWith(QLatin1String("GO"));
    if (!known)
    {
        DEBUG_ERR_TRACE("Unhandled GraphicsType: %s", qPrintable(style));
        return QImage();
    }
    QImage image = TransparentImage(size);
    image.fill(Qt::blue);
    return image;
}

QImage cListPainters::ProgressBarBackground::GetPixmap(QSize size, QString)
{
    return OpaqueImage(size, WIDGET_COLOURS[3]);
}

QImage cListPainters::ProgressBar::GetPixmap(QSize size, QString)
{
    // The ground is opaque black and shows as a rim of 2 pixels around the bar: in a 20 x 10 image
    // the bar covers x 2 to 17 and y 2 to 7.
    QImage image = OpaqueImage(size);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    // Inclusive corners: a bar of 4 pixels or less in either direction stays blank.
    painter.fillRect(QRect(QPoint(2, 2), QPoint(size.width() - 3, size.height() - 3)), QColor(209, 211, 212));
    return image;
}

QImage cListPainters::ProgressBarEnd::GetPixmap(QSize size, QString)
{
    // Only the height is read, and the square comes out opaque black.
    return OpaqueImage(QSize(size.height(), size.height()));
}
