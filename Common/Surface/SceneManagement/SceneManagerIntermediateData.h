#pragma once

// The net object through which a scene user talks to one scene manager (the
// engine's or the surface's): it finds the manager by name, keeps a copy of
// its 500 scene headers current, turns its owner's requests into the
// manager's messages, allows one answered request at a time (or a few
// whole-scene uploads, each answered in turn) and reports answers and notices
// to its owner. A manager that is not found is sought again on the next tick.
// Created by its owner under the message-poll lock and owned by it; messages
// reach it on the syscall thread; requests from other threads are made under
// the message-poll lock, which guards its members.
#include "Common/SceneHeader.h"
#include "Common/SceneManager.h"
#include "Common/Surface/SceneManagement/SceneManagerIntermediateDataParent.h"
#include "JVNet/Core/SeekObject.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class cSceneData;

class cSceneManagerIntermediateData : public cSeekObject
{
public:
    typedef nSceneDataTarget::eSceneDataTarget eSceneDataTarget;

    enum eState : UBYTE
    {
        STATE_IDLE = 0,
        STATE_GETTING_SCENE = 1,
        STATE_GETTING_SCENE_HEADER = 2,
        STATE_GETTING_SCENE_RECALL_FILTER = 3,
        STATE_STORING_SCENE = 4,
        STATE_SETTING_SCENE_AND_DATA = 5,
        STATE_UPDATING_SCENES = 6,
    };

    static constexpr UWORD kNumberOfParameters = 8;
    static constexpr UWORD kNumberOfScenes = 500;
    // Ticks (20 ms) a request may wait for the manager's next answer before it is given up as
    // failed, so that a manager that went silent never leaves the owner waiting.
    static constexpr int kRequestTimeOutTicks = 10 * 50;
    // Whole-scene uploads that may wait for their answers at once, so that the manager's disk
    // writes of one overlap the sending of the next; each is answered once its scene is durable.
    static constexpr UBYTE kUploadWindow = 8;
    // Parameters (method = PARAMETER_BASE + parameter).
    static constexpr UWORD HEADER_CHANGED = PARAMETER_BASE + 0;
    static constexpr UWORD RECALL_COMPLETE = PARAMETER_BASE + 1;
    static constexpr UWORD CURRENT_CROSS_FADE_TIME = PARAMETER_BASE + 2;
    static constexpr UWORD LAST_SCENE_RECALLED = PARAMETER_BASE + 3;
    static constexpr UWORD EMBEDDED_RECALL = PARAMETER_BASE + 4;
    static constexpr UWORD ACTION_QUEUE_LENGTH = PARAMETER_BASE + 5;
    static constexpr UWORD PREVIEW_MODE = PARAMETER_BASE + 6;
    static constexpr UWORD SCENE_UPDATE_SCOPE = PARAMETER_BASE + 7;

    // Seeks prefix + managerName and asks the system builder for the links to it.
    cSceneManagerIntermediateData(eSceneDataTarget target, cSceneManagerIntermediateDataParent* parent,
                                  const char* name, const char* prefix, const char* managerName);
    ~cSceneManagerIntermediateData() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    // Seeks the manager again while it has not been found.
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    // The manager's connection ended: a request under way fails at once and the manager is sought again.
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override;

    // ---- requests; see each one's conditions in the source
    void GetSceneHeader(UWORD scene);
    void GetSceneHeaders();
    // False, with nothing sent, unless idle and the manager has been found.
    bool PostGetScene(UWORD scene);
    void SceneStoreAll(UWORD scene);
    void Recall(UWORD scene);
    void SetSceneName(UWORD scene, const QString& text);
    void SetSceneDescription(UWORD scene, const QString& text);
    void DeleteScene(UWORD scene);
    void ResetLastSceneRecalled();
    void ResetUndoSceneNumber();
    void ToggleLock(UWORD scene);
    void UndoRecall();
    void Copy(UWORD scene);
    void Paste(UWORD scene);
    void PostGetRecallFilter(UWORD scene);
    void SendSceneHeader(const cSceneHeader& header);
    void SendSceneData(const cSceneData& data);
    void SetSceneUpdateMode(nSceneUpdate::eMode mode);
    void SetSceneUpdateScope(nSceneUpdate::eScope scope);
    void CopySceneRecallFilters(UWORD source, const QList<UWORD>& targets);
    void SetPreviewMode(bool on, bool keep);
    void DestroyDrivers();

    // ---- the header copy; a number of 500 or more gives the empty answer
    QByteArray GetSceneName(UWORD scene) const;
    QByteArray GetSceneDescription(UWORD scene) const;
    bool GetSceneExistsWithData(UWORD scene) const;
    bool GetSceneLocked(UWORD scene) const;
    bool GetSceneHasFilters(UWORD scene) const;
    bool GetSceneHasEmbeddedRecalls(UWORD scene) const;
    UWORD GetCrossFadeTime(UWORD scene) const;

