#pragma once

// The touch screen's patching model: the console's send points (the signals
// a patch can take), its receive points (the outputs a patch feeds) and which
// send point each receive point and each input channel takes. It mirrors the
// channel mapper's 28 patch tables, one per target type, through two-way
// links that send the current tables at once. A task names one table entry
// and the source it is to take; PerformTasks applies tasks to the mirror and
// marks their tables, which the next action tick sends whole, once each
// however many entries changed. A table from the engine is applied and passed
// on to the other subscribers, never sent back.
// Made on the GUI thread under the message-poll lock by the UI manager
// holder; tables arrive and go on the syscall thread and are read from any
// thread. Lock order: the message-poll lock, then mMutex, then mNetworkMutex.
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoints.h"
#include "JVNet/Core/NetObject.h"

#include <QMutex>

#include <array>
#include <string>
#include <vector>

// One signal a patch can take.
class cAudioSendPoint
{
public:
    explicit cAudioSendPoint(const sAudioSource& source) : mSource(source) {}
    const sAudioSource& GetSource() const { return mSource; }

private:
    sAudioSource mSource;
};

class cAudioSendReceivePointManager;

// One output a patch can feed.
class cAudioReceivePoint
{
public:
    cAudioReceivePoint(const cAudioSendReceivePointManager* model, const sAudioTarget& target)
        : mModel(model), mTarget(target)
    {
    }
    const sAudioTarget& GetTarget() const { return mTarget; }
    // The send point patched to it: that of source type 17 (no source) when nothing is.
    const cAudioSendPoint* GetPatchedSendPoint() const;

private:
    const cAudioSendReceivePointManager* mModel;
    sAudioTarget mTarget;
};

// A patch waiting to be performed: entry mEntry of table mList takes mSource.
struct sAudioPatchTask
{
    static constexpr UBYTE kNoList = 255;
    UBYTE mList = kNoList;
    UWORD mEntry = 0;
    sAudioSource mSource;
    bool IsValid() const { return mList != kNoList; }
};

class cAudioSendReceivePointManager : public cNetObject
{
public:
    static constexpr const char* kName = "UI Audio Send Receive Point Manager";
    static constexpr const char* kMapperName = "Channel Mapper";
    static constexpr UWORD kFirstParameter = 0x1000;
    // One parameter per patch table, each the whole table of one target type.
    static constexpr int kNumberOfTables = 28;
    static constexpr UBYTE kInputChannels = 96;
    static constexpr UBYTE kVirtualTable = 1;
    // The virtual sound-check table also carries, for each of its 128 inputs, the input channel it records.
    static constexpr UWORD kVirtualInputs = 128;
    static constexpr UWORD kVirtualMessageLength = (kInputChannels + kVirtualInputs) * sAudioSource::kWireLength;

    struct sTable
    {
        UBYTE mTargetType;
        UWORD mEntries;
        UWORD mMapperParameter;
    };
    static const sTable kTables[kNumberOfTables];

    explicit cAudioSendReceivePointManager(const std::string& stageBoxPrefix);
    ~cAudioSendReceivePointManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    // Sends every table changed since the last tick, whole, in target-type order; never waits for a lock.
    void ActionTick() override;

    // Out of range: traced, and the point of source type 17 (no source) instead.
    const cAudioSendPoint* GetSendPoint(UBYTE sourceType, UWORD number) const;
    // Out of range: traced, and the point of target type 0 (no target) instead.
    const cAudioReceivePoint* GetReceivePoint(UBYTE targetType, UWORD number) const;
    static int GetNumberOfSendPoints(UBYTE sourceType) { return nAudioSendReceivePoints::GetNumberOfSendPoints(sourceType); }
    static int GetNumberOfReceivePoints(UBYTE targetType)
    {
        return nAudioSendReceivePoints::GetNumberOfReceivePoints(targetType);
    }

    // The send point patched to a target of any table, an input channel or its virtual sound-check input.
    const cAudioSendPoint* GetPatchedSendPoint(const sAudioTarget& target) const;
    const cAudioSendPoint* GetInputSource(UBYTE channel) const;
    const cAudioSendPoint* GetVirtualInputSource(UBYTE channel) const;

    // A target the mapper keeps no table for, or out of range, gives an invalid task (traced).
    sAudioPatchTask CreateTaskSetTargetToHaveSource(UBYTE targetType, UWORD targetNumber, UBYTE sourceType,
                                                    UWORD sourceNumber) const;
    sAudioPatchTask CreateInputTask(UBYTE channel, const cAudioSendPoint* source) const;
    sAudioPatchTask CreateVirtualInputTask(UBYTE channel, const cAudioSendPoint* source) const;
    // Invalid tasks are skipped. Any thread but the message thread: the tables changed go on the next tick.
    void PerformTask(const sAudioPatchTask& task);
    void PerformTasks(const std::vector<sAudioPatchTask>& tasks);

    // The table a target type's patch travels in, -1 for none.
    static int TableOfTarget(UBYTE targetType);

private:
    void CreateAssignments();
    const cAudioSendPoint* PatchedPoint(UBYTE table, UWORD entry) const;
    sAudioPatchTask MakeTask(UBYTE table, UWORD entry, const cAudioSendPoint* source) const;
    // Caller holds mMutex.
    void FillMessage(cJVNetMessage& message, UBYTE table) const;
    void NewAudioPatch(const cJVNetMessage& message, UBYTE table);
    static UWORD MessageLength(UBYTE table);

    std::string mStageBoxPrefix;
    std::array<std::vector<cAudioSendPoint>, nAudioSendReceivePoints::kNumberOfSourceTypes> mSendPoints;
    std::array<std::vector<cAudioReceivePoint>, nAudioSendReceivePoints::kNumberOfTargetTypes> mReceivePoints;
    // Guards the patch. Taken before mNetworkMutex.
    mutable QMutex mMutex;
    std::array<std::vector<sAudioSource>, kNumberOfTables> mPatch;
    // Guards the tables waiting to go.
    QMutex mNetworkMutex;
    bool mSendPending = false;
    std::array<bool, kNumberOfTables> mDirty{};
    // The net object's own outgoing message; message thread.
    cJVNetMessage mMessage;
};
