#include "StageBox/Core/DirectOutputDriver.h"

#include "StageBox/Core/DirectOutput.h"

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

void cDirectOutputDriver::Reset()
{
    GetDirectOutput()->LoadDefaults();
}

void cDirectOutputDriver::SetRecallFilter(bool filtered)
{
    GetDirectOutput()->mRecallFilter = filtered;
}

void cDirectOutputDriver::NewInputStereoConfiguration()
{
    GetDirectOutput()->NewInputStereoConfiguration();
}

cDirectOutput* cDirectOutputDriver::GetDirectOutput() const
{
    return static_cast<cDirectOutput*>(mAudioObject);
}
