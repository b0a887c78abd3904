#include "StageBox/Core/GateDriver.h"

#include "StageBox/Core/Gate.h"

cGateDriver::cGateDriver(UBYTE index, const char* name, cNonVolatileStorageManager& storage,
                         cFPGAAudioProc* processor, const sGateParamAddressList* addresses)
    : mProcessor(processor), mAddresses(addresses)
{
    mAudioObject = new cGate(index, name, this, storage);
}

cGateDriver::~cGateDriver()
{
    DestroyAudioObject();
}

void cGateDriver::Reset()
{
    GetGate()->Reset();
}

void cGateDriver::SetRecallFilter(bool filtered)
{
    GetGate()->mRecallFilter = filtered;
}

cGate* cGateDriver::GetGate() const
{
    return static_cast<cGate*>(mAudioObject);
}
