#include "Common/EthernetSwitchSetup.h"

#include "JVNet/Core/Trace.h"

cEthernetSwitchSetup::cEthernetSwitchSetup(cUSBManager* usb) : cUSBDriverBase(usb)
{
}

cEthernetSwitchSetup::~cEthernetSwitchSetup() = default;

void cEthernetSwitchSetup::SetPortEnabledState(UBYTE port, bool enabled)
{
    if (port >= kPorts)
    {
        DEBUG_ERR_TRACE("Ethernet switch port %d does not exist", int(port));
        return;
    }
    mPortEnabled[port].store(enabled);
}

bool cEthernetSwitchSetup::GetPortEnabledState(UBYTE port) const
{
    return port < kPorts && mPortEnabled[port].load();
}
