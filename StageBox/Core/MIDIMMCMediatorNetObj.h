#pragma once

// "MIDI MMC Mediator": turns the MIDI page's transport buttons (parameters 0
// to 5: play, pause, stop, fast forward, rewind, record) into MIDI machine-
// control messages on parameter 6, for the device ID of parameter 7. A press
// (a first byte other than 0) sends the command; press or release, the button
// message is passed on to the parameter's other subscribers. The engine box
// links parameter 6 to the MIDI manager's off-node MIDI and the MIDI manager's
// base channel to parameter 7. Created and owned by the engine box under the
// message-poll lock; syscall thread only; no lock.
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cMIDIMMCMediatorNetObj : public cNetObject
{
public:
    static constexpr const char* kName = "MIDI MMC Mediator";
    static constexpr UWORD kNumberOfParameters = 8;
    static constexpr UWORD PLAY = PARAMETER_BASE + 0;
    static constexpr UWORD PAUSE = PARAMETER_BASE + 1;
    static constexpr UWORD STOP = PARAMETER_BASE + 2;
    static constexpr UWORD FAST_FORWARD = PARAMETER_BASE + 3;
    static constexpr UWORD REWIND = PARAMETER_BASE + 4;
    static constexpr UWORD RECORD = PARAMETER_BASE + 5;
    static constexpr UWORD OFF_NODE_MESSAGE = PARAMETER_BASE + 6;
    static constexpr UWORD DEVICE_ID = PARAMETER_BASE + 7;
    static constexpr UBYTE kMaximumDeviceID = 15;
    // The machine-control message: F0 7F <device> 06 <command> F7.
    static constexpr UWORD kMessageLength = 6;

    cMIDIMMCMediatorNetObj();
    ~cMIDIMMCMediatorNetObj() override;

    void EntrypointMessage(cJVNetMessage& message) override;

    // The machine-control message of command, to the subscribers of OFF_NODE_MESSAGE.
    void SendOffNodeMIDIMessage(UBYTE command);
    // A device ID above 15 is traced and 0 is used.
    void SetMIDIChannelNumber(UBYTE deviceID);
    UBYTE GetDeviceID() const { return mDeviceID; }

    // The command of a transport button's method; 0 for any other method.
    static UBYTE CommandOf(UWORD method);

private:
    void TransportButton(cJVNetMessage& message);

    UBYTE mDeviceID = 0;
};
