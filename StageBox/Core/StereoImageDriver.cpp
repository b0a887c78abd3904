#include "StageBox/Core/StereoImageDriver.h"

#include "StageBox/Core/StereoImage.h"

cStereoImageDriver::cStereoImageDriver(const char* name, bool firstOfPair, cNonVolatileStorageManager& storage,
                                       UBYTE input, cFPGAInputProc* processor, unsigned inputCoefficientAddress,
                                       unsigned stereoContributionAddress)
    : mFirstOfPair(firstOfPair)
    , mProcessor(processor)
    , mInputCoefficientAddress(inputCoefficientAddress)
    , mStereoContributionAddress(stereoContributionAddress)
{
    mAudioObject = new cStereoImage(name, this, input, storage);
}

cStereoImageDriver::~cStereoImageDriver()
{
    DestroyAudioObject();
}

void cStereoImageDriver::Reset()
{
    GetStereoImage()->LoadDefaults();
}

void cStereoImageDriver::SetRecallFilter(bool filtered)
{
    GetStereoImage()->mRecallFilter = filtered;
}

void cStereoImageDriver::NewInputStereoConfiguration()
{
    GetStereoImage()->NewInputStereoConfiguration();
}

cStereoImage* cStereoImageDriver::GetStereoImage() const
{
    return static_cast<cStereoImage*>(mAudioObject);
}
