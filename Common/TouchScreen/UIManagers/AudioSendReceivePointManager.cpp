/*
 * Keeps the touch screen's audio patch as pointers from receive points (targets) to send points
 * (sources), in step with the engine's tables. Engine tables and screen tasks both go through
 * RunOperation, which makes the changes under the point mutex, lets parents validate, and gathers
 * what changed into one event. Points and parents get that event on this object's thread, once the
 * mutex is released. Local changes mark their target type dirty, and a later tick sends that
 * type's whole table. Operations lock the point mutex before the network mutex; the tick goes the
 * other way and only tries them.
 */
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/NetObjectLinks.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QQmlEngine>
#include <QThread>

#include <algorithm>
#include <utility>


// Each table's target type, entry count and the channel mapper's parameter, in the order of this
// object's parameters. Target types without a table (no target, FX return inputs, the right legs
// of stereo mixes) exist only on the touch screen.
const cAudioSendReceivePointManager::sTable cAudioSendReceivePointManager::kTables[kNumberOfTables] = {
    {5, 96, 0x1000},  {6, 96, 0x1001},  {1, 16, 0x1068},  {7, 96, 0x1069},  {8, 96, 0x106A},  {3, 128, 0x106B},
    {4, 128, 0x106C}, {2, 128, 0x106D}, {33, 40, 0x106E}, {10, 56, 0x1076}, {11, 28, 0x1077}, {13, 56, 0x1078},
    {14, 28, 0x1079}, {16, 6, 0x107A},  {17, 56, 0x107B}, {18, 28, 0x107C}, {20, 56, 0x106F}, {21, 28, 0x1070},
    {23, 56, 0x1071}, {24, 28, 0x1072}, {26, 6, 0x1073},  {27, 56, 0x1074}, {28, 28, 0x1075}, {31, 1, 0x107E},
    {30, 32, 0x107D}, {32, 4, 0x1114},  {34, 32, 0x1116}, {35, 2, 0x1117},
};

namespace
{
// Table indices in target-type order: the order a tick sends them in.
std::array<UBYTE, cAudioSendReceivePointManager::kNumberOfTables> SendOrder()
{
    std::array<UBYTE, cAudioSendReceivePointManager::kNumberOfTables> order{};
    for (int table = 0; table < cAudioSendReceivePointManager::kNumberOfTables; ++table)
    {
        order[size_t(table)] = UBYTE(table);
    }
    // No target type occurs twice in kTables, so the order is fixed. Type 1 is at index 2, type 2
    // at index 7 and type 3 at index 5, so the result begins 2, 7, 5.
    std::sort(order.begin(), order.end(), [](UBYTE a, UBYTE b) {
        return cAudioSendReceivePointManager::kTables[a].mTargetType <
               cAudioSendReceivePointManager::kTables[b].mTargetType;
    });
    return order;
}
// Built after kTables, which is defined above in the same source file, so the sort reads filled
// entries.
const std::array<UBYTE, cAudioSendReceivePointManager::kNumberOfTables> kSendOrder = SendOrder();
} // namespace


namespace
{
void RegisterQmlTypes()
{
    // A function-local static runs its initialiser once per process, however many managers are
    // made. QML can then name these types but gets the given text if it tries to create one.
    static const bool registered = [] {
        qmlRegisterUncreatableType<cAudioSendPoint>("Trelon", 1, 0, "AudioSendPoint",
                                                    "AudioSendPoint created and owned by ASRPM");
        qmlRegisterUncreatableType<cAudioReceivePoint>("Trelon", 1, 0, "AudioReceivePoint",
                                                       "AudioSendPoint created and owned by ASRPM");
        qmlRegisterUncreatableType<cAudioSendReceivePointManager>(
            "Trelon", 1, 0, "AudioSendReceivePointManager",
            "AudioSendReceivePointManager Created and owned by UIManagerHolder");
        return true;
    }();
    (void)registered;
}

// The search is linear, which suits the short lists of parents waiting to validate. The lists of
// changed points and parents use flags and sets instead.
template <typename T>
void AppendOnce(QList<T*>& list, T* item)
{
    if (!list.contains(item))
    {
        list.append(item);
    }
}
} // namespace

// Makes the points for all source and target types before anything is linked, so the first table
// to arrive finds its targets in place.
cAudioSendReceivePointManager::cAudioSendReceivePointManager(const std::string& stageBoxPrefix, QObject* parent,
                                                             eLinking linking)
    : QObject(parent), cNetObject(kName, kNumberOfTables, true), mStageBoxPrefix(stageBoxPrefix)
{
    RegisterQmlTypes();
    // Nothing is tracked while the points are made: nothing is recorded or sent.
    for (int type = 0; type < nAudioSendReceivePoints::kNumberOfSourceTypes; ++type)
    {
        // A point's number is also its index in the vector, so later lookups go straight to it
        // without a search.
        for (int number = 0; number < GetNumberOfSendPoints(UBYTE(type)); ++number)
        {
            mSendPoints[size_t(type)].push_back(new cAudioSendPoint(UBYTE(type), UWORD(number), this));
        }
    }
    for (int type = 0; type < nAudioSendReceivePoints::kNumberOfTargetTypes; ++type)
    {
        for (int number = 0; number < GetNumberOfReceivePoints(UBYTE(type)); ++number)
        {
            mReceivePoints[size_t(type)].push_back(new cAudioReceivePoint(UBYTE(type), UWORD(number), this));
        }
    }
    // Both types must have at least one point. These two are what the lookups below return for an
    // unknown source or target, so they are set before any lookup can be made.
    mMutedSendPoint = mSendPoints[SOURCE_MUTED_CHANNEL][0];
    mUnassignedReceivePoint = mReceivePoints[TARGET_NONE][0];
    for (const auto& points : mSendPoints)
    {
        for (cAudioSendPoint* const point : points)
        {
            point->ValidateList();
        }
    }
    for (const auto& points : mReceivePoints)
    {
        for (cAudioReceivePoint* const point : points)
        {
            point->Unassign();
        }
    }
    // The lists QML sees start as the plain ones.
    for (const auto& points : mSendPoints)
    {
        for (cAudioSendPoint* const point : points)
        {
            point->ReceivePointChangesComplete();
        }
    }
    // A one-entry list model for the muted point, owned by this object through its QObject parent.
    mMutedSendPoints = new QQmlObjectListModel<cSendPointHolder>(this);
    mMutedSendPoints->append(new cSendPointHolder(mMutedSendPoint, this));
    // With any other linking value no table is subscribed to until CreateAssignments is called.
    if (linking == LINK_AT_ONCE)
    {
        CreateAssignments();
    }
}

