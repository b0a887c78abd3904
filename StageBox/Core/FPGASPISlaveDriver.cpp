/*
 * Turns burst writes, pattern writes and burst reads into byte frames, hands them to the transport
 * and decodes read replies. Each transfer passes CanSend first, then a static frame builder that
 * uses only its arguments. Questions about pending work go to the core instead, so SetCore and
 * SetTransport must both have been called before the slave is of use.
 */
#include "StageBox/Core/FPGASPISlaveDriver.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FPGACoreBase.h"
#include "StageBox/Core/GenericUSBSPIDriver.h"

using FPGAControlBus::sAddressDataPair;
using FPGAControlBus::sDataWord;

namespace
{
// Chip select in bits 7 to 5, bytes per word minus one in bits 4 to 2, the operation in bits 1 and 0.
UBYTE FirstByte(UBYTE chipSelect, UBYTE bytesPerWord, UBYTE operation)
{
    // Chip select 2 with four-byte words and a burst write gives 0x40 | 0x0C | 0x01 = 0x4D. Each
    // field is masked, so an oversized chip select wraps round and does not disturb its
    // neighbours.
    return UBYTE(((chipSelect & 0x07) << 5) | (((bytesPerWord - 1) & 0x07) << 2) | (operation & 0x03));
}

void PutAddress(std::vector<UBYTE>& frame, UWORD address)
{
    // High byte first: 0x1234 goes out as 0x12, 0x34.
    frame.push_back(UBYTE(address >> 8));
    frame.push_back(UBYTE(address));
}

// The low bytesPerWord bytes, most significant first.
void PutWord(std::vector<UBYTE>& frame, ULONGLONG value, UBYTE bytesPerWord)
{
    // The counter is signed so that the loop can end below zero. Bytes above bytesPerWord are
    // dropped without notice: 0x12345678 sent as two bytes becomes 0x56, 0x78.
    for (int byte = bytesPerWord - 1; byte >= 0; --byte)
    {
        frame.push_back(UBYTE(value >> (8 * byte)));
    }
}

// Bytes of a burst read frame, and of its reply, before word 0 and per word.
constexpr size_t kReadReplyFirstWord = 9;
constexpr size_t kReadBytesPerWordBeyondData = 3;
// These three constants belong together. Two four-byte words make a frame of 2 * 7 + 7 = 21 bytes,
// with data at 9 to 12 and 16 to 19, so the last data byte sits just inside the buffer. Changing
// one alone can make the decoder read past the end.
constexpr size_t kReadFrameExtra = 7;
} // namespace

cFPGASPISlaveDriver::cFPGASPISlaveDriver(UBYTE chipSelect, bool flag) : mChipSelect(chipSelect), mFlag(flag)
{
}

bool cFPGASPISlaveDriver::TransactionsPending(bool kicked)
{
    return mCore != nullptr && mCore->TransactionsPending(kicked);
}

void cFPGASPISlaveDriver::DoNextTransaction()
{
    if (mCore != nullptr)
    {
        // The core's own result is dropped, because this interface returns nothing.
        mCore->DoNextTransaction();
    }
}

bool cFPGASPISlaveDriver::BurstWrite(UWORD address, UWORD count, UBYTE bytesPerWord, const sDataWord* words)
{
    // Must come before the frame is built and sent: it checks the word size the builder relies on
    // and the transport pointer used below.
    if (!CanSend(bytesPerWord))
    {
        return false;
    }
    const std::vector<UBYTE> frame = BurstWriteFrame(mChipSelect, mFlag, address, count, bytesPerWord, words);
    return mTransport->Write(frame.data(), ULONG(frame.size()));
}

bool cFPGASPISlaveDriver::PatternWrite(UWORD count, UBYTE bytesPerWord, const sAddressDataPair* pairs)
{
    if (!CanSend(bytesPerWord))
    {
        return false;
    }
    const std::vector<UBYTE> frame = PatternWriteFrame(mChipSelect, mFlag, count, bytesPerWord, pairs);
    return mTransport->Write(frame.data(), ULONG(frame.size()));
}

