/*
 * Builds an import manager over its own scene store and answers that manager's questions by asking
 * the surface anew each time. Nothing from the surface but the reference is kept, so its parts may
 * be absent at any call.
 */
#include "Surface/Core/ShowManagement/SurfaceSceneImport.h"

#include "Common/QRMSceneStorageManager.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/SceneManagement/SceneManagerIntermediate.h"
#include "Surface/Core/Surface.h"

cSurfaceSceneImport::cSurfaceSceneImport(cSurface& surface)
    : mSurface(surface),
      mStore(std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::SCENE_IMPORT)),
      mManager(std::make_unique<cSceneImportManager>(mStore.get(), this))
{
}

cSurfaceSceneImport::~cSurfaceSceneImport()
{
    // The manager holds a plain pointer to the store, so it has to go first.
    mManager.reset();
    mStore.reset();
}

bool cSurfaceSceneImport::GetSceneLocked(UWORD scene) const
{
    const cSceneManagerIntermediate* const intermediate = mSurface.GetSceneManagerIntermediate();
    // Without an intermediate the scene counts as not locked; ImportScene then refuses by itself.
    return intermediate != nullptr && intermediate->GetSceneLocked(scene);
}

bool cSurfaceSceneImport::HasShowFileManager() const
{
    return mSurface.GetShowFileManager() != nullptr;
}

bool cSurfaceSceneImport::ImportScene(UWORD target, cStageBoxScene& engine, cSurfaceScene& surface)
{
    cSceneManagerIntermediate* const intermediate = mSurface.GetSceneManagerIntermediate();
    if (intermediate == nullptr)
    {
        DEBUG_ERR_TRACE("Scene import into %d: no scene manager intermediate", target);
        return false;
    }
    return intermediate->ImportScene(target, engine, surface);
}
