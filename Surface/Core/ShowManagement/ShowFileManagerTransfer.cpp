// Shows travelling between units: uploads to a named unit or to a requester, downloads with or
// without a store first, and the receipt of a show into the user or the internal location.
#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/JVNetFileSender.h"
#include "JVNet/Core/JVNetFileSenderWithoutSeek.h"
#include "JVNet/Core/JVNetFileTransfer.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowDownloadSeekObject.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"
#include "Surface/Core/ShowManagement/ShowTransferNames.h"

#include <QFile>

#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace nShowManager;

// One show being received. The transfer and the folders are touched only by the receipt
// worker's jobs; mLock guards what they hand back.
struct sShowReceipt
{
    struct sAnswer
    {
        UWORD mConnectionId;
        UWORD mHandle;
        bool mOk;
    };

    QString mFolder;
    QString mShowName;
    bool mToInternalAndRecall = false;
    bool mLegacy = false;
    UWORD mSenderConnectionId = kNoConnection;
    UWORD mSenderHandle = kNoHandle;
    std::unique_ptr<cJVNetFileTransfer> mTransfer;

    std::mutex mLock;
    // The manager has gone: its handle is no longer its own, so nothing is handed to it.
    bool mOwnerGone = false;
    std::vector<sAnswer> mAnswers;
    bool mEnded = false;
    // The listed show's file once complete; empty when the receipt ended without one.
    QString mStoredPath;
};

namespace
{
QString Suffix()
{
    return QStringLiteral(".") + cArchiveManager::GetCompleteSuffix(cArchiveManager::COMPRESSION_GZIP);
}

QString ReceivingFolder(const sShowReceipt& receipt)
{
    return receipt.mFolder + cShowFileManager::kReceivingFolder;
}

// Beside the listed shows under its own name, only while that name is free; the temporary name
// goes either way.
QString MoveIntoPlace(const sShowReceipt& receipt, const QString& receivedName)
{
    const QString from = ReceivingFolder(receipt) + "/" + receivedName;
    const QString to = receipt.mFolder + receipt.mShowName + Suffix();
    const bool placed = RenameWithoutReplacing(from, to);
    const int error = errno;
    unlink(QFile::encodeName(from).constData());
    rmdir(QFile::encodeName(ReceivingFolder(receipt)).constData());
    if (!placed)
    {
        DEBUG_ERR_TRACE("Received show \"%s\" not kept: %s", qUtf8Printable(receipt.mShowName),
                        error == EEXIST ? "a show of that name exists" : strerror(error));
        return QString();
    }
    return to;
}

// On the receipt worker: one message into the file under way.
void WriteReceipt(const std::shared_ptr<sShowReceipt>& receipt, const cJVNetMessage& message, UWORD ownerHandle)
{
    {
        // Nobody will list what is written now.
        std::lock_guard<std::mutex> guard(receipt->mLock);
        if (receipt->mOwnerGone)
        {
            return;
        }
    }
    if (!receipt->mTransfer)
    {
        // Traced only: the file that cannot be opened there refuses the header below.
        if (!QDir().mkpath(ReceivingFolder(*receipt)))
        {
            DEBUG_ERR_TRACE("Could not create directory %s", qUtf8Printable(ReceivingFolder(*receipt)));
        }
        receipt->mTransfer.reset(cJVNetFileTransfer::Construct());
    }
    QString receivedName;
    bool ok = receipt->mTransfer->UnpackMessage(message, QDir(ReceivingFolder(*receipt)), QString(), &receivedName);
    if (!receivedName.isEmpty())
    {
        receipt->mShowName = ReceivedShowName(receivedName);
    }
    // A refused header ends the receipt too: its sender has failed and sends nothing more, so
    // nothing else would let the next show in.
    const bool ended = receipt->mTransfer->IsFinished() || !receipt->mTransfer->IsHeaderDone();
    QString stored;
    if (ended)
    {
        // A cancelled or failed file has already been thrown away by the transfer.
        stored = ok ? MoveIntoPlace(*receipt, receipt->mShowName + Suffix()) : QString();
        ok = ok && !stored.isEmpty();
        receipt->mTransfer.reset();
    }
    std::lock_guard<std::mutex> guard(receipt->mLock);
    if (receipt->mOwnerGone)
    {
        return;
    }
    receipt->mAnswers.push_back(sShowReceipt::sAnswer{message.mConnectionId, message.mSource, ok});
    receipt->mEnded = receipt->mEnded || ended;
    receipt->mStoredPath = stored;
    if (receipt->mAnswers.size() == 1)
    {
        cJVNetFileWorker::PostWorkDoneNote(ownerHandle);
    }
}

QByteArray PrefixAt(const cJVNetMessage& message, int offset)
{
    const char* text = reinterpret_cast<const char*>(message.GetDataBuffer()) + offset;
    return QByteArray(text, int(strnlen(text, size_t(std::max(0, message.GetLength() - offset)))));
}
} // namespace

