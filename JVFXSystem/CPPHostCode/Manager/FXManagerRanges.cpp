// The range rules of cFXManager: each stored value inside its type's range,
// and the rules that tie slots of one program together.
#include "AES-Standards/GainConvert.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXTapUtility.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace
{
constexpr eJVFXParameterType kAttack = eJVFXParameterType(41);
constexpr eJVFXParameterType kHold = eJVFXParameterType(42);
constexpr eJVFXParameterType kRelease = eJVFXParameterType(43);
constexpr int kGatedVerbTotalMs = 500;

constexpr eJVFXParameterType kCrossover0 = eJVFXParameterType(100);
constexpr eJVFXParameterType kCrossover1 = eJVFXParameterType(101);
constexpr eJVFXParameterType kCrossover2 = eJVFXParameterType(102);
constexpr double kCrossoverRatio = 2.414;
// Slightly less than 1 / 2.414 (the product is 0.9994), so when a neighbour is pushed up to f *
// 2.414 and f is then held to 0.414 of it, f itself drops a little: 1000 Hz pushes the neighbour
// to 2414 Hz and comes back as 999.4 Hz.
constexpr double kCrossoverInverse = 0.414;
constexpr double kCrossoverMinHz = 19.998662303047375;
constexpr double kCrossoverMaxHz = 17999.056720802568;

// Step 7 in the encoding of OffsetSteps: 0x8000 + 16 * 7.
constexpr UWORD kQuarterNote = 0x8070;

// Steps lie 16 codes apart around a zero at 0x8000, so 500 becomes 0x9F40. Only -2048 to 2047 fit
// the 16-bit word; the cast wraps a step outside that.
UWORD OffsetSteps(int steps)
{
    return UWORD(0x8000 + 16 * steps);
}

// Accepts each code less than one full step from 0x8000, so a value slightly off the exact zero
// still counts as off.
bool IsSwitchOff(UWORD value)
{
    return value >= 0x7FF1 && value <= 0x800F;
}
} // namespace

UBYTE cFXManager::StatusSlotOf(eJVFXParameterType type, eJVFXParameterSubType subType) const
{
    return cFXProgramDefine::GetParameterIndex(StatusProgram(), type, subType);
}

// Does no bounds check of its own: the slot must have passed the guard in ForceParameterIntoRange.
// The value is a reference into the status, and true means that it was altered.
bool cFXManager::ClampToType(UBYTE slot)
{
    const sJVFXParameterType& descriptor = cFXProgramDefine::GetParameterType(StatusProgram(), slot);
    UWORD& value = StatusValue(slot);
    const UWORD limited = std::min(std::max(value, descriptor.mMinimum), descriptor.mMaximum);
    if (limited == value)
    {
        return false;
    }
    value = limited;
    return true;
}

bool cFXManager::ForceParameterIntoRange(UBYTE slot)
{
    if (slot >= kJVFXSlotsPerProgram || mStatus.mValues == nullptr)
    {
        return false;
    }
    // The type's limits come first, because the program rules compute from the stored value. The
    // result speaks for the slot being set; neighbours that a rule moves are marked and announced
    // on the spot.
    const bool clamped = ClampToType(slot);
    switch (StatusProgram())
    {
    case JVFX_GATED_VERB:
        return ApplyGatedVerbTotal(slot, clamped);
    case JVFX_MULTIBAND_COMP_4:
    case JVFX_MULTIBAND_COMP_3:
        return ApplyCrossovers(slot, clamped);
    case JVFX_BUCKET_BRIGADE:
    case JVFX_STEREO_BEAT_DELAY:
        return ApplyTapDelayNotes(slot, clamped);
    default:
        return clamped;
    }
}

