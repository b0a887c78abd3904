#pragma once

// Stands in for the FX board behind a USB manager: a device stream (stdio,
// fopencookie) that takes the USB SPI transport's bus transfer requests, puts
// each transaction back together, and reads the FPGA SPI frames in it as the
// board's chips would. Burst and pattern writes land in a word memory per
// (bus device, device byte, chip select); burst reads are answered from it.
// It models no DSP program, timing or failure: only what reached which
// address. Costs nothing unless a test builds one.
//     cFDSPBoardStandIn board;
//     board.SetPrefixLength(17, 1);           // the FX DSPs' device byte
//     cUSBManager usb("/dev/jv_fx", "Version 1.0", board.File());
//     ... EXPECT_EQ(4u, board.Word(17, 1, 0, 0xE180));
// Must outlive the manager. Used on one thread at a time; not locked.
#include "JVNet/Core/Types.h"

#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include <sys/types.h>

// One word of a write as the board saw it.
struct sFDSPBoardWrite
{
    UBYTE mBusDevice;
    int mSelector; // the device byte ahead of the frame, -1 without one
    UBYTE mChipSelect;
    UBYTE mOperation; // 1 burst write, 3 pattern write
    UWORD mAddress;
    ULONGLONG mValue;
    UBYTE mBytesPerWord;
};

// One transaction: where it went and the bytes after the prefix.
struct sFDSPBoardTransfer
{
    UBYTE mBusDevice;
    UWORD mBusRegister;
    std::vector<UBYTE> mPrefix;
    std::vector<UBYTE> mFrame;
};

class cFDSPBoardStandIn
{
public:
    static constexpr UWORD kReadRegisterBit = 0x0100;
    static constexpr int kNoSelector = -1;

    cFDSPBoardStandIn();
    ~cFDSPBoardStandIn();

    cFDSPBoardStandIn(const cFDSPBoardStandIn&) = delete;
    cFDSPBoardStandIn& operator=(const cFDSPBoardStandIn&) = delete;

    FILE* File() const { return mFile; }
    // Bytes each transaction on busDevice carries ahead of its frame (0 unless set).
    void SetPrefixLength(UBYTE busDevice, UBYTE length) { mPrefixLengths[busDevice] = length; }

    const std::vector<sFDSPBoardTransfer>& Transfers() const { return mTransfers; }
    const std::vector<sFDSPBoardWrite>& Writes() const { return mWrites; }
    // The last value written at an address; 0 if none.
    ULONGLONG Word(UBYTE busDevice, int selector, UBYTE chipSelect, UWORD address) const;
    // What a later burst read of the address answers.
    void SetWord(UBYTE busDevice, int selector, UBYTE chipSelect, UWORD address, ULONGLONG value);
    // Requests or frames the board could not read; they change nothing.
    size_t Unreadable() const { return mUnreadable; }
    void ClearRecords();
    // Called as each transaction arrives, while its sender is still in the write: a test's look at
    // what the sender holds during device I/O.
    void SetOnTransfer(std::function<void()> onTransfer) { mOnTransfer = std::move(onTransfer); }

    // Reads bytes as they reach the board (the stream's write side); public for fuzzing.
    void Receive(const UBYTE* data, size_t size);

private:
    using tKey = std::tuple<UBYTE, int, UBYTE, UWORD>;

    static ssize_t WriteCookie(void* cookie, const char* data, size_t size);
    static ssize_t ReadCookie(void* cookie, char* data, size_t size);
    // One whole request at the front of mPending; false while it is incomplete.
    bool TakeRequest();
    void Complete();
    void ReadFrame(const sFDSPBoardTransfer& transfer);
    void AnswerRead(const sFDSPBoardTransfer& transfer, int selector, UBYTE chipSelect, UBYTE bytesPerWord);

    FILE* mFile = nullptr;
    std::map<UBYTE, UBYTE> mPrefixLengths;
    std::vector<UBYTE> mPending;
    // The transaction being put together.
    bool mInTransaction = false;
    size_t mExpected = 0;
    sFDSPBoardTransfer mCurrent{};
    std::vector<UBYTE> mCurrentBytes;

    std::vector<sFDSPBoardTransfer> mTransfers;
    std::vector<sFDSPBoardWrite> mWrites;
    std::map<tKey, ULONGLONG> mMemory;
    std::deque<UBYTE> mReplies;
    size_t mUnreadable = 0;
    std::function<void()> mOnTransfer;
};
