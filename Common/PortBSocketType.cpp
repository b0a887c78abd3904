/*
 * Keeps one socket type per input and tells other objects when it changes. Code in the engine sets
 * a type through SetInputSocketType, messages through EntrypointMessage; both store between the
 * two hooks, so a subclass still finds the old value in the first and the new one in the second.
 * UpdateNewObject sends the stored value to an object that asks for it, and methods outside the
 * parameter range go to cNetObject.
 */
#include "Common/PortBSocketType.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Trace.h"

cPortBSocketType::cPortBSocketType(const char* name) : cNetObject(name, kNumberOfParameters, false, false)
{
    mSocketTypes.fill(INPUT_SOCKET_NO_REMOTE_PREAMP);
}

cPortBSocketType::~cPortBSocketType()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

eInputSocketType cPortBSocketType::GetInputSocketType(UBYTE input) const
{
    return input < kNumberOfInputs ? mSocketTypes[input] : INPUT_SOCKET_NO_REMOTE_PREAMP;
}

void cPortBSocketType::SetInputSocketType(UBYTE channel, eInputSocketType type)
{
    if (channel >= kNumberOfInputs)
    {
        DEBUG_ERR_TRACE("Out-of-range ChannelNumber = %d", int(channel));
        return;
    }
    // Setting the same type again is silent: no hook runs and no message goes out.
    if (mSocketTypes[channel] == type)
    {
        return;
    }
    InputSocketTypeChanging(channel);
    mSocketTypes[channel] = type;
    InputSocketTypeChanged(channel);
    InformParameterUBYTE(UWORD(PARAMETER_BASE + channel), UBYTE(type));
}

void cPortBSocketType::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod < PARAMETER_BASE || message.mMethod >= PARAMETER_BASE + kNumberOfInputs)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    // Method PARAMETER_BASE + 5 means input 5. Unlike SetInputSocketType, this path runs the hooks
    // for an unchanged type too.
    const UBYTE channel = UBYTE(message.mMethod - PARAMETER_BASE);
    InputSocketTypeChanging(channel);
    mSocketTypes[channel] = eInputSocketType(message.GetDataBufferUBYTE(0));
    InputSocketTypeChanged(channel);
    InformOtherObjects(message);
}

void cPortBSocketType::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                       UWORD sourceMethod)
{
    if (sourceMethod >= PARAMETER_BASE && sourceMethod < PARAMETER_BASE + kNumberOfInputs)
    {
        SendUBYTE(connectionId, handle, destinationMethod, UBYTE(mSocketTypes[sourceMethod - PARAMETER_BASE]));
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
