/*
 * Turns the AES mode that the stored selector object hands over into a flag other code can read;
 * the flag changes only while the transfer state is 0.
 */
#include "StageBox/Core/AESModeSelectorDriver.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/AESModeSelector.h"

cAESModeSelectorDriver::cAESModeSelectorDriver(cUSBManager* usb, cNonVolatileStorageManager& storage)
    : cUSBDriverBase(usb)
{
    // Built in the constructor body, so mState and the flag already have their initial values when
    // the selector hands back the stored mode.
    mSelector = std::make_unique<cAESModeSelector>(storage, this);
    AddDriver(kUSBAddress, 0, USB_DRIVER_AES_MODE_SELECTOR);
}

cAESModeSelectorDriver::~cAESModeSelectorDriver()
{
    RemoveDriver();
    mSelector.reset();
}

bool cAESModeSelectorDriver::USBSetup()
{
    return mState.load() == 1;
}

void cAESModeSelectorDriver::USBReturn()
{
    if (mState.load() == 1)
    {
        mState.store(0);
    }
}

void cAESModeSelectorDriver::SetAESModeConfigByte(eAESMode mode)
{
    const SLONG state = mState.load();
    if (state != 0)
    {
        DEBUG_ERR_TRACE("SetAESModeConfigByte in State %d", int(state));
        return;
    }
    if (mode != AES_MODE_0 && mode != AES_MODE_1)
    {
        DEBUG_ERR_TRACE("Unhandled eAESMode");
    }
    mAESModeFlag.store(mode == AES_MODE_1);
}