cAudioSendReceivePointManager::~cAudioSendReceivePointManager()
{
    // Comes first, because the message handlers use the points that are deleted below.
    Unregister();
    // The points go before the QObject children, each taking its listening with it.
    for (auto& points : mReceivePoints)
    {
        // The loop variable is a reference to the slot, so setting it to null clears the vector's
        // own entry and leaves no dangling pointer while the remaining points go.
        for (cAudioReceivePoint*& point : points)
        {
            delete point;
            point = nullptr;
        }
    }
    for (auto& points : mSendPoints)
    {
        for (cAudioSendPoint*& point : points)
        {
            delete point;
            point = nullptr;
        }
    }
}

// Queues one link per table, from the mapper's parameter to kFirstParameter plus the table index.
// EntrypointMessage, UpdateNewObject and ActionTick rely on the same sum: table 2, for example,
// joins mapper parameter 0x1068 to kFirstParameter + 2.
void cAudioSendReceivePointManager::CreateAssignments()
{
    // A second login keeps the model it has: its links stand.
    if (std::exchange(mAssignmentsCreated, true))
    {
        return;
    }
    for (int table = 0; table < kNumberOfTables; ++table)
    {
        nTouchScreenLinks::QueueLink(
            mStageBoxPrefix.c_str(),
            {kMapperName, kTables[table].mMapperParameter, UWORD(kFirstParameter + table), true, true}, GetName());
    }
}

void cAudioSendReceivePointManager::EntrypointMessage(cJVNetMessage& message)
{
    // Subtracting as int lets a method below kFirstParameter come out negative and fail the range
    // check, instead of wrapping to a large index.
    const int table = int(message.mMethod) - int(kFirstParameter);
    if (table < 0 || table >= kNumberOfTables)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // The virtual table's record half is not read: only its first 96 entries need be there.
    const UWORD needed = UWORD(kTables[table].mEntries * sAudioSource::kWireLength);
    // A short message is dropped whole, before any target is touched, so a table is not half
    // applied, and it is not passed on to subscribers either. A longer one is accepted and the
    // surplus ignored.
    if (message.GetLength() < needed)
    {
        DEBUG_ERR_TRACE("%s: patch table 0x%X carries %d bytes, %d needed; dropped", GetName(), int(message.mMethod),
                        int(message.GetLength()), int(needed));
        return;
    }
    NewAudioPatch(message, UBYTE(table));
    // The engine's own table goes to the other subscribers and is not marked: it is never sent back.
    InformOtherObjects(message);
}

// Applies a whole engine table as one operation. The caller must have checked the length, and the
// type must have at least mEntries receive points, because neither is checked here.
void cAudioSendReceivePointManager::NewAudioPatch(const cJVNetMessage& message, UBYTE table)
{
    const UBYTE targetType = kTables[table].mTargetType;
    RunOperation(
        [&] {
            // While this is set, ChangedReceivePoint records changes for the screen but not for
            // the network, so the engine's entries are not echoed back to it.
            mEngineEntries = true;
            for (UWORD entry = 0; entry < kTables[table].mEntries; ++entry)
            {
                // An entry is a type byte followed by the number, high byte first: the bytes 7, 1,
                // 2 mean source type 7, number 258.
                const int at = entry * sAudioSource::kWireLength;
                const UWORD number =
                    UWORD(message.GetDataBufferUBYTE(at + 1) << 8 | message.GetDataBufferUBYTE(at + 2));
                // A source the model has no point for is traced and unassigns the target.
                mReceivePoints[targetType][entry]->SetSendPoint(
                    GetSendPoint(message.GetDataBufferUBYTE(at), number));
            }
            // Cleared inside the body, before RunOperation validates. Changes that parents make
            // during validation are therefore local ones: they are marked for sending although an
            // engine table set them off.
            mEngineEntries = false;
        },
        true);
}

