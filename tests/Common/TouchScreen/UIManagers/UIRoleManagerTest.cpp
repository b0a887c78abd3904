// The touch screen's role manager between the real owners of the roles, the engine's "Role
// Manager" (the profiles) and the surface's "Surface Role Manager" (the current role), in this
// process, with two pages' recorders linked to its role and scene parameters as the roles panel's
// drivers are; messages are delivered on the test's thread. Its links bring the owners' state;
// a page's scene change is checked, stored, sent to the engine and passed on, never back; a
// rejected one is traced verbatim, changes nothing and is still passed on; requests go through its
// own queue to the owners; and the least form, without peers, sends nothing.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/RoleManager.h"
#include "Surface/Core/SceneManagement/SurfaceRoleManager.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr UWORD kStart = cUIRoleManager::START_SCENE_PARAMETER;
constexpr UWORD kEnd = cUIRoleManager::END_SCENE_PARAMETER;
constexpr UWORD kRole = cUIRoleManager::CURRENT_ROLE_PARAMETER;
constexpr UWORD kFirstProfile = cUIRoleManager::FIRST_PROFILE_PARAMETER;

QByteArray Profile(UWORD first, UWORD last, const char* name)
{
    return Word(first) + Word(last) + QByteArray(name) + QByteArray(1, '\0');
}

class cUIRoleManagerTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        mEngineStorage =
            std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("EngineSRAM"), 1 << 20, false, true);
        mSurfaceStorage =
            std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SurfaceSRAM"), 1 << 20, false, true);
        {
            cSyscallMessagesPollLocker pollLock;
            mEngine = std::make_unique<cRoleManager>(*mEngineStorage);
            mSurface = std::make_unique<cSurfaceRoleManager>(nullptr, *mSurfaceStorage);
            mPage = MakeRecorder("Le Role page", 3);
            mOtherPage = MakeRecorder("Ri Role page", 3);
        }
        mSurface->Init();
        DeliverAll();
    }
    void TearDown() override
    {
        if (mManager != nullptr)
        {
            mManager->DestroyDrivers();
        }
        {
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
            mOtherPage.reset();
            mPage.reset();
            mSurface.reset();
            mEngine.reset();
        }
        mSurfaceStorage.reset();
        mEngineStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    // The holder's manager, and both pages linked to its role and scenes both ways, as the panel's
    // drivers link.
    void Start()
    {
        mManager = std::make_unique<cUIRoleManager>(std::string(), std::string(), nullptr);
        for (cRecordingObject* page : {mPage.get(), mOtherPage.get()})
        {
            for (UWORD method : {kRole, kStart, kEnd})
            {
                cAudioDriver::QueueLinkCommand(cUIRoleManager::kName, method, page->GetName(), method, false, true,
                                               true);
            }
        }
        DeliverAll();
        TakeParameters(*mPage);
        TakeParameters(*mOtherPage);
    }
    // As the engine's role manager hears it from another unit: stored, then told to the manager.
    void EngineProfile(UBYTE role, const QByteArray& profile)
    {
        Deliver(kLocalConnection, kNoHandle, mEngine->GetHandle(), UWORD(PARAMETER_BASE + role), profile);
    }
    void SurfaceRole(UBYTE role)
    {
        Deliver(kLocalConnection, kNoHandle, mSurface->GetHandle(), cSurfaceRoleManager::M_ROLE_ID, Bytes({role}));
    }
    // From the first page, as its driver sends it.
    void FromPage(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mPage->GetHandle(), Handle(), method, data);
    }
    UWORD Handle() const { return mManager->GetNetObject()->GetHandle(); }

    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mEngineStorage;
    std::unique_ptr<cNonVolatileStorageManager> mSurfaceStorage;
    std::unique_ptr<cRoleManager> mEngine;
    std::unique_ptr<cSurfaceRoleManager> mSurface;
    std::unique_ptr<cRecordingObject> mPage;
    std::unique_ptr<cRecordingObject> mOtherPage;
    std::unique_ptr<cUIRoleManager> mManager;
};

