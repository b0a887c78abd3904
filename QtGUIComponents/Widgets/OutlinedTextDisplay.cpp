/*
 * Renders the text into a transparent pixmap by turning it into a path, which is stroked in black
 * and then filled. A widget without area gives a null pixmap, and empty text a fully transparent
 * one.
 */
#include "QtGUIComponents/Widgets/OutlinedTextDisplay.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

QPixmap cOutlinedTextDisplay::CreatePixmap()
{
    if (width() == 0 || height() == 0)
    {
        return QPixmap();
    }
    QPixmap pixmap(size());
    pixmap.fill(Qt::transparent);
    if (GetText().isEmpty())
    {
        return pixmap;
    }
    QPainter painter(&pixmap);
    cDrawingUtility::SetHighQuality(painter);
    QFont font = StyleFont();
    QRect rect = DocumentRect();
    // The painter is turned clockwise about the top right corner, so text runs downwards and the
    // rectangle's width and height swap.
    if (GetTextOrientation() == Qt::Vertical)
    {
        painter.translate(width(), 0);
        painter.rotate(90);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        rect = QRect(0, 0, rect.height(), rect.width());
    }
    QPainterPath path;
    path.addText(rect.left(), rect.bottom() - (QFontMetrics(font).descent() + 6), font, GetText());
    QRectF bounds = path.boundingRect().adjusted(-2, -2, 2, 2);
    if (Alignment() & Qt::AlignLeft)
    {
        bounds.translate(3, 0);
    }
    else
    {
        cDrawingUtility::CentreRectInRect(bounds, QRectF(rect));
    }
    path.translate(bounds.left() - rect.left(), bounds.top() - rect.top());
    // Stroked before filling: the fill covers the inner half of the edge and leaves about 1.5
    // pixels outside.
    painter.strokePath(path, QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.fillPath(path, StyleColour());
    return pixmap;
}
