// The touch-screen tool runner: the tools' folders, detection from the three device listings
// (only raw HID names are taken), the editor's run that starts nothing, the shell helper that
// still refuses, and the worker's runs with their fixed argument lists.
#include "Common/Misc/FileUtilities.h"
#include "TouchScreen/Forms/Setup/Utility/TouchScreenCalibration.h"
#include "TouchScreen/Forms/Setup/Utility/TouchScreenCalibrationWorkerThread.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <mutex>

namespace
{
// First step of the lookup: the touch link's target, event3, is the name to search for in the
// inputs listing.
const QString kTouchLinks = QStringLiteral("lrwxrwxrwx 1 root root 6 Dec 30 10:00 /dev/input/ts_uinput -> event3\n");
// Second step: the part of event3's path before "/input/" identifies the device. The carriage
// return, the blank line and the form feed check that stray whitespace doesn't upset the parsing.
// The keyboard's event2 must not be picked.
const QString kInputs = QStringLiteral(
    "total 0\r\n"
    "lrwxrwxrwx 1 root root 0 Dec 30 10:00 event2 -> ../../devices/platform/kbd/input/input2/event2\n"
    "lrwxrwxrwx 1 root root 0 Dec 30 10:00 event3 -> ../../devices/pci0/usb1/1-1/1-1:1.0/0003:0EEF:0001.0001/input/"
    "input3/event3\n\n\f");
// Last step: hidraw0 has the same device path as event3, ending in 0003:0EEF:0001.0001, so it is
// the match. The keyboard's hidraw1 is not.
const QString kHidraws = QStringLiteral(
    "lrwxrwxrwx 1 root root 0 Dec 30 10:00 hidraw0 -> ../../devices/pci0/usb1/1-1/1-1:1.0/0003:0EEF:0001.0001/hidraw/"
    "hidraw0\n"
    "lrwxrwxrwx 1 root root 0 Dec 30 10:00 hidraw1 -> ../../devices/platform/kbd/hidraw/hidraw1\n");

class cTouchScreenCalibrationTest : public ::testing::Test
{
protected:
    // The logger is installed globally but is a member of the fixture, so TearDown has to take it
    // out before the member is destroyed.
    void SetUp() override { cEventLoggerInterface::SetInstance(&mLog); }
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }
    cRecordingEventLogger mLog;
};

TEST_F(cTouchScreenCalibrationTest, EachTaskHasItsToolsFolderAndNoOtherHasOne)
{
    EXPECT_EQ(cTouchScreenCalibration::GetWorkingDirectory(cTouchScreenCalibration::CALIBRATE),
              QStringLiteral("/home/qrm/bin/CalibrateTouchScreen"));
    EXPECT_EQ(cTouchScreenCalibration::GetWorkingDirectory(cTouchScreenCalibration::TEST),
              QStringLiteral("/home/qrm/bin/TestTouchScreen"));
    EXPECT_TRUE(cTouchScreenCalibration::GetWorkingDirectory(2).isEmpty());
    EXPECT_TRUE(cTouchScreenCalibration::GetWorkingDirectory(-1).isEmpty());
}

TEST_F(cTouchScreenCalibrationTest, TheListingsNameTheTouchControllersRawDevice)
{
    EXPECT_EQ(cTouchScreenCalibration::ParseHidrawListings(kTouchLinks, kInputs, kHidraws),
              QStringList{QStringLiteral("hidraw0")});
    // A touch link to an input without "/input/" in its path, or to none, names nothing.
    EXPECT_TRUE(cTouchScreenCalibration::ParseHidrawListings(
                    kTouchLinks, QStringLiteral("lrwxrwxrwx 1 root root 0 event3 -> ../../devices/virtual/event3\n"),
                    kHidraws)
                    .isEmpty());
    EXPECT_TRUE(cTouchScreenCalibration::ParseHidrawListings(QString(), kInputs, kHidraws).isEmpty());
    EXPECT_TRUE(cTouchScreenCalibration::ParseHidrawListings(kTouchLinks, kInputs, QString()).isEmpty());
}

TEST_F(cTouchScreenCalibrationTest, OnlyHidrawAndANumberIsTakenAsADevice)
{
    // The name becomes part of a path handed to a command run with sudo, so it must match as a
    // whole: a prefix, a suffix, a trailing space, a missing number or six digits all rule it out,
    // while the two digits of hidraw12 pass.
    const char* const refused[] = {"hidraw0; reboot", "hidraw0 ", "../hidraw0", "hidraw", "hidrawX", "sda1",
                                   "hidraw0/../../sda", "hidraw123456"};
    for (const char* name : refused)
    {
        // The device path matches event3's, so only the check of the name itself can leave the
        // entry out.
        const QString hidraws = QStringLiteral("x -> ../../devices/pci0/usb1/1-1/1-1:1.0/0003:0EEF:0001.0001/hidraw/") +
                                QString::fromLatin1(name) + QStringLiteral("\n");
        EXPECT_TRUE(cTouchScreenCalibration::ParseHidrawListings(kTouchLinks, kInputs, hidraws).isEmpty()) << name;
        EXPECT_FALSE(cTouchScreenCalibration::IsHidrawName(QString::fromLatin1(name))) << name;
    }
    EXPECT_TRUE(cTouchScreenCalibration::IsHidrawName(QStringLiteral("hidraw12")));
    // One trace for each refused name, though each was tried both through the listings and
    // directly.
    EXPECT_EQ(mLog.Count("is not a raw HID device, left out"), std::size(refused));
}

