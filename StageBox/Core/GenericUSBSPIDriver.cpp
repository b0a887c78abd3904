/*
 * Splits one SPI transaction into a chain of requests and sends them in order through a single
 * transmit buffer. Transaction checks sizes and pointers, has the first request formed and
 * written, then repeats with continuations until the data is used up, flushes, and reads the reply
 * if one is wanted. The forming methods leave the request's size in mRequestLength for
 * WriteRequest, so each request must be written before the next is formed.
 */
#include "StageBox/Core/GenericUSBSPIDriver.h"

#include "Common/USBManager.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// A null prefix forces the length to 0, which the later size sums and copies rely on.
cGenericUSBSPIDriver::cGenericUSBSPIDriver(eUSBDriverIdentifier identifier, cUSBManager* manager,
                                           cSPIDeviceDriverBase* device, UWORD busRegister, UBYTE busDevice,
                                           UBYTE priority, UBYTE kickPeriod, UBYTE prefixLength, const UBYTE* prefix,
                                           bool option)
    : cUSBDriverBase(manager),
      mDevice(device),
      mBusRegister(busRegister),
      mBusDevice(busDevice),
      mPrefixLength(prefix != nullptr ? prefixLength : 0),
      mOption(option),
      mTransmitBuffer(new UBYTE[kMaximumRequestBytes]())
{
    if (mPrefixLength != 0)
    {
        mPrefix.reset(new UBYTE[mPrefixLength]);
        std::memcpy(mPrefix.get(), prefix, mPrefixLength);
    }
    // Registers last, once the prefix and the transmit buffer exist.
    AddDriver(priority, kickPeriod, identifier);
}

cGenericUSBSPIDriver::~cGenericUSBSPIDriver()
{
    // Unregisters while the buffers still exist; the members are destroyed only after this body.
    RemoveDriver();
}

bool cGenericUSBSPIDriver::Write(const UBYTE* data, ULONG length)
{
    return Transaction(data, length, false, nullptr);
}

bool cGenericUSBSPIDriver::Transaction(const UBYTE* data, ULONG length, bool read, UBYTE* reply)
{
    const ULONG total = mPrefixLength + length;
    // With the ten header bytes, 512 bytes fill one request of 522 exactly, so a read never needs
    // a continuation.
    if (read && total > kMaximumReadBytes)
    {
        DEBUG_ERR_TRACE("Read transactions must have a `Length` no greater than %d.", int(kMaximumReadBytes));
        return false;
    }
    if (total > kMaximumTransactionBytes)
    {
        DEBUG_ERR_TRACE("Transaction length exceeds maximum of %d", int(kMaximumTransactionBytes));
        return false;
    }
    // Null pointers are accepted only for a length of 0, when just the prefix goes out.
    if ((data == nullptr && length != 0) || (read && reply == nullptr && length != 0))
    {
        DEBUG_ERR_TRACE("SPI transaction of %u bytes without its data", unsigned(length));
        return false;
    }

    // With a 2-byte prefix and 1000 bytes of data, the first request is full at 522 bytes and
    // takes 510 of the data; one continuation of 494 bytes carries the other 490.
    ULONG taken = FormFirstRequest(data, length, total, read);
    bool sent = WriteRequest();
    while (taken < length)
    {
        taken += FormContinuationRequest(data + taken, length - taken);
        // WriteRequest stands on the left so that it runs even after an earlier failure; the other
        // way round, the first failure would stop the remaining requests from being written.
        sent = WriteRequest() && sent;
    }
    // A C stream must be flushed between writing and reading, and the device has to get the
    // requests before it can answer.
    if (mDeviceFile != nullptr && std::fflush(mDeviceFile) != 0)
    {
        DEBUG_ERR_TRACE(" Flush failed");
    }

    if (!read)
    {
        return sent;
    }
    // With no device no reply comes: the words read then are defined, and zero.
    if (mDeviceFile == nullptr)
    {
        std::memset(reply, 0, length);
        return true;
    }
    // By now all the data has been sent, so the reply may overwrite it. After a failed write no
    // read is tried.
    const size_t received = sent ? std::fread(reply, 1, length, mDeviceFile) : 0;
    if (received != length)
    {
        // A short reply keeps the bytes that came and zeroes the rest, so no stale data is left.
        std::memset(reply + received, 0, length - received);
        DEBUG_ERR_TRACE("SPI reply of %u bytes, %u expected", unsigned(received), unsigned(length));
        return false;
    }
    return sent;
}

bool cGenericUSBSPIDriver::USBSetup()
{
    return false;
}

void cGenericUSBSPIDriver::USBReturn()
{
}

ULONG cGenericUSBSPIDriver::FormFirstRequest(const UBYTE* data, ULONG length, ULONG total, bool read)
{
    UBYTE* request = mTransmitBuffer.get();
    mRequestLength = std::min(total + kFirstRequestHeaderBytes, kMaximumRequestBytes);
    // The direction alone decides the bit, whatever the constructor was given: register 0x0004
    // goes out as 0x0104 for a write and as 0x0004 for a read.
    const UWORD busRegister =
        UWORD(read ? (mBusRegister & ~kWriteOnlyRegisterBit) : (mBusRegister | kWriteOnlyRegisterBit));
    // High byte first. This length covers the request with its header, 522 being sent as 0x02
    // 0x0A, while the three bytes from 4 on give the whole transaction, prefix included, across
    // all its requests.
    request[0] = UBYTE(mRequestLength >> 8);
    request[1] = UBYTE(mRequestLength);
    request[2] = kBusTransferCommand;
    request[3] = 0x00;
    request[4] = UBYTE(total >> 16);
    request[5] = UBYTE(total >> 8);
    request[6] = UBYTE(total);
    request[7] = mBusDevice;
    request[8] = UBYTE(busRegister >> 8);
    request[9] = UBYTE(busRegister);
    if (mPrefixLength != 0)
    {
        std::memcpy(request + kFirstRequestHeaderBytes, mPrefix.get(), mPrefixLength);
    }
    // Can't go below zero: the prefix is at most 255 bytes, so it always fits in the first
    // request.
    const ULONG taken = mRequestLength - kFirstRequestHeaderBytes - mPrefixLength;
    if (taken != 0)
    {
        std::memcpy(request + kFirstRequestHeaderBytes + mPrefixLength, data, taken);
    }
    return taken;
}

// Carries no device, register or prefix, only its own length and up to 512 further bytes. The
// caller advances the data pointer by the count returned.
ULONG cGenericUSBSPIDriver::FormContinuationRequest(const UBYTE* data, ULONG remaining)
{
    UBYTE* request = mTransmitBuffer.get();
    const ULONG taken = std::min(remaining, kMaximumPayloadBytes);
    mRequestLength = taken + kContinuationHeaderBytes;
    request[0] = UBYTE(mRequestLength >> 8);
    request[1] = UBYTE(mRequestLength);
    request[2] = kContinuationCommand;
    request[3] = 0x00;
    std::memcpy(request + kContinuationHeaderBytes, data, taken);
    return taken;
}

bool cGenericUSBSPIDriver::WriteRequest()
{
    if (mDeviceFile == nullptr)
    {
        return true;
    }
    if (std::fwrite(mTransmitBuffer.get(), 1, mRequestLength, mDeviceFile) != mRequestLength)
    {
        DEBUG_ERR_TRACE("%s - Error Tx File", mManager != nullptr ? mManager->GetDeviceName() : "SPI");
        return false;
    }
    return true;
}
