/*
 * Keeps one bypass flag in guarded storage and carries its changes to the driver and to
 * subscribers. The constructor loads or initialises the flag and hands it to the driver. After
 * that a reset, a status record or a parameter message writes storage first, marks the change,
 * sets the driver and informs last.
 */
#include "Common/DigitalInput.h"

#include "Common/InputDriverBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

void sDigitalInputStatus::Append(cJVNetMessage& message) const
{
    message.AppendDataBufferUBYTE(kVersion);
    message.AppendDataBufferUBYTE(BoolToUBYTE(mBypass));
}

bool sDigitalInputStatus::Read(const cJVNetMessage& message, const char* objectName)
{
    // One byte must be there before the version is read, and the version is checked before the
    // full length, so another version is reported as such whatever its length. Bytes 01 01 give
    // true; 02 01 fails and leaves mBypass as it was.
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
    : cStoredSocketObject(name, kNumberOfParameters), mDriver(driver), mNumber(number)
{
    // When Take fails the flag is cleared first and the guards follow, over a value already in
    // place.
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

void cDigitalInput::Reset()
{
    *mStore = 0;
    MarkChanged();
    mDriver->SetSRCBypass(mNumber, false);
    InformParameterUBYTE(PARAMETER_SRC_BYPASS, BoolToUBYTE(false));
}

void cDigitalInput::SetStatus(const cJVNetMessage& message)
{
    sDigitalInputStatus record;
    // A record equal to the stored flag ends here, with no driver call and no message.
    if (!record.Read(message, GetName()) || record.mBypass == GetBypass())
    {
        return;
    }
    *mStore = BoolToUBYTE(record.mBypass);
    MarkChanged();
    mDriver->SetSRCBypass(mNumber, record.mBypass);
    InformParameterUBYTE(PARAMETER_SRC_BYPASS, BoolToUBYTE(record.mBypass));
}

void cDigitalInput::AppendStatus(cJVNetMessage& reply) const
{
    sDigitalInputStatus status;
    status.mBypass = GetBypass();
    status.Append(reply);
}

bool cDigitalInput::ReceiveParameter(cJVNetMessage& message)
{
    if (message.mMethod != PARAMETER_SRC_BYPASS)
    {
        return false;
    }
    // True means the method is known here, even when ReceiveBypass drops a message without
    // payload.
    ReceiveBypass(message);
    return true;
}

void cDigitalInput::ReceiveBypass(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const bool bypass = UBYTEToBool(message.GetDataBufferUBYTE(0));
    *mStore = BoolToUBYTE(bypass);
    MarkChanged();
    mDriver->SetSRCBypass(mNumber, bypass);
    // Passes on the received message itself; unlike in SetStatus, an unchanged value is stored and
    // sent again too.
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
