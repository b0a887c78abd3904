#include "JVNet/Core/JVNetFileTransfer.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kHeaderLengthOffset = 0;
constexpr int kMessagesInAllOffset = 2;
constexpr int kFileSizeOffset = 4;
constexpr int kNameOffset = cJVNetFileTransfer::kFixedHeaderLength;
// The smallest header: a name of one byte and its NUL.
constexpr UWORD kMinimumHeaderLength = cJVNetFileTransfer::kFixedHeaderLength + 2;
} // namespace

cJVNetFileTransfer::cJVNetFileTransfer() = default;

cJVNetFileTransfer::~cJVNetFileTransfer() = default;

unsigned long long cJVNetFileTransfer::MessagesNeeded(unsigned long long fileSize, unsigned long long headerLength)
{
    return (fileSize + headerLength + kMaximumMessageLength - 1) / kMaximumMessageLength;
}

bool cJVNetFileTransfer::IsBareFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

cJVNetFileTransfer* cJVNetFileTransfer::Construct(const QString& path)
{
    std::unique_ptr<QFile> file(new QFile(path));
    if (!file->open(QIODevice::ReadOnly))
    {
        DEBUG_ERR_TRACE("Could not open file");
        return nullptr;
    }
    const unsigned long long size = static_cast<unsigned long long>(std::max<qint64>(file->size(), 0));
    const unsigned long long headerLength =
        kFixedHeaderLength + unsigned(QFileInfo(path).fileName().toUtf8().size()) + 1;
    // The header carries the message count in a UWORD and must fit the first message.
    if (headerLength > kMaximumMessageLength || MessagesNeeded(size, headerLength) > kMaximumMessagesInAll)
    {
        DEBUG_ERR_TRACE("File too large to send in messages: %s (%llu bytes)", qPrintable(path), size);
        return nullptr;
    }
    cJVNetFileTransfer* transfer = new cJVNetFileTransfer();
    transfer->mBytesRemaining = ULONG(size);
    transfer->mFileSize = ULONG(size);
    transfer->mFile = std::move(file);
    return transfer;
}

cJVNetFileTransfer* cJVNetFileTransfer::Construct()
{
    return new cJVNetFileTransfer();
}

bool cJVNetFileTransfer::PackMessage(cJVNetMessage& message)
{
    if (mFinished || !mFile)
    {
        return false;
    }
    const bool packed = mHeaderDone ? PackBodyMessage(message) : PackHeaderMessage(message);
    if (packed && mMessageCount >= mMessagesInAll)
    {
        mFile->close();
        mFinished = true;
    }
    return packed;
}

bool cJVNetFileTransfer::PackHeaderMessage(cJVNetMessage& message)
{
    const QByteArray name = QFileInfo(mFile->fileName()).fileName().toUtf8();
    const UWORD headerLength = UWORD(kFixedHeaderLength + name.size() + 1);
    const UWORD messagesInAll = UWORD(MessagesNeeded(mBytesRemaining, headerLength));
    const UWORD length = UWORD(std::min<ULONG>(mBytesRemaining + headerLength, kMaximumMessageLength));
    const qint64 position = mFile->pos();

    message.SetLength(length);
    message.SetDataBufferUWORD(headerLength, kHeaderLengthOffset);
    message.SetDataBufferUWORD(messagesInAll, kMessagesInAllOffset);
    message.SetDataBufferULONG(mFileSize, kFileSizeOffset);
    memcpy(message.GetDataBuffer() + kNameOffset, name.constData(), size_t(name.size()));
    message.GetDataBuffer()[headerLength - 1] = 0;
    const qint64 wanted = length - headerLength;
    if (wanted > 0 && mFile->read(reinterpret_cast<char*>(message.GetDataBuffer() + headerLength), wanted) != wanted)
    {
        DEBUG_ERR_TRACE("File read failed while packing message");
        mFile->seek(position);
        return false;
    }
    mBytesRemaining -= ULONG(wanted);
    mMessagesInAll = messagesInAll;
    mHeaderDone = true;
    ++mMessageCount;
    return true;
}

bool cJVNetFileTransfer::PackBodyMessage(cJVNetMessage& message)
{
    const UWORD length = UWORD(std::min<ULONG>(mBytesRemaining, kMaximumMessageLength));
    const qint64 position = mFile->pos();
    message.SetLength(length);
    if (length > 0 && mFile->read(reinterpret_cast<char*>(message.GetDataBuffer()), length) != length)
    {
        DEBUG_ERR_TRACE("File read failed while packing message");
        mFile->seek(position);
        return false;
    }
    mBytesRemaining -= length;
    ++mMessageCount;
    return true;
}

