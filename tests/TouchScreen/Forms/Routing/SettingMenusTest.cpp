// The routing page's DCA and direct-output menus on the in-process engine, and the user-profiles
// back end across logins.
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/OptionalListModel.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Routing/DCASettingsMenu.h"
#include "TouchScreen/Forms/Routing/DirectOutSourceSelectMenu.h"
#include "TouchScreen/Forms/Scenes/SceneInfoBase.h"
#include "TouchScreen/Forms/Setup/Config/UserProfilesBackend.h"
#include "tests/TouchScreen/Forms/Routing/RoutingFixture.h"

#include <QSignalSpy>

namespace
{
// Adds a left-screen dialog to the engine fixture. The menus and the back end under test take
// their control data from it, so they have to be gone or have their drivers destroyed before it
// is.
class cSettingMenusTest : public cRoutingFixture
{
protected:
    void SetUp() override
    {
        cRoutingFixture::SetUp();
        mDialog = new cUserInterfaceDialog(nTouchScreen::Left, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
        // Both inquiries are reported complete by hand, and Settle() lets what they queue run, so
        // that a test starts with a dialog past its start-up.
        mDialog->InitialEnquiryComplete();
        mDialog->UserProfileInquiryComplete();
        Settle();
    }
    void TearDown() override
    {
        // The dialog's drivers go first, then the dialog, and the engine fixture last.
        mDialog->DestroyDrivers();
        delete mDialog;
        Settle();
        cRoutingFixture::TearDown();
    }
    // One parameter for each DCA, counted from zero: ZeroFader(3) is FORCE_TO_0DB + 3.
    static UWORD ZeroFader(UBYTE dca) { return UWORD(cDCALevelsAndMutes::FORCE_TO_0DB + dca); }

    cUserInterfaceDialog* mDialog = nullptr;
};

TEST_F(cSettingMenusTest, TheZeroFaderSwitchFollowsTheDCASelectedOnTheScreen)
{
    // Both counts are taken before the menu exists, so later differences are the menu's own link.
    const UWORD first = Subscribers("DCA Levels and Mutes", ZeroFader(1));
    const UWORD second = Subscribers("DCA Levels and Mutes", ZeroFader(3));
    // The screen's own selection at start (queued from the login) is over first.
    Links();
    mDialog->ChangeChannel(Channel(DCA_CHANNEL, 1));
    cDCASettingsMenu menu(mDialog->GetControlData(), nullptr);
    EXPECT_EQ(menu.objectName(), QStringLiteral("DCASettingsMenu"));
    EXPECT_EQ(menu.GetZeroDriver()->netObjectName(), QStringLiteral("Le DCA Settings Zero Fader"));
    Links();
    // The selection is checked after Links(), since a link count for the wrong channel would
    // mislead.
    ASSERT_EQ(mDialog->GetSelectedChannel(), Channel(DCA_CHANNEL, 1));
    EXPECT_EQ(Subscribers("DCA Levels and Mutes", ZeroFader(1)), first + 1);

    // An input leaves it unlinked; another DCA moves the link there.
    mDialog->ChangeChannel(Channel(INPUT_CHANNEL, 0));
    Links();
    EXPECT_EQ(Subscribers("DCA Levels and Mutes", ZeroFader(1)), first);
    mDialog->ChangeChannel(Channel(DCA_CHANNEL, 3));
    Links();
    EXPECT_EQ(Subscribers("DCA Levels and Mutes", ZeroFader(3)), second + 1);

    // Writes need the DCA option permission; the engine's answer reaches a second switch.
    cQtBooleanSwitchDriver watcher("Watcher Zero Fader", 50, true, nullptr);
    watcher.Link("DCA Levels and Mutes", ZeroFader(3), 0, 1, true);
    Links();
    const bool before = watcher.GetValue();
    mHolder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::DCA_OPTION, false);
    // The setter is called by name through Qt's meta-object system, so it has to stay a slot or an
    // invokable method with this name and a bool argument. The negated value makes the write a
    // real change.
    QMetaObject::invokeMethod(menu.GetZeroDriver(), "setValue", Q_ARG(bool, !before));
    Delivered();
    EXPECT_EQ(menu.GetZeroDriver()->GetValue(), before);
    EXPECT_EQ(watcher.GetValue(), before);
    mHolder->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::DCA_OPTION, true);
    QMetaObject::invokeMethod(menu.GetZeroDriver(), "setValue", Q_ARG(bool, !before));
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return watcher.GetValue() == !before;
    }));
    // The watcher also subscribes to this parameter, so it has to go as well before the count can
    // return to its start.
    watcher.DestroyDriver();
    menu.DestroyDrivers();
    Links();
    EXPECT_EQ(Subscribers("DCA Levels and Mutes", ZeroFader(3)), second);
}

