// The button painters beside the bevelled ones: glass, flat editor, RTA, keyboard key, text-edit
// box, text, round icon and system status panel buttons.
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ColourPalette.h"

#include "QtGUIComponents/ProjectGradients.h"
#include "QtGUIComponents/ProjectGraphicsFactoryButtonTones.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/ScaleFactor.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include "JVNet/Core/Trace.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{
bool Has(const QString& style, const char* word)
{
    // The tests are independent substring searches, so one star can serve two markers: in "
    // *OFF*DOWN*" both "*OFF*" and "*DOWN*" are found.
    return style.contains(QLatin1String(word));
}

QImage Filled(QSize size, QImage::Format format)
{
    QImage image(size, format);
    // A new QImage holds undefined pixels, so this must come before any painting. The
    // premultiplied format keeps the corners around a shape see-through; RGB32 has no alpha, and
    // there they come out black.
    image.fill(Qt::transparent);
    return image;
}

QPainterPath RoundedPath(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius, Qt::AbsoluteSize);
    return path;
}

// The up image of the style with the marker taken out, from the frame. Taking "*DOWN*" out of
// " *OFF*DOWN*" also takes the off marker's closing star, so the off state derives the on look.
QImage UpWithout(QSize size, QString style, const char* marker)
{
    // The request goes back through the Button dispatcher with the style alone, so colours a
    // caller was given are not passed on and must follow from the style again. Removing the marker
    // is what ends the recursion.
    return tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Button>(size,
                                                                               style.remove(QLatin1String(marker)));
}

// The glass and flat buttons' outline: "_RECT_" a rounded rectangle, "_OVAL_" an ellipse, else none.
QPainterPath EditorShape(QSize size, const QString& style, bool round)
{
    const double scale = gScaleFactor;
    const float half = float(scale * 0.5);
    // The inset of half a pen keeps an outline of width scale inside the image. At scale 2 and
    // width 100 the rectangle runs from 1 to 99, and the pen covers 0 to 100.
    const QRectF rect(half, half, size.width() - scale, size.height() - scale);
    QPainterPath path;
    if (Has(style, "_RECT_"))
    {
        // Whole-number division: a height of 32 gives a radius of 6.
        path.addRoundedRect(rect, size.height() / 5, size.height() / 5, Qt::AbsoluteSize);
    }
    else if (Has(style, "_OVAL_"))
    {
        path.addEllipse(rect);
    }
    else if (round && Has(style, "_ROUND_"))
    {
        // The circle takes the shorter side and stays at the top left; it is not centred in a
        // longer button.
        const int side = qMin(size.width(), size.height());
        path.addEllipse(QRectF(half, half, side - scale, side - scale));
    }
    return path;
}

