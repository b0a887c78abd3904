#pragma once

// "Surface Scene Manager": the surface half of every scene. It names the 95
// surface objects a store asks (a constexpr table of kinds), keeps the
// current, undo, upload, update and preview surface scenes, hands a recalled
// scene's surface filter to the surface, applies the role rule to recall
// requests, refuses what only the engine half keeps (names, descriptions,
// locks, cross-fades) and relays recalls over the two-way links the surface
// makes to "StageBox Scene Manager". The scene manager base does the rest.
// Created by the surface with its own scene store under the message-poll
// lock, owned by it and deleted before the store; syscall thread only; no lock.
#include "Common/SceneManager.h"
#include "Common/SceneNumber.h"
#include "Common/Surface/SceneManagement/SurfaceScene.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Types.h"

#include <string>
#include <vector>

class cSceneStorageManagerBase;

// What the surface scene manager asks of the surface, on the syscall thread.
class cSurfaceSceneEvents
{
public:
    // Before a recall with data: the scene's surface filter and the role that recalls it.
    virtual void SetRecallFiltersAndRoleID(const cSurfaceSceneSafesOrRecallFilter& filter, UBYTE role) = 0;
    virtual void SetUpdateFilters(const cSurfaceSceneSafesOrRecallFilter& filter) = 0;
    virtual void SetScenePreviewMode(bool on) = 0;
    // The surface's current role, 0 for none.
    virtual UBYTE GetCurrentRoleID() const = 0;

protected:
    ~cSurfaceSceneEvents() = default;
};

class cQRMSurfaceSceneManager : public cSceneManager
{
public:
    static constexpr const char* kName = "Surface Scene Manager";
    static constexpr const char* kEngineSceneManagerName = "StageBox Scene Manager";
    static constexpr UWORD NUMBER_OF_OBJECT_CACHE_ENTRIES = 688;
    static constexpr UBYTE kSystemObjectRows = 12;

    // One kind of surface object in a scene: how many, the name (numbered from 1 with "%02d" when
    // more than one) and whether an update request carries the status stored in the scene.
    struct sSystemObject
    {
        UWORD mCount;
        const char* mNameFormat;
        bool mSendStatus;
    };
    static const sSystemObject mSystemObjects[kSystemObjectRows];
    enum eSystemObjectRow : UBYTE
    {
        ROW_LEFT_BANK = 0,
        ROW_RIGHT_BANK = 1,
        ROW_LED_BRIGHTNESS = 2,
        ROW_NAME_COLOUR = 3,
        ROW_MIDI_STRIPS = 4,
        ROW_SOFT_CONTROLS = 5,
        ROW_SOFT_ROTARIES = 6,
        ROW_CY6 = 7,
        ROW_CY8 = 8,
        ROW_CY1 = 9,
        ROW_GPIO = 10,
        ROW_RTA = 11,
    };
    // An entry for one instance (from 1) of a row, with the row's name and status flag.
    static sSceneObjectInfo EntryFor(const sSceneObjectInfo& info, UBYTE row, int instance);
    // The number of objects a store asks.
    static int NumberOfSceneObjects();

    // events may be null (nothing is told, every role but 0 is refused).
    cQRMSurfaceSceneManager(const char* name, cSurfaceSceneEvents* events, cSceneStorageManagerBase* storage);
    ~cQRMSurfaceSceneManager() override;

    // Queues the surface's links with the engine's scene manager: recalls of roles 0 to 4 both ways,
    // embedded recalls of roles 0 to 4 from the engine, pairwise.
    static void QueueEngineLinks(const char* enginePrefix, const char* ownName = kName);

    const cSurfaceScene& GetCurrentScene() const { return mScene; }
    const cSurfaceScene& GetPreviewScene() const { return mPreviewScene; }
    const cSurfaceSceneSafesOrRecallFilter& GetManualUpdateFilter() const { return mManualUpdateFilter; }
    UWORD GetUndoSceneNumber() const { return mUndoSceneNumber; }

    void EntrypointMessage(cJVNetMessage& message) override;
    void SceneUpload(cJVNetMessage& message) override;
    void LogRecallScene(UWORD scene) override;
    void LogSceneDelete(UWORD scene) override;
    void StoreLastSceneNumberRecalled(cJVNetMessage& message) override;
    void SetLastSceneNumberRecalled(UBYTE role, UWORD scene) override;
    UWORD GetLastSceneNumberRecalledByRole(UBYTE) override { return mLastSceneRecalled; }
    UWORD GetLastSceneNumberRecalled() override { return mLastSceneRecalled; }
    UBYTE GetLastSceneRecalledRoleID() override { return 0; }
    void SetLastEmbeddedSceneNumberRecalled(UBYTE, UWORD scene) override { mLastEmbeddedSceneRecalled = scene; }
    UWORD GetLastEmbeddedSceneNumberRecalledByRole(UBYTE) override { return mLastEmbeddedSceneRecalled; }
    UWORD GetLastEmbeddedSceneNumberRecalled() override { return mLastEmbeddedSceneRecalled; }
    UBYTE GetLastEmbeddedSceneRecalledRoleID() override { return 0; }
    void ResetUndoSceneNumber(cJVNetMessage& message) override;
    void UndoSceneRecall(cJVNetMessage& message) override;
    void AddAllObjectsToSceneQueue(sSceneObjectInfo& info) override;
    void SetRecallFilters(UBYTE role) override;
    void UpdatemScene(UWORD scene) override;
    bool SavemScene() override;
    void ResetmScene() override { mScene.Reset(); }
    void CopymSceneToUndoScene() override { mUndoScene = mScene; }
    void CopymSceneToUpdateScene() override { mUpdateScene = mScene; }
    void CopymSceneToPreviewScene() override { mPreviewScene = mScene; }
    bool SavemUploadScene(UWORD scene) override;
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
    bool RoleCanRecallScene(UBYTE role) override;

private:
    // A stored scene, or an empty one where it has no file or the number stores nothing.
    void LoadOrReset(UWORD scene, cSurfaceScene& into);
    bool SaveStored(UWORD number, cSurfaceScene& scene);
    // Header, filter and data, each with method.
    void SendScene(const cSurfaceScene& scene, UWORD connection, UWORD handle, UWORD method);
    void SendFilter(const cSurfaceSceneSafesOrRecallFilter& filter, UWORD connection, UWORD handle, UWORD method);
    // The objects a manual update asks, by the filter, for one scene; how many were queued.
    int QueueManualUpdate(const sSceneObjectInfo& info);
    void EnterPreviewMode(cJVNetMessage& message) override;
    void LeavePreviewMode(cJVNetMessage* message) override;

    cSurfaceScene mScene;
    cSurfaceScene mUndoScene;
    cSurfaceScene mUploadScene;
    cSurfaceScene mUpdateScene;
    cSurfaceScene mPreviewScene;
    cSurfaceSceneEvents* mEvents;
    cSurfaceSceneSafesOrRecallFilter mManualUpdateFilter;
    UWORD mUndoSceneNumber = sSceneNumber::NO_SCENE;
    UWORD mLastSceneRecalled = sSceneNumber::NO_SCENE;
    UWORD mLastEmbeddedSceneRecalled = sSceneNumber::NO_SCENE;
    UWORD mPreviewSavedScene = sSceneNumber::NO_SCENE;
    // The filter part of the upload in progress was refused: the upload is not stored.
    bool mUploadFilterRefused = false;
};
