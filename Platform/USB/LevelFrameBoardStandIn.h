#pragma once

// Stands in for the input processor's level memory as the automatic mic
// mixer's driver reads it through its USB manager's device stream: a stdio
// stream (fopencookie) whose reads give level frames of 578 bytes, the first
// and the second frame by turns, with each input's 24-bit level at
// 5 + 6 * input, big-endian. Writes are taken and dropped. It models no
// request, timing or failure of the board. A test sets the levels on its own
// thread while the USB manager's thread reads, so a mutex guards them.
//     cLevelFrameBoardStandIn board;
//     cUSBManager usb("/dev/jv_mix_rack", "Version 1.2", board.File());
//     board.SetLevel(0, 0x7FFF << 6, 0x7FFF << 6);   // input 1 at full scale in both frames
// Must outlive the manager.
#include "JVNet/Core/Types.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include <sys/types.h>

class cLevelFrameBoardStandIn
{
public:
    static constexpr size_t kFrameLength = 578;
    static constexpr UBYTE kNumberOfInputs = 96;

    // Every level 0 (silence).
    cLevelFrameBoardStandIn();
    ~cLevelFrameBoardStandIn();

    cLevelFrameBoardStandIn(const cLevelFrameBoardStandIn&) = delete;
    cLevelFrameBoardStandIn& operator=(const cLevelFrameBoardStandIn&) = delete;

    FILE* File() const { return mFile; }
    // The raw 24-bit levels of one input in the first and the second frame.
    void SetLevel(UBYTE input, ULONG first, ULONG second);
    // Whole frames read so far.
    ULONG GetFramesRead() const { return mFramesRead.load(); }

private:
    static ssize_t Read(void* cookie, char* buffer, size_t size);
    static ssize_t Write(void* cookie, const char* buffer, size_t size);

    FILE* mFile = nullptr;
    mutable std::mutex mLock;
    std::vector<UBYTE> mFrames[2];
    size_t mFrame = 0;
    size_t mPosition = 0;
    std::atomic<ULONG> mFramesRead{0};
};
