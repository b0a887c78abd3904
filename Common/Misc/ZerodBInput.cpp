/*
 * Answers parameter traffic from a constant table. A new subscriber is sent the table value, and a
 * change that differs from it is answered by sending the table value out again. Nothing received
 * is stored, so there is no state to keep in step.
 */
#include "Common/Misc/ZerodBInput.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"

cZerodBInput::cZerodBInput(const char* name) : cNetObject(name, kNumberOfParameters, false, false) {}

cZerodBInput::~cZerodBInput()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cZerodBInput::AppendFixedValue(cJVNetMessage& message, UWORD parameter)
{
    const sFixedValue& fixed = kFixedValues[parameter];
    if (fixed.mWord)
    {
        message.AppendDataBufferUWORD(fixed.mValue);
    }
    else
    {
        message.AppendDataBufferUBYTE(UBYTE(fixed.mValue));
    }
}

void cZerodBInput::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod < PARAMETER_BASE || message.mMethod >= PARAMETER_BASE + kNumberOfParameters)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const UWORD parameter = UWORD(message.mMethod - PARAMETER_BASE);
    const sFixedValue& fixed = kFixedValues[parameter];
    // The payload has to cover the parameter's own width before it is read: two bytes for
    // parameter 0, one for parameter 1.
    if (!cAudioDriver::HasPayload(message, fixed.mWord ? 2 : 1, GetName()))
    {
        return;
    }
    const UWORD value = fixed.mWord ? message.GetDataBufferUWORD(0) : message.GetDataBufferUBYTE(0);
    // A matching value needs no answer. For parameter 0, 0x9400 ends here, while 0x9000 is
    // answered with 0x9400.
    if (value == fixed.mValue)
    {
        return;
    }
    // With no connection of its own the answer reaches the sender too, which snaps back.
    cJVNetMessage answer;
    answer.mConnectionId = kNoConnection;
    answer.mDestination = kNoHandle;
    answer.mSource = message.mSource;
    answer.mMethod = message.mMethod;
    AppendFixedValue(answer, parameter);
    InformOtherObjects(answer);
}

void cZerodBInput::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // Keeps the table index below in range; a request outside the five parameters is dropped here,
    // not handed to the base class as in EntrypointMessage.
    if (sourceMethod < PARAMETER_BASE || sourceMethod >= PARAMETER_BASE + kNumberOfParameters)
    {
        return;
    }
    cJVNetMessage update;
    update.mConnectionId = connectionId;
    update.mDestination = handle;
    update.mSource = GetHandle();
    update.mMethod = destinationMethod;
    AppendFixedValue(update, UWORD(sourceMethod - PARAMETER_BASE));
    SyscallSendMessage(update);
}
