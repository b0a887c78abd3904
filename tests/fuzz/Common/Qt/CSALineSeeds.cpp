// Writes the seed inputs of the analyser's line fuzz target into the folder
// named on the command line, through the registers' own write-outs, so the
// seeds always have the form the analyser writes.
#include "Common/Qt/ComplexSystemAnalyser.h"
#include "tests/Support/SilentEventLogger.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace
{
// Drops Qt's own messages, so stderr carries only this tool's errors.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Truncating on open means a second run replaces a seed instead of adding to it.
bool WriteSeed(const QDir& folder, const char* name, const std::function<void(QTextStream&)>& write)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    {
        fprintf(stderr, "CSALineSeeds: cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    QTextStream stream(&file);
    write(stream);
    // QTextStream buffers its text; the flush hands it to the file while both are still open.
    stream.flush();
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: CSALineSeeds <folder>\n");
        return 2;
    }
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    qInstallMessageHandler(&Quiet);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath also makes missing parent folders and succeeds on a folder that already exists, so a
    // rerun works.
    if (!QDir().mkpath(folder.path()))
    {
        fprintf(stderr, "CSALineSeeds: cannot make %s\n", argv[1]);
        return 1;
    }

    cCSAEventRegister* events = cCSAEventRegister::Instance(CSA_USB_THREAD);
    events->RegisterEvent(CSA_ATD_TICK, true);
    events->RegisterEvent(CSA_ACTION_TICK_REQUESTED, false);
    cCSATaskRegister* tasks = cCSATaskRegister::Instance(CSA_USB_THREAD);
    // The pairs cover the number ranges: all 32 bits set beside a negative value, then a small
    // value beside one wider than 32 bits.
    tasks->StartTask(CSA_USB_WORK, 0xFFFFFFFFu, -1);
    tasks->EndTask(CSA_USB_WORK, 3, 0x123456789ABCLL);

    // Filled by hand, so its time is a fixed 255 rather than the moment of the run.
    sCSALoggableEvent event;
    event.mEvent = CSA_ATD_TICK;
    event.mThread = CSA_USB_THREAD;
    event.mNanoSeconds = 255;
    event.mFlag = true;

    // The && chain stops at the first seed that fails; the result is kept so that the cleanup
    // below still runs before the exit code is chosen.
    const bool written =
        WriteSeed(folder, "usb-tasks", [&](QTextStream& stream) { tasks->RotateTasksAndLogToFile(stream); }) &&
        WriteSeed(folder, "one-event", [&](QTextStream& stream) { stream << event; }) &&
        WriteSeed(folder, "usb-events", [&](QTextStream& stream) { events->RotateEventsAndLogToFile(stream); });
    // The lambdas above use events and tasks, so the registers go only after the last seed is
    // written.
    cCSAEventRegister::DeleteInstance(CSA_USB_THREAD);
    cCSATaskRegister::DeleteInstance(CSA_USB_THREAD);
    cCSAThreadRegister::DeleteInstance();
    cEventLoggerInterface::SetInstance(nullptr);
    return written ? 0 : 1;
}
