/*
 * Cuts the bytes written to a stdio stream into length-prefixed requests, joins those into
 * transactions and decodes each transaction's frame against a word memory. Bytes pass through
 * WriteCookie and Receive into mPending; TakeRequest gathers payload until Complete can record the
 * transfer and hand it to ReadFrame. Writes change mMemory and mWrites, while a burst read queues
 * its reply in mReplies for ReadCookie. This happens inside the sender's write, so a reply is
 * ready before the sender starts to read.
 */
#include "Platform/FDSP/FDSPBoardStandIn.h"

#include <algorithm>

namespace
{
constexpr UBYTE kFirstRequest = 0x02;
constexpr UBYTE kContinuationRequest = 0x03;
constexpr size_t kFirstHeader = 10;
constexpr size_t kContinuationHeader = 4;
constexpr size_t kShortestRequest = 4;
constexpr size_t kLongestRequest = 522;
constexpr UBYTE kBurstRead = 0;
constexpr UBYTE kBurstWrite = 1;
constexpr UBYTE kPatternWrite = 3;
// A burst read's frame and reply: 7 bytes beyond 3 + bytes per word for each word; word 0 at byte 9.
constexpr size_t kReadExtra = 7;
constexpr size_t kReadPerWordExtra = 3;
constexpr size_t kReadFirstWord = 9;

// Joins the bytes most significant first: 12 34 gives 0x1234. The caller makes sure that
// bytesPerWord bytes exist from at on; 8, the most a frame can ask for, fill a ULONGLONG.
ULONGLONG WordAt(const std::vector<UBYTE>& bytes, size_t at, UBYTE bytesPerWord)
{
    ULONGLONG value = 0;
    for (UBYTE byte = 0; byte < bytesPerWord; ++byte)
    {
        value = (value << 8) | bytes[at + byte];
    }
    return value;
}
} // namespace

cFDSPBoardStandIn::cFDSPBoardStandIn()
{
    cookie_io_functions_t functions = {};
    functions.read = &cFDSPBoardStandIn::ReadCookie;
    functions.write = &cFDSPBoardStandIn::WriteCookie;
    mFile = fopencookie(this, "r+", functions);
    if (mFile != nullptr)
    {
        // Without a buffer each write reaches Receive before the stdio call returns; a buffered
        // request would wait for a flush, and its reply would be missing when the sender reads.
        setvbuf(mFile, nullptr, _IONBF, 0);
    }
}

cFDSPBoardStandIn::~cFDSPBoardStandIn()
{
    if (mFile != nullptr)
    {
        fclose(mFile);
    }
}

ULONGLONG cFDSPBoardStandIn::Word(UBYTE busDevice, int selector, UBYTE chipSelect, UWORD address) const
{
    const auto found = mMemory.find(tKey(busDevice, selector, chipSelect, address));
    return found != mMemory.end() ? found->second : 0;
}

void cFDSPBoardStandIn::SetWord(UBYTE busDevice, int selector, UBYTE chipSelect, UWORD address, ULONGLONG value)
{
    mMemory[tKey(busDevice, selector, chipSelect, address)] = value;
}

void cFDSPBoardStandIn::ClearRecords()
{
    // Only the two logs go: word memory, queued replies, a half-received transaction and the
    // unreadable count stay.
    mTransfers.clear();
    mWrites.clear();
}

ssize_t cFDSPBoardStandIn::WriteCookie(void* cookie, const char* data, size_t size)
{
    static_cast<cFDSPBoardStandIn*>(cookie)->Receive(reinterpret_cast<const UBYTE*>(data), size);
    return ssize_t(size);
}

ssize_t cFDSPBoardStandIn::ReadCookie(void* cookie, char* data, size_t size)
{
    cFDSPBoardStandIn& board = *static_cast<cFDSPBoardStandIn*>(cookie);
    size_t count = 0;
    while (count < size && !board.mReplies.empty())
    {
        data[count++] = char(board.mReplies.front());
        board.mReplies.pop_front();
    }
    // With no reply queued this returns 0, which stdio takes as end of file, so the reader gets a
    // short read instead of waiting.
    return ssize_t(count);
}

void cFDSPBoardStandIn::Receive(const UBYTE* data, size_t size)
{
    // A write may end inside a request or hold several, so bytes are kept until a whole request is
    // there.
    mPending.insert(mPending.end(), data, data + size);
    while (TakeRequest())
    {
    }
}

bool cFDSPBoardStandIn::TakeRequest()
{
    if (mPending.size() < 2)
    {
        return false;
    }
    // Big-endian and counting the whole request, header included: 02 0A is 522, the longest taken.
    const size_t length = size_t(mPending[0]) << 8 | mPending[1];
    if (length < kShortestRequest || length > kLongestRequest)
    {
        // Nothing after a broken length can be trusted.
        ++mUnreadable;
        mPending.clear();
        mInTransaction = false;
        return false;
    }
    if (mPending.size() < length)
    {
        return false;
    }
    const std::vector<UBYTE> request(mPending.begin(), mPending.begin() + long(length));
    mPending.erase(mPending.begin(), mPending.begin() + long(length));

    if (request[2] == kFirstRequest && length >= kFirstHeader)
    {
        mInTransaction = true;
        // Payload bytes, prefix included, over all requests of the transaction. For 600 bytes a
        // first request of 522 brings 512, and a continuation of 92 brings the other 88.
        mExpected = size_t(request[4]) << 16 | size_t(request[5]) << 8 | request[6];
        mCurrent = sFDSPBoardTransfer{request[7], UWORD(request[8] << 8 | request[9]), {}, {}};
        mCurrentBytes.assign(request.begin() + kFirstHeader, request.end());
    }
    else if (request[2] == kContinuationRequest && mInTransaction)
    {
        mCurrentBytes.insert(mCurrentBytes.end(), request.begin() + kContinuationHeader, request.end());
    }
    else if (request[2] == kFirstRequest || request[2] == kContinuationRequest)
    {
        ++mUnreadable;
        return true;
    }
    else
    {
        // Port pins and the like: not the FX board's business.
        return true;
    }
    // An overshoot must end the transaction too; Complete then counts it as unreadable.
    if (mInTransaction && mCurrentBytes.size() >= mExpected)
    {
        Complete();
    }
    return true;
}

