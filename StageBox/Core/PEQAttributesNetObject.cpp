#include "StageBox/Core/PEQAttributesNetObject.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"

cPEQAttributesNetObject::cPEQAttributesNetObject(const char* name, cNonVolatileStorageManager& storage,
                                                 bool defaultValue)
    : cNetObject(name, kNumberOfParameters, false, false), mDefault(defaultValue)
{
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        LoadDefaults();
        mStored.WriteGuards();
    }
}

cPEQAttributesNetObject::~cPEQAttributesNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cPEQAttributesNetObject::LoadDefaults()
{
    *mStored = BoolToUBYTE(mDefault);
    InformObjectsOfNewSettings();
}

void cPEQAttributesNetObject::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    // There is no recall filter: a guarded recall applies as a plain one.
    case M_ALL_SET_CURRENT_STORE:
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(message);
        break;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        break;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        LoadDefaults();
        break;
    case kAllowFullRangeParameter:
        SetAllowFullFreqRange(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cPEQAttributesNetObject::SetAllowFullFreqRange(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    *mStored = BoolToUBYTE(message.GetDataBufferUBYTE(0) != 0);
    InformOtherObjects(message);
}

void cPEQAttributesNetObject::GetStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply = nBlockMessage::Addressed(request.mConnectionId, request.mSource, GetHandle(), M_REPLY_OK);
    reply.AppendDataBufferUBYTE(PEQ_ATTR_VERSION1);
    reply.AppendDataBufferUBYTE(BoolToUBYTE(GetAllowFullFreqRange()));
    SyscallSendMessage(reply);
}

void cPEQAttributesNetObject::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    if (message.GetDataBufferUBYTE(0) != PEQ_ATTR_VERSION1)
    {
        DEBUG_ERR_TRACE("PEQ - Mismatch version numbers");
        return;
    }
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    const bool allow = UBYTEToBool(message.GetDataBufferUBYTE(1));
    if (allow != GetAllowFullFreqRange())
    {
        *mStored = BoolToUBYTE(allow);
        InformObjectsOfNewSettings();
    }
}

void cPEQAttributesNetObject::InformObjectsOfNewSettings()
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), kAllowFullRangeParameter);
    inform.AppendDataBufferUBYTE(BoolToUBYTE(GetAllowFullFreqRange()));
    InformOtherObjects(inform);
}

void cPEQAttributesNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                              UWORD sourceMethod)
{
    if (sourceMethod != kAllowFullRangeParameter)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(GetAllowFullFreqRange()));
}
