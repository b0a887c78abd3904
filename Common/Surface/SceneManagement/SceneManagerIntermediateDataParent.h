#pragma once

// What the owner of a scene data client hears from it: answers and notices of
// one scene manager, each with the side the client serves, so that one owner
// can serve both clients. Called on the syscall thread.
#include "Common/SceneManager.h"
#include "JVNet/Core/Types.h"

namespace nSceneDataTarget
{
enum eSceneDataTarget : UBYTE
{
    STAGEBOX = 0,
    SURFACE = 1,
};
} // namespace nSceneDataTarget

class cSceneManagerIntermediateDataParent
{
public:
    typedef nSceneDataTarget::eSceneDataTarget eTarget;

    virtual void SceneHeaderChanged(eTarget target, UWORD scene) = 0;
    virtual void SceneRecalled(eTarget target, UWORD scene) = 0;
    virtual void SceneRecallFilterReceived(eTarget target, UWORD scene) = 0;
    virtual void SceneStored(eTarget target, UWORD scene) = 0;
    virtual void SceneReceived(eTarget target) = 0;
    virtual void GetSceneFailed(eTarget target) = 0;
    virtual void SceneSet(eTarget target) = 0;
    virtual void SetSceneFailed(eTarget target) = 0;
    virtual void ScenesUpdated(eTarget target) = 0;
    virtual void LastRecalledSceneNumberChanged(eTarget target, UWORD scene) = 0;
    virtual void LastRecalledEmbeddedSceneNumberChanged(eTarget target, UWORD scene) = 0;
    virtual void GotAllHeaders(eTarget target) = 0;
    virtual void AddingObjectBusyStatusChanged(eTarget target, ULONG count) = 0;
    virtual void PreviewModeStatusChanged(eTarget target, bool on) = 0;
    virtual void SceneUpdateStatusChanged(eTarget target, nSceneUpdate::eScope scope) = 0;
    // 0xFFFF for none.
    virtual UWORD GetCurrentSceneNumber() = 0;
    virtual ~cSceneManagerIntermediateDataParent() = default;
};
