#include "StageBox/Core/UserProfileManager.h"

cUserProfileManager::cUserProfileManager(bool) : cNetObject(kName, kNumberOfParameters, false, false) {}

cUserProfileManager::~cUserProfileManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}
