#pragma once

// The state of one file travelling as messages, on either side: the sender's
// open file or the receiver's file being written, how many messages have gone
// and how many bytes are still to come. It packs and unpacks the messages of
// the wire layout below. Owned by one sender or receiver and used by one
// thread at a time: its owner's file worker, never under a message-system lock.
//
// First message: UWORD header length H, UWORD messages in all, ULONG file
// size, the bare file name in UTF-8 with its NUL, then the first file bytes.
// Every later message: the next file bytes. Every message but the last is
// kMaximumMessageLength long. An empty message abandons the transfer.
#include "JVNet/Core/Types.h"

#include <QString>

#include <memory>

class cJVNetMessage;
class QDir;
class QFileDevice;

class cJVNetFileTransfer
{
public:
    static constexpr UWORD kMaximumMessageLength = 40000;
    static constexpr UWORD kFixedHeaderLength = 8;
    static constexpr ULONG kMaximumMessagesInAll = 0xFFFF;

    // For receiving: no file until a header arrives.
    cJVNetFileTransfer();
    ~cJVNetFileTransfer();
    cJVNetFileTransfer(const cJVNetFileTransfer&) = delete;
    cJVNetFileTransfer& operator=(const cJVNetFileTransfer&) = delete;

    // For sending: the file opened read-only, or null after a trace when it
    // cannot be opened or is too large for the message format.
    static cJVNetFileTransfer* Construct(const QString& path);
    static cJVNetFileTransfer* Construct();

    bool PackMessage(cJVNetMessage& message);
    bool PackHeaderMessage(cJVNetMessage& message);
    bool PackBodyMessage(cJVNetMessage& message);

    // The file is written under a temporary name inside folder and takes its
    // name (prefix followed by the received name) only when complete, so a
    // cut transfer leaves any file of that name as it was.
    bool UnpackMessage(const cJVNetMessage& message, const QDir& folder, const QString& prefix,
                       QString* outName = nullptr);
    bool UnpackHeaderMessage(const cJVNetMessage& message, const QDir& folder, const QString& prefix,
                             QString* outName);
    bool UnpackBodyMessage(const cJVNetMessage& message);

    float Progress() const;

    bool IsHeaderDone() const { return mHeaderDone; }
    bool IsFinished() const { return mFinished; }
    UWORD GetMessageCount() const { return mMessageCount; }
    UWORD GetMessagesInAll() const { return mMessagesInAll; }
    ULONG GetBytesRemaining() const { return mBytesRemaining; }

    // Messages needed for a file of fileSize bytes behind a header of headerLength bytes.
    static unsigned long long MessagesNeeded(unsigned long long fileSize, unsigned long long headerLength);
    // Whether a received name may be used as a file name inside the target folder.
    static bool IsBareFileName(const QString& name);

private:
    bool FinishReceiving();
    void AbandonReceiving();

    bool mHeaderDone = false;
    std::unique_ptr<QFileDevice> mFile;
    UWORD mMessageCount = 0;
    UWORD mMessagesInAll = 0;
    ULONG mBytesRemaining = 0;
    ULONG mFileSize = 0;
    bool mFinished = false;
};