// ---------------------------------------------------------------- sending

bool cShowFileManager::UploadUnderWay() const
{
    return mFileSender != nullptr && mFileSender->uploadingFiles();
}

bool cShowFileManager::IsUploading() const
{
    return UploadUnderWay();
}

void cShowFileManager::ReleaseSender()
{
    if (mFileSender == nullptr)
    {
        return;
    }
    disconnect(mFileSender, nullptr, this, nullptr);
    mFileSender->UnregisterAndDeleteLater();
    mFileSender = nullptr;
}

bool cShowFileManager::StartUpload(cJVNetFileSenderBase* sender, const sShowKey& key, UWORD firstMethod)
{
    ReleaseSender();
    mFileSender = sender;
    sender->SetDualFileTransferParameter(firstMethod, UWORD(firstMethod + 1));
    connect(sender, &cJVNetFileSenderBase::Finished, this, &cShowFileManager::ShowUploadFinished);
    connect(sender, &cJVNetFileSenderBase::errorEncountered, this, &cShowFileManager::ShowUploadError);
    const QString path = GetShowFilePath(key.mLocation, key.mName);
    if (path.isEmpty() || !QFileInfo::exists(path))
    {
        DEBUG_ERR_TRACE("Show file not found");
        return false;
    }
    sender->SendFiles({path});
    return true;
}

void cShowFileManager::UploadShowToHostName(cJVNetMessage& message)
{
    sShowKey key;
    key.GetShowKeyFromMessage(message, 0);
    const QByteArray target = PrefixAt(message, sShowKey::kNewNameOffset) + kName;
    if (UploadUnderWay())
    {
        DEBUG_ERR_TRACE("Show upload of \"%s\" dropped: another upload runs", qUtf8Printable(key.mName));
        return;
    }
    StartUpload(new cJVNetFileSender(kUploaderName, target.constData(), RECEIVE_USER_FIRST_METHOD), key,
                RECEIVE_USER_FIRST_METHOD);
}

void cShowFileManager::UploadShowToHostNameForRecall(cJVNetMessage& message)
{
    if (IsArchiveInProgress() || mRecallInProgress || mRecallPending || UploadUnderWay())
    {
        DEBUG_ERR_TRACE("Show upload for recall dropped: a store, a recall or an upload runs");
        return;
    }
    sShowKey key;
    key.GetShowKeyFromMessage(message, 0);
    const UWORD first =
        sShowKey::GetLegacyBoolFromMessage(message) ? RECEIVE_LEGACY_RECALL_FIRST_METHOD : RECEIVE_RECALL_FIRST_METHOD;
    const QByteArray target = PrefixAt(message, sShowKey::kNewNameOffset) + kName;
    StartUpload(new cJVNetFileSender(kUploaderName, target.constData(), first), key, first);
}

void cShowFileManager::UploadShowToConnId(cJVNetMessage& message)
{
    sShowKey key;
    key.GetShowKeyFromMessage(message, 0);
    UploadShowToConnId(key, message.mConnectionId, message.mSource);
}

bool cShowFileManager::UploadShowToConnId(const sShowKey& key, UWORD connectionId, UWORD handle)
{
    if (UploadUnderWay())
    {
        DEBUG_ERR_TRACE("Show upload of \"%s\" dropped: another upload runs", qUtf8Printable(key.mName));
        return false;
    }
    return StartUpload(
        new cJVNetFileSenderWithoutSeek(kUploaderName, connectionId, handle, RECEIVE_USER_FIRST_METHOD), key,
        RECEIVE_USER_FIRST_METHOD);
}

