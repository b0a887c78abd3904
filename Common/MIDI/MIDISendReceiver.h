#pragma once

// A byte transport for MIDI: what a MIDI manager reads on its ticks and writes
// its messages to. Both operations are called on the syscall thread; an
// implementation guards its buffers against its own thread (a socket's).
#include "JVNet/Core/Types.h"

class cAbstractMIDISendReceiver
{
public:
    // The most GetData ever hands over at once.
    static constexpr UWORD kMaximumRead = 1024;

    virtual ~cAbstractMIDISendReceiver() = default;

    // Copies up to kMaximumRead received bytes into destination; their count.
    virtual UWORD GetData(UBYTE* destination) = 0;
    // Queues bytes for sending.
    virtual void SendData(const UBYTE* data, UWORD length) = 0;
};
