/*
 * Turns done and total counts into a value from 0 to 255 and paints it by clipping a full-width
 * image. ProgressUpdate and Finished first get onto the bar's own thread; there ApplyProgress
 * drops steps back or too small to see, while ApplyFinished fills the bar. The images are made for
 * the current size, so a resize makes them again.
 */
#include "QtGUIComponents/Widgets/ProgressBar.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"

#include <QPainter>
#include <QThread>

#include <algorithm>
#include <limits>

namespace
{
constexpr int kMaximum = 255;
} // namespace

cProgressBar::cProgressBar(QWidget* parent, int minimumStep) : QProgressBar(parent), mMinimumStep(minimumStep)
{
    setMaximum(kMaximum);
    CreatePixmaps();
}

void cProgressBar::CreatePixmaps()
{
    const QSize full = size();
    mBackground = QPixmap::fromImage(
        tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::ProgressBarBackground>(full, "PROGRESS_BAR_BACKGROUND"));
    mBar = QPixmap::fromImage(tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::ProgressBar>(full, "PROGRESS_BAR"));
    mEnd = QPixmap::fromImage(
        tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::ProgressBarEnd>(full, "PROGRESS_BAR_END"));
    mPixmapsReady = true;
}

void cProgressBar::ProgressUpdate(long long done, long long total)
{
    if (QThread::currentThread() != thread())
    {
        QMetaObject::invokeMethod(this, [this, done, total] { ApplyProgress(done, total); }, Qt::QueuedConnection);
        return;
    }
    ApplyProgress(done, total);
}

void cProgressBar::Finished()
{
    if (QThread::currentThread() != thread())
    {
        QMetaObject::invokeMethod(this, [this] { ApplyFinished(); }, Qt::QueuedConnection);
        return;
    }
    ApplyFinished();
}

void cProgressBar::ApplyProgress(long long done, long long total)
{
    // An empty operation has nothing to show (and would divide by zero).
    if (total <= 0)
    {
        return;
    }
    done = std::min(done, total);
    // Keeps done × 255 within range for the largest totals.
    while (total > std::numeric_limits<long long>::max() / kMaximum)
    {
        // Halving both numbers keeps their ratio almost unchanged; done fits too, as it was capped
        // at total.
        done /= 2;
        total /= 2;
    }
    // With done 50 and total 200 the value is 50 × 255 / 200 = 63; from value 0 on a bar 510
    // pixels wide that is a rise of 126 pixels.
    const long long newValue = done * kMaximum / total;
    const long long rise = newValue - value();
    // Small rises are not lost: value() stays put, so they add up until a report reaches the step.
    if (rise < 0 || rise * width() / kMaximum < mMinimumStep)
    {
        return;
    }
    setValue(int(newValue));
}

void cProgressBar::ApplyFinished()
{
    // Skips the step test, so a last rise too small for ApplyProgress still ends in a full bar.
    setValue(kMaximum);
}

void cProgressBar::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    // The range is 0 to 255 unless a caller changes it; a reset bar (value -1) shows nothing filled.
    const int filled = maximum() > 0 ? int(std::max(0LL, static_cast<long long>(value()) * w / maximum())) : 0;
    QPainter painter(this);
    if (!mPixmapsReady)
    {
        painter.fillRect(rect(), QColor(35, 31, 32));
        painter.fillRect(QRect(0, 0, filled, h), QColor(0, 173, 238));
        return;
    }
    painter.drawPixmap(rect(), mBackground);
    painter.setClipRect(QRect(0, 0, filled, h));
    painter.drawPixmap(rect(), mBar);
    painter.setClipRect(rect());
    // The end image's right edge lies on the edge of the fill; at low values the part left of 0 is
    // cut off.
    painter.drawPixmap(filled - mEnd.width(), 0, mEnd);
}

void cProgressBar::resizeEvent(QResizeEvent* event)
{
    QProgressBar::resizeEvent(event);
    CreatePixmaps();
}
