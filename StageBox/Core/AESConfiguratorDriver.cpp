/*
 * Turns the configurator's settings into bytes held for the board, and ties the configurator's
 * life to this driver's.
 */
#include "StageBox/Core/AESConfiguratorDriver.h"

#include "JVNet/Core/Trace.h"

namespace
{
struct sAESRateBytes
{
    UBYTE mFirst;
    UBYTE mSecond;
};
// Indexed by eAESSampleRate, so the rows must keep the enum's order: rate 1 gives 0x04, 0x00.
constexpr sAESRateBytes kRateBytes[] = {{0x01, 0x00}, {0x04, 0x00}, {0x00, 0x01}};
} // namespace

cAESConfiguratorDriver::cAESConfiguratorDriver(cUSBManager* usb, cNonVolatileStorageManager& storage)
    : cUSBDriverBase(usb)
{
    // Made in the body because its constructor calls back to set the bytes below, which are
    // declared after mConfigurator and would not yet be initialised in the initialiser list.
    mConfigurator = std::make_unique<cAESConfigurator>(storage, this);
    AddDriver(kPriority, 0, USB_DRIVER_AES_CONFIGURATOR);
}

cAESConfiguratorDriver::~cAESConfiguratorDriver()
{
    RemoveDriver();
    mConfigurator.reset();
}

void cAESConfiguratorDriver::SetAESSampleRateConfigBit(eAESSampleRate rate)
{
    sAESRateBytes bytes = kRateBytes[AES_SAMPLE_RATE_96K_BYPASS];
    if (rate >= AES_SAMPLE_RATE_44K1_SRC && rate <= AES_SAMPLE_RATE_96K_BYPASS)
    {
        bytes = kRateBytes[rate];
    }
    else
    {
        DEBUG_ERR_TRACE("Unhandled eAESSampleRate");
    }
    mFirstByte.store(bytes.mFirst);
    mSecondByte.store(bytes.mSecond);
}
