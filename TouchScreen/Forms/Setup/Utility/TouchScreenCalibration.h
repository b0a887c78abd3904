#pragma once

// Runs the console's touch-screen tools: the calibration (from the calibration page) and the test
// (from the event-log page). On a console it finds the touch controller's raw HID devices from the
// system's device listings and runs the sensor tester on each in a worker thread; in the editor
// the run starts nothing and emits nothing. Made on the GUI thread by the page that runs it, its Qt
// child; detection runs on the caller's thread. No lock of its own.
#include <QObject>
#include <QString>
#include <QStringList>

class cTouchScreenCalibration : public QObject
{
    Q_OBJECT
public:
    enum eTask : int
    {
        TEST = 0,
        CALIBRATE = 1,
    };
    static constexpr const char* kCalibrateDirectory = "/home/qrm/bin/CalibrateTouchScreen";
    static constexpr const char* kTestDirectory = "/home/qrm/bin/TestTouchScreen";

    explicit cTouchScreenCalibration(QObject* parent);

    // The tool's folder for the task; empty for any other value.
    static QString GetWorkingDirectory(int task);
    // Returns at once here: the editor runs no console tool.
    void RunTouchScreenCalibration(int task);
    // Fills the device list from the three listings; empty, and not detected, when one fails.
    void DetectHidraw();
    // The device names the three listings name: only "hidraw" and a number is taken, anything
    // else (a path, a blank, a shell character) is traced and left out.
    static QStringList ParseHidrawListings(const QString& touchLinks, const QString& inputs, const QString& hidraws);
    static bool IsHidrawName(const QString& name);

    const QStringList& GetDevices() const { return mDevices; }
    bool IsDetected() const { return mDetected; }

signals:
    void TouchscreenCalibrationFinished(int ExitCode);

private:
    QStringList mDevices;
    bool mDetected = false;
};
