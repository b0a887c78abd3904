#pragma once

// How far the packing of the exported event logs onto the USB key has come,
// for the event-log page's progress bar. The archive manager reports each
// chunk on the thread that packs; the figure reaches the GUI thread by a
// queued call, at most one waiting at a time (it then carries the latest), so
// progress and progressChanged belong to the GUI thread. A QObject child of
// the page back end, which ends the packing before it deletes its children.
#include "Common/ArchiveManager.h"

#include <QObject>

#include <atomic>

class cCopyLogsProgressListener : public QObject, public cArchiveProgressListener
{
    Q_OBJECT
    Q_PROPERTY(double progress READ GetProgress NOTIFY progressChanged)
public:
    explicit cCopyLogsProgressListener(QObject* parent) : QObject(parent) {}

    // Any thread: done / total, on the GUI thread soon after; nothing when the total is not known.
    void ProgressUpdate(qint64 bytesDone, qint64 bytesTotal) override;
    double GetProgress() const { return mProgress; }

signals:
    void progressChanged(double progress);

private:
    // GUI thread: the latest figure reported.
    void ApplyLatest();

    double mProgress = 0;
    std::atomic<double> mLatest{0};
    // A call to ApplyLatest is queued and has not yet read mLatest.
    std::atomic<bool> mQueued{false};
};