// Sends a new subscriber the full current table. The source method picks the table on this side,
// and the destination method is the subscriber's own parameter.
void cAudioSendReceivePointManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                    UWORD sourceMethod)
{
    const int table = int(sourceMethod) - int(kFirstParameter);
    if (table < 0 || table >= kNumberOfTables)
    {
        DEBUG_ERR_TRACE("%s: no parameter 0x%X", GetName(), int(sourceMethod));
        return;
    }
    {
        // The inner block lets go of the mutex before the system call, so the lock covers just the
        // reading of the patch.
        QMutexLocker lock(&mPointMutex);
        FillMessage(mMessage, UBYTE(table));
    }
    mMessage.mConnectionId = connectionId;
    mMessage.mDestination = handle;
    mMessage.mSource = GetHandle();
    mMessage.mMethod = destinationMethod;
    SyscallSendMessage(mMessage);
}

void cAudioSendReceivePointManager::ActionTick()
{
    // The tables are copied under the locks and sent after: a subscriber may answer at once.
    std::vector<std::pair<UBYTE, std::vector<UBYTE>>> tables;
    // Operations hold the point mutex while they wait for the network mutex, the reverse of the
    // order here. Waiting for either lock could deadlock, so a tick that finds one taken gives up
    // and leaves the work to a later tick.
    if (!mNetworkMutex.tryLock())
    {
        return;
    }
    // The pending flag is tested first, so an idle tick leaves the point mutex alone. If the try
    // fails, the flag and the dirty marks stay as they are and nothing is lost.
    if (mSendPending && mPointMutex.tryLock())
    {
        mSendPending = false;
        for (const UBYTE table : kSendOrder)
        {
            // Tables are built from the patch as it is now, so several changes to one type between
            // two ticks go out as a single table.
            if (mDirty[kTables[table].mTargetType])
            {
                FillMessage(mMessage, table);
                tables.emplace_back(table, std::vector<UBYTE>(mMessage.GetDataBuffer(),
                                                              mMessage.GetDataBuffer() + mMessage.GetLength()));
            }
        }
        // Clears the types without a table as well. They may have been marked by a local patch but
        // have nothing to send.
        mDirty.fill(false);
        mPointMutex.unlock();
    }
    mNetworkMutex.unlock();
    for (const auto& table : tables)
    {
        // The one message object is filled again from each copy, since the loop above overwrote it
        // for every dirty table.
        mMessage.SetLength(0);
        mMessage.AppendDataBufferUBYTES(table.second.data(), UWORD(table.second.size()));
        mMessage.mConnectionId = 0xFFFF;
        mMessage.mDestination = 0xFFFF;
        mMessage.mSource = 0xFFFF;
        mMessage.mMethod = UWORD(kFirstParameter + table.first);
        InformOtherObjects(mMessage);
    }
}

// Gives the muted point for an unknown descriptor instead of null, so callers can use the result
// unchecked. For a type with 96 points, numbers 0 to 95 are valid and 96 yields the muted point.
cAudioSendPoint* cAudioSendReceivePointManager::GetSendPoint(UBYTE sourceType, UWORD number) const
{
    if (sourceType >= nAudioSendReceivePoints::kNumberOfSourceTypes)
    {
        DEBUG_ERR_TRACE("SourceType out of range: %d", int(sourceType));
        return mMutedSendPoint;
    }
    if (number >= mSendPoints[sourceType].size())
    {
        DEBUG_ERR_TRACE("SourceType out of range: Type %d, Num: %d", int(sourceType), int(number));
        return mMutedSendPoint;
    }
    return mSendPoints[sourceType][number];
}

// Unknown targets give the placeholder. MakeSetTask and PerformTaskAction recognise it and refuse
// it, so a bad target number cannot patch some other target.
cAudioReceivePoint* cAudioSendReceivePointManager::GetReceivePoint(UBYTE targetType, UWORD number) const
{
    if (targetType >= nAudioSendReceivePoints::kNumberOfTargetTypes)
    {
        DEBUG_ERR_TRACE("TargetType out of range: %d", int(targetType));
        return mUnassignedReceivePoint;
    }
    if (number >= mReceivePoints[targetType].size())
    {
        DEBUG_ERR_TRACE("TargetNumber out of range: Type %d, Num: %d", int(targetType), int(number));
        return mUnassignedReceivePoint;
    }
    return mReceivePoints[targetType][number];
}

// Finds the table index by search, or -1 for a type that has no table: type 1 gives 2, type 9
// gives -1. The result must be checked before it is used as an index.
int cAudioSendReceivePointManager::TableOfTarget(UBYTE targetType)
{
    for (int table = 0; table < kNumberOfTables; ++table)
    {
        if (kTables[table].mTargetType == targetType)
        {
            return table;
        }
    }
    return -1;
}

// The quiet counterpart of GetReceivePoint: an unknown target is answered with the muted point and
// nothing is traced.
const cAudioSendPoint* cAudioSendReceivePointManager::PatchedPoint(UBYTE targetType, UWORD number) const
{
    if (targetType >= nAudioSendReceivePoints::kNumberOfTargetTypes || number >= mReceivePoints[targetType].size())
    {
        return mMutedSendPoint;
    }
    return mReceivePoints[targetType][number]->GetSendPoint();
}

const cAudioSendPoint* cAudioSendReceivePointManager::GetPatchedSendPoint(const sAudioTarget& target) const
{
    return PatchedPoint(target.mTargetType, target.mTargetNumber);
}

const cAudioSendPoint* cAudioSendReceivePointManager::GetInputSource(UBYTE channel) const
{
    // Channels count from 0, so the channel equal to kInputChannels is the first one answered with
    // the muted point.
    return channel < kInputChannels ? PatchedPoint(TARGET_INPUT_CHANNEL_SOURCE, channel) : mMutedSendPoint;
}

