#pragma once

// This console's FX DSP: an FX FDSP core whose transfers go to chip select 0
// of the FX board's SPI interface, over its own USB SPI transport that, with
// several FX DSPs on one board, puts the device's number ahead of each frame.
// Commands are queued only while the USB manager reaches a device. Created by
// the audio core (four for FX board types 2 and 3, else one) and deleted with
// it; threads and lock as cFDSP.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FDSPFx.h"

#include <memory>

class cFPGASPISlaveDriver;
class cGenericUSBSPIDriver;
class cUSBManager;

class cTrelonFDSPFx : public cFDSPFx
{
public:
    static constexpr UWORD kBusRegister = 0x0800;
    static constexpr UBYTE kBusDevice = 17;

    // selectDevice: each frame goes after the single byte device.
    cTrelonFDSPFx(UBYTE devices, UBYTE channelsPerFx, FDSP::eTransactionMode mode, UWORD transactionBytes,
                  ULONG queueCapacity, cUSBManager* usb, bool selectDevice, UBYTE device);
    ~cTrelonFDSPFx() override;

    // Off the syscall thread too; no lock of this object is taken.
    bool BurstWrite(UWORD address, UWORD count, UBYTE bytesPerWord, const FPGAControlBus::sDataWord* words) override;
    bool PatternWrite(UWORD count, UBYTE bytesPerWord, const FPGAControlBus::sAddressDataPair* pairs) override;
    bool BurstRead(UWORD address, UWORD count, UBYTE bytesPerWord, FPGAControlBus::sDataWord* out) override;

    cGenericUSBSPIDriver* GetTransport() const { return mTransport.get(); }

private:
    std::unique_ptr<cFPGASPISlaveDriver> mSlave;
    std::unique_ptr<cGenericUSBSPIDriver> mTransport;
};
