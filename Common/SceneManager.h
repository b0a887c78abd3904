#pragma once

// The scene manager of one side of the system (engine or surface): the net
// object that stores, recalls and names that side's scenes. So far it takes
// the embedded scene recalls of the five roles (parameters 6 to 10), which its
// side records and announces on parameter 14; storing and recalling scenes
// come with the scene records. It also holds the cross-fade length that the
// mixers' fades read. Created by its side's owner under the message-poll lock
// and owned by it; messages reach it on the syscall thread; no lock. The
// store must outlive it.
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"

class cJVNetMessage;
class cSceneStorageManagerBase;

// Frames of 20 ms over which a recalled scene's levels and pans move; 0 means
// at once. A scene recall sets it, a scene-store update sets it to 0. Read and
// written on the syscall thread only.
extern UWORD gCrossFadeTimeInFrames;

class cSceneManager : public cSeekObject
{
public:
    static constexpr UWORD kNumberOfParameters = 21;
    static constexpr UBYTE kNumberOfRoles = 5;

    // Parameters (method = PARAMETER_BASE + parameter); the role is added to the first two.
    static constexpr UWORD RECALL_SCENE = PARAMETER_BASE + 0;           // UWORD scene
    static constexpr UWORD EMBEDDED_RECALL_SCENE = PARAMETER_BASE + 6;  // UWORD scene
    static constexpr UWORD RECALL_COMPLETE = PARAMETER_BASE + 11;       // UWORD scene
    static constexpr UWORD SCENE_HEADER_CHANGED = PARAMETER_BASE + 12;  // UWORD scene
    static constexpr UWORD LAST_SCENE_RECALLED = PARAMETER_BASE + 13;   // UWORD scene, UBYTE role
    static constexpr UWORD EMBEDDED_RECALL_STARTED = PARAMETER_BASE + 14; // UWORD scene, UBYTE role

    // Sets gCrossFadeTimeInFrames to 0.
    cSceneManager(const char* name, cSceneStorageManagerBase* storage, UWORD seekCacheSize);
    ~cSceneManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // Registered for ticks; no recall cross-fades yet, so a tick has nothing to step.
    void ActionTick() override {}
    // Nothing is sought yet.
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    // The side records an embedded recall of scene by role.
    virtual void SetLastEmbeddedSceneNumberRecalled(UBYTE role, UWORD scene) = 0;

    // Tells the subscribers that a scene's header (name, description, lock, fade) changed.
    void InformSceneHeaderChanged(UWORD scene);

protected:
    cSceneStorageManagerBase* GetStorage() const { return mStorage; }

private:
    // An embedded recall request: a scene word for one role.
    void EmbeddedSceneRecall(const cJVNetMessage& message);

    cSceneStorageManagerBase* mStorage;
};
