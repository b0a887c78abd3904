// The surface's scene objects as the surface builds them beside an engine in
// this process: each at its place in the surface's storage, the recall links
// with the engine's scene manager (relayed both ways, never back to the
// sender, embedded recalls one way), and the effective recall filters of a
// recall: global safes, the scene's filter and the role's safes, flag by flag.
#include "Common/QRMSceneStorageManager.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/PortBSocketType.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/QRMStageBoxSceneManager.h"
#include "Surface/Core/SceneManagement/SceneSelectNetObject.h"
#include "Surface/Core/SceneManagement/SurfaceSceneSafeManager.h"
#include "Surface/Core/SceneManagement/TalkbackSettings.h"
#include "Surface/Core/Surface.h"
#include "Surface/Core/SurfaceStorageLayout.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

// The soft keys' side of a recall: which keys were told they are safe.
class cRecordingSoftKeys : public cSurfaceSoftKeys
{
public:
    explicit cRecordingSoftKeys(std::vector<bool>& safe) : mSafe(safe) {}
    void RoleChanged() override {}
    void MixerConfigurationChanged(bool) override {}
    void InputConfigurationChanged() override {}
    void SetRecallSafe(UBYTE key, bool safe) override
    {
        mSafe.resize(std::max<size_t>(mSafe.size(), key + 1u));
        mSafe[key] = safe;
    }

private:
    std::vector<bool>& mSafe;
};

class SurfaceSceneHalvesTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        gSystemBuilder->SetRetryTimeLimit(1);
        ASSERT_TRUE(mFolder.isValid());
        QCoreApplication::setOrganizationName("OstrandTest");
        QCoreApplication::setApplicationName("SurfaceSceneHalvesTest");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        QSettings().remove("Setup/ConsoleID");
        cSyscallMessagesPollLocker pollLock;
        mEngineStore = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::STAGEBOX_SCENES,
                                                                 mFolder.filePath("Engine") + "/");
        mEngine = std::make_unique<cQRMStageBoxSceneManager>(cQRMStageBoxSceneManager::kName, nullptr,
                                                             mEngineStore.get());
        for (const char* name : {"User Profile Manager", "Follow Pan Settings", "Role Manager"})
        {
            mStageBox.push_back(std::make_unique<cRecordingObject>(name, 16));
        }
        mStageBox.push_back(std::make_unique<cRecordingObject>("Channel Mapper", 0x80));
        for (const char* name : {"Stagebox Port B Plus Socket Type, 01", "Stagebox Port B Plus Socket Type, 02"})
        {
            mPortB.push_back(std::make_unique<cPortBSocketType>(name));
        }
        mListener = MakeRecorder("Scene page", 21);
    }
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mSurface.reset();
            mEngine.reset();
            mListener.reset();
            mPortB.clear();
            mStageBox.clear();
        }
        mEngineStore.reset();
        QSettings().remove("Setup/ConsoleID");
        cRegistryWithBuilderFixture::TearDown();
    }
    void Build()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mSurface = std::make_unique<cSurface>(nullptr, sSurfaceFiles::InFolder(mFolder.path()));
            mSurface->SetSoftKeysMaker([this](const sSurfaceSoftKeysArguments& arguments) {
                mSoftKeyStoreFilter = arguments.mStoreFilter;
                return std::make_unique<cRecordingSoftKeys>(mSafeSoftKeys);
            });
        }
        DeliverAll();
        mSurface->InitialEnquiryComplete();
        DeliverAll();
    }
    cQRMSurfaceSceneManager& Surface() const { return *mSurface->GetSceneManager(); }
    void Listen(const cNetObject& manager, UWORD method)
    {
        Subscribe(manager, kLocalConnection, mListener->GetHandle(), method, method);
    }
    // What the listener heard of one manager with that method since the last look.
    std::vector<QByteArray> Heard(const cNetObject& manager, UWORD method)
    {
        return DataOf(From(TakeParameters(*mListener), manager), method);
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cQRMSceneStorageManager> mEngineStore;
    std::unique_ptr<cQRMStageBoxSceneManager> mEngine;
    std::vector<std::unique_ptr<cRecordingObject>> mStageBox;
    std::vector<std::unique_ptr<cPortBSocketType>> mPortB;
    std::unique_ptr<cRecordingObject> mListener;
    std::unique_ptr<cSurface> mSurface;
    std::vector<bool> mSafeSoftKeys;
    cSurfaceSoftKeyStoreFilter* mSoftKeyStoreFilter = nullptr;
};

