#pragma once

// How far the packing of the exported event logs onto the USB key has come,
// for the event-log page's progress bar: the archive manager reports each
// chunk on the thread that packs (the GUI thread), and the page reads
// progress. No lock: GUI thread only.
#include "Common/ArchiveManager.h"

#include <QObject>

class cCopyLogsProgressListener : public QObject, public cArchiveProgressListener
{
    Q_OBJECT
    Q_PROPERTY(double progress READ GetProgress NOTIFY progressChanged)
public:
    explicit cCopyLogsProgressListener(QObject* parent) : QObject(parent) {}

    // done / total; nothing when the total is not known.
    void ProgressUpdate(qint64 bytesDone, qint64 bytesTotal) override;
    double GetProgress() const { return mProgress; }

signals:
    void progressChanged(double progress);

private:
    double mProgress = 0;
};