void cShowFileManager::ShowUploadFinished()
{
    QString leftOver;
    {
        cSyscallMessagesPollLocker pollLock;
        if (mFileSender == nullptr || sender() != mFileSender || mFileSender->filesRemaining() != 0)
        {
            return;
        }
        ReleaseSender();
        leftOver = EndStoreAndUpload();
    }
    // The show stored only to be sent goes; no lock is held for the file.
    if (!leftOver.isEmpty() && !QFile::remove(leftOver))
    {
        DEBUG_ERR_TRACE("Could not delete the sent internal show %s", qUtf8Printable(leftOver));
    }
}

void cShowFileManager::ShowUploadError()
{
    QString leftOver;
    {
        cSyscallMessagesPollLocker pollLock;
        if (mFileSender == nullptr || sender() != mFileSender)
        {
            return;
        }
        ReleaseSender();
        leftOver = EndStoreAndUpload();
    }
    DEBUG_ERR_TRACE("Show upload failed");
    if (!leftOver.isEmpty())
    {
        QFile::remove(leftOver);
    }
}

// ---------------------------------------------------------------- store and send

void cShowFileManager::StoreShowAndUploadToConnId(cJVNetMessage& message)
{
    sShowKey key;
    key.GetShowKeyFromMessage(message, 0);
    key.mLocation = SHOW_LOCATION_INTERNAL;
    mStoreAndUploadPending = true;
    mStoreAndUpload = sStoreAndUpload{key, message.mConnectionId, message.mSource, true, false};
}

void cShowFileManager::StoreAndUploadTick()
{
    if (!mStoreAndUploadPending || IsArchiveInProgress() || mRecallInProgress || mRecallPending)
    {
        return;
    }
    mStoreAndUploadPending = false;
    const std::optional<eShowArchiveRequestResult> refused =
        ArchiveShow(mStoreAndUpload.mKey, sStartAnswer{sStartAnswer::TRANSFER, 0, 0});
    if (refused)
    {
        DEBUG_ERR_TRACE("Show \"%s\" could not be stored to be sent", qUtf8Printable(mStoreAndUpload.mKey.mName));
        EndStoreAndUpload();
    }
}

void cShowFileManager::StoreAndUploadArchived(eShowArchiveCompleteResult result)
{
    if (!mStoreAndUpload.mRecorded || mStoreAndUpload.mUploading || mStoreAndUploadPending ||
        mCurrentStoreKey != mStoreAndUpload.mKey)
    {
        return;
    }
    mStoreAndUpload.mUploading = result == ARCHIVE_COMPLETE_SUCCESS_RESULT &&
                                 UploadShowToConnId(mStoreAndUpload.mKey, mStoreAndUpload.mConnectionId,
                                                    mStoreAndUpload.mHandle);
    if (!mStoreAndUpload.mUploading)
    {
        // Only a show this store wrote, to be sent, is removed: a failed store kept the file that
        // was there before it, which is no copy of its own.
        const QString leftOver = EndStoreAndUpload();
        if (result == ARCHIVE_COMPLETE_SUCCESS_RESULT && !leftOver.isEmpty())
        {
            QFile::remove(leftOver);
        }
    }
}

QString cShowFileManager::EndStoreAndUpload()
{
    const bool recorded = mStoreAndUpload.mRecorded && mStoreAndUpload.mKey.mLocation == SHOW_LOCATION_INTERNAL;
    const QString path = recorded ? GetShowFilePath(SHOW_LOCATION_INTERNAL, mStoreAndUpload.mKey.mName) : QString();
    mStoreAndUpload = sStoreAndUpload{};
    return path;
}

// ---------------------------------------------------------------- downloads

void cShowFileManager::SeekRemoteShowFileManager(cJVNetMessage& message)
{
    SeekRemote(message, false);
}

void cShowFileManager::SeekRemoteShowFileManagerStoreFirst(cJVNetMessage& message)
{
    SeekRemote(message, true);
}

void cShowFileManager::SeekRemote(cJVNetMessage& message, bool storeFirst)
{
    sShowKey key;
    key.GetShowKeyFromMessage(message, 0);
    if (mDownloadSeek)
    {
        DEBUG_ERR_TRACE("Show download of \"%s\" refused: another download is pending", qUtf8Printable(key.mName));
        return;
    }
    mDownloadSeek = std::make_unique<cShowDownloadSeekObject>(PrefixAt(message, sShowKey::kNewNameOffset), this,
                                                              key, storeFirst);
    if (!mDownloadSeek->Seek())
    {
        mDownloadSeek.reset();
    }
}

