#pragma once

// What the DCA object calls on the monitor mixer. The DCA object lives in the
// core library, below the monitor mixer's own, so it reaches the mixer only
// through this interface, which is complete in this header. The monitor mixer
// implements it; syscall thread only.
#include "JVNet/Core/Types.h"

class cMonitorMixerLinks
{
public:
    virtual ~cMonitorMixerLinks() = default;

    // Writes the bus's PFL trim coefficient again, after its PFL use or AFL mode changed.
    virtual void SetPFLTrim(UBYTE paflBus) = 0;
    // A channel's wedge and IEM switches as its listen on the first PAFL bus goes on.
    virtual void ControlMonitorChannels(bool wedgeOn, bool iemOn) = 0;
};
