/*
 * Turns a direct output's trim gain and pick-off point into writes on the input processor. The
 * audio object made in the constructor is given a pointer back to this driver, so control can run
 * both ways: reset, stereo and recall calls go down to the object, while the trim and source
 * methods go out to the hardware and keep no copy of what they wrote.
 */
#include "StageBox/Core/DirectOutputDriver.h"

#include "Common/Misc/CoeffLookup.h"
#include "StageBox/Core/DirectOutput.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/ProcessingCallRecorder.h"

cDirectOutputDriver::cDirectOutputDriver(const char* name, UBYTE input, cNonVolatileStorageManager& storage,
                                         cFPGAInputProc* processor, unsigned trimAddress)
    : mProcessor(processor), mTrimAddress(trimAddress)
{
    mAudioObject = new cDirectOutput(name, this, input, storage);
}

cDirectOutputDriver::~cDirectOutputDriver()
{
    DestroyAudioObject();
}

ULONG cDirectOutputDriver::TrimWordOf(SWORD gain)
{
    // Both ends belong to the dead zone: 51 and -51 become 0, while 52 passes unchanged.
    if (gain >= -kDeadZone && gain <= kDeadZone)
    {
        gain = 0;
    }
    // The mask clears the low four bits, so a looked-up 0x01000005 goes out as 0x01000000.
    return ULONG(COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0)) & ~ULONG(0xF);
}

void cDirectOutputDriver::Reset()
{
    cProcessingCallRecorder::Record(GetDirectOutput()->GetName(), PROCESSING_CALL_DEFAULTS);
    GetDirectOutput()->Reset();
}

void cDirectOutputDriver::SetRecallFilter(bool filtered)
{
    GetDirectOutput()->mRecallFilter = filtered;
}

void cDirectOutputDriver::NewInputStereoConfiguration()
{
    cProcessingCallRecorder::Record(GetDirectOutput()->GetName(), PROCESSING_CALL_NEW_INPUT_STEREO_CONFIGURATION);
    GetDirectOutput()->NewInputStereoConfiguration();
}

void cDirectOutputDriver::SetTrim(SWORD gain)
{
    WriteTrimWord(TrimWordOf(gain));
}

void cDirectOutputDriver::SetSource(UBYTE point)
{
    if (mProcessor != nullptr)
    {
        // A point past the last gives word 0 and the processor's trace.
        mProcessor->SetDirectOutSourcePoint(eInputChannelSourcePoint(point));
    }
}

void cDirectOutputDriver::WriteTrimWord(ULONG word)
{
    if (mProcessor != nullptr)
    {
        // The address is narrowed to 16 bits here, so it has to fit a UWORD.
        mProcessor->WriteCoefficientMemory(UWORD(mTrimAddress), word);
    }
}

cDirectOutput* cDirectOutputDriver::GetDirectOutput() const
{
    // The cast is unchecked and relies on the constructor having put a cDirectOutput there.
    return static_cast<cDirectOutput*>(mAudioObject);
}
