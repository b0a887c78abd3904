// The small stock images: the editor's arrow, the selection glow, LEDs and radio buttons, the
// pager's dots, an image from a file and the main-mix configuration buttons.
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ColourPalette.h"

#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/ProjectGradients.h"
#include "QtGUIComponents/ScaleFactor.h"
#include "QtGUIComponents/ThemeColours.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace
{
const QColor kArrowBlue(40, 170, 225);
const QColor kLitBlue(0, 173, 238);

// Without alpha, every pixel 0: the background shows black.
QImage BlackImage(QSize size)
{
    // An empty size gives a null image, on which the fill does nothing. Callers test for that
    // before they open a painter on it.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::transparent);
    return image;
}

// A resource image at its own size times the drawing scale, stretched, truncated.
QImage ScaledResource(const char* path)
{
    const QImage image{QLatin1String(path)};
    // Truncation means a side of 33 at a scale of 1.5 becomes 49, not 50. A resource that cannot
    // be loaded stays null with a width and height of 0, and drawing it has no effect.
    return image.scaled(int(image.width() * gScaleFactor), int(image.height() * gScaleFactor), Qt::IgnoreAspectRatio,
                        Qt::FastTransformation);
}

// The LED's and the radio button's disc with its sheen.
void PaintDisc(QImage& image, const QColor& colour)
{
    const int w = image.width();
    const int h = image.height();
    // Two pixels less than the shorter side leave room for the outline. In a 16 by 20 image the
    // disc is 14 across and starts at 1, 3.
    const int d = qMin(w, h) - 2;
    const QRect disc(w / 2 - d / 2, h / 2 - d / 2, d, d);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    painter.setPen(QPen(QColor(0, 0, 0), 1));
    painter.setBrush(colour);
    painter.drawEllipse(disc);
    // The sheen is centred just below the lower left corner and fades with distance from there.
    // Beyond its radius the last stop carries on, so the far side of the disc keeps a faint white
    // veil.
    QRadialGradient sheen(QPointF(3, h + 3), d);
    sheen.setColorAt(0, QColor(255, 255, 255, 200));
    sheen.setColorAt(1, QColor(255, 255, 255, 50));
    // Without a pen the second ellipse adds only the sheen and no further outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(sheen);
    painter.drawEllipse(disc);
}

QColor HalfAlpha(QColor colour)
{
    // Integer division, so an opaque 255 becomes 127; the colour came by value and the caller's
    // stays as it was.
    colour.setAlpha(colour.alpha() / 2);
    return colour;
}

// Whether the path names a file inside the bundle's Resources folder, after every link and "..".
// The file's canonical path when it lies inside the program's resources folder; empty otherwise.
QString PathInResources(const QString& path)
{
    const QString resources = QFileInfo(cFileLocations::FactoryDataDirectory()).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    // A path that does not exist has an empty canonical form and is refused. The added slash keeps
    // out neighbours that merely share the beginning of the name: with the folder /a/res,
    // /a/res2/x.png does not match.
    return !resources.isEmpty() && !file.isEmpty() && file.startsWith(resources + QLatin1Char('/')) ? file
                                                                                                     : QString();
}

// The outline, fill and fader images the two main-mix images share; the faders' x positions.
void PaintMainMix(QImage& image, const QString& style, float penWidth, const QImage& fader,
                  std::initializer_list<int> faderXs)
{
    const int width = image.width();
    const int height = image.height();
    // This painter ends when the function returns, which lets the callers open their own on the
    // same image for the labels. Only one painter may be active on an image at a time.
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    QPainterPath outline;
    const double radius = 6 * gScaleFactor;
    // The path is inset by half the pen width because a stroke runs equally to both sides of it. A
    // pen of 2 puts the path at 1 and the stroke from 0 to 2, wholly inside the image.
    outline.addRoundedRect(QRectF(penWidth / 2, penWidth / 2, width - penWidth, height - penWidth), radius, radius);
    const bool off = style.contains(QLatin1String("*OFF*"));
    const QBrush penBrush =
        off ? cProjectGradients::FS_SilverGradent().CreateBrush(QSizeF(image.size())) : QBrush(kLitBlue);
    if (!off)
    {
        // The same blue as the outline at a fifth of full opacity (51 of 255); the off state keeps
        // the plain black background.
        painter.fillPath(outline, QColor(0, 173, 238, 51));
    }
    painter.setPen(QPen(penBrush, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawPath(outline);
    for (const int x : faderXs)
    {
        // The caller chooses x; the height is always centred here, and the callers' label
        // positions rely on that.
        painter.drawImage(x, (height - fader.height()) / 2, fader);
    }
}

// A label centred in a box of the label font's line height.
void DrawLabel(QPainter& painter, int x, int top, int width, int lineHeight, const char* text)
{
    painter.drawText(QRect(x, top, width, lineHeight), Qt::AlignCenter, QLatin1String(text));
}

// Call this before measuring: the callers take the line height from the painter's font, which is
// the label font only after this.
void SetLabelFont(QPainter& painter)
{
    const cFontManager* const fonts = cProjectFontManager::Instance()->mFontManager;
    painter.setFont(fonts->mScaledFonts[cFontManager::kStandardFontSlot].mFont);
    painter.setPen(QColor(209, 211, 212));
}
} // namespace

QImage cProjectGraphicsFactory::EditorArrow::GetPixmap(QSize size, QString style)
{
    QImage image = BlackImage(size);
    if (image.isNull())
    {
        return image;
    }
    const double w = size.width();
    const double h = size.height();
    // Integer division puts the tip on a whole pixel: a width of 15 gives 7.
    const double middle = size.width() / 2;
    QPainterPath triangle;
    // Without UP the arrow points down. The corners stay 1.5 from the edges to leave room for the
    // pen's width.
    if (style.contains(QLatin1String("UP")))
    {
        triangle.moveTo(1.5, h - 1.5);
        triangle.lineTo(w - 1.5, h - 1.5);
        triangle.lineTo(middle, 1.5);
    }
    else
    {
        triangle.moveTo(1.5, 1.5);
        triangle.lineTo(w - 1.5, 1.5);
        triangle.lineTo(middle, h - 1.5);
    }
    triangle.closeSubpath();
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    painter.setPen(QPen(QBrush(kArrowBlue), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    // An arrow that is not ENABLED is drawn as an outline only.
    painter.setBrush(style.contains(QLatin1String("ENABLED")) ? QBrush(kArrowBlue) : QBrush(Qt::NoBrush));
    painter.drawPath(triangle);
    return image;
}

QImage cProjectGraphicsFactory::SelectionGlow::GetPixmap(QSize size, QString style)
{
    QImage image = BlackImage(size);
    if (image.isNull())
    {
        return image;
    }
    const int w = size.width();
    const int h = size.height();
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    if (style.contains(QLatin1String("ROTARY")))
    {
        // The glow follows the theme's active colour and falls back to a fixed orange when no
        // theme instance exists.
        const cThemeColours* const theme = cThemeColours::Instance();
        const QColor active = theme != nullptr ? theme->tftActiveColour : QColor(247, 173, 52);
        const QPointF centre(w / 2, h / 2);
        // The colour stops run from the inner focal circle out to the edge circle, not from the
        // centre. With a width of 100 and a scale of 1 the fade lies between radius 30 and 50, a
        // ring 20 wide.
        QRadialGradient glow(centre, w / 2, centre, w / 2 - 20 * gScaleFactor);
        glow.setColorAt(0, cDrawingUtility::TransformColour(active, 0, 0, 0, -80));
        glow.setColorAt(0.5, cDrawingUtility::TransformColour(active, 0, 0, 0, -200));
        glow.setColorAt(1, QColor(Qt::transparent));
        painter.fillRect(image.rect(), glow);
    }
    else if (style.contains(QLatin1String("PAN")))
    {
        const QImage glow = ScaledResource("://Buttons/PanGlow.png");
        // The glow keeps its own scaled size and is centred; if it is larger than the image, the
        // offsets turn negative and its edges are cut off.
        painter.drawImage((w - glow.width()) / 2, (h - glow.height()) / 2, glow);
    }
    else
    {
        // An unknown style is only traced; the caller still gets a plain black image of the
        // requested size.
        DEBUG_ERR_TRACE("Unkown style \"%s\"", qPrintable(style));
    }
    return image;
}

QImage cProjectGraphicsFactory::LED::GetPixmap(QSize size, QString style)
{
    QImage image = BlackImage(size);
    if (image.isNull())
    {
        return image;
    }
    QColor colour = GraphicsFactoryColour(3);
    if (style.contains(QLatin1String("GREEN")))
    {
        colour = GraphicsFactoryColour(4);
    }
    else if (style.contains(QLatin1String("YELLOW")))
    {
        colour = GraphicsFactoryColour(5);
    }
    if (!style.contains(QLatin1String("*ON*")))
    {
        // An unlit lamp is dimmed twice: darker(200) halves the brightness, and half alpha over
        // the black background halves it about once more, so a full channel ends near 64 before
        // the sheen.
        colour = HalfAlpha(colour.darker(200));
    }
    PaintDisc(image, colour);
    return image;
}

QImage cProjectGraphicsFactory::RadioButton::GetPixmap(QSize size, QString style)
{
    // This format keeps alpha, unlike BlackImage, so whatever lies behind the button shows round
    // the disc and through the half-transparent off colour.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (image.isNull())
    {
        return image;
    }
    // Lit is the default here and *OFF* must be named, the reverse of the LED, which stays unlit
    // without *ON*.
    PaintDisc(image, style.contains(QLatin1String("*OFF*")) ? HalfAlpha(QColor(141, 143, 144)) : kLitBlue);
    return image;
}

QImage cProjectGraphicsFactory::FlickablePagerDot::GetPixmap(QSize size, QString style)
{
    QImage image = BlackImage(size);
    if (image.isNull())
    {
        return image;
    }
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(209, 211, 212));
    painter.drawEllipse(QRectF(image.rect()));
    if (style.contains(QLatin1String("OFF")))
    {
        // Source mode replaces pixels where the normal mode would blend a transparent brush to no
        // effect. The image has no alpha, so the hole turns black and leaves a ring 2 pixels wide.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setBrush(QColor(Qt::transparent));
        painter.drawEllipse(QRectF(2, 2, size.width() - 4, size.height() - 4));
    }
    return image;
}

// The requested size is ignored; the image comes back at its own size, and a null image means it
// could not be read or was refused.
QImage cProjectGraphicsFactory::ImageFromFile::GetPixmap(QSize, QString style)
{
    // The style comes from pages and files: only the program's own images are read, never a file
    // elsewhere on the disk.
    if (style.startsWith(QLatin1Char(':')))
    {
        return QImage(style);
    }
    // The path that was checked is the one opened: the name given may lead elsewhere by then.
    const QString checked = PathInResources(style);
    if (checked.isEmpty())
    {
        DEBUG_ERR_TRACE("Image file is not among the program's resources: \"%s\"", qPrintable(style));
        return QImage();
    }
    return QImage(checked);
}

QImage cProjectGraphicsFactory::CreateMainLRGangedPixmap(QSize size, QString style)
{
    QImage image = BlackImage(size);
    if (image.isNull())
    {
        return image;
    }
    const QImage fader = ScaledResource("://Buttons/MainLRConfigFader.png");
    const int width = size.width();
    PaintMainMix(image, style, float(1.2 * gScaleFactor), fader, {(width - fader.width()) / 2});
    // The margin is the free space above the fader, and equally below it. With a height of 100 and
    // a fader of 60 it is 20, so the labels centre on 10 and 90; a line height of 12 puts their
    // tops at 4 and 84.
    const float margin = (size.height() - fader.height()) * 0.5f;
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    SetLabelFont(painter);
    const int line = QFontMetrics(painter.font()).height();
    DrawLabel(painter, 0, int(fader.height() + 1.5f * margin - line / 2), width, line, "Combined");
    DrawLabel(painter, 0, int(0.5f * margin - line / 2), width, line, "LR");
    return image;
}

QImage cProjectGraphicsFactory::CreateMainLRIndividualPixmap(QSize size, QString style)
{
    QImage image = BlackImage(size);
    if (image.isNull())
    {
        return image;
    }
    const QImage fader = ScaledResource("://Buttons/MainLRConfigFader.png");
    const int width = size.width();
    const int iw = fader.width();
    // The free width is split into three equal gaps: left, between and right. A width of 100 with
    // faders of 20 gives gaps of 20 and positions 20 and 60. The division is in whole pixels, so a
    // remainder widens the right gap.
    const float gap = float((width - 2 * iw) / 3);
    const int leftX = int(gap);
    const int rightX = int(iw + 2 * gap);
    // The pen is rounded up to whole pixels, so at a scale of 1 it is 2 wide, where the ganged
    // image uses 1.2.
    PaintMainMix(image, style, std::ceil(float(1.2 * gScaleFactor)), fader, {leftX, rightX});
    const float margin = (size.height() - fader.height()) * 0.5f;
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    SetLabelFont(painter);
    const int line = QFontMetrics(painter.font()).height();
    DrawLabel(painter, 0, int(fader.height() + 1.5f * margin - line / 2), width, line, "Individual");
    const int top = int(0.5f * margin - line / 2);
    // Each letter's box has its fader's x and width, which centres L and R over their own faders,
    // while "Individual" spans the whole image.
    DrawLabel(painter, leftX, top, iw, line, "L");
    DrawLabel(painter, rightX, top, iw, line, "R");
    return image;
}
