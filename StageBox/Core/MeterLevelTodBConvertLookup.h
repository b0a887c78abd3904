#pragma once

// The level in 1/256 dB of a meter reading, from a table of 16384 entries
// (entry i is the level of i / 16384 of full scale) built once. The audio
// core makes the one instance and sets gMeterTodBLookup to it; the meter
// sources and the automatic mic mixer read through that pointer. The table
// never changes after construction, so any thread may read it without a
// lock; the pointer is set and cleared by the audio core's thread while no
// reader runs (under the message-poll lock).
#include "JVNet/Core/Types.h"

#include <array>

class cMeterLevelTodBConvertLookup
{
public:
    static constexpr int kNumberOfEntries = 16384;
    static constexpr SWORD kSilence = -32767;

    cMeterLevelTodBConvertLookup();
    // Clears gMeterTodBLookup when it points here, so no reader finds a freed table.
    ~cMeterLevelTodBConvertLookup();

    cMeterLevelTodBConvertLookup(const cMeterLevelTodBConvertLookup&) = delete;
    cMeterLevelTodBConvertLookup& operator=(const cMeterLevelTodBConvertLookup&) = delete;

    // A reading of 0 to 0x7FFF (its lowest bit dropped); 0 (full scale) above.
    SWORD GetdBFromMeter(ULONG value) const;
    SWORD GetEntry(int index) const { return mTable[index]; }

private:
    std::array<SWORD, kNumberOfEntries> mTable;
};

extern cMeterLevelTodBConvertLookup* gMeterTodBLookup;
