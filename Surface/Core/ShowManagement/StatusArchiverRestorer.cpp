/*
 * Stores one object's status in a show file and sends it back on a restore, talking to that object
 * by messages. A store runs from Archive through GetStatus to the target's reply; WriteFile then
 * hands the bytes to the disk worker, and TakeFileWritten ends the store on the worker's report.
 * mArchiveComplete marks the end, which comes early on a refusal, a time-out or a status that
 * cannot be written. mState, mOutstanding and mStoreNumber decide which replies and reports still
 * count. A restore runs straight through in one call.
 */
#include "Surface/Core/ShowManagement/StatusArchiverRestorer.h"

#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFileWriter.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include <QBuffer>
#include <QFile>
#include <QTextStream>

cStatusArchiverRestorer::cStatusArchiverRestorer(const char* ownName, const QString& targetPath, const sFile& file,
                                                 UWORD getMethod, UWORD setMethod)
    : cArchiverRestorerSeekObjectBase(ownName, true), mFile(file), mTargetPath(targetPath), mGetMethod(getMethod),
      mSetMethod(setMethod)
{
    SeekObject(mTargetPath.toLocal8Bit().constData());
}

cStatusArchiverRestorer::~cStatusArchiverRestorer()
{
    // Jobs still queued share the reports object, so it outlives this one; after Forget they
    // finish without sending a note to this handle.
    mFileReports->Forget();
}

QString cStatusArchiverRestorer::SeekFailureText() const
{
    return QString(mFile.mClassName) + "::Seek Failed / Incomplete.";
}

void cStatusArchiverRestorer::Archive(QDir showFolder)
{
    mArchiveComplete = false;
    if (!mFound)
    {
        DEBUG_ERR_TRACE("%s", qPrintable(SeekFailureText()));
        // Without a target there is nothing to wait for, so the store counts as complete and does
        // not hold up the show.
        mArchiveComplete = true;
        return;
    }
    mShowFolder = showFolder;
    // A file of an earlier store still on its way is no longer this store's.
    ++mStoreNumber;
    GetStatus();
}

void cStatusArchiverRestorer::GetStatus()
{
    // Only in state 1 does EntrypointMessage take an M_REPLY_OK as a status; in other states it
    // goes on to the seek base, whose find may be waiting for it.
    mState = 1;
    mTicksWaiting = 0;
    if (SendToTarget(mGetMethod, QByteArray()))
    {
        ++mOutstanding;
    }
}

void cStatusArchiverRestorer::ActionTick()
{
    // Only the wait for the target's reply is timed: TakeReply has already lowered mOutstanding
    // when the file is with the disk worker.
    if (mOutstanding == 0 || mArchiveComplete)
    {
        return;
    }
    // With a limit of 3 ticks, the first two return here and the third ends the store.
    if (++mTicksWaiting < mReplyTimeoutTicks)
    {
        return;
    }
    DEBUG_ERR_TRACE("%s: no status from \"%s\" within %d ticks; left out of the show", GetName(),
                    qPrintable(mTargetPath), int(mReplyTimeoutTicks));
    // With nothing outstanding, TakeReply drops a status that still arrives late.
    mOutstanding = 0;
    mArchiveComplete = true;
}

void cStatusArchiverRestorer::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == M_REPLY_FAIL)
    {
        TakeReplyFailure(message);
        return;
    }
    if (message.mMethod == M_REPLY_OK && mState == 1)
    {
        TakeReply(message);
        return;
    }
    if (message.mMethod == cJVNetFileWorker::kWorkDoneMethod)
    {
        TakeFileWritten(message);
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

void cStatusArchiverRestorer::TakeReplyFailure(cJVNetMessage& message)
{
    if (mState != 1)
    {
        DEBUG_ERR_TRACE("M_REPLY_FAIL, in State %d", int(mState));
        mState = 0;
        // The find's own refusal: it ends the find, which leaves the target not found.
        cSeekObject::EntrypointMessage(message);
        return;
    }
    // A refusal from another sender must not end the store, so it changes nothing.
    if (mOutstanding == 0 || !IsFromTarget(message))
    {
        DEBUG_ERR_TRACE("%s: refusal with no status asked for, dropped", GetName());
        return;
    }
    DEBUG_ERR_TRACE("Archive Failure");
    --mOutstanding;
    mArchiveComplete = true;
}

void cStatusArchiverRestorer::TakeReply(const cJVNetMessage& message)
{
    if (mOutstanding == 0)
    {
        DEBUG_ERR_TRACE("%s: status from \"%s\" after the time-out, dropped", GetName(), qPrintable(mTargetPath));
        return;
    }
    // mOutstanding is left as it was, so the wait for the target's own reply goes on.
    if (!IsFromTarget(message))
    {
        return;
    }
    --mOutstanding;
    StoreStatus(message);
}

// WriteFile is tried only for a writable status. When it succeeds, mArchiveComplete stays false
// until TakeFileWritten sees the report; when either step fails no report will come, so the store
// ends here.
void cStatusArchiverRestorer::StoreStatus(const cJVNetMessage& reply)
{
    // The store ends once the disk worker has the file in place.
    if (!IsStatusWritable(reply) || !WriteFile(reply))
    {
        mArchiveComplete = true;
    }
}

bool cStatusArchiverRestorer::WriteFile(const cJVNetMessage& reply)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly | QIODevice::Text);
    QTextStream stream(&bytes);
    // The version goes first because Restore reads and checks it before it lets SetStatus read the
    // rest.
    stream << int(mFile.mVersion) << "\n";
    WriteStatus(stream, reply);
    // QTextStream keeps text in a buffer of its own; without the flush the end could be missing
    // from bytes and a failed write not yet show in status().
    stream.flush();
    if (stream.status() != QTextStream::Ok)
    {
        DEBUG_ERR_TRACE("Could not write to file %s", qPrintable(FilePath(mShowFolder)));
        return false;
    }
    // The store number travels as the tag, so the report can be matched to the store that asked
    // for the file.
    nShowFileWriter::Write(FilePath(mShowFolder), bytes.buffer(), mFileReports, GetHandle(), mStoreNumber);
    return true;
}

