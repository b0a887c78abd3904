#include "StageBox/Core/RoleManager.h"

#include "StageBox/Core/SceneSafeManager.h"

#include <cstdio>
#include <cstring>

cRoleManager::cRoleManager(cNonVolatileStorageManager& storage) : cNetObject(kName, kNumberOfParameters, false, false)
{
    if (mStoredProfiles.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        ResetProfile(0);
    }
    else
    {
        for (UBYTE role = 0; role < kNumberOfRoles; ++role)
        {
            ResetProfile(role);
        }
        mStoredProfiles.WriteGuards();
    }
    // After the profiles, in this order, so each set finds its storage in the same place.
    for (UBYTE index = 0; index < kNumberOfRoles; ++index)
    {
        char name[40];
        snprintf(name, sizeof(name), cSceneSafeManager::kRoleNameFormat, index + 1);
        mRoleSceneSafes[index] = std::make_unique<cSceneSafeManager>(name, storage);
    }
}

cRoleManager::~cRoleManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
    for (std::unique_ptr<cSceneSafeManager>& safes : mRoleSceneSafes)
    {
        safes.reset();
    }
}

void cRoleManager::ResetProfile(UBYTE role)
{
    sStoredRoleProfile& stored = (*mStoredProfiles)[role];
    stored.mStartScene.Write(sRoleProfile::kDefaultStartScene);
    stored.mEndScene.Write(sRoleProfile::kDefaultEndScene);
    memset(stored.mRoleName, 0, sizeof(stored.mRoleName));
}

sRoleProfile cRoleManager::GetRoleProfile(UBYTE role) const
{
    sRoleProfile profile;
    if (role >= kNumberOfRoles)
    {
        return profile;
    }
    const sStoredRoleProfile& stored = (*mStoredProfiles)[role];
    profile.mStartScene = stored.mStartScene.Read();
    profile.mEndScene = stored.mEndScene.Read();
    // A stored name without its NUL is read no further than the name's length.
    char name[sizeof(stored.mRoleName) + 1] = {};
    memcpy(name, stored.mRoleName, sizeof(stored.mRoleName));
    profile.SetRoleName(name);
    return profile;
}

void cRoleManager::NewMixerConfiguration()
{
    for (std::unique_ptr<cSceneSafeManager>& safes : mRoleSceneSafes)
    {
        safes->NewMixerConfiguration();
    }
}

cSceneSafeManager* cRoleManager::GetRoleSceneSafeManager(UBYTE index) const
{
    return index < kNumberOfRoles ? mRoleSceneSafes[index].get() : nullptr;
}
