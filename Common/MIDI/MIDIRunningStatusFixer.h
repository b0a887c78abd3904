#pragma once

// Rewrites a MIDI byte stream so that every channel message carries its own
// status byte: a message sent under running status gets the status written
// again in front of it. Real-time bytes pass anywhere without breaking the
// running status; system-exclusive and system-common bytes end it. The state
// lasts from call to call, so a stream may come in pieces of any size. Owned
// by its user and called from one thread at a time; no lock.
#include "JVNet/Core/Types.h"

#include <vector>

class cMIDIRunningStatusFixer
{
public:
    // output becomes input with the status bytes added; at most twice input's length.
    void FixRunningStatus(const std::vector<UBYTE>& input, std::vector<UBYTE>& output);
    static bool IsSystemRealTime(UBYTE byte) { return byte >= 0xF8; }

private:
    void FixByte(UBYTE byte, std::vector<UBYTE>& output);
    void EndRunningStatus(bool insideSystemExclusive);

    UBYTE mRunningStatus = 0;
    SLONG mDataBytesPerMessage = -1;
    SLONG mDataBytesSinceStatus = 0;
    bool mInsideSystemExclusive = false;
};
