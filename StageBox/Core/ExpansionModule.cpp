#include "StageBox/Core/ExpansionModule.h"

cExpansionModule::cExpansionModule(cUSBManager* usb) : cUSBDriverBase(usb)
{
    AddDriver(kUSBAddress, 0, USB_DRIVER_EXPANSION_MODULE);
    USBStart();
    RemoveDriver();
}

cExpansionModule::~cExpansionModule() = default;

// Nothing to ask: the type stays "none".
bool cExpansionModule::USBSetup()
{
    return false;
}
