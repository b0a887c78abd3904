#pragma once

// "StageBox Scene Manager": the engine's scene manager. It holds the engine
// scene filter set that the audio core hands its objects as their second
// filter set, and records the last embedded scene recalled per role. Scene
// storing, recall through the engine box and the has-filters marks come with
// the scene records. Created by the engine box with the engine's scene store
// under the message-poll lock, owned by it and deleted before the store;
// syscall thread only; no lock.
#include "Common/SceneManager.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Types.h"

#include <QString>

class cQRMSceneStorageManager;
class cVXBox;

class cQRMStageBoxSceneManager : public cSceneManager
{
public:
    static constexpr const char* kName = "StageBox Scene Manager";
    // Found objects kept, so that a recall seeks each engine object once.
    static constexpr UWORD kSeekCacheSize = 4251;
    static constexpr UWORD kNoScene = 0xFFFF;

    cQRMStageBoxSceneManager(const char* name, cVXBox* box, cQRMSceneStorageManager* storage);
    ~cQRMStageBoxSceneManager() override;

    // The filter set the engine objects read as the scene manager's.
    cStageBoxSceneSafesOrRecallFilter& GetSceneFilter() { return mSceneFilter; }

    // The scene's name; no scene is stored yet, so every name is empty.
    QString GetSceneName(UWORD scene) const;

    // Nothing is cached or stored yet, so there is nothing to refresh.
    void NewMixerConfiguration(bool keepSceneMarks);
    void NewInputStereoConfiguration();

    // A role above 4 is traced and changes nothing.
    void SetLastEmbeddedSceneNumberRecalled(UBYTE role, UWORD scene) override;
    // kNoScene until an embedded recall by that role (or for a role above 4).
    UWORD GetLastEmbeddedSceneNumberRecalled(UBYTE role) const;
    UWORD GetLastEmbeddedSceneNumberRecalled() const;
    UBYTE GetLastEmbeddedRoleIDRecalled() const { return mLastEmbeddedRole; }

private:
    // The scenes' recalls reach the engine box through it.
    [[maybe_unused]] cVXBox* mBox;
    cStageBoxSceneSafesOrRecallFilter mSceneFilter;
    UWORD mLastEmbeddedScene[kNumberOfRoles];
    UBYTE mLastEmbeddedRole = 0;
};
