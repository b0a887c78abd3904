#pragma once

// Base of the scene stores: where one side of the system keeps its scenes.
// Saving, loading and deleting scenes come with the scene records. Owned by
// the scene manager's owner, which creates it before the scene manager and
// deletes it after; used on the syscall thread only.
class cSceneStorageManagerBase
{
public:
    cSceneStorageManagerBase() = default;
    virtual ~cSceneStorageManagerBase() = default;

    cSceneStorageManagerBase(const cSceneStorageManagerBase&) = delete;
    cSceneStorageManagerBase& operator=(const cSceneStorageManagerBase&) = delete;
};