const cAudioSendPoint* cAudioSendReceivePointManager::GetVirtualInputSource(UBYTE channel) const
{
    return channel < kInputChannels ? PatchedPoint(TARGET_INPUT_CHANNEL_VIRTUAL_SOURCE, channel) : mMutedSendPoint;
}

// ------------------------------------------------------------------ tasks

cAudioSendReceivePointManager::sASRPMTask
cAudioSendReceivePointManager::MakeSetTask(cAudioReceivePoint* target, const cAudioSendPoint* source) const
{
    sASRPMTask task;
    // The source may be null but the target may not, as the trace reads its descriptor. A refused
    // task is returned as it was default-constructed, with neither kind nor points filled in.
    if (source == nullptr || target == mUnassignedReceivePoint)
    {
        DEBUG_ERR_TRACE("%s: no patch for target %d/%d", GetName(), int(target->GetTarget().mTargetType),
                        int(target->GetTarget().mTargetNumber));
        return task;
    }
    task.mKind = sASRPMTask::SET_TARGET_TO_HAVE_SOURCE;
    task.mReceivePoint = target;
    // The point the model holds for that descriptor, whoever handed it in.
    task.mSendPoint = GetSendPoint(source->GetSource());
    return task;
}

// The two sides fail differently. An unknown source turns into the muted point and the task still
// patches the target to it; an unknown target turns into the placeholder and MakeSetTask refuses
// it.
cAudioSendReceivePointManager::sASRPMTask
cAudioSendReceivePointManager::CreateTaskSetTargetToHaveSource(UBYTE targetType, UWORD targetNumber,
                                                               UBYTE sourceType, UWORD sourceNumber) const
{
    // Targets the mapper keeps no table for (FX return inputs, right legs) are patched in this model only.
    return MakeSetTask(GetReceivePoint(targetType, targetNumber), GetSendPoint(sourceType, sourceNumber));
}

// An unknown target is not refused here. The task then holds the placeholder, whose type is
// TARGET_NONE, and PerformTaskAction turns it down.
cAudioSendReceivePointManager::sASRPMTask
cAudioSendReceivePointManager::CreateTaskUnassignReceivePoint(UBYTE targetType, UWORD targetNumber) const
{
    sASRPMTask task;
    task.mKind = sASRPMTask::UNASSIGN_RECEIVE_POINT;
    task.mReceivePoint = GetReceivePoint(targetType, targetNumber);
    return task;
}

// An unknown source gives a task on the muted point, which PerformTaskAction likewise turns down.
cAudioSendReceivePointManager::sASRPMTask
cAudioSendReceivePointManager::CreateTaskUnassignSendPoint(UBYTE sourceType, UWORD sourceNumber) const
{
    sASRPMTask task;
    task.mKind = sASRPMTask::UNASSIGN_SEND_POINT;
    task.mSendPoint = GetSendPoint(sourceType, sourceNumber);
    return task;
}

cAudioSendReceivePointManager::sASRPMTask cAudioSendReceivePointManager::CreateInputTask(UBYTE channel,
                                                                                         const cAudioSendPoint* source) const
{
    // The channel is tested before the vector is indexed. One beyond the inputs selects the
    // placeholder, so MakeSetTask traces it and refuses.
    return MakeSetTask(channel < kInputChannels ? mReceivePoints[TARGET_INPUT_CHANNEL_SOURCE][channel]
                                                : mUnassignedReceivePoint,
                       source);
}

cAudioSendReceivePointManager::sASRPMTask
cAudioSendReceivePointManager::CreateVirtualInputTask(UBYTE channel, const cAudioSendPoint* source) const
{
    return MakeSetTask(channel < kInputChannels ? mReceivePoints[TARGET_INPUT_CHANNEL_VIRTUAL_SOURCE][channel]
                                                : mUnassignedReceivePoint,
                       source);
}

void cAudioSendReceivePointManager::PerformTask(const sASRPMTask& task)
{
    // Capturing by reference is sound because RunOperation calls the body before it returns; only
    // the screen update may be queued.
    RunOperation([&] { PerformTaskAction(task); });
}

// Runs the tasks in order as one operation. Parents validate once after the last task and see the
// end state, and a point changed by several tasks is recorded once. Calling PerformTask in a loop
// would validate and signal after each task.
void cAudioSendReceivePointManager::PerformTasks(const std::vector<sASRPMTask>& tasks)
{
    RunOperation([&] {
        for (const sASRPMTask& task : tasks)
        {
            PerformTaskAction(task);
        }
    });
}

void cAudioSendReceivePointManager::PerformTasks(const QList<sASRPMTask>& tasks)
{
    RunOperation([&] {
        for (const sASRPMTask& task : tasks)
        {
            PerformTaskAction(task);
        }
    });
}

void cAudioSendReceivePointManager::PerformTaskSetTargetToHaveSource(UBYTE targetType, UWORD targetNumber,
                                                                     UBYTE sourceType, UWORD sourceNumber)
{
    PerformTask(CreateTaskSetTargetToHaveSource(targetType, targetNumber, sourceType, sourceNumber));
}

// Goes by the descriptors rather than the pointers, so the points changed are the ones this model
// holds, whichever objects the caller passes.
void cAudioSendReceivePointManager::PerformTaskSetTargetToHaveSource(const cAudioReceivePoint* target,
                                                                     const cAudioSendPoint* source)
{
    if (target == nullptr || source == nullptr)
    {
        DEBUG_ERR_TRACE("%s: a patch needs a target and a source", GetName());
        return;
    }
    PerformTaskSetTargetToHaveSource(target->GetTarget().mTargetType, target->GetTarget().mTargetNumber,
                                     source->GetSource().mSourceType, source->GetSource().mSourceNumber);
}

