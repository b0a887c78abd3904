/*
 * Keeps a sample rate and a mode in guarded storage and passes changes of either to the output
 * driver. Parameter messages can set both, but the status record and Reset touch the rate alone,
 * so a scene recall or a reset leaves the mode standing. The handlers write storage before they
 * call the driver, and subscribers hear last.
 */
#include "Common/DigitalOutput.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

void sDigitalOutputStatus::Append(cJVNetMessage& message) const
{
    message.AppendDataBufferUBYTE(kVersion);
    message.AppendDataBufferUBYTE(mSampleRate);
    // Read asks for all kLength bytes, 3, so without this one it would refuse the record written
    // here.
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
    : cStoredSocketObject(name, kNumberOfParameters), mDriver(driver), mNumber(number)
{
    // Defaults are written only when Take fails, and the guards go last, over values already in
    // place. With defaultMode true a fresh output starts in DIGITAL_OUTPUT_MODE_1; a kept one
    // ignores defaultMode.
    if (!mStore.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, name))
    {
        mStore.Get<PIECE_SAMPLE_RATE>().Write(DIGITAL_OUTPUT_SAMPLE_RATE_DEFAULT);
        mStore.Get<PIECE_MODE>().Write(defaultMode ? DIGITAL_OUTPUT_MODE_1 : DIGITAL_OUTPUT_MODE_0);
        mStore.WriteGuards();
    }
    // Kept or fresh, both values are read back from storage, so the driver starts from what
    // GetMode and GetSampleRate answer.
    mDriver->SetMode(mNumber, GetMode());
    mDriver->SetSampleRate(mNumber, GetSampleRate());
}

cDigitalOutput::~cDigitalOutput()
{
    // Unregisters while this class is still whole: once this destructor ends, its overrides, such
    // as ReceiveParameter, can no longer be reached.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cDigitalOutput::Reset()
{
    mStore.Get<PIECE_SAMPLE_RATE>().Write(DIGITAL_OUTPUT_SAMPLE_RATE_DEFAULT);
    MarkChanged();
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
    // Marked for a readable record even when it holds the stored rate; the driver and subscribers
    // are called only when the rate differs.
    MarkChanged();
    const eDigitalOutputSampleRate rate = eDigitalOutputSampleRate(record.mSampleRate);
    if (rate == GetSampleRate())
    {
        return;
    }
    mStore.Get<PIECE_SAMPLE_RATE>().Write(rate);
    mDriver->SetSampleRate(mNumber, rate);
    InformParameterUBYTE(PARAMETER_SAMPLE_RATE, record.mSampleRate);
}

void cDigitalOutput::AppendStatus(cJVNetMessage& reply) const
{
    sDigitalOutputStatus status;
    status.mSampleRate = UBYTE(GetSampleRate());
    status.Append(reply);
}

bool cDigitalOutput::ReceiveParameter(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case PARAMETER_SAMPLE_RATE:
        ReceiveSampleRate(message);
        return true;
    case PARAMETER_MODE:
        ReceiveMode(message);
        return true;
    default:
        return false;
    }
}

void cDigitalOutput::ReceiveSampleRate(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const eDigitalOutputSampleRate rate = eDigitalOutputSampleRate(message.GetDataBufferUBYTE(0));
    mStore.Get<PIECE_SAMPLE_RATE>().Write(rate);
    MarkChanged();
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
    MarkChanged();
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
        // Read from storage, so a mode put there by SetMode, which informs nobody, still reaches a
        // new subscriber.
        SendUBYTE(connectionId, handle, destinationMethod, UBYTE(GetMode()));
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
    }
}
