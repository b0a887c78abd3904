/*
 * Converts between tempo, note length, milliseconds and samples, and answers which parameters a
 * tap-delay program uses. The program queries all rest on one lookup, FindTapDelayTypes, whose
 * null result becomes false, 0 or a neutral format for other programs. The conversions go through
 * milliseconds: a tempo and note give a delay, which is then scaled to samples, and the way back
 * yields a quarter-note tempo. Nothing here changes after start-up, as the tables are constants
 * and no call leaves state behind.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXTapUtility.h"

#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/Trace.h"

namespace
{
// A note's duration in quarter-note beats is mLength * mKind: the plain length times the triplet,
// plain (1.0) or dotted (1.5) factor.
struct sNoteFactors
{
    double mLength;
    double mKind;
};
// The triplet factor is kept as the tempo tables have always had it, not 2/3.
constexpr double kTriplet = 0.6666666666;
constexpr sNoteFactors kNotes[cFXTapUtility::NOTE_LAST + 1] = {
    {0.25, kTriplet}, {0.25, 1.0}, {0.5, kTriplet}, {0.25, 1.5}, {0.5, 1.0},
    {1.0, kTriplet},  {0.5, 1.5},  {1.0, 1.0},      {2.0, kTriplet}, {1.0, 1.5},
    {2.0, 1.0},       {4.0, kTriplet}, {2.0, 1.5},  {4.0, 1.0},  {4.0, 1.5},
};
constexpr double kSamplesPerMs = 96.0;

sNoteFactors FactorsOf(cFXTapUtility::eFXTapNote note)
{
    // Both ends are tested because the enum's type is signed, and a note cast from a number may be
    // negative.
    if (note < 0 || note > cFXTapUtility::NOTE_LAST)
    {
        DEBUG_ERR_TRACE("Unhandled Note: %d", int(note));
        return {1.0, 1.0};
    }
    return kNotes[note];
}

// One row per program, in the field order of sFXTapDelayTypes. A row is all it takes for the
// queries below to treat a program as a tap delay.
constexpr sFXTapDelayTypes kTapDelayTypes[] = {
    {eJVFXProgramType(21), eJVFXParameterType(118), eJVFXParameterType(126), eJVFXParameterType(121),
     eJVFXParameterType(127), eJVFXParameterSubType(54), eJVFXParameterSubType(55)},
    {eJVFXProgramType(22), eJVFXParameterType(131), eJVFXParameterType(140), eJVFXParameterType(139),
     eJVFXParameterType(141), eJVFXParameterSubType(56), eJVFXParameterSubType(57)},
};

// Only exactly 0x8000 is off; 0x8001 and 0 both count as on.
bool IsSwitchOn(UWORD value)
{
    return value != 0x8000;
}
} // namespace

// The pointer refers to the constant table, so it stays valid and the caller must not delete it.
const sFXTapDelayTypes* FindTapDelayTypes(eJVFXProgramType program)
{
    for (const sFXTapDelayTypes& types : kTapDelayTypes)
    {
        if (types.mProgram == program)
        {
            return &types;
        }
    }
    return nullptr;
}

bool cFXTapUtility::HasTapDelayParameter(eJVFXProgramType program)
{
    return FindTapDelayTypes(program) != nullptr;
}

bool cFXTapUtility::HasTapDelayMeterParameter(eJVFXProgramType program)
{
    return HasTapDelayParameter(program);
}

SWORD cFXTapUtility::GetTapDelayMeterOnThreshold(eJVFXProgramType)
{
    return kMeterOnThreshold;
}

SWORD cFXTapUtility::GetGlobalTapMeterOnThreshold()
{
    return kMeterOnThreshold;
}

bool cFXTapUtility::IsTapDelayLinked(eJVFXProgramType program, UWORD value)
{
    return HasTapDelayParameter(program) && IsSwitchOn(value);
}

bool cFXTapUtility::IsTapDelayLockedToGlobal(eJVFXProgramType program, UWORD value)
{
    return HasTapDelayParameter(program) && IsSwitchOn(value);
}

bool cFXTapUtility::IsTapDelayInBPMMode(eJVFXProgramType program, UWORD value)
{
    return HasTapDelayParameter(program) && IsSwitchOn(value);
}

// The side is ignored: left and right are sub types of the same delay parameter and share its
// limits.
UWORD cFXTapUtility::GetTapDelayParameterMin(eJVFXProgramType program, bool)
{
    const sFXTapDelayTypes* types = FindTapDelayTypes(program);
    return types != nullptr ? cFXProgramDefine::GetParameterType(types->mDelay).mMinimum : 0;
}

UWORD cFXTapUtility::GetTapDelayParameterMax(eJVFXProgramType program, bool)
{
    const sFXTapDelayTypes* types = FindTapDelayTypes(program);
    return types != nullptr ? cFXProgramDefine::GetParameterType(types->mDelay).mMaximum : 0;
}

SLONG cFXTapUtility::GetTapDelayParameterFormat(eJVFXProgramType program, bool)
{
    const sFXTapDelayTypes* types = FindTapDelayTypes(program);
    // The fallback format is 1, not 0 as for the limits.
    return types != nullptr ? cFXProgramDefine::GetParameterType(types->mDelay).mFormat : 1;
}

UWORD cFXTapUtility::GetTapDelayLinkedParameterMin(eJVFXProgramType program)
{
    const sFXTapDelayTypes* types = FindTapDelayTypes(program);
    return types != nullptr ? cFXProgramDefine::GetParameterType(types->mLink).mMinimum : 0;
}

UWORD cFXTapUtility::GetTapDelayLinkedParameterMax(eJVFXProgramType program)
{
    const sFXTapDelayTypes* types = FindTapDelayTypes(program);
    return types != nullptr ? cFXProgramDefine::GetParameterType(types->mLink).mMaximum : 0;
}

ULONG cFXTapUtility::MsToSamples(double ms)
{
    // Fractions of a sample are cut off: 2.5 ms gives 240, 0.01 ms gives 0. Zero, negative and NaN
    // delays fail the comparison and give 0.
    return ms > 0.0 ? ULONG(ms * kSamplesPerMs) : 0;
}

double cFXTapUtility::SamplesToMs(ULONG samples)
{
    return samples / kSamplesPerMs;
}

double cFXTapUtility::BPMToMs(UWORD bpm, eFXTapNote note)
{
    const sNoteFactors factors = FactorsOf(note);
    // A tempo of 0 has no beat; it counts as the slowest tempo rather than dividing by zero.
    const double beat = 60000.0 / (bpm != 0 ? bpm : kBPMMin);
    // At 120 BPM a beat is 500 ms, so a dotted eighth (note 6) lasts 500 * 0.5 * 1.5 = 375 ms, or
    // 36000 samples.
    return beat * factors.mLength * factors.mKind;
}

ULONG cFXTapUtility::BPMToSamples(UWORD bpm, eFXTapNote note)
{
    return ULONG(BPMToMs(bpm, note) * kSamplesPerMs);
}

UWORD cFXTapUtility::MsToBPMQuaterNote(double ms)
{
    // Written as a negation so that NaN lands here too, along with zero and negative delays. They
    // get the highest tempo, as the shortest delays do.
    if (!(ms > 0.0))
    {
        return kBPMMax;
    }
    const double bpm = 60000.0 / ms;
    // Capped before the conversion to int, which a tiny delay would overflow. The fraction is cut
    // off: 500 ms gives 120, while 2700 ms gives 22 and is raised to 23.
    return cFXProgramDefine::RangeLimitValue(bpm > 65535.0 ? 65535 : int(bpm), kBPMMin, kBPMMax);
}

UWORD cFXTapUtility::SamplesToBPMQuaterNote(ULONG samples)
{
    return MsToBPMQuaterNote(samples / kSamplesPerMs);
}

cFXTapUtility::eFXTapNote cFXTapUtility::GetMaximumNoteForBPM(UWORD bpm)
{
    struct sLimit
    {
        UWORD mBelow;
        SLONG mNote;
    };
    // The first match wins, so the rows must stay in rising tempo order. At 133 BPM a dotted whole
    // would last about 2707 ms, so the answer is 13; at 134 it lasts about 2687 ms and NOTE_LAST
    // fits.
    constexpr sLimit kLimits[] = {{30, 7}, {34, 8}, {45, 9}, {60, 10}, {67, 11}, {89, 12}, {134, 13}};
    for (const sLimit& limit : kLimits)
    {
        if (bpm < limit.mBelow)
        {
            return eFXTapNote(limit.mNote);
        }
    }
    return NOTE_LAST;
}

bool HasGlobalLockParameter(eJVFXProgramType program)
{
    return FindTapDelayTypes(program) != nullptr;
}

bool HasGlobalMsLeftParameter(eJVFXProgramType program)
{
    return FindTapDelayTypes(program) != nullptr;
}

bool HasGlobalMsRightParameter(eJVFXProgramType program)
{
    return FindTapDelayTypes(program) != nullptr;
}

// The result is 0 for a program without a tap delay, so HasGlobalMsLeftParameter is what tells
// such a program apart.
UBYTE GetGlobalMsLeftParameterIndex(eJVFXProgramType program)
{
    const sFXTapDelayTypes* types = FindTapDelayTypes(program);
    return types != nullptr ? cFXProgramDefine::GetParameterIndex(program, types->mDelay, types->mLeft) : 0;
}

UBYTE GetGlobalMsRightParameterIndex(eJVFXProgramType program)
{
    const sFXTapDelayTypes* types = FindTapDelayTypes(program);
    return types != nullptr ? cFXProgramDefine::GetParameterIndex(program, types->mDelay, types->mRight) : 0;
}

// This is the range of the program's own delay parameter, not the fixed kMsMin to kMsMax.
UWORD GetGlobalMsParameterMin(eJVFXProgramType program)
{
    return cFXTapUtility::GetTapDelayParameterMin(program, true);
}

UWORD GetGlobalMsParameterMax(eJVFXProgramType program)
{
    return cFXTapUtility::GetTapDelayParameterMax(program, true);
}
