#pragma once

// The safes pages as a screen runs them, against the in-process scene safe
// managers: the engine's "Scene safe manager" and the surface's "Surface
// Scene Safe Manager", and the first two roles' "Role Scene Safe Manager %d"
// and "Surface Role Scene Safe Manager %d", each on its own real storage in
// the test's folder, linked by the real system builder and answered on the
// real syscall thread. The grid is the safes-model manager's fourteen models;
// the pages are made by each test on its GUI thread, outside the poll lock.
// A send recorder sees every message the pages' net objects send.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/SceneSafeManager.h"
#include "Surface/Core/SceneManagement/SurfaceSceneSafeManager.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesGridStandIn.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace nSceneSafesPagesTest
{
using namespace nSafeTypes;

constexpr int kNumberOfRolePeers = 2;

class cSceneSafesPagesFixture : public nSyscallTest::cTracedSyscallThreadFixture
{
protected:
    void CreateNetObjects() override
    {
        SetSystemBuilder(new cSystemBuilder("JVNet System Builder", 0, 40,
                                            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                                            nullptr));
        mEngine = MakeEngine(cSceneSafeManager::kGlobalName, "EngineNV");
        mSurface = MakeSurface(cSurfaceSceneSafeManager::kGlobalName, "SurfaceNV");
        for (int role = 0; role < kNumberOfRolePeers; ++role)
        {
            char name[64];
            snprintf(name, sizeof(name), cSceneSafeManager::kRoleNameFormat, role + 1);
            mRoleEngines.push_back(MakeEngine(name, QString("RoleEngineNV%1").arg(role)));
            snprintf(name, sizeof(name), cSurfaceSceneSafeManager::kRoleNameFormat, role + 1);
            mRoleSurfaces.push_back(MakeSurface(name, QString("RoleSurfaceNV%1").arg(role)));
        }
        // What the units held before the screen came: input 3's mute safe, MIDI strip 2; role 1
        // blocks input 5's level, role 2 input 6's.
        mEngine->GetSceneSafes().GetInputSceneSafeRecallFilter(3).mFlags[1] = true;
        mSurface->SetMIDIStripAllSafe(2, true);
        mRoleEngines[0]->GetSceneSafes().GetInputSceneSafeRecallFilter(5).mFlags[0] = true;
        mRoleEngines[1]->GetSceneSafes().GetInputSceneSafeRecallFilter(6).mFlags[0] = true;
    }
    void DestroyNetObjects() override
    {
        mRoleSurfaces.clear();
        mRoleEngines.clear();
        mSurface.reset();
        mEngine.reset();
    }
    void SetUp() override
    {
        cTracedSyscallThreadFixture::SetUp();
        SetSyscallSendMessageCallback(&mSent);
        mModels = std::make_unique<cSafesModelManager>();
        // Every place of the grids, for the configuration the manager holds (the models build only
        // the channels the holder's proxies name, and there is no holder here).
        mGridStandIn = std::make_unique<cSafesGridStandIn>(Grid());
    }
    void TearDown() override
    {
        SetSyscallSendMessageCallback(nullptr);
        cTracedSyscallThreadFixture::TearDown();
        mGridStandIn.reset();
        mModels.reset();
    }

    cUISceneSafeManager* Grid() const { return mModels->GetSceneSafeManager(); }
    cSceneSafeCell* Cell(eSafeFamily family, int column, int columnIndex, int row, int rowIndex) const
    {
        return Grid()->GetCell(family, UBYTE(column), UBYTE(columnIndex), UBYTE(row), UBYTE(rowIndex));
    }
    // Input i's level and mute cells.
    cSceneSafeCell* Level(int input) const { return Cell(INPUT_SAFES, 10, 0, input / 12, input); }
    cSceneSafeCell* Mute(int input) const { return Cell(INPUT_SAFES, 11, 0, input / 12, input); }
    cSceneSafeCell* SoftKey(int key) const { return Cell(SOFT_KEY_SAFES, 0, 0, 0, key); }
    bool EngineInputFlag(const cSceneSafeManager& engine, UBYTE input, int flag) const
    {
        cSyscallMessagesPollLocker pollLock;
        return engine.GetSceneSafes().GetInputSceneSafeRecallFilter(input).FlagAt(flag);
    }
    // Lets the syscall thread and the queued loads run until the condition holds.
    bool Settle(const std::function<bool()>& done)
    {
        return WaitUntil([&] {
            Flush();
            QCoreApplication::processEvents();
            return done();
        });
    }
    // The methods one object sent to itself, in order, since the last call.
    std::vector<UWORD> TakeSelfSent(UWORD handle)
    {
        std::vector<UWORD> methods;
        for (const sReceivedMessage& message : mSent.From(handle))
        {
            if (message.mDestination == handle)
            {
                methods.push_back(message.mMethod);
            }
        }
        mSent.Clear();
        return methods;
    }
    // A section to an object, as a unit (connection, handle) would send it.
    void Post(UWORD destination, UWORD method, const QByteArray& payload, UWORD connectionId, UWORD source)
    {
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(payload.constData()), UWORD(payload.size()));
        message.mMethod = method;
        message.mConnectionId = connectionId;
        message.mSource = source;
        message.mDestination = destination;
        gRegistryRouter->PostLocalMessage(message);
        ASSERT_TRUE(Flush());
        QCoreApplication::processEvents();
    }

    QTemporaryDir mFolder;
    cSendRecorder mSent;
    std::vector<std::unique_ptr<cNonVolatileStorageManager>> mStorage;
    std::unique_ptr<cSceneSafeManager> mEngine;
    std::unique_ptr<cSurfaceSceneSafeManager> mSurface;
    std::vector<std::unique_ptr<cSceneSafeManager>> mRoleEngines;
    std::vector<std::unique_ptr<cSurfaceSceneSafeManager>> mRoleSurfaces;
    std::unique_ptr<cSafesModelManager> mModels;
    std::unique_ptr<cSafesGridStandIn> mGridStandIn;

private:
    std::unique_ptr<cSceneSafeManager> MakeEngine(const char* name, const QString& file)
    {
        mStorage.push_back(std::make_unique<cNonVolatileStorageManager>(mFolder.filePath(file), 0x200000, false, true));
        return std::make_unique<cSceneSafeManager>(name, *mStorage.back());
    }
    std::unique_ptr<cSurfaceSceneSafeManager> MakeSurface(const char* name, const QString& file)
    {
        mStorage.push_back(std::make_unique<cNonVolatileStorageManager>(mFolder.filePath(file), 8192, false, true));
        return std::make_unique<cSurfaceSceneSafeManager>(name, *mStorage.back());
    }
};
} // namespace nSceneSafesPagesTest
