// The touch screen's user profile manager between the real owners of the users, the engine's "User
// Profile Manager" (the ten profiles, on files in a temporary folder) and the surface's "Surface
// User Identification" (who is logged in), in this process over the real registry and system
// builder; messages are delivered on the test's thread and ticks come from the registry. The links
// bring the profiles and complete the inquiry once; a login by password or hash reaches the
// identification on the next tick, a wrong one changes nothing; permissions follow the current
// user; local edits reach the engine and its files; bad messages are refused and store nothing.
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "Common/TouchScreen/UIManagers/UserPermissionsBackend.h"
#include "JVNet/Core/Encryption.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/UserIdentification.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "StageBox/Core/UserProfileManager.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/PendingFilesWritten.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
constexpr UWORD kNoUser = cUIUserProfileManager::kNoUser;

// The error recorder that also keeps the history texts, where logins are written.
class cHistoryRecorder : public cErrorRecorder
{
public:
    void EventLoggerReportHistory(const char* text) override
    {
        std::lock_guard<std::mutex> guard(mHistoryLock);
        mHistory += text;
        mHistory += '\n';
    }
    std::string TakeHistory()
    {
        std::lock_guard<std::mutex> guard(mHistoryLock);
        std::string taken;
        taken.swap(mHistory);
        return taken;
    }

private:
    std::mutex mHistoryLock;
    std::string mHistory;
};

QByteArray ProfileBytes(const cUserProfile& profile)
{
    cJVNetMessage message;
    cUserProfile::PackJVNetMessage(profile, message);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

ULONG Hash(const char* password)
{
    ULONG hash = 0;
    EXPECT_TRUE(cEncryption::EncryptPassword(QString::fromLatin1(password), hash));
    return hash;
}

// User 2, "Monitors", active with a password, without the configuration permission.
cUserProfile Monitors()
{
    cUserProfile profile;
    profile.SetUserName("Monitors");
    profile.SetActive(true);
    EXPECT_TRUE(profile.SetPassword(QStringLiteral("wedge")));
    profile.SetPermission(false, nPermissions::CONFIG);
    profile.SetPermission(false, nPermissions::SCENE_STORE);
    profile.SetSceneRecallNumber(12);
    return profile;
}

class cUIUserProfileManagerTest : public cRegistryWithBuilderFixture
{
protected:
    static void SetUpTestSuite()
    {
        // What the manager posts to the GUI thread runs in this application's event loop.
        if (QCoreApplication::instance() == nullptr)
        {
            static int argc = 1;
            static char name[] = "UIUserProfileManagerTest";
            static char* argv[] = {name, nullptr};
            static QCoreApplication application(argc, argv);
        }
    }
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        cEventLoggerInterface::SetInstance(&mHistory);
        ASSERT_TRUE(mFolder.isValid());
        cSyscallMessagesPollLocker pollLock;
        mEngine = std::make_unique<cUserProfileManager>(false, mFolder.filePath("UserProfiles"));
        mEngine->SetUserProfile(Monitors(), 2);
        mIdentification = std::make_unique<cUserIdentification>(cUIUserProfileManager::kSurfaceUserIdentificationName,
                                                                cUserProfileManager::kName,
                                                                cUserIdentification::kNumberOfParameters);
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
            mIdentification->Unregister();
            mIdentification.reset();
            mEngine.reset();
        }
        EXPECT_TRUE(PendingFilesWritten());
        cEventLoggerInterface::SetInstance(&mErrors);
        cRegistryWithBuilderFixture::TearDown();
    }

    void Start()
    {
        mIdentification->Init();
        DeliverAll();
        mManager = std::make_unique<cUIUserProfileManager>(std::string(), std::string(), nullptr);
        mComplete = std::make_unique<QSignalSpy>(mManager.get(), &cUIUserProfileManager::UserProfileInquiryComplete);
        // The builder makes the links on its ticks.
        for (int tick = 0; tick < 3; ++tick)
        {
            TickAndSettle();
        }
    }
    // Messages delivered, then what they posted to the GUI thread.
    static void Settle()
    {
        DeliverAll();
        QCoreApplication::processEvents();
        DeliverAll();
        QCoreApplication::processEvents();
    }
    void TickAndSettle()
    {
        Tick();
        Settle();
    }
    cUserProfileInfo* Item(int slot) const { return mManager->GetUsers()->at(slot); }
    UWORD Handle() const { return mManager->GetNetObject()->GetHandle(); }
    std::string Errors() { return mHistory.Take(); }

    cHistoryRecorder mHistory;
    QTemporaryDir mFolder;
    std::unique_ptr<cUserProfileManager> mEngine;
    std::unique_ptr<cUserIdentification> mIdentification;
    std::unique_ptr<cUIUserProfileManager> mManager;
    std::unique_ptr<QSignalSpy> mComplete;
};

