#include "StageBox/Core/FXSendMixer.h"

void cFXSendMixer::MutePAFLBuss(bool mute, UBYTE paflBus)
{
    if (paflBus < kNumberOfPAFLBuses)
    {
        mPAFLBusMuted[paflBus] = mute;
    }
}
