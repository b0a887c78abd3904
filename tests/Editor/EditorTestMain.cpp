#include "tests/Editor/EditorTestMain.h"

#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QThreadPool>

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
    gFolder = new QTemporaryDir();
    qputenv("XDG_DATA_HOME", (gFolder->path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (gFolder->path() + "/config").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", gFolder->path().toLocal8Bit());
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
