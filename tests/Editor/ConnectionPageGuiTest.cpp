// The editor's first page in a real X server, against the console stand-in in a network namespace
// of its own joined to the test's by a veth pair: the stand-in's announcements put it on the unit
// list; a touch selects it and "Connect" reaches it by name up to the released interface;
// "Connect by IP Address" checks the typed text, "Back" returns to the list and "Continue" connects
// to the address; after a disconnect the unit is listed again. A user given a password on the
// console (sent to its engine, which writes it to its file) makes the next connection ask for a
// login in the pop-up: "Back" leaves, a wrong password is refused there, the right one connects.
// Logged in so as another user under a named role, the home page names both. An address where no
// console answers ends on the unconnected form: its failure, its firmware and event-log panels,
// and its power-down and restart, each asked first; "OK" returns to the page.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIRoleManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/UserIdentification.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Core/UnconnectedRootFormBackend.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"
#include "TouchScreen/Forms/Setup/Status/SystemStatusFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/FirmwareFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OnlineConsoleFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace
{
using nEditorWindowItems::Item;
using nEditorWindowItems::Object;

constexpr int kConnectTimeOutMilliseconds = 60000;

class cConnectionPageTest : public cConsoleBehindVethTest
{
protected:
    void SetUp() override
    {
        cConsoleBehindVethTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        mProgram.Start();
        ContinueEveryShowRecallQuestion(Backend());
        // Typed keys go to the focused window.
        Window().activateWindow();
        ASSERT_TRUE(WaitUntil([] { return QGuiApplication::focusWindow() != nullptr; }));
    }
    void TearDown() override
    {
        mProgram.ShutDown();
        cConsoleBehindVethTest::TearDown();
    }

    cMainWidget& Window() { return *mProgram.GetMainWindow(); }
    cConnectionFormBackend* Backend() { return mProgram.GetLauncher()->connectionFormBackend(); }
    QString Title() { return Object(Window(), "connectionTitle")->property("text").toString(); }
    int Rows() { return Backend()->GetUnitList()->count(); }

    ::testing::AssertionResult Press(const char* name)
    {
        QQuickItem* item = nullptr;
        if (!WaitUntil([&] {
                // The pop-ups' content hangs below the window's overlay, beside the root item.
                item = nEditorWindowItems::Named(Window().quickWindow()->contentItem(), name);
                return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled();
            }))
        {
            return ::testing::AssertionFailure() << name << " does not show enabled";
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        return ::testing::AssertionSuccess();
    }
    void Shot(const char* name)
    {
        QImage frame;
        ASSERT_TRUE(WaitUntil([&] {
            frame = Window().grabFramebuffer();
            return !frame.isNull() && nImageContent::DistinctColours(frame) > 8;
        }));
        frame.save(EditorTestFolder() + "/" + name);
        // For a look by eye: a folder of one's choosing.
        if (qEnvironmentVariableIsSet("SETUP_PAGES_SHOTS"))
        {
            frame.save(qEnvironmentVariable("SETUP_PAGES_SHOTS") + "/" + name);
        }
    }
    // Up to the released interface, the show-recall question answered with "Continue".
    bool Connected()
    {
        return WaitUntil(
            [this] {
                cApplication* const application = cApplication::Instance();
                return application != nullptr && application->IsConnected() &&
                       !Item(Window(), "connectionPage")->isVisible();
            },
            kConnectTimeOutMilliseconds);
    }
    bool BackOnThePage()
    {
        Backend()->disconnectFromUnit();
        return WaitUntil([this] {
            return cApplication::Instance() == nullptr && Item(Window(), "connectionPage")->isVisible() &&
                   Item(Window(), "unitChoice")->isVisible();
        });
    }
    // Types into a field after a touch on it.
    ::testing::AssertionResult Type(const char* field, const char* text)
    {
        const ::testing::AssertionResult pressed = Press(field);
        if (!pressed)
        {
            return pressed;
        }
        QQuickItem* const item = nEditorWindowItems::Named(Window().quickWindow()->contentItem(), field);
        if (!WaitUntil([item] { return item->hasActiveFocus(); }))
        {
            return ::testing::AssertionFailure() << field << " takes no focus";
        }
        QTest::keyClicks(&Window(), text);
        return ::testing::AssertionSuccess();
    }
    // The console's file of a user's profile, as its engine last wrote it.
    QByteArray ConsoleProfileFile(const char* name)
    {
        QDirIterator files(mFolder.path() + "/console", {QString::fromLatin1(name)}, QDir::Files,
                           QDirIterator::Subdirectories);
        if (!files.hasNext())
        {
            return QByteArray();
        }
        QFile file(files.next());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QQuickItem* Shown(const char* name)
    {
        QQuickItem* const item = nEditorWindowItems::Named(Window().quickWindow()->contentItem(), name);
        return item != nullptr && item->isVisible() ? item : nullptr;
    }
    QString TextOf(const char* name)
    {
        QQuickItem* const item = nEditorWindowItems::Named(Window().quickWindow()->contentItem(), name);
        return item != nullptr ? item->property("text").toString() : QString();
    }
    // The unconnected form's question after a touch on button: its title and text, then closed by
    // the touch on answer.
    void AskAndAnswer(const char* button, const char* title, const char* text, const char* answer)
    {
        ASSERT_TRUE(Press(button));
        QObject* const question = Object(Window(), "unconnectedQuestion");
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(WaitUntil([question] { return question->property("opened").toBool(); }));
        EXPECT_EQ(TextOf("questionTitle"), QString::fromUtf8(title));
        EXPECT_EQ(TextOf("questionText"), QString::fromUtf8(text));
        ASSERT_TRUE(Press(answer));
        ASSERT_TRUE(WaitUntil([question] { return !question->property("visible").toBool(); }));
    }
    QString ConsoleName()
    {
        return Backend()->GetUnitList()->count() > 0 ? Backend()->GetUnitList()->at(0)->GetName() : QString();
    }

    cEditorProgram mProgram;
};

TEST_F(cConnectionPageTest, AnAnnouncedConsoleIsListedAndAReleasedTouchOnConnectReachesItByName)
{
    EXPECT_EQ(Title(), "Units");
    EXPECT_FALSE(Object(Window(), "connectButton")->property("enabled").toBool());
    // The stand-in announces itself on the veth pair as a console does.
    ASSERT_TRUE(WaitUntil([this] { return Rows() == 1; }, kConnectTimeOutMilliseconds)) << mConsole.Dump();
    const cEditorUnitInfo* const unit = Backend()->GetUnitList()->at(0);
    EXPECT_EQ(unit->GetAddressText(), QString(kConsoleAddress));
    ASSERT_FALSE(unit->GetName().isEmpty());
    Shot("connection-unit-list.png");

    QSignalSpy requests(Backend(), &cConnectionFormBackend::connectToRemoteUnitSignal);
    ASSERT_TRUE(Press("unitRow0"));
    ASSERT_TRUE(Press("connectButton"));
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(0).toString(), unit->GetName());
    EXPECT_FALSE(requests.at(0).at(1).toBool());
    // While the connection is made only the title and the busy animation show.
    EXPECT_TRUE(WaitUntil([this] { return Title() == "Connecting..." || !Item(Window(), "connectionPage")->isVisible(); }));
    EXPECT_FALSE(Item(Window(), "unitChoice")->isVisible());
    ASSERT_TRUE(Connected()) << mConsole.Dump();
    EXPECT_FALSE(cApplication::Instance()->IsRunningOffline());

    // Left again, the page lists the console once more.
    ASSERT_TRUE(BackOnThePage());
    EXPECT_TRUE(WaitUntil([this] { return Rows() == 1; }, kConnectTimeOutMilliseconds));
    EXPECT_EQ(Title(), "Units");
}

TEST_F(cConnectionPageTest, AnAddressIsTypedCheckedAndConnectedToAndBackReturnsToTheList)
{
    ASSERT_TRUE(Press("connectByAddressButton"));
    EXPECT_EQ(Title(), "Enter IP Address");
    QQuickItem* const field = Item(Window(), "addressField");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(WaitUntil([field] { return field->hasActiveFocus(); }));
    QTest::keyClicks(&Window(), "10.212.0");
    EXPECT_EQ(field->property("text").toString(), "10.212.0");
    EXPECT_FALSE(Object(Window(), "addressContinue")->property("enabled").toBool());
    QTest::keyClicks(&Window(), ".2");
    EXPECT_TRUE(Object(Window(), "addressContinue")->property("enabled").toBool());
    ASSERT_TRUE(Press("addressBack"));
    EXPECT_EQ(Title(), "Units");
    EXPECT_TRUE(Item(Window(), "unitList")->isVisible());
    ASSERT_TRUE(Press("connectByAddressButton"));
    Shot("connection-address.png");
    ASSERT_TRUE(Press("addressContinue"));
    ASSERT_TRUE(Connected()) << mConsole.Dump();
    ASSERT_TRUE(BackOnThePage());
}
TEST_F(cConnectionPageTest, AUserWithAPasswordLogsInThroughThePopUpAndAWrongPasswordIsRefused)
{
    ASSERT_TRUE(WaitUntil([this] { return Rows() == 1; }, kConnectTimeOutMilliseconds)) << mConsole.Dump();
    // Only the administrator, without a password: logged in without a question.
    ASSERT_TRUE(Press("unitRow0"));
    ASSERT_TRUE(Press("connectButton"));
    ASSERT_TRUE(Connected()) << mConsole.Dump();
    EXPECT_FALSE(Backend()->IsLoginPromptOpen());
    cUIUserProfileManager* profiles = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    EXPECT_EQ(profiles->GetCurrentUserID(), cUIUserProfileManager::kAdministrator);
    // User 3 given a name and a password here reaches the console's engine and its file.
    cUserProfileInfo* const monitors = profiles->GetUsers()->at(2);
    monitors->setUserName(QStringLiteral("Monitors"));
    monitors->setActive(true);
    ASSERT_TRUE(monitors->setPassword(QStringLiteral("wedge")));
    ASSERT_TRUE(WaitUntil([this] { return ConsoleProfileFile("User 003.prof").contains("Monitors"); },
                          kConnectTimeOutMilliseconds))
        << ConsoleProfileFile("User 003.prof").toStdString();
    EXPECT_FALSE(ConsoleProfileFile("User 003.prof").contains("wedge"));
    ASSERT_TRUE(BackOnThePage());

    // Now a login is asked for; "Back" leaves the connection.
    ASSERT_TRUE(WaitUntil([this] { return Rows() == 1; }, kConnectTimeOutMilliseconds));
    ASSERT_TRUE(Press("unitRow0"));
    ASSERT_TRUE(Press("connectButton"));
    ASSERT_TRUE(WaitUntil([this] { return Backend()->IsLoginPromptOpen(); }, kConnectTimeOutMilliseconds))
        << mConsole.Dump();
    EXPECT_EQ(Title(), "Log In");
    ASSERT_TRUE(Press("loginBack"));
    EXPECT_TRUE(WaitUntil([this] {
        return cApplication::Instance() == nullptr && Item(Window(), "unitChoice")->isVisible();
    }));
    EXPECT_FALSE(Backend()->IsLoginPromptOpen());

    ASSERT_TRUE(WaitUntil([this] { return Rows() == 1; }, kConnectTimeOutMilliseconds));
    ASSERT_TRUE(Press("unitRow0"));
    ASSERT_TRUE(Press("connectButton"));
    ASSERT_TRUE(WaitUntil([this] { return Backend()->IsLoginPromptOpen(); }, kConnectTimeOutMilliseconds));
    profiles = cUIManagerHolder::Instance()->GetUserProfileManager();
    // The active users: the administrator and Monitors.
    QObject* const users = Object(Window(), "loginUserList");
    ASSERT_NE(users, nullptr);
    EXPECT_TRUE(WaitUntil([users] { return users->property("count").toInt() == 2; }));
    ASSERT_TRUE(Press("loginUserRow1"));
    ASSERT_TRUE(Type("loginPassword", "wedges"));
    ASSERT_TRUE(Press("loginButton"));
    QObject* const failure = Object(Window(), "loginFailure");
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(WaitUntil([failure] {
        return failure->property("text").toString() == "Login Failed: The user Monitors failed to log in";
    }));
    Shot("connection-login-refused.png");
    // The typed password is not kept, and nothing was logged in.
    EXPECT_EQ(Object(Window(), "loginPassword")->property("text").toString(), QString());
    EXPECT_TRUE(Backend()->IsLoginPromptOpen());
    EXPECT_EQ(profiles->GetCurrentUserID(), cUIUserProfileManager::kNoUser);
    EXPECT_FALSE(cApplication::Instance()->HasUserLoginObjects());

    ASSERT_TRUE(Type("loginPassword", "wedge"));
    ASSERT_TRUE(Press("loginButton"));
    ASSERT_TRUE(Connected()) << mConsole.Dump();
    EXPECT_EQ(profiles->GetCurrentUserID(), 2);
    EXPECT_FALSE(Backend()->IsLoginPromptOpen());
    // The login reached the identification the editor's pages ask.
    EXPECT_TRUE(WaitUntil([] {
        const cUserIdentification* const identification = cApplication::Instance()->GetUserIdentification();
        return identification != nullptr && identification->GetCurrentUserID() == 2;
    }));
    ASSERT_TRUE(BackOnThePage());
}

TEST_F(cConnectionPageTest, LoggedInAsAnotherUserUnderANamedRoleTheHomePageNamesBoth)
{
    ASSERT_TRUE(WaitUntil([this] { return Rows() == 1; }, kConnectTimeOutMilliseconds)) << mConsole.Dump();
    ASSERT_TRUE(Press("unitRow0"));
    ASSERT_TRUE(Press("connectButton"));
    ASSERT_TRUE(Connected()) << mConsole.Dump();
    // The administrator makes user 3 active and names role 2, which the console's surface makes
    // current: what the users' and roles' pages send.
    cUIUserProfileManager* profiles = cUIManagerHolder::Instance()->GetUserProfileManager();
    ASSERT_NE(profiles, nullptr);
    cUserProfileInfo* const monitors = profiles->GetUsers()->at(2);
    monitors->setUserName(QStringLiteral("Monitors"));
    monitors->setActive(true);
    ASSERT_TRUE(WaitUntil([this] { return ConsoleProfileFile("User 003.prof").contains("Monitors"); },
                          kConnectTimeOutMilliseconds));
    cUIRoleManager* roles = cUIManagerHolder::Instance()->GetRoleManager();
    ASSERT_NE(roles, nullptr);
    sRoleProfile stage = roles->GetRoleProfile(2);
    stage.SetRoleName("Stage");
    roles->PostRoleProfile(2, stage);
    roles->PostCurrentRoleID(2);
    ASSERT_TRUE(WaitUntil(
        [roles] {
            return roles->GetCurrentRoleID() == 2 &&
                   QString::fromLatin1(roles->GetCurrentRoleProfile().mRoleName) == "Stage";
        },
        kConnectTimeOutMilliseconds));
    ASSERT_TRUE(BackOnThePage());

    // Monitors logs in through the pop-up.
    ASSERT_TRUE(WaitUntil([this] { return Rows() == 1; }, kConnectTimeOutMilliseconds));
    ASSERT_TRUE(Press("unitRow0"));
    ASSERT_TRUE(Press("connectButton"));
    ASSERT_TRUE(WaitUntil([this] { return Backend()->IsLoginPromptOpen(); }, kConnectTimeOutMilliseconds))
        << mConsole.Dump();
    QObject* const users = Object(Window(), "loginUserList");
    ASSERT_NE(users, nullptr);
    ASSERT_TRUE(WaitUntil([users] { return users->property("count").toInt() == 2; }));
    ASSERT_TRUE(Press("loginUserRow1"));
    ASSERT_TRUE(Press("loginButton"));
    ASSERT_TRUE(Connected()) << mConsole.Dump();
    profiles = cUIManagerHolder::Instance()->GetUserProfileManager();
    EXPECT_EQ(profiles->GetCurrentUserID(), 2);

    // The left screen's home tab.
    cUserInterfaceDialog* const left = cApplication::Instance()->GetLeftUserInterfaceDialog();
    ASSERT_NE(left, nullptr);
    ASSERT_TRUE(WaitUntil([left] { return left->IsReady(); }, kConnectTimeOutMilliseconds));
    QQuickItem* const screen = Item(Window(), "leftScreenPage");
    ASSERT_NE(screen, nullptr);
    QQuickItem* tab = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        tab = nEditorWindowItems::Named(screen, "tab7");
        return tab != nullptr && tab->isVisible();
    }));
    const QPoint centre = tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2)).toPoint();
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_TRUE(WaitUntil([screen] {
        QQuickItem* const page = nEditorWindowItems::Named(screen, "systemStatusPage");
        return page != nullptr && page->isVisible();
    }));
    QQuickItem* const page = nEditorWindowItems::Named(screen, "systemStatusPage");
    QQuickItem* const user = nEditorWindowItems::Named(page, "currentUser");
    QQuickItem* const role = nEditorWindowItems::Named(page, "currentRole");
    ASSERT_NE(user, nullptr);
    ASSERT_NE(role, nullptr);
    EXPECT_TRUE(WaitUntil([user] { return user->isVisible() && user->property("text").toString() == "Monitors"; }));
    EXPECT_TRUE(WaitUntil([role] { return role->isVisible() && role->property("text").toString() == "Stage"; }));
    // Drawn whole.
    EXPECT_FALSE(user->property("truncated").toBool());
    EXPECT_FALSE(role->property("truncated").toBool());
    Shot("home-user-and-role.png");

    // The role's name goes: the role shows by its number; role 0 takes the role's line away.
    stage.SetRoleName("");
    cUIManagerHolder::Instance()->GetRoleManager()->PostRoleProfile(2, stage);
    EXPECT_TRUE(WaitUntil([role] { return role->property("text").toString() == "Role 2"; },
                          kConnectTimeOutMilliseconds));
    cUIManagerHolder::Instance()->GetRoleManager()->PostCurrentRoleID(0);
    EXPECT_TRUE(WaitUntil([role] { return !role->isVisible(); }, kConnectTimeOutMilliseconds));
    EXPECT_TRUE(user->isVisible());
    ASSERT_TRUE(BackOnThePage());
}

