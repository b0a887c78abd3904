/*
 * Cuts the widget to a polygon and paints it from a cached pixmap. SetPolygon sets mask and size,
 * and changes mark the pixmap stale so that the next paint event rebuilds it before drawing. Until
 * a polygon is set the pixmap stays transparent.
 */
#include "QtGUIComponents/Widgets/PolygonPanel.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

cPolygonPanel::cPolygonPanel(QWidget* parent) : QWidget(parent)
{
}

// The points are used as widget coordinates, without moving them to the origin, for both mask and
// painting. The size is the bounding rectangle's: x from 0 to 99 gives a width of 100.
void cPolygonPanel::SetPolygon(QPolygon polygon)
{
    mPolygon = polygon;
    setMask(QRegion(polygon, Qt::OddEvenFill));
    const QRect bounds = polygon.boundingRect();
    setFixedSize(bounds.width(), bounds.height());
    // Set here as well as in resizeEvent, because a new polygon with the same bounds causes no
    // resize.
    mPixmapDirty = true;
    cDrawingUtility::Update(this);
}

void cPolygonPanel::SetBorderRadius(unsigned radius)
{
    mBorderRadius = radius;
    mPixmapDirty = true;
    cDrawingUtility::Update(this);
}

void cPolygonPanel::resizeEvent(QResizeEvent*)
{
    mPixmapDirty = true;
    cDrawingUtility::Update(this);
}

void cPolygonPanel::CreatePixmap()
{
    mPixmapDirty = false;
    mPixmap = QPixmap(size());
    mPixmap.fill(Qt::transparent);
    // Nothing to draw before a polygon is set.
    if (mPolygon.isEmpty() || width() == 0 || height() == 0)
    {
        return;
    }
    QPainter painter(&mPixmap);
    cDrawingUtility::SetHighQuality(painter);
    QPainterPath path;
    path.moveTo(mPolygon.first());
    for (const QPoint& point : mPolygon)
    {
        path.lineTo(point);
    }
    QLinearGradient gradient(width() / 2, 0, width() / 2, height());
    gradient.setColorAt(0, QColor(90, 90, 90));
    gradient.setColorAt(1, QColor(38, 38, 38));
    painter.fillPath(path, gradient);
    painter.strokePath(path, QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}

void cPolygonPanel::paintEvent(QPaintEvent*)
{
    if (mPixmapDirty)
    {
        CreatePixmap();
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, mPixmap);
}
