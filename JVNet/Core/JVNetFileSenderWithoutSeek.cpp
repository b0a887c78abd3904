#include "JVNet/Core/JVNetFileSenderWithoutSeek.h"

#include "JVNet/Core/Syscall.h"

cJVNetFileSenderWithoutSeek::cJVNetFileSenderWithoutSeek(const char* name, UWORD connectionId, UWORD handle,
                                                         UWORD method)
    : cJVNetFileSenderBase(method, connectionId, handle), cNetObject(name, 0, true, false)
{
    SetDestination(connectionId, handle);
}

cJVNetFileSenderWithoutSeek::~cJVNetFileSenderWithoutSeek()
{
    EndFileWork();
    if (IsRegistered())
    {
        Unregister();
    }
}

void cJVNetFileSenderWithoutSeek::UnregisterAndDeleteLater()
{
    EndFileWork();
    {
        cSyscallMessagesPollLocker pollLock;
        Unregister();
    }
    deleteLater();
}

void cJVNetFileSenderWithoutSeek::EntrypointMessage(cJVNetMessage& message)
{
    if (!HandleAcknowledgement(message))
    {
        cNetObject::EntrypointMessage(message);
    }
}

void cJVNetFileSenderWithoutSeek::ActionTick()
{
    ActionTickSender();
}
