#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

namespace
{
constexpr int kFilterParts = cStageBoxSceneSafesOrRecallFilter::kNumberOfMessageParts;
// A fetched scene: header 0, filters 1..8, length 9, data from 10.
constexpr UBYTE kLengthPart = kFilterParts + 1;
} // namespace

cStageBoxSceneManagerIntermediateData::cStageBoxSceneManagerIntermediateData(
    cSceneManagerIntermediateDataParent* parent, const char* name, const char* prefix, const char* managerName)
    : cSceneManagerIntermediateData(nSceneDataTarget::STAGEBOX, parent, name, prefix, managerName),
      mScene(new cStageBoxScene), mRecallFilter(new cStageBoxSceneSafesOrRecallFilter)
{
}

cStageBoxSceneManagerIntermediateData::~cStageBoxSceneManagerIntermediateData()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cStageBoxSceneManagerIntermediateData::GotSceneRecallFilter(cJVNetMessage& message)
{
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

void cStageBoxSceneManagerIntermediateData::ExtractSceneDataLength(cJVNetMessage& message)
{
    if (message.GetLength() < 4)
    {
        RefuseScene("short length");
        return;
    }
    mDataLength = message.GetDataBufferULONG(0);
    mDataPosition = 0;
    if (!cSceneData::IsAcceptableLength(mDataLength))
    {
        RefuseScene("length past the most a scene holds");
        return;
    }
    mScene->mSceneData.Reset();
    if (mDataLength == 0)
    {
        SceneComplete();
        return;
    }
    ++mReplyPart;
}

void cStageBoxSceneManagerIntermediateData::ExtractSceneData(cJVNetMessage& message)
{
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
    if (mReplyPart < 0xFF)
    {
        ++mReplyPart;
    }
}
