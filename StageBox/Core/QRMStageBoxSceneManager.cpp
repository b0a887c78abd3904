#include "StageBox/Core/QRMStageBoxSceneManager.h"

#include "Common/QRMSceneStorageManager.h"
#include "JVNet/Core/Trace.h"

cQRMStageBoxSceneManager::cQRMStageBoxSceneManager(const char* name, cVXBox* box, cQRMSceneStorageManager* storage)
    : cSceneManager(name, storage, kSeekCacheSize), mBox(box)
{
    for (UWORD& scene : mLastEmbeddedScene)
    {
        scene = kNoScene;
    }
}

cQRMStageBoxSceneManager::~cQRMStageBoxSceneManager() = default;

QString cQRMStageBoxSceneManager::GetSceneName(UWORD) const
{
    return QString();
}

void cQRMStageBoxSceneManager::NewMixerConfiguration(bool) {}

void cQRMStageBoxSceneManager::NewInputStereoConfiguration() {}

void cQRMStageBoxSceneManager::SetLastEmbeddedSceneNumberRecalled(UBYTE role, UWORD scene)
{
    if (role >= kNumberOfRoles)
    {
        DEBUG_ERR_TRACE("Invalid Role %d", role);
        return;
    }
    mLastEmbeddedScene[role] = scene;
    mLastEmbeddedRole = role;
}

UWORD cQRMStageBoxSceneManager::GetLastEmbeddedSceneNumberRecalled(UBYTE role) const
{
    return role < kNumberOfRoles ? mLastEmbeddedScene[role] : kNoScene;
}

UWORD cQRMStageBoxSceneManager::GetLastEmbeddedSceneNumberRecalled() const
{
    return mLastEmbeddedScene[mLastEmbeddedRole];
}
