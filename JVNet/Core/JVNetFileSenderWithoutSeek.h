#pragma once

// A file sender given its receiver's connection ID and handle up front.
// Created and ended under the message-poll lock; messages and ticks arrive on
// the syscall thread. After a time-out it has forgotten its receiver and sends
// no more.
#include "JVNet/Core/JVNetFileSenderBase.h"
#include "JVNet/Core/NetObject.h"

class cJVNetFileSenderWithoutSeek : public cJVNetFileSenderBase, public cNetObject
{
    Q_OBJECT

public:
    cJVNetFileSenderWithoutSeek(const char* name, UWORD connectionId, UWORD handle, UWORD method);
    ~cJVNetFileSenderWithoutSeek() override;

    void UnregisterAndDeleteLater() override;
    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;

protected:
    UWORD SourceHandle() const override { return GetHandle(); }
};
