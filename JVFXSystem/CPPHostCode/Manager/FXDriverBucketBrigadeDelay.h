#pragma once

// The driver of "Bucket Brigade", a stereo delay with two voices set in
// milliseconds or by tempo and note, regeneration, width, an input high-pass
// that sweeps over ticks with the slot's frequency ramp, an input low-pass,
// two damping filters whose character the "EQ Mode" switches choose, and a
// distortion mode. Its filter table is process-wide: every slot running the
// program shares it. Static functions over the slot's driver data; syscall
// thread only; all writes to core 0.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVFXSystem/CPPHostCode/Manager/FXPEQEntry.h"
#include "JVNet/Core/Types.h"

struct sFXDriverData;

struct sFXDriverBucketBrigadeDelay
{
    static constexpr UWORD kPEQEntries = 8;

    static void BBDelayConstIni(sFXDriverData& data);
    static void ProcessBBDelayParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void BBDelayParamChanged(sFXDriverData& data);
    static void ProcessHPFParam(sFXDriverData& data);
    // The biquad words of a table entry, b2, b1, b0, a2, a1; an index outside the table is traced
    // and fills nothing.
    static bool CalculateBBDBiquad(sFXDriverData& data, UWORD index, ULONG* words);

    // The shared filter table, for tests and tools that look at it.
    static const sFXPEQEntry& PEQEntry(UWORD index);
    // Back to the table's starting contents (a fresh process).
    static void ResetPEQValues();
};
