// The user-profiles page of an editor online, in the editor's window in a real X server, against the
// console stand-in in a network namespace of its own joined to the test's by a veth pair. Reached as
// a user reaches it: Setup, Config, "User Profiles" (online the real page, not the offline one). The
// administrator may change profiles ("Set Permissions"); once another user logs in the page only
// shows them ("View Permissions"). A profile's login scene chosen from its list ("No Scene" first),
// a user made active and a permission switched off in the permissions pop-up reach the console's
// engine, which writes them to the user's file in its data folder; once that user logs in the
// control the permission guards greys out. Each state is checked on a screenshot.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "Common/TouchScreen/UIManagers/UserPermissionsBackend.h"
#include "Editor/Application.h"
#include "JVNet/Core/Encryption.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "StageBox/Core/UserProfileManager.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Config/ConfigFormBackend.h"
#include "TouchScreen/Forms/Setup/Config/UserProfilesBackend.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OnlineEditorWindowFixture.h"
#include "tests/Editor/PageChecks.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace
{
using nEditorWindowItems::Item;
using nEditorWindowItems::Named;
using nEditorWindowItems::Object;

class cOnlineUserProfilesTest : public cOnlineEditorWindowTest
{
protected:
    cOnlineUserProfilesTest() : cOnlineEditorWindowTest("SETUP_PAGES_SHOTS") {}

    // Connects to the stand-in by its address and waits for the left screen's tabs.
    void ConnectToTheLeftScreen()
    {
        ConnectToTheConsole();
        if (HasFatalFailure())
        {
            return;
        }
        mLeft = cApplication::Instance()->GetLeftUserInterfaceDialog();
        ASSERT_NE(mLeft, nullptr);
        ASSERT_TRUE(WaitUntil([this] { return mLeft->IsReady(); }, kConnectTimeOutMilliseconds));
        mScreen = Item(Window(), "leftScreenPage");
        ASSERT_TRUE(WaitUntil([this] { return Named(mScreen, "tab7") != nullptr && Named(mScreen, "tab7")->isVisible(); }));
    }
    // Setup, Config, "User Profiles": the real page, since the editor runs online.
    void OpenUserProfiles()
    {
        ASSERT_TRUE(Press("tab6"));
        ASSERT_TRUE(Press("setupTab2"));
        // Online "Network" is the console's page, not the offline one.
        ASSERT_TRUE(Press("configTab3"));
        ASSERT_TRUE(WaitUntil([this] {
            QQuickItem* const page = Anywhere("networkForm");
            return page != nullptr && page->isVisible();
        }));
        EXPECT_EQ(Anywhere("noNetworkForm"), nullptr);
        ASSERT_TRUE(Press("configTab4"));
        ASSERT_TRUE(WaitUntil([this] { return Anywhere("permissionsButton") != nullptr; }));
        EXPECT_EQ(Anywhere("noUserProfilesForm"), nullptr);
        EXPECT_TRUE(mLeft->GetSetupFormBackend()->GetConfigFormBackend()->IsUserProfilesBuilt());
    }
    // A user's profile as the console's engine last wrote it to its file; false while there is none
    // or it does not read.
    bool ConsoleProfile(const char* fileName, cUserProfile& profile)
    {
        QDirIterator files(mFolder.path() + "/console", {QString::fromLatin1(fileName)}, QDir::Files,
                           QDirIterator::Subdirectories);
        return files.hasNext() && cUserProfileManager::ReadUserProfile(files.next(), profile);
    }

    cUserInterfaceDialog* mLeft = nullptr;
    QQuickItem* mScreen = nullptr;
};

TEST_F(cOnlineUserProfilesTest, TheConfigTabOpensTheUserProfilesWhoseChangesFollowTheLogin)
{
    ConnectToTheLeftScreen();
    if (HasFatalFailure())
    {
        return;
    }
    OpenUserProfiles();
    if (HasFatalFailure())
    {
        return;
    }
    QQuickItem* const permissions = Anywhere("permissionsButton");
    QQuickItem* const list = Anywhere("userProfilesList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->property("count").toInt(), cUIUserProfileManager::kNumberOfUsers);
    EXPECT_EQ(permissions->property("text").toString(), QStringLiteral("Set Permissions"));
    EXPECT_TRUE(Anywhere("userSceneList")->isEnabled());
    QImage frame;
    ASSERT_TRUE(Frame(frame));
    frame.save(EditorTestFolder() + "/online-user-profiles-admin.png");

    // User 2's login scene chosen in the list, "No Scene" first and then each scene by its number:
    // the console stores the third scene (number 2), and the list shows each profile's own scene as
    // the profile is picked.
    ASSERT_TRUE(Press("userRow1"));
    QQuickItem* const scenes = Anywhere("userSceneList");
    QString first;
    QMetaObject::invokeMethod(scenes, "textAt", Q_RETURN_ARG(QString, first), Q_ARG(int, 0));
    EXPECT_EQ(first, QStringLiteral("No Scene"));
    ASSERT_GT(scenes->property("count").toInt(), 3);
    EXPECT_EQ(scenes->property("currentIndex").toInt(), 0) << "a new profile has no login scene";
    EXPECT_EQ(scenes->property("displayText").toString(), QStringLiteral("No Scene"));
    ASSERT_TRUE(PressItem(scenes, QStringLiteral("userSceneList")));
    QObject* const sceneList = scenes->property("popup").value<QObject*>();
    ASSERT_TRUE(WaitUntil([&] { return sceneList->property("opened").toBool(); }));
    QString third;
    QMetaObject::invokeMethod(scenes, "textAt", Q_RETURN_ARG(QString, third), Q_ARG(int, 3));
    const QString shown = (QStringLiteral("3 ") + third).trimmed();
    QQuickItem* entry = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (entry = nEditorWindowItems::ComboBoxEntry(scenes, 3, shown)) != nullptr; }))
        << "no entry \"" << shown.toStdString() << "\"";
    ASSERT_TRUE(PressItem(entry, shown));
    cUserProfile chosen;
    EXPECT_TRUE(WaitUntil([&] { return ConsoleProfile("User 002.prof", chosen) && chosen.GetSceneRecallNumber() == 2; },
                          kConnectTimeOutMilliseconds))
        << "the console holds scene " << chosen.GetSceneRecallNumber();
    EXPECT_TRUE(WaitUntil([&] { return scenes->property("displayText").toString() == shown; }))
        << qPrintable(scenes->property("displayText").toString());
    ASSERT_TRUE(Press("userRow2"));
    EXPECT_TRUE(WaitUntil([&] { return scenes->property("currentIndex").toInt() == 0; }));
    ASSERT_TRUE(Press("userRow1"));
    EXPECT_TRUE(WaitUntil([&] { return scenes->property("currentIndex").toInt() == 3; }));

    cUIUserProfileManager* const profiles = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    ASSERT_TRUE(profiles->SetCurrentUser(4));
    ASSERT_TRUE(WaitUntil(
        [&] { return permissions->property("text").toString() == QStringLiteral("View Permissions"); }));
    EXPECT_FALSE(Anywhere("userSceneList")->isEnabled());
    EXPECT_TRUE(Anywhere("changesNotice")->isVisible());
    EXPECT_FALSE(Anywhere("userNameField")->isEnabled());
    EXPECT_FALSE(Anywhere("userPasswordSet")->isEnabled());
    // The back end refuses an edit reaching it by other means, and nothing goes to the console.
    cUserProfilesBackend* const backend = mLeft->GetSetupFormBackend()->GetConfigFormBackend()->GetUserProfilesBackend();
    cUserProfileInfo* const second = profiles->GetUserProfile(1);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(backend->setUserName(second, QStringLiteral("Thief")));
    EXPECT_FALSE(backend->setActive(second, false));
    EXPECT_FALSE(backend->applyPermissions(second));
    EXPECT_EQ(backend->setPassword(second, QStringLiteral("open")),
              QStringLiteral("Only the administrator can change user profiles"));
    EXPECT_EQ(second->userName(), QStringLiteral("User 2"));
    EXPECT_FALSE(second->hasPassword());
    QImage viewOnly;
    ASSERT_TRUE(WaitUntil([&] { return Frame(viewOnly) && viewOnly != frame; }));
    viewOnly.save(EditorTestFolder() + "/online-user-profiles-user.png");
    if (qEnvironmentVariableIsSet("USER_PROFILES_SHOT"))
    {
        viewOnly.save(qEnvironmentVariable("USER_PROFILES_SHOT"));
    }
    ASSERT_TRUE(profiles->SetCurrentUser(0));
    ASSERT_TRUE(WaitUntil(
        [&] { return permissions->property("text").toString() == QStringLiteral("Set Permissions"); }));
}

