/*
 * Takes an LED state from an incoming message, passes a changed one on to other objects and writes
 * it to the driver. UpdateNewObject sends the stored state to a single object in a message that is
 * reused from call to call.
 */
#include "JVNet/Core/LEDObject.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/LEDBaseDriver.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

cLEDObject::cLEDObject(const char* name, cLEDBaseDriver* driver) : cNetObject(name, kNumberOfParameters), mDriver(driver)
{
}

cLEDObject::~cLEDObject()
{
    Unregister();
}

void cLEDObject::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != M_LED_STATE)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // A message without the state byte is dropped here, before the read below could yield 0 and
    // switch the LED.
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE state = message.GetDataBufferUBYTE(0);
    if (state != mState)
    {
        InformOtherObjects(message);
        mState = state;
    }
    // Written every time, so an LED that something else changed is put right.
    if (mDriver != nullptr)
    {
        mDriver->WriteLed(state);
    }
}

void cLEDObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod != M_LED_STATE)
    {
        DEBUG_ERR_TRACE("Method undefined at this level");
        return;
    }
    // Emptied first so that the state lands at offset 0; the buffer is kept for reuse.
    mInformMessage.SetLength(0);
    mInformMessage.mConnectionId = connectionId;
    mInformMessage.mDestination = handle;
    mInformMessage.mSource = mHandle;
    mInformMessage.mMethod = destinationMethod;
    mInformMessage.AppendDataBufferUBYTE(mState);
    SyscallSendMessage(mInformMessage);
}
