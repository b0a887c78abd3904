/*
 * Moves whole scenes, recall filters, scene updates and cross-fade times between the owner and the
 * engine's scene manager. A fetched scene arrives as a run of messages that mReplyPart steps
 * through, each kind of part with its own extractor, until the data reaches the announced length
 * or a part is refused; either end returns the client to idle before the owner is told. Fetched
 * recall filters count with the same mReplyPart, so the two kinds of fetch must not overlap.
 * Requests check the state before sending, while cross-fade times wait in a map until a tick finds
 * them settled.
 */
#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"

#include "Common/SceneNumber.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

namespace
{
constexpr int kFilterParts = cStageBoxSceneSafesOrRecallFilter::kNumberOfMessageParts;
// A fetched scene: header 0, filters 1..8, length 9, data from 10.
constexpr UBYTE kLengthPart = kFilterParts + 1;
// Waiting cross-fade times are looked at every tenth tick and go once left alone for more than 200 ms.
constexpr ULONG kCrossfadeCheckTicks = 10;
constexpr ULONG kTickMilliseconds = 20;
constexpr ULONG kCrossfadeSettleMilliseconds = 200;
} // namespace

cStageBoxSceneManagerIntermediateData::cStageBoxSceneManagerIntermediateData(
    cSceneManagerIntermediateDataParent* parent, const char* name, const char* prefix, const char* managerName)
    : cSceneManagerIntermediateData(nSceneDataTarget::STAGEBOX, parent, name, prefix, managerName),
      mScene(new cStageBoxScene), mRecallFilter(new cStageBoxSceneSafesOrRecallFilter)
{
}

