#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/NetObjectLinks.h"

#include <QMutexLocker>


// The channel mapper's patch parameters and their entry counts (three bytes an entry). The
// virtual sound-check list holds 96 virtual inputs, then 128 virtual outputs.
const cAudioSendReceivePointManager::sListDefinition
    cAudioSendReceivePointManager::kLists[kNumberOfLists] = {
        {0x1000, 96}, {0x1001, 224}, {0x1068, 16}, {0x106B, 128}, {0x106C, 128}, {0x106D, 128},
};

const cAudioSendPoint* cAudioReceivePoint::GetPatchedSendPoint() const
{
    return mModel->GetPatchedSendPoint(mTarget);
}

cAudioSendReceivePointManager::cAudioSendReceivePointManager(const std::string& stageBoxPrefix)
    : cNetObject(kName, kNumberOfLists), mStageBoxPrefix(stageBoxPrefix)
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
    for (int list = 0; list < kNumberOfLists; ++list)
    {
        mPatch[list].assign(kLists[list].mEntries, MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    }
    CreateAssignments();
}

cAudioSendReceivePointManager::~cAudioSendReceivePointManager()
{
    Unregister();
}

void cAudioSendReceivePointManager::CreateAssignments()
{
    for (int list = 0; list < kNumberOfLists; ++list)
    {
        nTouchScreenLinks::QueueLink(mStageBoxPrefix.c_str(),
                                     {"Channel Mapper", kLists[list].mMapperParameter, UWORD(kFirstParameter + list),
                                      true, true},
                                     GetName());
    }
}

void cAudioSendReceivePointManager::EntrypointMessage(cJVNetMessage& message)
{
    const int list = int(message.mMethod) - int(kFirstParameter);
    if (list < 0 || list >= kNumberOfLists)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const UWORD needed = UWORD(kLists[list].mEntries * sAudioSource::kWireLength);
    if (message.GetLength() < needed)
    {
        DEBUG_ERR_TRACE("%s: patch list 0x%X carries %d bytes, %d needed; ignored", GetName(), int(message.mMethod),
                        int(message.GetLength()), int(needed));
        return;
    }
    QMutexLocker lock(&mMutex);
    for (UWORD entry = 0; entry < kLists[list].mEntries; ++entry)
    {
        const int at = entry * sAudioSource::kWireLength;
        const UWORD number = UWORD(message.GetDataBufferUBYTE(at + 1) << 8 | message.GetDataBufferUBYTE(at + 2));
        mPatch[list][entry] = MakeAudioSource(message.GetDataBufferUBYTE(at), number);
    }
}

void cAudioSendReceivePointManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                    UWORD sourceMethod)
{
    const int list = int(sourceMethod) - int(kFirstParameter);
    if (list < 0 || list >= kNumberOfLists)
    {
        DEBUG_ERR_TRACE("%s: no parameter 0x%X", GetName(), int(sourceMethod));
        return;
    }
    mMessage.SetLength(0);
    FillMessage(mMessage, UBYTE(list));
    mMessage.mConnectionId = connectionId;
    mMessage.mDestination = handle;
    mMessage.mSource = GetHandle();
    mMessage.mMethod = destinationMethod;
    SyscallSendMessage(mMessage);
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
    if (targetType >= nAudioSendReceivePoints::kNumberOfTargetTypes || number >= mReceivePoints[targetType].size())
    {
        DEBUG_ERR_TRACE("TargetType out of range: Type %d, Num: %d", int(targetType), int(number));
        return nullptr;
    }
    return &mReceivePoints[targetType][number];
}

int cAudioSendReceivePointManager::ListOfTarget(UBYTE targetType)
{
    switch (targetType)
    {
    case TARGET_LOCAL_OUTPUT:
        return LIST_LOCAL_OUTPUTS;
    case TARGET_PZ_OUTPUT:
        return LIST_PZ_OUTPUTS;
    case TARGET_IO_MODULE_1_OUTPUT:
        return LIST_IO_MODULE_1_OUTPUTS;
    case TARGET_IO_MODULE_2_OUTPUT:
        return LIST_IO_MODULE_2_OUTPUTS;
    default:
        return -1;
    }
}

const cAudioSendPoint* cAudioSendReceivePointManager::PatchedPoint(UBYTE list, UWORD entry) const
{
    sAudioSource source;
    {
        QMutexLocker lock(&mMutex);
        source = mPatch[list][entry];
    }
    // A source the model has no point for reads as no source, untraced: the mapper may know more kinds.
    if (source.mSourceType >= nAudioSendReceivePoints::kNumberOfSourceTypes ||
        source.mSourceNumber >= mSendPoints[source.mSourceType].size())
    {
        return &mSendPoints[SOURCE_MUTED_CHANNEL][0];
    }
    return &mSendPoints[source.mSourceType][source.mSourceNumber];
}

