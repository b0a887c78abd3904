#pragma once

// The two tap delays' voice lengths in samples, from milliseconds or from the
// left voice's tempo and a note per voice. Pure; any thread.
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
