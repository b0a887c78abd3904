/*
 * Runs a store as a small state machine and a recall as a single pass, leaving the set's format
 * and messages to the derived class. Archive asks the target for its status, EntrypointMessage
 * passes the replies to StoreStatus, WriteFile hands the bytes to the disk worker, and the
 * worker's report completes the store. ActionTick ends a wait that lasts too long. The complete
 * flag, the writing flag and the store number together decide which late messages still count.
 */
#include "Surface/Core/ShowManagement/SceneSafesArchiverRestorerBase.h"

#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFileWriter.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include <QBuffer>
#include <QFile>

cSceneSafesArchiverRestorerBase::cSceneSafesArchiverRestorerBase(const char* ownName, const QString& targetPath,
                                                                 const QString& fileName, const char* awaited)
    : cArchiverRestorerSeekObjectBase(ownName, true), mTargetPath(targetPath), mFileName(fileName),
      mAwaited(awaited)
{
}

cSceneSafesArchiverRestorerBase::~cSceneSafesArchiverRestorerBase()
{
    // The disk worker was handed this shared list and may still hold it when the archiver goes
    // away.
    mFileReports->Forget();
}

void cSceneSafesArchiverRestorerBase::Archive(QDir showFolder)
{
    mArchiveComplete = false;
    if (!mFound)
    {
        DEBUG_ERR_TRACE("Seek Failed / Incomplete.");
        // Marked complete although nothing is written, so that a missing target does not hold up
        // the whole show.
        mArchiveComplete = true;
        return;
    }
    mShowFolder = showFolder;
    // A file of an earlier store still on its way is no longer this store's.
    ++mStoreNumber;
    mWriting = false;
    mState = 1;
    BeginCollecting();
    mTicksWaiting = 0;
    SendToTarget(M_ALL_GET_CURRENT_STORE, QByteArray());
}

void cSceneSafesArchiverRestorerBase::ActionTick()
{
    // The count is the last condition, so it advances only while a status is awaited. With a limit
    // of 250, the first 249 silent ticks return here and the 250th gives up.
    if (mState != 1 || mArchiveComplete || mWriting || ++mTicksWaiting < kReplyTimeoutTicks)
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
        // Replies that arrive after a time-out, a refusal or the start of the file write are
        // dropped, so they cannot alter a store already settled.
        if (IsFromTarget(message) && !mArchiveComplete && !mWriting)
        {
            StoreStatus(message);
        }
        return;
    }
    if (message.mMethod == cJVNetFileWorker::kWorkDoneMethod)
    {
        TakeFileWritten(message);
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

void cSceneSafesArchiverRestorerBase::TakeFileWritten(const cJVNetMessage& message)
{
    // The note must come from this process and carry the archiver's own handle, the one WriteFile
    // passed along.
    if (message.mConnectionId != kLocalConnection || message.mSource != GetHandle())
    {
        DEBUG_ERR_TRACE("%s: a file report from handle %d on connection %d is ignored", GetName(),
                        int(message.mSource), int(message.mConnectionId));
        return;
    }
    for (const nShowFileWriter::sReport& report : mFileReports->Take())
    {
        // If store 2 begins while the file of store 1 is being written, the report tagged 1 is
        // passed over and only the one tagged 2 completes the archive.
        if (report.mTag == mStoreNumber)
        {
            // A file that could not be written was traced by the worker; the store goes on without it.
            mWriting = false;
            mArchiveComplete = true;
        }
    }
}

void cSceneSafesArchiverRestorerBase::WriteFile()
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    WriteToStream(bytes);
    // Raised before the hand-over, so that time spent on the disk does not count as silence of the
    // target.
    mWriting = true;
    nShowFileWriter::Write(mShowFolder.absolutePath() + "/" + GetRelativePathFilename(), bytes.buffer(),
                           mFileReports, GetHandle(), mStoreNumber);
}

void cSceneSafesArchiverRestorerBase::Restore(QDir showFolder, UBYTE)
{
    cShowFolderFile file(showFolder.absolutePath() + "/" + GetRelativePathFilename());
    // A show without this file is no error: nothing is sent and the target keeps its safes.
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