TEST_F(cConnectionPageTest, AnAddressWhereNoConsoleAnswersEndsOnTheUnconnectedFormWithItsPanelsAndQuestions)
{
    ASSERT_TRUE(Press("connectByAddressButton"));
    ASSERT_TRUE(Type("addressField", kUnreachableAddress));
    ASSERT_TRUE(Press("addressContinue"));
    ASSERT_TRUE(WaitUntil([this] { return Shown("unconnectedRootForm") != nullptr; }, kConnectTimeOutMilliseconds));
    cApplication* const application = cApplication::Instance();
    ASSERT_NE(application, nullptr);
    cUnconnectedRootFormBackend* const backend = application->GetUnconnectedRootForm();
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->GetFailedSubType(), int(TSCFST_SURFACE_CONNECTION_TIMEOUT));
    EXPECT_EQ(TextOf("failureTitle"), "Connection to Tarquel failed");
    EXPECT_EQ(TextOf("failureDetail"), "Ostrand connection to Tarquel timed out.");
    EXPECT_EQ(TextOf("unconnectedFirmwareVersion"), "Firmware Version: V1.30 - Rev. 80199");
    // The surface's own time-out leaves its network settings alone.
    EXPECT_EQ(backend->GetConnectionCounter(), nullptr);
    EXPECT_EQ(backend->GetNetworkSettingsManager(), nullptr);

    // The firmware panel first, then the event log, each on its back end, made for the form.
    ASSERT_TRUE(WaitUntil([this] { return Shown("firmwareScreen") != nullptr; }));
    EXPECT_EQ(Shown("firmwareScreen")->property("backend").value<QObject*>(), backend->GetFirmwareFormBackend());
    EXPECT_EQ(backend->GetFirmwareFormBackend()->parent(), backend);
    Shot("unconnected-firmware.png");
    ASSERT_TRUE(Press("eventLogPanelTab"));
    ASSERT_TRUE(WaitUntil([this] { return Shown("eventLogPage") != nullptr && Shown("firmwareScreen") == nullptr; }));
    cEventLogFormBackend* const eventLog = backend->GetEventLogFormBackend();
    EXPECT_EQ(Shown("eventLogPage")->property("backend").value<QObject*>(), eventLog);
    EXPECT_TRUE(eventLog->GetShowDiagnostics());
    Shot("unconnected-event-log.png");
    ASSERT_TRUE(Press("firmwarePanelTab"));
    ASSERT_TRUE(WaitUntil([this] { return Shown("firmwareScreen") != nullptr && Shown("eventLogPage") == nullptr; }));

    // Restart, asked first: "Cancel" and "Continue" close the question, and the editor, with no desk to
    // restart, stays on the form.
    AskAndAnswer("restartButton", "Restart?", "This will restart the desk.\nContinue?", "questionCancel");
    ASSERT_TRUE(Press("restartButton"));
    ASSERT_TRUE(WaitUntil([this] { return Shown("questionContinue") != nullptr; }));
    Shot("unconnected-restart-question.png");
    ASSERT_TRUE(Press("questionContinue"));
    ASSERT_TRUE(WaitUntil([this] { return Shown("questionContinue") == nullptr; }));
    EXPECT_NE(Shown("unconnectedRootForm"), nullptr);
    EXPECT_EQ(cApplication::Instance(), application);

    // Power down, asked first: the interface's holder shuts down.
    cLegacyWidgetManager* const legacy = cLegacyWidgetManager::Instance();
    ASSERT_NE(legacy, nullptr);
    AskAndAnswer("powerDownButton", "Power Down?", "Shut down the desk.\nContinue?", "questionCancel");
    EXPECT_FALSE(legacy->IsShuttingDown());
    AskAndAnswer("powerDownButton", "Power Down?", "Shut down the desk.\nContinue?", "questionContinue");
    EXPECT_TRUE(legacy->IsShuttingDown());

    // "OK" returns to the connection page. The editor has no desk to power down: the power-down ends
    // with the run, and the next connection's widget forms are not held back.
    ASSERT_TRUE(Press("failureOk"));
    EXPECT_TRUE(WaitUntil([this] {
        return cApplication::Instance() == nullptr && Shown("unconnectedRootForm") == nullptr &&
               Item(Window(), "connectionPage")->isVisible();
    }));
    ASSERT_EQ(cLegacyWidgetManager::Instance(), legacy);
    EXPECT_FALSE(legacy->IsShuttingDown());
    // The next case starts on a window that places its forms, whatever this one found.
    legacy->SetShuttingDown(false);
}
} // namespace

int main(int argc, char** argv)
{
    return RunOnlineTests(argc, argv);
}
