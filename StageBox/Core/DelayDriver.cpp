#include "StageBox/Core/DelayDriver.h"

#include "StageBox/Core/Delay.h"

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