TEST_F(cSettingMenusTest, TheDirectOutputMenuLinksTheGlobalSettings)
{
    const UWORD parameters[] = {0x1000, 0x1001, 0x1002, 0x1003, 0x1004};
    UWORD before[5];
    for (int i = 0; i < 5; ++i)
    {
        before[i] = Subscribers("Global Direct Outputs", parameters[i]);
    }
    // The other screen's menu, whose drivers have names of their own.
    cUserInterfaceDialog right(nTouchScreen::Right, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
    cDirectOutSourceSelectMenu menu(mDialog->GetControlData(), nullptr);
    cDirectOutSourceSelectMenu other(right.GetControlData(), nullptr);
    Links();
    EXPECT_EQ(menu.objectName(), QStringLiteral("DirectOutSourceSelectMenu"));
    for (int i = 0; i < 5; ++i)
    {
        // 0x1003 is not this menu's.
        EXPECT_EQ(Subscribers("Global Direct Outputs", parameters[i]), before[i] + (i == 3 ? 0 : 2)) << i;
    }
    EXPECT_EQ(menu.GetSourceSelectDriver()->GetDescriptions(),
              QStringList({"Post Preamp", "Post LPF", "Post Gate", "Post Ins A Ret", "Post PEQ", "Post Comp",
                           "Post Ins B Ret", "Post Delay"}));
    // Index 5, counted from zero in the texts above, is "Post Comp".
    menu.GetSourceSelectDriver()->setCurrentIndex(5);
    // The new value is the opposite of what the other menu shows, so that its arrival there can be
    // told from the old state.
    menu.GetFollowMuteDriver()->setValue(!other.GetFollowMuteDriver()->GetValue());
    const bool mute = menu.GetFollowMuteDriver()->GetValue();
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return other.GetSourceSelectDriver()->GetCurrentIndex() == 5 && other.GetFollowMuteDriver()->GetValue() == mute;
    }));
    EXPECT_EQ(other.GetSourceSelectDriver()->GetCurrentDescription(), QStringLiteral("Post Comp"));
    // The drivers are destroyed by hand while the local menus and the second dialog still exist;
    // the counts below then show that no subscription stays behind.
    menu.DestroyDrivers();
    other.DestroyDrivers();
    right.DestroyDrivers();
    Links();
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(Subscribers("Global Direct Outputs", parameters[i]), before[i]) << i;
    }
}

