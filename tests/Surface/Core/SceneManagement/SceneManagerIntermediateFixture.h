#pragma once

// The scene manager intermediate between the engine's real scene manager and
// a surface half of the tests' own, on a real registry with its system
// builder, the scenes folder in a temporary folder. The surface half is a
// small scene manager named "Surface Scene Manager" whose recall parameters
// are linked both ways to the engine's, as the surface object links them, so
// a recall sent to it reaches the engine too. A fake surface gives the
// permissions, preferences and role profile and counts the blocked notices.
#include "tests/Common/Scene/SceneManagerTestSupport.h"
#include "tests/StageBox/Core/EngineNeighbourFixture.h"
#include "tests/Support/PendingFilesWritten.h"

#include "Common/QRMSceneStorageManager.h"
#include "Common/StageBox/StageBoxScene.h"
#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/QRMStageBoxSceneManager.h"
#include "Surface/Core/SceneManagement/SceneManagerIntermediate.h"

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace nSceneIntermediateTest
{
using nSceneManagerTest::cFolderSceneStorage;
using nSceneManagerTest::cStatusObject;
using nSceneManagerTest::cTestScene;
using nSceneManagerTest::cTestSceneManager;
using nSceneManagerTest::Record;
typedef cSceneManagerIntermediate cSMI;

// What the surface around the intermediate answers and hears.
class cFakeSurface : public cSceneManagerIntermediateEnvironment
{
public:
    bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const override
    {
        return mRefused.count(permission) == 0;
    }
    void NotifyPermissionBlocked() override { ++mPermissionBlocked; }
    bool GetPreference(ePreference preference) const override { return mPreferences.count(preference) != 0; }
    void ControlBlocked() override { ++mControlBlocked; }
    sRoleProfile GetCurrentRoleProfile() const override { return mProfile; }

    void SetRange(UWORD first, UWORD last)
    {
        mProfile.mStartScene = first;
        mProfile.mEndScene = last;
    }

    std::set<int> mRefused;
    std::set<int> mPreferences;
    sRoleProfile mProfile;
    int mPermissionBlocked = 0;
    int mControlBlocked = 0;
};

// The engine's manager with one object of its own instead of the engine's list.
class cListedEngineSceneManager : public cQRMStageBoxSceneManager
{
public:
    explicit cListedEngineSceneManager(cQRMSceneStorageManager* storage)
        : cQRMStageBoxSceneManager(kName, nullptr, storage)
    {
    }

protected:
    const std::vector<sSceneContentsEntry>& SceneObjects() const override { return mObjects; }

private:
    std::vector<sSceneContentsEntry> mObjects{{"Desk", false, true}};
};

// A half that answers only its headers (scenes in mWithData have data, mLocked are locked) and
// the stores, and notes in one log for both halves what it is asked.
class cHalfProbe : public cNetObject
{
public:
    cHalfProbe(const char* name, const char* tag, std::vector<std::string>& log)
        : cNetObject(name, 32), mLog(log), mTag(tag)
    {
    }
    ~cHalfProbe() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        switch (message.mMethod)
        {
        case cSceneManager::M_SCENE_HEADER_DOWNLOAD: AnswerHeader(message); return;
        case cSceneManager::M_STORE_SCENE:
            Note(message);
            Reply(message, M_REPLY_OK, cJVNetMessage());
            return;
        default:
            if (message.mMethod >= 256 && message.mMethod < 300 + PARAMETER_BASE)
            {
                Note(message);
                return;
            }
            cNetObject::EntrypointMessage(message);
            return;
        }
    }

    std::set<UWORD> mWithData;
    std::set<UWORD> mLocked;

private:
    void Note(const cJVNetMessage& message)
    {
        std::string entry = mTag + " " + std::to_string(message.mMethod);
        if (message.GetLength() >= 2)
        {
            entry += " " + std::to_string(message.GetDataBufferUWORD(0));
        }
        mLog.push_back(entry);
    }
    void AnswerHeader(const cJVNetMessage& message)
    {
        const UWORD scene = message.GetDataBufferUWORD(0);
        if (mWithData.count(scene) == 0 && mLocked.count(scene) == 0)
        {
            Reply(message, M_REPLY_FAIL, cJVNetMessage());
            return;
        }
        cSceneHeader header;
        header.mName = "Probe";
        header.mHasData = mWithData.count(scene) != 0;
        header.mLocked = mLocked.count(scene) != 0;
        cJVNetMessage answer;
        header.CreateJVNetMessage(answer);
        Reply(message, M_REPLY_OK, answer);
    }
    void Reply(const cJVNetMessage& to, UWORD method, cJVNetMessage reply)
    {
        reply.mConnectionId = to.mConnectionId;
        reply.mDestination = to.mSource;
        reply.mSource = GetHandle();
        reply.mMethod = method;
        SyscallSendMessage(reply);
    }

    std::vector<std::string>& mLog;
    std::string mTag;
};

