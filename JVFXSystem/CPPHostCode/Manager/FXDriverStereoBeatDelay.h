#pragma once

// The driver of "Delay", a clean stereo delay whose voices are set in
// milliseconds or by tempo and note. It changes a length without a click:
// each voice has two taps, the new length goes into the silent tap, the taps
// cross over and the other tap follows, paced by the driver base's offset
// ramp over 35 ticks. Its filter table is process-wide, shared by every slot
// running the program. Static functions over the slot's driver data; syscall
// thread only; all writes to core 0.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVFXSystem/CPPHostCode/Manager/FXPEQEntry.h"
#include "JVNet/Core/Types.h"

struct sFXDriverData;

struct sFXDriverStereoBeatDelay
{
    static constexpr UWORD kPEQEntries = 8;

    static void StereoBeatDelayConstIni(sFXDriverData& data);
    static void ProcessStereoBeatDelayParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void StereoBeatDelayParamChanged(sFXDriverData& data);
    static void ProcessRegenAndWidth(sFXDriverData& data);
    static void UpdateStereoBeatDelayFilters(sFXDriverData& data);
    static void ProcessHPFParam(sFXDriverData& data);
    // The biquad words of a table entry, b2, b1, b0, a2, a1; an index outside the table is traced
    // and fills nothing.
    static bool CalculateSTBDBiquad(sFXDriverData& data, UWORD index, ULONG* words);

    static const sFXPEQEntry& PEQEntry(UWORD index);
    static void ResetPEQValues();
    // The damping shelf's gain in dB of a "DlyDampSlpe" value: -k dB for 0x8000 + 16 k.
    static double ShelfGain(UWORD slopeValue);
    // trunc(10^(dB / 20) * 2^28).
    static ULONG DecibelWord(int decibels);
};
