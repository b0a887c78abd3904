/*
 * Turns the page's calls into messages for the manager and the manager's messages into signals.
 * Each request packs its arguments into bytes and goes through Send; EntrypointMessage handles the
 * way back. Requests rely on the links queued by CreateAssignments, and on the object still being
 * registered when Send holds the poll lock.
 */
#include "TouchScreen/Forms/Setup/Utility/FaderCalibrationClient.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/DriverSignals.h"

namespace
{
// Our requests to the manager, in link order, and whether the manager answers on the same link.
struct sRequestLink
{
    UWORD mParameter;
    bool mTwoWay;
};
// POINT_CALIBRATED is absent because it runs from the manager to us; with it the eleven rows make
// the twelve of kNumberOfParameters. The two rows marked true are the requests whose answers
// EntrypointMessage handles under the request's own number.
constexpr sRequestLink kRequestLinks[] = {
    {cFaderCalibrationClient::ENTER_CALIBRATION, false},     {cFaderCalibrationClient::CANCEL_CALIBRATION, false},
    {cFaderCalibrationClient::EXIT_CALIBRATION, false},      {cFaderCalibrationClient::CALIBRATE_POINT, false},
    {cFaderCalibrationClient::START_PID_CALIBRATION, false}, {cFaderCalibrationClient::CHECK_PID_CALIBRATION, true},
    {cFaderCalibrationClient::EXIT_PID_CALIBRATION, false},  {cFaderCalibrationClient::START_TOUCH_CALIBRATION, false},
    {cFaderCalibrationClient::EXIT_TOUCH_CALIBRATION, false}, {cFaderCalibrationClient::GET_TOUCH_CALIBRATION, true},
    {cFaderCalibrationClient::SET_TOUCH_CALIBRATION, false},
};
} // namespace

cFaderCalibrationClient::cFaderCalibrationClient(const char* name, QObject* parent)
    : QObject(parent), cNetObject(name, kNumberOfParameters), mManagerName(nDiscoveryPrefixes::Surface() + kManagerName)
{
    // The point report crosses to the page's thread queued, wherever the client is made.
    qRegisterMetaType<eFaderCalibrationPoint>("eFaderCalibrationPoint");
}

// Unregisters while this class's members and its EntrypointMessage still exist; in the base
// destructor they would already be gone.
cFaderCalibrationClient::~cFaderCalibrationClient()
{
    DestroyDrivers();
}

void cFaderCalibrationClient::CreateAssignments()
{
    const char* const own = GetName();
    const char* const manager = mManagerName.c_str();
    // The sending end comes first: here the manager is the source, in the loop below we are.
    cAudioDriver::QueueLinkCommand(manager, POINT_CALIBRATED, own, POINT_CALIBRATED, false, false, false);
    for (const sRequestLink& link : kRequestLinks)
    {
        cAudioDriver::QueueLinkCommand(own, link.mParameter, manager, link.mParameter, false, false, link.mTwoWay);
    }
}

void cFaderCalibrationClient::DestroyDrivers()
{
    if (IsRegistered())
    {
        cSyscallMessagesPollLocker pollLock;
        Unregister();
    }
}

// The data may be null only when the length is 0, as the loop then reads nothing.
void cFaderCalibrationClient::Send(eMethod method, const UBYTE* data, UWORD length)
{
    cJVNetMessage message(length);
    for (UWORD index = 0; index < length; ++index)
    {
        message.SetDataBufferUBYTE(data[index], index);
    }
    // The message names its source but no destination, so the links decide who receives it.
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = method;
    // Held over both the registration test and the sending, so that DestroyDrivers, which
    // unregisters under the same lock, cannot come between them.
    cSyscallMessagesPollLocker pollLock;
    if (!IsRegistered())
    {
        // A late request is dropped with a trace; the caller gets no result to tell it so.
        DEBUG_ERR_TRACE("%s: request 0x%X after the client went", mManagerName.c_str(), unsigned(method));
        return;
    }
    InformOtherObjects(message);
}

