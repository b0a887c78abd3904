#include "StageBox/Core/ProcessingOrderingSelectDriver.h"

#include "StageBox/Core/ProcessingOrderingSelect.h"

cProcessingOrderingSelectDriver::cProcessingOrderingSelectDriver(const char* name,
                                                                 cNonVolatileStorageManager& storage,
                                                                 cFPGAAudioProc* processor,
                                                                 const sInputFlagAddressList* flagAddresses,
                                                                 UWORD input)
    : mProcessor(processor), mFlagAddresses(flagAddresses), mFlagWordIndex(input)
{
    mAudioObject = new cProcessingOrderingSelect(name, this, storage);
}

cProcessingOrderingSelectDriver::~cProcessingOrderingSelectDriver()
{
    DestroyAudioObject();
}

void cProcessingOrderingSelectDriver::Reset()
{
    GetProcessingOrderingSelect()->LoadDefaults();
}

void cProcessingOrderingSelectDriver::SetRecallFilter(bool filtered)
{
    GetProcessingOrderingSelect()->mRecallFilter = filtered;
}

cProcessingOrderingSelect* cProcessingOrderingSelectDriver::GetProcessingOrderingSelect() const
{
    return static_cast<cProcessingOrderingSelect*>(mAudioObject);
}
