#pragma once

// Stand-in for the FX send mixer, the master stage of the 16 FX sends. It
// holds only what the monitor manager sets: whether each PAFL bus's feed
// from the sends is muted. The sends' levels, PAFL selections, DCA state, net
// object "FX Send Mixer" and the recomputation of the PAFL send levels come
// with the FX engine. Syscall thread only; no lock. Its driver owns it.
#include "JVNet/Core/Types.h"

class cFXSendMixer
{
public:
    static constexpr UBYTE kNumberOfPAFLBuses = 2;

    cFXSendMixer() = default;
    virtual ~cFXSendMixer() = default;

    cFXSendMixer(const cFXSendMixer&) = delete;
    cFXSendMixer& operator=(const cFXSendMixer&) = delete;

    // The mute of the sends' feed into a PAFL bus; another bus is ignored.
    void MutePAFLBuss(bool mute, UBYTE paflBus);
    bool GetPAFLBusMuted(UBYTE paflBus) const { return paflBus < kNumberOfPAFLBuses && mPAFLBusMuted[paflBus]; }

private:
    bool mPAFLBusMuted[kNumberOfPAFLBuses] = {false, false};
};
