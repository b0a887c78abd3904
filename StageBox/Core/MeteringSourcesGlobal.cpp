#include "StageBox/Core/MeteringSourcesGlobal.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

cMeteringSourcesGlobal::cMeteringSourcesGlobal(cNonVolatileStorageManager& storage)
    : cNetObject(kName, kNumberOfParameters)
{
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        for (UBYTE index = 0; index < kNumberOfParameters; ++index)
        {
            Store(index, kDefaults[index]);
        }
        mStored.WriteGuards();
    }
}

UBYTE cMeteringSourcesGlobal::GetSetting(UBYTE index) const
{
    switch (index)
    {
    case 0:
        return UBYTE(mStored.Get<0>().Read());
    case 1:
        return UBYTE(mStored.Get<1>().Read());
    case 2:
        return UBYTE(mStored.Get<2>().Read());
    default:
        return 0;
    }
}

void cMeteringSourcesGlobal::Store(UBYTE index, UBYTE value)
{
    switch (index)
    {
    case 0:
        mStored.Get<0>().Write(value);
        break;
    case 1:
        mStored.Get<1>().Write(value);
        break;
    case 2:
        mStored.Get<2>().Write(value);
        break;
    default:
        break;
    }
}

cMeteringSourcesGlobal::~cMeteringSourcesGlobal()
{
    Unregister();
}

void cMeteringSourcesGlobal::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        return;
    case M_ALL_SET_CURRENT_STORE:
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(message);
        return;
    default:
        break;
    }
    if (message.mMethod < PARAMETER_BASE || message.mMethod >= PARAMETER_BASE + kNumberOfParameters)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    Store(UBYTE(message.mMethod - PARAMETER_BASE), message.GetDataBufferUBYTE(0));
    // Informed whether it changed or not.
    InformOtherObjects(message);
}

void cMeteringSourcesGlobal::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                             UWORD sourceMethod)
{
    if (sourceMethod < PARAMETER_BASE || sourceMethod >= PARAMETER_BASE + kNumberOfParameters)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage message(1);
    message.SetLength(0);
    message.AppendDataBufferUBYTE(GetSetting(UBYTE(sourceMethod - PARAMETER_BASE)));
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    SyscallSendMessage(message);
}

void cMeteringSourcesGlobal::GetStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.AppendDataBufferUBYTE(kStatusVersion);
    for (UBYTE index = 0; index < kNumberOfParameters; ++index)
    {
        reply.AppendDataBufferUBYTE(GetSetting(index));
    }
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    SyscallSendMessage(reply);
}

void cMeteringSourcesGlobal::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1 + kNumberOfParameters, GetName()))
    {
        return;
    }
    if (message.GetDataBufferUBYTE(0) > kStatusVersion)
    {
        DEBUG_ERR_TRACE("Metering sources global version mismatch");
        return;
    }
    for (UBYTE index = 0; index < kNumberOfParameters; ++index)
    {
        const UBYTE value = message.GetDataBufferUBYTE(1 + index);
        if (value != GetSetting(index))
        {
            Store(index, value);
            InformParameterUBYTE(UWORD(PARAMETER_BASE + index), value);
        }
    }
}
