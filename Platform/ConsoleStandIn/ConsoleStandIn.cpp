// The console stand-in: a headless program that answers on the network as a
// console does, with this system's own engine box and surface objects (as
// many as exist so far) behind the real TCP server. Online mode and two-unit
// behaviour are tried against it on a machine with no console.
//
//   --data-folder DIR   where the storage and the identification files live
//                       (default: the program's application-data folder)
//   --port N            TCP server port (the JVNet port unless told; for tests)
//   --unit-name NAME    the unit's name from the start, as a console renamed before
//                       it was switched on announces it (for tests with two units)
//   --stdin-ends        end also at the end of standard input (for tests);
//                       until then a line "pair-scene-intermediate PATH" pairs
//                       the surface's scene manager intermediate with the one at PATH;
//                       with it, "Stand-in Echo" sends every parameter back to its
//                       sender, as a peer that no link lists
//
// It prints "READY" on standard output once it listens. SIGTERM and SIGINT end
// it in order, and with --stdin-ends so does the end of standard input: run as
// a service, its input is /dev/null, which ends at once. Its event log is
// echoed on standard error, one event a line. Its touch screen has no window
// and draws nothing: a core application carries it.
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/TCPConnection.h"
#include "JVNet/QT/UnixSignalManager.h"
#include "Platform/ConsoleStandIn/ConsoleStandInApplication.h"
#include "Platform/ConsoleStandIn/StandInEcho.h"
#include "Platform/ConsoleStandIn/StandInEventLog.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

namespace
{
constexpr int kLinkTimeOutMilliseconds = 120000;

constexpr char kPairCommand[] = "pair-scene-intermediate ";
constexpr int kLongestCommand = 256;

// A line of standard input: "pair-scene-intermediate PATH" pairs the surface's
// scene manager intermediate with the one at PATH; anything else is traced.
void TakeCommand(cConsoleStandInApplication& standIn, const QByteArray& line)
{
    if (line.startsWith(kPairCommand) && line.size() > int(sizeof(kPairCommand) - 1))
    {
        standIn.PairSceneManagerIntermediate(line.mid(int(sizeof(kPairCommand) - 1)));
        return;
    }
    if (!line.isEmpty())
    {
        DEBUG_ERR_TRACE("Unknown command on standard input: %s", line.left(kLongestCommand).constData());
    }
}

// Quits the event loop once standard input ends; takes its lines as commands until then.
std::unique_ptr<QSocketNotifier> WatchInputForItsEnd(cConsoleStandInApplication& standIn)
{
    auto input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    QSocketNotifier* notifier = input.get();
    auto pending = std::make_shared<QByteArray>();
    QObject::connect(notifier, &QSocketNotifier::activated, [notifier, pending, &standIn] {
        char buffer[256];
        const ssize_t length = read(STDIN_FILENO, buffer, sizeof(buffer));
        if (length <= 0)
        {
            notifier->setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending->append(buffer, int(length));
        for (int end = pending->indexOf('\n'); end >= 0; end = pending->indexOf('\n'))
        {
            TakeCommand(standIn, pending->left(end));
            pending->remove(0, end + 1);
        }
        // A line longer than any command is dropped rather than kept growing.
        if (pending->size() > kLongestCommand)
        {
            DEBUG_ERR_TRACE("Standard input line too long: dropped");
            pending->clear();
        }
    });
    return input;
}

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
    const QCommandLineOption stdinEndsOption("stdin-ends", "End at the end of standard input.");
    const QCommandLineOption unitNameOption("unit-name", "The unit's name from the start.", "name");
    parser.addOption(dataFolderOption);
    parser.addOption(portOption);
    parser.addOption(unitNameOption);
    parser.addOption(stdinEndsOption);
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

    // Its files below this process's data home; every event also on standard error.
    cStandInEventLog eventLog;

    int result = 1;
    {
        // Its signal manager turns the termination signals into a quit of the event loop.
        cConsoleStandInApplication standIn;
        standIn.SetUnitName(parser.value(unitNameOption));
        if (cUnixSignalManager::SetUpUnixHandler() != 0)
        {
            fprintf(stderr, "%s: cannot install the signal handlers\n", argv[0]);
        }
        else if (standIn.Start(dataFolder, UWORD(port)))
        {
            // The input is watched from "READY" on, so that its end cannot come first.
            std::unique_ptr<QSocketNotifier> input;
            std::unique_ptr<cStandInEcho> echo;
            if (parser.isSet(stdinEndsOption))
            {
                cSyscallMessagesPollLocker pollLock;
                echo = std::make_unique<cStandInEcho>();
            }
            // "READY" once the links queued while building are made or given up, so that a client told so
            // finds the intermediates linked; a loaded machine can take a while over them.
            QElapsedTimer sinceStart;
            sinceStart.start();
            QTimer readyPoll;
            QObject::connect(&readyPoll, &QTimer::timeout, [&] {
                const bool linked = standIn.IsLinked();
                if (linked || sinceStart.elapsed() > kLinkTimeOutMilliseconds)
                {
                    if (!linked)
                    {
                        DEBUG_ERR_TRACE("Links were still being made after %d ms", kLinkTimeOutMilliseconds);
                    }
                    readyPoll.stop();
                    PrintReady();
                    if (parser.isSet(stdinEndsOption))
                    {
                        input = WatchInputForItsEnd(standIn);
                    }
                }
            });
            readyPoll.start(5);
            result = application.exec();
            cSyscallMessagesPollLocker pollLock;
            echo.reset();
        }
        standIn.Stop();
    }
    return result;
}