void cFaderCalibrationClient::EnterFaderCalibration()
{
    Send(ENTER_CALIBRATION, nullptr, 0);
}

void cFaderCalibrationClient::CancelFaderCalibration()
{
    Send(CANCEL_CALIBRATION, nullptr, 0);
}

void cFaderCalibrationClient::ExitFaderCalibration()
{
    Send(EXIT_CALIBRATION, nullptr, 0);
}

void cFaderCalibrationClient::Calibrate(eFaderCalibrationPoint point)
{
    // The point travels as one byte, and POINT_CALIBRATED brings it back in the same form.
    const UBYTE data[] = {UBYTE(point)};
    Send(CALIBRATE_POINT, data, 1);
}

void cFaderCalibrationClient::StartFaderPIDCalibration()
{
    Send(START_PID_CALIBRATION, nullptr, 0);
}

void cFaderCalibrationClient::CheckFaderPIDCalibration()
{
    Send(CHECK_PID_CALIBRATION, nullptr, 0);
}

void cFaderCalibrationClient::ExitFaderPIDCalibration()
{
    Send(EXIT_PID_CALIBRATION, nullptr, 0);
}

void cFaderCalibrationClient::StartTouchCalibration(bool bank, UBYTE fader, bool first)
{
    // Touch requests keep one byte order: bank at 0, fader at 1, and the request's own argument at
    // 2.
    const UBYTE data[] = {BoolToUBYTE(bank), fader, BoolToUBYTE(first)};
    Send(START_TOUCH_CALIBRATION, data, 3);
}

void cFaderCalibrationClient::ExitTouchCalibration(bool bank)
{
    const UBYTE data[] = {BoolToUBYTE(bank)};
    Send(EXIT_TOUCH_CALIBRATION, data, 1);
}

void cFaderCalibrationClient::GetTouchCalibration(bool bank, UBYTE fader)
{
    // The last byte is a filler that gives the request the three-byte layout of
    // SetTouchCalibration. For fader 5, byte 1 is 5 and byte 2 is 0; the answer carries its value
    // in byte 0 instead.
    const UBYTE data[] = {BoolToUBYTE(bank), fader, 0};
    Send(GET_TOUCH_CALIBRATION, data, 3);
}

// Nothing is signalled for a set: its link is one-way, and GotTouchCal follows only an answer to
// GetTouchCalibration.
void cFaderCalibrationClient::SetTouchCalibration(bool bank, UBYTE fader, UBYTE value)
{
    const UBYTE data[] = {BoolToUBYTE(bank), fader, value};
    Send(SET_TOUCH_CALIBRATION, data, 3);
}

// Each case checks for a payload before it reads byte 0; a message that fails the check gives no
// signal. Values are read here and captured by copy, because the signal goes out later on another
// thread and must not refer to the message.
void cFaderCalibrationClient::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case POINT_CALIBRATED:
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            const auto point = eFaderCalibrationPoint(message.GetDataBufferUBYTE(0));
            nDriverSignals::Emit(this, [this, point] { emit Calibrated(point); });
        }
        break;
    case CHECK_PID_CALIBRATION:
        // A false answer means the motors are still calibrating: the page asks again later.
        if (cAudioDriver::HasPayload(message, 1, GetName()) && UBYTEToBool(message.GetDataBufferUBYTE(0)))
        {
            nDriverSignals::Emit(this, [this] { emit PIDCalibrated(); });
        }
        break;
    case GET_TOUCH_CALIBRATION:
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            const UBYTE value = message.GetDataBufferUBYTE(0);
            nDriverSignals::Emit(this, [this, value] { emit GotTouchCal(value); });
        }
        break;
    default:
        // Whatever is not one of the three answers is left to the base class.
        cNetObject::EntrypointMessage(message);
        break;
    }
}
