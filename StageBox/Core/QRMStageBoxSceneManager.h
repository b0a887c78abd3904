#pragma once

// "StageBox Scene Manager": the engine's scene manager. It holds the engine's
// working, upload and in-memory special scenes, the engine scene filter set
// that the audio core hands its objects as their second filter set, and the
// last scenes recalled per role. Which engine objects belong in a scene and
// the recall through the engine box come with the engine's scene issue; so
// far a store collects no object. Created by the engine box with the engine's
// scene store under the message-poll lock, owned by it and deleted before the
// store; syscall thread only; no lock.
#include "Common/SceneManager.h"
#include "Common/StageBox/StageBoxScene.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Types.h"

#include <QString>

#include <string>
#include <vector>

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

    // The scene's stored name; empty for a scene not stored.
    QString GetSceneName(UWORD scene);

    // Nothing is cached yet, so there is nothing to refresh.
    void NewMixerConfiguration(bool keepSceneMarks);
    // The mixes a store collects follow the audio core's configuration, or
    // this one where the manager runs without one.
    void SetMixerConfiguration(const sMixerConfigurationSettings& configuration)
    {
        mMixerConfiguration = configuration;
    }
    void NewInputStereoConfiguration();

    // A role above 4 is traced and changes nothing.
    void SetLastEmbeddedSceneNumberRecalled(UBYTE role, UWORD scene) override;
    // kNoScene until an embedded recall by that role (or for a role above 4).
    UWORD GetLastEmbeddedSceneNumberRecalled(UBYTE role) const;
    UWORD GetLastEmbeddedSceneNumberRecalled() override;
    UWORD GetLastEmbeddedSceneNumberRecalledByRole(UBYTE role) override;
    UBYTE GetLastEmbeddedSceneRecalledRoleID() override { return mLastEmbeddedRole; }
    UBYTE GetLastEmbeddedRoleIDRecalled() const { return mLastEmbeddedRole; }

    void SceneUpload(cJVNetMessage& message) override;
    void SetPreviewModeStatus(cJVNetMessage* message) override;
    void StoreLastSceneNumberRecalled(cJVNetMessage& message) override;
    void SetLastSceneNumberRecalled(UBYTE role, UWORD scene) override;
    UWORD GetLastSceneNumberRecalledByRole(UBYTE role) override;
    UWORD GetLastSceneNumberRecalled() override;
    UBYTE GetLastSceneRecalledRoleID() override { return mLastRole; }
    void ResetUndoSceneNumber(cJVNetMessage& message) override;
    void UndoSceneRecall(cJVNetMessage& message) override;
    void AddAllObjectsToSceneQueue(sSceneObjectInfo& info) override;
    void SetRecallFilters(UBYTE role) override;
    void UpdatemScene(UWORD scene) override;
    bool SavemScene() override;
    void ResetmScene() override;
    void CopymSceneToUndoScene() override { mUndoScene = mWorking; }
    void CopymSceneToUpdateScene() override { mUpdateBase = mWorking; }
    void CopymSceneToPreviewScene() override { mPreviewScene = mWorking; }
    bool SavemUploadScene(UWORD scene) override;
    void SendSceneToRemoteSceneManager(UWORD scene, UWORD connection, UWORD handle) override;
    void SceneDownload(cJVNetMessage& message) override;
    void SendCurrentSettings() override;
    void SceneSetName(UWORD scene, std::string& name) override;
    void SceneSetDescription(UWORD scene, std::string& description) override;
    void SceneSetLocked(UWORD scene, bool locked) override;
    void SceneSetCrossFadeTime(UWORD scene, UWORD time) override;
    void CopyScene(cJVNetMessage& message) override;
    void PasteScene(cJVNetMessage& message) override;
    void ExtractSceneRecallFilters(cJVNetMessage& message) override;
    void ApplyManualScopeSceneUpdate(cJVNetMessage& message, int& position) override;
    void StoreUpdateSceneBase(UBYTE role) override;
    void SceneGetRecallFilters(cJVNetMessage& message) override;
    void SceneSetRecallFilters(cJVNetMessage& message) override;
    void CopyRecallFilters(UWORD source, std::vector<UWORD> targets) override;

private:
    static constexpr UBYTE kNumberOfCardSlots = 2;
    // The net objects of the port-B cards, slot 1 first.
    std::vector<std::string> CardObjects() const;
    const sMixerConfigurationSettings& CurrentMixerConfiguration() const;
    // Header, the eight filter parts, length and data, each with method.
    void SendScene(cStageBoxScene& scene, UWORD connection, UWORD handle, UWORD method);
    void SendFilters(const cStageBoxSceneSafesOrRecallFilter& filter, UWORD connection, UWORD handle,
                     UWORD method);
    // Loads a stored scene, changes it and saves it; the working scene follows when it is that scene.
    template <typename tChange>
    void EditStoredScene(UWORD scene, tChange&& change);

    // The scenes' recalls reach the engine box through it.
    cVXBox* mBox;
    sMixerConfigurationSettings mMixerConfiguration;
    cStageBoxSceneSafesOrRecallFilter mSceneFilter;
    cStageBoxScene mWorking;
    cStageBoxScene mUpload;
    cStageBoxScene mUndoScene;
    cStageBoxScene mUpdateBase;
    cStageBoxScene mPreviewScene;
    UBYTE mFilterPart = 0;
    UWORD mFilterScene = kNoScene;
    cStageBoxSceneSafesOrRecallFilter mFilterInProgress;
    UWORD mLastScene[kNumberOfRoles];
    UWORD mUndoSceneNumber[kNumberOfRoles];
    UBYTE mLastRole = 0;
    UWORD mLastEmbeddedScene[kNumberOfRoles];
    UBYTE mLastEmbeddedRole = 0;
};
