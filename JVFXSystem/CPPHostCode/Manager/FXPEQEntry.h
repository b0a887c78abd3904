#pragma once

// One filter of a driver's filter table, as the wire codes it: gain (0x8000 is
// 0 dB), frequency code, Q in 8.8 fixed point, and the CalculateFXPEQCoeffs
// type. Drivers keep their tables process-wide, shared by every slot running
// the program, and touch them on the syscall thread only.
#include "JVFXSystem/CPPHostCode/Manager/FXBiquadFunctions.h"
#include "JVNet/Core/Types.h"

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

struct sFXDriverData;

// Five biquad words as they stand (b2, b1, b0, a2, a1), for a driver whose
// filters are fixed words rather than computed.
void WriteFXBiquadWords(const sFXDriverData& data, UBYTE core, ULONG address, const ULONG (&words)[5]);