void cStatusArchiverRestorer::TakeFileWritten(const cJVNetMessage& message)
{
    // Only a local note that names this object's own handle as its source is taken; after any
    // other the reports stay waiting in mFileReports.
    if (message.mConnectionId != kLocalConnection || message.mSource != GetHandle())
    {
        DEBUG_ERR_TRACE("%s: a file report from handle %d on connection %d is ignored", GetName(),
                        int(message.mSource), int(message.mConnectionId));
        return;
    }
    // One note can stand for several reports, so all are looked at. With mStoreNumber at 5, a late
    // report tagged 4 is removed without effect, and the one tagged 5 ends the store.
    for (const nShowFileWriter::sReport& report : mFileReports->Take())
    {
        // A file that could not be written was traced by the worker; the store goes on without it.
        mArchiveComplete = mArchiveComplete || report.mTag == mStoreNumber;
    }
}

bool cStatusArchiverRestorer::IsStatusWritable(const cJVNetMessage&) const
{
    return true;
}

void cStatusArchiverRestorer::WriteStatus(QTextStream& stream, const cJVNetMessage& reply)
{
    // Taken by length and not as a C string, so NUL bytes within the status are kept.
    const QByteArray status(reinterpret_cast<const char*>(reply.GetDataBuffer()), reply.GetLength());
    stream << nStatusFile::StatusLine(status) << "\n";
}

QString cStatusArchiverRestorer::FilePath(const QDir& showFolder) const
{
    return showFolder.absolutePath() + "/" + mFile.mSubFolder + "/" + mFile.mFileName;
}

QString cStatusArchiverRestorer::FindRestoreFile(const QDir& showFolder) const
{
    const QString path = FilePath(showFolder);
    // Answered from the held files when this folder's are held, so the check then needs no disk.
    return cShowFolderFile(path).exists() ? path : QString();
}

void cStatusArchiverRestorer::Restore(QDir showFolder, UBYTE)
{
    const QString path = FindRestoreFile(showFolder);
    if (path.isEmpty())
    {
        RestoreFileMissing();
        return;
    }
    cShowFolderFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("%s", qPrintable(OpenFailureText().arg(file.fileName())));
        return;
    }
    // A missing target is traced but does not stop the restore: the version is still read and
    // AfterVersionRead still called.
    if (!mFound)
    {
        DEBUG_ERR_TRACE("%s: \"%s\" was not found; its status is not restored", GetName(), qPrintable(mTargetPath));
    }
    QTextStream stream(&file);
    const bool matched = AcceptsVersion(nStatusFile::ReadVersion(stream));
    if (matched)
    {
        SetStatus(stream);
    }
    else
    {
        DEBUG_ERR_TRACE("Invalid Version");
    }
    // Called for a matching and a wrong version alike, but not when the file is missing or cannot
    // be opened.
    AfterVersionRead(matched);
}

void cStatusArchiverRestorer::SetStatus(QTextStream& stream)
{
    // Reads back the single line that WriteStatus wrote; a subclass that changes the form of one
    // has to change the other to match.
    SendStatus(nStatusFile::StatusBytes(stream.readLine()));
}

void cStatusArchiverRestorer::SendStatus(const QByteArray& status)
{
    // The request is not counted in mOutstanding, so an answer to it is not stored as a status
    // while none is being waited for.
    SendToTarget(mSetMethod, status);
}
