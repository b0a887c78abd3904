// The surface's role and its safes: the role kept across restarts, the
// profile followed from the engine's role manager through one link that
// moves with the role, the scene range rule, the status round trip, and the
// safe sets published whole and per MIDI strip.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/SceneManagement/SurfaceRoleManager.h"
#include "Surface/Core/SceneManagement/SurfaceSceneSafeManager.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The engine's "Role Manager": five profiles, each sent to a new subscriber of its parameter.
class cFakeEngineRoleManager : public cNetObject
{
public:
    // Registered under the name a role manager links to, with five parameters from PARAMETER_BASE
    // on, one per role.
    cFakeEngineRoleManager() : cNetObject("Role Manager", 5) {}
    ~cFakeEngineRoleManager() override { Unregister(); }
    // Answers a new subscriber directly: the message goes to the subscriber's handle under the
    // method it chose, not under the engine's own number. The index is the parameter's distance
    // from PARAMETER_BASE, so PARAMETER_BASE + 2 sends mProfiles[2]; it holds only for the five
    // parameters of this object.
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        message.mSource = GetHandle();
        message.mMethod = destinationMethod;
        const QByteArray& profile = mProfiles[sourceMethod - PARAMETER_BASE];
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(profile.constData()), UWORD(profile.size()));
        SyscallSendMessage(message);
    }
    QByteArray mProfiles[5];
};

// Builds a profile as it travels: first scene, last scene, then the name with its closing NUL.
// Both scenes are part of the allowed range.
QByteArray Profile(UWORD first, UWORD last, const char* name)
{
    return Word(first) + Word(last) + QByteArray(name) + QByteArray(1, '\0');
}

// Counts the callbacks. Tests zero it by assigning a fresh object to mEvents, which keeps the
// address the role manager was given.
class cCountingRoleEvents : public cSurfaceRoleEvents
{
public:
    void RoleChanged() override { ++mRoleChanges; }
    void CurrentRoleProfileChanged() override { ++mProfileChanges; }
    int mRoleChanges = 0;
    int mProfileChanges = 0;
};
} // namespace

// The fake engine and the listener live for a whole test, while the storage and the two managers
// under test are rebuilt by Start, so a second Start acts as a restart of the surface beside a
// running engine.
class SurfaceRolesAndSafesTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        mEngine = std::make_unique<cFakeEngineRoleManager>();
        for (UBYTE role = 0; role < 5; ++role)
        {
            // Ranges of 50 scenes that do not touch, so the start scene alone tells whose profile
            // arrived: role 3 gets 300 to 349.
            mEngine->mProfiles[role] = Profile(UWORD(role * 100), UWORD(role * 100 + 49), "Role");
        }
        // Role 0 stands for no role: the full range and an empty name replace what the loop gave
        // it.
        mEngine->mProfiles[0] = Profile(0, 499, "");
        mListener = MakeRecorder("Role page", 40);
        DeliverAll();
    }
    void TearDown() override
    {
        {
            // The net objects go while the poll lock is held. The storage goes after them, because
            // both managers were built on a reference to it.
            cSyscallMessagesPollLocker pollLock;
            mRoles.reset();
            mSafes.reset();
            mListener.reset();
            mEngine.reset();
        }
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Starts the surface, or restarts it when called again. The managers go before the storage
    // they refer to; on the first call the resets find null pointers and do nothing.
    void Start()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mRoles.reset();
            mSafes.reset();
        }
        // Needed before the next line: make_unique would otherwise open the new storage on the
        // file while the old one still had it.
        mStorage.reset();
        // The path is the same on each start, and the folder lasts as long as the fixture, so what
        // an earlier start wrote is read back.
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 8192, false, true);
        {
            cSyscallMessagesPollLocker pollLock;
            // The role manager is built first on each start. Both managers take their place from
            // the same storage, so swapping these two lines would move their data.
            mRoles = std::make_unique<cSurfaceRoleManager>(&mEvents, *mStorage);
            mSafes = std::make_unique<cSurfaceSceneSafeManager>(cSurfaceSceneSafeManager::kGlobalName, *mStorage);
        }
        DeliverAll();
        // Init sets up the link to the current role's profile, and the delivery after it brings
        // that profile in. A test that checks profile values needs both steps.
        mRoles->Init();
        DeliverAll();
    }
    void ToRoles(UWORD method, const QByteArray& data)
    {
        // Sent in the listener's name, so that the answer to a status request lands where Replies
        // looks for it.
        Deliver(kLocalConnection, mListener->GetHandle(), mRoles->GetHandle(), method, data);
    }
    void ToSafes(cSurfaceSceneSafeManager& safes, UWORD method, const QByteArray& data)
    {
        // The sender is a bare handle number with no object of this fixture behind it. A test that
        // wants to read the answer must send with the listener's handle instead.
        Deliver(kLocalConnection, 0x7777, safes.GetHandle(), method, data);
    }
    // Returns the data of the OK replies and then empties the whole record, parameter messages
    // included; take those first if a test needs them.
    std::vector<QByteArray> Replies()
    {
        std::vector<QByteArray> replies = DataOf(mListener->mReceived, M_REPLY_OK);
        mListener->mReceived.clear();
        return replies;
    }
    // The role manager is the only subscriber here, so 1 means the link is on this role and 0 that
    // it is elsewhere.
    int LinksOf(UBYTE role) const { return mEngine->GetNumberOfInformListItems(UWORD(PARAMETER_BASE + role)); }

    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cFakeEngineRoleManager> mEngine;
    std::unique_ptr<cRecordingObject> mListener;
    cCountingRoleEvents mEvents;
    std::unique_ptr<cSurfaceRoleManager> mRoles;
    std::unique_ptr<cSurfaceSceneSafeManager> mSafes;
};

