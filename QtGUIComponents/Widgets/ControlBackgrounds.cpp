/*
 * Draws the control backgrounds in code: each painter starts from a transparent image of the
 * requested size, picks a face colour from the style's prefix and adds a lighter edge.
 */
#include "QtGUIComponents/Widgets/ControlBackgrounds.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QPainter>
#include <QPainterPath>

namespace
{
// Compares the start of the style, so a suffix such as "_SLIDER_" does not change the colour.
// "VALUE_INACTIVE" matches neither prefix and gets the last colour.
QColor FaceColour(const QString& style, const char* stem)
{
    if (style.startsWith(QLatin1String(stem) + QLatin1String("_ACTIVE")))
    {
        return QColor(96, 96, 104);
    }
    if (style.startsWith(QLatin1String(stem) + QLatin1String("_DISABLED")))
    {
        return QColor(36, 36, 38);
    }
    return QColor(64, 64, 68);
}

QImage Blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before painting.
    image.fill(Qt::transparent);
    return image;
}
} // namespace

QImage cControlBackgrounds::ValueWidgetBase::GetPixmap(QSize size, QString style)
{
    QImage image = Blank(size);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    QPainterPath face;
    // The half-pixel inset keeps the one-pixel outline inside the image: a 40 pixel width spans
    // 0.5 to 39.5.
    face.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 4, 4);
    painter.fillPath(face, FaceColour(style, "VALUE"));
    painter.setPen(QPen(QColor(120, 120, 128), 1));
    painter.drawPath(face);
    return image;
}

QImage cControlBackgrounds::PanWidgetBase::GetPixmap(QSize size, QString style)
{
    QImage image = Blank(size);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    // The band is the eyebrow arc drawn at its line width, over a rim one pixel wider each side.
    QPainterPath arc;
    cDrawingUtility::DrawEyeBrowOutline(arc, size, 1.0471975513333334, 10);
    const double width = 8.0 * cScreenScaling::GetScalingFactor();
    // The wider rim goes first; at scale 1 it is 10 wide under a band of 8.
    painter.strokePath(arc, QPen(QColor(120, 120, 128), width + 2, Qt::SolidLine, Qt::RoundCap));
    painter.strokePath(arc, QPen(FaceColour(style, "PAN"), width, Qt::SolidLine, Qt::RoundCap));
    return image;
}