    eState GetState() const { return mState; }
    // Another whole-scene upload may start before the earlier ones are answered: the first of them
    // was sent withOthers, fewer than kUploadWindow wait and none was refused.
    bool MayUploadAnother() const
    {
        return mState == STATE_SETTING_SCENE_AND_DATA && mSceneManagerFound && mUploadWindowOpen &&
               !mUploadRefused && mUploadsUnanswered < kUploadWindow;
    }
    bool IsSceneManagerFound() const { return mSceneManagerFound; }
    UWORD GetLastSceneRecalled() const { return mLastSceneRecalled; }
    void SetRoleID(UBYTE role) { mRoleID = role; }
    UBYTE GetRoleID() const { return mRoleID; }
    const QByteArray& GetSceneManagerName() const { return mSceneManagerName; }

    static const char* StateName(UBYTE state);

    // ---- the subclass's part
    virtual void GotSceneRecallFilter(cJVNetMessage& message) = 0;
    virtual void SceneGotInfo(cJVNetMessage& message) = 0;
    virtual void ExtractSceneHeader(cJVNetMessage& message) = 0;
    virtual void ExtractSceneFilter(cJVNetMessage& message) = 0;
    // The length part of a received scene: its data is reset, or the scene refused or complete.
    void ExtractSceneDataLength(cJVNetMessage& message);
    virtual void ExtractSceneData(cJVNetMessage& message) = 0;
    virtual void UpdateCrossfadeTime(UWORD) {}
    virtual void QueueCurrentSceneCrossfadeTime(cJVNetMessage&) {}

protected:
    // False, with the state trace, unless the client is in expected.
    bool InState(eState expected);
    void SetState(eState state)
    {
        mState = state;
        mTicksWaiting = 0;
    }
    // Idle and the manager found; otherwise false, traced.
    bool MaySend();
    // A scene's header copy as set on the manager: taken and no longer wanted.
    void TakeHeaderCopy(UWORD scene, const cSceneHeader& header);
    // The opening of a whole-scene upload, a real scene or the current settings, while the client is
    // free, or (withOthers, after a first sent withOthers) while MayUploadAnother: the header copy
    // taken, the start and the header sent. The owner hears SceneSet for each answer, in order;
    // the first refusal is told once, and the client is idle again when every upload is answered.
    // False when refused.
    bool StartSceneUpload(UWORD number, const cSceneHeader& header, bool withOthers);
    // A message to the manager with the client as its source.
    void SendToManager(UWORD method, const QByteArray& data, bool withSource = true);
    void SendToManager(cJVNetMessage& message, bool withSource = true);
    cSceneManagerIntermediateDataParent* Parent() const { return mParent; }
    eSceneDataTarget Target() const { return mTarget; }
    UWORD FilterSceneNumber() const { return mFilterSceneNumber; }
    cSceneHeader& HeaderCopy(UWORD scene) { return mSceneHeaders[scene]; }

    // The scene being received, and the two ends of its reception.
    virtual cSceneData& ReceivingSceneData() = 0;
    virtual void RefuseScene(const char* why) = 0;
    virtual void SceneComplete() = 0;

    UBYTE mReplyPart = 0;
    ULONG mDataLength = 0;
    ULONG mDataPosition = 0;

private:
    void FindSceneManager();
    void CreateAssignments();
    void TakeFetchedHeader(cJVNetMessage& message);
    void TakeHeaderChangeNotice(const cJVNetMessage& message);
    void TakeLastSceneReport(const cJVNetMessage& message, bool embedded);
    void TakeReply(cJVNetMessage& message);
    void TakeRefusal();
    // One upload's answer counted; true when it was the last awaited.
    bool UploadAnswered();
    // A request under way ends as failed: idle, and the owner hears of it as of a refusal.
    void FailRequest(const char* why);
    // Whether a request may go: idle (when asked), the manager found and the scene in range.
    bool MayRequest(bool idle, UWORD scene, UWORD limit);
    void SetLastSceneRecalled(UWORD scene, bool inform);
    void SendText(UWORD method, UWORD scene, const QString& text);

    eSceneDataTarget mTarget;
    cSceneManagerIntermediateDataParent* mParent;
    eState mState = STATE_IDLE;
    UWORD mSceneManagerConnectionID = 0xFFFF;
    UWORD mSceneManagerHandle = 0xFFFF;
    bool mSceneManagerFound = false;
    bool mHeaderWanted[kNumberOfScenes];
    UWORD mFilterSceneNumber = 0xFFFF;
    std::unique_ptr<cSceneHeader[]> mSceneHeaders;
    UWORD mHeaderSceneNumber = 0xFFFF;
    UWORD mStoringSceneNumber = 0xFFFF;
    UWORD mLastSceneRecalled = 0xFFFF;
    UBYTE mRoleID = 0;
    int mTicksWaiting = 0;
    // Whole-scene uploads sent and not yet answered, whether others may follow the first before its
    // answer, and whether one of them was refused.
    UBYTE mUploadsUnanswered = 0;
    bool mUploadWindowOpen = false;
    bool mUploadRefused = false;
    QByteArray mSceneManagerPrefix;
    QByteArray mSceneManagerName;
    QByteArray mClientName;
};
