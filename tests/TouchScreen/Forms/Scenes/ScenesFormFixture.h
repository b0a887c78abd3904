#pragma once

// The scene client with its real peers (the surface's intermediate, the
// engine's scene manager and embedded recall) and the Scenes page back end
// over it, as a screen makes it; helpers that let the peers answer until a
// condition holds, within a bounded time.
#include "tests/Common/TouchScreen/UIManagers/SceneClientFixture.h"
#include "tests/Support/JVNetFixture.h"

#include "Common/SceneHeader.h"
#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Forms/Scenes/CopyFilterFormBackend.h"
#include "TouchScreen/Forms/Scenes/SceneInfo.h"
#include "TouchScreen/Forms/Scenes/ScenesFormBackend.h"

#include <chrono>
#include <functional>

namespace nScenesFormTest
{
using namespace nSceneClientTest;

// A user without the scene-edit permission, while it lives.
class cNoSceneEdit : public cUserPermissionSource
{
public:
    cNoSceneEdit() { RegisterAsCurrent(); }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return permission != nPermissions::SCENE_EDIT;
    }
};

class cScenesFormFixture : public cSceneClientFixture
{
public:
    // Lets the peers and the queued slots run until the condition holds, at most 30 s.
    bool Settle(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            mEngineStore->CommitDeferredSaves();
            Tick();
            DeliverAll();
            Turn();
        }
        return done();
    }
    cSceneInfo* Scene(UWORD scene) const { return mClient->GetAllScenes()->at(scene); }
    // What the engine-side data client sent since the last call, as "method:hex" lines.
    QStringList TakeEngineDataSent() { return TakeSentFrom(mClient->GetStageBoxData()->GetHandle()); }
    QStringList TakeSurfaceDataSent() { return TakeSentFrom(mClient->GetSurfaceData()->GetHandle()); }
    QStringList TakeSentFrom(UWORD handle)
    {
        QStringList lines;
        for (const sReceivedMessage& message : mSent.From(handle))
        {
            lines << QString("%1:%2").arg(message.mMethod).arg(QString::fromLatin1(message.mData.toHex()));
        }
        return lines;
    }
    bool EngineHeader(UWORD scene, cSceneHeader& header) { return mEngineStore->LoadSceneHeader(scene, header); }
};
} // namespace nScenesFormTest