TEST_F(cOnlineUserProfilesTest, APermissionSwitchedOffForAUserIsStoredOnTheConsoleAndItsControlGreysOutOnceTheUserLogsIn)
{
    ConnectToTheLeftScreen();
    if (HasFatalFailure())
    {
        return;
    }
    cUIUserProfileManager* const profiles = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    OpenUserProfiles();
    if (HasFatalFailure())
    {
        return;
    }
    // User 3 (slot 2): in use, and without the control permission.
    ASSERT_TRUE(Press("userRow2"));
    ASSERT_TRUE(Press("userActiveSwitch"));
    cUserProfile stored;
    ASSERT_TRUE(WaitUntil([&] { return ConsoleProfile("User 003.prof", stored) && stored.IsActive(); },
                          kConnectTimeOutMilliseconds));
    ASSERT_TRUE(Press("permissionsButton"));
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const row = Anywhere("permission Control Setup");
        return row != nullptr && row->isVisible();
    }));
    EXPECT_FALSE(Anywhere("permissionsApply")->isEnabled());
    // The Memories tab shows its own rows.
    ASSERT_TRUE(Press("permissionTab1"));
    ASSERT_TRUE(WaitUntil([&] { return Anywhere("permission Show Manager") != nullptr; }));
    ASSERT_TRUE(Press("permissionTab0"));
    ASSERT_TRUE(Press("permission Control Setup"));
    ASSERT_TRUE(WaitUntil([&] { return Anywhere("permissionsApply")->isEnabled(); }));
    Shot("online-user-permissions-edited.png");
    // Nothing leaves before Apply.
    ASSERT_TRUE(ConsoleProfile("User 003.prof", stored));
    EXPECT_TRUE(stored.HasPermission(nPermissions::CONTROL));
    EXPECT_TRUE(profiles->GetStoredProfile(2).HasPermission(nPermissions::CONTROL));
    ASSERT_TRUE(Press("permissionsApply"));
    ASSERT_TRUE(WaitUntil(
        [&] { return ConsoleProfile("User 003.prof", stored) && !stored.HasPermission(nPermissions::CONTROL); },
        kConnectTimeOutMilliseconds));
    EXPECT_FALSE(Anywhere("permissionsApply")->isEnabled());
    EXPECT_TRUE(stored.IsActive());
    EXPECT_TRUE(stored.HasPermission(nPermissions::AUDIO));
    // The editor holds what the console stored.
    EXPECT_TRUE(WaitUntil([&] { return profiles->GetStoredProfile(2) == stored; }));
    ASSERT_TRUE(Press("permissionsClose"));

    // The user logs in: the Control tab's dimmer rotaries refuse.
    ASSERT_TRUE(profiles->loginUser(profiles->GetUserProfile(2)));
    EXPECT_TRUE(WaitUntil([&] { return !profiles->GetCurrentUserPermission(nPermissions::CONTROL); }));
    ASSERT_TRUE(Press("setupTab0"));
    ASSERT_TRUE(Press("controlTab3"));
    ASSERT_TRUE(WaitUntil([&] { return Anywhere("LEDs Rotary") != nullptr && Anywhere("LEDs Rotary")->isVisible(); }));
    EXPECT_TRUE(WaitUntil([&] { return !Anywhere("LEDs Rotary")->isEnabled(); }));
    Shot("online-user-permissions-refused.png");
    // The administrator again: it is granted.
    ASSERT_TRUE(profiles->loginUser(profiles->GetUserProfile(0)));
    EXPECT_TRUE(WaitUntil([&] { return Anywhere("LEDs Rotary")->isEnabled(); }));
}

