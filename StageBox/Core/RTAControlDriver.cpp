#include "StageBox/Core/RTAControlDriver.h"

#include "StageBox/Core/RTAControlNetObject.h"

cRTAControlDriver::cRTAControlDriver(const char* name, cChannelMapper* channelMapper,
                                     cNonVolatileStorageManager& storage)
    : mNetObject(new cRTAControlNetObject(name, this, channelMapper, storage))
{
    mAudioObject = mNetObject;
}

cRTAControlDriver::~cRTAControlDriver()
{
    DestroyAudioObject();
    mNetObject = nullptr;
}

void cRTAControlDriver::InitaliseAllRTA(cFPGAMonitorProc*) {}

UWORD cRTAControlDriver::GetRTAMeterDataProcessor() const
{
    return mNetObject->GetHandle();
}

void cRTAControlDriver::SetRecallFilter(bool safe)
{
    mNetObject->SetRecallSafe(safe);
}

// Channel following comes with the RTA: nothing to forget yet.
void cRTAControlDriver::NewMixerConfiguration() {}

void cRTAControlDriver::NewInputStereoConfiguration() {}
