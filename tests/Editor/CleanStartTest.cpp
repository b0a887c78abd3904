// A new user's first run of the editor, in a real X server on a data folder
// of its own and beside the factory data the editor ships: the connection
// page, "Run Offline", "Continue" up to the released interface, a show stored
// and recalled, and the stop. The event log the run leaves holds no error line
// but those of parts not built yet (tests/Support/CleanStartErrors.h). Its own
// program, started with a data home of its own (its folders are fixed when it
// loads), so that nothing has written there before.
#include "Common/Misc/FileLocations.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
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

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>

namespace
{
// The program runs from a factory data folder of its own (after the sandbox's start, 101, and before the
// rest of the program's constructors), filled in main with what the editor's build lays out.
__attribute__((constructor(102))) void StartInTemporaryFactoryFolder(int, char** argv, char**)
{
    RunFromTemporaryFactoryFolder(argv);
}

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

    // Nothing failed is marked on the status page: no error row rolls the console up to failed.
    cSystemStatusFormBackend* const status = cUIManagerHolder::Instance()->GetSystemStatusBackend(nTouchScreen::Left);
    ASSERT_NE(status, nullptr);
    QStringList rows;
    for (const cStatus* const row : *status->GetConsole()->GetStatuses())
    {
        rows << row->GetName();
    }
    EXPECT_FALSE(rows.contains("Internal Error")) << rows.join(", ").toStdString();
    EXPECT_NE(status->GetConsole()->combinedStatus(), cStatus::DEVICE_ERROR) << rows.join(", ").toStdString();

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

int main(int argc, char** argv)
{
    std::error_code error;
    std::filesystem::copy(OSTRAND_FACTORY_DATA_SOURCE, std::filesystem::path(TemporaryFactoryRoot()) / "Resources",
                          std::filesystem::copy_options::recursive, error);
    if (error)
    {
        std::fprintf(stderr, "could not lay out the factory data: %s\n", error.message().c_str());
        return 1;
    }
    return RunEditorTests(argc, argv);
}
