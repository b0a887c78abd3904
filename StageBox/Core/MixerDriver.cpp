/*
 * Breaks a channel's list of gains down into single SetMatrixGain calls, for drivers that do not
 * override the list methods, and passes a configuration change on to the mixer.
 */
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

void cMixerDriver::SetChangedMatrixGains(UBYTE channel, const SWORD* gains, const UBYTE* changed, UBYTE count)
{
    sBusGain listed[kNumberOfBuses];
    UBYTE listedCount = 0;
    for (UBYTE bus = 0; bus < kNumberOfBuses && listedCount < count; ++bus)
    {
        if (changed[bus] != 0)
        {
            listed[listedCount++] = {bus, gains[bus]};
        }
    }
    SetMatrixGains(channel, listed, listedCount);
}

void cMixerDriver::NewMixerConfiguration()
{
    // The cast checks nothing, so mAudioObject must hold a cMixer or null.
    if (cMixer* mixer = static_cast<cMixer*>(mAudioObject))
    {
        mixer->NewMixerConfiguration();
    }
}
