#pragma once

// "Fader Calibration Manager": the touch screen's calibration pages drive the
// motor faders' travel, motor-drive and touch calibration through it; each
// command goes to the surface's motor fader drivers (left first, the right
// one on a full-size console), which keep the calibration and guard it with
// their own lock. Commands that name a driver carry its index as a byte (0
// left, 1 right). Made by the surface after the engine's first answer under
// the message-poll lock; messages arrive on the syscall thread; no lock here.
//
// cEventLogEcho relays event-log messages to its own subscribers and asks its
// source for the log again when a new reader arrives; nothing in the running
// system makes one yet.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <functional>
#include <vector>

class cMotorFaderUSBDriver;

class cFaderCalibrationManager : public cNetObject
{
public:
    static constexpr const char* kName = "Fader Calibration Manager";
    static constexpr UWORD kNumberOfParameters = 12;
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
    // Called afresh for every command: the drivers the surface has now.
    using tDriverSource = std::function<std::vector<cMotorFaderUSBDriver*>()>;

    explicit cFaderCalibrationManager(tDriverSource drivers);
    ~cFaderCalibrationManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;

private:
    struct sCommand
    {
        eMethod mMethod;
        UWORD mBytes;
        void (cFaderCalibrationManager::*mHandler)(const cJVNetMessage&);
    };
    static const sCommand kCommands[];

    void EnterFaderCalibration(const cJVNetMessage&);
    void CancelFaderCalibration(const cJVNetMessage&);
    void ExitFaderCalibration(const cJVNetMessage&);
    void Calibrate(const cJVNetMessage& message);
    void StartFaderPIDCalibration(const cJVNetMessage&);
    void CheckFaderPIDCalibration(const cJVNetMessage&);
    void ExitFaderPIDCalibration(const cJVNetMessage&);
    void StartTouchCalibration(const cJVNetMessage& message);
    void ExitTouchCalibration(const cJVNetMessage& message);
    void GetTouchCalibration(const cJVNetMessage& message);
    void SetTouchCalibration(const cJVNetMessage& message);
    // The driver a touch command names, or null with a trace when the list has none at that index.
    cMotorFaderUSBDriver* DriverAt(const cJVNetMessage& message) const;
    void InformByte(UWORD method, UBYTE value);

    tDriverSource mDrivers;
};

class cEventLogEcho : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 11;
    static constexpr UWORD kFirstRelayed = 0x1000;
    static constexpr UWORD kLastRelayed = 0x1007;
    static constexpr UWORD kSyncRequest = 0x1004;

    explicit cEventLogEcho(const char* name);
    ~cEventLogEcho() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;
    // Asks the source to send the log again: parameter 0x1004 with no data.
    void RequestSync();
};
