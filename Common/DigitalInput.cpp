#include "Common/DigitalInput.h"

#include "Common/InputDriverBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

void sDigitalInputStatus::Append(cJVNetMessage& message) const
{
    message.AppendDataBufferUBYTE(kVersion);
    message.AppendDataBufferUBYTE(BoolToUBYTE(mBypass));
}

bool sDigitalInputStatus::Read(const cJVNetMessage& message, const char* objectName)
{
    if (!cAudioDriver::HasPayload(message, 1, objectName))
    {
        return false;
    }
    if (message.GetDataBufferUBYTE(0) != kVersion)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers");
        return false;
    }
    if (!cAudioDriver::HasPayload(message, kLength, objectName))
    {
        return false;
    }
    mBypass = UBYTEToBool(message.GetDataBufferUBYTE(1));
    return true;
}

cDigitalInput::cDigitalInput(cNonVolatileStorageManager& storage, cInputDriverBase* driver, UWORD number,
                             const char* name)
    : cNetObject(name, kNumberOfParameters, false, false), mDriver(driver), mNumber(number)
{
    if (!mStore.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, name))
    {
        *mStore = 0;
        mStore.WriteGuards();
    }
    mDriver->SetSRCBypass(mNumber, GetBypass());
}

cDigitalInput::~cDigitalInput()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cDigitalInput::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        break;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        Reset();
        break;
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        break;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (!mRecallFilter)
        {
            SetStatus(message);
        }
        break;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        if (mTrackingChanges && !mChanged)
        {
            SendReply(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        }
        else
        {
            GetStatus(message);
        }
        break;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
            mChanged = false;
        }
        break;
    case PARAMETER_SRC_BYPASS:
        ReceiveBypass(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cDigitalInput::Reset()
{
    *mStore = 0;
    mChanged = true;
    mDriver->SetSRCBypass(mNumber, false);
    InformParameterUBYTE(PARAMETER_SRC_BYPASS, BoolToUBYTE(false));
}

void cDigitalInput::SetStatus(const cJVNetMessage& message)
{
    sDigitalInputStatus record;
    if (!record.Read(message, GetName()) || record.mBypass == GetBypass())
    {
        return;
    }
    *mStore = BoolToUBYTE(record.mBypass);
    mChanged = true;
    mDriver->SetSRCBypass(mNumber, record.mBypass);
    InformParameterUBYTE(PARAMETER_SRC_BYPASS, BoolToUBYTE(record.mBypass));
}

void cDigitalInput::GetStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    sDigitalInputStatus status;
    status.mBypass = GetBypass();
    status.Append(reply);
    SyscallSendMessage(reply);
}

void cDigitalInput::ReceiveBypass(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const bool bypass = UBYTEToBool(message.GetDataBufferUBYTE(0));
    *mStore = BoolToUBYTE(bypass);
    mChanged = true;
    mDriver->SetSRCBypass(mNumber, bypass);
    InformOtherObjects(message);
}

void cDigitalInput::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod != PARAMETER_SRC_BYPASS)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(GetBypass()));
}
