#include "StageBox/Core/MixerDriver.h"

#include "StageBox/Core/Mixer.h"

cMixerDriver::~cMixerDriver() = default;

void cMixerDriver::SetMatrixGains(UBYTE channel, const sBusGain* gains, UBYTE count)
{
    for (UBYTE i = 0; i < count; ++i)
    {
        SetMatrixGain(channel, gains[i].mBus, gains[i].mGain, 0);
    }
}

void cMixerDriver::NewMixerConfiguration()
{
    if (cMixer* mixer = static_cast<cMixer*>(mAudioObject))
    {
        mixer->NewMixerConfiguration();
    }
}
