/*
 * Turns the mixer's gains into matrix coefficients and can silence single FX returns without
 * touching the mixer's settings. Gains arrive through SetMatrixGain, which consults the
 * short-return flag of the pair before it writes. TurnOnShortReturn changes that flag, then either
 * refreshes the mixer or writes zeros straight to the matrix.
 */
#include "StageBox/Core/FXReturnMixerDriver.h"

#include "Common/Misc/CoeffLookup.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/FXReturnMixer.h"

cFXMixerDriver::cFXMixerDriver(cNonVolatileStorageManager& storage, const sMixerConfigurationSettings& configuration,
                               cDCALevelsAndMutes* dca, const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
                               const cStageBoxSceneSafesOrRecallFilter& updateFilter, cFPGAMixer* fpgaMixer,
                               cFollowPanSettings* followPanSettings)
    : mFPGAMixer(fpgaMixer)
{
    // The flags must be set before the mixer exists, since it is given this driver and
    // SetMatrixGain reads them.
    for (bool& on : mShortReturn)
    {
        on = true;
    }
    cFXMixer* mixer = new cFXMixer(this, storage, configuration, dca, sceneSafes, updateFilter, followPanSettings);
    // Stored before the start-up gains are configured, so that GetFXMixer already finds the mixer.
    mAudioObject = mixer;
    mixer->ConfigureGainsOnStartUp();
}

cFXMixerDriver::~cFXMixerDriver()
{
    DestroyAudioObject();
}

cFXMixer* cFXMixerDriver::GetFXMixer() const
{
    return static_cast<cFXMixer*>(mAudioObject);
}

ULONG cFXMixerDriver::GainToCoefficient(SWORD gain)
{
    // The limit itself is still looked up: -26603 reaches the table, -26604 gives 0.
    if (gain < kLowestGain)
    {
        return 0;
    }
    return ULONG(COEFF_LOOKUP.GetCoeffS4d27(gain, 0, 0)) >> 4;
}

void cFXMixerDriver::SetMatrixGain(UBYTE channel, UBYTE bus, SWORD gain, UBYTE)
{
    if (channel >= kNumberOfChannels)
    {
        DEBUG_ERR_TRACE("FX return mixer coefficient for channel %d, bus %d refused", int(channel), int(bus));
        return;
    }
    if (mFPGAMixer == nullptr)
    {
        return;
    }
    // The matrix writes nothing for a bus beyond its current count.
    const ULONG coefficient = mShortReturn[channel / 2] ? GainToCoefficient(gain) : 0;
    mFPGAMixer->SetLongFXMixCoefficient(channel, bus, coefficient);
}

void cFXMixerDriver::TurnOnShortReturn(UBYTE fxReturn, bool on)
{
    if (fxReturn >= kNumberOfFXReturns)
    {
        DEBUG_ERR_TRACE("Short return of FX return %d refused", int(fxReturn));
        return;
    }
    if (mShortReturn[fxReturn] == on)
    {
        return;
    }
    // Stored before the refresh; otherwise gains sent back through SetMatrixGain would still
    // become 0.
    mShortReturn[fxReturn] = on;
    if (on)
    {
        if (cFXMixer* mixer = GetFXMixer())
        {
            mixer->RefreshMixer();
        }
        return;
    }
    if (mFPGAMixer == nullptr)
    {
        return;
    }
    for (UBYTE side = 0; side < 2; ++side)
    {
        for (UBYTE bus = 0; bus < mFPGAMixer->GetNumberOfMixChannels(); ++bus)
        {
            // FX return 5 clears channels 10 and 11 on each current bus.
            mFPGAMixer->SetLongFXMixCoefficient(UBYTE(2 * fxReturn + side), bus, 0);
        }
    }
}