const cAudioSendPoint* cAudioSendReceivePointManager::GetPatchedSendPoint(const sAudioTarget& target) const
{
    const int list = ListOfTarget(target.mTargetType);
    if (list < 0 || target.mTargetNumber >= kLists[list].mEntries)
    {
        return &mSendPoints[SOURCE_MUTED_CHANNEL][0];
    }
    return PatchedPoint(UBYTE(list), target.mTargetNumber);
}

const cAudioSendPoint* cAudioSendReceivePointManager::GetInputSource(UBYTE channel) const
{
    return channel < kInputChannels ? PatchedPoint(LIST_INPUT_CHANNELS, channel) : &mSendPoints[SOURCE_MUTED_CHANNEL][0];
}

const cAudioSendPoint* cAudioSendReceivePointManager::GetVirtualInputSource(UBYTE channel) const
{
    return channel < kInputChannels ? PatchedPoint(LIST_VIRTUAL_SOUND_CHECK, channel)
                                    : &mSendPoints[SOURCE_MUTED_CHANNEL][0];
}

sAudioPatchTask cAudioSendReceivePointManager::MakeTask(UBYTE list, UWORD entry, const cAudioSendPoint* source) const
{
    sAudioPatchTask task;
    if (source == nullptr || entry >= kLists[list].mEntries)
    {
        DEBUG_ERR_TRACE("%s: no patch for entry %d of list %d", GetName(), int(entry), int(list));
        return task;
    }
    task.mList = list;
    task.mEntry = entry;
    task.mSource = source->GetSource();
    return task;
}

sAudioPatchTask cAudioSendReceivePointManager::CreateTaskSetTargetToHaveSource(UBYTE targetType, UWORD targetNumber,
                                                                               UBYTE sourceType,
                                                                               UWORD sourceNumber) const
{
    const int list = ListOfTarget(targetType);
    if (list < 0)
    {
        DEBUG_ERR_TRACE("%s: outputs of target type %d cannot be patched here", GetName(), int(targetType));
        return sAudioPatchTask();
    }
    return MakeTask(UBYTE(list), targetNumber, GetSendPoint(sourceType, sourceNumber));
}

sAudioPatchTask cAudioSendReceivePointManager::CreateInputTask(UBYTE channel, const cAudioSendPoint* source) const
{
    return MakeTask(LIST_INPUT_CHANNELS, channel < kInputChannels ? channel : UWORD(0xFFFF), source);
}

sAudioPatchTask cAudioSendReceivePointManager::CreateVirtualInputTask(UBYTE channel,
                                                                      const cAudioSendPoint* source) const
{
    return MakeTask(LIST_VIRTUAL_SOUND_CHECK, channel < kInputChannels ? channel : UWORD(0xFFFF), source);
}

void cAudioSendReceivePointManager::PerformTask(const sAudioPatchTask& task)
{
    PerformTasks({task});
}

void cAudioSendReceivePointManager::PerformTasks(const std::vector<sAudioPatchTask>& tasks)
{
    std::array<bool, kNumberOfLists> changed{};
    {
        QMutexLocker lock(&mMutex);
        for (const sAudioPatchTask& task : tasks)
        {
            if (task.IsValid() && mPatch[task.mList][task.mEntry] != task.mSource)
            {
                mPatch[task.mList][task.mEntry] = task.mSource;
                changed[task.mList] = true;
            }
        }
    }
    for (int list = 0; list < kNumberOfLists; ++list)
    {
        if (changed[list])
        {
            SendList(UBYTE(list));
        }
    }
}

void cAudioSendReceivePointManager::FillMessage(cJVNetMessage& message, UBYTE list) const
{
    QMutexLocker lock(&mMutex);
    for (const sAudioSource& source : mPatch[list])
    {
        message.AppendDataBufferUBYTE(source.mSourceType);
        message.AppendDataBufferUBYTE(UBYTE(source.mSourceNumber >> 8));
        message.AppendDataBufferUBYTE(UBYTE(source.mSourceNumber & 0xFF));
    }
}

void cAudioSendReceivePointManager::SendList(UBYTE list)
{
    // The whole list goes: the mapper takes its patch lists whole.
    cSyscallMessagesPollLocker pollLock;
    cJVNetMessage message;
    FillMessage(message, list);
    message.mMethod = UWORD(kFirstParameter + list);
    InformOtherObjects(message);
}