void cShowFileManager::SendDownloadRequest(UWORD connectionId, UWORD handle, const sShowKey& key, bool storeFirst)
{
    cJVNetMessage request;
    key.PutShowKeyInMessage(request, storeFirst ? STORE_AND_UPLOAD_METHOD : UPLOAD_TO_REQUESTER_METHOD, false, 0);
    request.mConnectionId = connectionId;
    request.mDestination = handle;
    request.mSource = GetHandle();
    SyscallSendMessage(request);
    ReleaseDownloadSeekLater();
}

void cShowFileManager::DownloadSeekFailed(const sShowKey& key)
{
    DEBUG_ERR_TRACE("Show download of \"%s\": the other unit's show file manager was not found",
                    qUtf8Printable(key.mName));
    ReleaseDownloadSeekLater();
}

void cShowFileManager::ReleaseDownloadSeekLater()
{
    // Not from inside the seek object's own answer.
    QMetaObject::invokeMethod(
        this,
        [this] {
            cSyscallMessagesPollLocker pollLock;
            mDownloadSeek.reset();
        },
        Qt::QueuedConnection);
}

// ---------------------------------------------------------------- receiving

void cShowFileManager::ReceiveShowUploadMessage(cJVNetMessage& message)
{
    const UWORD pair = UWORD(message.mMethod - RECEIVE_USER_FIRST_METHOD);
    ReceiveShowUpload(message, pair >= 2, pair >= 4, pair % 2 == 0);
}

void cShowFileManager::SendReply(const cJVNetMessage& message, bool ok)
{
    cNetObject::SendReply(message.mConnectionId, message.mSource, ok ? M_REPLY_OK : M_REPLY_FAIL);
}

void cShowFileManager::ReceiveShowUpload(cJVNetMessage& message, bool toInternalAndRecall, bool legacy, bool first)
{
    if (mReceipt != nullptr && (first || message.mConnectionId != mReceipt->mSenderConnectionId ||
                                message.mSource != mReceipt->mSenderHandle))
    {
        DEBUG_ERR_TRACE("Show transfer message refused: another show is arriving");
        SendReply(message, false);
        return;
    }
    if (mReceipt == nullptr && !StartReceipt(message, toInternalAndRecall, legacy, first))
    {
        SendReply(message, false);
        return;
    }
    std::shared_ptr<sShowReceipt> receipt = mReceipt;
    const UWORD owner = GetHandle();
    mReceiptWorker.Post([receipt, message, owner] { WriteReceipt(receipt, message, owner); });
}

bool cShowFileManager::StartReceipt(const cJVNetMessage& message, bool toInternalAndRecall, bool legacy, bool first)
{
    const QString fileName = FileNameInFirstTransferMessage(message.GetDataBuffer(), message.GetLength());
    const QString showName = first ? ReceivedShowName(fileName) : QString();
    const eShowLocation location = toInternalAndRecall ? SHOW_LOCATION_INTERNAL : SHOW_LOCATION_USER;
    const QString folder = showName.isEmpty() ? QString() : GetShowDirectory(location);
    if (folder.isEmpty())
    {
        DEBUG_ERR_TRACE("Received show \"%s\" refused: not a show file name",
                        qUtf8Printable(QString(fileName).replace(QChar(0), "\\0")));
        return false;
    }
    if (!CheckShowIsUnique(sShowKey(showName, location, 0, sShowKey::kInvalidDate)))
    {
        DEBUG_ERR_TRACE("Received show \"%s\" refused: a show of that name is listed", qUtf8Printable(showName));
        return false;
    }
    mReceipt = std::make_shared<sShowReceipt>();
    mReceipt->mFolder = folder;
    mReceipt->mShowName = showName;
    mReceipt->mToInternalAndRecall = toInternalAndRecall;
    mReceipt->mLegacy = legacy;
    mReceipt->mSenderConnectionId = message.mConnectionId;
    mReceipt->mSenderHandle = message.mSource;
    return true;
}

