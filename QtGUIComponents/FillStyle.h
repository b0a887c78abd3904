#pragma once

// A plain or gradient fill as the painters describe it, turned into a brush for
// the size or rectangle being painted. A value type; any thread.
#include <QBrush>
#include <QColor>
#include <QRectF>
#include <QSizeF>

struct sFillStyle
{
    // Plain black.
    sFillStyle();
    // Plain, in the colour.
    sFillStyle(QColor colour);
    // Two colours, at 0 and 1.
    sFillStyle(bool horizontal, QColor first, QColor last);
    // Three colours, at 0, 0.5 and 1.
    sFillStyle(bool horizontal, QColor first, QColor middle, QColor last);
    sFillStyle(bool horizontal, QColor first, QColor middle, QColor last, bool useMiddle, double start,
               double middlePosition, double end);

    // A solid brush of the first colour for a plain fill, whatever the argument. A gradient
    // runs from (0, 0) to (1, 1) without an argument, across the width (horizontal) or down
    // the height of the size, or from the rectangle's top-left across or down it.
    QBrush CreateBrush() const;
    QBrush CreateBrush(const QSizeF& size) const;
    QBrush CreateBrush(const QRectF& rect) const;

    bool mGradient;
    bool mHorizontal;
    QColor mFirstColour;
    QColor mMiddleColour;
    QColor mLastColour;
    bool mUseMiddle;
    double mStartPosition;
    double mMiddlePosition;
    double mEndPosition;

private:
    QBrush BrushAlong(const QPointF& start, const QPointF& end) const;
};
