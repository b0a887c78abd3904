#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/NetObjectLinks.h"

#include <QMutexLocker>

#include <algorithm>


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
    std::sort(order.begin(), order.end(), [](UBYTE a, UBYTE b) {
        return cAudioSendReceivePointManager::kTables[a].mTargetType <
               cAudioSendReceivePointManager::kTables[b].mTargetType;
    });
    return order;
}
const std::array<UBYTE, cAudioSendReceivePointManager::kNumberOfTables> kSendOrder = SendOrder();
} // namespace

const cAudioSendPoint* cAudioReceivePoint::GetPatchedSendPoint() const
{
    return mModel->GetPatchedSendPoint(mTarget);
}

cAudioSendReceivePointManager::cAudioSendReceivePointManager(const std::string& stageBoxPrefix)
    : cNetObject(kName, kNumberOfTables, true), mStageBoxPrefix(stageBoxPrefix)
{
    for (int type = 0; type < nAudioSendReceivePoints::kNumberOfSourceTypes; ++type)
    {
        for (int number = 0; number < GetNumberOfSendPoints(UBYTE(type)); ++number)
        {
            mSendPoints[type].emplace_back(MakeAudioSource(UBYTE(type), UWORD(number)));
        }
    }
    for (int type = 0; type < nAudioSendReceivePoints::kNumberOfTargetTypes; ++type)
    {
        for (int number = 0; number < GetNumberOfReceivePoints(UBYTE(type)); ++number)
        {
            sAudioTarget target;
            target.mTargetType = UBYTE(type);
            target.mTargetNumber = UWORD(number);
            mReceivePoints[type].emplace_back(this, target);
        }
    }
    for (int table = 0; table < kNumberOfTables; ++table)
    {
        mPatch[size_t(table)].assign(kTables[table].mEntries, MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    }
    CreateAssignments();
}

cAudioSendReceivePointManager::~cAudioSendReceivePointManager()
{
    Unregister();
}

void cAudioSendReceivePointManager::CreateAssignments()
{
    for (int table = 0; table < kNumberOfTables; ++table)
    {
        nTouchScreenLinks::QueueLink(
            mStageBoxPrefix.c_str(),
            {kMapperName, kTables[table].mMapperParameter, UWORD(kFirstParameter + table), true, true}, GetName());
    }
}

UWORD cAudioSendReceivePointManager::MessageLength(UBYTE table)
{
    return table == kVirtualTable ? kVirtualMessageLength : UWORD(kTables[table].mEntries * sAudioSource::kWireLength);
}

void cAudioSendReceivePointManager::EntrypointMessage(cJVNetMessage& message)
{
    const int table = int(message.mMethod) - int(kFirstParameter);
    if (table < 0 || table >= kNumberOfTables)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // The virtual table's record half is not read: only its first 96 entries need be there.
    const UWORD needed = UWORD(kTables[table].mEntries * sAudioSource::kWireLength);
    if (message.GetLength() < needed)
    {
        DEBUG_ERR_TRACE("%s: patch table 0x%X carries %d bytes, %d needed; dropped", GetName(), int(message.mMethod),
                        int(message.GetLength()), int(needed));
        return;
    }
    NewAudioPatch(message, UBYTE(table));
}

void cAudioSendReceivePointManager::NewAudioPatch(const cJVNetMessage& message, UBYTE table)
{
    QMutexLocker lock(&mMutex);
    for (UWORD entry = 0; entry < kTables[table].mEntries; ++entry)
    {
        const int at = entry * sAudioSource::kWireLength;
        const UWORD number = UWORD(message.GetDataBufferUBYTE(at + 1) << 8 | message.GetDataBufferUBYTE(at + 2));
        // A source the model has no point for is traced and leaves the target unassigned.
        mPatch[table][entry] = GetSendPoint(message.GetDataBufferUBYTE(at), number)->GetSource();
    }
    // The engine's own table goes to the other subscribers and is not marked: it is never sent back.
    InformOtherObjects(message);
}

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
        QMutexLocker lock(&mMutex);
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
    if (!mNetworkMutex.tryLock())
    {
        return;
    }
    if (mSendPending && mMutex.tryLock())
    {
        mSendPending = false;
        for (const UBYTE table : kSendOrder)
        {
            if (mDirty[table])
            {
                mDirty[table] = false;
                FillMessage(mMessage, table);
                mMessage.mConnectionId = 0xFFFF;
                mMessage.mDestination = 0xFFFF;
                mMessage.mSource = 0xFFFF;
                mMessage.mMethod = UWORD(kFirstParameter + table);
                InformOtherObjects(mMessage);
            }
        }
        mMutex.unlock();
    }
    mNetworkMutex.unlock();
}

const cAudioSendPoint* cAudioSendReceivePointManager::GetSendPoint(UBYTE sourceType, UWORD number) const
{
    if (sourceType >= nAudioSendReceivePoints::kNumberOfSourceTypes)
    {
        DEBUG_ERR_TRACE("SourceType out of range: %d", int(sourceType));
        return &mSendPoints[SOURCE_MUTED_CHANNEL][0];
    }
    if (number >= mSendPoints[sourceType].size())
    {
        DEBUG_ERR_TRACE("SourceType out of range: Type %d, Num: %d", int(sourceType), int(number));
        return &mSendPoints[SOURCE_MUTED_CHANNEL][0];
    }
    return &mSendPoints[sourceType][number];
}

