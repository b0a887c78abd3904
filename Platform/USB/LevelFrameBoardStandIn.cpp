/*
 * Serves an endless stream of two alternating level frames through stdio callbacks. SetLevel edits
 * both frames in place, while Read copies from a running position that carries over between calls,
 * so a reader may take a frame in pieces or several at once. One mutex covers the frames and that
 * position.
 */
#include "Platform/USB/LevelFrameBoardStandIn.h"

#include <algorithm>
#include <cstring>

cLevelFrameBoardStandIn::cLevelFrameBoardStandIn()
{
    mFrames[0].assign(kFrameLength, 0);
    mFrames[1].assign(kFrameLength, 0);
    // Zeroed first, so the seek and close callbacks stay null: the stream has no position to set,
    // and fclose leaves this object alone.
    cookie_io_functions_t functions = {};
    functions.read = &cLevelFrameBoardStandIn::Read;
    functions.write = &cLevelFrameBoardStandIn::Write;
    mFile = fopencookie(this, "r+", functions);
    if (mFile != nullptr)
    {
        // Each read reaches the board at once, as a device read does.
        setvbuf(mFile, nullptr, _IONBF, 0);
    }
}

cLevelFrameBoardStandIn::~cLevelFrameBoardStandIn()
{
    if (mFile != nullptr)
    {
        fclose(mFile);
    }
}

void cLevelFrameBoardStandIn::SetLevel(UBYTE input, ULONG first, ULONG second)
{
    if (input >= kNumberOfInputs)
    {
        return;
    }
    std::lock_guard<std::mutex> guard(mLock);
    const ULONG levels[2] = {first, second};
    for (int frame = 0; frame < 2; ++frame)
    {
        // Input 95 starts at 575 and ends at 577, the last byte of the frame. A level of 0x1FFFC0
        // is stored as 1F FF C0.
        UBYTE* level = mFrames[frame].data() + 5 + 6 * input;
        level[0] = UBYTE(levels[frame] >> 16);
        level[1] = UBYTE(levels[frame] >> 8);
        level[2] = UBYTE(levels[frame]);
    }
}

ssize_t cLevelFrameBoardStandIn::Read(void* cookie, char* buffer, size_t size)
{
    cLevelFrameBoardStandIn& board = *static_cast<cLevelFrameBoardStandIn*>(cookie);
    std::lock_guard<std::mutex> guard(board.mLock);
    size_t given = 0;
    while (given < size)
    {
        const std::vector<UBYTE>& frame = board.mFrames[board.mFrame];
        // Copies no further than the end of the current frame; the loop then goes on with the
        // other one.
        const size_t part = std::min(size - given, kFrameLength - board.mPosition);
        memcpy(buffer + given, frame.data() + board.mPosition, part);
        given += part;
        board.mPosition += part;
        if (board.mPosition == kFrameLength)
        {
            board.mPosition = 0;
            board.mFrame = 1 - board.mFrame;
            ++board.mFramesRead;
        }
    }
    return ssize_t(given);
}

ssize_t cLevelFrameBoardStandIn::Write(void*, const char*, size_t size)
{
    return ssize_t(size);
}
