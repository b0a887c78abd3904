#pragma once

// Gathers the bands that the bar meters of one GUI thread ask to repaint, so
// that every meter that moved in one feed cycle is repainted in one pass
// instead of one wake-up and one pass per meter. Add runs on any thread (the
// syscall thread feeds meters) and only stores the band under mMutex; the
// first band of a batch posts one queued call that arms a short timer on the
// batch's thread, whose time-out calls update() on each widget, outside the
// lock, for its band grown out to whole cells, in the bands' order on the
// window (bottom, then left), in which the window's regions of the pass are
// cheapest to build. Shared by the meters of a thread: the first made
// creates it, the last destroyed deletes it (Acquire/Release, on that
// thread). Locks: mMutex and the table of batches by thread are never held
// together.
#include <QMutex>
#include <QObject>
#include <QRect>
#include <QTimer>

#include <unordered_map>

class QWidget;

class cMeterRepaintBatch : public QObject
{
    Q_OBJECT
public:
    // How long a batch stays open after its first band: longer than one feed
    // burst of the syscall thread, short beside a 20 ms cycle.
    static constexpr int kGatherMs = 3;
    // Bands are repainted grown out to cells of this many pixels (in the widget): a pass's
    // region then has few rectangles, where exact bands of 192 meters make it thousands, and
    // the region sums and the flush to the screen grow with that count. Painting is clipped,
    // so what is drawn stays the same.
    static constexpr int kCellPx = 32;

    // The batch of the calling thread, made on first use; each Acquire is paired with a Release.
    static cMeterRepaintBatch* Acquire();
    static void Release(cMeterRepaintBatch* batch);

    // Any thread: notes rect of widget for the next pass.
    void Add(QWidget* widget, QRect rect);
    // Batch's thread, from the widget's destructor: drops a band not yet repainted.
    void Forget(QWidget* widget);
    // Whether a pass is pending and its timer already runs (for tests).
    bool IsArmed() const;
    // Batch's thread: repaints what is gathered now.
    void Flush();

private:
    cMeterRepaintBatch();
    void Arm();

    mutable QMutex mMutex;
    std::unordered_map<QWidget*, QRect> mBands;
    bool mPosted = false;
    bool mArmed = false;
    int mUsers = 0;
    QTimer mTimer;
};
