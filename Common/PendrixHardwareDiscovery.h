#pragma once

// Learns the rack's hardware identifier (the main board ID): registers, runs
// one start cycle and unregisters. With an open device it asks the mix FPGA
// for the identifier (one byte); without one the identifier stays 0. The
// engine box keeps one; the PZ and port-B drivers run a temporary one. Runs on
// the thread that builds the engine box, its cycle under the USB manager's lock.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

class cPendrixHardwareDiscovery : public cUSBDriverBase
{
public:
    static constexpr UBYTE kHardwareID20 = 0x20;
    static constexpr UBYTE kHardwareID21 = 0x21;
    static constexpr UBYTE kHardwareID30 = 0x30;
    static constexpr UBYTE kBusDevice = 0x3E;
    static constexpr size_t kRequestLength = 11;

    explicit cPendrixHardwareDiscovery(cUSBManager* usb);

    bool USBSetup() override;
    void USBReturn() override;

    UBYTE GetHardwareIdentifier() const { return mHardwareIdentifier; }
    bool GetDiscovered() const { return mDiscovered; }

private:
    UBYTE mHardwareIdentifier = 0;
    bool mDiscovered = false;
    bool mAsked = false;
};
