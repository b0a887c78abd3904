#pragma once

// The bounded first-in first-out queue of an FDSP core's writes, emptied by
// the core's transactions. It keeps commands only while its core reaches a
// device: with none (the editor) every add ends after the capacity check, so
// the FX parameter traffic goes nowhere. No start cycle of this system drains
// it: whoever gives the core a device calls DoNextTransaction. Owned by its
// core and guarded by the core's recursive lock, which every operation takes.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FDSPTypes.h"

#include <deque>

class cFDSP;

class cFDSPCommandQueue
{
public:
    cFDSPCommandQueue(ULONG capacity, bool option, cFDSP* owner);

    cFDSPCommandQueue(const cFDSPCommandQueue&) = delete;
    cFDSPCommandQueue& operator=(const cFDSPCommandQueue&) = delete;

    // A full queue traces "Command queue full with %d entries." and drops the command.
    void Add(const FPGAControlBus::sAddressDataPair& pair, UBYTE bytesPerWord, UWORD blockLength, bool group,
             bool secondFlag);
    // One command per word, the first carrying blockLength; a block that does not fit whole is
    // dropped whole, with the trace for each word that found no room.
    void AddBlock(const FPGAControlBus::sAddressDataBlockPair& block, UBYTE bytesPerWord, UWORD blockLength,
                  bool group, bool secondFlag);

    // Only on a queue that is not empty.
    const FDSP::sCommand& Peek() const;
    // The first command; an empty queue traces and answers a default command.
    FDSP::sCommand Get();
    bool IsEmpty() const;
    ULONG GetLength() const;

    ULONG GetLongestSeen() const;
    void ResetLongestSeen();
    ULONG GetCapacity() const { return mCapacity; }
    bool GetOption() const { return mOption; }

private:
    // Whether the owner's commands are kept at all.
    bool Keeps() const;
    void NoteLength();

    ULONG mCapacity;
    bool mOption;
    cFDSP* mOwner;
    ULONG mLongestSeen = 0;
    std::deque<FDSP::sCommand> mCommands;
};