void cAudioSendReceivePointManager::PerformTaskUnassignReceivePoint(UBYTE targetType, UWORD targetNumber)
{
    PerformTask(CreateTaskUnassignReceivePoint(targetType, targetNumber));
}

void cAudioSendReceivePointManager::PerformTaskUnassignSendPoint(UBYTE sourceType, UWORD sourceNumber)
{
    PerformTask(CreateTaskUnassignSendPoint(sourceType, sourceNumber));
}

// Must run inside RunOperation, which holds the point mutex and has tracking switched on. A change
// made outside it would not be recorded for the screen or the network.
void cAudioSendReceivePointManager::PerformTaskAction(const sASRPMTask& task)
{
    switch (task.mKind)
    {
    case sASRPMTask::SET_TARGET_TO_HAVE_SOURCE:
        // The placeholder feeds nothing and is fed by nothing but the muted point.
        if (task.mReceivePoint == nullptr || task.mSendPoint == nullptr || task.mReceivePoint == mUnassignedReceivePoint)
        {
            DEBUG_ERR_TRACE("Attempt to patch INVALID_TARGET");
            return;
        }
        task.mReceivePoint->SetSendPoint(task.mSendPoint);
        return;
    case sASRPMTask::UNASSIGN_RECEIVE_POINT:
        if (task.mReceivePoint == nullptr || task.mReceivePoint->GetTarget().mTargetType == TARGET_NONE)
        {
            DEBUG_ERR_TRACE("Attempt to unassign INVALID_TARGET");
            return;
        }
        task.mReceivePoint->Unassign();
        return;
    case sASRPMTask::UNASSIGN_SEND_POINT:
        // The muted point is what unassigned targets are patched to, so there is nowhere to move
        // its targets.
        if (task.mSendPoint == nullptr || task.mSendPoint->GetSource().mSourceType == SOURCE_MUTED_CHANNEL)
        {
            DEBUG_ERR_TRACE("Attempt to unassign SOURCE_MUTED_CHANNEL");
            return;
        }
        task.mSendPoint->UnassignAll();
        return;
    default:
        return;
    }
}

// ------------------------------------------------------------------ operations

void cAudioSendReceivePointManager::RunOperation(const std::function<void()>& body, bool applyingEnginePatch)
{
    // Declared outside the locked block so that the event outlives the lock. Points and parents
    // are then told without the point mutex held.
    sASRPMChangeEvent result;
    {
        // Validation, AddParent and the stereo queries lock this mutex again on the same thread,
        // so it has to be a recursive one.
        QMutexLocker lock(&mPointMutex);
        // Saved and restored so that an operation nested in an engine patch still counts as part
        // of it, while one started afterwards does not.
        const bool wasApplying = mApplyingEnginePatch;
        mApplyingEnginePatch = mApplyingEnginePatch || applyingEnginePatch;
        // A parent may start another operation while it validates. That inner one takes the count
        // from 1 to 2 and back to 1, so it signals nothing, and its changes go out with the outer
        // operation's event.
        ++mNesting;
        // Switched on at every entry, because signalling the previous operation's changes switched
        // them off.
        mTrackParents = true;
        mTrackUI = true;
        mTrackNetwork = true;
        body();
        // Has to come before the changes are collected, so that what parents change while
        // validating goes into the same event and the same table.
        RunValidation();
        --mNesting;
        if (mNesting == 0)
        {
            result = SignalChangesToNetwork();
        }
        mApplyingEnginePatch = wasApplying;
    }
    // Holds for a nested operation and for one that changed nothing for the screen.
    if (result.IsEmpty())
    {
        return;
    }
    if (QThread::currentThread() == thread())
    {
        FlushChangesToUI(result);
        return;
    }
    // Off the GUI thread (an engine table): the points' lists and the parents change there.
    QMetaObject::invokeMethod(
        this, [this, result = std::move(result)] { FlushChangesToUI(result); }, Qt::QueuedConnection);
}

// Drains the waiting parents kind by kind in a fixed order, dynamics last. AllowParentsToValidate
// calls this without the lock, so it takes the mutex itself.
void cAudioSendReceivePointManager::RunValidation()
{
    // Most operations leave no parent asking; the lists change only under the point mutex.
    {
        QMutexLocker lock(&mPointMutex);
        if (mSendPointParentsToValidate.isEmpty() && mReceivePointParentsToValidate.isEmpty())
        {
            return;
        }
    }
    // A kind accepted by ParentAllowedToValidate needs a pass here too. Otherwise its parents
    // would stay in the lists and the early return above would stop working.
    for (const eAudioPointParent kind : {AUDIO_POINT_PARENT_CHANNEL, AUDIO_POINT_PARENT_PAFL,
                                         AUDIO_POINT_PARENT_FX_UNIT, AUDIO_POINT_PARENT_SOCKET})
    {
        ValidateParents(kind);
    }
    // Parents of the dynamics kind are left alone while an engine table is applied;
    // ParentAllowedToValidate refuses to queue them under the same condition.
    if (!mApplyingEnginePatch)
    {
        ValidateParents(AUDIO_POINT_PARENT_DYNAMICS);
    }
}

