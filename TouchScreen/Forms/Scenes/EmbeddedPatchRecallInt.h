#pragma once

// The embedded-recall page's link to this unit's "Embedded Scene Recall" and
// "StageBox Scene Manager": it fetches the host scene when asked to refresh
// it and hands it to its owner, stores a new embedded recall and deletes one.
// Messages and ticks arrive on the syscall thread under the message-poll lock;
// the owner calls the setters and senders on the GUI thread holding that lock.
// Created and deleted by the owner under the lock.
#include "Common/StageBox/StageBoxScene.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"

#include <QString>

#include <memory>

class cEmbeddedRecallFormBackend;

class cEmbeddedPatchRecallInt : public cSeekObject
{
public:
    static constexpr UWORD M_SET_SETTINGS = 256;
    static constexpr UWORD M_ADD_OBJECT_TO_SCENE = 256;
    static constexpr UWORD M_GET_SCENE = 261;
    static constexpr UWORD M_DELETE_EMBEDDED_RECALL = 266;
    // Header, eight filter parts, then the data length.
    static constexpr UBYTE kLengthStep = 9;

    cEmbeddedPatchRecallInt(const char* name, cEmbeddedRecallFormBackend* owner);
    ~cEmbeddedPatchRecallInt() override;

    void FindEmbeddedPatchRecall();
    void FindPatchManager();
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;

    // Poll lock held: the host scene, fetched on the next tick.
    void ClearCurrentPatch(UWORD scene);
    void GetScene(UWORD scene);
    void PatchDoesNotExist();
    // Poll lock held; nothing is sent while either object is not found.
    void storeEmbeddedRecall(int hostScene, const QString& unitName, int targetScene, int delay);
    void DeleteEmbeddedPatchRecall(int hostScene, int index);
    void SetRefreshWanted() { mRefreshWanted = true; }

    bool IsFound() const { return mFoundEmbeddedPatchRecall && mFoundSceneManager; }
    bool IsWaitingForAddObject() const { return mWaitingForAddObjectToPatch; }
    // A fetch of the host scene is wanted or under way. Poll lock held.
    bool IsFetching() const { return mRefreshWanted || mWaitingForScene; }

private:
    void SceneGotInfo(const cJVNetMessage& message);
    void ExtractSceneHeader(const cJVNetMessage& message);
    void ExtractSceneFilter(const cJVNetMessage& message);
    void ExtractSceneDataLength(const cJVNetMessage& message);
    void ExtractSceneData(const cJVNetMessage& message);
    void EndFetch();
    void Send(UWORD connection, UWORD handle, UWORD method, cJVNetMessage& message);

    cEmbeddedRecallFormBackend* mOwner;
    UWORD mRecallConnection = kNoConnection;
    UWORD mRecallHandle = kNoHandle;
    UWORD mSceneManagerConnection = kNoConnection;
    UWORD mSceneManagerHandle = kNoHandle;
    bool mFoundEmbeddedPatchRecall = false;
    bool mFoundSceneManager = false;
    bool mWaitingForScene = false;
    bool mWaitingForAddObjectToPatch = false;
    UWORD mHostScene = 0xFFFF;
    bool mRefreshWanted = false;
    UBYTE mReplyCounter = 0;
    ULONG mReceived = 0;
    ULONG mDataLength = 0;
    // On the heap: a scene is large.
    std::unique_ptr<cStageBoxScene> mScene;
};
