#include "StageBox/Core/LastShowRecalledManager.h"

cLastShowRecalledManager::cLastShowRecalledManager() : cNetObject(kName, kNumberOfParameters, false, false) {}

cLastShowRecalledManager::~cLastShowRecalledManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}