TEST_F(cUIRoleManagerTest, TheLinksBringTheSurfacesRoleAndTheEnginesProfilesAndNewPagesGetTheRange)
{
    EngineProfile(3, Profile(40, 59, "Band"));
    SurfaceRole(3);
    Start();
    cNetObject* const object = mManager->GetNetObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(gRegistryRouter->GetHandle("UI Role Manager"), object->GetHandle());
    EXPECT_EQ(object->GetNumberOfParameters(), 8);
    EXPECT_EQ(mManager->GetCurrentRoleID(), 3);
    EXPECT_EQ(mManager->GetCurrentRoleAllowedScenesStartNumber(), 40);
    EXPECT_EQ(mManager->GetCurrentRoleAllowedScenesEndNumber(), 59);
    EXPECT_STREQ(mManager->GetCurrentRoleProfile().mRoleName, "Band");
    EXPECT_EQ(mManager->GetRoleAllowedScenesEndNumber(1), 499);
    // Linked both ways: the manager is on the owners' lists and they are on its.
    EXPECT_EQ(object->GetNumberOfInformListItems(kRole), 3);
    EXPECT_EQ(object->GetNumberOfInformListItems(UWORD(kFirstProfile + 4)), 1);
    EXPECT_EQ(mEngine->GetNumberOfInformListItems(UWORD(PARAMETER_BASE + 4)), 1);

    // A page linked now gets the current role and its range counted from 1.
    std::unique_ptr<cRecordingObject> late = MakeRecorder("Ed Role page", 3);
    for (UWORD method : {kRole, kStart, kEnd})
    {
        Subscribe(*object, kLocalConnection, late->GetHandle(), method, method, true);
    }
    const std::vector<sReceivedMessage> told = TakeParameters(*late);
    EXPECT_EQ(DataOf(told, kStart), std::vector<QByteArray>{Word(41)});
    EXPECT_EQ(DataOf(told, kEnd), std::vector<QByteArray>{Word(60)});
    EXPECT_EQ(DataOf(told, kRole), std::vector<QByteArray>{Bytes({3})});
    // The profiles are the engine's to give: none to a new subscriber.
    Subscribe(*object, kLocalConnection, late->GetHandle(), kStart, UWORD(kFirstProfile + 3), true);
    EXPECT_TRUE(TakeParameters(*late).empty());
    cSyscallMessagesPollLocker pollLock;
    late.reset();
}

TEST_F(cUIRoleManagerTest, EveryStoredSceneIsAllowedAtFirstAndNoOtherNumber)
{
    Start();
    const struct
    {
        UWORD mScene;
        bool mAllowed;
    } kCases[] = {{0, true}, {250, true}, {499, true}, {500, false}, {0xFFFE, false}};
    for (const auto& entry : kCases)
    {
        EXPECT_EQ(mManager->IsSceneAllowed(entry.mScene), entry.mAllowed) << entry.mScene;
    }
}

// A scene change from a page, with role 2 allowing 10 to 20 (role 0 where the case says so).
struct sSceneCase
{
    const char* mWhat;
    UBYTE mRole;
    UWORD mMethod;
    UWORD mWireValue;
    UWORD mFirst;
    UWORD mLast;
    // What the page that sent it is told back: (first, last) counted from 1, or nothing.
    bool mToldBack;
    const char* mTrace;
};