TEST_F(cTouchScreenCalibrationTest, HereDetectionFindsNothingAndTheRunStartsNothing)
{
    // Starts at 0 so that the 1 expected below shows that the helper wrote it on refusing.
    int exitCode = 0;
    QString output = QStringLiteral("left");
    QString errors;
    EXPECT_FALSE(RunShellCommand(QStringLiteral("ls -l /dev/input/ts_*"), &exitCode, &output, &errors, true, 0));
    EXPECT_EQ(errors, QStringLiteral("RunShellCommand only supported on Linux"));
    EXPECT_EQ(exitCode, 1);

    cTouchScreenCalibration calibration(nullptr);
    calibration.DetectHidraw();
    EXPECT_TRUE(calibration.GetDevices().isEmpty());
    EXPECT_FALSE(calibration.IsDetected());
    // The first listing failed: no other ran.
    EXPECT_EQ(mLog.Count("Touch screen detection: \""), 1u);
    // A worker with an empty device list still reports, as the next test shows, so the missing
    // signal means that no run got that far when no device was detected.
    QSignalSpy finished(&calibration, &cTouchScreenCalibration::TouchscreenCalibrationFinished);
    calibration.RunTouchScreenCalibration(cTouchScreenCalibration::CALIBRATE);
    calibration.RunTouchScreenCalibration(cTouchScreenCalibration::TEST);
    // Delivers any queued signal, so that one sent from another thread would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(cTouchScreenCalibrationTest, TheWorkerRunsEveryDeviceAndReportsAFailureAfterTheLast)
{
    struct sRun
    {
        QString mProgram;
        QStringList mArguments;
        QString mFolder;
    };
    // mFailing is the index of the run that fails, or -1 for none. One failed run makes the exit
    // code -1, and an empty list ends with 0 and no run at all.
    struct
    {
        QStringList mDevices;
        int mFailing;
        int mExitCode;
    } const cases[] = {
        {{QStringLiteral("hidraw0"), QStringLiteral("hidraw3")}, 1, -1},
        {{QStringLiteral("hidraw0"), QStringLiteral("hidraw3")}, -1, 0},
        {{}, -1, 0},
    };
    const QString folder = cTouchScreenCalibration::GetWorkingDirectory(cTouchScreenCalibration::TEST);
    for (const auto& row : cases)
    {
        // The runner is called while the worker runs, so the list it fills is guarded.
        std::mutex lock;
        std::vector<sRun> runs;
        cTouchScreenCalibrationWorkerThread worker(nullptr, folder, row.mDevices);
        // Stands in for starting the real program: it records the call and returns whether the run
        // succeeded.
        worker.SetRunner([&](const QString& program, const QStringList& arguments, const QString& in) {
            std::lock_guard<std::mutex> guard(lock);
            runs.push_back({program, arguments, in});
            // After the push, size minus one is this run's index: the second device gives 1, which
            // equals mFailing in the first case and returns false. The index is never -1, so the
            // other cases don't fail.
            return int(runs.size()) - 1 != row.mFailing;
        });
        QSignalSpy finished(&worker, &cTouchScreenCalibrationWorkerThread::TouchscreenCalibrationFinished);
        worker.start();
        ASSERT_TRUE(WaitUntil([&] { return finished.count() == 1; }));
        // The signal may come before the thread has ended. Once wait() returns, nothing writes to
        // the list any more and it can be read without the lock.
        ASSERT_TRUE(worker.wait(5000));
        EXPECT_EQ(finished.at(0).at(0).toInt(), row.mExitCode);
        // Stops the test on a mismatch, as the loop below indexes the runs by device.
        ASSERT_EQ(runs.size(), size_t(row.mDevices.size()));
        for (int index = 0; index < row.mDevices.size(); ++index)
        {
            EXPECT_EQ(runs[size_t(index)].mProgram, QStringLiteral("sudo"));
            EXPECT_EQ(runs[size_t(index)].mFolder, folder);
            // Program, device and settings file are separate arguments, and the runs come in the
            // order of the device list.
            EXPECT_EQ(runs[size_t(index)].mArguments,
                      (QStringList{QStringLiteral("/home/qrm/bin/eSensorTester_x32"), QStringLiteral("-p"),
                                   QStringLiteral("/dev/") + row.mDevices[index], QStringLiteral("-i"),
                                   folder + QStringLiteral("/SensorTestDefault.ini")}));
        }
    }
}

TEST_F(cTouchScreenCalibrationTest, TheWorkerRunsNoNameThatIsNotARawDevice)
{
    // A plain counter is enough, as it is read only after wait() has joined the worker.
    int calls = 0;
    // The worker checks names itself and doesn't rely on detection having done so. The bad name
    // comes first, to show that the valid one after it is still run.
    cTouchScreenCalibrationWorkerThread worker(nullptr, QStringLiteral("/tmp"),
                                               {QStringLiteral("hidraw0 -x"), QStringLiteral("hidraw1")});
    worker.SetRunner([&](const QString&, const QStringList&, const QString&) {
        ++calls;
        return true;
    });
    QSignalSpy finished(&worker, &cTouchScreenCalibrationWorkerThread::TouchscreenCalibrationFinished);
    worker.start();
    ASSERT_TRUE(WaitUntil([&] { return finished.count() == 1; }));
    ASSERT_TRUE(worker.wait(5000));
    EXPECT_EQ(calls, 1);
    // The only run succeeded, so the -1 comes from the name that was skipped.
    EXPECT_EQ(finished.at(0).at(0).toInt(), -1);
}
} // namespace
