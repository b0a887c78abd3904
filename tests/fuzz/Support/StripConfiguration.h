#pragma once

// The mixer layout the strip fuzz targets build their strips over.
#include "Common/StageBox/MixerConfigurationSettings.h"

namespace nFuzz
{
// A bus of every mono and stereo kind (two mono groups), one PAFL and stereo mains of the given mode.
inline sMixerConfigurationSettings OneBusOfEachKind(nMixerConfig::eMainMixMode mainMix)
{
    sMixerConfigurationSettings c;
    c.mNumberOfMonoGroups = 2;
    c.mNumberOfStereoGroups = 1;
    c.mNumberOfMonoFXSends = 1;
    c.mNumberOfStereoFXSends = 1;
    c.mNumberOfMonoAuxes = 1;
    c.mNumberOfStereoAuxes = 1;
    c.mNumberOfMonoMatrices = 1;
    c.mNumberOfStereoMatrices = 1;
    c.mNumberOfPAFLs = 1;
    c.mMainMixMode = mainMix;
    c.mStereoLRChannels = true;
    c.UpdateCache();
    return c;
}
} // namespace nFuzz
