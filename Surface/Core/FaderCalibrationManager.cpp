/*
 * Receives calibration commands as messages, checks them against a table and passes them to the
 * motor fader drivers that the source function returns at that moment. Travel and motor-drive
 * commands go to the whole list, while touch commands pick one driver by the index in their first
 * byte. Answers go out as one-byte notifications to subscribers, not as direct replies. A second,
 * separate object relays a range of methods to its subscribers and sends a sync request when
 * certain parameters gain a new reader.
 */
#include "Surface/Core/FaderCalibrationManager.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/Drivers/MotorFaderUSBDriver.h"

#include <utility>

// Each entry gives the method, the payload bytes it needs and its handler. The byte count must
// cover the highest offset the handler reads, because handlers do not check the length themselves:
// three bytes for one that reads offsets 0 to 2. POINT_CALIBRATED has no entry since it is only
// sent.
const cFaderCalibrationManager::sCommand cFaderCalibrationManager::kCommands[] = {
    {ENTER_CALIBRATION, 0, &cFaderCalibrationManager::EnterFaderCalibration},
    {CANCEL_CALIBRATION, 0, &cFaderCalibrationManager::CancelFaderCalibration},
    {EXIT_CALIBRATION, 0, &cFaderCalibrationManager::ExitFaderCalibration},
    {CALIBRATE_POINT, 1, &cFaderCalibrationManager::Calibrate},
    {START_PID_CALIBRATION, 0, &cFaderCalibrationManager::StartFaderPIDCalibration},
    {CHECK_PID_CALIBRATION, 0, &cFaderCalibrationManager::CheckFaderPIDCalibration},
    {EXIT_PID_CALIBRATION, 0, &cFaderCalibrationManager::ExitFaderPIDCalibration},
    {START_TOUCH_CALIBRATION, 3, &cFaderCalibrationManager::StartTouchCalibration},
    {EXIT_TOUCH_CALIBRATION, 1, &cFaderCalibrationManager::ExitTouchCalibration},
    {GET_TOUCH_CALIBRATION, 2, &cFaderCalibrationManager::GetTouchCalibration},
    {SET_TOUCH_CALIBRATION, 3, &cFaderCalibrationManager::SetTouchCalibration},
};

cFaderCalibrationManager::cFaderCalibrationManager(tDriverSource drivers)
    : cNetObject(kName, kNumberOfParameters), mDrivers(std::move(drivers))
{
}

cFaderCalibrationManager::~cFaderCalibrationManager()
{
    // Done here while mDrivers still exists; members are destroyed before the base class
    // destructor runs.
    Unregister();
}

