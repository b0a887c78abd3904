/*
 * Connects one filter object to the input processor's memory. The driver creates the filter and
 * hands it itself, so coefficient words and the bypass state can come back through it and go out
 * to the processor. Without a processor those writes are dropped, while the filter object still
 * exists and can be read.
 */
#include "StageBox/Core/HighPassFilterDriver.h"

#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/HighPassFilter.h"
#include "StageBox/Core/ProcessingCallRecorder.h"

cHighPassFilterDriver::cHighPassFilterDriver(const char* name, cNonVolatileStorageManager& storage,
                                             cFPGAInputProc* processor, UWORD coefficientBase,
                                             const sInputFlagAddressList* flagAddresses, UBYTE flagWordIndex)
    : mProcessor(processor)
    , mCoefficientBase(coefficientBase)
    , mFlagAddresses(flagAddresses)
    , mFlagWordIndex(flagWordIndex)
{
    // The filter receives this driver while it is still under construction, so the members above
    // must already hold their values.
    mAudioObject = new cHighPassFilter(name, this, storage);
}

cHighPassFilterDriver::~cHighPassFilterDriver()
{
    DestroyAudioObject();
}

void cHighPassFilterDriver::Reset()
{
    cProcessingCallRecorder::Record(GetHighPassFilter()->GetName(), PROCESSING_CALL_DEFAULTS);
    GetHighPassFilter()->LoadDefaults();
}

void cHighPassFilterDriver::SetRecallFilter(bool filtered)
{
    GetHighPassFilter()->mRecallFilter = filtered;
}

void cHighPassFilterDriver::SetBypassState(bool bypassed)
{
    if (mProcessor != nullptr && mFlagAddresses != nullptr)
    {
        mProcessor->SetFlagMemory(mFlagWordIndex, mFlagAddresses->mAddress[0], bypassed);
    }
}

void cHighPassFilterDriver::UpdateCoefficients(UBYTE biquad, const SLONG (&words)[5])
{
    if (mProcessor != nullptr)
    {
        // The words arrive as b0, b1, b2, -a1, -a2 and leave as b2, b1, b0, -a2, -a1. With a base
        // of 200, biquad 1 starts at 205.
        mProcessor->WriteOneBiquad(UWORD(mCoefficientBase + 5 * biquad), ULONG(words[2]), ULONG(words[1]),
                                   ULONG(words[0]), ULONG(words[4]), ULONG(words[3]));
    }
}

cHighPassFilter* cHighPassFilterDriver::GetHighPassFilter() const
{
    return static_cast<cHighPassFilter*>(mAudioObject);
}