// Attack, hold and release together last at most 500 ms; the slot being set gives way.
bool cFXManager::ApplyGatedVerbTotal(UBYTE slot, bool clamped)
{
    const eJVFXParameterType type = cFXProgramDefine::GetFXParameter(StatusProgram(), slot).mType;
    if (type != kAttack && type != kHold && type != kRelease)
    {
        return clamped;
    }
    auto ms = [this](eJVFXParameterType part) {
        return cFXProgramDefine::GetOffsetSteps(StatusValue(StatusSlotOf(part, JVFX_SUB_TYPE_NONE)));
    };
    // With attack 100, hold 200 and release 300 the excess is 100: setting release stores 200,
    // setting hold stores 100.
    const int excess = ms(kAttack) + ms(kHold) + ms(kRelease) - kGatedVerbTotalMs;
    const int own = cFXProgramDefine::GetOffsetSteps(StatusValue(slot));
    // The other two alone already exceed 500 ms, so no shortening of this slot could absorb the
    // excess; it goes to zero and the others stay as they are.
    if (own < excess)
    {
        StatusValue(slot) = OffsetSteps(0);
        DEBUG_ERR_TRACE("%s exceeding Gated Verb Total", cFXProgramDefine::GetParameterType(type).mName);
        DEBUG_ERR_TRACE("(Atk=%d Hld=%d Rel=%d ) time of 500ms. Release and hold may have been truncated",
                        ms(kAttack), ms(kHold), ms(kRelease));
        return true;
    }
    if (excess > 0)
    {
        StatusValue(slot) = OffsetSteps(own - excess);
        return true;
    }
    return clamped;
}

// Serves the slots next to the one being set, whose change the rule's return value does not
// report. The value is stored before the others are informed, so that they find the new one.
void cFXManager::StoreNeighbour(UBYTE slot, double oldHz, double newHz)
{
    // Two frequencies can share one code, so the codes are compared as well; an unchanged
    // neighbour is neither marked nor announced.
    const UWORD code = FreqToUWORD(newHz);
    if (newHz == oldHz || code == StatusValue(slot))
    {
        return;
    }
    StatusValue(slot) = code;
    MarkChanged(slot);
    InformOtherObjectsOfNewFXParameterSetting(slot);
}

// Each crossover stays at least 2.414 times the one below it, within the band limits.
bool cFXManager::ApplyCrossovers(UBYTE slot, bool clamped)
{
    const eJVFXProgramType program = StatusProgram();
    const eJVFXParameterType type = cFXProgramDefine::GetFXParameter(program, slot).mType;
    const bool fourBands = program == JVFX_MULTIBAND_COMP_4;
    if (type != kCrossover0 && type != kCrossover1 && !(fourBands && type == kCrossover2))
    {
        return clamped;
    }
    const UBYTE slot0 = StatusSlotOf(kCrossover0, JVFX_SUB_TYPE_NONE);
    const UBYTE slot1 = StatusSlotOf(kCrossover1, JVFX_SUB_TYPE_NONE);
    // With three bands slot 2 repeats slot 1, which gives f2 a valid slot to read; the branches
    // that use f2 require four bands.
    const UBYTE slot2 = fourBands ? StatusSlotOf(kCrossover2, JVFX_SUB_TYPE_NONE) : slot1;
    const double f = UWORDToFreq(StatusValue(slot));
    const double f0 = UWORDToFreq(StatusValue(slot0));
    const double f1 = UWORDToFreq(StatusValue(slot1));
    const double f2 = UWORDToFreq(StatusValue(slot2));
    double r = f;
    // Pushes upwards, then works back down from the upper limit. In four bands, 5000 Hz asks for
    // 12070 and 29137 Hz; the top one stops at 17999 Hz, which holds crossover 1 to 7451.6 Hz and
    // this one to 3085 Hz.
    if (type == kCrossover0 && f1 < f * kCrossoverRatio)
    {
        double new1 = std::min(f * kCrossoverRatio, kCrossoverMaxHz);
        if (fourBands && f2 < new1 * kCrossoverRatio)
        {
            const double new2 = std::min(new1 * kCrossoverRatio, kCrossoverMaxHz);
            new1 = std::min(new1, new2 * kCrossoverInverse);
            StoreNeighbour(slot2, f2, new2);
        }
        r = std::min(f, new1 * kCrossoverInverse);
        StoreNeighbour(slot1, f1, new1);
    }
    else if (type == kCrossover1 && f0 > f * kCrossoverInverse)
    {
        const double new0 = std::max(f * kCrossoverInverse, kCrossoverMinHz);
        r = std::max(f, new0 * kCrossoverRatio);
        StoreNeighbour(slot0, f0, new0);
    }
    else if (type == kCrossover1 && fourBands && f2 < f * kCrossoverRatio)
    {
        const double new2 = std::min(f * kCrossoverRatio, kCrossoverMaxHz);
        r = std::min(f, new2 * kCrossoverInverse);
        StoreNeighbour(slot2, f2, new2);
    }
    else if (type == kCrossover2 && f1 > f * kCrossoverInverse)
    {
        double new1 = std::max(f * kCrossoverInverse, kCrossoverMinHz);
        if (f0 > new1 * kCrossoverInverse)
        {
            const double new0 = std::max(new1 * kCrossoverInverse, kCrossoverMinHz);
            new1 = std::max(new1, new0 * kCrossoverRatio);
            StoreNeighbour(slot0, f0, new0);
        }
        r = std::max(f, new1 * kCrossoverRatio);
        StoreNeighbour(slot1, f1, new1);
    }
    const UWORD code = FreqToUWORD(r);
    // A correction too small to change the code is not reported as a change.
    if (r != f && code != StatusValue(slot))
    {
        StatusValue(slot) = code;
        return true;
    }
    return clamped;
}