TEST_F(cUIUserProfileManagerTest, TheLinksBringTheProfilesAndTheCurrentUserAndCompleteTheInquiryOnce)
{
    Start();
    ASSERT_NE(mManager->GetNetObject(), nullptr);
    EXPECT_EQ(gRegistryRouter->GetHandle("UI User Profile Manager"), Handle());
    EXPECT_EQ(mManager->GetNetObject()->GetNumberOfParameters(), 13);
    EXPECT_EQ(mComplete->count(), 1);
    EXPECT_TRUE(mManager->IsUserProfileInquiryComplete());
    EXPECT_TRUE(mManager->property("initialEnquiryComplete").toBool());
    // Nobody logged in: the no-user item, and every permission granted.
    EXPECT_EQ(mManager->GetCurrentUserID(), kNoUser);
    EXPECT_TRUE(mManager->CurrentUserNeedsLogin());
    EXPECT_EQ(mManager->GetCurrentUserProfile()->GetUserNumber(), cUserProfileInfo::kNoSlot);
    for (int permission = 0; permission < nPermissions::NUMBER_OF_PERMISSIONS; ++permission)
    {
        EXPECT_TRUE(mManager->GetCurrentUserPermission(nPermissions::eUserPermissions(permission))) << permission;
    }
    // The engine's profiles in the items, texts as stored.
    EXPECT_EQ(Item(2)->userName(), QStringLiteral("Monitors"));
    EXPECT_TRUE(Item(2)->active());
    EXPECT_TRUE(Item(2)->hasPassword());
    EXPECT_EQ(Item(2)->currentIndex(), 13);
    EXPECT_EQ(Item(0)->userName(), QStringLiteral("Admin"));
    EXPECT_FALSE(Item(0)->hasPassword());
    EXPECT_EQ(Item(5)->userName(), QStringLiteral("User 6"));
    // Linked both ways to the engine's profiles, and to the identification's current user.
    EXPECT_EQ(mManager->GetNetObject()->GetNumberOfInformListItems(UWORD(0x1002 + 9)), 1);
    EXPECT_EQ(mEngine->GetNumberOfInformListItems(UWORD(0x1000 + 9)), 2);
    EXPECT_EQ(mManager->GetNetObject()->GetNumberOfInformListItems(0x1000), 1);
    // User 2 is active besides the administrator: no automatic login.
    EXPECT_FALSE(mManager->adminHasNoPasswordAndNoOtherUsers());
    EXPECT_FALSE(mManager->IsAutomaticAdministratorLoginAllowed());

    // A later profile does not complete the inquiry again.
    Deliver(kLocalConnection, kNoHandle, mEngine->GetHandle(), UWORD(0x1000 + 4), ProfileBytes(cUserProfile()));
    Settle();
    EXPECT_EQ(mComplete->count(), 1);
}

