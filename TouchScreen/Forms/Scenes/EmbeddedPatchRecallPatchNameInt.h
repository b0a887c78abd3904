#pragma once

// Reads the name of one scene on one unit for the embedded-recall page: the
// scene manager of that unit is sought once, and every change of the current
// scene leads, on the next tick, to one header request. Messages and ticks on
// the syscall thread under the message-poll lock; SetCurrentScene on the GUI
// thread holding that lock. Replaced (deleted and made anew under the lock)
// whenever the page's unit changes.
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecall.h"

#include <QString>

class cEmbeddedRecallFormBackend;

class cEmbeddedPatchRecallPatchNameInt : public cSeekObject
{
public:
    static constexpr UWORD M_GET_SCENE_HEADER = 260;

    cEmbeddedPatchRecallPatchNameInt(const char* name, cEmbeddedRecallFormBackend* owner, const QString& unitName,
                                     nEmbeddedRecall::eBoxType boxType);
    ~cEmbeddedPatchRecallPatchNameInt() override;

    void FindPatchManager(const char* unitName);
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    void SetCurrentScene(UWORD scene);
    void ActionTick() override;
    void GetSceneHeader(UWORD scene);
    void EntrypointMessage(cJVNetMessage& message) override;

    bool IsFound() const { return mFound; }

private:
    void GotSceneHeader(const cJVNetMessage& message);

    cEmbeddedRecallFormBackend* mOwner;
    UWORD mSceneManagerConnection = kNoConnection;
    UWORD mSceneManagerHandle = kNoHandle;
    bool mFound = false;
    UWORD mCurrentScene = 0xFFFF;
    bool mPending = false;
    bool mRequestOutstanding = false;
    UWORD mRequestedScene = 0xFFFF;
    nEmbeddedRecall::eBoxType mBoxType;
};
