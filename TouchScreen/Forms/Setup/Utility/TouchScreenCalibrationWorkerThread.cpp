/*
 * The thread checks each device name against the detection's rule, builds the argument list and
 * hands it to mRunner, which is RunProcess unless a test replaced it. A refused name or a failed
 * run does not stop the loop; it turns the one result, signalled at the end, into -1.
 */
#include "TouchScreen/Forms/Setup/Utility/TouchScreenCalibrationWorkerThread.h"

#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/Utility/TouchScreenCalibration.h"

#include <QDir>
#include <QProcess>

cTouchScreenCalibrationWorkerThread::cTouchScreenCalibrationWorkerThread(QObject* parent,
                                                                         const QString& workingDirectory,
                                                                         const QStringList& devices)
    : QThread(parent), mWorkingDirectory(workingDirectory), mDevices(devices), mRunner(&RunProcess)
{
}

QStringList cTouchScreenCalibrationWorkerThread::Arguments(const QString& workingDirectory, const QString& device)
{
    // Device "hidraw2" with folder "/tools" gives the tester, -p, "/dev/hidraw2", -i and
    // "/tools/SensorTestDefault.ini".
    return {QString::fromLatin1(kTester), QStringLiteral("-p"), QStringLiteral("/dev/") + device, QStringLiteral("-i"),
            QDir(workingDirectory).filePath(QString::fromLatin1(kSettings))};
}

bool cTouchScreenCalibrationWorkerThread::RunProcess(const QString& program, const QStringList& arguments,
                                                     const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // The -1 waits without a time limit. That blocks this worker thread, which is why the call
    // must not move to the GUI thread.
    if (!process.waitForStarted() || !process.waitForFinished(-1))
    {
        return false;
    }
    // The exit code has a meaning only after a normal exit, so a crash is ruled out first.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void cTouchScreenCalibrationWorkerThread::run()
{
    int exitCode = 0;
    for (const QString& device : mDevices)
    {
        // Detection takes only such names; one given otherwise is not run.
        if (!cTouchScreenCalibration::IsHidrawName(device))
        {
            DEBUG_ERR_TRACE("Touch screen tester: \"%s\" is not a raw HID device", device.toUtf8().constData());
            exitCode = -1;
            continue;
        }
        if (!mRunner(QStringLiteral("sudo"), Arguments(mWorkingDirectory, device), mWorkingDirectory))
        {
            DEBUG_ERR_TRACE("Touch screen tester failed on %s", device.toUtf8().constData());
            exitCode = -1;
        }
    }
    emit TouchscreenCalibrationFinished(exitCode);
}
