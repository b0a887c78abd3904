#pragma once

// Base of the scene stores: where one side of the system keeps its scenes,
// header, filters and data under a scene number. Owned by the scene
// manager's owner, which creates it before the scene manager and deletes it
// after; used on the syscall thread only, its disk worker apart.
#include "JVNet/Core/Types.h"

#include <functional>
#include <vector>

class cScene;
class cSceneHeader;

// One deferred save as the disk worker finished it.
struct sFinishedSave
{
    ULONG mSequence = 0;
    UWORD mNumber = 0;
    // False: traced; the number may keep what it held before.
    bool mDurable = false;
};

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

    // While deferred, a save returns at once and its file is written, made durable and put in place
    // on the store's disk worker, in the order of the saves; reads of that number see the new scene
    // at once. A stop or a failure at any point leaves each scene whole, old or new. A store without
    // deferral saves durably before it returns.
    virtual void SetSavesDeferred(bool) {}
    // The sequence number of the last deferred save or removal handed to the worker; 0 for none.
    virtual ULONG LastDeferredSave() const { return 0; }
    // The deferred saves finished since the last call, in order: durable, or traced and lost.
    virtual void TakeFinishedSaves(std::vector<sFinishedSave>& into) { (void)into; }
    // The net object sent the file worker's work-done note (cJVNetFileWorker) after each run of
    // finished saves; kNoHandle for none. Once this returns, no note goes to an earlier handle.
    virtual void SetFinishedNoteHandle(UWORD handle) { (void)handle; }
    virtual bool HasDeferredSaves() const { return false; }
    // Waits until every outstanding save is finished (they stay for TakeFinishedSaves); never under
    // the message-poll lock (traced there). False,
    // traced, when some not yet taken could not be made durable; each of those numbers is added
    // to lost, when given.
    virtual bool CommitDeferredSaves(std::vector<UWORD>* lost = nullptr)
    {
        (void)lost;
        return true;
    }

    // The store is the only writer of its folder: it keeps what it reads and saves, and PrepareRead
    // has its worker read what it does not know. Off (the start), every load reads the file.
    virtual void SetReadsOnWorker(bool on) { (void)on; }
    // True when the number's scene (whole, or only its header) reads from memory. Otherwise its
    // file is read on the store's disk worker, whose work-done note (as for saves) tells when it
    // is in; the note's owner asks again then. A store without a worker reads at once (true).
    virtual bool PrepareRead(UWORD number, bool whole)
    {
        (void)number;
        (void)whole;
        return true;
    }
};