TEST_F(SurfaceSceneHalvesTest, TheSurfaceMakesItsSceneObjectsAtTheirPlaces)
{
    {
        cSyscallMessagesPollLocker pollLock;
        mSurface = std::make_unique<cSurface>(nullptr, sSurfaceFiles::InFolder(mFolder.path()));
    }
    ASSERT_NE(mSurface->GetSceneManager(), nullptr);
    EXPECT_STREQ(mSurface->GetSceneManager()->GetName(), "Surface Scene Manager");
    EXPECT_STREQ(mSurface->GetSceneSafeManager()->GetName(), "Surface Scene Safe Manager");
    EXPECT_STREQ(mSurface->GetRoleManager()->GetName(), "Surface Role Manager");
    EXPECT_STREQ(mSurface->GetTalkbackSettings()->GetName(), "Talkback Settings");
    // The MIDI strips' names and colours, on fresh storage each strip named by its number and white.
    const cNameColourManager* midiNames = mSurface->GetMidiStripNames();
    ASSERT_NE(midiNames, nullptr);
    EXPECT_STREQ(midiNames->GetName(), "MIDI Strip Name Colour Manager");
    EXPECT_STREQ(midiNames->GetChannelName(0), "1");
    EXPECT_STREQ(midiNames->GetChannelName(31), "32");
    EXPECT_EQ(midiNames->GetChannelColour(31), RGB_LED_WHITE);
    EXPECT_EQ(mSurface->GetSceneSelect(), nullptr) << "made once the stage box has answered";
    const cNonVolatileStorageManager& storage = mSurface->GetStorage();
    EXPECT_EQ(nSurfaceStorage::Aligned(storage.OffsetOf(storage.GetNextFreeAddress())),
              nSurfaceStorage::UsedAfter(nSurfaceStorage::CONSTRUCTION, true));
    DeliverAll();
    const std::string errors = CaptureErrors([&] {
        mSurface->InitialEnquiryComplete();
        DeliverAll();
    });
    EXPECT_FALSE(Contains(errors, "storage")) << errors;
    ASSERT_NE(mSurface->GetSceneSelect(), nullptr);
    EXPECT_STREQ(mSurface->GetSceneSelect()->GetName(), "Surface Scene Select");
    // The role follows the engine's role manager, role 0's profile parameter.
    EXPECT_EQ(mStageBox[2]->GetNumberOfInformListItems(0x1000), 1);
    // The recall links: both ways for roles 0 to 4, embedded recalls from the engine only.
    for (UWORD role = 0; role < 5; ++role)
    {
        EXPECT_EQ(mEngine->GetNumberOfInformListItems(UWORD(0x1000 + role)), 1) << role;
        EXPECT_EQ(Surface().GetNumberOfInformListItems(UWORD(0x1000 + role)), 1) << role;
        EXPECT_EQ(mEngine->GetNumberOfInformListItems(UWORD(0x1006 + role)), 1) << role;
        EXPECT_EQ(Surface().GetNumberOfInformListItems(UWORD(0x1006 + role)), 0) << role;
    }
}

TEST_F(SurfaceSceneHalvesTest, ARecallOnEitherHalfReachesTheOtherOnce)
{
    Build();
    for (const cNetObject* manager : {static_cast<const cNetObject*>(mEngine.get()),
                                      static_cast<const cNetObject*>(&Surface())})
    {
        Listen(*manager, cSceneManager::LAST_SCENE_RECALLED);
        Listen(*manager, cSceneManager::RECALL_COMPLETE);
    }
    TakeParameters(*mListener);
    struct sCase
    {
        bool mToSurface;
        UWORD mScene;
    };
    for (const sCase& c : {sCase{true, 7}, sCase{false, 9}})
    {
        const cNetObject& to = c.mToSurface ? static_cast<const cNetObject&>(Surface()) : *mEngine;
        Deliver(kLocalConnection, 0x7777, to.GetHandle(), cSceneManager::RECALL_SCENE, Word(c.mScene));
        // The engine reads its scene on its store's disk worker first.
        mEngineStore->CommitDeferredSaves();
        DeliverAll();
        // The surface stores its undo scene first, seeking its objects one by one.
        for (int round = 0; round < 2000 && !(Surface().IsIdle() && Surface().GetActionQueueLength() == 0);
             ++round)
        {
            mEngineStore->CommitDeferredSaves();
            DeliverAll();
        }
        mEngineStore->CommitDeferredSaves();
        DeliverAll();
        const std::vector<sReceivedMessage> heard = TakeParameters(*mListener);
        for (const cNetObject* manager : {static_cast<const cNetObject*>(mEngine.get()),
                                          static_cast<const cNetObject*>(&Surface())})
        {
            EXPECT_EQ(DataOf(From(heard, *manager), cSceneManager::LAST_SCENE_RECALLED),
                      std::vector<QByteArray>{Word(c.mScene) + Bytes({0})})
                << manager->GetName() << " " << c.mScene;
        }
        // The surface's objects are not all here: its undo store gives up on them and the recall ends.
        EXPECT_EQ(DataOf(From(heard, Surface()), cSceneManager::RECALL_COMPLETE).size(), 1u) << c.mScene;
        EXPECT_EQ(Surface().GetLastSceneNumberRecalled(), c.mScene);
        EXPECT_EQ(mEngine->GetLastSceneNumberRecalled(), c.mScene);
    }
    // Embedded recalls come from the engine and go no further back.
    Deliver(kLocalConnection, 0x7777, mEngine->GetHandle(), cSceneManager::EMBEDDED_RECALL_SCENE, Word(4));
    // The engine reads the scene on its store's disk worker first.
    mEngineStore->CommitDeferredSaves();
    DeliverAll();
    EXPECT_EQ(Surface().GetLastEmbeddedSceneNumberRecalled(), 4);
    Deliver(kLocalConnection, 0x7777, Surface().GetHandle(), cSceneManager::EMBEDDED_RECALL_SCENE, Word(5));
    DeliverAll();
    EXPECT_EQ(mEngine->GetLastEmbeddedSceneNumberRecalled(), 4);
}

