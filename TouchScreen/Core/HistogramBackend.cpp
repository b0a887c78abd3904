/*
 * Turns meter values into y positions as they arrive and draws them as one closed path on demand.
 * Live values come through NewMeterValueLog, while SetSource and setHeight reload the whole
 * history from the driver. Since the positions are kept and not the values, a new height makes
 * them stale; a new width changes just the step between columns.
 */
#include "TouchScreen/Core/HistogramBackend.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/qml/LazyQPainterPathWrapper.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdlib>

cHistogramBackend::cHistogramBackend(short min, short max, QObject* parent)
    : QObject(parent), mPath(new cLazyQPainterPathWrapper(this, this)), mMin(min), mMax(max)
{
    if (mMin >= mMax)
    {
        DEBUG_ERR_TRACE("Histogram range %d to %d is empty or upside down: every value is drawn at the bottom", mMin, mMax);
    }
}

cHistogramBackend::~cHistogramBackend() = default;

double cHistogramBackend::YPosition(GAIN value) const
{
    if (mMin >= mMax)
    {
        return mHeight;
    }
    const SWORD clamped = std::clamp<SWORD>(value, mMin, mMax);
    // With a range of 0 to 100 and a height of 200 the scale is 2, so 25 lands at 200 - 25 * 2 =
    // 150, and 130 is clamped to 100 and lands at 0.
    return mHeight - (clamped - mMin) * mYScale;
}

void cHistogramBackend::Append(double y)
{
    // Without this return, a capacity of 0 would reach pop_front on an empty deque, which is
    // undefined.
    if (mCapacity == 0)
    {
        return;
    }
    if (mHistory.size() >= mCapacity)
    {
        mHistory.pop_front();
    }
    mHistory.push_back(y);
}

void cHistogramBackend::MarkDirty()
{
    mPath->markDirty();
}

void cHistogramBackend::NewMeterValueLog(GAIN NewMeterValue)
{
    Append(YPosition(NewMeterValue));
    // The value is stored even while hidden, so the history has no gap when the item is shown
    // again.
    if (mVisible)
    {
        MarkDirty();
    }
}

void cHistogramBackend::SetSource(cHistogramDriver* source)
{
    mSource = source;
    if (source == nullptr)
    {
        DEBUG_ERR_TRACE("Histogram given no driver");
        return;
    }
    SetHistory(source->GetValues());
}

void cHistogramBackend::SetHistory(const std::vector<SWORD>& values)
{
    mHistory.clear();
    for (SWORD value : values)
    {
        Append(YPosition(value));
    }
}

void cHistogramBackend::setWidth(double width)
{
    if (!std::isfinite(width))
    {
        DEBUG_ERR_TRACE("Histogram width is not a number of pixels: %f", width);
        return;
    }
    mWidth = width;
    SetXAdjuster();
    emit widthChanged(width);
}

void cHistogramBackend::setHeight(double height)
{
    if (!std::isfinite(height))
    {
        DEBUG_ERR_TRACE("Histogram height is not a number of pixels: %f", height);
        return;
    }
    mHeight = height;
    mYScale = mMin < mMax ? height / std::abs(int(mMax) - int(mMin)) : 0.0;
    if (mSource != nullptr)
    {
        SetHistory(mSource->GetValues());
    }
    emit heightChanged(height);
}

void cHistogramBackend::setVisible(bool visible)
{
    if (visible == mVisible)
    {
        return;
    }
    mVisible = visible;
    emit visibleChanged();
    if (visible)
    {
        MarkDirty();
    }
}

void cHistogramBackend::Update()
{
    if (mVisible)
    {
        MarkDirty();
    }
}

void cHistogramBackend::SetXAdjuster()
{
    // No capacity, no step: the path is then one column.
    mXStep = mCapacity > 0 ? mWidth / mCapacity : 0.0;
}

void cHistogramBackend::SetCacheSize(unsigned short size)
{
    mHistory.clear();
    mCapacity = size;
    SetXAdjuster();
}

// Walks from the right edge to the left, newest value first. With a width of 100 and a capacity of
// 4 the columns lie at 100, 75, 50, 25 and 0: four take values, and the last, like any column
// without one, goes to y 0.
QPainterPath cHistogramBackend::GetPainterPath()
{
    double x = mWidth;
    QPainterPath path(QPointF(x, 0.0));
    path.lineTo(x, 0.0);
    auto newest = mHistory.crbegin();
    while (x >= 0.0)
    {
        if (newest != mHistory.crend())
        {
            path.lineTo(x, *newest);
            ++newest;
        }
        else
        {
            path.lineTo(x, 0.0);
        }
        if (!(mXStep > 0.0))
        {
            // A zero width gives no step: one column, not an endless walk.
            break;
        }
        x -= mXStep;
    }
    path.lineTo(0.0, 0.0);
    path.closeSubpath();
    return path;
}
