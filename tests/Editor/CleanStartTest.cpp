// A new user's first run of the editor, in a real X server on a data folder
// of its own and beside the factory data the editor ships: the connection
// page, "Run Offline", "Continue" up to the released interface, the Utility
// screen's status page as a user opens it, a show stored and recalled, and the
// stop. The status page marks nothing failed and the event log the run leaves
// holds no error line but those of parts not built yet
// (tests/Support/CleanStartErrors.h). Its own program, started with a data
// home of its own (its folders are fixed when it loads), so that nothing has
// written there before.
#include "Common/Misc/FileLocations.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"
#include "Surface/Core/Surface.h"
#include "TouchScreen/Forms/Setup/Status/ConsoleSystemNode.h"
#include "TouchScreen/Forms/Setup/Status/SystemStatusFormBackend.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Support/CleanStartErrors.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/TemporaryFactoryFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QQuickItem>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Every generation of the event log, one after the other.
std::string EventLog()
{
    std::string log;
    const QDir folder(cFileLocations::EventLogDirectory());
    for (const QString& name : folder.entryList(QDir::Files))
    {
        QFile file(folder.filePath(name));
        log += file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "ERROR: cannot read " + name.toStdString();
        log += "\n";
    }
    return log;
}

// A real click at the centre of the named item of the screen, once it shows enabled.
::testing::AssertionResult Press(cMainWidget& window, QQuickItem* screen, const char* name)
{
    QQuickItem* item = nullptr;
    if (!WaitUntil([&] {
            item = nEditorWindowItems::Named(screen, QString::fromLatin1(name));
            return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled();
        }))
    {
        return ::testing::AssertionFailure() << name << " does not show enabled";
    }
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier,
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    return ::testing::AssertionSuccess();
}

// The texts of the shown rows of this kind ("statusRow", "messageRow") of the status page's console.
QStringList ShownRows(QQuickItem* page, const char* kind)
{
    QStringList rows;
    std::vector<QQuickItem*> found;
    nEditorWindowItems::Collect(nEditorWindowItems::Named(page, "consoleDetail"),
                                [kind](QQuickItem* item) {
                                    return item->objectName() == QLatin1String(kind) && item->isVisible();
                                },
                                found);
    for (QQuickItem* row : found)
    {
        rows << row->property("rowName").toString();
    }
    return rows;
}

// A message row's text is drawn whole: not elided, within its row, and the row within the
// console's column, left of the panel beside it (which would cover what runs on).
::testing::AssertionResult MessageIsWhole(QQuickItem* page, const QString& text)
{
    std::vector<QQuickItem*> found;
    nEditorWindowItems::Collect(page,
                                [&](QQuickItem* item) {
                                    return item->objectName() == QLatin1String("messageText") && item->isVisible() &&
                                           item->property("text").toString() == text;
                                },
                                found);
    if (found.size() != 1)
    {
        return ::testing::AssertionFailure() << found.size() << " message texts \"" << text.toStdString() << "\"";
    }
    QQuickItem* const label = found.front();
    QQuickItem* const row = label->parentItem()->parentItem();
    QQuickItem* const beside = nEditorWindowItems::Named(page, "firstPanel");
    const QRectF drawn = label->mapRectToItem(page, QRectF(0, 0, label->property("contentWidth").toReal(),
                                                          label->property("contentHeight").toReal()));
    const QRectF room = row->mapRectToItem(page, QRectF(0, 0, row->width(), row->height()));
    if (label->property("truncated").toBool() || !room.contains(drawn) || drawn.right() > beside->x())
    {
        return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" is drawn over x " << drawn.left()
                                             << " to " << drawn.right() << ", its row " << room.left() << " to "
                                             << room.right() << ", the next panel from " << beside->x();
    }
    return ::testing::AssertionSuccess();
}

// A page's show request: the key's name (17 bytes), the user location, the rest empty.
void SendShowRequest(cShowFileManager& shows, UWORD method, const char* name)
{
    constexpr UWORD kKeyLength = 45;
    constexpr UWORD kLocation = 17;
    cJVNetMessage message(kKeyLength);
    const size_t length = strnlen(name, kLocation - 1);
    for (UWORD index = 0; index < kKeyLength; ++index)
    {
        message.SetDataBufferUBYTE(index < length ? UBYTE(name[index]) : 0, index);
    }
    message.SetDataBufferUBYTE(1, kLocation);
    message.mConnectionId = 0;
    message.mDestination = shows.GetHandle();
    message.mMethod = method;
    SyscallSendMessage(message);
}

// The recall's restorers take some hundred ticks of answers, which beside thirty loaded sanitiser tests
// outlast the usual bound while they still move; the bound runs from the recall's last step, so a lost
// grant or a restorer that never answers still fails. Polled under the message-poll lock.
bool WaitWhileRecalling(const cShowFileManager& shows, const std::function<bool()>& condition)
{
    return WaitWhileMoving(
        [&] {
            cSyscallMessagesPollLocker pollLock;
            return condition();
        },
        [&shows] {
            cSyscallMessagesPollLocker pollLock;
            return std::make_tuple(shows.IsRecallPending(), shows.IsRecallInProgress(), shows.GetRestoreProgress());
        });
}

