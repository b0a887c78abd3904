// The icon painter (the embedded SVG icons, chosen by a word of the style), the patch-matrix
// cell painter and the calendar-cell painter.
#include "QtGUIComponents/ProjectGraphicsFactory.h"

#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ScaleFactor.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

// Border and fill pairs that CalendarCell::GetPixmap selects by a word of the style. The
// unselectable and selectable borders are the same grey, so only the fill tells those two states
// apart.
const QColor cProjectGraphicsFactory::UNSELECTABLE_CELL_BORDER(188, 190, 192);
// Alpha 0 makes the brush paint nothing, so the cell shows the image's own ground inside its
// border.
const QColor cProjectGraphicsFactory::UNSELECTABLE_CELL_FILL(0, 0, 0, 0);
const QColor cProjectGraphicsFactory::SELECTABLE_CELL_BORDER(188, 190, 192);
const QColor cProjectGraphicsFactory::SELECTABLE_CELL_FILL(82, 84, 83);
const QColor cProjectGraphicsFactory::SELECTED_CELL_BORDER(185, 223, 249);
const QColor cProjectGraphicsFactory::SELECTED_CELL_FILL(0, 173, 238);

namespace
{
// The font manager's 24-point regular font, which the stereo cells' labels are drawn in.
constexpr int kRegular24FontSlot = 28;

// One line of the icon table: a word looked for anywhere in the style, and the Qt resource path of
// the drawing it stands for.
struct sIconRow
{
    const char* mWord;
    const char* mResource;
};

// First match wins: a word that contains another comes first ("LAST_RECALLED" before "RECALL").
constexpr sIconRow kIcons[] = {
    {"POWER", ":/Icons/Power.svg"},
    {"WHITE_LOCK", ":/Icons/Padlock.svg"},
    {"WHITE_USER", ":/Icons/User_white.svg"},
    {"BELL", ":/Icons/Bell.svg"},
    {"LF_SHELF", ":/Icons/LF_shelf.svg"},
    {"LPASS", ":/Icons/LPass.svg"},
    {"HF_SHELF", ":/Icons/HF_shelf.svg"},
    {"HPASS", ":/Icons/HPass.svg"},
    {"HELP_EDIT_NEW", ":/Icons/HelpEditNew.svg"},
    {"HELP_EDIT_SAVE", ":/Icons/HelpEditSave.svg"},
    {"HELP_EDIT_RELOAD", ":/Icons/HelpEditReload.svg"},
    {"EDIT", ":/Icons/Edit.svg"},
    {"DOT_SCENE_SAFE", ":/Icons/Scene_safe.svg"},
    {"DOT_FILTER", ":/Icons/Dot_filter.svg"},
    {"DELETE_BUTTON", ":/Icons/Delete_button.svg"},
    {"YELLOW_LOCK_BUTTON", ":/Icons/Padlock_button_yellow.svg"},
    {"LOCK_BUTTON", ":/Icons/Padlock_button.svg"},
    {"FILTER_BUTTON", ":/Icons/Filter_button.svg"},
    {"EMBEDDED_RECALL_BUTTON", ":/Icons/Embedded_recall_button.svg"},
    {"RECALL_BUTTON", ":/Icons/Recall_button.svg"},
    {"PASTE_BUTTON", ":/Icons/Banana.svg"},
    {"LOCK_LIST", ":/Icons/Padlock_list.svg"},
    {"TICK_LIST", ":/Icons/Tick_list.svg"},
    {"FILTER_LIST", ":/Icons/Filter_list.svg"},
    {"EMBEDDED_RECALL_LIST", ":/Icons/Embedded_recall_list.svg"},
    {"DELETE_LIST", ":/Icons/Delete_list.svg"},
    {"SWAP", ":/Icons/Swap_list.svg"},
    {"DELETE", ":/Icons/Delete.svg"},
    {"LOCK", ":/Icons/Padlock.svg"},
    {"FILTER", ":/Icons/Filter.svg"},
    {"CROSSFADE", ":/Icons/Stopwatch.svg"},
    {"EMBEDDED_RECALL", ":/Icons/Embedded_recall.svg"},
    {"STORE", ":/Icons/Store_button.svg"},
    {"LAST_RECALLED", ":/Icons/Small_play_list.svg"},
    {"RECALL", ":/Icons/Recall.svg"},
    {"SCENE", ":/Icons/Scene.svg"},
    {"TICK", ":/Icons/Green_tick.svg"},
    {"CROSS", ":/Icons/Red_cross.svg"},
    {"USER", ":/Icons/User.svg"},
    {"INFORMATION", ":/Icons/Information.svg"},
    {"WARNING", ":/Icons/Warning.svg"},
    {"ERROR", ":/Icons/Error.svg"},
    {"WAITING", ":/Icons/Waiting.svg"},
    {"UPDATING", ":/Icons/Blue_arrow.svg"},
    {"IP_CONNECTING", ":/Icons/IP_Connecting.svg"},
    {"IP_CONNECTED", ":/Icons/IP_Connected.svg"},
    {"IP_NOT_CONNECTED", ":/Icons/IP_Not_Connected.svg"},
    {"QUESTION", ":/Icons/Question.svg"},
    {"LANGUAGES", ":/Icons/Languages.svg"},
    {"FACTORY", ":/Icons/Factory.svg"},
    {"USB", ":/Icons/USB.svg"},
    {"SOCKET_IN", ":/Icons/Socket_in.svg"},
    {"SOCKET_OUT", ":/Icons/Socket_out.svg"},
    {"OPTIONS_INDICATOR_ICON", ":/Icons/Options_Indicator.svg"},
    {"COPY_INDICATOR_ICON", ":/Icons/Copy_Indicator.svg"},
    {"PASTE_INDICATOR_ICON", ":/Icons/Paste_Indicator.svg"},
    {"RESET_INDICATOR_ICON", ":/Icons/Reset_Indicator.svg"},
    {"LISTEN_INDICATOR_ICON", ":/Icons/Listen_Indicator.svg"},
    {"UPDATE_INDICATOR_ICON", ":/Icons/Update_Indicator.svg"},
    {"LISTEN_NOTIFICATION", ":/Icons/Listen_Yellow.svg"},
    {"DROP_HERE", ":/Icons/Drag_drop.svg"},
    {"BACKSPACE", ":/Icons/Backspace.svg"},
    {"PLUS", ":/Icons/Plus.svg"},
    {"MINUS", ":/Icons/Minus.svg"},
    {"RETURN", ":/Icons/KeyB_Return.svg"},
    {"ZENTREL_LOGO", ":/Logos/ZentrelLogo.svg"},
    {"TAB_INDICATOR", ":/Icons/TabSelector.svg"},
};

// Scans the table from the top and stops at the first word found, case-sensitively.
// "YELLOW_LOCK_BUTTON" also holds "LOCK_BUTTON" and "LOCK", and gets the yellow padlock only
// because its row comes before theirs. A new row has to go above every row whose word is part of
// its own.
QString IconResourceOf(const QString& style)
{
    for (const sIconRow& row : kIcons)
    {
        if (style.contains(QLatin1String(row.mWord)))
        {
            return QLatin1String(row.mResource);
        }
    }
    // A style without a known word still gets a picture, the same one as "PASTE_BUTTON", so the
    // caller never has to handle an empty path.
    return QStringLiteral(":/Icons/Banana.svg");
}

// addRoundedRect limits the radius to half a side and draws square corners for a radius of 0 or
// less, so small cells need no check here.
QPainterPath RoundedPath(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The stripes over the whole cell, or over each half of a stereo one.
void DrawOverlay(QPainter& painter, const QString& resource, QSize size, bool stereo)
{
    // drawImage stretches the stripes to the target rectangle. The overlay knows nothing of the
    // cell's border: the caller's clip path keeps it inside.
    const QImage stripes(resource);
    if (!stereo)
    {
        painter.drawImage(QRect(QPoint(0, 0), size), stripes);
        return;
    }
    // The right half takes what the rounded left half leaves, so odd widths have neither gap nor
    // overlap: 41 pixels split into 21 and 20.
    const int half = qRound(size.width() / 2.0);
    painter.drawImage(QRect(0, 0, half, size.height()), stripes);
    painter.drawImage(QRect(half, 0, size.width() - half, size.height()), stripes);
}
} // namespace

// Fits the chosen SVG into the size with its proportions kept, centred on a transparent ground.
QImage cProjectGraphicsFactory::Icon::GetPixmap(QSize size, QString style)
{
    // An empty size would give a null image, on which a QPainter cannot begin, so it is answered
    // before anything is painted.
    if (size.width() <= 0 || size.height() <= 0)
    {
        return QImage();
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory; without this the area around the icon would show
    // random pixels.
    image.fill(Qt::transparent);
    // A renderer per call: QML's image threads paint at the same time.
    QSvgRenderer renderer(IconResourceOf(style));
    // render() stretches the drawing to whatever rectangle it is given, so the proportions are
    // settled here first. A 48 x 24 drawing in a 32 x 32 image becomes 32 x 16, and centring moves
    // its top to 8.
    QSizeF fitted(renderer.defaultSize());
    fitted.scale(QSizeF(size), Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), fitted);
    cDrawingUtility::CentreRectInRect(target, QRectF(image.rect()));
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    renderer.render(&painter, target);
    return image;
}

// Paints from the back to the front: border, face, stripes for invalid and sound-check states,
// then the stereo letters. The order matters, as each layer covers the one before.
QImage cProjectGraphicsFactory::Cell::GetPixmap(QSize size, QString style)
{
    QImage image(size, QImage::Format_RGB32);
    // RGB32 has no alpha channel, so the transparent fill comes out as opaque black, which is what
    // shows outside the rounded corners.
    image.fill(Qt::transparent);
    // An empty size, or one that cannot be allocated, gives a null image; it is returned before a
    // painter is opened on it.
    if (image.isNull())
    {
        return image;
    }
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    // d is the border's width and r the outer corner radius. The inner corners use r - d, which
    // keeps the border equally wide round the bends: at scale 1, radius 4 outside and 2 inside.
    const double d = 2 * gScaleFactor;
    const double r = 4 * gScaleFactor;
    const QRectF outer(image.rect());
    const QRectF inner = outer.adjusted(d, d, -d, -d);
    const QPainterPath innerPath = RoundedPath(inner, r - d);
    painter.fillPath(RoundedPath(outer, r), QColor(200, 200, 200));
    painter.fillPath(innerPath, QColor(163, 185, 195));

    const bool stereo = style.contains(QLatin1String("STEREO"));
    QString soundCheck;
    // Here the word must end the style, unlike "STEREO" and "INVALID", which may stand anywhere.
    // "VSRECORD" does not end in "VS", so the two tests cannot both hold.
    if (style.endsWith(QLatin1String("VS")))
    {
        soundCheck = QStringLiteral(":/IOScreen/IO/VSStripes.png");
    }
    else if (style.endsWith(QLatin1String("VSRECORD")))
    {
        soundCheck = QStringLiteral(":/IOScreen/IO/VSRecordStripes.png");
    }
    const bool invalid = style.contains(QLatin1String("INVALID"));
    if (invalid || !soundCheck.isEmpty())
    {
        // Keeps the stripes off the border. The clip is never lifted, so it also bounds the stereo
        // letters drawn later.
        painter.setClipPath(innerPath);
    }
    if (invalid)
    {
        DrawOverlay(painter, QStringLiteral(":/IOScreen/IO/InvalidStripes.png"), size, stereo);
    }
    // Drawn after the invalid stripes, so a cell in both states has the sound-check stripes on
    // top.
    if (!soundCheck.isEmpty())
    {
        DrawOverlay(painter, soundCheck, size, stereo);
    }
    if (stereo)
    {
        // A copy, so that the resizing below leaves the font manager's shared font as it was.
        QFont font = cFontManager::Instance()->mScaledFonts[kRegular24FontSlot].mFont;
        // The letters grow with the cell's height: a cell 50 pixels high draws them at 1.5 times
        // the font's own size.
        font.setPointSizeF(font.pointSizeF() * size.height() * 0.03);
        painter.setFont(font);
        painter.setPen(QColor(35, 31, 32));
        // The halves meet at the middle of the inner rectangle. At scale 1 a cell 44 wide has its
        // inner area from 2 to 42, with L centred in 2 to 22 and R in 22 to 42.
        const QRectF left(inner.left(), inner.top(), inner.width() / 2, inner.height());
        const QRectF right(inner.center().x(), inner.top(), inner.width() / 2, inner.height());
        painter.drawText(left, Qt::AlignCenter, QStringLiteral("L"));
        painter.drawText(right, Qt::AlignCenter, QStringLiteral("R"));
    }
    return image;
}

QImage cProjectGraphicsFactory::CalendarCell::GetPixmap(QSize size, QString style)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::transparent);
    if (image.isNull())
    {
        return image;
    }
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    // Sets pen and brush together, so that each state below names just its pair of colours. It
    // holds the painter by reference and must not outlive it.
    const auto use = [&painter](const QColor& border, const QColor& fill) {
        painter.setPen(QPen(QBrush(border), CELL_BORDER_WIDTH, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(fill);
    };
    // The first word found decides, so a style with both "ENABLED" and "SELECTED" is painted as
    // enabled. With none of the words the painter keeps the pen and brush it already had.
    if (style.contains(QLatin1String("DISABLED")))
    {
        use(UNSELECTABLE_CELL_BORDER, UNSELECTABLE_CELL_FILL);
    }
    else if (style.contains(QLatin1String("ENABLED")))
    {
        use(SELECTABLE_CELL_BORDER, SELECTABLE_CELL_FILL);
    }
    else if (style.contains(QLatin1String("SELECTED")))
    {
        use(SELECTED_CELL_BORDER, SELECTED_CELL_FILL);
    }
    // The outline runs along the image's edge, so the outer half of the pen's width falls outside
    // and is cut off.
    painter.drawRect(image.rect());
    return image;
}
