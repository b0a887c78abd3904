#include "TouchScreen/Forms/Scenes/SceneInfo.h"

#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"

cSceneInfo::cSceneInfo(UWORD scene, cSceneManagerIntermediateClient* client, QObject* parent)
    : cSceneInfoBase(parent), mScene(scene), mClient(client)
{
    connect(client, &cSceneManagerIntermediateClient::LastRecalledSceneNumberChangedSignal, this,
            &cSceneInfo::LastRecalledChanged);
    connect(client, &cSceneManagerIntermediateClient::sceneRecallActiveUpdated, this,
            &cSceneInfo::RecallActiveChanged);
    connect(client, &cSceneManagerIntermediateClient::sceneRecallCancelled, this, &cSceneInfo::RecallActiveChanged);
}

void cSceneInfo::store()
{
    mClient->SceneStoreAll(mScene);
}

void cSceneInfo::copy()
{
    mClient->Copy(mScene);
}

void cSceneInfo::paste()
{
    mClient->Paste(mScene);
}

void cSceneInfo::deleteScene()
{
    mClient->DeleteScene(mScene);
}

void cSceneInfo::UpdateHeader()
{
    const cSceneManagerIntermediateClient::sSceneHeaderView header = mClient->ReadSceneHeader(mScene);
    const bool changed = header.mName != mName || header.mDescription != mDescription ||
                         header.mExists != mExists || header.mLocked != mLocked || header.mFilter != mFilter ||
                         (header.mCrossFadeTime != 0) != mCrossFade || header.mEmbeddedRecall != mEmbeddedRecall;
    mName = header.mName;
    mDescription = header.mDescription;
    mExists = header.mExists;
    mLocked = header.mLocked;
    mFilter = header.mFilter;
    mCrossFade = header.mCrossFadeTime != 0;
    mEmbeddedRecall = header.mEmbeddedRecall;
    if (changed)
    {
        emit headerChanged();
    }
    UpdateAllowed();
}

void cSceneInfo::UpdateAllowed()
{
    const bool allowed = mClient->GetSceneIsAllowed(mScene);
    if (allowed != mAllowed)
    {
        mAllowed = allowed;
        emit allowedChanged();
    }
}

void cSceneInfo::LastRecalledChanged()
{
    const bool last = mClient->GetLastSceneRecalled() == mScene;
    if (last != mLastRecalled)
    {
        mLastRecalled = last;
        emit lastRecalledChanged();
    }
}

void cSceneInfo::RecallActiveChanged()
{
    const bool being = mClient->GetStageBoxSceneRecallActive() && mClient->GetSceneBeingRecalled() == int(mScene);
    if (being != mBeingRecalled)
    {
        mBeingRecalled = being;
        emit beingRecalledChanged();
    }
}
