#include "StageBox/Core/PreampModelDriver.h"

#include "StageBox/Core/PreampModel.h"

cPreampModelDriver::cPreampModelDriver(const char* name, cFPGAAudioProc* processor,
                                       const sPreAmpModelAddressList* addresses, cNonVolatileStorageManager& storage)
    : mProcessor(processor), mAddresses(addresses)
{
    mAudioObject = new cPreampModel(name, this, storage);
}

cPreampModelDriver::~cPreampModelDriver()
{
    DestroyAudioObject();
}

void cPreampModelDriver::Reset()
{
    GetPreampModel()->LoadDefaults();
}

void cPreampModelDriver::SetRecallFilter(bool filtered)
{
    GetPreampModel()->mRecallFilter = filtered;
}

cPreampModel* cPreampModelDriver::GetPreampModel() const
{
    return static_cast<cPreampModel*>(mAudioObject);
}