void cFDSPBoardStandIn::Complete()
{
    mInTransaction = false;
    if (mCurrentBytes.size() != mExpected)
    {
        ++mUnreadable;
        return;
    }
    const auto prefixLength = mPrefixLengths.find(mCurrent.mBusDevice);
    const size_t prefix = prefixLength != mPrefixLengths.end() ? prefixLength->second : 0;
    if (mCurrentBytes.size() < prefix)
    {
        ++mUnreadable;
        return;
    }
    mCurrent.mPrefix.assign(mCurrentBytes.begin(), mCurrentBytes.begin() + long(prefix));
    mCurrent.mFrame.assign(mCurrentBytes.begin() + long(prefix), mCurrentBytes.end());
    // Recorded before decoding, so a frame that ReadFrame rejects still shows in Transfers. The
    // callback comes last and finds memory and replies already updated.
    mTransfers.push_back(mCurrent);
    ReadFrame(mTransfers.back());
    if (mOnTransfer)
    {
        mOnTransfer();
    }
}

void cFDSPBoardStandIn::ReadFrame(const sFDSPBoardTransfer& transfer)
{
    const std::vector<UBYTE>& frame = transfer.mFrame;
    const int selector = transfer.mPrefix.empty() ? kNoSelector : int(transfer.mPrefix[0]);
    if (frame.size() < 2)
    {
        ++mUnreadable;
        return;
    }
    // The first byte holds chip select, word size less one and operation in 3, 3 and 2 bits: 0x25
    // is chip select 1, 2-byte words, burst write.
    const UBYTE chipSelect = UBYTE(frame[0] >> 5);
    const UBYTE bytesPerWord = UBYTE(((frame[0] >> 2) & 0x07) + 1);
    const UBYTE operation = UBYTE(frame[0] & 0x03);
    const bool read = (transfer.mBusRegister & kReadRegisterBit) == 0;
    if (operation == kBurstRead && read)
    {
        AnswerRead(transfer, selector, chipSelect, bytesPerWord);
        return;
    }
    const auto store = [&](UWORD address, ULONGLONG value) {
        mWrites.push_back({transfer.mBusDevice, selector, chipSelect, operation, address, value, bytesPerWord});
        SetWord(transfer.mBusDevice, selector, chipSelect, address, value);
    };
    // Words go to consecutive addresses: 05 00 E1 80 12 34 56 78 puts 0x1234 at 0xE180 and 0x5678
    // at 0xE181. A partial last word rejects the frame before anything is stored.
    if (operation == kBurstWrite && frame.size() >= 4 && (frame.size() - 4) % bytesPerWord == 0)
    {
        const UWORD address = UWORD(frame[2] << 8 | frame[3]);
        for (size_t at = 4, i = 0; at < frame.size(); at += bytesPerWord, ++i)
        {
            store(UWORD(address + i), WordAt(frame, at, bytesPerWord));
        }
        return;
    }
    // Here each word brings its own address: with 2-byte words an entry takes 4 bytes, so a
    // 10-byte frame holds two.
    const size_t stride = size_t(2) + bytesPerWord;
    if (operation == kPatternWrite && (frame.size() - 2) % stride == 0)
    {
        for (size_t at = 2; at < frame.size(); at += stride)
        {
            store(UWORD(frame[at] << 8 | frame[at + 1]), WordAt(frame, at + 2, bytesPerWord));
        }
        return;
    }
    ++mUnreadable;
}

void cFDSPBoardStandIn::AnswerRead(const sFDSPBoardTransfer& transfer, int selector, UBYTE chipSelect,
                                   UBYTE bytesPerWord)
{
    const std::vector<UBYTE>& frame = transfer.mFrame;
    const size_t perWord = bytesPerWord + kReadPerWordExtra;
    if (frame.size() < kReadExtra || (frame.size() - kReadExtra) % perWord != 0 || frame.size() < 4)
    {
        ++mUnreadable;
        return;
    }
    const UWORD address = UWORD(frame[2] << 8 | frame[3]);
    const size_t count = (frame.size() - kReadExtra) / perWord;
    // The reply is as long as the frame, with zeros around the words. Three 2-byte words make 7 +
    // 3 * 5 = 22 bytes, with values starting at bytes 9, 14 and 19.
    std::vector<UBYTE> reply(frame.size(), 0);
    for (size_t i = 0; i < count; ++i)
    {
        const ULONGLONG value = Word(transfer.mBusDevice, selector, chipSelect, UWORD(address + i));
        const size_t at = kReadFirstWord + i * perWord;
        for (UBYTE byte = 0; byte < bytesPerWord && at + byte < reply.size(); ++byte)
        {
            reply[at + byte] = UBYTE(value >> (8 * (bytesPerWord - 1 - byte)));
        }
    }
    mReplies.insert(mReplies.end(), reply.begin(), reply.end());
}
