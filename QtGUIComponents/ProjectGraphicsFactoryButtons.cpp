// The button dispatcher, the bevelled button and the momentary and latching buttons built on it.
// The other button painters are in ProjectGraphicsFactoryButtonFaces.cpp.
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ColourPalette.h"

#include "QtGUIComponents/PainterHelpers.h"
#include "QtGUIComponents/ProjectGraphicsFactoryButtonTones.h"
#include "QtGUIComponents/ScaleFactor.h"
#include "QtGUIComponents/ThemeColours.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include "JVNet/Core/Trace.h"

#include <QPainter>
#include <QPainterPath>

namespace
{
using nPainterHelpers::FillRounded;
using nButtonTones::Rgb;
using nButtonTones::sTone;
using nButtonTones::sToneRow;
using nButtonTones::Themed;
using nButtonTones::Transformed;
using nButtonTones::eToneSource;

// Repeats the fallback base in ColourOf, so a style word with no row and a missing theme show up
// in the same pink; change the two together.
constexpr sTone kMarker = Rgb(255, 105, 180);

// Momentary colours: the first word that the style contains, up and pressed.
struct sMomentaryRow
{
    // Sought anywhere in the style, also inside a longer word, so the order of the rows settles a
    // style that holds two of the words.
    const char* mWord;
    // Body, rim and gloss, in the order in which Bevelled hands them on; mDown follows the same
    // order.
    sTone mUp[3];
    sTone mDown[3];
};
constexpr sMomentaryRow kMomentary[] = {
    {"RED", {Rgb(60, 60, 60), Rgb(255, 0, 0), Rgb(90, 90, 90)}, {Rgb(90, 0, 0), Rgb(255, 0, 0), Rgb(140, 0, 0)}},
    {"GREEN", {Rgb(60, 60, 60), Rgb(0, 170, 0), Rgb(90, 90, 90)}, {Rgb(0, 40, 0), Rgb(0, 170, 0), Rgb(0, 80, 0)}},
    {"BLUE", {Rgb(60, 60, 60), Rgb(0, 132, 255), Rgb(90, 90, 90)}, {Rgb(0, 30, 60), Rgb(0, 132, 255), Rgb(0, 70, 120)}},
    {"YELLOW",
     {Rgb(60, 60, 60), Rgb(255, 255, 0), Rgb(90, 90, 90)},
     {Rgb(100, 100, 0), Rgb(255, 255, 0), Rgb(150, 150, 0)}},
    {"DEFAULT",
     {Rgb(60, 60, 60), Rgb(255, 255, 255), Rgb(90, 90, 90)},
     {Rgb(30, 30, 30), Rgb(255, 255, 255), Rgb(60, 60, 60)}},
};
// For a style with none of the words: raised, only the rim has the marker colour; pressed, all
// three parts have it. The word is never compared, as the search walks kMomentary alone.
constexpr sMomentaryRow kMomentaryNone = {"", {Rgb(60, 60, 60), kMarker, Rgb(90, 90, 90)}, {kMarker, kMarker, kMarker}};
// One set for each disabled momentary button, whatever its colour word or pressed flag.
constexpr sTone kMomentaryDisabled[3] = {Rgb(50, 50, 50), Rgb(0, 0, 0), Rgb(50, 50, 50)};

constexpr eToneSource V = eToneSource::VIRTUAL_SOUND_CHECK;
constexpr eToneSource R = eToneSource::VS_RECORD_SEND;
// The two on tables use P and the two off tables use Q in their PRE_POST rows, so such a button
// changes from the theme's pre colour to its post colour when it goes off.
constexpr eToneSource P = eToneSource::ROUTING_PRE;
constexpr eToneSource Q = eToneSource::ROUTING_POST;

// Latching colours (body, rim, gloss) by state; the first word the style contains decides. The
// "BLACK" and "DEFAULT" rows leave the body at the marker colour, as no style in use has them.
constexpr sToneRow kLatchingOnUp[] = {
    {"SOFTKEY_RED", {Rgb(255, 0, 0), Rgb(255, 255, 255), Rgb(255, 70, 70)}},
    {"SOFTKEY_GREEN", {Rgb(0, 160, 0), Rgb(255, 255, 255), Rgb(0, 212, 0)}},
    {"SOFTKEY_BLUE", {Rgb(0, 87, 174), Rgb(255, 255, 255), Rgb(0, 120, 192)}},
    {"SOFTKEY_CYAN", {Rgb(0, 255, 255), Rgb(255, 255, 255), Rgb(120, 255, 255)}},
    {"SOFTKEY_MAGENTA", {Rgb(255, 0, 255), Rgb(255, 255, 255), Rgb(255, 99, 255)}},
    {"SOFTKEY_YELLOW", {Rgb(255, 255, 0), Rgb(255, 255, 255), Rgb(255, 255, 150)}},
    {"SOFTKEY_WHITE", {Rgb(220, 220, 220), Rgb(255, 255, 255), Rgb(255, 255, 255)}},
    {"GREEN", {Rgb(0, 50, 0), Rgb(0, 170, 0), Rgb(0, 80, 0)}},
    {"RED", {Rgb(100, 0, 0), Rgb(255, 0, 0), Rgb(140, 0, 0)}},
    {"YELLOW", {Rgb(100, 100, 0), Rgb(255, 255, 0), Rgb(150, 150, 0)}},
    {"ORANGE", {Rgb(150, 106, 30), Rgb(255, 180, 50), Rgb(191, 135, 38)}},
    {"CYAN", {Rgb(136, 174, 192), Rgb(255, 255, 255), Rgb(170, 217, 240)}},
    {"BLUE", {Rgb(0, 30, 60), Rgb(0, 132, 255), Rgb(0, 70, 120)}},
    {"MIX", {Rgb(0, 30, 60), Rgb(0, 132, 255), Rgb(0, 70, 120)}},
    {"BLACK", {kMarker, Rgb(40, 40, 40), Rgb(0, 0, 0)}},
    {"VIRTUAL_SOUND_CHECK", {Transformed(V, -20, -180), Themed(V), Transformed(V, -20, -100)}},
    {"VS_RECORD_SEND", {Transformed(R, -20, -180), Themed(R), Transformed(R, -20, -100)}},
    {"ASSIGN_LED", {Rgb(0, 255, 0), Rgb(0, 255, 0), Rgb(0, 255, 0)}},
    {"PRE_POST", {Transformed(P, 0, -100), Themed(P), Transformed(P, 0, -40)}},
    {"DEFAULT", {kMarker, Rgb(185, 223, 249), Rgb(185, 223, 249)}},
};
// The SOFTKEY_ rows have to stay above the plain colours, because a word matches anywhere in the
// style. "LATCHING_SOFTKEY_RED*DOWN*" also contains "RED", and with the RED row first its body
// would be (38, 0, 0) instead of (200, 0, 0).
constexpr sToneRow kLatchingOnDown[] = {
    {"SOFTKEY_RED", {Rgb(200, 0, 0), Rgb(179, 179, 179), Rgb(255, 0, 0)}},
    {"SOFTKEY_GREEN", {Rgb(0, 128, 0), Rgb(179, 179, 179), Rgb(0, 164, 0)}},
    {"SOFTKEY_BLUE", {Rgb(0, 60, 124), Rgb(179, 179, 179), Rgb(0, 87, 174)}},
    {"SOFTKEY_CYAN", {Rgb(0, 210, 210), Rgb(179, 179, 179), Rgb(0, 255, 255)}},
    {"SOFTKEY_MAGENTA", {Rgb(205, 0, 205), Rgb(179, 179, 179), Rgb(255, 0, 255)}},
    {"SOFTKEY_YELLOW", {Rgb(220, 220, 0), Rgb(179, 179, 179), Rgb(255, 255, 0)}},
    {"SOFTKEY_WHITE", {Rgb(200, 200, 200), Rgb(179, 179, 179), Rgb(220, 220, 220)}},
    {"GREEN", {Rgb(0, 20, 0), Rgb(0, 80, 0), Rgb(0, 40, 0)}},
    {"RED", {Rgb(38, 0, 0), Rgb(150, 0, 0), Rgb(75, 0, 0)}},
    {"YELLOW", {Rgb(38, 38, 0), Rgb(150, 150, 0), Rgb(75, 75, 0)}},
    {"ORANGE", {Rgb(32, 22, 6), Rgb(127, 90, 25), Rgb(95, 68, 19)}},
    {"CYAN", {Rgb(68, 87, 96), Rgb(127, 127, 127), Rgb(85, 108, 120)}},
    {"BLUE", {Rgb(0, 6, 34), Rgb(0, 70, 120), Rgb(0, 30, 60)}},
    {"MIX", {Rgb(0, 6, 34), Rgb(0, 70, 120), Rgb(0, 30, 60)}},
    {"VIRTUAL_SOUND_CHECK", {Transformed(V, 0, -200), Themed(V), Transformed(V, -20, -100)}},
    {"VS_RECORD_SEND", {Transformed(R, 0, -200), Themed(R), Transformed(R, -20, -100)}},
    {"ASSIGN_LED", {Rgb(0, 255, 0), Rgb(0, 255, 0), Rgb(0, 255, 0)}},
    {"PRE_POST", {Transformed(P, 0, -180), Transformed(P, -20, -80), Transformed(P, 0, -100)}},
    {"DEFAULT", {kMarker, Rgb(185, 223, 249), Rgb(0, 107, 148)}},
};
// The single SOFTKEY row serves the softkeys of each colour, so they look alike while off. A plain
// colour word has no row here: an off style needs one of these six words, or it ends at
// kLatchingNone.
constexpr sToneRow kLatchingOffUp[] = {
    {"GREY", {Rgb(120, 120, 120), Rgb(255, 255, 255), Rgb(150, 150, 150)}},
    {"SOFTKEY", {Rgb(120, 120, 120), Rgb(255, 255, 255), Rgb(150, 150, 150)}},
    {"MIX", {Rgb(136, 174, 192), Rgb(255, 255, 255), Rgb(170, 217, 240)}},
    {"PRE_POST", {Transformed(Q, 0, -100), Themed(Q), Transformed(Q, 0, -40)}},
    {"ASSIGN_LED", {Rgb(50, 50, 50), Rgb(50, 50, 50), Rgb(50, 50, 50)}},
    {"DEFAULT", {kMarker, Rgb(185, 223, 249), Rgb(138, 167, 186)}},
};
// The MIX and ASSIGN_LED rows equal those of kLatchingOffUp, so pressing such a button while it is
// off does not change its picture.
constexpr sToneRow kLatchingOffDown[] = {
    {"GREY", {Rgb(30, 30, 30), Rgb(128, 128, 128), Rgb(60, 60, 60)}},
    {"SOFTKEY", {Rgb(30, 30, 30), Rgb(128, 128, 128), Rgb(60, 60, 60)}},
    {"MIX", {Rgb(136, 174, 192), Rgb(255, 255, 255), Rgb(170, 217, 240)}},
    {"PRE_POST", {Transformed(Q, 0, -180), Transformed(Q, -20, -80), Transformed(Q, 0, -100)}},
    {"ASSIGN_LED", {Rgb(50, 50, 50), Rgb(50, 50, 50), Rgb(50, 50, 50)}},
    {"DEFAULT", {kMarker, Rgb(185, 223, 249), Rgb(95, 114, 128)}},
};
// Both the starting choice in CreateLatchingButtonPixmap and the row FirstRowIn falls back to; the
// marker body makes an unmatched style easy to spot.
constexpr sToneRow kLatchingNone = {"", {kMarker, Rgb(185, 223, 249), Rgb(255, 255, 255)}};
constexpr sToneRow kLatchingDisabled = {"", {Rgb(50, 50, 50), Rgb(0, 0, 0), Rgb(50, 50, 50)}};
// Three equal tones make body, rim and gloss merge, so the button is one flat shape like the
// enabled ASSIGN_LED rows.
constexpr sToneRow kLatchingDisabledAssign = {"", {Rgb(88, 89, 91), Rgb(88, 89, 91), Rgb(88, 89, 91)}};

// The test is case-sensitive and takes the text literally: the asterisks in words such as "*DOWN*"
// are characters that the style must contain, not wildcards.
bool Has(const QString& style, const char* word)
{
    return style.contains(QLatin1String(word));
}

// Fills the rounded rectangle, then its upper half again in gloss.
void FillGlossed(QPainter& painter, const QRectF& rect, double radius, const QColor& fill, const QColor& gloss)
{
    FillRounded(painter, rect, radius, fill);
    // For a height of 40 the clip keeps the top 20. It replaces the clip that was set and is still
    // in force on return, so a caller that paints elsewhere afterwards must set its own clip
    // first.
    painter.setClipRect(QRectF(rect.x(), rect.y(), rect.width(), rect.height() - rect.height() * 0.5),
                        Qt::ReplaceClip);
    FillRounded(painter, rect, radius, gloss);
}

// The array reference accepts exactly three tones, so a table entry of another length does not
// compile. Theme tones are resolved here, at each call, and not when the tables are built.
QImage Bevelled(QSize size, const sTone (&tones)[3], bool icon)
{
    return CreateButtonPixmap(size, nButtonTones::ColourOf(tones[0]), nButtonTones::ColourOf(tones[1]),
                              nButtonTones::ColourOf(tones[2]), icon);
}

// The icon over a momentary button's well: see-through when pressed, cut out when disabled.
void DrawMomentaryIcon(QImage& image, const QString& style)
{
    const int width = image.width();
    const int height = image.height();
    const QRectF area(6, 6, width - 12, height - 12);
    const int side = int(area.height());
    // A button 12 pixels high or less has no room inside the margins; the image then keeps its
    // bevel and gets no icon.
    if (side <= 0)
    {
        return;
    }
    // The icon is made from the button's whole style, flags included, so the icon name and the
    // state words travel in the same string.
    const QImage icon = tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Icon>(QSize(side, side), style);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    if (Has(style, "*DOWN*"))
    {
        painter.setOpacity(0.5);
        painter.translate(0, 1);
    }
    else if (Has(style, "*DISABLED*"))
    {
        // Destination-out removes the button's own pixels in proportion to the icon's alpha. The
        // icon's colour plays no part, and its shape becomes a transparent hole, which is why the
        // bevel must already be in the image.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    }
    // For a 100 x 40 image the area ends at x = 94 and the side is 28, so the icon starts at 94 -
    // 28 - 1 = 65 and covers 65 to 93. At scale 1 that lies within the well of CreateButtonPixmap,
    // which runs from 61.5 to 97.
    const int left = int(area.right() - (height - 12) - 1);
    painter.drawImage(QRect(left, int(area.y()), side, side), icon);
}

// This and the following wrappers fix the colour, so that painters with extra parameters fit the
// two-argument pointer in the dispatch table. The rectangular and the oval blue buttons both come
// here; only the style text tells them apart.
QImage SimBlue(QSize size, const QString& style)
{
    return cProjectGraphicsFactory::CreateSimStyleButtonPixmap(size, style, QColor(0, 40, 255));
}
QImage SimRed(QSize size, const QString& style)
{
    return cProjectGraphicsFactory::CreateSimStyleButtonPixmap(size, style, QColor(255, 0, 0));
}
QImage SimGrey(QSize size, const QString& style)
{
    return cProjectGraphicsFactory::CreateSimStyleButtonPixmap(size, style, QColor(128, 128, 128));
}
QImage EditorBlue(QSize size, const QString& style)
{
    return cProjectGraphicsFactory::CreateEditorStyleButtonPixmap(size, style, QColor(0, 180, 229), QColor());
}
QImage QuickName(QSize size, const QString& style)
{
    return cProjectGraphicsFactory::CreateTextBasedButtonPixmap(size, style, QColor(159, 255, 255));
}
QImage Indicator(QSize size, const QString&)
{
    return cProjectGraphicsFactory::CreateBlankPixmap(size);
}
// The section of a table header: a dark bevelled button, the caption drawn over it by the header.
constexpr sTone kTableHeader[3] = {Rgb(40, 40, 40), Rgb(90, 90, 90), Rgb(60, 60, 60)};
// The style is ignored, so a header section looks the same in each state.
QImage TableHeader(QSize size, const QString&)
{
    return Bevelled(size, kTableHeader, false);
}
QImage TypeSwitch(QSize size, const QString& style)
{
    return cProjectGraphicsFactory::Icon::GetPixmap(size, style);
}
// The painters take the style by value, which makes their type differ from the table's pointer
// type. Each instantiation is a small function of the right type that forwards to the one painter
// named as its template argument.
template <QImage (*tPainter)(QSize, QString)>
QImage Plain(QSize size, const QString& style)
{
    return tPainter(size, style);
}

// The first row whose text begins the style decides; the RTA rows come before the plain momentary
// and latching ones, which they would otherwise match.
struct sDispatchRow
{
    const char* mPrefix;
    QImage (*mPainter)(QSize, const QString&);
};
// Only the start of the style counts, so "EDITOR_BLUE_RECT_BUTTON" does not meet the
// BLUE_RECT_BUTTON row although it contains that text. A new row must stand before any row whose
// prefix begins its own.
constexpr sDispatchRow kDispatch[] = {
    {"BLUE_RECT_BUTTON", SimBlue},
    {"BLUE_OVAL_BUTTON", SimBlue},
    {"RED_OVAL_BUTTON", SimRed},
    {"GREY_OVAL_BUTTON", SimGrey},
    {"EDITOR_BLUE_RECT_BUTTON", EditorBlue},
    {"MOMENTARY_RTA", Plain<cProjectGraphicsFactory::CreateMomentaryRTAButtonPixmap>},
    {"LATCHING_RTA", Plain<cProjectGraphicsFactory::CreateLatchingRTAButtonPixmap>},
    {"MOMENTARY", Plain<cProjectGraphicsFactory::CreateMomentaryButtonPixmap>},
    {"LATCHING", Plain<cProjectGraphicsFactory::CreateLatchingButtonPixmap>},
    {"TEXT_ENTRY_BUTTON", Plain<cProjectGraphicsFactory::CreateKeyboardKeyPixmap>},
    {"TEXT_EDIT_BUTTON", Plain<cProjectGraphicsFactory::CreateTextEditBoxPixmap>},
    {"QUICK_NAME_BUTTON", QuickName},
    {"ROUND_ICON", Plain<cProjectGraphicsFactory::CreateRoundIconButtonPixmap>},
    {"SYSTEM_STATUS_PANEL_BUTTON", Plain<cProjectGraphicsFactory::CreateSystemPanelButtonPixmap>},
    {"SYSTEM_STATUS_PANEL_FIRST_BUTTON", Plain<cProjectGraphicsFactory::CreateSystemPanelButtonPixmap>},
    {"INDICATOR_ONLY", Indicator},
    {"MAIN_LR_GANGED_BUTTON", Plain<cProjectGraphicsFactory::CreateMainLRGangedPixmap>},
    {"MAIN_LR_INDIVIDUAL_BUTTON", Plain<cProjectGraphicsFactory::CreateMainLRIndividualPixmap>},
    {"TYPE_SWITCH", TypeSwitch},
    {"TABLE_HEADER_BUTTON", TableHeader},
};
} // namespace

QImage cProjectGraphicsFactory::Button::GetPixmap(QSize size, QString style)
{
    for (const sDispatchRow& row : kDispatch)
    {
        if (style.startsWith(QLatin1String(row.mPrefix)))
        {
            return row.mPainter(size, style);
        }
    }
    // An unknown style is traced and gives a null image, which a caller can tell from a painted
    // one with isNull().
    DEBUG_ERR_TRACE("Unhandled Switch Style: %s", qPrintable(style));
    return QImage();
}

// Paints from the outside in: the whole shape in body, a smaller one in rim, then a still smaller
// one in body and gloss, which leaves the rim as a ring. At scale 1 a 100 x 40 button without an
// icon has the rim shape from x = 3 to 97 with radius 17, and the glossed face from 5 to 95 with
// radius 15.
QImage CreateButtonPixmap(QSize size, QColor body, QColor rim, QColor gloss, bool icon)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the corners outside the rounded body are not painted
    // later.
    image.fill(Qt::transparent);
    const double width = size.width();
    const double height = size.height();
    const double border = 3 * gScaleFactor;
    const double rimWidth = 2 * gScaleFactor;
    const double radius = height / 2;
    // The space kept free on the right. With an icon, at scale 1 and a height of 40, it is 41.5:
    // in a 100 wide button the face's rim ends at 58.5 and the well begins at 61.5, one border
    // width apart.
    const double end = icon ? height + border / 2 : border;
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    FillRounded(painter, QRectF(0, 0, width, height), radius, body);
    FillRounded(painter, QRectF(border, border, width - end - border, height - 2 * border), radius - border, rim);
    FillGlossed(painter,
                QRectF(border + rimWidth, border + rimWidth, width - end - border - 2 * rimWidth,
                       height - 2 * border - 2 * rimWidth),
                radius - border - rimWidth, body, gloss);
    if (icon)
    {
        const QRectF well(width - height + border / 2, border, height - border - border / 2, height - 2 * border);
        // FillGlossed left the clip on the upper half of the face, which ends to the left of the
        // well. Without this line the rim of the well would be clipped away.
        painter.setClipRect(QRectF(0, 0, width, height), Qt::ReplaceClip);
        FillRounded(painter, well, radius - border, rim);
        FillGlossed(painter, well.adjusted(rimWidth, rimWidth, -rimWidth, -rimWidth), radius - border - rimWidth, body,
                    gloss);
    }
    return image;
}

