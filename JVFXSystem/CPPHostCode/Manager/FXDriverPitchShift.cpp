/*
 * Turns changed pitch-shift and rotary-speaker parameters into coefficient writes for the vocal
 * shift, and into plain acknowledgements for the doubler and the rotary speaker. A parameter
 * enters through a Process function, which checks its type number; the two pitch drivers then
 * share DispatchPitch to pick a handler. Handlers work from the slot's cFXManager and not from a
 * value passed in, and clear the change marks themselves, so one call can settle a whole group.
 * The vocal shift gets its constants and window from VocalShiftConstIni and its three shift words
 * from PitchShiftFactorChange.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverPitchShift.h"

#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVNet/Core/Trace.h"

#include <cmath>

namespace
{
constexpr eJVFXParameterType kCents = eJVFXParameterType(56);
constexpr eJVFXParameterType kSemitones = eJVFXParameterType(57);
constexpr eJVFXParameterType kOctave = eJVFXParameterType(58);
constexpr eJVFXParameterType kDelay = eJVFXParameterType(59);
constexpr eJVFXParameterType kLevel = eJVFXParameterType(60);
constexpr eJVFXParameterType kWidth = eJVFXParameterType(61);
constexpr eJVFXParameterType kLFOSpeed = eJVFXParameterType(62);
constexpr eJVFXParameterType kLFODepth = eJVFXParameterType(63);
constexpr eJVFXParameterType kLink = eJVFXParameterType(64);
constexpr eJVFXParameterType kModOn = eJVFXParameterType(65);
constexpr eJVFXParameterSubType kVoice1 = eJVFXParameterSubType(40);
constexpr eJVFXParameterSubType kVoice2 = eJVFXParameterSubType(41);
constexpr eJVFXParameterSubType kNone = JVFX_SUB_TYPE_NONE;
constexpr UBYTE kCore0 = 0;

// Addresses 76, 79 and 80 are absent because PitchShiftFactorChange derives them from the pitch
// parameters. The lowest address here, 65, follows directly on the window's last word at 64.
constexpr sFXCoefWord kVocalShiftWords[] = {
    {66, 0x0FEB851E}, {67, 352},        {65, 0x0FA5E353}, {68, 0x2D2D2D2D}, {69, 0x1E1E1E1E}, {70, 0x20000000},
    {71, 256},        {73, 0x4000},     {90, 0x6000},     {72, 0x2000},     {85, 0x04000000}, {74, 256},
    {77, 0x07FFFFF0}, {87, 0x8000},     {86, 0x20000},    {81, 32},         {82, 0x02AAAAAA}, {83, 0x05555555},
    {91, 0x0B333333}, {75, 0x2000},     {88, 1040},       {89, 16},         {84, 0x2000},
};
constexpr int kWindowWords = 64;

// The pitch parameters read together, in the order both twins read them.
struct sPitchRead
{
    eJVFXParameterType mType;
    eJVFXParameterSubType mSubType;
};
// ClearPitchGroup walks the same list for both drivers, so a pair added here is cleared by both
// but read by the doubler alone.
constexpr sPitchRead kDoublerReads[] = {
    {kCents, kVoice1},    {kSemitones, kVoice1}, {kOctave, kVoice1},   {kCents, kVoice2},
    {kSemitones, kVoice2}, {kOctave, kVoice2},   {kLink, kNone},       {kLFODepth, kVoice1},
    {kLFODepth, kVoice2}, {kModOn, kVoice1},     {kModOn, kVoice2},
};

void CheckVoice(eJVFXParameterSubType subType)
{
    // A wrong sub-type is reported and nothing more; the caller carries on.
    if (subType != kVoice1 && subType != kVoice2)
    {
        DEBUG_ERR_TRACE("unhandled ParameterSubType: %d", int(subType));
    }
}

// One voice's parameter acknowledged, read first where the program reads it; a sub-type that is no voice
// is traced.
void AcknowledgeVoice(sFXDriverData& data, eJVFXParameterType type, eJVFXParameterSubType subType, bool read)
{
    if (read)
    {
        (void)data.mFXManager->GetParameterValue(type, subType);
    }
    // The clear comes before the check, so it is requested even for a sub-type that is not a
    // voice.
    data.mFXManager->ClearParameterChanged(type, subType);
    CheckVoice(subType);
}

bool IsPitchType(int type)
{
    // These bounds have to match the lowest and highest type constants above. DispatchPitch relies
    // on them: a foreign type let through would land in its default case and recompute the pitch.
    if (type < 56 || type > 65)
    {
        DEBUG_ERR_TRACE("No pitch shift parameters handled: param type 0x%X", unsigned(type));
        return false;
    }
    return true;
}

void ClearPitchGroup(cFXManager& manager)
{
    for (const sPitchRead& read : kDoublerReads)
    {
        manager.ClearParameterChanged(read.mType, read.mSubType);
    }
}

// The pitch group's parameters to the driver's own handlers; types outside it are traced and dropped.
template <class tDriver>
void DispatchPitch(sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    const int type = int(parameter.mType);
    if (!IsPitchType(type))
    {
        return;
    }
    switch (type)
    {
    case 59:
        tDriver::PitchShiftDelayChange(data, parameter.mSubType);
        return;
    case 60:
        tDriver::PitchShiftLevelChange(data, parameter.mSubType);
        return;
    case 61:
        tDriver::PitchShiftOutputWidth(data);
        return;
    case 62:
        tDriver::PitchShiftLFOSpeedChange(data, parameter.mSubType);
        return;
    // Reached by 56, 57, 58, 63, 64 and 65: cents, semitones, octave, LFO depth, link and
    // modulation switch. They are handled as one group, so a change of several of them is settled
    // by a single call.
    default:
        tDriver::PitchShiftFactorChange(data);
        return;
    }
}
} // namespace

// ---------------------------------------------------------------- vocal shift

sFXDriverVocalShift::sShift sFXDriverVocalShift::Shift(int cents, int semitones, int octaves)
{
    // The sum is in cents and negated, so a shift upwards gives a ratio below zero: one octave up
    // is -1200, and 2^-1 - 1 = -0.5. No shift gives 0 in the three words.
    const SWORD tenths = SWORD(-1200 * octaves - 100 * semitones - cents);
    const double ratio = std::pow(2.0, tenths / 1200.0) - 1.0;
    const double shift = 8192.0 * ratio;
    // The cast truncates toward zero, so the fraction keeps the sign of the shift and stays
    // between -1 and 1. Rounding down instead would change both words for upward shifts.
    const SLONG whole = SLONG(shift);
    const float fraction = float(shift - double(whole));
    // One octave up: shift is -4096, so mWhole is -65536 (0xFFFF0000), mFraction is 0 and mFactor
    // is -131072 (0xFFFE0000). The whole part carries four empty low bits, while the fraction is
    // scaled by 2^28.
    return {ULONG(whole * 16), ULONG(SLONG(fraction * 268435456.0f)),
            ULONG(SLONG(shift / 8388607.0 * 268435456.0))};
}

ULONG sFXDriverVocalShift::WindowWord(int address)
{
    // The angle starts at pi and grows by pi / 65 a word: a raised-cosine rise.
    double angle = 3.141592654;
    // Address 1 makes no pass and stays at pi, giving the word 0; address 64 makes 63 passes. The
    // angle is summed step by step, and replacing that by one multiplication can alter the last
    // bits of a word.
    for (int k = 1; k < address; ++k)
    {
        angle += 0.048332194676923075;
    }
    // The cosine is mapped to 0..1, truncated at 23 bits and moved up four, so full height would
    // be 0x08000000. The last word, at address 64, reaches about 0.9977 of that.
    return ULONG(SLONG((std::cos(angle) + 1.0) * 0.5 * 8388608.0)) * 16;
}

void sFXDriverVocalShift::VocalShiftConstIni(sFXDriverData& data)
{
    const cFXManagerDriverBase& base = *data.mDriverBase;
    base.WriteCoefs(kCore0, kVocalShiftWords, true);
    // Addresses count from 1, matching WindowWord, whose result for 1 is the window's zero.
    for (int address = 1; address <= kWindowWords; ++address)
    {
        base.WriteCoef(kCore0, ULONG(address), WindowWord(address), false, false);
    }
}

void sFXDriverVocalShift::ProcessVocalShiftParameters(sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    DispatchPitch<sFXDriverVocalShift>(data, parameter);
}

void sFXDriverVocalShift::PitchShiftFactorChange(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    // Only voice 1 sets the shift; voice 2's pitch is read with the group and not used.
    const UWORD centsValue = manager.GetParameterValue(kCents, kVoice1);
    const int semitones = cFXProgramDefine::GetOffsetSteps(manager.GetParameterValue(kSemitones, kVoice1));
    const int octaves = cFXProgramDefine::GetOffsetSteps(manager.GetParameterValue(kOctave, kVoice1));
    // Clears the whole group after the three reads, including voice 2, link, depth and modulation.
    // A change in one of those therefore rewrites the same shift words and is then settled.
    ClearPitchGroup(manager);
    // Cents are stored with 0x8000 as zero: 0x8032 becomes 50 and 0x7FCE becomes -50. The 16-bit
    // subtraction followed by the signed cast is what yields the negative values.
    const sShift shift = Shift(SWORD(UWORD(centsValue - 0x8000)), semitones, octaves);
    const cFXManagerDriverBase& base = *data.mDriverBase;
    // The three words come from one Shift result and describe the same ratio, so they have to be
    // written together.
    base.WriteCoef(kCore0, 80, shift.mWhole, true, false);
    base.WriteCoef(kCore0, 79, shift.mFraction, true, false);
    base.WriteCoef(kCore0, 76, shift.mFactor, true, false);
}

void sFXDriverVocalShift::PitchShiftDelayChange(sFXDriverData& data, eJVFXParameterSubType subType)
{
    // Delay has no effect on the coefficients of this driver; the change is cleared without
    // reading the value.
    AcknowledgeVoice(data, kDelay, subType, false);
}

void sFXDriverVocalShift::PitchShiftLevelChange(sFXDriverData& data, eJVFXParameterSubType subType)
{
    AcknowledgeVoice(data, kLevel, subType, true);
}

void sFXDriverVocalShift::PitchShiftOutputWidth(sFXDriverData& data)
{
    data.mFXManager->ClearParameterChanged(kWidth, kNone);
}

void sFXDriverVocalShift::PitchShiftLFOSpeedChange(sFXDriverData& data, eJVFXParameterSubType subType)
{
    AcknowledgeVoice(data, kLFOSpeed, subType, false);
}

// ---------------------------------------------------------------- pitch doubler

void sFXDriverPitchDoubler::PitchDoublerConstIni(sFXDriverData&)
{
}

void sFXDriverPitchDoubler::ProcessPitchShiftParameters(sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    DispatchPitch<sFXDriverPitchDoubler>(data, parameter);
}

// Reads the eleven pairs in table order and discards the values, then clears them in a second
// pass, so no pair is cleared before the group has been read.
void sFXDriverPitchDoubler::PitchShiftFactorChange(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    for (const sPitchRead& read : kDoublerReads)
    {
        (void)manager.GetParameterValue(read.mType, read.mSubType);
    }
    ClearPitchGroup(manager);
}

void sFXDriverPitchDoubler::PitchShiftDelayChange(sFXDriverData& data, eJVFXParameterSubType subType)
{
    AcknowledgeVoice(data, kDelay, subType, false);
}

void sFXDriverPitchDoubler::PitchShiftLevelChange(sFXDriverData& data, eJVFXParameterSubType subType)
{
    AcknowledgeVoice(data, kLevel, subType, true);
}

void sFXDriverPitchDoubler::PitchShiftOutputWidth(sFXDriverData& data)
{
    (void)data.mFXManager->GetParameterValue(kWidth, kNone);
    data.mFXManager->ClearParameterChanged(kWidth, kNone);
}

void sFXDriverPitchDoubler::PitchShiftLFOSpeedChange(sFXDriverData& data, eJVFXParameterSubType subType)
{
    // Passes true where the vocal shift passes false: here the speed is read before it is cleared.
    AcknowledgeVoice(data, kLFOSpeed, subType, true);
}

// ---------------------------------------------------------------- rotary speaker

void sFXDriverRotarySpeaker::RotarySpeakerConstIni(sFXDriverData&)
{
}

void sFXDriverRotarySpeaker::ProcessRotarySpeakerParameters(sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    cFXManager& manager = *data.mFXManager;
    const int type = int(parameter.mType);
    // The parameter's sub-type is not looked at; reads and clears below go to the entry without a
    // sub-type.
    if (type < 72 || type > 83)
    {
        DEBUG_ERR_TRACE("No Rotary parameters handled: param type 0x%X", unsigned(type));
        return;
    }
    // Speed and motor stop travel together, as do the two drive controls.
    int group[2] = {type, 0};
    int count = 1;
    // Either member selects the pair in a fixed order: type 81 alone still reads and clears 72
    // first, then 81. Types 73 to 80 stay single with count 1.
    if (type == 72 || type == 81)
    {
        group[0] = 72;
        group[1] = 81;
        count = 2;
    }
    else if (type == 82 || type == 83)
    {
        group[0] = 82;
        group[1] = 83;
        count = 2;
    }
    for (int i = 0; i < count; ++i)
    {
        (void)manager.GetParameterValue(eJVFXParameterType(group[i]), kNone);
        // Clearing the partner too means that a change of both is settled by the first of the two
        // calls.
        manager.ClearParameterChanged(eJVFXParameterType(group[i]), kNone);
    }
}
