#include "StageBox/Core/MIDIMMCMediatorNetObj.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Trace.h"

cMIDIMMCMediatorNetObj::cMIDIMMCMediatorNetObj() : cNetObject(kName, kNumberOfParameters, false, false) {}

cMIDIMMCMediatorNetObj::~cMIDIMMCMediatorNetObj()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cMIDIMMCMediatorNetObj::EntrypointMessage(cJVNetMessage& message)
{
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

void cMIDIMMCMediatorNetObj::SetMIDIChannelNumber(UBYTE deviceID)
{
    if (deviceID > kMaximumDeviceID)
    {
        DEBUG_ERR_TRACE("%s : MIDI Channel out of range: %d", "SetMIDIChannelNumber", deviceID);
        deviceID = 0;
    }
    mDeviceID = deviceID;
}
