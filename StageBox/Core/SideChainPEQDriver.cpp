#include "StageBox/Core/SideChainPEQDriver.h"

#include "StageBox/Core/SideChainPEQNetObject.h"

cSideChainPEQDriver::cSideChainPEQDriver(const char* name, UBYTE bands, cNonVolatileStorageManager& storage,
                                         double divisor, double samplePeriod, double sampleRate,
                                         unsigned coefficientScale, unsigned address, cFPGAAudioProc* processor,
                                         bool forceDefaults)
    : mProcessor(processor), mAddress(address)
{
    const sSideChainPEQConstruction construction{bands,      divisor,          samplePeriod,
                                                 sampleRate, coefficientScale, forceDefaults};
    mAudioObject = new cSideChainPEQNetObject(name, this, storage, construction);
}

cSideChainPEQDriver::~cSideChainPEQDriver()
{
    DestroyAudioObject();
}

void cSideChainPEQDriver::Reset()
{
    GetSideChainPEQ()->LoadDefaults();
}

void cSideChainPEQDriver::SetRecallFilter(bool filtered)
{
    GetSideChainPEQ()->mRecallFilter = filtered;
}

cSideChainPEQNetObject* cSideChainPEQDriver::GetSideChainPEQ() const
{
    return static_cast<cSideChainPEQNetObject*>(mAudioObject);
}
