/*
 * Draws the row's text only, leaving the painter's settings as they were.
 */
#include "TouchScreen/Forms/FX/FXClassTypeListWidgetPainter.h"

#include <QPainter>

void cFXClassTypeListWidgetPainter::CustomPaint(QPainter& painter, QRect& rect)
{
    painter.drawText(rect, Qt::AlignCenter, mClassType.mName);
}
