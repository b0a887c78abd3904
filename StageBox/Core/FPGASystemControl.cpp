/*
 * Reads a GPIO word through an SPI slave and a transport that it builds and wires together itself.
 * It queues no work, so its transaction methods have nothing to report and a read goes out
 * directly when ReadGPIO is called.
 */
#include "StageBox/Core/FPGASystemControl.h"

#include "StageBox/Core/FPGAControlBus.h"
#include "StageBox/Core/FPGASPISlaveDriver.h"
#include "StageBox/Core/GenericUSBSPIDriver.h"

namespace
{
constexpr UBYTE kPriority = 16;
constexpr UBYTE kKickPeriod = 0;
constexpr UBYTE kGPIOWordBytes = 4;
} // namespace

cFPGASystemControl::cFPGASystemControl(UBYTE identity, cUSBManager* usb, UBYTE chipSelect, bool hasSetupByte,
                                       UBYTE setupByte)
    : mIdentity(identity), mSlave(std::make_unique<cFPGASPISlaveDriver>(chipSelect, false))
{
    // The slave already exists here, as the transport takes a pointer to it; the slave learns of
    // the transport only afterwards.
    mTransport = std::make_unique<cGenericUSBSPIDriver>(USB_DRIVER_FPGA_SYSTEM_CONTROL_SPI, usb, mSlave.get(),
                                                        kBusRegister, kBusDevice, kPriority, kKickPeriod,
                                                        UBYTE(hasSetupByte ? 1 : 0),
                                                        hasSetupByte ? &setupByte : nullptr, false);
    mSlave->SetCore(this);
    mSlave->SetTransport(mTransport.get());
}

cFPGASystemControl::~cFPGASystemControl()
{
    // The transport goes first because it holds the slave's pointer.
    mTransport.reset();
    mSlave.reset();
}

bool cFPGASystemControl::TransactionsPending(bool)
{
    return false;
}

bool cFPGASystemControl::DoNextTransaction()
{
    return true;
}

ULONG cFPGASystemControl::ReadGPIO()
{
    FPGAControlBus::sDataWord word;
    mSlave->BurstRead(kGPIOAddress, 1, kGPIOWordBytes, &word);
    // Only four bytes were requested, so the narrowing loses nothing.
    return ULONG(word.mValue);
}
