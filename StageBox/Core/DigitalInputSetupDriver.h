#pragma once

// The start-up sequence of the rack's digital input interface chip: two steps
// run once, during construction when a board is present; afterwards the driver
// stays registered and starts nothing. The chip's register writes are a real
// board build's concern, so the steps carry no request here. Created and
// deleted by the audio core under the message-poll lock; cycles run under the
// USB manager's lock.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

class cDigitalInputSetupDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kPriority = 21;

    explicit cDigitalInputSetupDriver(cUSBManager* usb);
    ~cDigitalInputSetupDriver() override;

    bool USBSetup() override;

    bool GetDone() const { return mDone; }
    UBYTE GetStep() const { return mStep; }

private:
    bool mDone = false;
    UBYTE mStep = 0;
};
