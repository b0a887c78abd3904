#pragma once

// Base of the scene stores: where one side of the system keeps its scenes,
// header, filters and data under a scene number. Owned by the scene
// manager's owner, which creates it before the scene manager and deletes it
// after; used on the syscall thread only.
#include "JVNet/Core/Types.h"

#include <vector>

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

    // While deferred, a save writes its scene beside the old one and makes nothing durable on its
    // own; reads of that number see the new scene. CommitDeferredSaves makes every outstanding
    // save durable at once and only then puts them in place, so that a stop or a failure at any
    // point leaves each scene whole, old or new. Many saves in a row (a show recall) cost one
    // pass instead of one flush each. A store without deferral keeps saving durably.
    virtual void SetSavesDeferred(bool) {}
    virtual bool HasDeferredSaves() const { return false; }
    // False, traced, when some outstanding save could not be put in place; each of those numbers
    // keeps its old scene and is added to lost, when given.
    virtual bool CommitDeferredSaves(std::vector<UWORD>* lost = nullptr)
    {
        (void)lost;
        return true;
    }
};