TEST_F(SurfaceSceneHalvesTest, ARecallCombinesTheGlobalSafesTheScenesFilterAndTheRolesSafes)
{
    Build();
    // Global: the LED brightness; role 2: the right bank and a soft key; the scene: MIDI strip 1's name.
    QByteArray global(274, '\0');
    global[2] = 1;
    Deliver(kLocalConnection, 0x7777, mSurface->GetSceneSafeManager()->GetHandle(),
            cSurfaceSceneSafeManager::M_ALL_SAFES, global);
    QByteArray roleSafes(274, '\0');
    roleSafes[1] = 1;
    roleSafes[4 + 23] = 1;
    Deliver(kLocalConnection, 0x7777, mSurface->GetRoleManager()->GetRoleSafeManager(2)->GetHandle(),
            cSurfaceSceneSafeManager::M_ALL_SAFES, roleSafes);
    cSurfaceSceneSafesOrRecallFilter scene;
    scene.mMIDIStrips[0].mFlags[sMIDIStripSceneSafeRecallFilters::NAME_COLOUR] = true;

    struct sCase
    {
        UBYTE mRole;
        bool mRoleSafes;
    };
    for (const sCase& c : {sCase{0, false}, sCase{2, true}, sCase{3, false}})
    {
        mSurface->SetRecallFiltersAndRoleID(scene, c.mRole);
        const cSurfaceSceneSafesOrRecallFilter& result = mSurface->GetRecallFilters();
        cSurfaceSceneSafesOrRecallFilter expected = scene;
        expected.mSurfaceSettings.mFlags[2] = true;
        if (c.mRoleSafes)
        {
            expected.mSurfaceSettings.mFlags[1] = true;
            expected.mSoftKeys.mFlags[23] = true;
        }
        EXPECT_TRUE(result == expected) << int(c.mRole);
        // Every one of the 24 keys is told, the role's safe key as safe.
        ASSERT_EQ(mSafeSoftKeys.size(), 24u) << int(c.mRole);
        EXPECT_EQ(std::count(mSafeSoftKeys.begin(), mSafeSoftKeys.end(), true), c.mRoleSafes ? 1 : 0) << int(c.mRole);
        EXPECT_EQ(mSafeSoftKeys[23], c.mRoleSafes) << int(c.mRole);
    }
    // Role 0 with an empty scene filter: the global safes alone.
    mSurface->SetRecallFiltersAndRoleID(cSurfaceSceneSafesOrRecallFilter(), 0);
    cSurfaceSceneSafesOrRecallFilter onlyGlobal;
    onlyGlobal.mSurfaceSettings.mFlags[2] = true;
    EXPECT_TRUE(mSurface->GetRecallFilters() == onlyGlobal);
}

// A manual scene update's filter marks the soft keys whose live settings a store keeps: the surface
// hands its scene manager's flags to the keys as their store filter.
TEST_F(SurfaceSceneHalvesTest, TheSoftKeysStoreFilterIsTheManualUpdatesSoftKeyFlags)
{
    Build();
    ASSERT_NE(mSoftKeyStoreFilter, nullptr);
    const UWORD manager = Surface().GetHandle();
    Deliver(kLocalConnection, 0x7777, manager, cSceneManager::M_SET_SCENE_UPDATE_MODE, QByteArray(1, '\1'));
    Deliver(kLocalConnection, 0x7777, manager, cSceneManager::M_SET_SCENE_UPDATE_SCOPE, QByteArray(2, '\0'));
    QByteArray filter(274, '\0');
    filter[1] = 1;      // the right bank, not a key
    filter[4 + 2] = 1;  // key 3
    filter[4 + 23] = 1; // key 24
    const QByteArray oneScene = QByteArray::fromHex("0001" "0028");
    Deliver(kLocalConnection, 0x7777, manager, cSceneManager::M_APPLY_SCENE_UPDATE, oneScene + filter);
    DeliverAll();
    std::vector<UBYTE> kept;
    for (UBYTE key = 0; key < 30; ++key)
    {
        if (mSoftKeyStoreFilter->GetSoftKeyStoreFilter(key))
        {
            kept.push_back(key);
        }
    }
    EXPECT_EQ(kept, (std::vector<UBYTE>{2, 23}));
}
