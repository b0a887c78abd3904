#pragma once

// Base of every option-card driver, of the port-B family and of the older
// slot cards: the card's SPI device (its slot number), the firmware version
// a card reports, a hardware failure code, and the port-B SPI transaction
// frame every port-B card writes. Built and destroyed under the message-poll
// lock; the cycle runs under the USB manager's lock.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <cstdio>

class cNetObject;
class cNonVolatileStorageManager;

class cOptionCardDriverBase : public cUSBDriverBase
{
public:
    enum eSPITransfer : UWORD
    {
        SPI_READ = 0x14,
        SPI_WRITE = 0x15,
        SPI_READ_BACK = 0x1C,
        SPI_WRITE_ONLY = 0x1D,
    };
    static constexpr UBYTE kFrameHeader = 10;
    static constexpr UBYTE kMaximumSPIBytes = 64;

    cOptionCardDriverBase(cUSBManager* usb, UBYTE slotNumber);
    ~cOptionCardDriverBase() override;

    bool USBSetup() override { return false; }
    virtual void SetupCard() {}
    virtual void CreateNetObjects(cNonVolatileStorageManager&, UBYTE) {}
    virtual bool IsExternalSPITransactionAllowed() { return false; }
    virtual cNetObject* GetNetObject() { return nullptr; }
    virtual void SetRecallFilter(bool) {}

    UWORD GetFirmwareVersion() const { return mFirmwareVersion; }
    UBYTE GetSlotNumber() const { return mSlotNumber; }
    ULONG GetHardwareFailure() const { return mHardwareFailure; }

    // Writes one port-B SPI transaction of count bytes to device; false with the trace (naming the
    // operation) when the write comes short or there is no device.
    bool WriteSPITransaction(UBYTE device, UWORD transfer, const UBYTE* bytes, UBYTE count, const char* operation);
    // Reads count bytes of the card's answer; false (traced) when they do not all come.
    bool ReadSPIReply(UBYTE* bytes, UBYTE count);

protected:
    UBYTE mSlotNumber;
    UWORD mFirmwareVersion = 0;
    ULONG mHardwareFailure = 0;
};

namespace PortBSPI
{
// Writes one port-B SPI transaction (frame header, then count SPI bytes); false with a trace naming
// operation when the write comes short, false without one when there is no device.
bool Write(FILE* file, UBYTE device, UWORD transfer, const UBYTE* bytes, UBYTE count, const char* operation);
} // namespace PortBSPI