cStageBoxSceneManagerIntermediateData::~cStageBoxSceneManagerIntermediateData()
{
    // Done here and not left to the base: once the base destructor runs, the scene, the filter and
    // the map are destroyed and virtual calls no longer reach this class.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cStageBoxSceneManagerIntermediateData::GotSceneRecallFilter(cJVNetMessage& message)
{
    // In this fetch mReplyPart runs from 0 to 7 while the filter numbers its parts 1 to 8, hence
    // the + 1; within a whole scene the header takes 0 and the two numbers agree.
    if (!mRecallFilter->GetPartFromJVNetMessage(mReplyPart + 1, message, 0))
    {
        DEBUG_ERR_TRACE("Recall filter part %d of scene %d refused", mReplyPart + 1, int(FilterSceneNumber()));
        SetState(STATE_IDLE);
        mReplyPart = 0;
        return;
    }
    if (++mReplyPart < kFilterParts)
    {
        return;
    }
    // Counter and state are put back before the owner is called, so a request it makes from inside
    // the call passes the idle check and its reply starts at part 0.
    mReplyPart = 0;
    SetState(STATE_IDLE);
    Parent()->SceneRecallFilterReceived(Target(), FilterSceneNumber());
}

void cStageBoxSceneManagerIntermediateData::SceneGotInfo(cJVNetMessage& message)
{
    if (mReplyPart == 0)
    {
        ExtractSceneHeader(message);
    }
    else if (mReplyPart < kLengthPart)
    {
        ExtractSceneFilter(message);
    }
    else if (mReplyPart == kLengthPart)
    {
        ExtractSceneDataLength(message);
    }
    else
    {
        ExtractSceneData(message);
    }
}

void cStageBoxSceneManagerIntermediateData::RefuseScene(const char* why)
{
    // Traced first, because the next line clears the part number it prints.
    DEBUG_ERR_TRACE("Fetched scene refused at part %d: %s", int(mReplyPart), why);
    mReplyPart = 0;
    SetState(STATE_IDLE);
    Parent()->GetSceneFailed(Target());
}

void cStageBoxSceneManagerIntermediateData::SceneComplete()
{
    mReplyPart = 0;
    SetState(STATE_IDLE);
    Parent()->SceneReceived(Target());
}

void cStageBoxSceneManagerIntermediateData::ExtractSceneHeader(cJVNetMessage& message)
{
    // The scene handed out by GetReceivedScene is this same object, so a new fetch wipes the
    // previous one here, even if its header is then refused.
    mScene->Reset();
    if (!mScene->mHeader.UnpackJVNetMessage(message))
    {
        RefuseScene("short header");
        return;
    }
    mReplyPart = 1;
}

void cStageBoxSceneManagerIntermediateData::ExtractSceneFilter(cJVNetMessage& message)
{
    if (!mScene->mRecallFilter.GetPartFromJVNetMessage(mReplyPart, message, 0))
    {
        RefuseScene("short recall filter part");
        return;
    }
    ++mReplyPart;
}

void cStageBoxSceneManagerIntermediateData::ExtractSceneData(cJVNetMessage& message)
{
    // The length is checked before unpacking, against what is still due: with 1000 bytes announced
    // and 960 taken, a chunk of 40 completes the scene and one of 41 is refused.
    if (ULONG(message.GetLength()) > mDataLength - mDataPosition ||
        !mScene->mSceneData.UnpackJVNetMessage(message, mDataPosition))
    {
        RefuseScene("chunk past the announced length");
        return;
    }
    if (mDataPosition == mDataLength)
    {
        SceneComplete();
        return;
    }
    // Held at 255, since a UBYTE would wrap to 0 and the next chunk would be read as a header.
    // Data starts at part 10, so the ceiling is reached after 245 chunks; mDataPosition alone
    // decides when the scene ends.
    if (mReplyPart < 0xFF)
    {
        ++mReplyPart;
    }
}

// ---------------------------------------------------------------- sending

void cStageBoxSceneManagerIntermediateData::SendFilterParts(UWORD method, const cStageBoxSceneSafesOrRecallFilter& filter)
{
    for (int part = 1; part <= kFilterParts; ++part)
    {
        cJVNetMessage message;
        filter.AddPartToJVNetMessage(part, message);
        message.mMethod = method;
        SendToManager(message);
    }
}

bool cStageBoxSceneManagerIntermediateData::SetStageBoxRecallFilter(UWORD scene,
                                                                     const cStageBoxSceneSafesOrRecallFilter& filter)
{
    // The state stays idle throughout: true means that the scene number and the eight parts, nine
    // messages in all, were handed over, not that the manager took them.
    if (!MaySend() || scene >= kNumberOfScenes)
    {
        return false;
    }
    cJVNetMessage first;
    first.mMethod = cSceneManager::M_SET_RECALL_FILTERS;
    first.AppendDataBufferUWORD(scene);
    SendToManager(first);
    SendFilterParts(cSceneManager::M_SET_RECALL_FILTERS, filter);
    return true;
}

bool cStageBoxSceneManagerIntermediateData::SetStageBoxScene(UWORD number, cStageBoxScene& scene, bool withOthers)
{
    if (!StartSceneUpload(number, scene.mHeader, withOthers))
    {
        return false;
    }
    // The start and the header have gone out by now; filters and then data follow, the order in
    // which a fetched scene is also read.
    SendRecallFilters(scene);
    SendSceneData(scene.mSceneData);
    return true;
}

void cStageBoxSceneManagerIntermediateData::SendRecallFilters(const cStageBoxScene& scene)
{
    if (InState(STATE_SETTING_SCENE_AND_DATA))
    {
        SendFilterParts(cSceneManager::M_SCENE_UPLOAD, scene.mRecallFilter);
    }
}

bool cStageBoxSceneManagerIntermediateData::UpdateScenes(const QList<UWORD>& scenes,
                                                         const cStageBoxSceneSafesOrRecallFilter* filter)
{
    if (!MaySend())
    {
        return false;
    }
    cJVNetMessage list;
    list.mMethod = cSceneManager::M_APPLY_SCENE_UPDATE;
    list.AppendDataBufferUWORD(UWORD(scenes.size()));
    for (UWORD scene : scenes)
    {
        list.AppendDataBufferUWORD(scene);
    }
    // Tested before the state changes and before anything is sent, so a list that is too long
    // leaves the client idle.
    if (!list.IsComplete())
    {
        DEBUG_ERR_TRACE("A scene update of %d scenes does not fit one message", int(scenes.size()));
        return false;
    }
    SetState(STATE_UPDATING_SCENES);
    SendToManager(list);
    if (filter != nullptr)
    {
        SendFilterParts(cSceneManager::M_APPLY_SCENE_UPDATE, *filter);
    }
    return true;
}

// ---------------------------------------------------------------- cross-fade times

void cStageBoxSceneManagerIntermediateData::QueueCurrentSceneCrossfadeTime(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    const UWORD scene = Parent()->GetCurrentSceneNumber();
    if (scene >= kNumberOfScenes)
    {
        return;
    }
    // Filed under the scene current now, so a later scene change does not redirect it. A further
    // change for that scene replaces the time and restarts its wait, so a moving control sends
    // nothing until it rests.
    mPendingCrossfades[scene] = sPendingCrossfade{message.GetDataBufferUWORD(0), mTickCount};
}

void cStageBoxSceneManagerIntermediateData::ActionTick()
{
    cSceneManagerIntermediateData::ActionTick();
    if (mTickCount % kCrossfadeCheckTicks == 0)
    {
        SendPendingCrossfadeTimesToSceneManager();
    }
    ++mTickCount;
}

void cStageBoxSceneManagerIntermediateData::SendPendingCrossfadeTimesToSceneManager()
{
    // Only from rest: a time sent in the middle of a transfer would be taken as one of its parts.
    if (GetState() != STATE_IDLE || !IsSceneManagerFound())
    {
        return;
    }
    for (auto entry = mPendingCrossfades.begin(); entry != mPendingCrossfades.end();)
    {
        // Ten ticks are exactly 200 ms and still wait. A time queued at tick 3 is 140 ms old at
        // the check of tick 10 and stays; at tick 20 it is 340 ms old and goes.
        if ((mTickCount - entry->second.mQueuedAtTick) * kTickMilliseconds <= kCrossfadeSettleMilliseconds)
        {
            ++entry;
            continue;
        }
        cJVNetMessage message;
        message.mMethod = cSceneManager::M_SET_SCENE_CROSS_FADE_TIME;
        message.AppendDataBufferUWORD(entry->first);
        message.AppendDataBufferUWORD(entry->second.mTime);
        SendToManager(message);
        entry = mPendingCrossfades.erase(entry);
    }
}

void cStageBoxSceneManagerIntermediateData::UpdateCrossfadeTime(UWORD scene)
{
    // A change still waiting is newer than the header that just came.
    if (mPendingCrossfades.count(scene) != 0 || scene >= kNumberOfScenes ||
        scene != Parent()->GetCurrentSceneNumber() || !HasSubscribers(CURRENT_CROSS_FADE_TIME))
    {
        return;
    }
    cJVNetMessage inform;
    inform.mConnectionId = kNoConnection;
    inform.mDestination = kNoHandle;
    inform.mSource = GetHandle();
    inform.mMethod = CURRENT_CROSS_FADE_TIME;
    inform.AppendDataBufferUWORD(GetCrossFadeTime(scene));
    InformOtherObjects(inform);
}
