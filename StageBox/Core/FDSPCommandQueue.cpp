/*
 * Stores writes in order for the core to take off the front, and tracks the greatest length
 * reached. A block is stored as consecutive commands, of which the first carries the length and
 * the group mark. The locking methods use the owner's mutex, so the owner must not be null and
 * must outlive the queue.
 */
#include "StageBox/Core/FDSPCommandQueue.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FDSP.h"

#include <algorithm>

using FPGAControlBus::sAddressDataBlockPair;
using FPGAControlBus::sAddressDataPair;

cFDSPCommandQueue::cFDSPCommandQueue(ULONG capacity, bool option, cFDSP* owner)
    : mCapacity(capacity), mOption(option), mOwner(owner)
{
}

// Asked again at each add, so a change of the device's presence affects later commands; those
// already stored stay.
bool cFDSPCommandQueue::Keeps() const
{
    return mOwner != nullptr && mOwner->KeepsQueuedCommands();
}

void cFDSPCommandQueue::NoteLength()
{
    mLongestSeen = std::max(mLongestSeen, ULONG(mCommands.size()));
}

void cFDSPCommandQueue::Add(const sAddressDataPair& pair, UBYTE bytesPerWord, UWORD blockLength, bool group,
                            bool secondFlag)
{
    std::lock_guard<std::recursive_mutex> guard(mOwner->GetLock());
    // Tested before Keeps, so a queue of capacity 0 traces even without a device.
    if (mCommands.size() >= mCapacity)
    {
        DEBUG_ERR_TRACE("Command queue full with %d entries.", int(mCapacity));
        NoteLength();
        return;
    }
    if (Keeps())
    {
        FDSP::sCommand command;
        command.mPair = pair;
        command.mSecondFlag = secondFlag;
        command.mGroup = group;
        command.mBlockLength = blockLength;
        command.mBytesPerWord = bytesPerWord;
        mCommands.push_back(command);
    }
    NoteLength();
}

void cFDSPCommandQueue::AddBlock(const sAddressDataBlockPair& block, UBYTE bytesPerWord, UWORD blockLength,
                                 bool group, bool secondFlag)
{
    std::lock_guard<std::recursive_mutex> guard(mOwner->GetLock());
    // A block cut short would take later commands as its own words: it goes whole or not at all.
    bool fits = true;
    // Without a device nothing is stored, so the loop below tests an empty queue against the
    // capacity instead of adding up the words.
    const size_t stored = Keeps() ? mCommands.size() : 0;
    for (UWORD i = 0; i < block.mCount; ++i)
    {
        // With capacity 10 and 7 stored, a block of 5 fails at i = 3 and i = 4: two traces, and
        // none of its words is stored.
        if (stored + (Keeps() ? i : 0) >= mCapacity)
        {
            DEBUG_ERR_TRACE("Command queue full with %d entries.", int(mCapacity));
            fits = false;
        }
    }
    if (fits && Keeps() && block.mWords != nullptr)
    {
        for (UWORD i = 0; i < block.mCount; ++i)
        {
            FDSP::sCommand command;
            command.mPair.mData = block.mWords[i];
            command.mPair.mAddress = UWORD(block.mAddress + i);
            command.mSecondFlag = secondFlag;
            command.mGroup = group && i == 0;
            // If later words carried a length too, each would look like the start of another
            // block.
            command.mBlockLength = i == 0 ? blockLength : 0;
            command.mBytesPerWord = bytesPerWord;
            mCommands.push_back(command);
        }
    }
    NoteLength();
}

// The reference holds until the front is removed, so the core keeps its lock from here through
// Get; adding at the back of a deque leaves it valid.
const FDSP::sCommand& cFDSPCommandQueue::Peek() const
{
    return mCommands.front();
}

FDSP::sCommand cFDSPCommandQueue::Get()
{
    std::lock_guard<std::recursive_mutex> guard(mOwner->GetLock());
    if (mCommands.empty())
    {
        DEBUG_ERR_TRACE("Attempted to get item from empty queue.");
        return FDSP::sCommand();
    }
    FDSP::sCommand command = mCommands.front();
    mCommands.pop_front();
    return command;
}

bool cFDSPCommandQueue::IsEmpty() const
{
    std::lock_guard<std::recursive_mutex> guard(mOwner->GetLock());
    return mCommands.empty();
}

ULONG cFDSPCommandQueue::GetLength() const
{
    std::lock_guard<std::recursive_mutex> guard(mOwner->GetLock());
    return ULONG(mCommands.size());
}

ULONG cFDSPCommandQueue::GetLongestSeen() const
{
    std::lock_guard<std::recursive_mutex> guard(mOwner->GetLock());
    return mLongestSeen;
}

void cFDSPCommandQueue::ResetLongestSeen()
{
    std::lock_guard<std::recursive_mutex> guard(mOwner->GetLock());
    // Zero rather than the present length: with 40 commands waiting the mark reads 0 until the
    // next add, which raises it to 41.
    mLongestSeen = 0;
}