TEST_F(cSettingMenusTest, ChangesAreAllowedOnlyWhileTheAdministratorIsLoggedIn)
{
    cUIUserProfileManager* const profiles = mHolder->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    cUserProfilesBackend backend(mDialog->GetControlData(), nullptr);
    EXPECT_EQ(backend.objectName(), QStringLiteral("UserProfilesForm"));
    EXPECT_TRUE(backend.changesAllowed());
    QSignalSpy changed(&backend, &cUserProfilesBackend::changesAllowedChanged);

    // User 0 is the administrator who is logged in at the start; user 3 may not change profiles.
    ASSERT_TRUE(profiles->SetCurrentUser(3));
    // Queued: heard once the event loop runs.
    EXPECT_TRUE(backend.changesAllowed());
    Settle();
    EXPECT_FALSE(backend.changesAllowed());
    EXPECT_EQ(changed.count(), 1);
    // A refused change returns false and leaves the profile as it was. Users are indexed from zero
    // but named from one, so index 2 is "User 3".
    EXPECT_FALSE(profiles->ChangeUserProfile(2, QStringLiteral("Monitors"), QString(), 0));
    EXPECT_EQ(profiles->GetUsers()->at(2)->userName(), QStringLiteral("User 3"));

    ASSERT_TRUE(profiles->SetCurrentUser(0));
    Settle();
    EXPECT_TRUE(backend.changesAllowed());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(profiles->ChangeUserProfile(2, QStringLiteral("Monitors"), QString(), 0));
    EXPECT_EQ(profiles->GetUsers()->at(2)->userName(), QStringLiteral("Monitors"));
    // A user number that does not exist is refused. The signal count further down would also
    // reveal a login that happened all the same.
    EXPECT_FALSE(profiles->SetCurrentUser(10));
    // A second connection adds none: one login, one signal.
    backend.ConnectSignalSlots();
    profiles->SetCurrentUser(1);
    Settle();
    EXPECT_EQ(changed.count(), 3);

    cOptionalListModel<cSceneInfoBase>* const scenes = backend.GetSceneModel();
    ASSERT_NE(scenes, nullptr);
    ASSERT_GE(scenes->rowCount(), 1);
    auto* const none = qobject_cast<cSceneInfoBase*>(scenes->get(0));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetName(), QStringLiteral("No Scene"));
    cSceneManagerIntermediateClient* const client = mHolder->GetSceneManagerClient();
    ASSERT_NE(client, nullptr);
    // The model puts "No Scene" in row 0 ahead of the client's scenes, so it has one row more than
    // they do.
    EXPECT_EQ(scenes->rowCount(), client->GetAllScenes()->count() + 1);
}
} // namespace

namespace
{
// A profile's login scene as QML reads it: the scene's own item of the scene list, none for none.
TEST_F(cSettingMenusTest, AUserProfilesSceneIsTheScenesItemOfTheSceneList)
{
    cUIUserProfileManager* const profiles = mHolder->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    cSceneManagerIntermediateClient* const client = mHolder->GetSceneManagerClient();
    ASSERT_NE(client, nullptr);
    // The test reads the scene at position 12, so at least 13 scenes have to exist.
    ASSERT_GT(client->GetAllScenes()->count(), 12);
    cUserProfileInfo* const user = profiles->GetUsers()->at(2);
    ASSERT_NE(user, nullptr);
    QSignalSpy changed(user, &cUserProfileInfo::sceneRecallNumberChanged);

    // The index counts rows of the list that begins with "No Scene", so 13 means the scene at
    // position 12.
    user->setCurrentIndex(13);
    EXPECT_EQ(changed.count(), 1);
    QObject* const scene = user->property("scene").value<QObject*>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene, client->GetAllScenes()->at(12));
    EXPECT_EQ(user->scene(), client->GetAllScenes()->at(12));
    EXPECT_EQ(scene->property("sceneNumberAsInt").toInt(), 12);

    const int last = client->GetAllScenes()->count() - 1;
    // The recall number has no such offset: it is the scene's position itself, and the last one is
    // the count less one.
    user->setSceneRecallNumber(UWORD(last));
    EXPECT_EQ(user->scene(), client->GetAllScenes()->at(last));

    // No scene is no item.
    user->setCurrentIndex(0);
    EXPECT_EQ(user->property("scene").value<QObject*>(), nullptr);
    EXPECT_EQ(profiles->GetUsers()->at(0)->scene(), nullptr);
}
} // namespace
