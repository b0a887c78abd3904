#include "StageBox/Core/MixerDriver.h"

#include "StageBox/Core/Mixer.h"

cMixerDriver::~cMixerDriver() = default;

void cMixerDriver::NewMixerConfiguration()
{
    if (cMixer* mixer = static_cast<cMixer*>(mAudioObject))
    {
        mixer->NewMixerConfiguration();
    }
}
