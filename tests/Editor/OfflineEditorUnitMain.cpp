// The offline editor as a unit of its own for two-process tests: the launcher main makes, its
// "Run offline" on a full-size console with the show recall question answered "Continue", so the
// engine, the surface and the touch screens run in this process behind the editor's TCP server on
// 127.0.0.1. It prints "READY" once the interface is released and the FX rack is built, and ends
// when its standard input ends. No window: the launcher runs without one, as the launcher tests do.
// Arguments are those of the console stand-in (--data-folder, --stdin-ends) and are not used: its
// data lives in its own temporary folder.
#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "tests/Editor/EditorTestMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace
{
constexpr int kReadyTimeOutMilliseconds = 120000;

bool IsReady()
{
    const cApplication* const application = cApplication::Instance();
    const cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return application != nullptr && application->IsUIAllowed() && holder != nullptr &&
           holder->GetFXRack() != nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    StartEditorTestProcess(argc, argv);
    cQMLEngineManager::Instance();
    int result = 1;
    {
        auto launcher = std::make_unique<cApplicationLauncher>(nullptr, 1.0);
        ContinueEveryShowRecallQuestion(launcher->connectionFormBackend());
        launcher->runOfflineSlot(TRELON_FULL);

        // Standard input is watched from "READY" on, so that its end cannot come first.
        std::unique_ptr<QSocketNotifier> input;
        QElapsedTimer sinceStart;
        sinceStart.start();
        QTimer readyPoll;
        QObject::connect(&readyPoll, &QTimer::timeout, [&] {
            if (!IsReady())
            {
                if (sinceStart.elapsed() > kReadyTimeOutMilliseconds)
                {
                    std::fprintf(stderr, "The offline run was not ready after %d ms\n", kReadyTimeOutMilliseconds);
                    QCoreApplication::exit(2);
                }
                return;
            }
            readyPoll.stop();
            std::printf("READY\n");
            std::fflush(stdout);
            input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
            QSocketNotifier* const notifier = input.get();
            QObject::connect(notifier, &QSocketNotifier::activated, [notifier] {
                char buffer[256];
                if (read(STDIN_FILENO, buffer, sizeof(buffer)) <= 0)
                {
                    notifier->setEnabled(false);
                    QCoreApplication::quit();
                }
            });
        });
        readyPoll.start(20);
        result = QCoreApplication::exec();
        input.reset();
        launcher->Stop();
        launcher.reset();
        cUIManagerHolder::DeleteInstance();
    }
    cQMLEngineManager::DeleteInstance();
    return result;
}
