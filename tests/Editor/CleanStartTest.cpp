// A new user's first run of the editor, in a real X server on a data folder
// of its own: the connection page, "Run Offline", "Continue" up to the
// released interface, and the stop. The event log the run leaves holds no
// error line: every trace of a start on a fresh folder is a fault. Its own
// program, started with a data home of its own (its folders are fixed when it
// loads), so that nothing has written there before.
#include "Common/Misc/FileLocations.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QQuickItem>

#include <string>

namespace
{
// Every line of every generation of the event log that reports an error.
std::string ErrorLines()
{
    std::string errors;
    const QDir folder(cFileLocations::EventLogDirectory());
    for (const QString& name : folder.entryList(QDir::Files))
    {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
        {
            errors += "cannot read " + name.toStdString() + "\n";
            continue;
        }
        for (const QByteArray& line : file.readAll().split('\n'))
        {
            // Another program on the machine may hold the MIDI port: told, as it must be.
            if (line.contains("ERROR") && !line.contains("TCP MIDI cannot listen on 127.0.0.1 port"))
            {
                errors += line.toStdString() + "\n";
            }
        }
    }
    return errors;
}

TEST(EditorCleanStartTest, AnOfflineRunOnAFreshFolderTracesNoError)
{
    // The folders are fixed when the program loads: the test's command gives it a fresh data home.
    ASSERT_FALSE(cFileLocations::EventLogDirectory().startsWith(QDir::homePath() + "/"))
        << cFileLocations::EventLogDirectory().toStdString() << " lies in the real home";
    ASSERT_TRUE(QDir(cFileLocations::EventLogDirectory()).entryList(QDir::Files).isEmpty()) << "the folder is not fresh";
    cEditorProgram program;
    program.Start();
    cMainWidget& window = *program.GetMainWindow();
    ASSERT_TRUE(WaitUntil([&] { return window.isVisible() && window.rootObject() != nullptr; }));
    ContinueEveryShowRecallQuestion(program.GetLauncher()->connectionFormBackend());
    program.GetLauncher()->connectionFormBackend()->runOffline();
    const auto surface = [&] { return window.rootObject()->findChild<QQuickItem*>("surfaceInterface"); };
    ASSERT_TRUE(WaitUntil([&] { return surface() != nullptr && surface()->property("status").toInt() == 1; }));
    program.ShutDown();

    ASSERT_FALSE(QDir(cFileLocations::EventLogDirectory()).entryList(QDir::Files).isEmpty()) << "the run left no event log";
    EXPECT_EQ(ErrorLines(), "");
}

} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
