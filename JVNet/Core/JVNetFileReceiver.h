#pragma once

// A net object that receives files, one at a time, into a folder and
// acknowledges every message. Syscall thread only; created and ended under
// the message-poll lock by its owner. A file appears under its name only once
// complete; a partial one is thrown away, and so is one whose sender gave up
// (another sender starts, or the sender's connection ends).
#include "JVNet/Core/NetObject.h"

#include <QDir>

#include <memory>

class cJVNetFileTransfer;

class cJVNetFileReceiver : public cNetObject
{
public:
    static constexpr UWORD kFileTransferMethod = 0x100;

    cJVNetFileReceiver(const char* name, const QDir& folder);
    ~cJVNetFileReceiver() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // A file whose sender's connection ended will never be finished: it is thrown away.
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override;
    // Acknowledges message: M_REPLY_OK when ok, else M_REPLY_FAIL.
    void SendReply(const cJVNetMessage& message, bool ok);

private:
    using cNetObject::SendReply;

    QDir mFolder;
    std::unique_ptr<cJVNetFileTransfer> mCurrentTransfer;
    // Who sent the file in progress: only its messages continue it.
    UWORD mSenderConnectionId = 0xFFFF;
    UWORD mSenderHandle = 0xFFFF;
};