bool cJVNetFileTransfer::UnpackMessage(const cJVNetMessage& message, const QDir& folder, const QString& prefix,
                                       QString* outName)
{
    if (mFinished)
    {
        return false;
    }
    if (message.GetLength() == 0)
    {
        if (mHeaderDone)
        {
            AbandonReceiving();
        }
        mFinished = true;
        return false;
    }
    const bool unpacked =
        mHeaderDone ? UnpackBodyMessage(message) : UnpackHeaderMessage(message, folder, prefix, outName);
    if (!unpacked || mFinished || mMessageCount < mMessagesInAll)
    {
        return unpacked;
    }
    // Short messages in the middle would leave bytes missing at the last one.
    if (mBytesRemaining != 0)
    {
        DEBUG_ERR_TRACE("File transfer ended with %u bytes missing", unsigned(mBytesRemaining));
        AbandonReceiving();
        mFinished = true;
        return false;
    }
    return FinishReceiving();
}

bool cJVNetFileTransfer::UnpackHeaderMessage(const cJVNetMessage& message, const QDir& folder,
                                             const QString& prefix, QString* outName)
{
    const UWORD length = message.GetLength();
    if (length < kMinimumHeaderLength)
    {
        DEBUG_ERR_TRACE("Refused file transfer header of %d bytes", length);
        return false;
    }
    const UWORD headerLength = message.GetDataBufferUWORD(kHeaderLengthOffset);
    const UWORD messagesInAll = message.GetDataBufferUWORD(kMessagesInAllOffset);
    const ULONG fileSize = message.GetDataBufferULONG(kFileSizeOffset);
    if (headerLength < kMinimumHeaderLength || headerLength > length)
    {
        DEBUG_ERR_TRACE("Refused file transfer header: header length %d in a message of %d bytes", headerLength,
                        length);
        return false;
    }
    const char* nameStart = reinterpret_cast<const char*>(message.GetDataBuffer() + kNameOffset);
    const size_t nameRoom = size_t(headerLength - kNameOffset);
    const void* terminator = memchr(nameStart, 0, nameRoom);
    if (terminator != nameStart + nameRoom - 1)
    {
        DEBUG_ERR_TRACE("Refused file transfer header: the name does not end with the header");
        return false;
    }
    if (messagesInAll != MessagesNeeded(fileSize, headerLength) ||
        length != std::min<unsigned long long>(static_cast<unsigned long long>(fileSize) + headerLength,
                                               kMaximumMessageLength))
    {
        DEBUG_ERR_TRACE("Refused file transfer header: %d messages and %d bytes do not fit a file of %u bytes",
                        messagesInAll, length, unsigned(fileSize));
        return false;
    }
    const QString name = QString::fromUtf8(nameStart, int(nameRoom - 1));
    if (!IsBareFileName(name))
    {
        DEBUG_ERR_TRACE("Refused file transfer name: %s", qPrintable(name));
        return false;
    }
    const QString fileName = prefix + name;
    // Joined by hand: QDir::filePath takes a name beginning with ':' for a resource path and gives it
    // back alone, which would put the file in the working folder.
    std::unique_ptr<QSaveFile> file(new QSaveFile(folder.absolutePath() + QLatin1Char('/') + fileName));
    if (!file->open(QIODevice::WriteOnly))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(file->errorString()));
        return false;
    }
    const qint64 count = std::min<qint64>(length - headerLength, fileSize);
    if (count > 0 &&
        file->write(reinterpret_cast<const char*>(message.GetDataBuffer() + headerLength), count) != count)
    {
        DEBUG_ERR_TRACE("File write failed while unpacking message: %s", qPrintable(file->errorString()));
        file->cancelWriting();
        mFinished = true;
        return false;
    }
    if (outName != nullptr)
    {
        *outName = fileName;
    }
    mFile = std::move(file);
    mFileSize = fileSize;
    mBytesRemaining = fileSize - ULONG(count);
    mMessagesInAll = messagesInAll;
    mHeaderDone = true;
    ++mMessageCount;
    return true;
}

bool cJVNetFileTransfer::UnpackBodyMessage(const cJVNetMessage& message)
{
    const qint64 count = std::min<qint64>(message.GetLength(), mBytesRemaining);
    if (count > 0 && mFile->write(reinterpret_cast<const char*>(message.GetDataBuffer()), count) != count)
    {
        DEBUG_ERR_TRACE("File write failed while unpacking message: %s", qPrintable(mFile->errorString()));
        AbandonReceiving();
        mFinished = true;
        return false;
    }
    mBytesRemaining -= ULONG(count);
    ++mMessageCount;
    return true;
}

bool cJVNetFileTransfer::FinishReceiving()
{
    mFinished = true;
    QSaveFile* file = static_cast<QSaveFile*>(mFile.get());
    const bool committed = file->commit();
    if (!committed)
    {
        DEBUG_ERR_TRACE("Could not complete file %s: %s", qPrintable(file->fileName()),
                        qPrintable(file->errorString()));
    }
    mFile.reset();
    return committed;
}

void cJVNetFileTransfer::AbandonReceiving()
{
    if (QSaveFile* file = static_cast<QSaveFile*>(mFile.get()))
    {
        file->cancelWriting();
    }
    mFile.reset();
}

float cJVNetFileTransfer::Progress() const
{
    return mMessagesInAll != 0 ? float(mMessageCount) / float(mMessagesInAll) : 0.0f;
}
