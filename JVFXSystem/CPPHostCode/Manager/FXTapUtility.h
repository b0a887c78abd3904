#pragma once

// Tempo, note and sample arithmetic of the two tap-delay programs ("Bucket
// Brigade" and "Delay"), and the free functions that name their global-tempo
// slots. The FX DSP runs at 96 kHz: a millisecond is 96 samples. Pure and
// static: the FX manager, the delay drivers and the touch screen call it on
// any thread.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVNet/Core/Types.h"

class cFXTapUtility
{
public:
    // Sixteenth triplet (0) to dotted whole (14); a note parameter holds 0x8000 + 16 * note.
    enum eFXTapNote : SLONG
    {
        NOTE_QUARTER = 7,
        NOTE_LAST = 14,
    };

    static constexpr UWORD kBPMMin = 23;
    static constexpr UWORD kBPMMax = 12000;
    static constexpr UWORD kMsMin = 5;
    static constexpr UWORD kMsMax = 2700;
    static constexpr SWORD kMeterOnThreshold = -1536;

    cFXTapUtility() = delete;

    static bool HasTapDelayParameter(eJVFXProgramType program);
    static bool HasTapDelayMeterParameter(eJVFXProgramType program);
    static SWORD GetTapDelayMeterOnThreshold(eJVFXProgramType program);
    static SWORD GetGlobalTapMeterOnThreshold();
    // False for other programs; else whether the switch value is off its minimum (0x8000).
    static bool IsTapDelayLinked(eJVFXProgramType program, UWORD value);
    static bool IsTapDelayLockedToGlobal(eJVFXProgramType program, UWORD value);
    static bool IsTapDelayInBPMMode(eJVFXProgramType program, UWORD value);
    static UWORD GetTapDelayParameterMin(eJVFXProgramType program, bool left);
    static UWORD GetTapDelayParameterMax(eJVFXProgramType program, bool left);
    static SLONG GetTapDelayParameterFormat(eJVFXProgramType program, bool left);
    static UWORD GetTapDelayLinkedParameterMin(eJVFXProgramType program);
    static UWORD GetTapDelayLinkedParameterMax(eJVFXProgramType program);

    static ULONG MsToSamples(double ms);
    static double SamplesToMs(ULONG samples);
    // A note above 14 is traced and counts as a quarter note.
    static double BPMToMs(UWORD bpm, eFXTapNote note);
    static ULONG BPMToSamples(UWORD bpm, eFXTapNote note);
    // The quarter-note tempo of a delay, limited to 23..12000.
    static UWORD MsToBPMQuaterNote(double ms);
    static UWORD SamplesToBPMQuaterNote(ULONG samples);
    static UWORD GetGlobalBPMMin() { return kBPMMin; }
    static UWORD GetGlobalBPMMax() { return kBPMMax; }
    static UWORD GetGlobalMsMin() { return kMsMin; }
    static UWORD GetGlobalMsMax() { return kMsMax; }
    // The longest note whose delay at the tempo stays within 2700 ms.
    static eFXTapNote GetMaximumNoteForBPM(UWORD bpm);
};

// The parameters of a tap-delay program by role; null for any other program.
struct sFXTapDelayTypes
{
    eJVFXProgramType mProgram;
    eJVFXParameterType mDelay;
    eJVFXParameterType mNote;
    eJVFXParameterType mLink;
    eJVFXParameterType mMode;
    eJVFXParameterSubType mLeft;
    eJVFXParameterSubType mRight;
};
const sFXTapDelayTypes* FindTapDelayTypes(eJVFXProgramType program);
constexpr eJVFXParameterType kFXLockGlobalType = eJVFXParameterType(117);

bool HasGlobalLockParameter(eJVFXProgramType program);
bool HasGlobalMsLeftParameter(eJVFXProgramType program);
bool HasGlobalMsRightParameter(eJVFXProgramType program);
UBYTE GetGlobalMsLeftParameterIndex(eJVFXProgramType program);
UBYTE GetGlobalMsRightParameterIndex(eJVFXProgramType program);
UWORD GetGlobalMsParameterMin(eJVFXProgramType program);
UWORD GetGlobalMsParameterMax(eJVFXProgramType program);