// The administrator names a profile, comments on it and gives it a password, each reaching the
// console's file of the profile; a password typed differently twice, or longer than 16 characters,
// is refused on the page and changes nothing. Closing the permissions with a change not applied
// asks first: "Back" keeps the pop-up, "Discard" drops the change, "Apply" sends it.
TEST_F(cOnlineUserProfilesTest, NamesCommentsPasswordsAndAskedCloseOfChangedPermissionsReachTheConsole)
{
    ConnectToTheLeftScreen();
    if (HasFatalFailure())
    {
        return;
    }
    OpenUserProfiles();
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Press("userRow3"));
    ASSERT_TRUE(TypeInto(Anywhere("userNameField"), QStringLiteral("Monitor Eng")));
    ASSERT_TRUE(TypeInto(Anywhere("userCommentField"), QStringLiteral("Stage left wedges")));
    cUserProfile stored;
    EXPECT_TRUE(WaitUntil(
        [&] {
            return ConsoleProfile("User 004.prof", stored) && QByteArray(stored.GetUserName()) == "Monitor Eng" &&
                   QByteArray(stored.GetComment()) == "Stage left wedges";
        },
        kConnectTimeOutMilliseconds))
        << stored.GetUserName() << " / " << stored.GetComment();
    EXPECT_TRUE(WaitUntil([&] { return Anywhere("userRow3") != nullptr; }));
    // The comment opens on the keyboard's multi-line view, the whole comment shown; "Close" keeps it.
    ASSERT_TRUE(PressItem(Anywhere("userCommentField"), QStringLiteral("the comment")));
    QQuickItem* lines = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (lines = Anywhere("Keyboard Lines")) != nullptr && lines->width() > 0; }));
    EXPECT_EQ(lines->property("text").toString(), QStringLiteral("Stage left wedges"));
    Shot("online-user-profiles-comment-keyboard.png");
    ASSERT_TRUE(TouchInPopup(Anywhere("Close"), QStringLiteral("Close")));
    EXPECT_TRUE(WaitUntil([&] { return Anywhere("Keyboard Lines") == nullptr; }));
    EXPECT_EQ(Anywhere("userCommentField")->property("text").toString(), QStringLiteral("Stage left wedges"));

    // Passwords: refused when the two differ (the keyboard takes no 17th character, so a password
    // typed one longer than it holds differs from the same typed shorter), stored as its hash otherwise.
    EXPECT_EQ(Anywhere("userPasswordState")->property("text").toString(), QStringLiteral("No password"));
    const struct
    {
        const char* mFirst;
        const char* mFirstHeld;
        const char* mSecond;
        const char* mRefusal;
    } refused[] = {
        {"wedge1", "wedge1", "wedge2", "The two passwords differ"},
        {"seventeen-letters", "seventeen-letter", "seventeen-lette", "The two passwords differ"},
    };
    for (const auto& entry : refused)
    {
        ASSERT_TRUE(TypeInto(Anywhere("userPasswordField"), QString::fromLatin1(entry.mFirst),
                             QString::fromLatin1(entry.mFirstHeld)));
        ASSERT_TRUE(TypeInto(Anywhere("userPasswordRepeat"), QString::fromLatin1(entry.mSecond)));
        ASSERT_TRUE(Press("userPasswordSet"));
        EXPECT_TRUE(WaitUntil([&] { return Anywhere("userPasswordRefusal")->isVisible(); })) << entry.mFirst;
        EXPECT_EQ(Anywhere("userPasswordRefusal")->property("text").toString(), QString::fromLatin1(entry.mRefusal));
        EXPECT_EQ(Anywhere("userPasswordState")->property("text").toString(), QStringLiteral("No password"));
    }
    // Every text of the page whole and inside the screen.
    QStringList faults;
    QQuickItem* const page = Anywhere("userProfilesList")->parentItem();
    nPageChecks::CheckTexts(page, nPageChecks::SceneRect(mScreen), faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    Shot("online-user-profiles-password-refused.png");
    ASSERT_TRUE(TypeInto(Anywhere("userPasswordField"), QStringLiteral("wedges")));
    ASSERT_TRUE(TypeInto(Anywhere("userPasswordRepeat"), QStringLiteral("wedges")));
    ASSERT_TRUE(Press("userPasswordSet"));
    EXPECT_TRUE(WaitUntil([&] { return Anywhere("userPasswordState")->property("text").toString() == "Password set"; }));
    EXPECT_FALSE(Anywhere("userPasswordRefusal")->isVisible());
    EXPECT_TRUE(Anywhere("userPasswordField")->property("text").toString().isEmpty());
    ULONG hash = 0;
    ASSERT_TRUE(cEncryption::EncryptPassword(QStringLiteral("wedges"), hash));
    EXPECT_TRUE(WaitUntil([&] { return ConsoleProfile("User 004.prof", stored) && stored.GetPasswordHash() == hash; },
                          kConnectTimeOutMilliseconds));

    // A permission changed and the pop-up closed: asked; Back keeps it, Discard drops the change.
    const auto changeAPermission = [&] {
        EXPECT_TRUE(Press("permissionsButton"));
        EXPECT_TRUE(WaitUntil([&] {
            QQuickItem* const row = Anywhere("permission Control Setup");
            return row != nullptr && row->isVisible();
        }));
        EXPECT_TRUE(Press("permission Control Setup"));
        EXPECT_TRUE(WaitUntil([&] { return Anywhere("permissionsApply")->isEnabled(); }));
        EXPECT_TRUE(Press("permissionsClose"));
        EXPECT_TRUE(WaitUntil([&] {
            QQuickItem* const question = Anywhere("permissionsCloseQuestionText");
            return question != nullptr && question->isVisible();
        }));
    };
    changeAPermission();
    Shot("online-user-permissions-close-question.png");
    ASSERT_TRUE(Press("permissionsCloseBack"));
    const auto gone = [&](const char* name) {
        QQuickItem* const item = Anywhere(QString::fromLatin1(name));
        return item == nullptr || !item->isVisible();
    };
    EXPECT_TRUE(WaitUntil([&] { return gone("permissionsCloseQuestionText"); }));
    EXPECT_TRUE(Anywhere("permissionsApply")->isVisible()) << "Back leaves the permissions open";
    ASSERT_TRUE(Press("permissionsClose"));
    ASSERT_TRUE(Press("permissionsCloseDiscard"));
    EXPECT_TRUE(WaitUntil([&] { return gone("permissionRows"); }));
    ASSERT_TRUE(ConsoleProfile("User 004.prof", stored));
    EXPECT_TRUE(stored.HasPermission(nPermissions::CONTROL)) << "a discarded change was sent";
    changeAPermission();
    ASSERT_TRUE(Press("permissionsCloseApply"));
    EXPECT_TRUE(WaitUntil(
        [&] { return ConsoleProfile("User 004.prof", stored) && !stored.HasPermission(nPermissions::CONTROL); },
        kConnectTimeOutMilliseconds));
}
} // namespace

int main(int argc, char** argv)
{
    return RunOnlineTests(argc, argv);
}