const cAudioReceivePoint* cAudioSendReceivePointManager::GetReceivePoint(UBYTE targetType, UWORD number) const
{
    if (targetType >= nAudioSendReceivePoints::kNumberOfTargetTypes)
    {
        DEBUG_ERR_TRACE("TargetType out of range: %d", int(targetType));
        return &mReceivePoints[TARGET_NONE][0];
    }
    if (number >= mReceivePoints[targetType].size())
    {
        DEBUG_ERR_TRACE("TargetNumber out of range: Type %d, Num: %d", int(targetType), int(number));
        return &mReceivePoints[TARGET_NONE][0];
    }
    return &mReceivePoints[targetType][number];
}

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

const cAudioSendPoint* cAudioSendReceivePointManager::PatchedPoint(UBYTE table, UWORD entry) const
{
    sAudioSource source;
    {
        QMutexLocker lock(&mMutex);
        source = mPatch[table][entry];
    }
    // Every entry holds a source the model has a point for: engine tables are checked as they come.
    return &mSendPoints[source.mSourceType][source.mSourceNumber];
}

const cAudioSendPoint* cAudioSendReceivePointManager::GetPatchedSendPoint(const sAudioTarget& target) const
{
    const int table = TableOfTarget(target.mTargetType);
    if (table < 0 || target.mTargetNumber >= kTables[table].mEntries)
    {
        return &mSendPoints[SOURCE_MUTED_CHANNEL][0];
    }
    return PatchedPoint(UBYTE(table), target.mTargetNumber);
}

const cAudioSendPoint* cAudioSendReceivePointManager::GetInputSource(UBYTE channel) const
{
    return channel < kInputChannels ? PatchedPoint(0, channel) : &mSendPoints[SOURCE_MUTED_CHANNEL][0];
}

const cAudioSendPoint* cAudioSendReceivePointManager::GetVirtualInputSource(UBYTE channel) const
{
    return channel < kInputChannels ? PatchedPoint(kVirtualTable, channel)
                                    : &mSendPoints[SOURCE_MUTED_CHANNEL][0];
}

sAudioPatchTask cAudioSendReceivePointManager::MakeTask(UBYTE table, UWORD entry,
                                                        const cAudioSendPoint* source) const
{
    sAudioPatchTask task;
    if (source == nullptr || entry >= kTables[table].mEntries)
    {
        DEBUG_ERR_TRACE("%s: no patch for entry %d of table %d", GetName(), int(entry), int(table));
        return task;
    }
    task.mList = table;
    task.mEntry = entry;
    task.mSource = source->GetSource();
    return task;
}

sAudioPatchTask cAudioSendReceivePointManager::CreateTaskSetTargetToHaveSource(UBYTE targetType, UWORD targetNumber,
                                                                               UBYTE sourceType,
                                                                               UWORD sourceNumber) const
{
    const int table = TableOfTarget(targetType);
    if (table < 0)
    {
        DEBUG_ERR_TRACE("%s: targets of type %d have no table at the channel mapper", GetName(), int(targetType));
        return sAudioPatchTask();
    }
    return MakeTask(UBYTE(table), targetNumber, GetSendPoint(sourceType, sourceNumber));
}

sAudioPatchTask cAudioSendReceivePointManager::CreateInputTask(UBYTE channel, const cAudioSendPoint* source) const
{
    return MakeTask(0, channel < kInputChannels ? channel : UWORD(0xFFFF), source);
}

sAudioPatchTask cAudioSendReceivePointManager::CreateVirtualInputTask(UBYTE channel,
                                                                      const cAudioSendPoint* source) const
{
    return MakeTask(kVirtualTable, channel < kInputChannels ? channel : UWORD(0xFFFF), source);
}

void cAudioSendReceivePointManager::PerformTask(const sAudioPatchTask& task)
{
    PerformTasks({task});
}

void cAudioSendReceivePointManager::PerformTasks(const std::vector<sAudioPatchTask>& tasks)
{
    QMutexLocker lock(&mMutex);
    std::array<bool, kNumberOfTables> changed{};
    for (const sAudioPatchTask& task : tasks)
    {
        if (task.IsValid() && mPatch[task.mList][task.mEntry] != task.mSource)
        {
            mPatch[task.mList][task.mEntry] = task.mSource;
            changed[task.mList] = true;
        }
    }
    // Marked only: the tick sends each changed table once, whole.
    QMutexLocker network(&mNetworkMutex);
    for (int table = 0; table < kNumberOfTables; ++table)
    {
        if (changed[size_t(table)])
        {
            mDirty[size_t(table)] = true;
            mSendPending = true;
        }
    }
}

void cAudioSendReceivePointManager::FillMessage(cJVNetMessage& message, UBYTE table) const
{
    message.SetLength(0);
    const auto append = [&message](const sAudioSource& source) {
        message.AppendDataBufferUBYTE(source.mSourceType);
        message.AppendDataBufferUWORD(source.mSourceNumber);
    };
    for (const sAudioSource& source : mPatch[table])
    {
        append(source);
    }
    if (table != kVirtualTable)
    {
        return;
    }
    // Which input channel each virtual sound-check input records: the highest that takes it.
    std::array<sAudioSource, kVirtualInputs> records;
    records.fill(MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    for (UWORD channel = 0; channel < mPatch[table].size(); ++channel)
    {
        const sAudioSource& source = mPatch[table][channel];
        if (source.mSourceType == SOURCE_VIRTUAL_SOUND_CHECK && source.mSourceNumber < kVirtualInputs)
        {
            records[source.mSourceNumber] = MakeAudioSource(SOURCE_VIRTUAL_SOUND_CHECK_INPUT, channel);
        }
    }
    for (const sAudioSource& source : records)
    {
        append(source);
    }
}