QPen OutlinePen(const QBrush& brush, double width)
{
    // Takes a brush and not a colour, so that a gradient can stroke an outline too.
    return QPen(brush, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The on colours of the LED colour numbers 0 to 7.
constexpr QRgb kRGBOnColours[] = {qRgb(139, 139, 139), qRgb(255, 54, 73),  qRgb(88, 206, 94),
                                  qRgb(230, 230, 25),  qRgb(0, 180, 229),  qRgb(255, 0, 255),
                                  qRgb(0, 255, 255),   qRgb(239, 239, 239)};
// CreateEditorStyleRGBButtonPixmap checks its number against a literal 8, so a change to the
// table's length has to be made there as well.
static_assert(sizeof(kRGBOnColours) / sizeof(kRGBOnColours[0]) == 8, "one colour per LED colour number");

// Latching RTA fills, the first word that the style contains.
struct sRTAFill
{
    const char* mWord;
    nButtonTones::sTone mTone;
};
// The rows hold tones, not finished colours; ColourOf turns the chosen one into a colour while
// painting, which lets MAX follow the theme.
constexpr sRTAFill kLatchingRTAFills[] = {
    {"DAMP", nButtonTones::Rgb(0, 204, 0)},
    {"MUTE", nButtonTones::Rgb(200, 0, 0)},
    {"CREST", nButtonTones::Rgb(0, 125, 255)},
    {"MAX", nButtonTones::Themed(nButtonTones::eToneSource::RTA_MAX_LINE)},
};

// Round icon buttons: middle and inner circle, up and pressed, the first word that the style contains.
struct sRoundRow
{
    const char* mWord;
    QRgb mUp[2];
    QRgb mDown[2];
};
constexpr sRoundRow kRoundIcon[] = {
    {"RED", {qRgb(237, 28, 36), qRgb(0, 0, 0)}, {qRgb(237, 28, 36), qRgb(101, 18, 20)}},
    {"GREEN", {qRgb(0, 167, 129), qRgb(0, 0, 0)}, {qRgb(0, 167, 129), qRgb(0, 67, 53)}},
    {"BLUE", {qRgb(28, 117, 188), qRgb(0, 0, 0)}, {qRgb(28, 117, 188), qRgb(11, 46, 74)}},
    {"YELLOW", {qRgb(255, 242, 0), qRgb(0, 0, 0)}, {qRgb(255, 242, 0), qRgb(100, 97, 0)}},
    {"DEFAULT", {qRgb(88, 89, 91), qRgb(0, 0, 0)}, {qRgb(188, 190, 192), qRgb(82, 84, 83)}},
};
constexpr QRgb kMarker = qRgb(255, 105, 180);
// Used when no row's word is in the style, including "DEFAULT", which is an ordinary word to match
// and no fallback. Up and pressed are the same pink.
constexpr sRoundRow kRoundIconNone = {"", {kMarker, kMarker}, {kMarker, kMarker}};
constexpr QRgb kRoundIconDisabled[2] = {qRgb(88, 89, 91), qRgb(47, 46, 48)};

// Returns two colours, the middle circle's and then the inner one's, from constant tables, so the
// caller frees nothing. The disabled test comes first: a disabled button looks the same pressed or
// not. Where a style holds two colour words, the earlier row wins.
const QRgb* RoundIconColours(const QString& style)
{
    if (Has(style, "*DISABLED*"))
    {
        return kRoundIconDisabled;
    }
    const sRoundRow* chosen = &kRoundIconNone;
    for (const sRoundRow& row : kRoundIcon)
    {
        if (Has(style, row.mWord))
        {
            chosen = &row;
            break;
        }
    }
    return Has(style, "*DOWN*") ? chosen->mDown : chosen->mUp;
}
} // namespace

// Only the up looks, on and off, are painted here; pressed and disabled ones are derived from the
// up image. With both markers present, "*DOWN*" is taken out first, and the image asked for is
// then the disabled one, which gets darkened in turn.
QImage cProjectGraphicsFactory::CreateSimStyleButtonPixmap(QSize size, QString style, QColor colour)
{
    if (Has(style, "*DOWN*"))
    {
        return cProjectUIUtility::CreateDownFromUp(UpWithout(size, style, "*DOWN*"), 0.95f);
    }
    if (Has(style, "*DISABLED*"))
    {
        return cProjectUIUtility::CreateDisabledFromUp(UpWithout(size, style, "*DISABLED*"));
    }
    const int width = size.width();
    const int height = size.height();
    const bool off = Has(style, "*OFF*");
    // The base lies under the whole shape and matters mainly when the button is off, as the body
    // is then half transparent; the on body is opaque and covers it.
    QColor base(255, 255, 255, 190);
    QLinearGradient body(0, 0, width, height);
    if (off)
    {
        base = Qt::black;
        // The darker calls divide the brightness and keep the alpha: a brightness of 225 becomes
        // 50 at the top and 10 at the bottom, both at alpha 128.
        QColor dark = colour.darker(450);
        dark.setAlpha(128);
        body = QLinearGradient(width / 2, 0, width / 2, height);
        body.setColorAt(0, dark);
        body.setColorAt(1, dark.darker(500));
    }
    else
    {
        // Drops any alpha the caller's colour has, so that a lit face is solid.
        colour.setAlpha(255);
        body.setColorAt(0, colour);
        body.setColorAt(1, colour.darker(200));
    }
    QImage image = Filled(size, QImage::Format_RGB32);
    const QPainterPath shape = EditorShape(size, style, false);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    painter.fillPath(shape, base);
    // Without a border the outline is still stroked, but with the body's own gradient, so it
    // merges into the face.
    painter.setPen(Has(style, "_NO_BORDER_") ? OutlinePen(QBrush(body), 1) : OutlinePen(QBrush(Qt::black), gScaleFactor));
    painter.setBrush(body);
    painter.drawPath(shape);
    // The gradient ends at half the height and its last colour carries on below. At height 40 the
    // white has alpha 180 at the top, 135 at row 10 and 90 from row 20 down. It is painted last,
    // so it also lightens the inner half of the border.
    QLinearGradient highlight(width / 2, 0, width / 2, height / 2);
    highlight.setColorAt(0, QColor(255, 255, 255, 180));
    highlight.setColorAt(1, QColor(255, 255, 255, 90));
    painter.fillPath(shape, highlight);
    return image;
}

QImage cProjectGraphicsFactory::CreateEditorStyleButtonPixmap(QSize size, QString style, QColor onColour,
                                                              QColor offColour)
{
    // Returns before either colour is used: the up image is found from the style alone.
    if (Has(style, "*DISABLED*"))
    {
        return cProjectUIUtility::CreateDisabledFromUp(UpWithout(size, style, "*DISABLED*"));
    }
    if (!offColour.isValid())
    {
        offColour = QColor(139, 139, 139);
    }
    // Pressing an off button shows the on colour: there is no pressed look of its own.
    const QColor fill = Has(style, "*OFF*") && !Has(style, "*DOWN*") ? offColour : onColour;
    QImage image = Filled(size, QImage::Format_RGB32);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    // No outline is drawn, so the half-pen inset of EditorShape stays as a thin margin.
    painter.fillPath(EditorShape(size, style, true), fill);
    return image;
}

QImage cProjectGraphicsFactory::CreateEditorStyleRGBButtonPixmap(QSize size, QString style, QColor offColour)
{
    if (!offColour.isValid())
    {
        offColour = QColor(139, 139, 139);
    }
    // Takes the text between the first two "**": "X**3**" gives 3, the yellow (230, 230, 25). The
    // number must stand before any adjoining state markers, because the stars meeting in
    // "*OFF**DISABLED*" also form a separator. Missing or non-numeric text reads as 0 and gives
    // the grey without a trace; only a number outside 0 to 7 is traced.
    const int number = style.section(QStringLiteral("**"), 1, 1).toInt();
    QColor onColour(kRGBOnColours[0]);
    if (number >= 0 && number < 8)
    {
        onColour = QColor(kRGBOnColours[number]);
    }
    else
    {
        DEBUG_ERR_TRACE("Unhandled RGB colour in style '%s'", qPrintable(style));
    }
    return CreateEditorStyleButtonPixmap(size, style, onColour, offColour);
}

QImage cProjectGraphicsFactory::CreateMomentaryRTAButtonPixmap(QSize size, QString style)
{
    QImage image = Filled(size, QImage::Format_ARGB32_Premultiplied);
    const float radius = float(7 * cScreenScaling::GetScalingFactor());
    const bool disabled = Has(style, "*DISABLED*");
    const bool library = Has(style, "LIBRARY");
    QColor fill(70, 70, 70);
    if (disabled)
    {
        // Disabled wins over pressed, and a "LIBRARY" button keeps its fill when pressed; its
        // green is in the frame drawn below.
        fill = QColor(50, 50, 50);
    }
    else if (!library && Has(style, "*DOWN*"))
    {
        fill = QColor(57, 181, 74);
    }
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    painter.fillPath(RoundedPath(QRectF(0, 0, size.width(), size.height()), radius), fill);
    if (library)
    {
        painter.setPen(disabled ? QColor(120, 120, 120) : QColor(57, 181, 74));
        painter.setBrush(Qt::NoBrush);
        // The inset of 5 and the radius of 2 are plain pixels, unlike the outer radius, which
        // follows the screen scaling.
        painter.drawPath(RoundedPath(QRectF(5, 5, size.width() - 10, size.height() - 10), 2));
    }
    return image;
}

QImage cProjectGraphicsFactory::CreateLatchingRTAButtonPixmap(QSize size, QString style)
{
    QImage image = Filled(size, QImage::Format_ARGB32_Premultiplied);
    const float radius = float((Has(style, "SMALL_RADIUS") ? 3 : 7) * cScreenScaling::GetScalingFactor());
    QColor fill(57, 181, 74);
    // The off test comes before the words, so an unlit button is the same grey whichever word it
    // holds; a lit one without a known word stays green.
    if (Has(style, "*OFF*"))
    {
        fill = QColor(70, 70, 70);
    }
    else
    {
        for (const sRTAFill& row : kLatchingRTAFills)
        {
            if (Has(style, row.mWord))
            {
                fill = nButtonTones::ColourOf(row.mTone);
                break;
            }
        }
    }
    const QPainterPath shape = RoundedPath(QRectF(0, 0, size.width(), size.height()), radius);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    painter.fillPath(shape, fill);
    if (Has(style, "DISABLED"))
    {
        // A veil over the finished fill, so that on and off can still be told apart: the green
        // (57, 181, 74) becomes about (52, 89, 57).
        painter.fillPath(shape, QColor(50, 50, 50, 180));
    }
    return image;
}

QImage cProjectGraphicsFactory::CreateKeyboardKeyPixmap(QSize size, QString style)
{
    const double scale = gScaleFactor;
    const QSizeF whole(size);
    const QColor grey(88, 89, 91);
    // The brushes are requested for the whole key although ring and face are painted inset. This
    // ring and face are the lit, up look; the branches below replace what differs.
    QBrush ring = cProjectGradients::FS_ButtonGreyOutline().CreateBrush(whole);
    QBrush face = QColor(114, 117, 122);
    if (Has(style, "*DISABLED*"))
    {
        // One grey for ring and face makes the two layers merge into a flat key.
        ring = grey;
        face = grey;
    }
    else if (Has(style, "*DOWN*"))
    {
        ring = grey;
        face = Has(style, "*OFF*") ? QColor(128, 128, 128) : QColor(114, 117, 122);
    }
    else if (Has(style, "*OFF*"))
    {
        face = cProjectGradients::FS_KeyboardButton().CreateBrush(whole);
    }
    QImage image = Filled(size, QImage::Format_RGB32);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    const double width = size.width();
    const double height = size.height();
    // Painted from the outside in, each layer covering all but a rim of the one before. At scale 2
    // a key 40 wide has its ring from 2 to 38 and its face from 4 to 36.
    painter.fillPath(RoundedPath(QRectF(0, 0, width, height), 3 * scale),
                     cProjectGradients::FS_Inset().CreateBrush(whole));
    painter.fillPath(RoundedPath(QRectF(scale, scale, width - 2 * scale, height - 2 * scale), 3 * scale), ring);
    painter.fillPath(RoundedPath(QRectF(2 * scale, 2 * scale, width - 4 * scale, height - 4 * scale), 3 * scale),
                     face);
    return image;
}

QImage cProjectGraphicsFactory::CreateTextEditBoxPixmap(QSize size, QString style)
{
    const double scale = gScaleFactor;
    const double width = size.width();
    const double height = size.height();
    const QColor& edge = GraphicsFactoryColour(44);
    QImage image = Filled(size, QImage::Format_RGB32);
    {
        // The block ends this painter before the image is handed on or painted again; an image can
        // have only one active painter at a time.
        QPainter painter(&image);
        cDrawingUtility::SetHighQuality(painter);
        painter.fillPath(RoundedPath(QRectF(0, 0, width, height), 6 * scale), edge);
        // The radius shrinks by the same amount as the inset, which keeps the edge equally thick
        // around the corners.
        painter.fillPath(RoundedPath(QRectF(scale, scale, width - 2 * scale, height - 2 * scale), 5 * scale),
                         GraphicsFactoryColour(45));
    }
    if (Has(style, "*DISABLED*"))
    {
        // Derived from the image just painted and not through the frame; returning here also
        // leaves the disabled box without its icon.
        return cProjectUIUtility::CreateDisabledFromUp(image);
    }
    // The fraction is cut off: a scale of 1.5 gives 37. The byte holds the result only while the
    // scale is below 10.24.
    const UBYTE side = UBYTE(int(25 * scale));
    if (side == 0)
    {
        return image;
    }
    const QImage icon =
        tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Icon>(QSize(side, side), QStringLiteral("EDIT"));
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    painter.setOpacity(0.3);
    // Leaves two pixels to the right and above: in a box 200 wide, an icon of 37 covers 161 to
    // 198.
    painter.drawImage(QRect(size.width() - 2 - side, 2, side, side), icon);
    return image;
}

QImage cProjectGraphicsFactory::CreateTextBasedButtonPixmap(QSize size, QString style, QColor colour)
{
    if (Has(style, "*DISABLED*"))
    {
        return cProjectUIUtility::CreateDisabledFromUp(UpWithout(size, style, "*DISABLED*"));
    }
    QColor top = Qt::white;
    QColor bottom = colour;
    // Off ignores the caller's colour, and pressing turns its grey gradient upside down. A lit
    // button has no pressed look.
    if (Has(style, "*OFF*"))
    {
        const bool down = Has(style, "*DOWN*");
        top = down ? QColor(218, 219, 222) : QColor(246, 247, 250);
        bottom = down ? QColor(246, 247, 250) : QColor(218, 219, 222);
    }
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    QImage image = Filled(size, QImage::Format_RGB32);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    painter.setPen(OutlinePen(QBrush(Qt::black), 2));
    painter.setBrush(gradient);
    // The inset of 1 is half the pen's width of 2, so the outline just reaches the image's edge.
    painter.drawPath(RoundedPath(QRectF(1, 1, size.width() - 2, size.height() - 2), 5));
    return image;
}

QImage cProjectGraphicsFactory::CreateRoundIconButtonPixmap(QSize size, QString style)
{
    const double scale = gScaleFactor;
    const int width = size.width();
    const int height = size.height();
    const int side = qMin(width, height);
    const int across = qAbs(width - height);
    // Centres a square on the longer side, in whole pixels: 51 x 40 leaves 11 over and moves the
    // circle 5 to the right.
    const QRectF outer(width >= height ? across / 2 : 0, width >= height ? 0 : across / 2, side, side);
    const QRectF middle = outer.adjusted(scale, scale, -scale, -scale);
    const QRectF inner = middle.adjusted(2 * scale, 2 * scale, -2 * scale, -2 * scale);
    const QRgb* const colours = RoundIconColours(style);
    QImage image = Filled(size, QImage::Format_RGB32);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(outer);
    painter.setBrush(QColor(colours[0]));
    painter.drawEllipse(middle);
    painter.setBrush(QColor(colours[1]));
    painter.drawEllipse(inner);
    const int left = qRound(middle.x());
    const int top = qRound(middle.y());
    // Rounds the middle circle's edges and leaves one pixel free on each side. For a 40 x 40
    // button at scale 1 the circle spans 1 to 39 and the icon, 36 wide, 2 to 38.
    const QSize iconSize(qRound(middle.x() + middle.width()) - 2 - left, qRound(middle.y() + middle.height()) - 2 - top);
    // A button too small for that margin gets its circles but asks for no icon.
    if (iconSize.width() > 0 && iconSize.height() > 0)
    {
        // The whole style is passed on, so the icon's word travels in the same text as the colour
        // word and the markers.
        painter.drawImage(QRect(QPoint(left + 1, top + 1), iconSize),
                          tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Icon>(iconSize, style));
    }
    return image;
}

QImage cProjectGraphicsFactory::CreateSystemPanelButtonPixmap(QSize size, QString style)
{
    const QColor theme = nButtonTones::ColourOf(nButtonTones::Themed(nButtonTones::eToneSource::MAIN_THEME));
    const double scale = gScaleFactor;
    const double half = scale / 2;
    const double width = size.width();
    const double height = size.height();
    QImage image = Filled(size, QImage::Format_RGB32);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    // Only "*ON*" changes this button: any other style gives the outline on black.
    if (Has(style, "*ON*"))
    {
        painter.fillRect(image.rect(), theme);
    }
    QPainterPath outline(QPointF(half, half));
    outline.lineTo(width - half, half);
    outline.lineTo(width - half, height - half);
    outline.lineTo(half, height - half);
    outline.lineTo(half, half);
    // Stroked after the fill so that the edge stays visible on a lit button; darker(133) turns a
    // brightness of 200 into about 150.
    painter.strokePath(outline, OutlinePen(QBrush(theme.darker(133)), scale));
    return image;
}

QImage cProjectGraphicsFactory::CreateBlankPixmap(QSize size)
{
    return Filled(size, QImage::Format_RGB32);
}
