#include "Surface/Core/ShowManagement/SceneSafesArchiverRestorerBase.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Trace.h"

#include <QFile>

cSceneSafesArchiverRestorerBase::cSceneSafesArchiverRestorerBase(const char* ownName, const QString& targetPath,
                                                                 const QString& fileName, const char* awaited)
    : cArchiverRestorerSeekObjectBase(ownName, true), mTargetPath(targetPath), mFileName(fileName),
      mAwaited(awaited)
{
}

void cSceneSafesArchiverRestorerBase::Archive(QDir showFolder)
{
    mArchiveComplete = false;
    if (!mFound)
    {
        DEBUG_ERR_TRACE("Seek Failed / Incomplete.");
        mArchiveComplete = true;
        return;
    }
    mShowFolder = showFolder;
    mState = 1;
    BeginCollecting();
    mTicksWaiting = 0;
    SendToTarget(M_ALL_GET_CURRENT_STORE, QByteArray());
}

void cSceneSafesArchiverRestorerBase::ActionTick()
{
    if (mState != 1 || mArchiveComplete || ++mTicksWaiting < kReplyTimeoutTicks)
    {
        return;
    }
    DEBUG_ERR_TRACE("%s: no %s from \"%s\" within %d ticks; left out of the show", GetName(), mAwaited,
                    qPrintable(mTargetPath), int(kReplyTimeoutTicks));
    mArchiveComplete = true;
}

void cSceneSafesArchiverRestorerBase::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == M_REPLY_FAIL)
    {
        if (mState == 1)
        {
            DEBUG_ERR_TRACE("Archive Failure");
            mArchiveComplete = true;
        }
        else
        {
            DEBUG_ERR_TRACE("M_REPLY_FAIL, in State %d", mState);
            mState = 0;
        }
        return;
    }
    if (message.mMethod == M_REPLY_OK && mState == 1)
    {
        if (IsFromTarget(message) && !mArchiveComplete)
        {
            StoreStatus(message);
        }
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

void cSceneSafesArchiverRestorerBase::WriteFile()
{
    const QString folder = mShowFolder.absolutePath() + "/" + kSubFolder;
    if (!QDir().mkpath(folder))
    {
        DEBUG_ERR_TRACE("Unable to create path %s", qPrintable(folder));
        return;
    }
    QFile file(folder + "/" + mFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(file.fileName()));
        return;
    }
    WriteToStream(file);
    if (!file.flush())
    {
        DEBUG_ERR_TRACE("Could not write to file %s", qPrintable(file.fileName()));
    }
}

void cSceneSafesArchiverRestorerBase::Restore(QDir showFolder, UBYTE)
{
    QFile file(showFolder.absolutePath() + "/" + GetRelativePathFilename());
    if (!file.exists())
    {
        return;
    }
    if (!file.open(QIODevice::ReadOnly))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(file.fileName()));
        return;
    }
    const bool read = ReadFromStream(file);
    file.close();
    if (read)
    {
        SendStatus();
    }
}
