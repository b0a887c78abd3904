#pragma once

// Base of the scene stores: where one side of the system keeps its scenes,
// header, filters and data under a scene number. Owned by the scene
// manager's owner, which creates it before the scene manager and deletes it
// after; used on the syscall thread only.
#include "JVNet/Core/Types.h"

class cScene;
class cSceneHeader;

class cSceneStorageManagerBase
{
public:
    cSceneStorageManagerBase() = default;
    virtual ~cSceneStorageManagerBase() = default;

    cSceneStorageManagerBase(const cSceneStorageManagerBase&) = delete;
    cSceneStorageManagerBase& operator=(const cSceneStorageManagerBase&) = delete;

    // Scenes 0..499, the copy buffer and the loopback scene; the current
    // settings, undo, update-base and preview numbers store nothing (true).
    // False when the scene could not be stored.
    virtual bool SaveScene(UWORD number, cScene& scene) = 0;
    virtual bool LoadScene(UWORD number, cScene& scene) = 0;
    // A scene not held gives a reset header and false.
    virtual bool LoadSceneHeader(UWORD number, cSceneHeader& header) = 0;
    virtual void DeleteScene(UWORD number) = 0;
};
