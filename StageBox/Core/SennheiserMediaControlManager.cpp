#include "StageBox/Core/SennheiserMediaControlManager.h"

cSennheiserMediaControlManager::cSennheiserMediaControlManager(cNonVolatileStorageManager& storage)
    : cNetObject(kName, kNumberOfParameters, false, false)
{
    if (!mStoredEnabled.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        *mStoredEnabled = 0;
        mStoredEnabled.WriteGuards();
    }
}

cSennheiserMediaControlManager::~cSennheiserMediaControlManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}