void cFXManager::LimitNoteAndInform(UBYTE slot, int limit)
{
    if (cFXProgramDefine::GetOffsetSteps(StatusValue(slot)) > limit)
    {
        StatusValue(slot) = OffsetSteps(limit);
        MarkChanged(slot);
        InformOtherObjectsOfNewFXParameterSetting(slot);
    }
}

// Notes stay playable at the left delay's tempo; the milliseconds mode puts both notes on the quarter.
bool cFXManager::ApplyTapDelayNotes(UBYTE slot, bool clamped)
{
    const eJVFXProgramType program = StatusProgram();
    const sFXTapDelayTypes* types = FindTapDelayTypes(program);
    const sJVFXCCParameter parameter = cFXProgramDefine::GetFXParameter(program, slot);
    if (types == nullptr)
    {
        return clamped;
    }
    const UBYTE leftNote = StatusSlotOf(types->mNote, types->mLeft);
    const UBYTE rightNote = StatusSlotOf(types->mNote, types->mRight);
    // Read at each call from the left delay's stored value, so a delay just set or clamped already
    // counts. The right delay has no part in the limit.
    auto noteLimit = [&]() {
        const UWORD leftMs = StatusValue(StatusSlotOf(types->mDelay, types->mLeft));
        return int(cFXTapUtility::GetMaximumNoteForBPM(cFXTapUtility::MsToBPMQuaterNote(leftMs)));
    };
    // A new left delay can lower the limit under notes that were valid before, so both are checked
    // again; the delay itself is not altered by this.
    if (parameter.mType == types->mDelay && parameter.mSubType == types->mLeft)
    {
        const int limit = noteLimit();
        LimitNoteAndInform(leftNote, limit);
        LimitNoteAndInform(rightNote, limit);
        return clamped;
    }
    // The note is the slot being set here, so the return value reports the change instead of
    // MarkChanged.
    if (parameter.mType == types->mNote)
    {
        const int limit = noteLimit();
        if (cFXProgramDefine::GetOffsetSteps(StatusValue(slot)) > limit)
        {
            StatusValue(slot) = OffsetSteps(limit);
            return true;
        }
        return clamped;
    }
    if (parameter.mType == types->mMode && IsSwitchOff(StatusValue(slot)))
    {
        for (UBYTE note : {leftNote, rightNote})
        {
            if (StatusValue(note) != kQuarterNote)
            {
                StatusValue(note) = kQuarterNote;
                MarkChanged(note);
                InformOtherObjectsOfNewFXParameterSetting(note);
            }
        }
    }
    return clamped;
}