TEST(EditorCleanStartTest, AnOfflineRunOnAFreshFolderTracesNoError)
{
    // The folders are fixed when the program loads: the test's command gives it a fresh data home.
    ASSERT_FALSE(cFileLocations::EventLogDirectory().startsWith(QDir::homePath() + "/"))
        << cFileLocations::EventLogDirectory().toStdString() << " lies in the real home";
    ASSERT_TRUE(QDir(cFileLocations::EventLogDirectory()).entryList(QDir::Files).isEmpty()) << "the folder is not fresh";
    ASSERT_TRUE(cFileLocations::HelpDirectory().startsWith(QString::fromStdString(TemporaryFactoryRoot())))
        << cFileLocations::HelpDirectory().toStdString() << " is not this run's own factory data";
    cEditorProgram program;
    program.Start();
    cMainWidget& window = *program.GetMainWindow();
    ASSERT_TRUE(WaitUntil([&] { return window.isVisible() && window.rootObject() != nullptr; }));
    program.GetLauncher()->connectionFormBackend()->runOffline();
    // "Continue" builds both screens' back ends before it returns, tens of seconds under load: the
    // wait for the interface after it holds only the release, not the start.
    ASSERT_TRUE(nEditorWindowItems::ShowRecallQuestionOpens(window));
    ASSERT_TRUE(QMetaObject::invokeMethod(nEditorWindowItems::Object(window, "showRecallContinue"), "clicked"));
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const surface = nEditorWindowItems::Item(window, "surfaceInterface");
        return surface != nullptr && surface->property("status").toInt() == 1;
    }));

    // The status line names the state as the user is told it.
    EXPECT_EQ(nEditorWindowItems::Item(window, "surfaceStateLabel")->property("text").toString().toStdString(),
              "Offline - Connected");

    // The Utility screen's status page, as a user opens it: the side tab, then "Status".
    QQuickItem* const screen = nEditorWindowItems::Item(window, "leftScreenPage");
    ASSERT_TRUE(Press(window, screen, "tab7"));
    ASSERT_TRUE(Press(window, screen, "utilityTab0"));
    QQuickItem* page = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        page = nEditorWindowItems::Named(screen, "systemStatusPage");
        return page != nullptr && page->isVisible();
    }));
    // Every event of the start reaches the page before this notification, in the order it was logged:
    // once it shows, an error of the start would show too.
    const QString marker = QStringLiteral("Clean start: the status page has heard every event so far");
    DEBUG_NOTIF_TRACE("%s", qPrintable(marker));
    ASSERT_TRUE(WaitUntil([&] { return ShownRows(page, "messageRow").contains(marker); }))
        << ShownRows(page, "messageRow").join(" | ").toStdString();
    // Nothing failed is marked: no error row rolls the console up to failed.
    EXPECT_FALSE(ShownRows(page, "statusRow").contains("Internal Error"))
        << ShownRows(page, "statusRow").join(", ").toStdString();
    cSystemStatusFormBackend* const status = cUIManagerHolder::Instance()->GetSystemStatusBackend(nTouchScreen::Left);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(page->property("backend").value<QObject*>(), status);
    EXPECT_LT(status->GetConsole()->combinedStatus(), cStatus::DEVICE_WARNING);
    // The login's notification is drawn whole.
    EXPECT_TRUE(MessageIsWhole(page, "Automatic login as Admin, who has no password"));
    EXPECT_TRUE(MessageIsWhole(page, marker));
    window.grabFramebuffer().save(EditorTestFolder() + "/clean-start-status.png");

    // A show stored in the user folder and recalled, by the messages a page sends. Offline the surface's
    // own show file manager serves the pages, made once the surface is connected.
    cShowFileManager* shows = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        shows = cApplication::Instance()->GetSurface()->GetShowFileManager();
        return shows != nullptr && !gSystemBuilder->IsBusy();
    }));
    SendShowRequest(*shows, cShowFileManager::STORE_METHOD, "Clean");
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(cFileLocations::UserShowDirectory() + "/Clean.tar.gz"); }));
    ASSERT_TRUE(WaitUntil([&] { cSyscallMessagesPollLocker pollLock; return !shows->IsArchiveInProgress(); }));
    SendShowRequest(*shows, cShowFileManager::RECALL_METHOD, "Clean");
    ASSERT_TRUE(WaitWhileRecalling(*shows, [&] {
        return !shows->IsRecallInProgress() && !shows->IsRecallPending() && shows->GetCurrentShowName() == "Clean";
    }));
    program.ShutDown();

    ASSERT_FALSE(QDir(cFileLocations::EventLogDirectory()).entryList(QDir::Files).isEmpty()) << "the run left no event log";
    EXPECT_EQ(nCleanStart::UnexpectedErrorLines(EventLog()), "");
}

} // namespace
