/*
 * Times the frames of the window this item sits in and formats the results as two lines of text.
 * UpdateWindow hooks the window's signals to slots that read the clock and pass it to the matching
 * At method. The start of synchronisation is the shared reference: the next start gives the
 * interval, the end of rendering gives the cost.
 */
#include "QtGUIComponents/qml/FrameIndicator.h"

#include <QQuickWindow>
#include <QTime>

bool cFrameIndicator::sWindowStats::Add(int milliseconds)
{
    mSum += milliseconds;
    ++mCount;
    if (mMaximum == 0 || mMaximum < milliseconds)
    {
        mMaximum = milliseconds;
    }
    if (mMinimum == 0 || mMinimum > milliseconds)
    {
        mMinimum = milliseconds;
    }
    if (mCount < kFramesPerWindow)
    {
        return false;
    }
    // Adding half the divisor rounds to the nearest millisecond: a sum of 1667 gives 17, not 16.
    mAverage = (mSum + kFramesPerWindow / 2) / kFramesPerWindow;
    mLastMinimum = mMinimum;
    mLastMaximum = mMaximum;
    // Only the running values restart; the published ones stand until the next window completes.
    mSum = mCount = mMinimum = mMaximum = 0;
    return true;
}

cFrameIndicator::cFrameIndicator(QQuickItem* parent) : QQuickItem(parent) {}

QString cFrameIndicator::frameTime() const
{
    return QStringLiteral("Fm %1 %2 %3\n").arg(mIntervals.mAverage).arg(mIntervals.mLastMinimum).arg(mIntervals.mLastMaximum) +
           QStringLiteral("S/R %1 %2 %3").arg(mCosts.mAverage).arg(mCosts.mLastMinimum).arg(mCosts.mLastMaximum);
}

int cFrameIndicator::Now()
{
    const QTime now = QTime::currentTime();
    return now.isValid() ? now.msecsSinceStartOfDay() : 0;
}

void cFrameIndicator::UpdateWindow()
{
    QQuickWindow* const view = window();
    if ((!kShowFrameTime && !kShowFrameInfo) || view == nullptr)
    {
        return;
    }
    connect(view, &QQuickWindow::beforeSynchronizing, this, &cFrameIndicator::beforeSynchronizing);
    connect(view, &QQuickWindow::afterSynchronizing, this, &cFrameIndicator::afterSynchronizing);
    connect(view, &QQuickWindow::afterRendering, this, &cFrameIndicator::afterRendering);
}

void cFrameIndicator::beforeSynchronizing()
{
    BeforeSynchronizingAt(Now());
}

void cFrameIndicator::afterSynchronizing()
{
    AfterSynchronizingAt(Now());
}

void cFrameIndicator::afterRendering()
{
    AfterRenderingAt(Now());
}

void cFrameIndicator::BeforeSynchronizingAt(int now)
{
    ++mFrames;
    const int interval = now - mPreviousStart;
    // Must be worked out before the two lines below overwrite the previous start.
    const bool counted = mHavePreviousStart && interval >= 0;
    mHavePreviousStart = true;
    mPreviousStart = now;
    if (counted && mIntervals.Add(interval))
    {
        emit textChanged();
    }
}

void cFrameIndicator::AfterSynchronizingAt(int now)
{
    mSynchronizationEnd = now;
}

void cFrameIndicator::AfterRenderingAt(int now)
{
    const int cost = now - mPreviousStart;
    if (mHavePreviousStart && cost >= 0)
    {
        // No signal is needed here: the first frame has a cost but no interval, so without skipped
        // samples the costs publish just before the intervals announce new text.
        mCosts.Add(cost);
    }
}
