#include "TouchScreen/Forms/Setup/Utility/CopyLogsProgressListener.h"

void cCopyLogsProgressListener::ProgressUpdate(qint64 bytesDone, qint64 bytesTotal)
{
    if (bytesTotal <= 0)
    {
        return;
    }
    mLatest.store(double(bytesDone) / double(bytesTotal));
    // One call waiting is enough: it reads the figure when it runs, so a later one is never lost.
    if (!mQueued.exchange(true))
    {
        QMetaObject::invokeMethod(this, [this] { ApplyLatest(); }, Qt::QueuedConnection);
    }
}

void cCopyLogsProgressListener::ApplyLatest()
{
    mQueued.store(false);
    mProgress = mLatest.load();
    emit progressChanged(mProgress);
}
