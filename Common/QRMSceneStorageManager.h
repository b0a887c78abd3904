#pragma once

// The scene file store of one storage location: the surface's scenes, the
// engine's, or those of a show being imported, one file per scene in the
// location's folder of the data folder. So far it knows its location and
// holds no scene: the scene files come with the engine's and the surface's
// scene managers. Owned by the engine box, the
// surface or the scene import, which create it before their scene manager and
// delete it after; syscall thread only; no lock.
#include "Common/SceneStorageManagerBase.h"
#include "JVNet/Core/Types.h"

class cQRMSceneStorageManager : public cSceneStorageManagerBase
{
public:
    enum eStorageLocation : SLONG
    {
        SURFACE_SCENES = 0,
        STAGEBOX_SCENES = 1,
        SCENE_IMPORT = 2,
    };

    explicit cQRMSceneStorageManager(eStorageLocation location) : mLocation(location) {}

    eStorageLocation GetStorageLocation() const { return mLocation; }

    // Nothing is kept yet: saving and loading report false.
    bool SaveScene(UWORD number, cScene& scene) override;
    bool LoadScene(UWORD number, cScene& scene) override;
    bool LoadSceneHeader(UWORD number, cSceneHeader& header) override;
    void DeleteScene(UWORD) override {}

private:
    const eStorageLocation mLocation;
};