// Wraps a parent's first validation in an operation, so its changes are tracked and signalled and
// other parents it disturbs get to validate as well.
void cAudioSendReceivePointManager::PerformInitialSendPointValidation(cAudioSendPointParent* parent)
{
    RunOperation([parent] { parent->ValidateSendPointChanges(); });
}

void cAudioSendReceivePointManager::PerformInitialReceivePointValidation(cAudioReceivePointParent* parent)
{
    RunOperation([parent] { parent->ValidateReceivePointChanges(); });
}

// Neither starts tracking nor signals anything. What the parents change here is recorded only if
// an operation is already running around the call.
void cAudioSendReceivePointManager::AllowParentsToValidate()
{
    RunValidation();
}

bool cAudioSendReceivePointManager::ParentAllowedToValidate(eAudioPointParent kind) const
{
    switch (kind)
    {
    case AUDIO_POINT_PARENT_CHANNEL:
    case AUDIO_POINT_PARENT_FX_UNIT:
    case AUDIO_POINT_PARENT_SOCKET:
    case AUDIO_POINT_PARENT_PAFL:
        return true;
    case AUDIO_POINT_PARENT_DYNAMICS:
        return !mApplyingEnginePatch;
    // An unlisted kind is refused, so it cannot enter a list that no validation pass would empty.
    default:
        return false;
    }
}

// Takes no lock itself: the caller must already hold the point mutex, as it does during an
// operation. Null is ignored, and a parent already waiting is not added twice.
void cAudioSendReceivePointManager::ParentWantsToValidate(cAudioSendPointParent* parent)
{
    if (parent != nullptr && ParentAllowedToValidate(parent->GetParentType()))
    {
        AppendOnce(mSendPointParentsToValidate, parent);
    }
}

void cAudioSendReceivePointManager::ParentWantsToValidate(cAudioReceivePointParent* parent)
{
    if (parent != nullptr && ParentAllowedToValidate(parent->GetParentType()))
    {
        AppendOnce(mReceivePointParentsToValidate, parent);
    }
}

void cAudioSendReceivePointManager::ValidateParents(eAudioPointParent kind)
{
    QMutexLocker lock(&mPointMutex);
    // Removes the parent before it is validated and searches from the start each time. Validating
    // may add parents, even the same one again, or remove some, and an index kept across the call
    // could then be wrong.
    const auto takeFirst = [kind](auto& list) {
        for (int at = 0; at < list.size(); ++at)
        {
            if (list[at]->GetParentType() == kind)
            {
                return list.takeAt(at);
            }
        }
        // QList::value returns by value, so this is a null of the list's own pointer type. It
        // matches what takeAt returns, which lets one lambda serve both lists, and it ends the
        // loops below.
        return decltype(list.value(0))(nullptr);
    };
    while (cAudioSendPointParent* const parent = takeFirst(mSendPointParentsToValidate))
    {
        parent->ValidateSendPointChanges();
    }
    while (cAudioReceivePointParent* const parent = takeFirst(mReceivePointParentsToValidate))
    {
        parent->ValidateReceivePointChanges();
    }
}

// Registration is what FlushChangesToUI checks: a parent not in this set gets no update, even if
// it is named in an event.
void cAudioSendReceivePointManager::AddParent(cAudioSendPointParent* parent)
{
    QMutexLocker lock(&mPointMutex);
    mSendPointParents.insert(parent);
}

void cAudioSendReceivePointManager::AddParent(cAudioReceivePointParent* parent)
{
    QMutexLocker lock(&mPointMutex);
    mReceivePointParents.insert(parent);
}

// Must be called before a parent is destroyed. All four containers hold plain pointers, and one
// left behind would be called later by validation or carried into an event.
void cAudioSendReceivePointManager::RemoveParent(cAudioSendPointParent* parent)
{
    QMutexLocker lock(&mPointMutex);
    mSendPointParents.remove(parent);
    mChangedSendPointParents.removeAll(parent);
    mRecordedSendPointParents.remove(parent);
    mSendPointParentsToValidate.removeAll(parent);
}

void cAudioSendReceivePointManager::RemoveParent(cAudioReceivePointParent* parent)
{
    QMutexLocker lock(&mPointMutex);
    mReceivePointParents.remove(parent);
    mChangedReceivePointParents.removeAll(parent);
    mRecordedReceivePointParents.remove(parent);
    mReceivePointParentsToValidate.removeAll(parent);
}

// ------------------------------------------------------------------ change recording

void cAudioSendReceivePointManager::ChangedReceivePoint(cAudioReceivePoint* point)
{
    // Bits in the point itself show whether it is already recorded, so no list is searched. Screen
    // and network have separate bits because an engine entry is recorded for the first and not for
    // the second.
    if (mTrackUI && (point->mRecorded & cAudioReceivePoint::RECORDED_FOR_UI) == 0)
    {
        point->mRecorded |= cAudioReceivePoint::RECORDED_FOR_UI;
        mChangedReceivePointsForUI.append(point);
    }
    if (mTrackNetwork && !mEngineEntries && (point->mRecorded & cAudioReceivePoint::RECORDED_FOR_NETWORK) == 0)
    {
        point->mRecorded |= cAudioReceivePoint::RECORDED_FOR_NETWORK;
        mChangedReceivePointsForNetwork.append(point);
    }
}

void cAudioSendReceivePointManager::ChangedSendPoint(cAudioSendPoint* point)
{
    // Send points have no network record: a table lists the source of each receive point, so the
    // changed receive points already decide what is sent.
    if (mTrackUI && !point->mRecordedForUI)
    {
        point->mRecordedForUI = true;
        mChangedSendPoints.append(point);
    }
}

