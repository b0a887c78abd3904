#include "StageBox/Core/AESModeSelector.h"

#include "StageBox/Core/AESModeSelectorDriver.h"

cAESModeSelector::cAESModeSelector(cNonVolatileStorageManager& storage, cAESModeSelectorDriver* driver)
    : cNetObject(kName, kNumberOfParameters, false, false), mDriver(driver)
{
    if (!mStoredMode.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        mStoredMode->Write(AES_MODE_0);
        mStoredMode.WriteGuards();
    }
    if (mDriver != nullptr)
    {
        mDriver->SetAESModeConfigByte(eAESMode(GetAESMode()));
    }
}

cAESModeSelector::~cAESModeSelector()
{
    if (IsRegistered())
    {
        Unregister();
    }
}
