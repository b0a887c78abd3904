#pragma once

// The USB driver that carries SPI frames to the FPGAs behind the engine
// board's USB-to-SPI interface: each frame, after an optional prefix, goes out
// as bus transfer requests of at most 522 bytes to one bus device and
// register. On this machine there is no device: the requests are formed and
// nothing is written, and a read's reply reads as zero bytes.
//
// No lock of its own: its callers serialise it (the thread that builds or
// drives the engine for direct transfers, the USB manager's start cycles for
// the rest). Owned by the driver that creates it (an FX DSP, the FX router,
// an FPGA system control, the FX board driver); its SPI device is not owned.
#include "JVNet/Core/Types.h"
#include "Common/USBDriverBase.h"

#include <memory>

class cSPIDeviceDriverBase;
class cUSBManager;

class cGenericUSBSPIDriver : public cUSBDriverBase
{
public:
    static constexpr ULONG kMaximumRequestBytes = 522;
    // Frame bytes one request carries.
    static constexpr ULONG kMaximumPayloadBytes = 512;
    static constexpr ULONG kFirstRequestHeaderBytes = 10;
    static constexpr ULONG kContinuationHeaderBytes = 4;
    // Prefix and frame together.
    static constexpr ULONG kMaximumReadBytes = 512;
    static constexpr ULONG kMaximumTransactionBytes = 65535;
    static constexpr UBYTE kBusTransferCommand = 0x02;
    static constexpr UBYTE kContinuationCommand = 0x03;
    // Set in the bus register of a transaction that reads nothing back.
    static constexpr UWORD kWriteOnlyRegisterBit = 0x0100;

    // Copies the prefix (prefixLength bytes; prefix may be null only when that is 0) and registers.
    cGenericUSBSPIDriver(eUSBDriverIdentifier identifier, cUSBManager* manager, cSPIDeviceDriverBase* device,
                         UWORD busRegister, UBYTE busDevice, UBYTE priority, UBYTE kickPeriod, UBYTE prefixLength,
                         const UBYTE* prefix, bool option);
    // Unregisters.
    ~cGenericUSBSPIDriver() override;

    // A transaction that reads nothing back.
    bool Write(const UBYTE* data, ULONG length);
    // Sends the prefix and length bytes of data; for a read, the reply (as
    // long as the frame) then replaces reply's first length bytes, which may be
    // data itself. False, with a trace, for a read above 512 bytes with its
    // prefix, a transaction above 65535, or a device that fails the transfer.
    bool Transaction(const UBYTE* data, ULONG length, bool read, UBYTE* reply);

    // The transport runs no transaction of its own in a start cycle.
    bool USBSetup() override;
    void USBReturn() override;

    cSPIDeviceDriverBase* GetDevice() const { return mDevice; }
    UWORD GetBusRegister() const { return mBusRegister; }
    UBYTE GetBusDevice() const { return mBusDevice; }
    UBYTE GetPrefixLength() const { return mPrefixLength; }
    bool GetOption() const { return mOption; }

private:
    // The first request of a transaction of total bytes, with as many frame bytes as fit; returns
    // how many frame bytes it took.
    ULONG FormFirstRequest(const UBYTE* data, ULONG length, ULONG total, bool read);
    ULONG FormContinuationRequest(const UBYTE* data, ULONG remaining);
    bool WriteRequest();

    cSPIDeviceDriverBase* mDevice;
    UWORD mBusRegister;
    UBYTE mBusDevice;
    UBYTE mPrefixLength;
    std::unique_ptr<UBYTE[]> mPrefix;
    bool mOption;
    std::unique_ptr<UBYTE[]> mTransmitBuffer;
    // Bytes of the request in the transmit buffer.
    ULONG mRequestLength = 0;
};
