/*
 * Receives socket-type messages for one port and keeps the latest type of each channel.
 * EntrypointMessage checks the message and emits the internal signal; its queued slot then stores
 * the type and emits the public signal.
 */
#include "Common/TouchScreen/UIManagers/PortBSocketTypeClient.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Trace.h"

cPortBSocketTypeClient::cPortBSocketTypeClient(const char* name, UBYTE port)
    : QObject(nullptr), cNetObject(name, kNumberOfChannels, false, false), mPort(port)
{
    // A queued connection stores copies of the arguments, so Qt must know the type by the name
    // used in the signal.
    qRegisterMetaType<UBYTE>("UBYTE");
    connect(this, &cPortBSocketTypeClient::InputSocketTypeChangedInternal, this,
            &cPortBSocketTypeClient::InputSocketTypeChangedInternalSlot, Qt::QueuedConnection);
}

cPortBSocketTypeClient::~cPortBSocketTypeClient()
{
    DestroyDrivers();
}

void cPortBSocketTypeClient::DestroyDrivers()
{
    // The destructor calls this again after an earlier explicit call; the test keeps the object
    // from being unregistered twice.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cPortBSocketTypeClient::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod < PARAMETER_BASE || message.mMethod >= PARAMETER_BASE + kNumberOfChannels)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Taking the low byte as the channel relies on PARAMETER_BASE being a multiple of 256.
    const UBYTE channel = UBYTE(message.mMethod & 0xFF);
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: socket type of channel %d without its byte, dropped", GetName(), int(channel));
        return;
    }
    emit InputSocketTypeChangedInternal(mPort, channel, message.GetDataBufferUBYTE(0));
}

void cPortBSocketTypeClient::InputSocketTypeChangedInternalSlot(UBYTE port, UBYTE channel, UBYTE type)
{
    // The table is written before the public signal, so a receiver that reads it back gets the new
    // type.
    mSocketTypes[channel % kNumberOfChannels] = type;
    emit InputSocketTypeChanged(port, channel, type);
}
