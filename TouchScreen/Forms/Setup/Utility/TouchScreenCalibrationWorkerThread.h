#pragma once

// Runs the sensor tester once per raw HID device, in order, as the superuser and in the tool's
// folder, then reports 0 when every run succeeded and -1 otherwise (0 for no device). The program
// and its arguments go as a list, never through a shell. Its own thread; the finished signal
// reaches GUI-thread receivers queued. The folder and devices are copies taken at construction.
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

class cTouchScreenCalibrationWorkerThread : public QThread
{
    Q_OBJECT
public:
    static constexpr const char* kTester = "/home/qrm/bin/eSensorTester_x32";
    static constexpr const char* kSettings = "SensorTestDefault.ini";
    // Runs one program with its arguments in a folder; true when it ran and exited with 0.
    using tRunner = std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)>;

    cTouchScreenCalibrationWorkerThread(QObject* parent, const QString& workingDirectory, const QStringList& devices);
    // Tests only, before start: what runs each program.
    void SetRunner(tRunner runner) { mRunner = std::move(runner); }

    // The program and arguments one device's run is given: sudo, the tester, -p and the device
    // node, -i and the settings file in the folder.
    static QStringList Arguments(const QString& workingDirectory, const QString& device);

signals:
    void TouchscreenCalibrationFinished(int ExitCode);

protected:
    void run() override;

private:
    static bool RunProcess(const QString& program, const QStringList& arguments, const QString& folder);

    const QString mWorkingDirectory;
    const QStringList mDevices;
    tRunner mRunner;
};