TEST_F(cUIUserProfileManagerTest, ALoginByPasswordReachesTheIdentificationOnTheNextTickAndAWrongOneChangesNothing)
{
    Start();
    QSignalSpy logins(mManager.get(), &cUIUserProfileManager::UserLogin);
    QSignalSpy initial(mManager.get(), &cUIUserProfileManager::InitialLogin);
    QSignalSpy changed(mManager.get(), &cUIUserProfileManager::CurrentUserChanged);
    QSignalSpy permissions(mManager.get(), &cUIUserProfileManager::PermissionChanged);
    mHistory.TakeHistory();

    const struct
    {
        const char* mWhat;
        cUserProfileInfo* mUser;
        QString mPassword;
    } kRefused[] = {
        {"a wrong password", Item(2), QStringLiteral("wedges")},
        {"no password for one who has one", Item(2), QString()},
        {"seventeen characters", Item(2), QStringLiteral("wedgewedgewedgewe")},
        {"an inactive user", Item(4), QString()},
        {"no user", nullptr, QString()},
    };
    for (const auto& entry : kRefused)
    {
        EXPECT_FALSE(mManager->loginUser(entry.mUser, entry.mPassword)) << entry.mWhat;
    }
    TickAndSettle();
    EXPECT_EQ(mIdentification->GetCurrentUserID(), kNoUser);
    EXPECT_EQ(mManager->GetCurrentUserID(), kNoUser);
    EXPECT_EQ(logins.count() + initial.count() + changed.count() + permissions.count(), 0);
    std::string history = mHistory.TakeHistory();
    EXPECT_FALSE(Contains(history, "Login from user")) << history;
    EXPECT_TRUE(Contains(history, "Failed login as user Monitors")) << history;
    EXPECT_FALSE(Contains(history, "Admin")) << history;
    const std::string errors = Errors();
    EXPECT_TRUE(Contains(errors, "Password is too long!")) << errors;

    ASSERT_TRUE(mManager->loginUser(Item(2), QStringLiteral("wedge")));
    history = mHistory.TakeHistory();
    EXPECT_TRUE(Contains(history, "Login from user Monitors")) << history;
    // Current here at once, with the permissions it lacks told.
    EXPECT_EQ(mManager->GetCurrentUserID(), 2);
    EXPECT_EQ(mManager->GetCurrentUserProfile(), Item(2));
    EXPECT_FALSE(mManager->GetCurrentUserPermission(nPermissions::CONFIG));
    EXPECT_TRUE(mManager->GetCurrentUserPermission(nPermissions::AUDIO));
    EXPECT_EQ(initial.count(), 1);
    ASSERT_EQ(logins.count(), 1);
    EXPECT_EQ(logins[0][0].value<UWORD>(), 2);
    ASSERT_EQ(changed.count(), 1);
    // From nobody every permission is told.
    EXPECT_EQ(permissions.count(), nPermissions::NUMBER_OF_PERMISSIONS);
    // Sent on the next tick, not before.
    EXPECT_EQ(mIdentification->GetCurrentUserID(), kNoUser);
    TickAndSettle();
    EXPECT_EQ(mIdentification->GetCurrentUserID(), 2);
    EXPECT_FALSE(mIdentification->GetCurrentUserPermission(nPermissions::CONFIG));

    // The same user again: true and UserLogin, nothing changed or sent.
    permissions.clear();
    ASSERT_TRUE(mManager->loginUser(Item(2), QStringLiteral("wedge")));
    EXPECT_EQ(logins.count(), 2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(initial.count(), 1);

    // The administrator by hash, with a listener: only the permissions that differ are told.
    struct cListener : cUserLoginListener
    {
        void UserLoginResult(UWORD id, bool success) override { mResults.push_back({id, success}); }
        std::vector<std::pair<UWORD, bool>> mResults;
    } listener;
    EXPECT_FALSE(mManager->LoginUser(0, Hash("nope"), &listener));
    EXPECT_FALSE(mManager->LoginUser(10, cEncryption::BlankPasswordHash(), &listener));
    EXPECT_TRUE(mManager->LoginUser(0, cEncryption::BlankPasswordHash(), &listener));
    EXPECT_EQ(listener.mResults, (std::vector<std::pair<UWORD, bool>>{{0, false}, {10, false}, {0, true}}));
    // The unknown ID names nobody, not slot 0's user.
    history = mHistory.TakeHistory();
    EXPECT_EQ(CountOf(history, "Admin"), 2u) << history;
    EXPECT_TRUE(Contains(Errors(), "Unknown User ID 10"));
    ASSERT_EQ(permissions.count(), 2);
    EXPECT_EQ(permissions[0][1].value<nPermissions::eUserPermissions>(), nPermissions::CONFIG);
    EXPECT_TRUE(permissions[0][0].toBool());
    TickAndSettle();
    EXPECT_EQ(mIdentification->GetCurrentUserID(), 0);
    // No hash is ever written out.
    const std::string traces = Errors() + mHistory.TakeHistory();
    EXPECT_FALSE(Contains(traces, std::to_string(Hash("wedge")))) << traces;
}

TEST_F(cUIUserProfileManagerTest, CurrentIDMessagesFollowTheSurfaceAndBadOnesAreRefused)
{
    Start();
    ASSERT_TRUE(mManager->loginUser(Item(2), QStringLiteral("wedge")));
    TickAndSettle();
    QSignalSpy changed(mManager.get(), &cUIUserProfileManager::CurrentUserChanged);
    QSignalSpy permissions(mManager.get(), &cUIUserProfileManager::PermissionChanged);

    // An ID out of range or a short message: traced, nothing changes.
    for (const QByteArray& data : {Word(10), Bytes({0})})
    {
        Deliver(kLocalConnection, kNoHandle, Handle(), 0x1000, data);
        Settle();
        EXPECT_EQ(mManager->GetCurrentUserID(), 2);
    }
    const std::string errors = Errors();
    EXPECT_TRUE(Contains(errors, "Unknown User ID 10")) << errors;
    EXPECT_EQ(changed.count(), 0);

    // The surface logs out: nobody, and what user 2 lacked is granted again.
    Deliver(kLocalConnection, kNoHandle, Handle(), 0x1000, Word(kNoUser));
    Settle();
    EXPECT_EQ(mManager->GetCurrentUserID(), kNoUser);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<UWORD>(), kNoUser);
    EXPECT_EQ(permissions.count(), 2);
    EXPECT_TRUE(mManager->GetCurrentUserPermission(nPermissions::CONFIG));
    EXPECT_EQ(mManager->GetCurrentUserProfile()->GetUserNumber(), cUserProfileInfo::kNoSlot);
    // The previous user, as the surface tells it, decides whether a login recalls a scene.
    Deliver(kLocalConnection, kNoHandle, Handle(), 0x1001, Word(2));
    EXPECT_EQ(mManager->GetPreviousUserID(), 2);
    EXPECT_FALSE(mManager->LoginWillCauseSceneRecall(2));
    Deliver(kLocalConnection, kNoHandle, Handle(), 0x1001, Word(0));
    EXPECT_TRUE(mManager->LoginWillCauseSceneRecall(2));
    EXPECT_FALSE(mManager->LoginWillCauseSceneRecall(3));
}

