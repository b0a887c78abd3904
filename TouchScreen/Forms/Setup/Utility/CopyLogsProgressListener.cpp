#include "TouchScreen/Forms/Setup/Utility/CopyLogsProgressListener.h"

void cCopyLogsProgressListener::ProgressUpdate(qint64 bytesDone, qint64 bytesTotal)
{
    if (bytesTotal <= 0)
    {
        return;
    }
    mProgress = double(bytesDone) / double(bytesTotal);
    emit progressChanged(mProgress);
}