QImage cProjectGraphicsFactory::CreateMomentaryButtonPixmap(QSize size, QString style)
{
    // The one flag decides both whether the bevel leaves room for a well and whether an icon is
    // drawn in it, so the two cannot disagree.
    const bool icon = Has(style, "ICON");
    QImage image;
    // Disabled is tested first and overrides the colour word and the pressed flag of the bevel.
    if (Has(style, "*DISABLED*"))
    {
        image = Bevelled(size, kMomentaryDisabled, icon);
    }
    else
    {
        const sMomentaryRow* chosen = &kMomentaryNone;
        for (const sMomentaryRow& row : kMomentary)
        {
            if (Has(style, row.mWord))
            {
                chosen = &row;
                break;
            }
        }
        image = Bevelled(size, Has(style, "*DOWN*") ? chosen->mDown : chosen->mUp, icon);
    }
    if (icon)
    {
        DrawMomentaryIcon(image, style);
    }
    return image;
}

QImage cProjectGraphicsFactory::CreateLatchingButtonPixmap(QSize size, QString style)
{
    // Always points at a row of static storage, never at null, so the tones can be read at the end
    // without a check.
    const sToneRow* chosen = &kLatchingNone;
    if (Has(style, "*DISABLED*"))
    {
        chosen = Has(style, "ASSIGN_LED") ? &kLatchingDisabledAssign : &kLatchingDisabled;
    }
    else
    {
        // Both flags have a default: a style without "*OFF*" counts as on, and one without
        // "*DOWN*" as up. "LATCHING_GREEN" therefore takes the GREEN row of kLatchingOnUp.
        const bool off = Has(style, "*OFF*");
        const bool down = Has(style, "*DOWN*");
        chosen = nButtonTones::FirstRowIn(off ? (down ? nButtonTones::Rows(kLatchingOffDown)
                                                      : nButtonTones::Rows(kLatchingOffUp))
                                              : (down ? nButtonTones::Rows(kLatchingOnDown)
                                                      : nButtonTones::Rows(kLatchingOnUp)),
                                          style, kLatchingNone);
    }
    return Bevelled(size, chosen->mTones, false);
}

