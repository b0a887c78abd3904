#include "Common/DigitalOutput.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

void sDigitalOutputStatus::Append(cJVNetMessage& message) const
{
    message.AppendDataBufferUBYTE(kVersion);
    message.AppendDataBufferUBYTE(mSampleRate);
    message.AppendDataBufferUBYTE(0);
}

bool sDigitalOutputStatus::Read(const cJVNetMessage& message, const char* objectName)
{
    if (!cAudioDriver::HasPayload(message, 1, objectName))
    {
        return false;
    }
    if (message.GetDataBufferUBYTE(0) != kVersion)
    {
        DEBUG_ERR_TRACE("Mismatched Version!");
        return false;
    }
    if (!cAudioDriver::HasPayload(message, kLength, objectName))
    {
        return false;
    }
    mSampleRate = message.GetDataBufferUBYTE(1);
    return true;
}

cDigitalOutput::cDigitalOutput(cNonVolatileStorageManager& storage, cOutputDriverBase* driver, UWORD number,
                               bool defaultMode, const char* name)
    : cNetObject(name, kNumberOfParameters, false, false), mDriver(driver), mNumber(number)
{
    if (!mStore.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, name))
    {
        mStore.Get<PIECE_SAMPLE_RATE>().Write(DIGITAL_OUTPUT_SAMPLE_RATE_DEFAULT);
        mStore.Get<PIECE_MODE>().Write(defaultMode ? DIGITAL_OUTPUT_MODE_1 : DIGITAL_OUTPUT_MODE_0);
        mStore.WriteGuards();
    }
    mDriver->SetMode(mNumber, GetMode());
    mDriver->SetSampleRate(mNumber, GetSampleRate());
}

cDigitalOutput::~cDigitalOutput()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cDigitalOutput::EntrypointMessage(cJVNetMessage& message)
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
    case PARAMETER_SAMPLE_RATE:
        ReceiveSampleRate(message);
        break;
    case PARAMETER_MODE:
        ReceiveMode(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cDigitalOutput::Reset()
{
    mStore.Get<PIECE_SAMPLE_RATE>().Write(DIGITAL_OUTPUT_SAMPLE_RATE_DEFAULT);
    mChanged = true;
    mDriver->SetSampleRate(mNumber, DIGITAL_OUTPUT_SAMPLE_RATE_DEFAULT);
    InformParameterUBYTE(PARAMETER_SAMPLE_RATE, UBYTE(DIGITAL_OUTPUT_SAMPLE_RATE_DEFAULT));
}

void cDigitalOutput::SetStatus(const cJVNetMessage& message)
{
    sDigitalOutputStatus record;
    if (!record.Read(message, GetName()))
    {
        return;
    }
    mChanged = true;
    const eDigitalOutputSampleRate rate = eDigitalOutputSampleRate(record.mSampleRate);
    if (rate == GetSampleRate())
    {
        return;
    }
    mStore.Get<PIECE_SAMPLE_RATE>().Write(rate);
    mDriver->SetSampleRate(mNumber, rate);
    InformParameterUBYTE(PARAMETER_SAMPLE_RATE, record.mSampleRate);
}

void cDigitalOutput::GetStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    sDigitalOutputStatus status;
    status.mSampleRate = UBYTE(GetSampleRate());
    status.Append(reply);
    SyscallSendMessage(reply);
}

void cDigitalOutput::ReceiveSampleRate(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const eDigitalOutputSampleRate rate = eDigitalOutputSampleRate(message.GetDataBufferUBYTE(0));
    mStore.Get<PIECE_SAMPLE_RATE>().Write(rate);
    mChanged = true;
    mDriver->SetSampleRate(mNumber, rate);
    InformOtherObjects(message);
}

void cDigitalOutput::ReceiveMode(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const eDigitalOutputMode mode = eDigitalOutputMode(message.GetDataBufferUBYTE(0));
    mStore.Get<PIECE_MODE>().Write(mode);
    mChanged = true;
    mDriver->SetMode(mNumber, mode);
    InformOtherObjects(message);
}

void cDigitalOutput::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod == PARAMETER_SAMPLE_RATE)
    {
        SendUBYTE(connectionId, handle, destinationMethod, UBYTE(GetSampleRate()));
    }
    else if (sourceMethod == PARAMETER_MODE)
    {
        SendUBYTE(connectionId, handle, destinationMethod, UBYTE(GetMode()));
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
    }
}
