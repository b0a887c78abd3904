#pragma once

// The start-up sequence of the rack's digital output interface chip: read the
// hardware identifier, then set up the transmitter or receiver it names; a
// refused step ends the sequence. The chip transactions themselves belong to
// a real board build and carry no request here. Created and deleted by the
// audio core under the message-poll lock; cycles run under the USB manager's lock.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

class cDigitalOutputSetupDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kPriority = 21;

    explicit cDigitalOutputSetupDriver(cUSBManager* usb);
    ~cDigitalOutputSetupDriver() override;

    bool USBSetup() override;
    void USBReturn() override;

    ULONG GetStep() const { return mStep; }
    UBYTE GetReceiverSubStep() const { return mReceiverSubStep; }
    UBYTE GetReceiverStepCount() const { return mReceiverStepCount; }

protected:
    // The identifier the board answers with; a real board build reads it in the first step.
    void SetHardwareIdentifier(UBYTE identifier) { mHardwareIdentifier = identifier; }

private:
    bool SetupForHardware();

    ULONG mStep = 0;
    UBYTE mHardwareIdentifier = 0;
    UBYTE mReceiverSubStep = 0;
    UBYTE mReceiverStepCount = 0;
};
