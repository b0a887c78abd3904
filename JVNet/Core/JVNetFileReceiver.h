#pragma once

// A net object that receives files, one at a time, into a folder and
// acknowledges every message once it is written. Syscall thread only; created
// and ended under the message-poll lock by its owner. The file is written by
// the receiver's file worker, which hands each answer back through the
// hand-over (its lock guards only that) and a note to the receiver itself. A
// file appears under its name only once complete; a partial one is thrown
// away, and so is one whose sender gave up (another sender starts, or the
// sender's connection ends).
#include "JVNet/Core/JVNetFileWorker.h"
#include "JVNet/Core/NetObject.h"

#include <QDir>

#include <memory>

class cJVNetFileReceiver : public cNetObject
{
public:
    static constexpr UWORD kFileTransferMethod = 0x100;
    // File messages taken and not yet answered. Every sender waits for the answer to its message,
    // so only a peer that does not can reach this; the messages past it are refused at once
    // rather than kept.
    static constexpr int kMaximumMessagesWaiting = 16;

    cJVNetFileReceiver(const char* name, const QDir& folder);
    ~cJVNetFileReceiver() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // A file whose sender's connection ended will never be finished: it is thrown away.
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override;
    // Acknowledges message: M_REPLY_OK when ok, else M_REPLY_FAIL.
    void SendReply(const cJVNetMessage& message, bool ok);

private:
    struct sWriter;

    using cNetObject::SendReply;
    // Sends the answers the worker has handed over.
    void SendWrittenReplies();
    // On the file worker: takes one file-transfer message into the file under way.
    static void Write(const std::shared_ptr<sWriter>& writer, const cJVNetMessage& message, UWORD ownerHandle);

    std::shared_ptr<sWriter> mWriter;
    int mMessagesWaiting = 0;
    cJVNetFileWorker mWorker;
};
