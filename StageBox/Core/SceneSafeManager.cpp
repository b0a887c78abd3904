#include "StageBox/Core/SceneSafeManager.h"

cSceneSafeManager::cSceneSafeManager(const char* name, cNonVolatileStorageManager&)
    : cNetObject(name, kNumberOfParameters, false, false)
{
    mSafes.Reset();
}

cSceneSafeManager::~cSceneSafeManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSceneSafeManager::NewMixerConfiguration() {}
