/*
 * Turns a stored fill description into a QBrush. The shorter constructors all delegate to the
 * longest one, and the CreateBrush overloads only choose the line along which BrushAlong lays the
 * colours.
 */
#include "QtGUIComponents/FillStyle.h"

#include <QLinearGradient>

sFillStyle::sFillStyle() : sFillStyle(false, Qt::black, Qt::black, Qt::black, false, 0.0, 0.5, 1.0)
{
    // The delegated constructor sets this to true, so a plain fill has to clear it afterwards.
    mGradient = false;
}

sFillStyle::sFillStyle(QColor colour)
    : sFillStyle(false, colour, QColor(), QColor(), false, 0.0, 0.5, 1.0)
{
    mGradient = false;
}

sFillStyle::sFillStyle(bool horizontal, QColor first, QColor last)
    : sFillStyle(horizontal, first, QColor(), last, false, 0.0, 0.5, 1.0)
{
}

sFillStyle::sFillStyle(bool horizontal, QColor first, QColor middle, QColor last)
    : sFillStyle(horizontal, first, middle, last, true, 0.0, 0.5, 1.0)
{
}

sFillStyle::sFillStyle(bool horizontal, QColor first, QColor middle, QColor last, bool useMiddle, double start,
                       double middlePosition, double end)
    : mGradient(true),
      mHorizontal(horizontal),
      mFirstColour(first),
      mMiddleColour(middle),
      mLastColour(last),
      mUseMiddle(useMiddle),
      mStartPosition(start),
      mMiddlePosition(middlePosition),
      mEndPosition(end)
{
}

QBrush sFillStyle::CreateBrush() const
{
    // QLinearGradient's own line, from (0, 0) to (1, 1).
    return BrushAlong(QPointF(0, 0), QPointF(1, 1));
}

QBrush sFillStyle::CreateBrush(const QSizeF& size) const
{
    // A size of 200 by 50 gives a line to (200, 0) when horizontal and to (0, 50) otherwise.
    return BrushAlong(QPointF(0, 0), mHorizontal ? QPointF(size.width(), 0) : QPointF(0, size.height()));
}

QBrush sFillStyle::CreateBrush(const QRectF& rect) const
{
    const QPointF end = mHorizontal ? QPointF(rect.left() + rect.width(), rect.top())
                                    : QPointF(rect.left(), rect.top() + rect.height());
    return BrushAlong(rect.topLeft(), end);
}

QBrush sFillStyle::BrushAlong(const QPointF& start, const QPointF& end) const
{
    if (!mGradient)
    {
        return QBrush(mFirstColour, Qt::SolidPattern);
    }
    QLinearGradient gradient(start, end);
    // Positions are fractions of the line; Qt ignores a stop outside 0 to 1 with a warning.
    gradient.setColorAt(mStartPosition, mFirstColour);
    // Without this stop Qt blends straight from the first colour to the last.
    if (mUseMiddle)
    {
        gradient.setColorAt(mMiddlePosition, mMiddleColour);
    }
    gradient.setColorAt(mEndPosition, mLastColour);
    return QBrush(gradient);
}