QImage cProjectGraphicsFactory::CreateTableHeaderButtonPixmap(QSize size)
{
    return CreateLatchingButtonPixmap(size, QStringLiteral("BLACK"));
}

QColor nButtonTones::ColourOf(const sTone& tone)
{
    if (tone.mSource == eToneSource::FIXED)
    {
        return QColor(tone.mFirst, tone.mSecond, tone.mThird);
    }
    QColor base(255, 105, 180);
    // This colour comes from the palette and not from the theme, so it is settled before the theme
    // is asked for and is available without one.
    if (tone.mSource == eToneSource::VS_RECORD_SEND)
    {
        base = GraphicsFactoryColour(1);
    }
    else if (const cThemeColours* const theme = cThemeColours::Instance())
    {
        switch (tone.mSource)
        {
        case eToneSource::VIRTUAL_SOUND_CHECK:
            base = theme->virtualSoundCheckColour;
            break;
        case eToneSource::ROUTING_PRE:
            base = theme->routingPreColour;
            break;
        case eToneSource::ROUTING_POST:
            base = theme->routingPostColour;
            break;
        case eToneSource::MAIN_THEME:
            base = theme->mainThemeColour;
            break;
        case eToneSource::RTA_MAX_LINE:
            base = theme->rtaColours.maxLineColour;
            break;
        // Both sources are dealt with before the switch. Naming them instead of writing a default
        // lets a compiler warn when a new source has no case.
        case eToneSource::FIXED:
        case eToneSource::VS_RECORD_SEND:
            break;
        }
    }
    // Only saturation and value are shifted; the other two amounts are 0. The body of the PRE_POST
    // on row passes 0 and -100. The shift is applied to whatever base was reached, the marker
    // included.
    return tone.mTransformed ? cDrawingUtility::TransformColour(base, 0, tone.mSecond, tone.mThird, 0) : base;
}

// Returns a pointer into the caller's table or to the caller's fallback row, so both must outlive
// the use of the result; pass named rows, not temporaries. With no rows the fallback is returned
// at once.
const nButtonTones::sToneRow* nButtonTones::FirstRowIn(sRows rows, const QString& style, const sToneRow& none)
{
    for (size_t index = 0; index < rows.mCount; ++index)
    {
        if (style.contains(QLatin1String(rows.mRows[index].mWord)))
        {
            return &rows.mRows[index];
        }
    }
    return &none;
}
