#pragma once

// What an input socket object needs of the hardware behind it: the local
// input driver and the expander drivers implement it and own the socket
// objects they hand out. The non-virtual helpers reach a socket object for
// the recall filters and for MIDI control. Syscall thread only; no data, no lock.
#include "JVNet/Core/Types.h"

class cAnalogueInput;
class cDigitalInput;

class cInputDriverBase
{
public:
    virtual ~cInputDriverBase() = default;

    virtual void SetGain(UWORD input, SWORD gain) = 0;
    virtual void SetPad(UWORD input, bool pad) = 0;
    virtual void SetPhPwr(UWORD input, bool phantomPower) = 0;
    virtual void MuteInput(UWORD input);
    virtual void UnMuteInput(UWORD input);
    virtual void SetSRCBypass(UWORD input, bool bypass) = 0;
    // Null for a number the driver has no socket for.
    virtual cAnalogueInput* GetAnalogueInput(UWORD input) const = 0;
    virtual cDigitalInput* GetDigitalInput(UWORD input) const = 0;

    // Each does nothing when the driver has no such socket.
    void SetAnalogueInputRecallFilter(UWORD input, bool filtered);
    void SetDigitalInputRecallFilter(UWORD input, bool filtered);
    void MIDISetGain(UWORD input, SWORD gain) const;
    void MIDISetPad(UWORD input, bool pad) const;
    void MIDISetPhPwr(UWORD input, bool phantomPower) const;
    // false for a socket the driver lacks.
    bool GetPad(UWORD input) const;
    bool GetPhantomPower(UWORD input) const;
};
