#include "StageBox/Core/PlaybackManager.h"

cPlaybackManager::cPlaybackManager(cNonVolatileStorageManager& storage)
    : cNetObject(kName, kNumberOfParameters, true, false)
{
    if (!mStoredMode.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        *mStoredMode = kDefaultPlaylistMode;
        mStoredMode.WriteGuards();
    }
}

cPlaybackManager::~cPlaybackManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cPlaybackManager::ActionTick() {}
