#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include "QtGUIComponents/ThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>

#include <cmath>
#include <QWidget>

bool cDrawingUtility::mAllowUpdates = true;

cDrawingUtility* cDrawingUtility::Instance()
{
    return gDrawingUtility;
}

void cDrawingUtility::Update(QWidget* widget)
{
    if (!mAllowUpdates || widget == nullptr || !widget->isVisible() || widget->width() < 0 || widget->height() < 0)
    {
        return;
    }
    QMetaObject::invokeMethod(widget, "update", Qt::AutoConnection);
}

void cDrawingUtility::SetHighQuality(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Qt 5.15 folds its high-quality antialiasing hint into Antialiasing.
}

void cDrawingUtility::DrawMajorMinorRoundedRect(QPainterPath& path, QRectF rect, double majorRadius,
                                                double minorRadius, bool topLeft, bool topRight, bool bottomRight,
                                                bool bottomLeft)
{
    const double tl = topLeft ? minorRadius : majorRadius;
    const double tr = topRight ? minorRadius : majorRadius;
    const double br = bottomRight ? minorRadius : majorRadius;
    const double bl = bottomLeft ? minorRadius : majorRadius;
    const double l = rect.left();
    const double t = rect.top();
    const double r = rect.right();
    const double b = rect.bottom();
    path.moveTo(l + tl, t);
    path.lineTo(r - tr, t);
    path.arcTo(QRectF(r - 2 * tr, t, 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r, b - br);
    path.arcTo(QRectF(r - 2 * br, b - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(l + bl, b);
    path.arcTo(QRectF(l, b - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(l, t + tl);
    path.arcTo(QRectF(l, t, 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
}

void cDrawingUtility::CentreRectInRect(QRectF& rect, const QRectF& area)
{
    rect.moveCenter(area.center());
}

void cDrawingUtility::ShrinkRectF(QRectF& rect, double margin)
{
    rect.adjust(margin, margin, -margin, -margin);
}

void cDrawingUtility::RotateByDegrees(QPixmap& pixmap, double degrees)
{
    pixmap = pixmap.transformed(QTransform().rotate(degrees));
}

void cDrawingUtility::ApplyAlpha(QImage& image, unsigned char alpha)
{
    if (image.depth() != 32)
    {
        return;
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
    {
        QRgb* const line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
        {
            if (qAlpha(line[x]) != 0)
            {
                line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
            }
        }
    }
}

void cDrawingUtility::DrawEyeBrowOutline(QPainterPath& path, QSize size, double angle, double thickness)
{
    // The circle the pan needle swings on: its chord spans the width less a margin, its top 10 below the top.
    const double half = size.width() / 2;
    const double halfAngleSine = std::sin(angle / 2.0);
    const double radius = halfAngleSine > 0.0 ? (half - 8.0) / halfAngleSine + 4.0 : half;
    const QPointF centre(half, 10.0 + radius);
    const double startDegrees = 90.0 + angle * 90.0 / M_PI;
    const double sweepDegrees = -angle * 180.0 / M_PI;
    const QRectF outer(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const double innerRadius = qMax(0.0, radius - thickness);
    const QRectF inner(centre.x() - innerRadius, centre.y() - innerRadius, 2 * innerRadius, 2 * innerRadius);
    path.arcMoveTo(outer, startDegrees);
    path.arcTo(outer, startDegrees, sweepDegrees);
    path.arcTo(inner, startDegrees + sweepDegrees, -sweepDegrees);
    path.closeSubpath();
}

void cDrawingUtility::PaintValueWidgetSlider(QPixmap& pixmap, QSize size, float position, bool connected)
{
    const double scale = cScreenScaling::GetScalingFactor();
    pixmap = QPixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    const double margin = 6.0 * scale;
    const double height = 5.0 * scale;
    const QRectF groove(margin, size.height() - 9.0 * scale, qMax(0.0, size.width() - 2.0 * margin), height);
    if (groove.width() <= 0.0 || groove.top() < 0.0)
    {
        return;
    }
    const float limited = position > 0.0f ? (position < 1.0f ? position : 1.0f) : 0.0f;
    QPainter painter(&pixmap);
    SetHighQuality(painter);
    QPainterPath strip;
    strip.addRoundedRect(groove, height / 2, height / 2);
    painter.fillPath(strip, QColor(50, 50, 50));
    const cThemeColours* const theme = cThemeColours::Instance();
    const QColor fill = connected && theme != nullptr ? theme->tftActiveColour : QColor(190, 190, 190);
    QRectF filled = groove;
    filled.setWidth(groove.width() * double(limited));
    painter.setClipRect(filled);
    painter.fillPath(strip, fill);
}