TEST_F(cUIUserProfileManagerTest, ALocalEditReachesTheEngineAndItsFileAndAnotherUnitsEditReachesTheItem)
{
    Start();
    QSignalSpy profileChanged(mManager.get(), &cUIUserProfileManager::UserProfileChanged);
    Item(3)->setUserName(QStringLiteral("Front of House!!x"));
    Item(3)->setActive(true);
    Item(3)->setCurrentIndex(1);
    EXPECT_TRUE(Item(3)->setPassword(QStringLiteral("desk")));
    EXPECT_EQ(profileChanged.count(), 4);
    // Cut to 16 bytes.
    EXPECT_EQ(Item(3)->userName(), QStringLiteral("Front of House!!"));
    EXPECT_STREQ(mEngine->GetUserProfile(3).GetUserName(), "User 4");
    TickAndSettle();
    const cUserProfile stored = mEngine->GetUserProfile(3);
    EXPECT_STREQ(stored.GetUserName(), "Front of House!!");
    EXPECT_TRUE(stored.IsActive());
    EXPECT_EQ(stored.GetSceneRecallNumber(), 0);
    EXPECT_TRUE(stored.IsPassword(QStringLiteral("desk")));
    EXPECT_TRUE(PendingFilesWritten());
    cUserProfile fromFile;
    ASSERT_TRUE(cUserProfileManager::ReadUserProfile(mEngine->GetUserProfileFilePath(3), fromFile));
    EXPECT_EQ(fromFile, stored);
    EXPECT_TRUE(mManager->loginUser(Item(3), QStringLiteral("desk")));

    // Another unit's edit of user 5 comes through the engine: the item follows, nothing is sent back.
    QSignalSpy active(mManager.get(), &cUIUserProfileManager::NumberOfActiveUsersChanged);
    QSignalSpy name(Item(5), &cUserProfileInfo::userNameChanged);
    cUserProfile other = Monitors();
    other.SetUserName("Stage Left");
    Deliver(kLocalConnection, kNoHandle, mEngine->GetHandle(), UWORD(0x1000 + 5), ProfileBytes(other));
    // Stored at once, shown only once the GUI thread takes it.
    EXPECT_EQ(mManager->GetStoredProfile(5), other);
    EXPECT_EQ(Item(5)->userName(), QStringLiteral("User 6"));
    Settle();
    EXPECT_EQ(Item(5)->userName(), QStringLiteral("Stage Left"));
    EXPECT_EQ(Item(5)->GetProfile(), other);
    EXPECT_EQ(name.count(), 1);
    EXPECT_EQ(active.count(), 1);
    profileChanged.clear();
    TickAndSettle();
    EXPECT_EQ(profileChanged.count(), 0);
    EXPECT_EQ(mEngine->GetUserProfile(5), other);
}

