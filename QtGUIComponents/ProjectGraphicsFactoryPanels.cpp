// The panel painters: background, border and shape from the style's words, the custom part
// between two bars, and the title bar.
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ColourPalette.h"

#include "QtGUIComponents/ProjectGradients.h"
#include "QtGUIComponents/ScaleFactor.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <cmath>

namespace
{
// A row of the fill or border table: a plain colour (a PEQ band's made darker), or one of the
// shared gradients across the image's width.
struct sPanelFill
{
    // Null marks the closing row, where the search stops; a table given to BrushOf must end with
    // one or the search runs off its end.
    const char* mWord;
    // Carries its own alpha, and is not read when mGradient is set.
    QRgb mColour;
    // Held as a function instead of a gradient so that the tables can be constexpr; it is called
    // only when a panel is painted.
    const sFillStyle& (*mGradient)();
    bool mDarkerBand;
};

// As a fill this does more than paint nothing: laid in Source mode, it cuts the middle out of the
// border shape and leaves just the ring.
constexpr QRgb kClear = qRgba(0, 0, 0, 0);

// First match wins, so a word that contains another comes first ("NORTH_WEST_MAIN" before "WEST_MAIN");
// the last row, the pink that marks an unknown style, closes the table.
constexpr sPanelFill kFills[] = {
    {"GREY_BLUE_BACKGROUND", 0, &cProjectGradients::FS_Grey_Blue, false},
    {"BLACK_BACKGROUND", qRgb(0, 0, 0), nullptr, false},
    {"PEQ_BAND_1", GRAPHICS_FACTORY_RGBA[15], nullptr, true},
    {"PEQ_BAND_2", GRAPHICS_FACTORY_RGBA[16], nullptr, true},
    {"PEQ_BAND_3", GRAPHICS_FACTORY_RGBA[17], nullptr, true},
    {"PEQ_BAND_4", GRAPHICS_FACTORY_RGBA[18], nullptr, true},
    {"NEQ12_1_BAND", GRAPHICS_FACTORY_RGBA[19], nullptr, false},
    {"NEQ12_2_BAND", GRAPHICS_FACTORY_RGBA[20], nullptr, false},
    {"NEQ12_3_BAND", GRAPHICS_FACTORY_RGBA[21], nullptr, false},
    {"NEQ12_4_BAND", GRAPHICS_FACTORY_RGBA[22], nullptr, false},
    {"NEQ12_5_BAND", GRAPHICS_FACTORY_RGBA[23], nullptr, false},
    {"NEQ12_6_BAND", GRAPHICS_FACTORY_RGBA[24], nullptr, false},
    {"NEQ12_7_BAND", GRAPHICS_FACTORY_RGBA[25], nullptr, false},
    {"NEQ12_8_BAND", GRAPHICS_FACTORY_RGBA[26], nullptr, false},
    {"NEQ12_9_BAND", GRAPHICS_FACTORY_RGBA[27], nullptr, false},
    {"NEQ12_10_BAND", GRAPHICS_FACTORY_RGBA[28], nullptr, false},
    {"NEQ12_11_BAND", GRAPHICS_FACTORY_RGBA[29], nullptr, false},
    {"NEQ12_12_BAND", GRAPHICS_FACTORY_RGBA[30], nullptr, false},
    {"SOUTH", qRgba(0, 0, 0, 225), nullptr, false},
    {"GREY_INNER_SUB_PANEL", qRgb(80, 80, 80), nullptr, false},
    {"TEXT_ENTRY", qRgb(255, 255, 255), nullptr, false},
    {"NORTH_WEST_MAIN", qRgb(0, 0, 0), nullptr, false},
    {"NORTH_EAST_MAIN", qRgb(0, 0, 0), nullptr, false},
    {"WEST_MAIN", GRAPHICS_FACTORY_RGBA[1], nullptr, false},
    {"EAST_MAIN", GRAPHICS_FACTORY_RGBA[1], nullptr, false},
    {"IO_SLIDEOUT", qRgb(35, 31, 32), nullptr, false},
    {"CLOCK", 0, &cProjectGradients::FS_SilverGradent, false},
    {"LIST_POPUP_PANEL", qRgb(0, 0, 0), nullptr, false},
    {"STATUS_SLIDEOUT", qRgb(42, 57, 61), nullptr, false},
    {"TRANSPARENT", kClear, nullptr, false},
    {"INSET", kClear, nullptr, false},
    {"DEFAULT", GRAPHICS_FACTORY_RGBA[1], nullptr, false},
    {"AMM_SETUP", AMM_RGBA[1], nullptr, false},
    {"FAKE_QML_STYLE", qRgb(0, 0, 0), nullptr, false},
    {"AMM_INPUT_ASSIGN_INPUTS", AMM_RGBA[2], nullptr, false},
    {"AMM_INPUT_ASSIGN_MAIN", AMM_RGBA[1], nullptr, false},
    {"AMM_INPUT_ASSIGN_DROP_WIDGET", AMM_RGBA[1], nullptr, false},
    {"AMM_CHANNEL_STRIP", AMM_RGBA[2], nullptr, false},
    {"AMM_STRIP_NAME", AMM_RGBA[1], nullptr, false},
    {nullptr, qRgb(255, 105, 180), nullptr, false},
};

// One word can choose from both tables: GREY_INNER_SUB_PANEL also holds INNER_SUB. Order decides
// here too, so "TRANSPARENT PALE_BORDER" gives a clear fill inside a pale border. The closing row
// is an ordinary default, not a mark for an unknown style.
constexpr sPanelFill kBorders[] = {
    {"PALE_BORDER", qRgb(5, 151, 192), nullptr, false},
    {"INNER_SUB", GRAPHICS_FACTORY_RGBA[38], nullptr, false},
    {"SILVER_BORDER", 0, &cProjectGradients::FS_SilverGradent, false},
    {"BLUE_BORDER", qRgb(0, 173, 238), nullptr, false},
    {"TRANSPARENT", kClear, nullptr, false},
    {"AMM", AMM_RGBA[0], nullptr, false},
    {nullptr, 0, &cProjectGradients::FS_SilverGradent, false},
};

// The first row whose word the style holds, or the closing row.
QBrush BrushOf(const sPanelFill* table, const QString& style, QSize size)
{
    const sPanelFill* row = table;
    // Words are sought anywhere in the style, and the order of the table decides, not their order
    // in the style: "TEXT_ENTRY BLACK_BACKGROUND" comes out black because that row stands earlier.
    while (row->mWord != nullptr && !style.contains(QLatin1String(row->mWord)))
    {
        ++row;
    }
    if (row->mGradient != nullptr)
    {
        // The gradient is sized to the whole image, even when tabs shrink or extend the panel's
        // rectangle.
        return row->mGradient().CreateBrush(QSizeF(size));
    }
    // The plain QColor constructor would drop the alpha and make kClear opaque black; fromRgba
    // keeps it, as SOUTH's 225 also needs.
    const QColor colour = QColor::fromRgba(row->mColour);
    return QBrush(row->mDarkerBand ? cDrawingUtility::TransformColour(colour, 0, 0, -60, 0) : colour);
}

// Widths are scaled and then rounded up, so a border never vanishes at a small scale, while a
// width of 0 stays 0. At scale 1.25, AMM_SETUP gets 2.5, rounded up to 3, and a style not in the
// table gets 2.
int BorderWidthOf(const QString& style, double scale)
{
    static const struct
    {
        const char* mWord;
        double mWidth;
    } kWidths[] = {
        {"AMM_CHANNEL_STRIP", 1}, {"AMM_INPUT_ASSIGN_INPUTS", 5}, {"AMM_INPUT_ASSIGN_MAIN", 0},
        {"AMM_INPUT_ASSIGN_DROP_WIDGET", 5}, {"AMM_SETUP", 2}, {"FAKE_QML_STYLE", 0},
    };
    for (const auto& row : kWidths)
    {
        if (style.contains(QLatin1String(row.mWord)))
        {
            return int(std::ceil(row.mWidth * scale));
        }
    }
    return int(std::ceil(scale));
}

// The text between the first bar and the bar that closes the same run of non-space characters.
// Expressions are made per call: painters share nothing that changes, and a pattern compiles lazily.
QString CustomSection(const QString& style)
{
    // From "DEFAULT |-BGCOLOUR:#102030-| TITLE" this takes "|-BGCOLOUR:#102030-|", bars included.
    // A space between the bars prevents the match, and the result is then empty, which leaves the
    // table colours in force.
    const QRegularExpression section(QStringLiteral("\\|[\\S]*\\|"));
    return section.match(style).captured(0);
}

// The last non-empty capture of the group over every match.
QString LastCapture(const QRegularExpression& tokens, const QString& section, const QString& group)
{
    QString value;
    QRegularExpressionMatchIterator matches = tokens.globalMatch(section);
    while (matches.hasNext())
    {
        // With alternatives in the pattern, a match fills one group and leaves the others empty.
        // Skipping the empty ones keeps a later token of another kind from wiping the value, while
        // a repeated token of the same kind replaces it.
        const QString captured = matches.next().captured(group);
        if (!captured.isEmpty())
        {
            value = captured;
        }
    }
    return value;
}

// The construction-lines texture, read once; QImage copies share it safely between threads.
const QImage& ConstructionStripes()
{
    // The file is read at the first call, and the language makes other threads wait until that is
    // done.
    static const QImage kStripes(QStringLiteral(":/Textures/Red_Construction_Lines_Tilable_364x364.png"));
    return kStripes;
}

// Both corners are pixels inside the rectangle, hence the + 1: corners 0 and 99 give a width of
// 100.
QRectF RectOf(int x1, int y1, int x2, int y2)
{
    return QRectF(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

void RoundedPath(QPainterPath& path, const QRectF& rect, double radius)
{
    path.addRoundedRect(rect, radius, radius);
}

// The outer and inner shapes of the panel rectangle for the style.
void BuildShapes(const QString& style, int x1, int y1, int x2, int y2, int w, double scale, QPainterPath& outer,
                 QPainterPath& inner)
{
    const QRectF panel = RectOf(x1, y1, x2, y2);
    const QRectF inset = RectOf(x1 + w, y1 + w, x2 - w, y2 - w);
    // Keeps the full panel height although it starts w lower, so it runs w past the bottom edge
    // and leaves no border there. A 100 by 40 panel with w = 5 gives 90 by 40 starting at 5, 5.
    const QRectF openBottom(x1 + w, y1 + w, panel.width() - 2 * w, panel.height());
    // BorderWidthOf looks for these same words in a list of its own, so a new shape usually needs
    // a row there as well; otherwise it gets the default width.
    if (style.contains(QLatin1String("AMM_SETUP")))
    {
        RoundedPath(outer, panel, 8 * scale);
        // The inner radius is smaller by the unscaled-table border of 2 times the scale, which
        // keeps the ring about as thick round the corners as along the sides.
        RoundedPath(inner, inset, 8 * scale - 2 * scale);
    }
    else if (style.contains(QLatin1String("FAKE_QML_STYLE")))
    {
        RoundedPath(outer, panel, 9 * scale);
        // This style's border width is 0, so the inner shape equals the outer one and the fill
        // hides the border.
        RoundedPath(inner, inset, 9 * scale - w * scale);
    }
    else if (style.contains(QLatin1String("AMM_INPUT_ASSIGN_INPUTS")))
    {
        cDrawingUtility::DrawMajorMinorRoundedRect(outer, panel, 8 * scale, 8 * scale, true, true, false, false,
                                                   false, false, false, false);
        cDrawingUtility::DrawMajorMinorRoundedRect(inner, openBottom, 3 * scale, 3 * scale, true, true, false,
                                                   false, false, false, false, false);
    }
    else if (style.contains(QLatin1String("AMM_INPUT_ASSIGN_MAIN")))
    {
        outer.addRect(panel);
        // With this style's width of 0 the inner rectangle is the whole panel, so no border
        // remains visible.
        inner.addRect(openBottom);
    }
    else if (style.contains(QLatin1String("AMM_INPUT_ASSIGN_DROP_WIDGET")))
    {
        outer.addRect(panel);
        inner.addRect(inset);
    }
    else if (style.contains(QLatin1String("AMM_CHANNEL_STRIP")))
    {
        RoundedPath(outer, panel, 7 * scale);
        RoundedPath(inner, inset, 7 * scale - 2 * scale);
    }
    else
    {
        RoundedPath(outer, panel, 3 * scale);
        RoundedPath(inner, inset, 3 * scale);
    }
}
} // namespace

QImage cProjectGraphicsFactory::Panel::GetPixmap(QSize size, QString style)
{
    QImage image = CreatePanelBackground(size, style);
    // The bar is laid over the finished background, so it covers the border and rounded corners
    // beneath it. An empty size has already given a null image, which is returned without a
    // painter being opened on it.
    if (!image.isNull() && style.contains(QLatin1String("TITLE")))
    {
        const QImage bar = CreatePanelTitleBar(size, style);
        QPainter painter(&image);
        painter.drawImage(0, 0, bar);
    }
    return image;
}

QImage cProjectGraphicsFactory::CreatePanelBackground(QSize size, QString style)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // An empty size, or one too large to allocate, gives a null image, and a painter cannot work
    // on that.
    if (image.isNull())
    {
        return image;
    }
    const double scale = gScaleFactor;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Returns before any table is consulted, so fill and border words, custom colours and tabs
    // have no effect on this style.
    if (style.contains(QLatin1String("FX_PANEL_STYLE")))
    {
        QPainterPath path;
        RoundedPath(path, QRectF(image.rect()), 10 * scale);
        painter.fillPath(path, QColor(0, 0, 0));
        return image;
    }

    QBrush fill = BrushOf(kFills, style, size);
    QBrush border = BrushOf(kBorders, style, size);
    // Each token needs a dash of its own at both ends, as in
    // "-BGCOLOUR:#102030--FGCOLOUR:#FFFFFF-"; a single shared dash would be used up by the first
    // match and hide the second token. A value ends at the first dash, so it cannot contain one.
    const QRegularExpression tokens(QStringLiteral(
        "-BGCOLOUR:(?<bgcolour>#[\\S]*?)-|-FGCOLOUR:(?<fgcolour>#[\\S]*?)-|-BGPATTERN:(?<bgpattern>[\\S]*?)-"));
    const QString section = CustomSection(style);
    const QString background = LastCapture(tokens, section, QStringLiteral("bgcolour"));
    const QString foreground = LastCapture(tokens, section, QStringLiteral("fgcolour"));
    // Custom colours replace what the tables chose, including the gradients and the pink of an
    // unknown style.
    if (!background.isEmpty())
    {
        fill = QBrush(QColor(background));
    }
    if (!foreground.isEmpty())
    {
        border = QBrush(QColor(foreground));
    }
    const bool stripes = LastCapture(tokens, section, QStringLiteral("bgpattern")) ==
                         QLatin1String("CONSTRUCTION_STRIPES");

    // The corners are inclusive, as RectOf expects, so the last pixel is at size - 1.
    int x1 = 0;
    int y1 = 0;
    int x2 = size.width() - 1;
    int y2 = size.height() - 1;
    if (style.contains(QLatin1String("TABBAR")))
    {
        // Top and left leave room for the tabs; right and bottom run the panel off the image.
        const int tabs = int(30 * scale);
        // At scale 1 in a 200 by 100 image, TOP moves y1 to 30, while BOTTOM moves y2 from 99 to
        // 129, so the lower border and its rounded corners fall outside the image and are clipped.
        y1 += style.contains(QLatin1String("TOP")) ? tabs : 0;
        x2 += style.contains(QLatin1String("RIGHT")) ? tabs : 0;
        y2 += style.contains(QLatin1String("BOTTOM")) ? tabs : 0;
        x1 += style.contains(QLatin1String("LEFT")) ? tabs : 0;
    }
    const int w = BorderWidthOf(style, scale);
    QPainterPath outer;
    QPainterPath inner;
    BuildShapes(style, x1, y1, x2, y2, w, scale, outer, inner);

    // The whole outer shape gets the border brush first; the inner shape then replaces its middle,
    // and what stays visible is the border.
    painter.fillPath(outer, border);
    // Source mode makes the fill replace the border colour beneath it. With normal blending a
    // clear fill would leave the panel solid in the border colour, and a translucent one would be
    // tinted by it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillPath(inner, fill);
    if (stripes)
    {
        painter.drawImage(0, 0, ConstructionStripes());
    }
    return image;
}

QImage cProjectGraphicsFactory::CreatePanelTitleBar(QSize size, QString style)
{
    const double scale = gScaleFactor;
    // COMPRESSED overrides TWO_LINE and brings the bar back to the single-line thickness.
    const bool twoLine = style.contains(QLatin1String("TWO_LINE")) && !style.contains(QLatin1String("COMPRESSED"));
    // At scale 1.5 a two-line bar is 75 pixels thick and a single-line bar 45. With SIDE this
    // becomes the width of an upright bar, which Panel draws down the left edge.
    const int thickness = int((twoLine ? 50 : 30) * scale);
    const QSize barSize = style.contains(QLatin1String("SIDE")) ? QSize(thickness, size.height())
                                                                  : QSize(size.width(), thickness);
    QImage image(barSize, QImage::Format_RGB32);
    image.fill(Qt::transparent);
    if (image.isNull())
    {
        return image;
    }
    // The token that recolours the panel's border in CreatePanelBackground, so one FGCOLOUR sets
    // border and bar together; without it the bar is black.
    const QRegularExpression barColour(QStringLiteral("-FGCOLOUR:(?<fgcolour>#[\\S]*?)-"));
    const QString custom = LastCapture(barColour, CustomSection(style), QStringLiteral("fgcolour"));
    const QColor colour = custom.isEmpty() ? QColor(0, 0, 0) : QColor(custom);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The colour stops 3 pixels short of each edge, a distance that does not follow the scale: a
    // bar of 200 by 30 is coloured over 194 by 24.
    painter.fillRect(image.rect().adjusted(3, 3, -3, -3), colour);
    return image;
}
