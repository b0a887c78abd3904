#pragma once

// The touch screen's patch bay: every send point (a place that can deliver
// audio) and every receive point (a place that can take it), created once,
// and which send point feeds each receive point. The patch changes only by
// tasks, each performed in an operation under the point mutex: the tasks
// run, the parents that own changed points validate and correct the result
// (channels, PAFL objects, FX units, sockets, then dynamics units), the
// changed target types are marked for the network and, once the outermost of
// nested operations ends, one change event goes to the points and parents
// after the lock is released. It mirrors the channel mapper's 28 patch
// tables through two-way links that send the current tables at once; the
// next action tick sends each marked table whole. A table from the engine is
// applied the same way, passed on to the other subscribers and never sent
// back.
// Made on the GUI thread under the message-poll lock by the UI manager
// holder; tables arrive and go on the syscall thread. The change event of an
// operation run off the GUI thread is delivered on the GUI thread, so point
// lists QML sees change there only and no parent that went is called.
// Lock order: the message-poll lock, then mPointMutex, then a send point's
// list mutex, mNetworkMutex or the locks the stereo queries take to read
// their configurations. ActionTick takes mNetworkMutex first and only
// tries mPointMutex.
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoints.h"
#include "JVNet/Core/NetObject.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class cAudioSendReceivePointManager : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* mutedSendPoints READ GetMutedSendPoints CONSTANT)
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

    typedef sAudioPatchTask sASRPMTask;
    // What one operation changed, delivered once after the point mutex is released.
    struct sASRPMChangeEvent
    {
        QList<cAudioReceivePoint*> mReceivePoints;
        QList<cAudioSendPoint*> mSendPoints;
        QList<cAudioSendPointParent*> mSendPointParents;
        QList<cAudioReceivePointParent*> mReceivePointParents;
        bool IsEmpty() const
        {
            return mReceivePoints.isEmpty() && mSendPoints.isEmpty() && mSendPointParents.isEmpty() &&
                   mReceivePointParents.isEmpty();
        }
    };

    // Whether the tables link to the engine's channel mapper as the model is built, or when its
    // owner calls CreateAssignments once the model's readers are in place.
    enum eLinking
    {
        LINK_AT_ONCE,
        LINK_LATER
    };

    explicit cAudioSendReceivePointManager(const std::string& stageBoxPrefix, QObject* parent = nullptr,
                                           eLinking linking = LINK_AT_ONCE);
    ~cAudioSendReceivePointManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    // Sends every table changed since the last tick, whole, in target-type order; never waits for a lock.
    void ActionTick() override;
    void DestroyDrivers() { Unregister(); }
    // Queues the tables' links to the channel mapper; once per model.
    void CreateAssignments();

    // Any thread. Out of range: traced, and the muted send point (source type 17) instead.
    cAudioSendPoint* GetSendPoint(UBYTE sourceType, UWORD number) const;
    cAudioSendPoint* GetSendPoint(const sAudioSource& source) const
    {
        return GetSendPoint(source.mSourceType, source.mSourceNumber);
    }
    // Any thread. Out of range: traced, and the unassigned receive point (target type 0) instead.
    cAudioReceivePoint* GetReceivePoint(UBYTE targetType, UWORD number) const;
    cAudioReceivePoint* GetReceivePoint(const sAudioTarget& target) const
    {
        return GetReceivePoint(target.mTargetType, target.mTargetNumber);
    }
    cAudioSendPoint* GetMutedSendPoint() const { return mMutedSendPoint; }
    cAudioReceivePoint* GetUnassignedReceivePoint() const { return mUnassignedReceivePoint; }
    static int GetNumberOfSendPoints(UBYTE sourceType) { return nAudioSendReceivePoints::GetNumberOfSendPoints(sourceType); }
    static int GetNumberOfReceivePoints(UBYTE targetType)
    {
        return nAudioSendReceivePoints::GetNumberOfReceivePoints(targetType);
    }
    QQmlObjectListModel<cSendPointHolder>* GetMutedSendPoints() const { return mMutedSendPoints; }

    // The send point patched to a target, an input channel or its virtual sound-check input.
    const cAudioSendPoint* GetPatchedSendPoint(const sAudioTarget& target) const;
    const cAudioSendPoint* GetInputSource(UBYTE channel) const;
    const cAudioSendPoint* GetVirtualInputSource(UBYTE channel) const;

    // Bad numbers give the lookups' points. A target the mapper keeps no table for is patched here only.
    sASRPMTask CreateTaskSetTargetToHaveSource(UBYTE targetType, UWORD targetNumber, UBYTE sourceType,
                                               UWORD sourceNumber) const;
    sASRPMTask CreateTaskUnassignReceivePoint(UBYTE targetType, UWORD targetNumber) const;
    sASRPMTask CreateTaskUnassignSendPoint(UBYTE sourceType, UWORD sourceNumber) const;
    sASRPMTask CreateInputTask(UBYTE channel, const cAudioSendPoint* source) const;
    sASRPMTask CreateVirtualInputTask(UBYTE channel, const cAudioSendPoint* source) const;
    // Not on the message thread: performs the tasks in order in one operation.
    void PerformTask(const sASRPMTask& task);
    void PerformTasks(const QList<sASRPMTask>& tasks);
    void PerformTasks(const std::vector<sASRPMTask>& tasks);
    void PerformTasks(std::initializer_list<sASRPMTask> tasks) { PerformTasks(QList<sASRPMTask>(tasks)); }
    void PerformTaskSetTargetToHaveSource(UBYTE targetType, UWORD targetNumber, UBYTE sourceType,
                                          UWORD sourceNumber);
    void PerformTaskSetTargetToHaveSource(const cAudioReceivePoint* target, const cAudioSendPoint* source);
    void PerformTaskUnassignReceivePoint(UBYTE targetType, UWORD targetNumber);
    void PerformTaskUnassignSendPoint(UBYTE sourceType, UWORD sourceNumber);

    // Validation, for the parents.
    void PerformInitialSendPointValidation(cAudioSendPointParent* parent);
    void PerformInitialReceivePointValidation(cAudioReceivePointParent* parent);
    void AllowParentsToValidate();
    bool ParentAllowedToValidate(eAudioPointParent kind) const;
    void ParentWantsToValidate(cAudioSendPointParent* parent);
    void ParentWantsToValidate(cAudioReceivePointParent* parent);
    void ValidateParents(eAudioPointParent kind);
    // A parent that claimed points says so; one that goes says so before it does.
    // Validations read the parents' point lists on the syscall thread under this mutex, so a parent
    // changes its list under it too. Recursive.
    QMutex* GetPointMutex() const { return &mPointMutex; }
    void AddParent(cAudioSendPointParent* parent);
    void AddParent(cAudioReceivePointParent* parent);
    void RemoveParent(cAudioSendPointParent* parent);
    void RemoveParent(cAudioReceivePointParent* parent);

    // Change recording, by the points inside operations.
    void ChangedReceivePoint(cAudioReceivePoint* point);
    void ChangedSendPoint(cAudioSendPoint* point);
    void ChangedParent(cAudioSendPointParent* parent);
    void ChangedParent(cAudioReceivePointParent* parent);

    // Re-keys the main and FX-send points; refreshes the input points' texts.
    void NewMixerConfiguration();
    void NewInputConfiguration();
    // Which input pairs and main strips are stereo now; unset, none is. Called under mPointMutex on
    // either thread, so they take no lock that is held while a patch is made.
    void SetStereoQueries(std::function<bool(UBYTE inputPair)> inputPairStereo,
                          std::function<bool(UBYTE mainStrip)> mainStereo);
    bool IsInputPairStereo(UBYTE pair) const;
    bool IsMainStereo(UBYTE mainStrip) const;
    // GUI thread. Where points listen for names; unset, they do not. Every point moves its listening.
    void SetNameColourManager(cUINameColourManager* names);
    cUINameColourManager* GetNameColourManager() const { return mNames.data(); }

    void PrintAllPoints() const;

    // The table a target type's patch travels in, -1 for none.
    static int TableOfTarget(UBYTE targetType);

