#pragma once

// The surface's scene import: the scene file store of the import location and
// "Scene Import Manager" over it, answering the import's questions from the
// surface's scene manager intermediate and show file manager. Owned by the
// surface, created and destroyed under the message-poll lock.
#include "Surface/Core/ShowManagement/SceneImportManager.h"

#include <memory>

class cSurface;

class cSurfaceSceneImport : public cSceneImportSurface
{
public:
    explicit cSurfaceSceneImport(cSurface& surface);
    ~cSurfaceSceneImport() override;

    bool GetSceneLocked(UWORD scene) const override;
    bool HasShowFileManager() const override;
    bool ImportScene(UWORD target, cStageBoxScene& engine, cSurfaceScene& surface) override;

    cSceneImportManager& GetManager() { return *mManager; }

private:
    cSurface& mSurface;
    std::unique_ptr<cQRMSceneStorageManager> mStore;
    std::unique_ptr<cSceneImportManager> mManager;
};
