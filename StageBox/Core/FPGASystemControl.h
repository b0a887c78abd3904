#pragma once

// The system-control FPGA of one FX DSP on the FX board, reached over the
// board's SPI interface: the FX board driver reads the board's GPIO state
// through it. Created and owned by the FX board driver, one per FX DSP, and
// used on the thread that drives that board; no lock of its own.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FPGACoreBase.h"

#include <memory>

class cFPGASPISlaveDriver;
class cGenericUSBSPIDriver;
class cUSBManager;

class cFPGASystemControl : public cFPGACoreBase
{
public:
    static constexpr UWORD kBusRegister = 0x1800;
    static constexpr UBYTE kBusDevice = 17;
    static constexpr UWORD kGPIOAddress = 0;

    // hasSetupByte: the transfers carry setupByte ahead of each frame (the FX DSP it sits by).
    cFPGASystemControl(UBYTE identity, cUSBManager* usb, UBYTE chipSelect, bool hasSetupByte, UBYTE setupByte);
    ~cFPGASystemControl() override;

    bool TransactionsPending(bool kicked) override;
    bool DoNextTransaction() override;

    // The board's GPIO word; without a device whatever the transport leaves (zero here).
    ULONG ReadGPIO();

    UBYTE GetIdentity() const { return mIdentity; }

private:
    UBYTE mIdentity;
    std::unique_ptr<cFPGASPISlaveDriver> mSlave;
    std::unique_ptr<cGenericUSBSPIDriver> mTransport;
};
