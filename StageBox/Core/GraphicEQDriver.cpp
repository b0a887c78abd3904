/*
 * Carries the unit's results to the mix processor: each biquad goes into its own five-word slot,
 * and bypass is a pair of gain words. The constructor fills in the processor and addresses before
 * it creates the unit, because the unit already writes words and bypass through this driver while
 * it is being constructed. Without a processor those writes are dropped.
 */
#include "StageBox/Core/GraphicEQDriver.h"

#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/GraphicEQUnit.h"
#include "StageBox/Core/ProcessingCallRecorder.h"

namespace
{
constexpr ULONG kUnityGain = 0x10000000;
}

cGraphicEQDriver::cGraphicEQDriver(const char* name, cFPGAMixProc* processor, unsigned coefficientBase,
                                   unsigned dryBypassAddress, unsigned wetBypassAddress,
                                   cNonVolatileStorageManager& storage, bool forceDefaults)
    : mProcessor(processor)
    , mCoefficientBase(coefficientBase)
    , mDryBypassAddress(dryBypassAddress)
    , mWetBypassAddress(wetBypassAddress)
{
    // mAudioObject is assigned only once the unit's constructor has returned, so the write methods
    // called during it must not use GetGraphicEQUnit.
    mAudioObject = new cGraphicEQUnit(name, this, storage, forceDefaults);
}

cGraphicEQDriver::~cGraphicEQDriver()
{
    DestroyAudioObject();
}

cGraphicEQUnit* cGraphicEQDriver::GetGraphicEQUnit() const
{
    return static_cast<cGraphicEQUnit*>(mAudioObject);
}

void cGraphicEQDriver::Reset()
{
    // Argument 1: the type goes back too.
    cProcessingCallRecorder::Record(GetGraphicEQUnit()->GetName(), PROCESSING_CALL_DEFAULTS, 1);
    GetGraphicEQUnit()->LoadDefaults(true);
}

void cGraphicEQDriver::SetRecallFilter(bool filtered)
{
    GetGraphicEQUnit()->mRecallFilter = filtered;
}

void cGraphicEQDriver::UpdateCoeff(UBYTE band, const nGEQ::sBiquadWords& words)
{
    if (mProcessor != nullptr)
    {
        const SLONG* w = words.mWords;
        // The call takes b2, b1, b0, -a2, -a1, not the stored order. Band 27 starts at base + 135.
        mProcessor->WriteOneBiquad(UWORD(mCoefficientBase + 5 * band), ULONG(w[2]), ULONG(w[1]), ULONG(w[0]),
                                   ULONG(w[4]), ULONG(w[3]));
    }
}

void cGraphicEQDriver::SetBypass(bool bypassed)
{
    if (mProcessor != nullptr)
    {
        mProcessor->WriteCoefficientMemory(UWORD(mDryBypassAddress), bypassed ? kUnityGain : 0);
        mProcessor->WriteCoefficientMemory(UWORD(mWetBypassAddress), bypassed ? 0 : kUnityGain);
    }
}

void cGraphicEQDriver::SetTempBypass(bool on)
{
    if (mProcessor != nullptr)
    {
        mProcessor->WriteCoefficientMemory(UWORD(mWetBypassAddress), on ? 0 : kUnityGain);
    }
}
