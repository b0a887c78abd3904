/*
 * Turns the levels the FX send mixer asks for into coefficient words and writes them to the FX
 * channel processor. Both level setters choose the value by the send's short-send flag, and Write
 * drops it when there is no processor. Changing that flag calls back into the mixer, so control
 * runs both ways between the two objects.
 */
#include "StageBox/Core/FXSendMixerDriver.h"

#include "Common/Misc/CoeffLookup.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FPGAFxChannelProc.h"
#include "StageBox/Core/FXSendMixer.h"

cFXSendMixerDriver::cFXSendMixerDriver(cNonVolatileStorageManager& storage, cDCALevelsAndMutes* dca,
                                       const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
                                       const cStageBoxSceneSafesOrRecallFilter& recallFilter,
                                       cFPGAFxChannelProc* processor,
                                       const sMixerConfigurationSettings& configuration)
    : mProcessor(processor)
{
    // The flags and address tables are filled before the mixer is created, because the mixer is
    // handed this driver and the setters index these tables.
    for (UBYTE send = 0; send < kNumberOfFXSends; ++send)
    {
        mShortSend[send] = true;
        mLeftAddress[send] = cFPGAFxChannelProc::GetFxChannelFXSendLeftCoefAddress(send);
        mRightAddress[send] = cFPGAFxChannelProc::GetFxChannelFXSendRightCoefAddress(send);
        mPAFL1Address[send] = cFPGAFxChannelProc::GetFxChannelFXSendPafl1CoefAddress(send);
        mPAFL2Address[send] = cFPGAFxChannelProc::GetFxChannelFXSendPafl2CoefAddress(send);
    }
    mAudioObject = new cFXSendMixer(this, storage, dca, sceneSafes, recallFilter, configuration);
}

cFXSendMixerDriver::~cFXSendMixerDriver()
{
    DestroyAudioObject();
}

cFXSendMixer* cFXSendMixerDriver::GetFXSendMixer() const
{
    return static_cast<cFXSendMixer*>(mAudioObject);
}

// The lower limit also keeps the subtraction inside 16 bits: -29685 - 3082 is -32767, while -32768
// - 3082 would wrap to a loud positive gain.
ULONG cFXSendMixerDriver::GainToCoefficient(SWORD gain, UBYTE polarity)
{
    if (gain < kLowestGain)
    {
        return 0;
    }
    return ULONG(COEFF_LOOKUP.GetCoeffS3d24(SWORD(gain - kSendOffset), polarity, 0));
}

void cFXSendMixerDriver::Write(UWORD address, ULONG value)
{
    if (mProcessor != nullptr)
    {
        mProcessor->WriteCoefficientMemory(address, value);
    }
}

void cFXSendMixerDriver::SetFXSendGain(UBYTE send, SWORD gain, UBYTE polarity)
{
    if (send >= kNumberOfFXSends)
    {
        DEBUG_ERR_TRACE("FX send %d has no coefficients", int(send));
        return;
    }
    // A long send carries the FX unit's input whatever the fader says.
    const ULONG value = mShortSend[send] ? GainToCoefficient(gain, polarity) : UnityCoefficient();
    Write(mLeftAddress[send], value);
    Write(mRightAddress[send], value);
}

void cFXSendMixerDriver::SetFXSendPAFL(UBYTE send, UBYTE paflBus, SWORD gain, UBYTE polarity)
{
    if (paflBus > 1)
    {
        DEBUG_ERR_TRACE("Invalid PAFLNumber(%d) for FX sends", int(paflBus));
        return;
    }
    if (send >= kNumberOfFXSends)
    {
        DEBUG_ERR_TRACE("FX send %d has no coefficients", int(send));
        return;
    }
    // A long send writes 0 here, whereas SetFXSendGain writes unity for it.
    const ULONG value = mShortSend[send] ? GainToCoefficient(gain, polarity) : 0;
    Write(paflBus == 0 ? mPAFL1Address[send] : mPAFL2Address[send], value);
}

void cFXSendMixerDriver::TurnOnShortSend(UBYTE send, bool on)
{
    if (send >= kNumberOfFXSends)
    {
        DEBUG_ERR_TRACE("Short send of FX send %d refused", int(send));
        return;
    }
    if (mShortSend[send] == on)
    {
        return;
    }
    // The flag is stored before the rewrite, because the setters read it to choose the
    // coefficient; in the other order a rewrite would repeat the old routing's values.
    mShortSend[send] = on;
    if (cFXSendMixer* mixer = GetFXSendMixer())
    {
        mixer->RewriteSend(send);
    }
}

void cFXSendMixerDriver::NewMixerConfiguration()
{
    if (cFXSendMixer* mixer = GetFXSendMixer())
    {
        mixer->NewMixerConfiguration();
    }
}
