#pragma once

// One embedded scene recall under way: it seeks the target unit's scene
// manager, waits out the delay in action ticks, sends the recall once and is
// then done; its owner, "Embedded Scene Recall", deletes it on its next tick.
// Created and deleted by that owner on the syscall thread (or under the
// message-poll lock); runs on the syscall thread only; no lock.
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"

#include <QHostAddress>

// The kind of unit a recall goes to.
enum eBoxType : UBYTE
{
    BOX_TYPE_LOCAL = 0,
    BOX_TYPE_QRM = 1,
    BOX_TYPE_TRELON = 2,
    BOX_TYPE_PELLIX = 3,
    BOX_TYPE_NOT_FOUND = 4,
};

class cEmbeddedPatchRecallWorker : public cSeekObject
{
public:
    static constexpr const char* kNameFormat = "Embedded Scene Recall Worker %02d";
    static constexpr const char* kSceneManagerName = "StageBox Scene Manager";
    static constexpr const char* kUnitSceneManagerName = "Unit Scene Manager";
    // Scene managers take an embedded recall for role r as this method plus r.
    static constexpr UWORD kEmbeddedRecallMethod = 0x1006;
    static constexpr UWORD kPellixRecallMethod = 0x1002;
    static constexpr UBYTE kNumberOfRoles = 5;

    // delay in 1/256 s. Starts the search at once.
    cEmbeddedPatchRecallWorker(const char* name, const QHostAddress& target, eBoxType boxType, UWORD scene,
                               UBYTE roleID, UWORD delay);
    ~cEmbeddedPatchRecallWorker() override;

    void ActionTick() override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    void FindPatchManager();

    bool IsDone() const { return mDone; }
    UWORD GetDelayCount() const { return mDelayCount; }

    // The method a recall for the role takes to a unit of the kind; false, traced, when none does.
    static bool RecallMethod(eBoxType boxType, UBYTE roleID, UWORD& method);
    // The action ticks of 20 ms a delay in 1/256 s waits, fractions dropped.
    static UWORD DelayInTicks(UWORD delay) { return UWORD(ULONG(delay) * 50 / 256); }

private:
    void SendRecall();

    QHostAddress mTarget;
    eBoxType mBoxType;
    UWORD mScene;
    UBYTE mRoleID;
    UWORD mDelayCount;
    bool mDone = false;
    UWORD mFoundConnectionId = kNoConnection;
    UWORD mFoundHandle = kNoHandle;
};