// ---------------------------------------------------------------- the role

TEST_F(SurfaceRolesAndSafesTest, TheRoleIsKeptAcrossARestartAndBrokenStorageMeansNoRole)
{
    Start();
    EXPECT_EQ(mRoles->GetCurrentRoleID(), 0);
    EXPECT_EQ(LinksOf(0), 1);
    ToRoles(cSurfaceRoleManager::M_ROLE_ID, Bytes({3}));
    EXPECT_EQ(mRoles->GetCurrentRoleID(), 3);

    Start();
    EXPECT_EQ(mRoles->GetCurrentRoleID(), 3) << "the role set last";
    EXPECT_EQ(mRoles->GetCurrentRoleProfile().mStartScene, 300) << "the role's profile is fetched at Init";
    // Scene 10 lies outside role 3's 300 to 349.
    EXPECT_FALSE(mRoles->IsSceneAllowed(10));

    // The first sentinel broken: no role, and every scene allowed until a profile arrives.
    mStorage.reset();
    {
        cSyscallMessagesPollLocker pollLock;
        mRoles.reset();
        mSafes.reset();
    }
    QFile file(mFolder.filePath("SRAM"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // ReadWrite opens the file without truncating it, so just the first two bytes change and the
    // rest of the stored data stays.
    file.write(QByteArray(2, '\x55'));
    file.close();
    mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 8192, false, true);
    {
        cSyscallMessagesPollLocker pollLock;
        // Init is left out on purpose for this check: no profile is fetched, and the scene rule
        // runs on the manager's starting values.
        mRoles = std::make_unique<cSurfaceRoleManager>(&mEvents, *mStorage);
    }
    EXPECT_EQ(mRoles->GetCurrentRoleID(), 0);
    for (UWORD scene : {0, 250, 499})
    {
        EXPECT_TRUE(mRoles->IsSceneAllowed(scene)) << scene;
    }
    // Having no role does not lift the upper limit: 499 is the last scene.
    EXPECT_FALSE(mRoles->IsSceneAllowed(500));
}

TEST_F(SurfaceRolesAndSafesTest, ARoleChangeMovesTheProfileLinkTellsTheSurfaceAndIsRelayed)
{
    Start();
    Subscribe(*mRoles, kLocalConnection, 0x7777, cSurfaceRoleManager::M_ROLE_ID, cSurfaceRoleManager::M_ROLE_ID);
    mEvents = cCountingRoleEvents();
    ToRoles(cSurfaceRoleManager::M_ROLE_ID, Bytes({2}));
    EXPECT_EQ(LinksOf(0), 0);
    EXPECT_EQ(LinksOf(2), 1);
    EXPECT_EQ(mEvents.mRoleChanges, 1);
    EXPECT_EQ(mEvents.mProfileChanges, 1) << "the new role's profile came at once";
    EXPECT_EQ(mRoles->GetCurrentRoleProfile().mStartScene, 200);
    EXPECT_EQ(mRoles->GetCurrentRoleProfile().mEndScene, 249);
    EXPECT_STREQ(mRoles->GetCurrentRoleProfile().mRoleName, "Role");
    // All parties are on the local connection, so nothing is expected on the transport.
    EXPECT_EQ(mTransport.mSent.size(), 0u);

    // The same role again: relayed, nothing else.
    ToRoles(cSurfaceRoleManager::M_ROLE_ID, Bytes({2}));
    // The counter was not zeroed since the first change, so 1 means that the repeat added nothing.
    EXPECT_EQ(mEvents.mRoleChanges, 1);

    // Out of range: refused, traced, not relayed.
    const std::string errors = CaptureErrors([&] { ToRoles(cSurfaceRoleManager::M_ROLE_ID, Bytes({5})); });
    // 5 is the first number past the roles 0 to 4.
    EXPECT_TRUE(Contains(errors, "Invalid RoleID = 5")) << errors;
    EXPECT_EQ(mRoles->GetCurrentRoleID(), 2);
    EXPECT_EQ(LinksOf(2), 1);
    // With no byte to read there is no role to take: the message must be reported and role 2 must
    // stay.
    const std::string empty = CaptureErrors([&] { ToRoles(cSurfaceRoleManager::M_ROLE_ID, QByteArray()); });
    EXPECT_FALSE(empty.empty());
    EXPECT_EQ(mRoles->GetCurrentRoleID(), 2);
}

TEST_F(SurfaceRolesAndSafesTest, AProfileIsTakenWhenItDiffersAndAlwaysRelayed)
{
    Start();
    Subscribe(*mRoles, kLocalConnection, mListener->GetHandle(), cSurfaceRoleManager::M_ROLE_PROFILE,
              cSurfaceRoleManager::M_ROLE_PROFILE);
    // Emptied so that the count of relays further down covers the four cases alone.
    mListener->mReceived.clear();
    mEvents = cCountingRoleEvents();
    struct sCase
    {
        QByteArray mData;
        // A running total over the cases, not the changes of one case.
        int mProfileChanges;
        UWORD mFirst;
        const char* mName;
    };
    // The order matters, as each profile is compared with the one before. The totals run 1, 1, 2,
    // 3: the second case equals the first and adds nothing. The last has no name bytes at all,
    // which is still a full profile and clears the name.
    const sCase cases[] = {
        {Profile(10, 20, "Band"), 1, 10, "Band"},
        {Profile(10, 20, "Band"), 1, 10, "Band"},                          // equal: relayed only
        {Word(10) + Word(20) + QByteArray("Bandleader"), 2, 10, "Bandlead"}, // cut to 8, no NUL needed
        {Word(30) + Word(40), 3, 30, ""},
    };
    for (const sCase& c : cases)
    {
        // Sent straight to the role manager in the engine's name, leaving mProfiles as it was.
        Deliver(kLocalConnection, mEngine->GetHandle(), mRoles->GetHandle(), cSurfaceRoleManager::M_ROLE_PROFILE,
                c.mData);
        EXPECT_EQ(mEvents.mProfileChanges, c.mProfileChanges) << c.mData.toHex().toStdString();
        EXPECT_EQ(mRoles->GetCurrentRoleProfile().mStartScene, c.mFirst);
        EXPECT_STREQ(mRoles->GetCurrentRoleProfile().mRoleName, c.mName);
    }
    // Four relays against three changes: the equal profile was passed on too.
    EXPECT_EQ(DataOf(TakeParameters(*mListener), cSurfaceRoleManager::M_ROLE_PROFILE).size(), 4u);

    const std::string errors = CaptureErrors([&] {
        // Three bytes cannot hold both scene numbers.
        Deliver(kLocalConnection, mEngine->GetHandle(), mRoles->GetHandle(), cSurfaceRoleManager::M_ROLE_PROFILE,
                Bytes({0, 1, 2}));
    });
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(mRoles->GetCurrentRoleProfile().mStartScene, 30);
    EXPECT_TRUE(TakeParameters(*mListener).empty()) << "a short profile is not relayed";

    // The scene rule against the profile taken last (30 to 40).
    for (const auto& c : {std::pair<UWORD, bool>{29, false}, {30, true}, {40, true}, {41, false}, {500, false},
                          {0xFFFE, false}})
    {
        // Both ends belong to the range: 30 and 40 pass, 29 and 41 do not.
        EXPECT_EQ(mRoles->IsSceneAllowed(c.first), c.second) << c.first;
    }
}

TEST_F(SurfaceRolesAndSafesTest, TheStatusCarriesTheRoleAndABadVersionChangesNothing)
{
    Start();
    Subscribe(*mRoles, kLocalConnection, 0x7777, cSurfaceRoleManager::M_ROLE_ID, cSurfaceRoleManager::M_ROLE_ID);
    // The status is a version byte, 1, followed by the role. Setting it moves the profile link
    // just as a role message does.
    ToRoles(M_ALL_SET_CURRENT_STORE, Bytes({1, 4}));
    EXPECT_EQ(mRoles->GetCurrentRoleID(), 4);
    EXPECT_EQ(LinksOf(4), 1);
    EXPECT_EQ(LinksOf(0), 0);
    ToRoles(M_ALL_GET_CURRENT_STORE, QByteArray());
    EXPECT_EQ(Replies(), std::vector<QByteArray>{Bytes({1, 4})});

    struct sCase
    {
        QByteArray mStatus;
        const char* mTrace;
    };
    // In order: a wrong version, no version byte at all (traced as -1), the right version without
    // a role, and a role out of range.
    for (const sCase& c : {sCase{Bytes({2, 1}), "Bad version number in cSurfaceRoleManager message, Version = 2"},
                           sCase{QByteArray(), "Bad version number in cSurfaceRoleManager message, Version = -1"},
                           sCase{Bytes({1}), "Invalid RoleID"}, sCase{Bytes({1, 9}), "Invalid RoleID = 9"}})
    {
        const std::string errors = CaptureErrors([&] { ToRoles(M_ALL_SET_CURRENT_STORE, c.mStatus); });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << errors;
        EXPECT_EQ(mRoles->GetCurrentRoleID(), 4);
    }
    mEvents = cCountingRoleEvents();
    // Goes from role 4 to role 0 as an ordinary change, with one callback and the link moved. The
    // call is direct, so DeliverAll must carry the messages it causes.
    mRoles->ForceNoRole();
    DeliverAll();
    EXPECT_EQ(mRoles->GetCurrentRoleID(), 0);
    EXPECT_EQ(mEvents.mRoleChanges, 1);
    EXPECT_EQ(LinksOf(0), 1);
}

TEST_F(SurfaceRolesAndSafesTest, ANewSubscriberOfTheRoleReceivesIt)
{
    Start();
    ToRoles(cSurfaceRoleManager::M_ROLE_ID, Bytes({1}));
    auto late = MakeRecorder("late", 2);
    // The role arrives under 0x1000, the method the subscriber chose, and not under M_ROLE_ID.
    Subscribe(*mRoles, kLocalConnection, late->GetHandle(), 0x1000, cSurfaceRoleManager::M_ROLE_ID, true);
    EXPECT_EQ(DataOf(TakeParameters(*late), 0x1000), std::vector<QByteArray>{Bytes({1})});
    // The lock is declared after the recorder and so would be released before the recorder's own
    // destructor ran; the explicit reset destroys it while the lock is held.
    cSyscallMessagesPollLocker pollLock;
    late.reset();
}

// ---------------------------------------------------------------- safes

TEST_F(SurfaceRolesAndSafesTest, AStripAllSafeSetsBothFlagsInformsTheSetAndIsRelayed)
{
    Start();
    Subscribe(*mSafes, kLocalConnection, mListener->GetHandle(), cSurfaceSceneSafeManager::M_ALL_SAFES,
              cSurfaceSceneSafeManager::M_ALL_SAFES);
    // Parameter 0x1004 is strip index 4, the fifth strip.
    Subscribe(*mSafes, kLocalConnection, mListener->GetHandle(), 0x1004, 0x1004);
    mListener->mReceived.clear();
    ToSafes(*mSafes, 0x1004, Bytes({1}));
    EXPECT_TRUE(mSafes->GetSafes().mMIDIStrips[4].AreAllFiltersSet());
    EXPECT_TRUE(mSafes->IsMIDIStripAllSafe(4));
    const std::vector<sReceivedMessage> heard = TakeParameters(*mListener);
    const std::vector<QByteArray> sets = DataOf(heard, cSurfaceSceneSafeManager::M_ALL_SAFES);
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0].size(), 274);
    // Strip records start at byte 28 with two flags each, so index 4 begins at 28 + 4 * 2 = 36.
    EXPECT_EQ(sets[0].mid(28 + 8, 2), Bytes({1, 1})) << "strip 5's record";
    // Two set bytes in the whole set: no other strip or setting was touched.
    EXPECT_EQ(sets[0].count('\x01'), 2);
    EXPECT_EQ(DataOf(heard, 0x1004), std::vector<QByteArray>{Bytes({1})});

    auto late = MakeRecorder("late", 2);
    Subscribe(*mSafes, kLocalConnection, late->GetHandle(), 0x1000, 0x1004, true);
    EXPECT_EQ(DataOf(TakeParameters(*late), 0x1000), std::vector<QByteArray>{Bytes({1})});
    Subscribe(*mSafes, kLocalConnection, late->GetHandle(), 0x1001, cSurfaceSceneSafeManager::M_ALL_SAFES, true);
    EXPECT_EQ(DataOf(TakeParameters(*late), 0x1001), std::vector<QByteArray>{sets[0]});

    // A whole set with only one flag of strip 5: no longer all-safe, told on parameter 4.
    QByteArray set(274, '\0');
    // Byte 36 is set and byte 37 stays 0, so the strip is only half safe.
    set[28 + 8] = 1;
    ToSafes(*mSafes, cSurfaceSceneSafeManager::M_ALL_SAFES, set);
    EXPECT_FALSE(mSafes->IsMIDIStripAllSafe(4));
    const std::vector<sReceivedMessage> after = TakeParameters(*mListener);
    EXPECT_EQ(DataOf(after, 0x1004), std::vector<QByteArray>{Bytes({0})});
    EXPECT_EQ(DataOf(after, cSurfaceSceneSafeManager::M_ALL_SAFES), std::vector<QByteArray>{set});

    // Short sets and unknown strips change nothing.
    const std::string errors = CaptureErrors([&] {
        // One byte short and filled with ones: if any of it were taken, the strip's second flag,
        // still clear, would show it below.
        ToSafes(*mSafes, cSurfaceSceneSafeManager::M_ALL_SAFES, QByteArray(273, '\x01'));
        ToSafes(*mSafes, 0x1004, QByteArray());
    });
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(mSafes->GetSafes().mMIDIStrips[4].mFlags[0], true);
    EXPECT_EQ(mSafes->GetSafes().mMIDIStrips[4].mFlags[1], false);
    EXPECT_TRUE(TakeParameters(*mListener).empty());
    cSyscallMessagesPollLocker pollLock;
    late.reset();
}

