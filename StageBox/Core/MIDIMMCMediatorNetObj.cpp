/*
 * Translates button presses into MIDI system exclusive messages and tracks the device ID they
 * carry. EntrypointMessage sorts by method: buttons go to TransportButton, which looks up the
 * command and sends it, while a new device ID is stored for later presses. Both kinds are then
 * passed on to the other subscribers.
 */
#include "StageBox/Core/MIDIMMCMediatorNetObj.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Trace.h"

namespace
{
// The machine-control commands of the six buttons, in parameter order.
constexpr UBYTE kCommands[] = {
    0x02, // play
    0x09, // pause
    0x01, // stop
    0x04, // fast forward
    0x05, // rewind
    0x06, // record strobe
};
} // namespace

cMIDIMMCMediatorNetObj::cMIDIMMCMediatorNetObj() : cNetObject(kName, kNumberOfParameters, false, false) {}

cMIDIMMCMediatorNetObj::~cMIDIMMCMediatorNetObj()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

UBYTE cMIDIMMCMediatorNetObj::CommandOf(UWORD method)
{
    // RECORD is PLAY + 5 and gives kCommands[5], 0x06. The table must stay in the order of the
    // parameters, and 0 can mean "no button" because no entry is 0.
    return method >= PLAY && method <= RECORD ? kCommands[method - PLAY] : 0;
}

void cMIDIMMCMediatorNetObj::EntrypointMessage(cJVNetMessage& message)
{
    if (CommandOf(message.mMethod) != 0)
    {
        TransportButton(message);
        return;
    }
    if (message.mMethod == OFF_NODE_MESSAGE)
    {
        // Only this object sends on that parameter.
        DEBUG_ERR_TRACE("EM - M_MIDI_MMC_MEDIATOR_OFF_NODE_MESSAGE should not come!");
        return;
    }
    if (message.mMethod != DEVICE_ID)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    SetMIDIChannelNumber(message.GetDataBufferUBYTE(0));
    InformOtherObjects(message);
}

void cMIDIMMCMediatorNetObj::TransportButton(cJVNetMessage& message)
{
    // A button message without its state byte is dropped whole: no command, and nothing passed on.
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    // Only the press sends a command, otherwise each click would send it twice.
    if (message.GetDataBufferUBYTE(0) != 0)
    {
        SendOffNodeMIDIMessage(CommandOf(message.mMethod));
    }
    InformOtherObjects(message);
}

void cMIDIMMCMediatorNetObj::SendOffNodeMIDIMessage(UBYTE command)
{
    // Stop for device 3 becomes F0 7F 03 06 01 F7.
    const UBYTE bytes[kMessageLength] = {0xF0, 0x7F, mDeviceID, 0x06, command, 0xF7};
    cJVNetMessage message;
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = OFF_NODE_MESSAGE;
    message.AppendDataBufferUBYTES(bytes, kMessageLength);
    InformOtherObjects(message);
}

void cMIDIMMCMediatorNetObj::SetMIDIChannelNumber(UBYTE deviceID)
{
    // The limit also keeps the ID below 0x80, as a data byte inside a system exclusive message
    // must be.
    if (deviceID > kMaximumDeviceID)
    {
        DEBUG_ERR_TRACE("%s : MIDI Channel out of range: %d", "SetMIDIChannelNumber", deviceID);
        deviceID = 0;
    }
    mDeviceID = deviceID;
}
