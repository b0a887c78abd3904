#pragma once

// One filter of a driver's filter table, as the wire codes it: gain (0x8000 is
// 0 dB), frequency code, Q in 8.8 fixed point, and the CalculateFXPEQCoeffs
// type. Drivers keep their tables process-wide, shared by every slot running
// the program, and touch them on the syscall thread only.
#include "JVFXSystem/CPPHostCode/Manager/FXBiquadFunctions.h"
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <cstddef>

struct sFXPEQEntry
{
    UWORD mGain;
    UWORD mFrequency;
    UWORD mQ;
    UWORD mUnused;
    ULONG mType;
};

// The entry's biquad: gain limited to +-15 dB, Q / 256, frequency from its code.
sFXBiquad CalculatePEQEntryBiquad(const sFXPEQEntry& entry);

// A Butterworth low-pass (or high-pass) at a frequency code, unity gain.
sFXBiquad ButterworthPassBiquad(UWORD code, bool lowPass);

struct sFXDriverData;

// The table entry's five biquad words (b2, b1, b0, a2, a1); false with the
// driver's trace when index lies outside the table of count entries.
bool PEQEntryBiquadWords(const sFXPEQEntry* table, UWORD count, UWORD index, const char* driver, ULONG* words);

// A driver's process-wide filter table and the contents it starts from, which
// Reset brings back (as in a fresh process).
template <UWORD tCount>
class cFXPEQTable
{
public:
    constexpr explicit cFXPEQTable(const std::array<sFXPEQEntry, tCount>& initial)
        : mInitial(initial), mValues(initial)
    {
    }

    sFXPEQEntry& operator[](UWORD index) { return mValues[index]; }
    // An index outside the table reads the first entry.
    const sFXPEQEntry& Entry(UWORD index) const { return mValues[index < tCount ? index : 0]; }
    void Reset() { mValues = mInitial; }
    bool BiquadWords(UWORD index, const char* driver, ULONG* words) const
    {
        return PEQEntryBiquadWords(mValues.data(), tCount, index, driver, words);
    }

private:
    std::array<sFXPEQEntry, tCount> mInitial;
    std::array<sFXPEQEntry, tCount> mValues;
};

// One tick of an input filter's sweep: the slot's frequency ramp moves
// toward target over frames ticks, the manager offering the parameter every
// tick meanwhile; once it arrives the parameter is settled and the slot may
// idle. The frequency reached.
UWORD StepFrequencyRamp(sFXDriverData& data, eJVFXParameterType type, UWORD target, UWORD frames);

// One tick of the input high-pass sweep: the entry's frequency moves toward
// the parameter's value over frames ticks, the parameter is settled once it
// arrives, and the entry's biquad goes to each address on core 0.
void RampPEQEntryFrequency(sFXDriverData& data, eJVFXParameterType type, UWORD frames, sFXPEQEntry& entry,
                           const ULONG* addresses, size_t count);

// Five biquad words as they stand (b2, b1, b0, a2, a1), for a driver whose
// filters are fixed words rather than computed.
void WriteFXBiquadWords(const sFXDriverData& data, UBYTE core, ULONG address, const ULONG (&words)[5]);
