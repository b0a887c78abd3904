#pragma once

// "StageBox Scene Manager": the engine's scene manager. It holds the engine's
// working, upload and in-memory special scenes (an undo scene per role, the
// update base and the preview scene), the engine scene filter set that the
// audio core hands its objects as their second filter set, and the last
// scenes recalled per role. A recall applies the scene's filters through the
// engine box and sends a "Channel Ganging" record first, the rest once the
// system builder has made the gangs' links. Created by the engine box with the
// engine's scene store under the message-poll lock, owned by it and deleted
// before the store; syscall thread only; no lock.
#include "Common/SceneManager.h"
#include "Common/StageBox/StageBoxScene.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "StageBox/Core/StageBoxSceneContents.h"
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
    // Sent to itself while a recall waits for the system builder.
    static constexpr UWORD M_PRE_RECALL = 275;
    static constexpr const char* kGangingName = "Channel Ganging";

    cQRMStageBoxSceneManager(const char* name, cVXBox* box, cQRMSceneStorageManager* storage);
    ~cQRMStageBoxSceneManager() override;

    // The filter set the engine objects read as the scene manager's.
    cStageBoxSceneSafesOrRecallFilter& GetSceneFilter() { return mSceneFilter; }

    // The scene's stored name; empty for a scene not stored.
    QString GetSceneName(UWORD scene);

    // Forgets every found object; unless keepSceneMarks, the scenes' has-filters flags follow the new
    // configuration.
    void NewMixerConfiguration(bool keepSceneMarks);
    // The mixes a store collects and the filters fit follow the audio core's
    // configurations, or these where the manager runs without one.
    void SetMixerConfiguration(const sMixerConfigurationSettings& configuration)
    {
        mMixerConfiguration = configuration;
    }
    void SetInputConfiguration(const sInputConfigurationSettings& configuration)
    {
        mInputConfiguration = configuration;
    }
    void NewInputStereoConfiguration();
    // Recomputes every stored scene's has-filters flag against the current configurations and saves
    // the scenes whose flag changed. A scene not in memory is read on the store's disk worker first:
    // the pass goes on once it is in, and starts over when the configuration changes again.
    void UpdateSceneHasFilters();
    bool IsUpdatingSceneHasFilters() const { return mFlagPassNext < kNoScene; }

    // kNoScene until a recall by that role (or for a role above 4).
    UWORD GetUndoSceneNumber(UBYTE role) const { return role < kNumberOfRoles ? mUndoSceneNumber[role] : kNoScene; }
    const cStageBoxSceneSafesOrRecallFilter& GetUpdateFilter() const { return mUpdateFilter; }

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    void LogRecallScene(UWORD scene) override;
    void LogSceneDelete(UWORD scene) override;

    // A role above 4 is traced and changes nothing.
    void SetLastEmbeddedSceneNumberRecalled(UBYTE role, UWORD scene) override;
    // kNoScene until an embedded recall by that role (or for a role above 4).
    UWORD GetLastEmbeddedSceneNumberRecalled(UBYTE role) const;
    UWORD GetLastEmbeddedSceneNumberRecalled() override;
    UWORD GetLastEmbeddedSceneNumberRecalledByRole(UBYTE role) override;
    UBYTE GetLastEmbeddedSceneRecalledRoleID() override { return mLastEmbeddedRole; }
    UBYTE GetLastEmbeddedRoleIDRecalled() const { return mLastEmbeddedRole; }

    void SceneUpload(cJVNetMessage& message) override;
    void StoreLastSceneNumberRecalled(cJVNetMessage& message) override;
    void SetLastSceneNumberRecalled(UBYTE role, UWORD scene) override;
    UWORD GetLastSceneNumberRecalledByRole(UBYTE role) override;
    UWORD GetLastSceneNumberRecalled() override;
    UBYTE GetLastSceneRecalledRoleID() override { return mLastRole; }
    void ResetUndoSceneNumber(cJVNetMessage& message) override;
    void UndoSceneRecall(cJVNetMessage& message) override;
    void SetUndoScene(UBYTE role) override;
    void AddAllObjectsToSceneQueue(sSceneObjectInfo& info) override;
    void SetRecallFilters(UBYTE role) override;
    void UpdatemScene(UWORD scene) override;
    bool SavemScene() override;
    void ResetmScene() override;
    void CopymSceneToUndoScene() override;
    bool MovemSceneToUndoScene() override;
    void UpdatemSceneForStore(UWORD scene) override;
    void CopymSceneToUpdateScene() override { mUpdateBase = mWorking; }
    void CopymSceneToPreviewScene() override { mPreviewScene = mWorking; }
    bool SavemUploadScene(UWORD scene) override;
    bool DoPreRecallWork() override;
    void ContinuePreRecallWork() override;
    using cSceneManager::RemoveEmbeddedSceneRecall;
    void RemoveEmbeddedSceneRecall(cJVNetMessage& message) override;
    void SendStoredScene(UWORD scene, UWORD connection, UWORD handle, UWORD method) override;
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

