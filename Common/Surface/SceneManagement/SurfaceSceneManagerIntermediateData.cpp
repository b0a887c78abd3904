/*
 * Moves whole scenes, recall filters and scene updates between the owner and the surface's scene
 * manager. Recall filters fit one message here, so a fetched scene has a single filter part and
 * mReplyPart moves from header to filters to length, then stays in the data range until the
 * announced length is reached. Success and refusal both reset the counter and the state before
 * calling the owner. Uploads follow the same order: header, filters, data.
 */
#include "Common/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"

#include "Common/SceneNumber.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

namespace
{
// A fetched scene: header 0, filters 1, length 2, data from 3.
constexpr UBYTE kFilterPart = 1;
constexpr UBYTE kLengthPart = 2;
} // namespace

cSurfaceSceneManagerIntermediateData::cSurfaceSceneManagerIntermediateData(
    cSceneManagerIntermediateDataParent* parent, const char* name, const char* prefix, const char* managerName)
    : cSceneManagerIntermediateData(nSceneDataTarget::SURFACE, parent, name, prefix, managerName),
      mScene(new cSurfaceScene)
{
}

cSurfaceSceneManagerIntermediateData::~cSurfaceSceneManagerIntermediateData()
{
    // Must happen while mScene and mRecallFilter still exist, which is no longer so in the base
    // destructor.
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- fetching

void cSurfaceSceneManagerIntermediateData::GotSceneRecallFilter(cJVNetMessage& message)
{
    // One message is the whole answer, so the request is over whether or not it unpacks. Being
    // idle before the callback lets the owner send its next request from there.
    SetState(STATE_IDLE);
    int position = 0;
    if (!mRecallFilter.UnpackFromMessage(message, position))
    {
        DEBUG_ERR_TRACE("Recall filters of surface scene %d: %d bytes refused", int(FilterSceneNumber()),
                        int(message.GetLength()));
        return;
    }
    Parent()->SceneRecallFilterReceived(Target(), FilterSceneNumber());
}

void cSurfaceSceneManagerIntermediateData::SceneGotInfo(cJVNetMessage& message)
{
    switch (mReplyPart)
    {
    case 0: ExtractSceneHeader(message); break;
    case kFilterPart: ExtractSceneFilter(message); break;
    case kLengthPart: ExtractSceneDataLength(message); break;
    default: ExtractSceneData(message); break;
    }
}

void cSurfaceSceneManagerIntermediateData::RefuseScene(const char* why)
{
    DEBUG_ERR_TRACE("Fetched surface scene refused at part %d: %s", int(mReplyPart), why);
    mReplyPart = 0;
    SetState(STATE_IDLE);
    Parent()->GetSceneFailed(Target());
}

void cSurfaceSceneManagerIntermediateData::SceneComplete()
{
    mReplyPart = 0;
    SetState(STATE_IDLE);
    Parent()->SceneReceived(Target());
}

void cSurfaceSceneManagerIntermediateData::ExtractSceneHeader(cJVNetMessage& message)
{
    // Clears the object that earlier fetches filled too, so nothing of an older scene mixes with
    // this one.
    mScene->Reset();
    if (!mScene->mHeader.UnpackJVNetMessage(message))
    {
        RefuseScene("short header");
        return;
    }
    mReplyPart = kFilterPart;
}

void cSurfaceSceneManagerIntermediateData::ExtractSceneFilter(cJVNetMessage& message)
{
    int position = 0;
    if (!mScene->mRecallFilter.UnpackFromMessage(message, position))
    {
        RefuseScene("short recall filters");
        return;
    }
    mReplyPart = kLengthPart;
}

void cSurfaceSceneManagerIntermediateData::ExtractSceneData(cJVNetMessage& message)
{
    // The size test comes first, so a chunk larger than the remainder is never unpacked: with 300
    // bytes announced and 256 taken, at most 44 more are accepted.
    if (ULONG(message.GetLength()) > mDataLength - mDataPosition ||
        !mScene->mSceneData.UnpackJVNetMessage(message, mDataPosition))
    {
        RefuseScene("chunk past the announced length");
        return;
    }
    // The part number is not advanced for data, as SceneGotInfo sends every value above
    // kLengthPart here; only the position tells the last chunk.
    if (mDataPosition == mDataLength)
    {
        SceneComplete();
    }
}

// ---------------------------------------------------------------- sending

bool cSurfaceSceneManagerIntermediateData::SetSurfaceRecallFilter(UWORD scene,
                                                                   const cSurfaceSceneSafesOrRecallFilter& filter)
{
    // No answer is awaited, so the client stays idle and true means no more than sent.
    if (!MaySend() || scene >= kNumberOfScenes)
    {
        return false;
    }
    cJVNetMessage message;
    message.mMethod = cSceneManager::M_SET_RECALL_FILTERS;
    message.AppendDataBufferUWORD(scene);
    filter.PackIntoMessage(message);
    SendToManager(message);
    return true;
}

bool cSurfaceSceneManagerIntermediateData::SetSurfaceScene(UWORD number, cSurfaceScene& scene, bool withOthers)
{
    if (!StartSceneUpload(number, scene.mHeader, withOthers))
    {
        return false;
    }
    SendRecallFilters(scene);
    SendSceneData(scene.mSceneData);
    return true;
}

void cSurfaceSceneManagerIntermediateData::SendRecallFilters(const cSurfaceScene& scene)
{
    // Outside an upload these parts would belong to no scene, so nothing is sent.
    if (!InState(STATE_SETTING_SCENE_AND_DATA))
    {
        return;
    }
    cJVNetMessage message;
    message.mMethod = cSceneManager::M_SCENE_UPLOAD;
    scene.mRecallFilter.PackIntoMessage(message);
    SendToManager(message);
}

bool cSurfaceSceneManagerIntermediateData::UpdateScenes(const QList<UWORD>& scenes,
                                                        const cSurfaceSceneSafesOrRecallFilter* filter)
{
    if (!MaySend())
    {
        return false;
    }
    cJVNetMessage message;
    message.mMethod = cSceneManager::M_APPLY_SCENE_UPDATE;
    // The count comes first so that the end of the numbers can be told from a filter behind them:
    // scenes 4 and 7 give 2, 4, 7 and then the filter, if there is one.
    message.AppendDataBufferUWORD(UWORD(scenes.size()));
    for (UWORD scene : scenes)
    {
        message.AppendDataBufferUWORD(scene);
    }
    if (filter != nullptr)
    {
        filter->PackIntoMessage(message);
    }
    // Checked after the filter is packed, because list and filter share this one message; a
    // refusal leaves the state idle.
    if (!message.IsComplete())
    {
        DEBUG_ERR_TRACE("A surface scene update of %d scenes does not fit one message", int(scenes.size()));
        return false;
    }
    SetState(STATE_UPDATING_SCENES);
    SendToManager(message);
    return true;
}
