#pragma once

// A file sender that finds its receiver by registry path ("name", or
// "host/name" on another unit) and sends nothing before it is found. Created
// and ended under the message-poll lock; its messages and ticks arrive on the
// syscall thread, CancelSend and FilePathsRemaining may be called from any
// thread (the sender's mutex guards them).
#include "JVNet/Core/JVNetFileSenderBase.h"
#include "JVNet/Core/SeekObject.h"

class cJVNetFileSender : public cJVNetFileSenderBase, public cSeekObject
{
    Q_OBJECT

public:
    cJVNetFileSender(const char* name, const char* receiverPath, UWORD method);
    ~cJVNetFileSender() override;

    void UnregisterAndDeleteLater() override;
    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    // Any thread.
    void CancelSend();
    QStringList FilePathsRemaining();

protected:
    UWORD SourceHandle() const override { return GetHandle(); }
};