protected:
    // The objects a scene holds under the current configuration; valid until the next call. The
    // handles found for a list are kept while the registry stays the same: a list that changes is
    // returned in another vector, or only with the configuration.
    virtual const std::vector<sSceneContentsEntry>& SceneObjects() const;

private:
    static constexpr UBYTE kNumberOfCardSlots = 2;
    static constexpr UBYTE kNoUndoScene = 0xFF;
    // The net objects of the port-B cards, slot 1 first.
    std::vector<std::string> CardObjects() const;
    const sMixerConfigurationSettings& CurrentMixerConfiguration() const;
    const sInputConfigurationSettings& CurrentInputConfiguration() const;
    // A modified working scene is handed to the store's disk worker, or a scene kept in memory to its
    // slot, before another takes its place.
    void SaveWorkingBeforeLeaving();
    // A stored scene, or an empty one where it has no file.
    void LoadOrReset(UWORD scene, cStageBoxScene& into);
    // The has-filters pass from mFlagPassNext on, up to the first scene still being read.
    void ContinueSceneHasFilters();
    // Fitted to the current mixes; the header's has-filters flag follows them. True when the flag changed.
    bool RefreshHasFilters(cStageBoxScene& scene);
    // Hands a stored scene's save to the store's disk worker; false, traced, when refused before the disk.
    // Reads of the number see it at once; a failure on the disk keeps the old file and announces its header.
    bool SaveStored(UWORD scene, cStageBoxScene& stored);
    // Saves an edited stored scene; the working scene is loaded afresh next time when it was that scene.
    void SaveEditedScene(UWORD scene, cStageBoxScene& edited);

    // ---- preview mode
    void EnterPreviewMode(cJVNetMessage& message) override;
    void LeavePreviewMode(cJVNetMessage* message) override;

    // ---- pre-recall work
    void OnPreRecall(const cJVNetMessage& message);
    void SendPreRecallToSelf();
    // Every record is sent in data order from here on.
    void EndPreRecallWork();

    // ---- manual-scope update
    // The scene list of the first message: false, traced, when it names more scenes than it holds.
    bool CountSkippedUpdateScenes(const cJVNetMessage& message);
    void TakeManualUpdateFilterPart(cJVNetMessage& message);
    void ManualScopeSceneUpdate();
    void AbortManualScopeSceneUpdate();
    // Header, the eight filter parts, length and data, each with method.
    void SendScene(cStageBoxScene& scene, UWORD connection, UWORD handle, UWORD method);
    void SendFilters(const cStageBoxSceneSafesOrRecallFilter& filter, UWORD connection, UWORD handle,
                     UWORD method);
    // Loads a stored scene, changes its header and saves it; the working scene's header follows when it
    // is that scene.
    template <typename tChange>
    void EditStoredHeader(UWORD scene, tChange&& change);

    // The scenes' recalls reach the engine box through it.
    cVXBox* mBox;
    // The store list, built again only when the configuration or the cards it was built for change.
    mutable std::vector<sSceneContentsEntry> mStoreList;
    mutable sMixerConfigurationSettings mStoreListConfiguration;
    mutable std::vector<std::string> mStoreListCards;
    mutable bool mHasStoreList = false;
    // The handles the store list's objects had at the last store (kNoHandle for those not made),
    // for that list and that registration count.
    mutable std::vector<UWORD> mStoreListHandles;
    // The queue entries of the made objects, in list order, built with those handles: a store
    // fills in only its requester and scene.
    std::vector<sSceneObjectInfo> mStoreEntries;
    const std::vector<sSceneContentsEntry>* mHandlesList = nullptr;
    ULONG mHandlesRegistrations = 0;
    sMixerConfigurationSettings mMixerConfiguration;
    sInputConfigurationSettings mInputConfiguration;
    cStageBoxSceneSafesOrRecallFilter mUpdateFilter;
    bool mUpdateSkippedScenes = false;
    UWORD mPreviewSavedScene = kNoScene;
    // The next scene of the has-filters pass; kNoScene when none runs.
    UWORD mFlagPassNext = kNoScene;
    bool mSetsNoteHandle = false;
    // The recall waits for the system builder; the next tick asks again.
    bool mAwaitingBuilder = false;
    // The ganging object is being sought, and its record has been sent: waiting for the builder.
    bool mSeekingGanging = false;
    bool mPreRecallWaiting = false;
    cStageBoxSceneSafesOrRecallFilter mSceneFilter;
    cStageBoxScene mWorking;
    cStageBoxScene mUpload;
    cStageBoxScene mUndoScenes[kNumberOfRoles];
    UBYTE mUndoPointer = kNoUndoScene;
    cStageBoxScene mUpdateBase;
    cStageBoxScene mPreviewScene;
    UBYTE mFilterPart = 0;
    UWORD mFilterScene = kNoScene;
    cStageBoxSceneSafesOrRecallFilter mFilterInProgress;
    cStageBoxSceneSafesOrRecallFilter mUpdateFilterInProgress;
    UWORD mLastScene[kNumberOfRoles];
    UWORD mUndoSceneNumber[kNumberOfRoles];
    UBYTE mLastRole = 0;
    UWORD mLastEmbeddedScene[kNumberOfRoles];
    UBYTE mLastEmbeddedRole = 0;
};