TEST_F(cUIUserProfileManagerTest, APermissionSwitchedOffInTheEditorReachesTheEngineItsFileAndTheSurfaceAndComesBack)
{
    Start();
    ASSERT_TRUE(mManager->loginUser(Item(2), QStringLiteral("wedge")));
    TickAndSettle();
    QSignalSpy permissions(mManager.get(), &cUIUserProfileManager::PermissionChanged);
    cUserPermissionsBackend* const editor = Item(2)->permissionsBackend();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->GetRow(nPermissions::CONFIG)->value());
    editor->GetRow(nPermissions::SHOW_MANAGER)->setValue(false);
    EXPECT_TRUE(editor->IsDirty());
    // Nothing before apply.
    EXPECT_TRUE(mManager->GetCurrentUserPermission(nPermissions::SHOW_MANAGER));
    editor->applyPressed();
    EXPECT_FALSE(mManager->GetCurrentUserPermission(nPermissions::SHOW_MANAGER));
    ASSERT_EQ(permissions.count(), 1);
    EXPECT_FALSE(permissions[0][0].toBool());
    EXPECT_EQ(permissions[0][1].value<nPermissions::eUserPermissions>(), nPermissions::SHOW_MANAGER);
    EXPECT_TRUE(mEngine->GetUserProfile(2).HasPermission(nPermissions::SHOW_MANAGER));

    // The next tick takes it to the engine, which stores it and tells the surface's identification.
    TickAndSettle();
    const cUserProfile stored = mEngine->GetUserProfile(2);
    EXPECT_FALSE(stored.HasPermission(nPermissions::SHOW_MANAGER));
    EXPECT_FALSE(stored.HasPermission(nPermissions::CONFIG));
    EXPECT_TRUE(stored.IsPassword(QStringLiteral("wedge")));
    EXPECT_TRUE(PendingFilesWritten());
    cUserProfile fromFile;
    ASSERT_TRUE(cUserProfileManager::ReadUserProfile(mEngine->GetUserProfileFilePath(2), fromFile));
    EXPECT_EQ(fromFile, stored);
    EXPECT_FALSE(mIdentification->GetCurrentUserPermission(nPermissions::SHOW_MANAGER));
    EXPECT_FALSE(editor->IsDirty());

    // An unapplied edit, then another unit grants it again: the item, its binding, the editor
    // (edit dropped) and the current user's permission follow.
    editor->GetRow(nPermissions::AMM_SETUP)->setValue(false);
    QSignalSpy binding(Item(2)->permission(nPermissions::SHOW_MANAGER), &cPermission::permittedChanged);
    permissions.clear();
    cUserProfile granted = stored;
    granted.SetPermission(true, nPermissions::SHOW_MANAGER);
    Deliver(kLocalConnection, kNoHandle, mEngine->GetHandle(), UWORD(0x1000 + 2), ProfileBytes(granted));
    Settle();
    EXPECT_TRUE(mManager->GetCurrentUserPermission(nPermissions::SHOW_MANAGER));
    EXPECT_TRUE(Item(2)->permission(nPermissions::SHOW_MANAGER)->permitted());
    EXPECT_EQ(binding.count(), 1);
    EXPECT_TRUE(editor->GetRow(nPermissions::SHOW_MANAGER)->value());
    EXPECT_TRUE(editor->GetRow(nPermissions::AMM_SETUP)->value());
    EXPECT_FALSE(editor->IsDirty());
    ASSERT_EQ(permissions.count(), 1);
    EXPECT_TRUE(permissions[0][0].toBool());
}

