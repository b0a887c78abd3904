#pragma once

// The two tap delays' voice lengths in samples, from milliseconds or from the
// left voice's tempo and a note per voice (pure; any thread), and the write of
// one length to its delay word (the driver's thread).
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVFXSystem/CPPHostCode/Manager/FXTapUtility.h"

struct sFXDelayLengths
{
    // The longest delay the delay memory holds: 2700 ms.
    static constexpr ULONG kMaxSamples = 259200;

    ULONG mLeft;
    ULONG mRight;
};

inline sFXDelayLengths FXDelayLengths(UWORD leftMs, UWORD rightMs, int leftNote, int rightNote, bool tempo,
                                      bool linked)
{
    sFXDelayLengths lengths{cFXTapUtility::MsToSamples(leftMs), cFXTapUtility::MsToSamples(rightMs)};
    if (tempo)
    {
        // Both voices take the left voice's time as a quarter note.
        const UWORD bpm = cFXTapUtility::MsToBPMQuaterNote(leftMs);
        lengths.mLeft = cFXTapUtility::BPMToSamples(bpm, cFXTapUtility::eFXTapNote(leftNote));
        lengths.mRight = cFXTapUtility::BPMToSamples(bpm, cFXTapUtility::eFXTapNote(rightNote));
    }
    if (linked)
    {
        lengths.mRight = lengths.mLeft;
    }
    return lengths;
}

// A voice's length into its delay word on core 0, unless it is longer than the
// delay memory: then the word keeps the length it had.
inline void WriteFXDelayLength(const cFXManagerDriverBase& base, ULONG address, ULONG samples)
{
    if (samples <= sFXDelayLengths::kMaxSamples)
    {
        base.WriteCoef(0, address, 16 * samples, true, false);
    }
}
