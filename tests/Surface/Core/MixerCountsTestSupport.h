#pragma once

// Mixer and input configurations for the surface tests that build the channel
// list from them: the mix counts of each kind in one line, and the input pairs
// that are stereo.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <vector>

namespace nMixerCountsTest
{
struct sCounts
{
    UBYTE mMonoGroups, mStereoGroups, mMonoFX, mStereoFX, mMonoAuxes, mStereoAuxes, mMonoMatrices, mStereoMatrices;
};

// One PAFL; stereo L/R main channels unless asked otherwise.
inline sMixerConfigurationSettings Mixer(const sCounts& c, nMixerConfig::eMainMixMode mode, bool stereoLR = true)
{
    sMixerConfigurationSettings m;
    m.mNumberOfMonoGroups = c.mMonoGroups;
    m.mNumberOfStereoGroups = c.mStereoGroups;
    m.mNumberOfMonoFXSends = c.mMonoFX;
    m.mNumberOfStereoFXSends = c.mStereoFX;
    m.mNumberOfMonoAuxes = c.mMonoAuxes;
    m.mNumberOfStereoAuxes = c.mStereoAuxes;
    m.mNumberOfMonoMatrices = c.mMonoMatrices;
    m.mNumberOfStereoMatrices = c.mStereoMatrices;
    m.mNumberOfPAFLs = 1;
    m.mMainMixMode = mode;
    m.mStereoLRChannels = stereoLR;
    m.UpdateCache();
    return m;
}

// Pairs given by index are stereo.
inline sInputConfigurationSettings Inputs(const std::vector<int>& stereoPairs)
{
    sInputConfigurationSettings input;
    for (bool& pair : input.mIsStereo)
    {
        pair = false;
    }
    for (int pair : stereoPairs)
    {
        input.mIsStereo[pair] = true;
    }
    return input;
}
} // namespace nMixerCountsTest
