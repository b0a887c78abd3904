/*
 * Sends the oldest command of each of two rings in one fixed-length request, then reads the
 * results and moves the rings on. CheckDSPCommandBuffers builds and writes the request but leaves
 * the read indices alone; ExtractDSPCommandBuffer, reached through USBReturn, consumes what was
 * sent. Each ring's mSent and mReadPending carry the state from the first step to the second, so
 * the two must run in that order. Going offline stops new commands at once, while the base class
 * is told only after both rings are empty.
 */
#include "StageBox/Core/USBDriverDSP.h"

#include "Common/RackRequest.h"

#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr UBYTE kPriority = 16;
// Ten header bytes and two slots of eight make 10 + 2 * 8 = 26, which is kRequestLength.
constexpr size_t kCommandOffset = 10;
constexpr size_t kBytesPerDSP = 8;

void PutLittleEndian(UBYTE* at, ULONG value)
{
    // Least significant byte first: 0x00200001 is stored as 01 00 20 00.
    for (int byte = 0; byte < 4; ++byte)
    {
        at[byte] = UBYTE(value >> (8 * byte));
    }
}
} // namespace

cUSBDriverDSP::cUSBDriverDSP(cUSBManager* usb, UBYTE busDevice) : cUSBDriverBase(usb), mBusDevice(busDevice)
{
    for (sRing& ring : mRings)
    {
        ring.mEntries = std::make_unique<sCommand[]>(kRingSize);
    }
    AddDriver(kPriority, 0, USB_DRIVER_DSP);
}

cUSBDriverDSP::~cUSBDriverDSP()
{
    RemoveDriver();
}

void cUSBDriverDSP::SetDSPCommand(ULONG command, ULONG value, UBYTE dsp)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    if (!mEnabled || dsp >= kNumberOfDSPs)
    {
        return;
    }
    sRing& ring = mRings[dsp];
    ring.mEntries[ring.mWrite] = sCommand{command, value};
    ring.mWrite = Next(ring.mWrite);
}

void cUSBDriverDSP::SetDSPCommand(UBYTE dsp, UBYTE* request)
{
    if (!mEnabled || dsp >= kNumberOfDSPs)
    {
        return;
    }
    sRing& ring = mRings[dsp];
    const sCommand& head = ring.mEntries[ring.mRead];
    // Slot 0 starts at byte 10 and slot 1 at byte 18, with the value four bytes into the slot.
    PutLittleEndian(request + kCommandOffset + kBytesPerDSP * dsp, head.mCommand);
    PutLittleEndian(request + kCommandOffset + 4 + kBytesPerDSP * dsp, head.mValue);
    if ((head.mCommand & kReadBit) != 0)
    {
        ring.mReadPending = true;
    }
}

bool cUSBDriverDSP::CheckDSPCommandBuffers()
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    mReadRequested = false;
    mRequest.fill(0);
    for (UBYTE dsp = 0; dsp < kNumberOfDSPs; ++dsp)
    {
        sRing& ring = mRings[dsp];
        // Remembered because a command queued before the reply would make an empty ring look sent,
        // and ExtractDSP would drop it unsent.
        ring.mSent = !ring.Empty();
        if (ring.mSent)
        {
            SetDSPCommand(dsp, mRequest.data());
        }
        mReadRequested = mReadRequested || ring.mReadPending;
    }
    if (mRings[0].Empty() && mRings[1].Empty())
    {
        if (!mEnabled)
        {
            cUSBDriverBase::SetOffline(true);
        }
        return false;
    }
    // Byte 1 is the whole request length, 26. Byte 8 is 0x40 when either head wants a result, else
    // 0x41.
    const UBYTE header[] = {0x00, UBYTE(kRequestLength), 0x02, 0x00, 0x00, 0x00, 0x10, mBusDevice,
                            UBYTE(mReadRequested ? 0x40 : 0x41), 0x00};
    std::copy(std::begin(header), std::end(header), mRequest.begin());
    RackRequest::Write(mDeviceFile, mRequest.data(), mRequest.size(), "Error Tx File");
    return true;
}

bool cUSBDriverDSP::DecodeReply(const UBYTE* bytes, size_t count, ULONG results[kNumberOfDSPs])
{
    if (bytes == nullptr || count != kReplyLength)
    {
        return false;
    }
    for (UBYTE dsp = 0; dsp < kNumberOfDSPs; ++dsp)
    {
        const UBYTE* at = bytes + 4 * dsp;
        results[dsp] = ULONG(at[0]) | (ULONG(at[1]) << 8) | (ULONG(at[2]) << 16) | (ULONG(at[3]) << 24);
    }
    return true;
}

void cUSBDriverDSP::ExtractDSP(UBYTE dsp, const ULONG* reply)
{
    if (dsp >= kNumberOfDSPs)
    {
        return;
    }
    sRing& ring = mRings[dsp];
    if (!ring.mSent || ring.Empty())
    {
        return;
    }
    if (ring.mReadPending)
    {
        // Without a whole reply the result keeps its last value.
        if (reply != nullptr)
        {
            ring.mResult = reply[dsp];
        }
        ring.mReadPending = false;
    }
    // The head goes even when its reply was missing, so a failed read is not repeated.
    ring.mRead = Next(ring.mRead);
}

void cUSBDriverDSP::ExtractDSPCommandBuffer()
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    ULONG results[kNumberOfDSPs] = {};
    bool haveReply = false;
    if (mReadRequested && mDeviceFile != nullptr)
    {
        // Read only after a request with the read bit; one reply of eight bytes serves both rings.
        UBYTE bytes[kReplyLength] = {};
        haveReply = RackRequest::Read(mDeviceFile, bytes, sizeof(bytes), "DSP reply short") &&
                    DecodeReply(bytes, sizeof(bytes), results);
    }
    for (UBYTE dsp = 0; dsp < kNumberOfDSPs; ++dsp)
    {
        ExtractDSP(dsp, haveReply ? results : nullptr);
    }
}

ULONG cUSBDriverDSP::GetDSPData(UBYTE dsp) const
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    return dsp < kNumberOfDSPs ? mRings[dsp].mResult : 0;
}

void cUSBDriverDSP::SetOffline(bool offline)
{
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // Only new commands stop here; CheckDSPCommandBuffers passes the offline state to the base
    // class once both rings are empty.
    mEnabled = !offline;
    if (!offline)
    {
        cUSBDriverBase::SetOffline(false);
    }
}
