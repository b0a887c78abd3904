#include "Surface/Core/IPCtlrManagerHolderBase.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

cIPCtlrManagerHolderBase::cIPCtlrManagerHolderBase() : cNetObject(kName, 0) {}

cIPCtlrManagerHolderBase::~cIPCtlrManagerHolderBase()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

UBYTE cIPCtlrManagerHolderBase::GetNumberOfManagers(UBYTE type)
{
    if (type >= NUMBER_OF_MANAGER_TYPES)
    {
        return 0;
    }
    return type == GPIO_UNIT ? kNumberOfGPIOUnits : kNumberOfControllers;
}

bool cIPCtlrManagerHolderBase::IsManager(UBYTE type, UBYTE number)
{
    if (type >= NUMBER_OF_MANAGER_TYPES)
    {
        DEBUG_ERR_TRACE("Unknown IP Type");
        return false;
    }
    if (number >= GetNumberOfManagers(type))
    {
        DEBUG_ERR_TRACE("Index out of range");
        return false;
    }
    return true;
}

std::string cIPCtlrManagerHolderBase::GetTargetHostName(UBYTE type, UBYTE number) const
{
    if (type >= NUMBER_OF_MANAGER_TYPES || number >= GetNumberOfManagers(type))
    {
        return std::string();
    }
    return mHostNames[type][number];
}

void cIPCtlrManagerHolderBase::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_GET_TARGET_HOST_NAME:
        AnswerHostName(message);
        return;
    case M_SET_TARGET_HOST_NAME:
        SetHostName(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
    }
}

void cIPCtlrManagerHolderBase::AnswerHostName(const cJVNetMessage& message)
{
    if (message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("%s: host name request of %d bytes, 2 expected", GetName(), message.GetLength());
        return;
    }
    const UBYTE type = message.GetDataBufferUBYTE(0);
    const UBYTE number = message.GetDataBufferUBYTE(1);
    if (!IsManager(type, number))
    {
        return;
    }
    const std::string& name = mHostNames[type][number];
    cJVNetMessage reply;
    reply.AppendDataBufferString(name.c_str());
    reply.mConnectionId = message.mConnectionId;
    reply.mDestination = message.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    SyscallSendMessage(reply);
}

void cIPCtlrManagerHolderBase::SetHostName(const cJVNetMessage& message)
{
    if (message.GetLength() < 3)
    {
        DEBUG_ERR_TRACE("%s: host name of %d bytes, at least 3 expected", GetName(), message.GetLength());
        return;
    }
    const UBYTE type = message.GetDataBufferUBYTE(0);
    const UBYTE number = message.GetDataBufferUBYTE(1);
    if (!IsManager(type, number))
    {
        return;
    }
    // The name ends at its NUL or at the end of the data, whichever comes first.
    const char* text = reinterpret_cast<const char*>(message.GetDataBuffer()) + 2;
    const size_t length = strnlen(text, size_t(message.GetLength() - 2));
    mHostNames[type][number] = std::string(text, std::min(length, kMaximumHostNameLength));
}
