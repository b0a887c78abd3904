#include "StageBox/Core/ExternalDeviceManager.h"

cExternalDeviceManager::cExternalDeviceManager(cNonVolatileStorageManager& storage)
    : cNetObject(kName, kNumberOfParameters, false, false)
{
    if (!mStoredSettings.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        (*mStoredSettings)[kSystemActive] = 0;
        mStoredSettings.WriteGuards();
    }
}

cExternalDeviceManager::~cExternalDeviceManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}
