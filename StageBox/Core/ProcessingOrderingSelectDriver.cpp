/*
 * Links one input's order switch to the processor: the switch calls SetPEQComp to write its flag,
 * while Reset and SetRecallFilter act on the switch.
 */
#include "StageBox/Core/ProcessingOrderingSelectDriver.h"

#include "StageBox/Core/FPGAAudioProc.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/ProcessingCallRecorder.h"
#include "StageBox/Core/ProcessingOrderingSelect.h"

cProcessingOrderingSelectDriver::cProcessingOrderingSelectDriver(const char* name,
                                                                 cNonVolatileStorageManager& storage,
                                                                 cFPGAAudioProc* processor,
                                                                 const sInputFlagAddressList* flagAddresses,
                                                                 UWORD input)
    : mProcessor(processor), mFlagAddresses(flagAddresses), mFlagWordIndex(input)
{
    // The initialiser list has already filled what SetPEQComp reads, should the switch call back
    // while it is being built.
    mAudioObject = new cProcessingOrderingSelect(name, this, storage);
}

cProcessingOrderingSelectDriver::~cProcessingOrderingSelectDriver()
{
    // The switch points back to this driver, so it goes while the driver's members still exist.
    DestroyAudioObject();
}

void cProcessingOrderingSelectDriver::Reset()
{
    cProcessingCallRecorder::Record(GetProcessingOrderingSelect()->GetName(), PROCESSING_CALL_DEFAULTS);
    GetProcessingOrderingSelect()->LoadDefaults();
}

void cProcessingOrderingSelectDriver::SetPEQComp(bool peqFirst)
{
    if (mProcessor != nullptr && mFlagAddresses != nullptr)
    {
        // Input 3 writes word 3; the index is narrowed to a byte, so it must stay below 256.
        mProcessor->SetFlagMemory(UBYTE(mFlagWordIndex), mFlagAddresses->mAddress[2], peqFirst);
    }
}

void cProcessingOrderingSelectDriver::SetRecallFilter(bool filtered)
{
    GetProcessingOrderingSelect()->mRecallFilter = filtered;
}

cProcessingOrderingSelect* cProcessingOrderingSelectDriver::GetProcessingOrderingSelect() const
{
    return static_cast<cProcessingOrderingSelect*>(mAudioObject);
}
