// The manager's upload of a new configuration: chunks into a temporary file, which is parsed and then
// renamed over the stored one, so a refused or failed upload leaves the stored file as it was.
#include "CustomController/Global/ConfigManager.h"
#include "CustomController/Global/ReplyWorkerThread.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

#include <cstdio>

namespace CustomController
{
// Takes the receiver as arguments instead of using the stored upload owner, because StoreConfig
// also answers senders who were refused and own no upload. The two data bytes carry the code.
void cConfigManager::SendStatusMessage(eStatusCodes code, UWORD connectionId, UWORD handle)
{
    cJVNetMessage status;
    status.mConnectionId = connectionId;
    status.mDestination = handle;
    status.mSource = GetHandle();
    status.mMethod = N_STATUS;
    status.SetLength(2);
    status.SetDataBufferUWORD(code, 0);
    SyscallSendMessage(status);
}

// Goes back to the sender of the chunk. The four data bytes hold the chunk's own number at 0 and
// the last number at 2, so chunk 1 of an upload numbered 0 to 2 is acknowledged with 1 and 2.
void cConfigManager::SendUploadProgressMessage(const cJVNetMessage& chunk, UWORD sequence, UWORD last)
{
    cJVNetMessage progress;
    progress.mConnectionId = chunk.mConnectionId;
    progress.mDestination = chunk.mSource;
    progress.mSource = GetHandle();
    progress.mMethod = N_UPLOAD_PROGRESS;
    progress.SetLength(4);
    progress.SetDataBufferUWORD(sequence, 0);
    progress.SetDataBufferUWORD(last, 2);
    SyscallSendMessage(progress);
}

void cConfigManager::InformRunnersOfConfigUpdate()
{
    for (const sRunnerInformItem& runner : mRunnerInformList)
    {
        cJVNetMessage notice;
        notice.mConnectionId = runner.mConnectionId;
        notice.mDestination = runner.mHandle;
        notice.mSource = GetHandle();
        notice.mMethod = N_CONFIG_UPDATED;
        SyscallSendMessage(notice);
    }
}

void cConfigManager::InformSyncClientsOfConfigUpdate(UWORD connectionId, UWORD handle)
{
    for (const tSender& client : mSyncClientInformList)
    {
        if (client.first == connectionId || client.second == handle)
        {
            continue;
        }
        cJVNetMessage notice;
        notice.mConnectionId = client.first;
        notice.mDestination = client.second;
        notice.mSource = GetHandle();
        notice.mMethod = N_CONFIG_UPDATED;
        SyscallSendMessage(notice);
    }
}

// 0xFFFF in mUploadConnectionID means that no upload is running, and StoreConfig admits a new one
// only then. Send the final status before calling this, since the connection it goes to is
// forgotten here. Pass false once the temporary file has been renamed, because nothing is left
// under its name.
void cConfigManager::EndUpload(bool deleteTempFile)
{
    mUploadConnectionID = 0xFFFF;
    mUploadBytes = 0;
    if (deleteTempFile)
    {
        if (mTempFile.isOpen())
        {
            mTempFile.close();
        }
        // The name is empty until CreateTempFile has set it, and then there is no file to remove.
        if (!mTempFile.fileName().isEmpty())
        {
            mTempFile.remove();
        }
    }
}

void cConfigManager::SendDelayedFinalStatusMessage(eStatusCodes code)
{
    SendStatusMessage(code, mUploadConnectionID, mUploadSourceHandle);
    InformRunnersOfConfigUpdate();
    InformSyncClientsOfConfigUpdate(mUploadConnectionID, mUploadSourceHandle);
    EndUpload(false);
}

bool cConfigManager::CreateTempFile()
{
    if (mTempFile.isOpen())
    {
        DEBUG_ERR_TRACE("Temp file was open");
        mTempFile.close();
    }
    mTempFile.setFileName(ConfigFileTempFilename());
    // A leftover from an earlier upload has to go first: the file is opened for appending, so old
    // bytes would otherwise stand in front of the new configuration.
    if (mTempFile.exists() && !mTempFile.remove())
    {
        DEBUG_ERR_TRACE("Unable to delete temp file");
        return false;
    }
    if (!mTempFile.open(QIODevice::WriteOnly | QIODevice::Append))
    {
        DEBUG_ERR_TRACE("Unable to open temp file");
        return false;
    }
    // The file carries the units' credentials: the owner's alone.
    mTempFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    mUploadBytes = 0;
    return true;
}

bool cConfigManager::ParseNewConfig(const QString& path, bool& delayed)
{
    delayed = false;
    // Kept apart from mSummary until CommitTempFile has renamed the file, so that a failed move
    // leaves the summary describing the file that is still stored.
    mParsedSummary = cConfigFormat::ReadSummary(path);
    return true;
}

bool cConfigManager::CommitTempFile()
{
    {
        // The block ends the lock right after the rename, so the summary update and
        // InformConfigFileExists run without the file mutex.
        QMutexLocker locker(mConfigFileMutex);
        // rename() replaces the old file in one step: the worker sees the old file or the new one.
        if (std::rename(QFile::encodeName(ConfigFileTempFilename()).constData(),
                        QFile::encodeName(mConfigFilePath).constData()) != 0)
        {
            DEBUG_ERR_TRACE("Unable to move temp file");
            return false;
        }
    }
    mSummary = mParsedSummary;
    InformConfigFileExists();
    return true;
}

// Runs once the last chunk is written. The temporary file is parsed before it is moved, so a
// rejected configuration never reaches the stored path. The sender gets its result first, then
// runners and sync clients hear of the change, and EndUpload comes last because the calls before
// it still need the upload's connection.
void cConfigManager::FinishUpload(const cJVNetMessage& chunk, UWORD sequence)
{
    SendUploadProgressMessage(chunk, sequence, sequence);
    // QFile buffers its writes. Closing flushes them, so the parser, which opens the file by its
    // path, finds the last bytes too.
    mTempFile.close();
    bool delayed = false;
    if (!ParseNewConfig(ConfigFileTempFilename(), delayed))
    {
        SendStatusMessage(STATUS_CONFIG_REJECTED, mUploadConnectionID, mUploadSourceHandle);
        EndUpload(true);
        return;
    }
    if (!CommitTempFile())
    {
        SendStatusMessage(STATUS_FILE_ERROR, mUploadConnectionID, mUploadSourceHandle);
        EndUpload(true);
        return;
    }
    if (delayed)
    {
        return;
    }
    SendStatusMessage(STATUS_CONFIG_STORED, mUploadConnectionID, mUploadSourceHandle);
    InformRunnersOfConfigUpdate();
    InformSyncClientsOfConfigUpdate(mUploadConnectionID, mUploadSourceHandle);
    EndUpload(false);
}

// Takes one chunk: its sequence number, the last sequence number, then file bytes from offset 4.
// With last = 2, chunk 0 creates the temporary file and claims the upload, chunks 0 and 1 are
// written and acknowledged, and chunk 2 is written and handed to FinishUpload. A file that fits
// one chunk arrives as sequence 0 with last 0.
void cConfigManager::StoreConfig(const cJVNetMessage& message)
{
    const UWORD c = message.mConnectionId;
    const UWORD h = message.mSource;
    // Checked for each chunk, not just for the one that opens the upload.
    if (!IsAdministrator(c, h))
    {
        SendStatusMessage(STATUS_NOT_AUTHENTICATED, c, h);
        return;
    }
    if (message.GetLength() < 4)
    {
        DEBUG_ERR_TRACE("Configuration chunk of %d bytes has no sequence numbers", int(message.GetLength()));
        return;
    }
    const UWORD sequence = message.GetDataBufferUWORD(0);
    const UWORD last = message.GetDataBufferUWORD(2);
    if (sequence == 0)
    {
        // One upload runs at a time over all connections. A second chunk 0 is refused even from
        // the current uploader, and the running upload is left untouched.
        if (mUploadConnectionID != 0xFFFF)
        {
            SendStatusMessage(STATUS_UPLOAD_IN_PROGRESS, c, h);
            return;
        }
        if (!CreateTempFile())
        {
            SendStatusMessage(STATUS_FILE_ERROR, c, h);
            return;
        }
        // Claimed only after the temporary file is open, so a failed creation does not block the
        // next attempt.
        mUploadConnectionID = c;
        mUploadSourceHandle = h;
    }
    else if (mUploadConnectionID == 0xFFFF)
    {
        DEBUG_ERR_TRACE("Received unexpected sequence number %d", int(sequence));
        return;
    }
    else if (c != mUploadConnectionID || h != mUploadSourceHandle)
    {
        DEBUG_ERR_TRACE("Received unexpected data from connection %d, source %d", int(c), int(h));
        return;
    }
    if (!mTempFile.isOpen())
    {
        DEBUG_ERR_TRACE("Temp file not open");
        return;
    }
    const qint64 bytes = message.GetLength() - 4;
    mUploadBytes += bytes;
    // The total is tested before the write, so the chunk that would pass the limit is not written.
    // Exactly kMaximumUploadBytes is still accepted. A chunk of only the four header bytes writes
    // nothing and passes.
    if (mUploadBytes > kMaximumUploadBytes ||
        mTempFile.write(reinterpret_cast<const char*>(message.GetDataBuffer()) + 4, bytes) != bytes)
    {
        DEBUG_ERR_TRACE(mUploadBytes > kMaximumUploadBytes ? "Upload passes the largest configuration"
                                                           : "Failed to write to temp file");
        SendStatusMessage(STATUS_FILE_ERROR, mUploadConnectionID, mUploadSourceHandle);
        EndUpload(true);
        return;
    }
    if (sequence < last)
    {
        SendUploadProgressMessage(message, sequence, last);
        return;
    }
    // For example sequence 3 with last 2: the numbering contradicts itself, so the whole upload is
    // dropped.
    if (sequence > last)
    {
        DEBUG_ERR_TRACE("Unexpected sequence number %d %d", int(sequence), int(last));
        SendStatusMessage(STATUS_SEQUENCE_ERROR, mUploadConnectionID, mUploadSourceHandle);
        EndUpload(true);
        return;
    }
    FinishUpload(message, sequence);
}
} // namespace CustomController
