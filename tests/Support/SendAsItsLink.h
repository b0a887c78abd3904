#pragma once

// Bytes to a net object as a peer's link would deliver them: the object's own message to itself,
// which it takes as a new value of that parameter from outside. False when nothing has the name.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"

#include <QByteArray>

inline bool SendAsItsLink(const char* name, UWORD method, const QByteArray& payload)
{
    const UWORD handle = gRegistryRouter->GetHandle(name);
    if (handle == kNoHandle)
    {
        return false;
    }
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mSource = handle;
    message.mDestination = handle;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(payload.constData()), UWORD(payload.size()));
    return SyscallSendMessage(message);
}