void cFaderCalibrationManager::EntrypointMessage(cJVNetMessage& message)
{
    for (const sCommand& command : kCommands)
    {
        if (command.mMethod != message.mMethod)
        {
            continue;
        }
        if (cAudioDriver::HasPayload(message, command.mBytes, GetName()))
        {
            (this->*command.mHandler)(message);
        }
        // A known method ends here even when its payload was refused, so the base class sees only
        // methods missing from the table.
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cFaderCalibrationManager::InformByte(UWORD method, UBYTE value)
{
    cJVNetMessage reply(1);
    reply.SetDataBufferUBYTE(value, 0);
    // From nobody: the asking page is a subscriber too.
    reply.mConnectionId = 0xFFFF;
    reply.mSource = 0xFFFF;
    reply.mMethod = method;
    InformOtherObjects(reply);
}

void cFaderCalibrationManager::EnterFaderCalibration(const cJVNetMessage&)
{
    // The source is called once per command and the list lives until the loop ends. An empty list
    // makes the command do nothing.
    for (cMotorFaderUSBDriver* driver : mDrivers())
    {
        driver->EnterFaderCalibration();
    }
}

void cFaderCalibrationManager::CancelFaderCalibration(const cJVNetMessage&)
{
    for (cMotorFaderUSBDriver* driver : mDrivers())
    {
        driver->CancelFaderCalibration();
    }
}

void cFaderCalibrationManager::ExitFaderCalibration(const cJVNetMessage&)
{
    for (cMotorFaderUSBDriver* driver : mDrivers())
    {
        driver->ExitFaderCalibration();
    }
}

void cFaderCalibrationManager::Calibrate(const cJVNetMessage& message)
{
    const UBYTE point = message.GetDataBufferUBYTE(0);
    // The byte is unsigned, so one upper limit is enough before the cast to the enum. A refused
    // point reaches no driver and is not announced.
    if (point > FADER_CALIBRATION_POINT_4)
    {
        DEBUG_ERR_TRACE("No fader calibration point %d", int(point));
        return;
    }
    for (cMotorFaderUSBDriver* driver : mDrivers())
    {
        driver->Calibrate(eFaderCalibrationPoint(point));
    }
    // Sent once after all drivers have had the point, whatever their number.
    InformByte(POINT_CALIBRATED, point);
}

void cFaderCalibrationManager::StartFaderPIDCalibration(const cJVNetMessage&)
{
    for (cMotorFaderUSBDriver* driver : mDrivers())
    {
        driver->StartPIDCalibration();
    }
}

void cFaderCalibrationManager::CheckFaderPIDCalibration(const cJVNetMessage&)
{
    bool done = true;
    for (cMotorFaderUSBDriver* driver : mDrivers())
    {
        // One driver still calibrating makes the answer 0, and the short circuit then leaves later
        // drivers unasked. With an empty list the answer is 1.
        done = done && !driver->IsPIDCalibrationMode();
    }
    // The answer uses the same method number as the question, 0x1006.
    InformByte(CHECK_PID_CALIBRATION, BoolToUBYTE(done));
}

void cFaderCalibrationManager::ExitFaderPIDCalibration(const cJVNetMessage&)
{
    for (cMotorFaderUSBDriver* driver : mDrivers())
    {
        driver->ExitPIDCalibration();
    }
}

cMotorFaderUSBDriver* cFaderCalibrationManager::DriverAt(const cJVNetMessage& message) const
{
    const UBYTE index = message.GetDataBufferUBYTE(0);
    // Size check and access use this one copy of the list, so they cannot disagree. With a single
    // driver, index 1 fails the check (1 >= 1) and gives null.
    const std::vector<cMotorFaderUSBDriver*> drivers = mDrivers();
    if (index >= drivers.size())
    {
        DEBUG_ERR_TRACE("Touch calibration 0x%X for motor fader driver %d: the surface has %d", unsigned(message.mMethod),
                        int(index), int(drivers.size()));
        return nullptr;
    }
    return drivers[index];
}

void cFaderCalibrationManager::StartTouchCalibration(const cJVNetMessage& message)
{
    if (cMotorFaderUSBDriver* driver = DriverAt(message))
    {
        driver->StartTouchCalibration(message.GetDataBufferUBYTE(1), UBYTEToBool(message.GetDataBufferUBYTE(2)));
    }
}

void cFaderCalibrationManager::ExitTouchCalibration(const cJVNetMessage& message)
{
    if (cMotorFaderUSBDriver* driver = DriverAt(message))
    {
        driver->ExitTouchCalibration();
    }
}

void cFaderCalibrationManager::GetTouchCalibration(const cJVNetMessage& message)
{
    if (cMotorFaderUSBDriver* driver = DriverAt(message))
    {
        // Only the value goes out; the driver index and the second request byte are not repeated
        // in the notification.
        InformByte(GET_TOUCH_CALIBRATION, driver->GetNormalisedTouchCalibration(message.GetDataBufferUBYTE(1)));
    }
}

void cFaderCalibrationManager::SetTouchCalibration(const cJVNetMessage& message)
{
    if (cMotorFaderUSBDriver* driver = DriverAt(message))
    {
        driver->SetNormalisedTouchCalibration(message.GetDataBufferUBYTE(1), message.GetDataBufferUBYTE(2));
    }
}

// ---------------------------------------------------------------- event-log echo

cEventLogEcho::cEventLogEcho(const char* name) : cNetObject(name, kNumberOfParameters) {}

cEventLogEcho::~cEventLogEcho()
{
    Unregister();
}

void cEventLogEcho::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod >= kFirstRelayed && message.mMethod <= kLastRelayed)
    {
        // Both ends of the range, 0x1000 and 0x1007, are relayed. The message goes on as it came,
        // with its connection and source unchanged.
        InformOtherObjects(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cEventLogEcho::RequestSync()
{
    cJVNetMessage request(0);
    request.mConnectionId = 0xFFFF;
    request.mSource = 0xFFFF;
    request.mMethod = kSyncRequest;
    InformOtherObjects(request);
}

void cEventLogEcho::UpdateNewObject(UWORD, UWORD, UWORD, UWORD sourceMethod)
{
    // Only these two parameters ask for the log again; a new reader of another one gets just the
    // trace. The request goes out through InformOtherObjects and is not addressed to the new
    // reader.
    if (sourceMethod == 0x1001 || sourceMethod == 0x1002)
    {
        RequestSync();
        return;
    }
    DEBUG_ERR_TRACE("UpdateNewObject method undefined");
}
