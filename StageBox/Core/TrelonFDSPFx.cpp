/*
 * Connects an effects core to its hardware through an SPI slave and a USB transport. The
 * constructor builds the two and links them to each other and to this object; after that, reads
 * and writes are handed to the slave, whose result is returned unchanged.
 */
#include "StageBox/Core/TrelonFDSPFx.h"

#include "Common/USBManager.h"
#include "StageBox/Core/FPGASPISlaveDriver.h"
#include "StageBox/Core/GenericUSBSPIDriver.h"

namespace
{
constexpr UBYTE kChipSelect = 0;
constexpr UBYTE kPriority = 16;
constexpr UBYTE kKickPeriod = 1;
} // namespace

cTrelonFDSPFx::cTrelonFDSPFx(UBYTE devices, UBYTE channelsPerFx, FDSP::eTransactionMode mode,
                             UWORD transactionBytes, ULONG queueCapacity, cUSBManager* usb, bool selectDevice,
                             UBYTE device)
    : cFDSPFx(devices, channelsPerFx, mode, transactionBytes, queueCapacity, true),
      mSlave(std::make_unique<cFPGASPISlaveDriver>(kChipSelect, false))
{
    // The transport is given a plain pointer to the slave, so the slave has to exist first. The
    // device number is passed only when selectDevice is set; otherwise the count is 0 and the
    // pointer null.
    mTransport = std::make_unique<cGenericUSBSPIDriver>(USB_DRIVER_TRELON_FDSP_FX_SPI, usb, mSlave.get(),
                                                        kBusRegister, kBusDevice, kPriority, kKickPeriod,
                                                        UBYTE(selectDevice ? 1 : 0), selectDevice ? &device : nullptr,
                                                        false);
    mSlave->SetCore(this);
    mSlave->SetTransport(mTransport.get());
    // Present only with a USB manager that has a device file; the null test must come first.
    SetDevicePresent(usb != nullptr && usb->GetDeviceFile() != nullptr);
}

cTrelonFDSPFx::~cTrelonFDSPFx()
{
    // The transport leaves the USB manager's table before its slave goes.
    mTransport.reset();
    mSlave.reset();
}

bool cTrelonFDSPFx::BurstWrite(UWORD address, UWORD count, UBYTE bytesPerWord,
                               const FPGAControlBus::sDataWord* words)
{
    return mSlave->BurstWrite(address, count, bytesPerWord, words);
}

// Unlike a burst, which starts at one address, each word here brings its own.
bool cTrelonFDSPFx::PatternWrite(UWORD count, UBYTE bytesPerWord, const FPGAControlBus::sAddressDataPair* pairs)
{
    return mSlave->PatternWrite(count, bytesPerWord, pairs);
}

bool cTrelonFDSPFx::BurstRead(UWORD address, UWORD count, UBYTE bytesPerWord, FPGAControlBus::sDataWord* out)
{
    return mSlave->BurstRead(address, count, bytesPerWord, out);
}