TEST_F(cUIRoleManagerTest, APagesSceneChangeIsCheckedStoredSentToTheEngineAndPassedOn)
{
    const sSceneCase kCases[] = {
        {"a later first scene raises the last", 2, kStart, 31, 30, 30, true, nullptr},
        {"an earlier last scene lowers the first", 2, kEnd, 6, 5, 5, true, nullptr},
        {"a first scene inside the range", 2, kStart, 13, 12, 20, false, nullptr},
        {"the last scene 499, sent as 500", 2, kStart, 500, 499, 499, true, nullptr},
        {"the same first scene", 2, kStart, 11, 10, 20, false, nullptr},
        {"a wire value of 0", 2, kStart, 0, 10, 20, false, "Invalid Scene Number 65535"},
        {"scene 500", 2, kEnd, 501, 10, 20, false, "Invalid Scene Number 500"},
        {"role 0's first scene", 0, kStart, 2, 0, 499, false, "Attempted to change role 0 start scene to 1"},
        {"role 0's last scene", 0, kEnd, 499, 0, 499, false, "Attempted to change role 0 end scene to 498"},
    };
    Start();
    QSignalSpy changed(mManager.get(), &cUIRoleManager::RoleProfileChanged);
    for (const sSceneCase& entry : kCases)
    {
        SCOPED_TRACE(entry.mWhat);
        EngineProfile(2, Profile(10, 20, "Two"));
        SurfaceRole(entry.mRole);
        TakeParameters(*mPage);
        TakeParameters(*mOtherPage);
        changed.clear();
        const sRoleProfile before = mEngine->GetRoleProfile(entry.mRole);

        const std::string errors = CaptureErrors([&] { FromPage(entry.mMethod, Word(entry.mWireValue)); });
        EXPECT_EQ(mManager->GetRoleAllowedScenesStartNumber(entry.mRole), entry.mFirst);
        EXPECT_EQ(mManager->GetRoleAllowedScenesEndNumber(entry.mRole), entry.mLast);
        const std::vector<sReceivedMessage> back = TakeParameters(*mPage);
        const std::vector<sReceivedMessage> other = TakeParameters(*mOtherPage);
        // The other page hears the change as it came, accepted or not, after a range that moved
        // further; the page itself only that range.
        EXPECT_EQ(DataOf(other, entry.mMethod).size(), entry.mToldBack ? 2u : 1u);
        EXPECT_EQ(DataOf(other, entry.mMethod).back(), Word(entry.mWireValue));
        if (entry.mToldBack)
        {
            const UWORD first = UWORD(entry.mFirst + 1);
            const UWORD last = UWORD(entry.mLast + 1);
            EXPECT_EQ(DataOf(back, kStart), std::vector<QByteArray>{Word(first)});
            EXPECT_EQ(DataOf(back, kEnd), std::vector<QByteArray>{Word(last)});
        }
        else
        {
            EXPECT_TRUE(back.empty());
        }
        const bool accepted = entry.mTrace == nullptr && (entry.mFirst != 10 || entry.mLast != 20);
        EXPECT_EQ(changed.count(), accepted ? 1 : 0);
        if (accepted)
        {
            EXPECT_EQ(changed.at(0).at(0).value<UBYTE>(), entry.mRole);
            EXPECT_EQ(mEngine->GetRoleProfile(entry.mRole).mStartScene, entry.mFirst);
            EXPECT_EQ(mEngine->GetRoleProfile(entry.mRole).mEndScene, entry.mLast);
            EXPECT_STREQ(mEngine->GetRoleProfile(entry.mRole).mRoleName, "Two");
        }
        else
        {
            EXPECT_TRUE(mEngine->GetRoleProfile(entry.mRole) == before);
        }
        if (entry.mTrace != nullptr)
        {
            EXPECT_TRUE(Contains(errors, entry.mTrace)) << errors;
        }
        else
        {
            EXPECT_TRUE(errors.empty()) << errors;
        }
    }
}

TEST_F(cUIRoleManagerTest, ProfilesOfRoleZeroOtherThanTheWholeRangeAreRefusedAndNamesAreCut)
{
    Start();
    QSignalSpy changed(mManager.get(), &cUIRoleManager::RoleProfileChanged);
    std::string errors = CaptureErrors([&] { FromPage(kFirstProfile, Profile(0, 498, "")); });
    EXPECT_TRUE(Contains(errors, "Attempted to change role 0 end scene to 498")) << errors;
    errors = CaptureErrors([&] { FromPage(kFirstProfile, Profile(3, 499, "")); });
    EXPECT_TRUE(Contains(errors, "Attempted to change role 0 start scene to 3")) << errors;
    EXPECT_EQ(mManager->GetRoleAllowedScenesEndNumber(0), 499);
    EXPECT_EQ(changed.count(), 0);

    // The same for role 1 is stored, passed on to the engine, which keeps it.
    FromPage(UWORD(kFirstProfile + 1), Profile(0, 498, ""));
    EXPECT_EQ(mManager->GetRoleAllowedScenesEndNumber(1), 498);
    EXPECT_EQ(mEngine->GetRoleProfile(1).mEndScene, 498);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<UBYTE>(), 1);
    // A 12-character name keeps its first 8; a name without its NUL ends with the message.
    FromPage(UWORD(kFirstProfile + 1), Profile(0, 498, "Monitoring12"));
    EXPECT_STREQ(mManager->GetRoleProfile(1).mRoleName, "Monitori");
    FromPage(UWORD(kFirstProfile + 1), Word(0) + Word(498) + QByteArray("Mon"));
    EXPECT_STREQ(mManager->GetRoleProfile(1).mRoleName, "Mon");
    // The same again changes nothing.
    changed.clear();
    FromPage(UWORD(kFirstProfile + 1), Profile(0, 498, "Mon"));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(cUIRoleManagerTest, RequestsGoThroughTheQueueToTheOwnersAndChangeTheRoleOnlyWhenHandled)
{
    EngineProfile(3, Profile(100, 149, "Three"));
    Start();
    QSignalSpy roles(mManager.get(), &cUIRoleManager::CurrentRoleIDChanged);

    const std::string errors = CaptureErrors([&] {
        mManager->PostCurrentRoleID(7);
        sRoleProfile profile;
        mManager->PostRoleProfile(5, profile);
        DeliverAll();
    });
    EXPECT_EQ(CountOf(errors, "Unknown Role ID 7"), 1u) << errors;
    EXPECT_EQ(CountOf(errors, "Unknown Role ID 5"), 1u) << errors;
    EXPECT_TRUE(TakeParameters(*mPage).empty());

    mManager->PostCurrentRoleID(3);
    EXPECT_EQ(mManager->GetCurrentRoleID(), 0) << "not before the message comes back";
    DeliverAll();
    EXPECT_EQ(mManager->GetCurrentRoleID(), 3);
    EXPECT_EQ(mSurface->GetCurrentRoleID(), 3) << "passed on to the surface";
    ASSERT_EQ(roles.count(), 1);
    EXPECT_EQ(roles.at(0).at(0).value<UBYTE>(), 3);
    const std::vector<sReceivedMessage> told = TakeParameters(*mPage);
    EXPECT_EQ(DataOf(told, kRole), std::vector<QByteArray>{Bytes({3})});
    EXPECT_EQ(DataOf(told, kStart), std::vector<QByteArray>{Word(101)});
    EXPECT_EQ(DataOf(told, kEnd), std::vector<QByteArray>{Word(150)});

    sRoleProfile renamed = mManager->GetRoleProfile(3);
    renamed.SetRoleName("Stage");
    mManager->PostRoleProfile(3, renamed);
    DeliverAll();
    EXPECT_STREQ(mEngine->GetRoleProfile(3).mRoleName, "Stage");
    EXPECT_STREQ(mManager->GetCurrentRoleProfile().mRoleName, "Stage");
}

