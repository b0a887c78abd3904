/*
 * Converts the mix mixer's gains into fixed-point coefficients and passes them to the FPGA mixer
 * and the mix processor; if the one concerned is null, the write is dropped. Setting a tap point
 * only stores it: it reaches the FPGA mixer with the next SetMatrixGain for that source bus. After
 * a tap point changes, the sends of that bus therefore have to be written again, even if their
 * gains are the same.
 */
#include "StageBox/Core/MixMixerDriver.h"

#include "Common/Misc/CoeffLookup.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/MixMixer.h"

#include <algorithm>

cMixMixerDriver::cMixMixerDriver(cNonVolatileStorageManager& storage, const sMixerConfigurationSettings& configuration,
                                 cDCALevelsAndMutes* dca, cChannelGangingBase* ganging,
                                 const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
                                 const cStageBoxSceneSafesOrRecallFilter& updateFilter, cFPGAMixer* fpgaMixer,
                                 cFPGAMixProc* mixProc, cFollowPanSettings* followPanSettings)
    : mMixerConfiguration(configuration), mFPGAMixer(fpgaMixer), mMixProc(mixProc)
{
    // The mixer is given this driver in its constructor, so the tap points must hold valid values
    // before it is created.
    std::fill(mSourcePoint, mSourcePoint + kNumberOfMixes, MIX_MIX_SEND_SOURCE_2);
    mAudioObject =
        new cMixMixer(storage, this, configuration, dca, ganging, sceneSafes, updateFilter, followPanSettings);
}

cMixMixerDriver::~cMixMixerDriver()
{
    DestroyAudioObject();
}

cMixMixer* cMixMixerDriver::GetMixMixer() const
{
    return static_cast<cMixMixer*>(mAudioObject);
}

ULONG cMixMixerDriver::SendGainToCoefficient(SWORD gain)
{
    // Amplitude 1.0 is 2^27 in S4.27, so it leaves here as 2^23. A gain equal to kLowestGain still
    // goes through the table.
    return gain < kLowestGain ? 0 : ULONG(COEFF_LOOKUP.GetCoeffS4d27(gain, 0, 0)) >> 4;
}

ULONG cMixMixerDriver::OutputGainToCoefficient(SWORD gain)
{
    return gain < kLowestGain ? 0 : ULONG(COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0)) >> 2;
}

void cMixMixerDriver::SetMatrixGain(UBYTE source, UBYTE destination, SWORD gain)
{
    if (source >= kNumberOfMixes || destination >= kNumberOfMixes)
    {
        DEBUG_ERR_TRACE("Mix send coefficient from bus %d to bus %d refused", int(source), int(destination));
        return;
    }
    if (mFPGAMixer != nullptr)
    {
        mFPGAMixer->SetMixMixCoefficient(source, destination, SendGainToCoefficient(gain), mSourcePoint[source]);
    }
}

void cMixMixerDriver::SetMixGain(UBYTE mix, SWORD gain)
{
    if (mix >= kNumberOfMixes)
    {
        DEBUG_ERR_TRACE("Mix output coefficient for bus %d refused", int(mix));
        return;
    }
    if (mMixProc != nullptr)
    {
        mMixProc->SetMixDirectOutCoefficient(mix, OutputGainToCoefficient(gain));
    }
}

void cMixMixerDriver::SetMixSourcePoint(const sMixerConfigurationSettings& configuration)
{
    // Groups take the lowest bus numbers and a stereo group takes two: 4 mono and 2 stereo groups
    // give 4 + 2 * 2 = 8, so buses 0 to 7 tap at 3.
    const int groups = int(configuration.mNumberOfMonoGroups) + 2 * configuration.mNumberOfStereoGroups;
    for (int mix = 0; mix < kNumberOfMixes; ++mix)
    {
        mSourcePoint[mix] = mix < groups ? MIX_MIX_SEND_SOURCE_3 : MIX_MIX_SEND_SOURCE_2;
    }
}

void cMixMixerDriver::SetMixSourcePoint(UBYTE mix, UBYTE, bool flag)
{
    if (mix >= kNumberOfMixes)
    {
        DEBUG_ERR_TRACE("Mix source point for bus %d refused", int(mix));
        return;
    }
    mSourcePoint[mix] = flag ? MIX_MIX_SEND_SOURCE_3 : MIX_MIX_SEND_SOURCE_2;
}

void cMixMixerDriver::NewMixerConfiguration()
{
    // Done first so that sends the mixer writes while it reconfigures carry the new tap points.
    SetMixSourcePoint(mMixerConfiguration);
    GetMixMixer()->NewMixerConfiguration();
}