// A table from the engine changes hundreds of points, most of them with a parent: each parent is
// recorded once without searching the list.
void cAudioSendReceivePointManager::ChangedParent(cAudioSendPointParent* parent)
{
    // The set answers quickly whether the parent is recorded, and the list keeps the order in
    // which parents first changed. Both must be emptied together.
    if (mTrackParents && !mRecordedSendPointParents.contains(parent))
    {
        mRecordedSendPointParents.insert(parent);
        mChangedSendPointParents.append(parent);
    }
}

void cAudioSendReceivePointManager::ChangedParent(cAudioReceivePointParent* parent)
{
    if (mTrackParents && !mRecordedReceivePointParents.contains(parent))
    {
        mRecordedReceivePointParents.insert(parent);
        mChangedReceivePointParents.append(parent);
    }
}

// Call with the point mutex held. Hands the network part to the tick and returns the screen part
// as an event.
cAudioSendReceivePointManager::sASRPMChangeEvent cAudioSendReceivePointManager::SignalChangesToNetwork()
{
    {
        QMutexLocker network(&mNetworkMutex);
        for (cAudioReceivePoint* const point : mChangedReceivePointsForNetwork)
        {
            // Marks by type, not by point: one changed target of type 1 makes a later tick send
            // all entries of table 2.
            mDirty[point->GetTarget().mTargetType] = true;
            mSendPending = true;
            // Without clearing the bit, the point's next change would be taken as already recorded
            // and would not be sent.
            point->mRecorded &= UBYTE(~cAudioReceivePoint::RECORDED_FOR_NETWORK);
        }
        mChangedReceivePointsForNetwork.clear();
        mTrackNetwork = false;
    }
    return CreateASRPMChangeEvent();
}

cAudioSendReceivePointManager::sASRPMChangeEvent cAudioSendReceivePointManager::CreateASRPMChangeEvent()
{
    sASRPMChangeEvent event;
    // Swapping with a fresh event moves the list out without copying it and leaves the member
    // empty for the next operation.
    event.mReceivePoints.swap(mChangedReceivePointsForUI);
    for (cAudioReceivePoint* const point : event.mReceivePoints)
    {
        point->mRecorded &= UBYTE(~cAudioReceivePoint::RECORDED_FOR_UI);
    }
    event.mSendPoints.swap(mChangedSendPoints);
    for (cAudioSendPoint* const point : event.mSendPoints)
    {
        point->mRecordedForUI = false;
    }
    mTrackUI = false;
    if (!mTrackParents)
    {
        DEBUG_ERR_TRACE("Not tracking changes");
    }
    event.mSendPointParents.swap(mChangedSendPointParents);
    event.mReceivePointParents.swap(mChangedReceivePointParents);
    // Cleared along with the lists swapped out above; a parent left in a set would be skipped in
    // later operations.
    mRecordedSendPointParents.clear();
    mRecordedReceivePointParents.clear();
    mTrackParents = false;
    return event;
}

void cAudioSendReceivePointManager::FlushChangesToUI(const sASRPMChangeEvent& event)
{
    // Points finish their lists before any parent is updated, so a parent that reads them sees the
    // completed state.
    for (cAudioReceivePoint* const point : event.mReceivePoints)
    {
        point->SendPointChangesComplete();
    }
    for (cAudioSendPoint* const point : event.mSendPoints)
    {
        point->ReceivePointChangesComplete();
    }
    // A parent that went since the event was made is no longer known here and is passed over.
    const auto known = [this](auto* parent, const auto& set) {
        // Held for the lookup alone. The parent's update runs without the mutex.
        QMutexLocker lock(&mPointMutex);
        return set.contains(parent);
    };
    for (cAudioSendPointParent* const parent : event.mSendPointParents)
    {
        if (known(parent, mSendPointParents))
        {
            parent->UpdateSendPoint();
        }
    }
    for (cAudioReceivePointParent* const parent : event.mReceivePointParents)
    {
        if (known(parent, mReceivePointParents))
        {
            parent->UpdateReceivePoint();
        }
    }
}

// ------------------------------------------------------------------ configuration

void cAudioSendReceivePointManager::SetStereoQueries(std::function<bool(UBYTE)> inputPairStereo,
                                                     std::function<bool(UBYTE)> mainStereo)
{
    // The stored functions are later called with this mutex held, so they must not wait for a
    // thread that needs it.
    QMutexLocker lock(&mPointMutex);
    mInputPairStereo = std::move(inputPairStereo);
    mMainStereo = std::move(mainStereo);
}

bool cAudioSendReceivePointManager::IsInputPairStereo(UBYTE pair) const
{
    QMutexLocker lock(&mPointMutex);
    // An empty function counts as not stereo; calling it would throw.
    return mInputPairStereo && mInputPairStereo(pair);
}

bool cAudioSendReceivePointManager::IsMainStereo(UBYTE mainBus) const
{
    QMutexLocker lock(&mPointMutex);
    return mMainStereo && mMainStereo(mainBus);
}

