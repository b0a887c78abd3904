#pragma once

// Small drawing steps the painters share. Any thread: they touch nothing shared.
#include "QtGUIComponents/ThemeColours.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSize>

namespace nPainterHelpers
{
// An image with alpha, fully transparent.
inline QImage TransparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A rounded rectangle filled, its radius in pixels.
inline void FillRounded(QPainter& painter, const QRectF& rect, double radius, const QBrush& brush)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius, Qt::AbsoluteSize);
    painter.fillPath(path, brush);
}

// The theme's highlight colour; its usual value while no theme is made.
inline QColor HighlightColour()
{
    const cThemeColours* const theme = cThemeColours::Instance();
    return theme != nullptr ? theme->highlightColour : QColor(247, 173, 52);
}
} // namespace nPainterHelpers