TEST_F(SurfaceRolesAndSafesTest, TheSafesStatusIsVersionOneAndTheSetAndEverySetSurvivesARestart)
{
    Start();
    QByteArray set(274, '\0');
    // The first and the last byte are used, so a set that is shifted or cut off would show.
    set[0] = 1;
    set[273] = 7; // any byte but 0 is a set flag
    ToSafes(*mSafes, M_ALL_SET_CURRENT_STORE, Bytes({1}) + set);
    // The set of role index 2 is filled through its own manager, to tell it apart from the global
    // safes after the restart.
    ToSafes(*mRoles->GetRoleSafeManager(2), cSurfaceSceneSafeManager::M_ALL_SAFES, QByteArray(274, '\x01'));
    Deliver(kLocalConnection, mListener->GetHandle(), mSafes->GetHandle(), M_ALL_GET_CURRENT_STORE);
    // Flags are kept as true or false, so the 7 comes back as 1.
    set[273] = 1;
    EXPECT_EQ(Replies(), std::vector<QByteArray>{Bytes({1}) + set});

    // An unknown version, an empty message and a set cut to 100 bytes. That they left the safes
    // alone shows in the status read after the restart.
    for (const QByteArray& bad : {Bytes({2}) + set, QByteArray(), Bytes({1}) + set.left(100)})
    {
        const std::string errors = CaptureErrors([&] { ToSafes(*mSafes, M_ALL_SET_CURRENT_STORE, bad); });
        EXPECT_FALSE(errors.empty());
    }
    EXPECT_TRUE(Contains(CaptureErrors([&] { ToSafes(*mSafes, M_ALL_SET_CURRENT_STORE, Bytes({0}) + set); }),
                         "Version mismatch"));

    Start();
    Deliver(kLocalConnection, mListener->GetHandle(), mSafes->GetHandle(), M_ALL_GET_CURRENT_STORE);
    EXPECT_EQ(Replies(), std::vector<QByteArray>{Bytes({1}) + set});
    EXPECT_TRUE(mRoles->GetRoleSafeManager(2)->GetSafes().mGPIOUnits[7].AreAllFiltersSet());
    // A neighbouring role's safes are still empty, so the sets do not share a place in storage.
    EXPECT_FALSE(mRoles->GetRoleSafeManager(1)->GetSafes().AreAnyFiltersSet());
    // Names count from 1 while the index counts from 0; index 5 is past the last role and gives
    // null.
    EXPECT_STREQ(mRoles->GetRoleSafeManager(0)->GetName(), "Surface Role Scene Safe Manager 1");
    EXPECT_STREQ(mRoles->GetRoleSafeManager(4)->GetName(), "Surface Role Scene Safe Manager 5");
    EXPECT_EQ(mRoles->GetRoleSafeManager(5), nullptr);
}
