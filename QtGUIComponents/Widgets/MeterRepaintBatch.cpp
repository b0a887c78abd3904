#include "QtGUIComponents/Widgets/MeterRepaintBatch.h"

#include <QMutexLocker>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace
{
// The batches by thread; reached only when a meter is made or destroyed.
QMutex& BatchesMutex()
{
    static QMutex mutex;
    return mutex;
}

std::map<QThread*, cMeterRepaintBatch*>& Batches()
{
    static std::map<QThread*, cMeterRepaintBatch*> batches;
    return batches;
}
int FloorToCell(int value)
{
    const int cell = cMeterRepaintBatch::kCellPx;
    return (value >= 0 ? value / cell : -((-value + cell - 1) / cell)) * cell;
}

// The band grown out to whole cells, so that the bands of neighbouring meters make few rectangles.
QRect RoundedOut(QRect rect)
{
    const int cell = cMeterRepaintBatch::kCellPx;
    return QRect(QPoint(FloorToCell(rect.left()), FloorToCell(rect.top())),
                 QPoint(FloorToCell(rect.right()) + cell - 1, FloorToCell(rect.bottom()) + cell - 1));
}

struct sUpdate
{
    QWidget* mWidget;
    QRect mBand;
    QRect mInWindow;
};

// The bands grown out to cells, ordered by their place in the window: bottom, then left. The
// window unites a pass's bands into regions one at a time, in the order of the updates, and the
// order sets the cost: for 192 meters an unordered pass took about three times as long as this
// one, a top-first one about twice.
std::vector<sUpdate> InScreenOrder(const std::unordered_map<QWidget*, QRect>& bands)
{
    std::vector<sUpdate> updates;
    updates.reserve(bands.size());
    for (const std::pair<QWidget* const, QRect>& band : bands)
    {
        QWidget* const widget = band.first;
        const QRect rounded = RoundedOut(band.second) & widget->rect();
        updates.push_back({widget, rounded, rounded.translated(widget->mapTo(widget->window(), QPoint()))});
    }
    std::sort(updates.begin(), updates.end(), [](const sUpdate& a, const sUpdate& b) {
        return std::make_pair(a.mInWindow.bottom(), a.mInWindow.left()) <
               std::make_pair(b.mInWindow.bottom(), b.mInWindow.left());
    });
    return updates;
}
} // namespace

cMeterRepaintBatch::cMeterRepaintBatch()
{
    mTimer.setSingleShot(true);
    mTimer.setTimerType(Qt::PreciseTimer);
    mTimer.setInterval(kGatherMs);
    connect(&mTimer, &QTimer::timeout, this, &cMeterRepaintBatch::Flush);
}

cMeterRepaintBatch* cMeterRepaintBatch::Acquire()
{
    QMutexLocker locker(&BatchesMutex());
    cMeterRepaintBatch*& batch = Batches()[QThread::currentThread()];
    if (batch == nullptr)
    {
        batch = new cMeterRepaintBatch();
    }
    ++batch->mUsers;
    return batch;
}

void cMeterRepaintBatch::Release(cMeterRepaintBatch* batch)
{
    {
        QMutexLocker locker(&BatchesMutex());
        if (--batch->mUsers != 0)
        {
            return;
        }
        Batches().erase(batch->thread());
    }
    // A queued Arm still posted is dropped with the object.
    delete batch;
}

void cMeterRepaintBatch::Add(QWidget* widget, QRect rect)
{
    bool post = false;
    {
        QMutexLocker locker(&mMutex);
        QRect& band = mBands[widget];
        band = band.united(rect);
        post = !mPosted;
        mPosted = true;
    }
    // Posted outside the lock: one call per batch, however many meters join it.
    if (post)
    {
        QMetaObject::invokeMethod(this, &cMeterRepaintBatch::Arm, Qt::QueuedConnection);
    }
}

void cMeterRepaintBatch::Forget(QWidget* widget)
{
    QMutexLocker locker(&mMutex);
    mBands.erase(widget);
}

bool cMeterRepaintBatch::IsArmed() const
{
    QMutexLocker locker(&mMutex);
    return mArmed;
}

void cMeterRepaintBatch::Arm()
{
    {
        QMutexLocker locker(&mMutex);
        mArmed = true;
    }
    mTimer.start();
}

void cMeterRepaintBatch::Flush()
{
    mTimer.stop();
    std::unordered_map<QWidget*, QRect> bands;
    {
        QMutexLocker locker(&mMutex);
        bands.swap(mBands);
        mPosted = false;
        mArmed = false;
    }
    // Widgets are destroyed on this thread and Forget themselves first, so each one here is alive.
    for (const sUpdate& update : InScreenOrder(bands))
    {
        update.mWidget->update(update.mBand);
    }
}
