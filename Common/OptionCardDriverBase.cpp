/*
 * Frames port-B SPI transactions and moves them through a device file. The member write passes its
 * own file to PortBSPI::Write, which also serves callers that hold just a file; answers come back
 * through ReadSPIReply as bare bytes.
 */
#include "Common/OptionCardDriverBase.h"

#include "JVNet/Core/Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

cOptionCardDriverBase::cOptionCardDriverBase(cUSBManager* usb, UBYTE slotNumber)
    : cUSBDriverBase(usb), mSlotNumber(slotNumber)
{
}

cOptionCardDriverBase::~cOptionCardDriverBase() = default;

bool cOptionCardDriverBase::WriteSPITransaction(UBYTE device, UWORD transfer, const UBYTE* bytes, UBYTE count,
                                                const char* operation)
{
    return PortBSPI::Write(mDeviceFile, device, transfer, bytes, count, operation);
}

bool PortBSPI::Write(FILE* file, UBYTE device, UWORD transfer, const UBYTE* bytes, UBYTE count, const char* operation)
{
    constexpr UBYTE kHeader = cOptionCardDriverBase::kFrameHeader;
    if (file == nullptr)
    {
        return false;
    }
    // Keeps the copy below inside the frame, which has room for 10 header bytes and 64 SPI bytes.
    if (count > cOptionCardDriverBase::kMaximumSPIBytes)
    {
        DEBUG_ERR_TRACE("%s: %d SPI bytes is more than a transaction takes", operation, int(count));
        return false;
    }
    UBYTE frame[kHeader + cOptionCardDriverBase::kMaximumSPIBytes] = {};
    const UWORD total = UWORD(kHeader + count);
    // The length counts the header and goes high byte first, while the transfer code goes low byte
    // first: 3 SPI bytes with SPI_WRITE put 0x00 0x0D in bytes 0 and 1 and 0x15 0x00 in bytes 8
    // and 9.
    frame[0] = UBYTE(total >> 8);
    frame[1] = UBYTE(total);
    frame[2] = 2;
    frame[6] = count;
    frame[7] = device;
    frame[8] = UBYTE(transfer);
    frame[9] = UBYTE(transfer >> 8);
    // With a count of 0 the header goes out alone and bytes may be null.
    if (count > 0)
    {
        std::memcpy(&frame[kHeader], bytes, count);
    }
    if (std::fwrite(frame, 1, total, file) != total)
    {
        DEBUG_ERR_TRACE("%s - Error Tx File %s", operation, std::strerror(errno));
        return false;
    }
    return true;
}

bool cOptionCardDriverBase::ReadSPIReply(UBYTE* bytes, UBYTE count)
{
    if (mDeviceFile == nullptr)
    {
        return false;
    }
    const size_t read = std::fread(bytes, 1, count, mDeviceFile);
    if (read != count)
    {
        DEBUG_ERR_TRACE("Option card in slot %d answered %d of %d bytes", int(mSlotNumber), int(read), int(count));
        // The end-of-file or error flag would otherwise stay set on the stream after this short
        // read.
        std::clearerr(mDeviceFile);
        return false;
    }
    return true;
}
