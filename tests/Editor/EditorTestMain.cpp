#include "tests/Editor/EditorTestMain.h"

#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>

namespace
{
QTemporaryDir* gFolder = nullptr;
} // namespace

cRecordingEventLogger& EditorTestLogger()
{
    static cRecordingEventLogger logger;
    return logger;
}

QString EditorTestFolder()
{
    return gFolder->path();
}

void StartEditorTestProcess(int& argc, char** argv)
{
    // The data, config and runtime folders are the test sandbox's (tests/Support/TestSandbox.cpp),
    // set before the program loaded: the file locations are fixed then, and a folder set here would
    // reach only what reads the environment later. Without it the editor would write the real ones.
    if (qEnvironmentVariableIsEmpty("OSTRAND_TEST_SANDBOX"))
    {
        std::fprintf(stderr, "%s: not in the test sandbox; it would write the real data folder\n", argv[0]);
        std::exit(1);
    }
    gFolder = new QTemporaryDir();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    new QApplication(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Jorvane"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setApplicationName(QStringLiteral("Tarquel Ostrand"));
    cEventLoggerInterface::SetInstance(&EditorTestLogger());
}

int RunEditorTests(int& argc, char** argv)
{
    StartEditorTestProcess(argc, argv);
    cQMLEngineManager::Instance();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    cQMLEngineManager::DeleteInstance();
    // The pool's threads end here, not while the exit's leak check stops every thread.
    QThreadPool::globalInstance()->waitForDone();
    return result;
}

void ContinueEveryShowRecallQuestion(cConnectionFormBackend* page)
{
    QObject::connect(page, &cConnectionFormBackend::showRecallPromptOpenChanged, page, [page] {
        if (page->IsShowRecallPromptOpen())
        {
            page->continueConnection(false);
        }
    });
}
