/*
 * Turns the selector's frequency into a configuration byte and flags it for the USB cycle, which
 * picks the flag up in USBSetup.
 */
#include "StageBox/Core/WordClockOutSelectorDriver.h"

#include "JVNet/Core/Trace.h"

namespace
{
// The configuration byte of each frequency, off first.
constexpr UBYTE kConfigurationBytes[] = {0x00, 0x01, 0x04, 0x00};
} // namespace

cWordClockOutSelectorDriver::cWordClockOutSelectorDriver(cUSBManager* usb, cNonVolatileStorageManager& storage)
    : cUSBDriverBase(usb)
{
    // The selector calls back into SetWordClkOutConfigByte while it is built, so a byte is already
    // pending when the driver is registered.
    mSelector = std::make_unique<cWordClockOutSelector>(storage, this);
    AddDriver(kPriority, kKickPeriod, USB_DRIVER_WORD_CLOCK_OUT_SELECTOR);
}

cWordClockOutSelectorDriver::~cWordClockOutSelectorDriver()
{
    RemoveDriver();
    mSelector.reset();
}

void cWordClockOutSelectorDriver::SetWordClkOutConfigByte(eWordClockOut value)
{
    if (value < WORD_CLOCK_OUT_44K1 || value > WORD_CLOCK_OUT_96K)
    {
        DEBUG_ERR_TRACE("Unhandled eWordClockOut %d", int(value));
        mConfigurationByte.store(0x00);
    }
    else
    {
        mConfigurationByte.store(kConfigurationBytes[value]);
    }
    // Raised after the byte is stored, so a cycle that sees the flag also finds the new byte.
    mConfigurationPending.store(true);
}

bool cWordClockOutSelectorDriver::USBSetup()
{
    return mConfigurationPending.exchange(false);
}
