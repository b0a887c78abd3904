/*
 * Answers a version request with one fixed reply and leaves other messages to cNetObject. The
 * request needs no login and changes no state.
 */
#include "CustomController/Global/ConfigManagerVersion.h"

#include "JVNet/Core/Syscall.h"

namespace CustomController
{
cConfigManagerVersion::cConfigManagerVersion(const char* name) : cNetObject(name, 0) {}

cConfigManagerVersion::~cConfigManagerVersion()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cConfigManagerVersion::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == kRequestMethod)
    {
        ReplyWithManagerVersion(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cConfigManagerVersion::ReplyWithManagerVersion(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    // Bytes 0 and 1 hold the manager version, and bytes 2 to 4 the client minimum, here 1, 3 and
    // 0. The client rejects anything shorter than five bytes.
    reply.SetLength(5);
    reply.SetDataBufferUWORD(kManagerVersion, 0);
    for (int i = 0; i < 3; ++i)
    {
        reply.SetDataBufferUBYTE(kClientMinimum[i], 2 + i);
    }
    SyscallSendMessage(reply);
}
} // namespace CustomController
