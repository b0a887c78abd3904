// The console stand-in: a headless program that answers on the network as a
// console does, with this system's own engine box and surface objects (as
// many as exist so far) behind the real TCP server. Online mode and two-unit
// behaviour are tried against it on a machine with no console.
//
//   --data-folder DIR   where the storage and the identification files live
//                       (default: the program's application-data folder)
//   --port N            TCP server port (the JVNet port unless told; for tests)
//
// It prints "READY" on standard output once it listens. SIGTERM, SIGINT and
// the end of standard input end it in order; its error, notification and
// history texts go to standard error, one a line.
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/TCPConnection.h"
#include "JVNet/QT/UnixSignalManager.h"
#include "Platform/ConsoleStandIn/ConsoleStandInApplication.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSettings>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace
{
// One whole line per text on standard error, so that standard output keeps the printed traces and "READY".
class cStandardErrorEventLogger : public cEventLoggerInterface
{
public:
    void EventLoggerReportEvent(const char* text) override { Write("EVENT", text); }
    void EventLoggerReportNotification(const char* text) override { Write("NOTIFICATION", text); }
    void EventLoggerReportErrorEvent(const char* text) override { Write("ERROR", text); }
    void EventLoggerReportExplicitErrorEvent(const char* text) override { Write("EXPLICIT ERROR", text); }
    void EventLoggerReportHistory(const char* text) override { Write("HISTORY", text); }

private:
    void Write(const char* kind, const char* text)
    {
        std::lock_guard<std::mutex> guard(mLock);
        fprintf(stderr, "%s %s\n", kind, text != nullptr ? text : "");
        fflush(stderr);
    }
    std::mutex mLock;
};

void PrintReady()
{
    static const char kReady[] = "READY\n";
    Debug_fwrite(kReady, 1, sizeof(kReady) - 1, stdout);
    fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName("Jorvane");
    QCoreApplication::setApplicationName("ConsoleStandIn");
    QSettings::setDefaultFormat(QSettings::IniFormat);

    QCommandLineParser parser;
    parser.setApplicationDescription("Answers on the network as a console does.");
    parser.addHelpOption();
    const QCommandLineOption dataFolderOption("data-folder", "Folder of the storage and identification files.",
                                              "folder");
    const QCommandLineOption portOption("port", "TCP server port.", "port",
                                        QString::number(nJVNetPorts::kTCPServerPort));
    parser.addOption(dataFolderOption);
    parser.addOption(portOption);
    parser.process(application);

    bool portValid = false;
    const uint port = parser.value(portOption).toUInt(&portValid);
    if (!portValid || port == 0 || port > 0xFFFF)
    {
        fprintf(stderr, "%s: not a port: %s\n", argv[0], parser.value(portOption).toLocal8Bit().constData());
        return 2;
    }
    const QString dataFolder = parser.isSet(dataFolderOption)
                                   ? parser.value(dataFolderOption)
                                   : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);

    cStandardErrorEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);

    int result = 1;
    {
        // Its signal manager turns the termination signals into a quit of the event loop.
        cConsoleStandInApplication standIn;
        if (cUnixSignalManager::SetUpUnixHandler() != 0)
        {
            fprintf(stderr, "%s: cannot install the signal handlers\n", argv[0]);
        }
        else if (standIn.Start(dataFolder, UWORD(port)))
        {
            QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
            QObject::connect(&input, &QSocketNotifier::activated, [&input] {
                char buffer[256];
                if (read(STDIN_FILENO, buffer, sizeof(buffer)) <= 0)
                {
                    input.setEnabled(false);
                    QCoreApplication::quit();
                }
            });
            PrintReady();
            result = application.exec();
        }
        standIn.Stop();
    }
    cEventLoggerInterface::SetInstance(nullptr);
    return result;
}
