/*
 * Forwards filter, gain, pad and phantom power requests to the socket object that the concrete
 * driver returns for an input number, looking it up on each call.
 */
#include "Common/InputDriverBase.h"

#include "Common/AnalogueInput.h"
#include "Common/DigitalInput.h"

// Muting is optional for a driver: without an override the request is silently dropped.
void cInputDriverBase::MuteInput(UWORD) {}

void cInputDriverBase::UnMuteInput(UWORD) {}

void cInputDriverBase::SetAnalogueInputRecallFilter(UWORD input, bool filtered)
{
    if (cAnalogueInput* socket = GetAnalogueInput(input))
    {
        socket->SetRecallFilter(filtered);
    }
}

void cInputDriverBase::SetDigitalInputRecallFilter(UWORD input, bool filtered)
{
    if (cDigitalInput* socket = GetDigitalInput(input))
    {
        socket->SetRecallFilter(filtered);
    }
}

void cInputDriverBase::MIDISetGain(UWORD input, SWORD gain) const
{
    // const covers the driver only; the socket object it hands out is still changed.
    if (cAnalogueInput* socket = GetAnalogueInput(input))
    {
        socket->SetGain(gain);
    }
}

void cInputDriverBase::MIDISetPad(UWORD input, bool pad) const
{
    if (cAnalogueInput* socket = GetAnalogueInput(input))
    {
        socket->SetPad(pad);
    }
}

void cInputDriverBase::MIDISetPhPwr(UWORD input, bool phantomPower) const
{
    if (cAnalogueInput* socket = GetAnalogueInput(input))
    {
        socket->SetPhPwr(phantomPower);
    }
}

bool cInputDriverBase::GetPad(UWORD input) const
{
    const cAnalogueInput* socket = GetAnalogueInput(input);
    // false means either no socket or a pad that is off; the caller cannot tell which.
    return socket != nullptr && socket->GetPad();
}

bool cInputDriverBase::GetPhantomPower(UWORD input) const
{
    const cAnalogueInput* socket = GetAnalogueInput(input);
    return socket != nullptr && socket->GetPhantomPower();
}