// A neighbour that the intermediate links to ("Preferences Manager", "Surface Scene Select"): it
// keeps what it is told and answers a new subscriber with false.
class cNeighbour : public cRecordingObject
{
public:
    cNeighbour(const char* name, UWORD parameters) : cRecordingObject(name, parameters) {}
    void EntrypointMessage(cJVNetMessage& message) override
    {
        mPassToBase = message.mMethod < PARAMETER_BASE;
        cRecordingObject::EntrypointMessage(message);
    }
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD) override
    {
        SendUBYTE(connectionId, handle, destinationMethod, 0);
    }
};

class cSceneIntermediateFixture : public nEngineNeighbourTest::cEngineNeighbourFixture
{
public:
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        // A table's rows run in one fixture: each starts with no scenes and no cue lists, and none of
        // the cue-list writes an earlier row posted lands after the folder is cleared.
        ASSERT_TRUE(PendingFilesWritten());
        ScenesFolder().removeRecursively();
        ScenesFolder().mkpath(".");
        mEngineStore = &Make<cQRMSceneStorageManager>(cQRMSceneStorageManager::STAGEBOX_SCENES,
                                                      mFolder.filePath("Scenes/StageBox/"));
        QDir().mkpath(mFolder.filePath("Scenes/Surface"));
        mSurfaceStore = std::make_unique<cFolderSceneStorage>(mFolder.filePath("Scenes/Surface"));
        mEnvironment = cFakeSurface();
        mLastInforms.clear();
        mLog.clear();
        mWatcher = &Make<cRecordingObject>("Scene Watcher", 0);
        mWatcher->mPassToBase = false;
        // The surface's neighbours that the intermediate links to, so that the builder finds them.
        mPreferences = &Make<cNeighbour>("Preferences Manager", 23);
        mSceneSelect = &Make<cNeighbour>("Surface Scene Select", 11);
    }
    void TearDown() override
    {
        DeleteObjects();
        DeliverAll();
        EXPECT_TRUE(PendingFilesWritten());
        cEngineNeighbourFixture::TearDown();
    }

    QDir ScenesFolder() const { return QDir(mFolder.filePath("Scenes")); }

    // Scene n with data on the engine half, the surface half or both, stored before Build.
    void StoreEngineScene(UWORD scene, const char* name = "Stored", bool locked = false)
    {
        cStageBoxScene stored;
        stored.mHeader.mName = name;
        stored.mHeader.mHasData = true;
        stored.mHeader.mLocked = locked;
        const QByteArray records = Record("Desk", "stored");
        stored.mSceneData.SetLength(ULONG(records.size()));
        std::memcpy(stored.mSceneData.GetData(), records.constData(), size_t(records.size()));
        ASSERT_TRUE(mEngineStore->SaveScene(scene, stored));
    }
    void StoreSurfaceScene(UWORD scene, bool locked = false)
    {
        cTestScene stored;
        stored.mHeader.mName = "Surface";
        stored.mHeader.mHasData = true;
        stored.mHeader.mLocked = locked;
        const QByteArray records = Record("Surface Desk", "stored");
        stored.mSceneData.SetLength(ULONG(records.size()));
        std::memcpy(stored.mSceneData.GetData(), records.constData(), size_t(records.size()));
        ASSERT_TRUE(mSurfaceStore->SaveScene(scene, stored));
    }
    void StoreBoth(std::initializer_list<UWORD> scenes)
    {
        for (UWORD scene : scenes)
        {
            StoreEngineScene(scene);
            StoreSurfaceScene(scene);
        }
    }

    // Both halves, their objects and the intermediate, with every link made and every header copied.
    cSMI& Build(bool withHalves = true)
    {
        if (withHalves)
        {
            mDesk = &Make<cStatusObject>("Desk", "desk");
            mSurfaceDesk = &Make<cStatusObject>("Surface Desk", "surface desk");
            mEngine = &Make<cListedEngineSceneManager>(mEngineStore);
            mSurface = &Make<cTestSceneManager>(mSurfaceStore.get(), std::vector<std::string>{"Surface Desk"},
                                                cSurfaceSceneManagerIntermediateData::kManagerName);
            for (UWORD role = 0; role < 5; ++role)
            {
                cAudioDriver::QueueLinkCommand(cStageBoxSceneManagerIntermediateData::kManagerName,
                                               UWORD(cSceneManager::RECALL_SCENE + role),
                                               cSurfaceSceneManagerIntermediateData::kManagerName,
                                               UWORD(cSceneManager::RECALL_SCENE + role), false, false, true);
            }
        }
        mIntermediate = &Make<cSMI>(*mStorage, &mEnvironment, ScenesFolder().path(), "");
        for (UWORD parameter = 0; parameter < cSMI::kNumberOfParameters; ++parameter)
        {
            Subscribe(*mIntermediate, kLocalConnection, mWatcher->GetHandle(), cSMI::P(parameter),
                      cSMI::P(parameter));
        }
        if (withHalves)
        {
            Settle();
        }
        DeliverAll();
        TakeParameters(*mWatcher);
        return *mIntermediate;
    }
    // Ticks until both clients hold every header and the builder has made the recall links. The
    // disk workers' notes can come late on a loaded machine, so the bound is a time, not a count of
    // ticks; past the first ticks each one leaves the workers a moment.
    void Settle()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; !IsSettled() && std::chrono::steady_clock::now() < deadline; ++i)
        {
            Tick();
            if (i >= 400)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        ASSERT_TRUE(IsSettled());
    }
    // A recall ticked until both halves have recalled: each reads its scene on its disk worker and
    // sets its object from it, and its manager, idle again, tells the intermediate, so one pass of
    // deliveries (or the halves' own states) may end before that.
    void RecallUntilIdle(UWORD scene)
    {
        const size_t engineSets = mDesk->mSet.size();
        const size_t surfaceSets = mSurfaceDesk->mSet.size();
        mIntermediate->Recall(scene);
        DeliverAll();
        const auto recalled = [&] {
            return mDesk->mSet.size() > engineSets && mSurfaceDesk->mSet.size() > surfaceSets && mEngine->IsIdle() &&
                   mSurface->IsIdle();
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!recalled() && std::chrono::steady_clock::now() < deadline)
        {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(recalled());
        DeliverAll();
        Settle();
    }
    // Delivers until one half has recalled: its object was set from the scene (the manager reads the
    // scene on its disk worker first, whose note comes as a message) and its manager, idle again, has
    // told the intermediate. No ticks: they would count down the held half's wait for its object.
    void DeliverUntilRecalled(const cSceneManager& manager, const cStatusObject& object)
    {
        const auto recalled = [&] { return !object.mSet.empty() && manager.IsIdle(); };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!recalled() && std::chrono::steady_clock::now() < deadline)
        {
            DeliverAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        DeliverAll();
        ASSERT_TRUE(recalled());
    }
    // Delivers, letting the engine's disk worker finish what it was given, until the condition holds:
    // a store reaches the disk only after its manager has captured its objects, so one pass of
    // deliveries may end before the worker's note comes.
    void DeliverUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            mEngineStore->CommitDeferredSaves();
            DeliverAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        DeliverAll();
        ASSERT_TRUE(done());
    }
    bool IsSettled() const
    {
        return mIntermediate->EngineData().IsSceneManagerFound() && mIntermediate->SurfaceData().IsSceneManagerFound() &&
               mIntermediate->EngineData().GetState() == cSceneManagerIntermediateData::STATE_IDLE &&
               mIntermediate->SurfaceData().GetState() == cSceneManagerIntermediateData::STATE_IDLE &&
               mSurface->GetNumberOfInformListItems(cSceneManager::RECALL_SCENE) > 0 &&
               mEngine->GetNumberOfInformListItems(cSceneManager::RECALL_SCENE) > 0 &&
               mEngine->GetNumberOfInformListItems(cSceneManager::RECALL_COMPLETE) > 0 &&
               mSurface->GetNumberOfInformListItems(cSceneManager::RECALL_COMPLETE) > 0;
    }

    // Two probes in place of the halves, each with the scenes given having data, and the intermediate.
    cSMI& BuildWithProbes(const std::set<UWORD>& withData, const std::set<UWORD>& engineLocked = {})
    {
        mEngineProbe = &Make<cHalfProbe>(cStageBoxSceneManagerIntermediateData::kManagerName, "E", mLog);
        mSurfaceProbe = &Make<cHalfProbe>(cSurfaceSceneManagerIntermediateData::kManagerName, "S", mLog);
        mEngineProbe->mWithData = withData;
        mSurfaceProbe->mWithData = withData;
        mEngineProbe->mLocked = engineLocked;
        Build(false);
        for (int i = 0; i < 400 && !(mIntermediate->EngineData().IsSceneManagerFound() &&
                                     mIntermediate->SurfaceData().IsSceneManagerFound());
             ++i)
        {
            Tick();
        }
        DeliverAll();
        TakeParameters(*mWatcher);
        mLog.clear();
        return *mIntermediate;
    }

    // A message to the intermediate from the watcher, as the touch screen sends it.
    void Send(UWORD method, const QByteArray& data = QByteArray())
    {
        Deliver(kLocalConnection, mWatcher->GetHandle(), mIntermediate->GetHandle(), method, data);
        // The engine half answers a store once its scene is on the disk: its disk worker's notice is
        // queued by then.
        mEngineStore->CommitDeferredSaves();
        DeliverAll();
    }
    void Key(UWORD parameter, bool pressed = true) { Send(cSMI::P(parameter), QByteArray(1, char(pressed))); }
    // The parameters the intermediate informed since the last look, in order.
    std::vector<UWORD> Informed()
    {
        std::vector<UWORD> parameters;
        mLastInforms = TakeParameters(*mWatcher);
        for (const sReceivedMessage& message : mLastInforms)
        {
            parameters.push_back(UWORD(message.mMethod - PARAMETER_BASE));
        }
        return parameters;
    }
    std::vector<QByteArray> Payloads(UWORD parameter) const { return DataOf(mLastInforms, cSMI::P(parameter)); }

    static QByteArray Indexes(UWORD current, UWORD currentScene, UWORD go, UWORD goScene)
    {
        return Word(current) + Word(currentScene) + Word(go) + Word(goScene);
    }
    static QByteArray ListBytes(const std::vector<UWORD>& entries)
    {
        nCuelist::tList list = nCuelist::EmptyList();
        for (size_t i = 0; i < entries.size(); ++i)
        {
            list[i] = entries[i];
        }
        return nCuelist::ToWireBytes(list);
    }

    cFakeSurface mEnvironment;
    cQRMSceneStorageManager* mEngineStore = nullptr;
    std::unique_ptr<cFolderSceneStorage> mSurfaceStore;
    cStatusObject* mDesk = nullptr;
    cStatusObject* mSurfaceDesk = nullptr;
    cListedEngineSceneManager* mEngine = nullptr;
    cTestSceneManager* mSurface = nullptr;
    cSMI* mIntermediate = nullptr;
    cHalfProbe* mEngineProbe = nullptr;
    cHalfProbe* mSurfaceProbe = nullptr;
    std::vector<std::string> mLog;
    cRecordingObject* mWatcher = nullptr;
    cNeighbour* mPreferences = nullptr;
    cNeighbour* mSceneSelect = nullptr;
    std::vector<sReceivedMessage> mLastInforms;
};
} // namespace nSceneIntermediateTest