// Has the points of the main and FX send types set their channel strip keys anew. It runs outside
// RunOperation, as it assigns no sources.
void cAudioSendReceivePointManager::NewMixerConfiguration()
{
    for (const UBYTE type : {UBYTE(SOURCE_MAIN_INSERT_SEND), UBYTE(SOURCE_MAIN), UBYTE(SOURCE_FX_SEND)})
    {
        for (cAudioSendPoint* const point : mSendPoints[type])
        {
            point->SetChannelStripKey();
        }
    }
    for (const UBYTE type : {UBYTE(TARGET_MAIN_INSERT_RETURN), UBYTE(TARGET_MAIN_EXTERNAL_INPUT)})
    {
        for (cAudioReceivePoint* const point : mReceivePoints[type])
        {
            point->SetChannelStripKey();
        }
    }
}

// Input points keep their patch here too; the texts that describe them are what gets refreshed.
void cAudioSendReceivePointManager::NewInputConfiguration()
{
    for (const UBYTE type : {UBYTE(SOURCE_INPUT_DIRECT_OUT), UBYTE(SOURCE_INPUT_INSERT_SEND_1),
                             UBYTE(SOURCE_INPUT_INSERT_SEND_2)})
    {
        for (cAudioSendPoint* const point : mSendPoints[type])
        {
            point->UpdateAllDescriptions();
        }
    }
    for (const UBYTE type : {UBYTE(TARGET_INPUT_CHANNEL_SOURCE), UBYTE(TARGET_INPUT_INSERT_A_RETURN),
                             UBYTE(TARGET_INPUT_INSERT_B_RETURN)})
    {
        for (cAudioReceivePoint* const point : mReceivePoints[type])
        {
            point->UpdateAllDescriptions();
        }
    }
}

void cAudioSendReceivePointManager::SetNameColourManager(cUINameColourManager* names)
{
    const auto each = [this](const std::function<void(cAudioPointBase*)>& call) {
        for (const auto& points : mSendPoints)
        {
            std::for_each(points.begin(), points.end(), call);
        }
        for (const auto& points : mReceivePoints)
        {
            std::for_each(points.begin(), points.end(), call);
        }
    };
    // Listening stops while mNames is still the old manager and starts once it is the new one.
    // Swapping first would leave the points trying to detach from an object they never listened
    // to.
    each([](cAudioPointBase* point) { point->StopListening(); });
    mNames = names;
    each([](cAudioPointBase* point) { point->StartListening(); });
    // The long texts carry the names, or are empty without them.
    for (const auto& points : mSendPoints)
    {
        for (cAudioSendPoint* const point : points)
        {
            point->UpdateAllDescriptions();
        }
    }
    for (const auto& points : mReceivePoints)
    {
        for (cAudioReceivePoint* const point : points)
        {
            point->UpdateAllDescriptions();
        }
    }
}

void cAudioSendReceivePointManager::PrintAllPoints() const
{
    DEBUG_ERR_TRACE("PrintAllPoints() -- SendPoints:");
    for (const auto& points : mSendPoints)
    {
        DEBUG_ERR_TRACE("Number of Send Points: %d", int(points.size()));
        // The printed count starts at 1 for each type, so "SendPoint 1" is the point with number
        // 0.
        int n = 1;
        for (const cAudioSendPoint* const point : points)
        {
            DEBUG_ERR_TRACE("SendPoint %d, Desc: %s", n++, qPrintable(point->GetDescription()));
            point->PrintReceivePoints();
        }
    }
    DEBUG_ERR_TRACE("PrintAllPoints() -- ReceivePoints:");
    for (const auto& points : mReceivePoints)
    {
        DEBUG_ERR_TRACE("Number of Receive Points: %d", int(points.size()));
        int n = 1;
        for (const cAudioReceivePoint* const point : points)
        {
            DEBUG_ERR_TRACE("ReceivePoint %d, Desc: %s", n++, qPrintable(point->GetDescription()));
            point->PrintSendPoint();
        }
    }
}

// The caller must hold the point mutex. Writes entries in the layout NewAudioPatch reads, in
// target number order, replacing whatever the message held.
void cAudioSendReceivePointManager::FillMessage(cJVNetMessage& message, UBYTE table) const
{
    message.SetLength(0);
    const auto append = [&message](const sAudioSource& source) {
        message.AppendDataBufferUBYTE(source.mSourceType);
        message.AppendDataBufferUWORD(source.mSourceNumber);
    };
    const UBYTE type = kTables[table].mTargetType;
    for (const cAudioReceivePoint* const point : mReceivePoints[type])
    {
        append(point->GetSendPoint()->GetSource());
    }
    // The virtual table alone has a second half, the records, appended after its per-channel
    // sources.
    if (table != kVirtualTable)
    {
        return;
    }
    // Which input channel each virtual sound-check input records: the highest that takes it.
    std::array<sAudioSource, kVirtualInputs> records;
    // A virtual input that no channel takes keeps this muted entry, so the second half is always
    // kVirtualInputs entries long.
    records.fill(MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    for (UWORD channel = 0; channel < mReceivePoints[type].size(); ++channel)
    {
        const sAudioSource& source = mReceivePoints[type][channel]->GetSendPoint()->GetSource();
        // The number is checked because it indexes the fixed-size array below.
        if (source.mSourceType == SOURCE_VIRTUAL_SOUND_CHECK && source.mSourceNumber < kVirtualInputs)
        {
            // Channels are visited in rising order and later ones overwrite: if channels 3 and 9
            // both take virtual input 5, record 5 ends up naming channel 9.
            records[source.mSourceNumber] = MakeAudioSource(SOURCE_VIRTUAL_SOUND_CHECK_INPUT, channel);
        }
    }
    for (const sAudioSource& source : records)
    {
        append(source);
    }
}
