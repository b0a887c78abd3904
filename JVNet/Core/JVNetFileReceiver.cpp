#include "JVNet/Core/JVNetFileReceiver.h"

#include "JVNet/Core/JVNetFileTransfer.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Trace.h"

#include <mutex>
#include <vector>

// The receiver's side of its file worker. The folder, the transfer and who sent it are touched only
// by the worker's jobs; mLock guards the hand-over: the answers waiting to be sent and whether the
// owner is still there.
struct cJVNetFileReceiver::sWriter
{
    struct sAnswer
    {
        UWORD mConnectionId;
        UWORD mHandle;
        bool mOk;
    };

    explicit sWriter(const QDir& folder) : mFolder(folder) {}

    const QDir mFolder;
    std::unique_ptr<cJVNetFileTransfer> mTransfer;
    // Who sent the file in progress: only its messages continue it.
    UWORD mSenderConnectionId = kNoConnection;
    UWORD mSenderHandle = kNoHandle;

    std::mutex mLock;
    bool mOwnerGone = false;
    std::vector<sAnswer> mAnswers;
};

cJVNetFileReceiver::cJVNetFileReceiver(const char* name, const QDir& folder)
    : cNetObject(name, 0, false, false), mWriter(std::make_shared<sWriter>(folder))
{
}

cJVNetFileReceiver::~cJVNetFileReceiver()
{
    {
        std::lock_guard<std::mutex> guard(mWriter->mLock);
        mWriter->mOwnerGone = true;
    }
    // An unfinished file is thrown away on the worker, after what is still to be written.
    std::shared_ptr<sWriter> writer = mWriter;
    mWorker.Post([writer] { writer->mTransfer.reset(); });
    if (IsRegistered())
    {
        Unregister();
    }
}

void cJVNetFileReceiver::SendReply(const cJVNetMessage& message, bool ok)
{
    SendReply(message.mConnectionId, message.mSource, ok ? M_REPLY_OK : M_REPLY_FAIL);
}

void cJVNetFileReceiver::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == cJVNetFileWorker::kWorkDoneMethod && message.mConnectionId == kLocalConnection)
    {
        SendWrittenReplies();
        return;
    }
    if (message.mMethod != kFileTransferMethod)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (mMessagesWaiting >= kMaximumMessagesWaiting)
    {
        DEBUG_ERR_TRACE("File transfer message refused: %d messages are waiting to be written", mMessagesWaiting);
        SendReply(message, false);
        return;
    }
    ++mMessagesWaiting;
    std::shared_ptr<sWriter> writer = mWriter;
    const UWORD ownerHandle = GetHandle();
    mWorker.Post([writer, message, ownerHandle] { Write(writer, message, ownerHandle); });
}

void cJVNetFileReceiver::Write(const std::shared_ptr<sWriter>& writer, const cJVNetMessage& message,
                               UWORD ownerHandle)
{
    if (writer->mTransfer &&
        (message.mConnectionId != writer->mSenderConnectionId || message.mSource != writer->mSenderHandle))
    {
        // Its sender timed out or went away; carrying on would write this sender's header into that file.
        DEBUG_ERR_TRACE("File transfer from another sender: the unfinished file is thrown away");
        writer->mTransfer.reset();
    }
    if (!writer->mTransfer)
    {
        writer->mTransfer.reset(cJVNetFileTransfer::Construct());
        writer->mSenderConnectionId = message.mConnectionId;
        writer->mSenderHandle = message.mSource;
    }
    const bool ok = writer->mTransfer->UnpackMessage(message, writer->mFolder, QString());
    if (writer->mTransfer->IsFinished())
    {
        writer->mTransfer.reset();
    }

    std::lock_guard<std::mutex> guard(writer->mLock);
    if (writer->mOwnerGone)
    {
        return;
    }
    writer->mAnswers.push_back(sWriter::sAnswer{message.mConnectionId, message.mSource, ok});
    // One note for all answers handed over before the receiver comes to them.
    if (writer->mAnswers.size() == 1)
    {
        cJVNetFileWorker::PostWorkDoneNote(ownerHandle);
    }
}

void cJVNetFileReceiver::SendWrittenReplies()
{
    std::vector<sWriter::sAnswer> answers;
    {
        std::lock_guard<std::mutex> guard(mWriter->mLock);
        answers.swap(mWriter->mAnswers);
    }
    for (const sWriter::sAnswer& answer : answers)
    {
        --mMessagesWaiting;
        SendReply(answer.mConnectionId, answer.mHandle, answer.mOk ? M_REPLY_OK : M_REPLY_FAIL);
    }
}

void cJVNetFileReceiver::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    std::shared_ptr<sWriter> writer = mWriter;
    mWorker.Post(
        [writer, connectionId]
        {
            if (writer->mTransfer && connectionId == writer->mSenderConnectionId)
            {
                DEBUG_ERR_TRACE("File transfer sender's connection %d ended: the unfinished file is thrown away",
                                connectionId);
                writer->mTransfer.reset();
            }
        });
    cNetObject::ConnectionTerminated(connectionId, lostComms);
}
