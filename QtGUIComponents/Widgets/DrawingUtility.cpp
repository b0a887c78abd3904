#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QPixmap>
#include <QTransform>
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
