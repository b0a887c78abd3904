#pragma once

// The link LEDs of port B and the expander port: the audio core tells it
// which port-B cards and whether an expander are present, and it turns them
// into the LED mask of the mix FPGA. Its cycle does not poll here; the
// request operations write only to an open device. Presence setters come
// from the thread that builds the audio core; requests run inside the USB
// manager's cycle, under its lock.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

class cMixFPGAHSLinkStatusDriver : public cUSBDriverBase
{
public:
    explicit cMixFPGAHSLinkStatusDriver(cUSBManager* usb);
    ~cMixFPGAHSLinkStatusDriver() override;

    bool USBSetup() override { return false; }
    void USBReturn() override;

    void SetPortBPresence(UBYTE presence);
    void SetExpanderPresence(bool present);
    // Bits 3 and 4 the two port-B slots, the low bits 0x07 with an expander, 0x03 without.
    UBYTE GetLEDMask() const;
    bool SetLEDMask();
    bool ReadStatus();

    UBYTE GetPortBPresence() const { return mPortBPresence; }
    bool GetExpanderPresence() const { return mExpanderPresence; }
    bool GetChanged() const { return mChanged; }
    ULONG GetState() const { return mState; }

private:
    UBYTE mPortBPresence = 0;
    bool mExpanderPresence = false;
    bool mChanged = false;
    ULONG mState = 1;
};