bool cFPGASPISlaveDriver::BurstRead(UWORD address, UWORD count, UBYTE bytesPerWord, sDataWord* out)
{
    if (!CanSend(bytesPerWord))
    {
        return false;
    }
    std::vector<UBYTE> frame = BurstReadFrame(mChipSelect, mFlag, address, count, bytesPerWord);
    // The reply replaces the frame.
    const bool read = mTransport->Transaction(frame.data(), ULONG(frame.size()), true, frame.data());
    // A failed transfer leaves out untouched. With a null out the read still takes place and its
    // words are discarded.
    if (read && out != nullptr)
    {
        for (UWORD i = 0; i < count; ++i)
        {
            out[i].mValue = BurstReadReplyWord(frame.data(), i, bytesPerWord);
        }
    }
    return read;
}

bool cFPGASPISlaveDriver::CanSend(UBYTE bytesPerWord) const
{
    // Zero would be encoded as minus one, whose low three bits are 7, and so announce eight-byte
    // words.
    if (bytesPerWord == 0)
    {
        DEBUG_ERR_TRACE("BytesPerWord must be at least 1.");
        return false;
    }
    // The frame has three bits for it: a ninth byte would land in the chip select.
    if (bytesPerWord > kMaximumBytesPerWord)
    {
        DEBUG_ERR_TRACE("BytesPerWord must be at most %d.", int(kMaximumBytesPerWord));
        return false;
    }
    if (mTransport == nullptr)
    {
        DEBUG_ERR_TRACE("SPI slave %d has no transport", int(mChipSelect));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- frame layouts

std::vector<UBYTE> cFPGASPISlaveDriver::BurstWriteFrame(UBYTE chipSelect, bool flag, UWORD address, UWORD count,
                                                        UBYTE bytesPerWord, const sDataWord* words)
{
    std::vector<UBYTE> frame;
    // Four header bytes, then the data: two four-byte words make 12 bytes.
    frame.reserve(4 + size_t(count) * bytesPerWord);
    frame.push_back(FirstByte(chipSelect, bytesPerWord, BURST_WRITE));
    frame.push_back(flag ? 0xFF : 0x00);
    PutAddress(frame, address);
    // The address is sent once for the whole burst. A null words pointer ends the loop at once and
    // leaves only the header.
    for (UWORD i = 0; i < count && words != nullptr; ++i)
    {
        PutWord(frame, words[i].mValue, bytesPerWord);
    }
    return frame;
}

std::vector<UBYTE> cFPGASPISlaveDriver::PatternWriteFrame(UBYTE chipSelect, bool flag, UWORD count,
                                                          UBYTE bytesPerWord, const sAddressDataPair* pairs)
{
    std::vector<UBYTE> frame;
    // Each pair carries its own two-byte address, so the addresses need not be consecutive and the
    // header has none: three four-byte pairs take 2 + 3 * 6 = 20 bytes.
    frame.reserve(2 + size_t(count) * (bytesPerWord + 2));
    frame.push_back(FirstByte(chipSelect, bytesPerWord, PATTERN_WRITE));
    // A set flag is 0x01 here but 0xFF in both burst frames.
    frame.push_back(flag ? 0x01 : 0x00);
    for (UWORD i = 0; i < count && pairs != nullptr; ++i)
    {
        PutAddress(frame, pairs[i].mAddress);
        PutWord(frame, pairs[i].mData.mValue, bytesPerWord);
    }
    return frame;
}

std::vector<UBYTE> cFPGASPISlaveDriver::BurstReadFrame(UBYTE chipSelect, bool flag, UWORD address, UWORD count,
                                                       UBYTE bytesPerWord)
{
    // Zero filler up to the reply's length.
    std::vector<UBYTE> frame(size_t(count) * (bytesPerWord + kReadBytesPerWordBeyondData) + kReadFrameExtra, 0);
    // Even with a count of 0 the frame has seven bytes, so these four writes stay inside it.
    frame[0] = FirstByte(chipSelect, bytesPerWord, BURST_READ);
    frame[1] = flag ? 0xFF : 0x00;
    frame[2] = UBYTE(address >> 8);
    frame[3] = UBYTE(address);
    return frame;
}

ULONGLONG cFPGASPISlaveDriver::BurstReadReplyWord(const UBYTE* reply, UWORD index, UBYTE bytesPerWord)
{
    // Word 1 of a four-byte read starts at 9 + 1 * 7 = 16.
    const UBYTE* at = reply + kReadReplyFirstWord + size_t(index) * (bytesPerWord + kReadBytesPerWordBeyondData);
    ULONGLONG value = 0;
    for (UBYTE byte = 0; byte < bytesPerWord; ++byte)
    {
        // The reverse of PutWord: the first byte ends up the most significant.
        value = (value << 8) | at[byte];
    }
    return value;
}
