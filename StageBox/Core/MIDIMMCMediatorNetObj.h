#pragma once

// "MIDI MMC Mediator": turns the MIDI page's transport buttons (parameters 0
// to 5) into MIDI machine-control messages on parameter 6, for the device ID
// of parameter 7. The engine box links parameter 6 to the MIDI manager's
// off-node MIDI and the MIDI manager's base channel to parameter 7. So far it
// keeps the device ID; the transport commands come with the rest of the MIDI
// side. Created and owned by the engine box under the message-poll lock;
// syscall thread only; no lock.
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cMIDIMMCMediatorNetObj : public cNetObject
{
public:
    static constexpr const char* kName = "MIDI MMC Mediator";
    static constexpr UWORD kNumberOfParameters = 8;
    static constexpr UWORD OFF_NODE_MESSAGE = PARAMETER_BASE + 6;
    static constexpr UWORD DEVICE_ID = PARAMETER_BASE + 7;
    static constexpr UBYTE kMaximumDeviceID = 15;

    cMIDIMMCMediatorNetObj();
    ~cMIDIMMCMediatorNetObj() override;

    // The device ID (DEVICE_ID), passed on unchanged; the rest as a net object does.
    void EntrypointMessage(cJVNetMessage& message) override;

    // A device ID above 15 is traced and 0 is used.
    void SetMIDIChannelNumber(UBYTE deviceID);
    UBYTE GetDeviceID() const { return mDeviceID; }

private:
    UBYTE mDeviceID = 0;
};
