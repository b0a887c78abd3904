#include "StageBox/Core/DelayDriver.h"

#include "StageBox/Core/Delay.h"
#include "StageBox/Core/ProcessingCallRecorder.h"

cDelayDriver::cDelayDriver(const char* name, UBYTE channel, cNonVolatileStorageManager& storage, bool forceDefaults)
    : mChannel(channel)
{
    mAudioObject = new cDelay(name, this, storage, forceDefaults);
}

cDelayDriver::~cDelayDriver()
{
    DestroyAudioObject();
}

void cDelayDriver::Reset()
{
    cProcessingCallRecorder::Record(GetDelay()->GetName(), PROCESSING_CALL_DEFAULTS);
    GetDelay()->LoadDefaults();
}

void cDelayDriver::SetRecallFilter(bool filtered)
{
    GetDelay()->mRecallFilter = filtered;
}

cDelay* cDelayDriver::GetDelay() const
{
    return static_cast<cDelay*>(mAudioObject);
}
