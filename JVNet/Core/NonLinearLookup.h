#pragma once

#include "JVNet/Core/Types.h"

// Turns a 16-bit value into a position on a non-linear scale by searching an
// ascending table of thresholds. The table belongs to the caller and must
// outlive the lookup; the lookup itself is a pointer and a byte, copied freely
// and read from any thread, since nothing in it changes after construction.
class cNonLinearLookup
{
public:
    // The table holds lastIndex + 1 thresholds.
    constexpr cNonLinearLookup(const UWORD* table, UBYTE lastIndex) : mTable(table), mLastIndex(lastIndex) {}

    // The smallest position whose threshold is at or above the value, or the
    // last position once the value reaches the last threshold.
    UBYTE GetIndex(UWORD value) const;
    UBYTE GetLastIndex() const { return mLastIndex; }
    // The threshold at index, which the caller keeps within 0..GetLastIndex().
    UWORD GetEntry(UBYTE index) const { return mTable[index]; }

    // Reports every pair of neighbours that does not rise.
    void Diagnose() const;

protected:
    const UWORD* mTable;
    UBYTE mLastIndex;
};
