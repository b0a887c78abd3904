#include "Surface/Core/SurfaceSwitchManager.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

cSurfaceSwitchManager::cSurfaceSwitchManager(const char* name) : cNetObject(name, kNumberOfParameters)
{
}

cSurfaceSwitchManager::~cSurfaceSwitchManager()
{
    Unregister();
}

void cSurfaceSwitchManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != FREEZE_SWITCH_PARAMETER)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty freeze switch from handle %d on connection %d", GetName(), message.mSource,
                        message.mConnectionId);
        return;
    }
    mFreeze = UBYTEToBool(message.GetDataBufferUBYTE(0));
    InformOtherObjects(message);
}

void cSurfaceSwitchManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                            UWORD sourceMethod)
{
    if (sourceMethod != FREEZE_SWITCH_PARAMETER)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage message(1);
    message.SetDataBufferUBYTE(BoolToUBYTE(mFreeze), 0);
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    SyscallSendMessage(message);
}