TEST_F(cUIRoleManagerTest, BadRolesAndShortMessagesAreTracedChangeNothingAndArePassedOn)
{
    SurfaceRole(1);
    Start();
    QSignalSpy roles(mManager.get(), &cUIRoleManager::CurrentRoleIDChanged);
    // A role of 5 reaches the surface still, which refuses it in its turn.
    std::string errors = CaptureErrors([&] { FromPage(kRole, Bytes({5})); });
    EXPECT_TRUE(Contains(errors, "Unknown Role ID 5")) << errors;
    EXPECT_TRUE(Contains(errors, "Invalid RoleID = 5")) << errors;
    EXPECT_EQ(mManager->GetCurrentRoleID(), 1);
    EXPECT_EQ(DataOf(TakeParameters(*mOtherPage), kRole), std::vector<QByteArray>{Bytes({5})});

    for (UWORD method : {kRole, kStart, kEnd, kFirstProfile, UWORD(kFirstProfile + 4)})
    {
        SCOPED_TRACE(method);
        errors = CaptureErrors([&] { FromPage(method, method == kFirstProfile ? Word(0) : QByteArray()); });
        EXPECT_TRUE(Contains(errors, "Short message")) << errors;
    }
    EXPECT_EQ(mManager->GetCurrentRoleID(), 1);
    EXPECT_EQ(mManager->GetRoleAllowedScenesEndNumber(0), 499);
    EXPECT_EQ(roles.count(), 0);

    // Getters and the profile inform for a role beyond 4: traced, role 0's answer, nothing sent.
    errors = CaptureErrors([&] {
        EXPECT_EQ(mManager->GetRoleAllowedScenesEndNumber(9), 499);
        cSyscallMessagesPollLocker pollLock;
        mManager->SendRoleProfileMessage(5);
    });
    EXPECT_EQ(CountOf(errors, "Unknown Role ID 9"), 1u) << errors;
    EXPECT_EQ(CountOf(errors, "Unknown Role ID 5"), 1u) << errors;
}

TEST_F(cUIRoleManagerTest, TheLeastFormAndAReleasedManagerSendNothing)
{
    cUIRoleManager least;
    EXPECT_EQ(least.GetNetObject(), nullptr);
    QSignalSpy roles(&least, &cUIRoleManager::CurrentRoleIDChanged);
    least.PostCurrentRoleID(2);
    DeliverAll();
    EXPECT_EQ(least.GetCurrentRoleID(), 0);
    least.SetCurrentRole(2, 10, 20);
    EXPECT_EQ(least.GetCurrentRoleID(), 2);
    EXPECT_EQ(least.GetCurrentRoleAllowedScenesEndNumber(), 20);
    EXPECT_EQ(roles.count(), 1);
    EXPECT_EQ(mSurface->GetCurrentRoleID(), 0);

    Start();
    mManager->DestroyDrivers();
    mManager->DestroyDrivers();
    EXPECT_EQ(mManager->GetNetObject(), nullptr);
    EXPECT_EQ(gRegistryRouter->GetHandle("UI Role Manager"), kNoHandle);
    mManager->PostCurrentRoleID(2);
    DeliverAll();
    EXPECT_EQ(mSurface->GetCurrentRoleID(), 0);
}
} // namespace
