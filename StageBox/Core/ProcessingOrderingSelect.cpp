/*
 * Ties the stored order flag to the hardware: the base class keeps the value, and ApplyFlag hands
 * the current choice to the driver, which writes the processor's bit.
 */
#include "StageBox/Core/ProcessingOrderingSelect.h"

#include "StageBox/Core/ProcessingOrderingSelectDriver.h"

cProcessingOrderingSelect::cProcessingOrderingSelect(const char* name, cProcessingOrderingSelectDriver* driver,
                                                     cNonVolatileStorageManager& storage)
    : cStoredFlagNetObject(name, {kPEQBeforeCompressorParameter, PROCESSING_ORDERING_SELECT_VERSION, true,
                                  "Processing Order Select Version Mismatch", false}),
      mDriver(driver)
{
    TakeStorage(storage, SENTINEL_BEGINNING, SENTINEL_END);
}

void cProcessingOrderingSelect::ApplyFlag()
{
    // Without a driver the flag is kept but not written.
    if (mDriver != nullptr)
    {
        mDriver->SetPEQComp(IsPEQBeforeCompressor());
    }
}
