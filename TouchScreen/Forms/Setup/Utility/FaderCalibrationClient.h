#pragma once

// The calibration page's net object, linked to the surface's "Fader Calibration Manager": it sends
// the page's requests (alignment points, motor-drive calibration, touch calibration) to the
// manager and hands the manager's answers on as signals. Made by the page back end under the
// message-poll lock, its Qt child. Requests are sent from the GUI thread under the message-poll
// lock; messages arrive on the syscall thread, and their signals go out on the client's thread
// outside the delivery (DriverSignals.h), so a page that lets go of the client races no emission.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/Drivers/MotorFaderUSBDriver.h"

#include <QObject>

#include <string>

class cFaderCalibrationClient : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr UWORD kNumberOfParameters = 12;
    static constexpr const char* kManagerName = "Fader Calibration Manager";
    enum eMethod : UWORD
    {
        ENTER_CALIBRATION = 0x1000,
        CANCEL_CALIBRATION = 0x1001,
        EXIT_CALIBRATION = 0x1002,
        CALIBRATE_POINT = 0x1003,
        POINT_CALIBRATED = 0x1004,
        START_PID_CALIBRATION = 0x1005,
        CHECK_PID_CALIBRATION = 0x1006,
        EXIT_PID_CALIBRATION = 0x1007,
        START_TOUCH_CALIBRATION = 0x1008,
        EXIT_TOUCH_CALIBRATION = 0x1009,
        GET_TOUCH_CALIBRATION = 0x100A,
        SET_TOUCH_CALIBRATION = 0x100B,
    };

    cFaderCalibrationClient(const char* name, QObject* parent);
    ~cFaderCalibrationClient() override;

    // Queues the links to the surface's manager: its point reports to us, our requests to it.
    void CreateAssignments();
    void DestroyDrivers();
    // The manager's name, with the surface's prefix.
    const std::string& GetManagerName() const { return mManagerName; }

    // GUI thread; each takes the message-poll lock.
    void EnterFaderCalibration();
    void CancelFaderCalibration();
    void ExitFaderCalibration();
    void Calibrate(eFaderCalibrationPoint point);
    void StartFaderPIDCalibration();
    void CheckFaderPIDCalibration();
    void ExitFaderPIDCalibration();
    void StartTouchCalibration(bool bank, UBYTE fader, bool first);
    void ExitTouchCalibration(bool bank);
    void GetTouchCalibration(bool bank, UBYTE fader);
    void SetTouchCalibration(bool bank, UBYTE fader, UBYTE value);

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;

signals:
    void Calibrated(eFaderCalibrationPoint FaderCalibrationPoint);
    void PIDCalibrated();
    void GotTouchCal(UBYTE CalVal);

private:
    void Send(eMethod method, const UBYTE* data, UWORD length);

    std::string mManagerName;
};
