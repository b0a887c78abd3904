#pragma once

// The on-board Ethernet switch as the cards see it: a port of it is enabled
// or disabled when the card behind it says its own network switch is up or
// down. The switch's management registers are not reached from here; the
// set-up keeps the state each port was last given. Not registered with the
// USB manager. Called from the cards' cycles under the USB manager's lock;
// the port states are atomic.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <atomic>

class cEthernetSwitchSetup : public cUSBDriverBase
{
public:
    static constexpr UBYTE kPorts = 2;

    explicit cEthernetSwitchSetup(cUSBManager* usb);
    ~cEthernetSwitchSetup() override;

    bool USBSetup() override { return false; }

    // A port beyond the switch's two is traced and ignored.
    virtual void SetPortEnabledState(UBYTE port, bool enabled);
    bool GetPortEnabledState(UBYTE port) const;

private:
    std::atomic<bool> mPortEnabled[kPorts] = {{false}, {false}};
};