TEST_F(cUIUserProfileManagerTest, BadProfileMessagesAreTracedAndStoreNothing)
{
    Start();
    const QByteArray good = ProfileBytes(Monitors());
    QByteArray noNameEnd = good;
    noNameEnd.replace(1, 9, QByteArray(17, 'N'));
    const struct
    {
        const char* mWhat;
        QByteArray mData;
        const char* mTrace;
    } kCases[] = {
        {"empty", QByteArray(), "Empty user profile message"},
        {"cut before the permissions", good.left(good.size() - 1), "Malformed user profile message"},
        {"a name without its NUL", noNameEnd, "Malformed user profile message"},
    };
    for (const auto& entry : kCases)
    {
        const cUserProfile before = mManager->GetStoredProfile(6);
        Deliver(kLocalConnection, kNoHandle, Handle(), UWORD(0x1002 + 6), entry.mData);
        Settle();
        const std::string errors = Errors();
        EXPECT_TRUE(Contains(errors, entry.mTrace)) << entry.mWhat << ": " << errors;
        EXPECT_EQ(mManager->GetStoredProfile(6), before) << entry.mWhat;
        EXPECT_EQ(Item(6)->GetProfile(), before) << entry.mWhat;
    }
    // Another version reads as the default profile.
    QByteArray version = good;
    version[0] = 2;
    Deliver(kLocalConnection, kNoHandle, Handle(), UWORD(0x1002 + 2), version);
    Settle();
    EXPECT_TRUE(Contains(Errors(), "Version mismatch 2"));
    EXPECT_EQ(Item(2)->GetProfile(), cUserProfile());
}

TEST_F(cUIUserProfileManagerTest, TheAdministratorIsLoggedInAutomaticallyOnlyWithoutPasswordAndOtherUsers)
{
    {
        cSyscallMessagesPollLocker pollLock;
        mEngine->SetUserProfile(cUserProfile(), 2);
    }
    Start();
    EXPECT_TRUE(mManager->adminHasNoPasswordAndNoOtherUsers());
    EXPECT_TRUE(mManager->IsAutomaticAdministratorLoginAllowed());
    Item(7)->setActive(true);
    EXPECT_FALSE(mManager->adminHasNoPasswordAndNoOtherUsers());
    Item(7)->setActive(false);
    EXPECT_TRUE(Item(0)->setPassword(QStringLiteral("root")));
    EXPECT_FALSE(mManager->adminHasNoPasswordAndNoOtherUsers());
    EXPECT_FALSE(mManager->loginAdminNoPassword());
    TickAndSettle();
    // The administrator's password reached the engine, and logs in.
    EXPECT_TRUE(mEngine->GetUserProfile(0).IsPassword(QStringLiteral("root")));
    EXPECT_TRUE(mManager->loginUser(Item(0), QStringLiteral("root")));
}
} // namespace