void cShowFileManager::ReceiptAnswers(cJVNetMessage& message)
{
    if (message.mConnectionId != kLocalConnection || mReceipt == nullptr)
    {
        return;
    }
    std::vector<sShowReceipt::sAnswer> answers;
    bool ended = false;
    QString stored;
    {
        std::lock_guard<std::mutex> guard(mReceipt->mLock);
        answers.swap(mReceipt->mAnswers);
        ended = mReceipt->mEnded;
        stored = mReceipt->mStoredPath;
    }
    for (const sShowReceipt::sAnswer& answer : answers)
    {
        cNetObject::SendReply(answer.mConnectionId, answer.mHandle, answer.mOk ? M_REPLY_OK : M_REPLY_FAIL);
    }
    if (!ended)
    {
        return;
    }
    const bool toInternalAndRecall = mReceipt->mToInternalAndRecall;
    const bool legacy = mReceipt->mLegacy;
    mReceipt.reset();
    ReceiptEnded(stored, toInternalAndRecall, legacy);
}

void cShowFileManager::ReceiptEnded(const QString& storedPath, bool toInternalAndRecall, bool legacy)
{
    // A cancelled, cut or refused show leaves nothing to list.
    if (storedPath.isEmpty())
    {
        return;
    }
    const eShowLocation location = toInternalAndRecall ? SHOW_LOCATION_INTERNAL : SHOW_LOCATION_USER;
    std::vector<std::unique_ptr<cShow>>& list = *ShowsList(location);
    list.push_back(std::make_unique<cShow>(QFileInfo(storedPath), location));
    cShow* const show = list.back().get();
    InformKey(SHOW_ADDED_PARAMETER, show->GetKey());
    if (!toInternalAndRecall)
    {
        InformShowUploadComplete(std::nullopt);
    }
    else if (mRecallPending || mRecallInProgress)
    {
        InformShowUploadComplete(RECALL_SHOW_ALREADY_PENDING);
    }
    else if (IsArchiveInProgress())
    {
        InformShowUploadComplete(RECALL_REFUSED_AS_SHOW_BEING_STORED);
    }
    else
    {
        const std::optional<eShowRecallRequestResult> refused =
            RecallShow(show, legacy, sStartAnswer{sStartAnswer::TRANSFER, 0, 0});
        if (refused)
        {
            InformShowUploadComplete(*refused);
        }
    }
    InformDiskUsage();
}

void cShowFileManager::EndReceiptAtExit()
{
    if (mReceipt == nullptr)
    {
        return;
    }
    {
        std::lock_guard<std::mutex> guard(mReceipt->mLock);
        mReceipt->mOwnerGone = true;
    }
    // The unfinished file is thrown away on the worker, after what is still to be written.
    std::shared_ptr<sShowReceipt> receipt = mReceipt;
    mReceiptWorker.Post([receipt] { receipt->mTransfer.reset(); });
    mReceipt.reset();
}

void cShowFileManager::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    if (mReceipt != nullptr && mReceipt->mSenderConnectionId == connectionId)
    {
        // Its sender is gone: the part written is thrown away on the worker, nothing is listed.
        DEBUG_ERR_TRACE("Show transfer abandoned: its sender's connection ended");
        std::shared_ptr<sShowReceipt> receipt = mReceipt;
        mReceiptWorker.Post([receipt] { receipt->mTransfer.reset(); });
        mReceipt.reset();
    }
    cNetObject::ConnectionTerminated(connectionId, lostComms);
}

void cShowFileManager::InformShowUploadComplete(std::optional<eShowRecallRequestResult> result)
{
    cJVNetMessage inform;
    inform.mMethod = RECEIVED_SHOW_PARAMETER;
    inform.mSource = GetHandle();
    inform.SetLength(2);
    inform.SetDataBufferUBYTE(result.has_value() ? 1 : 0, 0);
    inform.SetDataBufferUBYTE(result.has_value() ? UBYTE(*result) : 0, 1);
    InformOtherObjects(inform);
}

void cShowFileManager::InformDiskUsage()
{
    cJVNetMessage inform;
    inform.mMethod = DISK_USAGE_PARAMETER;
    inform.mSource = GetHandle();
    inform.SetLength(8);
    inform.SetDataBufferULONG(0, 0);
    inform.SetDataBufferULONG(0, 4);
    InformOtherObjects(inform);
}