private:
    // The frame of every operation: body, validation, and the change event outside the lock.
    void RunOperation(const std::function<void()>& body, bool applyingEnginePatch = false);
    void PerformTaskAction(const sASRPMTask& task);
    void RunValidation();
    sASRPMChangeEvent SignalChangesToNetwork();
    sASRPMChangeEvent CreateASRPMChangeEvent();
    // GUI thread; parents that went since the event was made are passed over.
    void FlushChangesToUI(const sASRPMChangeEvent& event);
    sASRPMTask MakeSetTask(cAudioReceivePoint* target, const cAudioSendPoint* source) const;
    // Caller holds mPointMutex.
    void FillMessage(cJVNetMessage& message, UBYTE table) const;
    void NewAudioPatch(const cJVNetMessage& message, UBYTE table);
    const cAudioSendPoint* PatchedPoint(UBYTE targetType, UWORD number) const;

    std::string mStageBoxPrefix;
    bool mAssignmentsCreated = false;
    std::array<std::vector<cAudioSendPoint*>, nAudioSendReceivePoints::kNumberOfSourceTypes> mSendPoints;
    std::array<std::vector<cAudioReceivePoint*>, nAudioSendReceivePoints::kNumberOfTargetTypes> mReceivePoints;
    cAudioSendPoint* mMutedSendPoint = nullptr;
    cAudioReceivePoint* mUnassignedReceivePoint = nullptr;
    // Held by every operation; recursive, as parents perform tasks while they validate.
    mutable QMutex mPointMutex{QMutex::Recursive};
    UWORD mNesting = 0;
    bool mTrackParents = false;
    bool mTrackUI = false;
    bool mTrackNetwork = false;
    // Set while the engine's own entries are applied: those are not marked for sending. Under mPointMutex.
    bool mEngineEntries = false;
    QList<cAudioReceivePoint*> mChangedReceivePointsForUI;
    QList<cAudioReceivePoint*> mChangedReceivePointsForNetwork;
    QList<cAudioSendPoint*> mChangedSendPoints;
    QList<cAudioSendPointParent*> mChangedSendPointParents;
    QList<cAudioReceivePointParent*> mChangedReceivePointParents;
    QList<cAudioSendPointParent*> mSendPointParentsToValidate;
    QList<cAudioReceivePointParent*> mReceivePointParentsToValidate;
    // The parents in the two change lists above.
    QSet<cAudioSendPointParent*> mRecordedSendPointParents;
    QSet<cAudioReceivePointParent*> mRecordedReceivePointParents;
    QSet<cAudioSendPointParent*> mSendPointParents;
    QSet<cAudioReceivePointParent*> mReceivePointParents;
    // Set for the whole of an operation that applies an engine table; under mPointMutex.
    bool mApplyingEnginePatch = false;
    // Guards the two fields below.
    QMutex mNetworkMutex;
    bool mSendPending = false;
    std::array<bool, nAudioSendReceivePoints::kNumberOfTargetTypes> mDirty{};
    QQmlObjectListModel<cSendPointHolder>* mMutedSendPoints = nullptr;
    std::function<bool(UBYTE)> mInputPairStereo;
    std::function<bool(UBYTE)> mMainStereo;
    // Weak: a name manager that goes first takes the listening with it.
    QPointer<cUINameColourManager> mNames;
    // The net object's own outgoing message; message thread.
    cJVNetMessage mMessage;
};
