/*
 * Drives a two-voice delay by turning parameter changes into coefficients of core 0. Loading
 * writes the filters and constants, and later each changed parameter is sent to the handler of its
 * group, which reads the whole group again and writes all its words. Delay times change without a
 * jump through two tap sets: the silent one takes the new lengths, then sounds while the other is
 * updated. That takes several calls, and the change flags stay set until the last of them. The
 * input high-pass is ramped through a filter table common to all slots, while the low-pass and
 * damping shelf are written at once.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverStereoBeatDelay.h"

#include "AES-Standards/GainConvert.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXBiquadFunctions.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDelayLengths.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVFXSystem/CPPHostCode/Manager/FXPEQEntry.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
constexpr eJVFXParameterType kLockGlobal = eJVFXParameterType(117);
constexpr eJVFXParameterType kDelay = eJVFXParameterType(131);
constexpr eJVFXParameterType kDelayMode = eJVFXParameterType(132);
constexpr eJVFXParameterType kRegen = eJVFXParameterType(133);
constexpr eJVFXParameterType kWidth = eJVFXParameterType(134);
constexpr eJVFXParameterType kInHPF = eJVFXParameterType(135);
constexpr eJVFXParameterType kInLPF = eJVFXParameterType(136);
constexpr eJVFXParameterType kDampFreq = eJVFXParameterType(137);
constexpr eJVFXParameterType kDampSlope = eJVFXParameterType(138);
constexpr eJVFXParameterType kLink = eJVFXParameterType(139);
constexpr eJVFXParameterType kNote = eJVFXParameterType(140);
constexpr eJVFXParameterType kMode = eJVFXParameterType(141);
constexpr eJVFXParameterType kNoteMode = eJVFXParameterType(142);
constexpr eJVFXParameterSubType kLeft = eJVFXParameterSubType(56);
constexpr eJVFXParameterSubType kRight = eJVFXParameterSubType(57);
constexpr eJVFXParameterSubType kNone = JVFX_SUB_TYPE_NONE;

constexpr UBYTE kCore0 = 0;
constexpr ULONG kUnity = cFXManagerDriverBase::kUnity;
constexpr UWORD kEntryHighPass = 0;
// Start addresses lie five apart through the four high-pass, four low-pass and one damping filter,
// from 14 to 54, and the constant words resume at 59. A filter added between them would overlap
// its neighbours.
constexpr ULONG kHighPassAt[] = {14, 19, 24, 29};
constexpr ULONG kLowPassAt[] = {34, 39, 44, 49};
constexpr ULONG kDampingAt = 54;
constexpr UWORD kHighPassRampFrames = 50;
// Where the input high-pass starts from after a load: 100 Hz.
constexpr UWORD kHighPassRampStart = 0x5396;

// Process-wide, as every slot running the program sweeps the same entry.
cFXPEQTable<sFXDriverStereoBeatDelay::kPEQEntries> STEREO_BEAT_DELAY_PEQ_VALUES({{
    {0x8000, 0x29CB, 256, 0, cFXManager::BIQUAD_HPF_BUTTERWORTH},
    {0x8000, 0xDFA7, 256, 0, cFXManager::BIQUAD_LPF_BUTTERWORTH},
    {0x8000, 0xCFEA, 256, 0, cFXManager::BIQUAD_HIGH_SHELF},
    {0x8000, 0x8F63, 256, 0, cFXManager::BIQUAD_BELL},
    {0x8000, 0x8F63, 256, 0, cFXManager::BIQUAD_BELL},
    {0x8000, 0x8F63, 256, 0, cFXManager::BIQUAD_BELL},
    {0x8000, 0x8F63, 256, 0, cFXManager::BIQUAD_BELL},
    {0x8000, 0x8F63, 256, 0, cFXManager::BIQUAD_BELL},
}});

// Tap set A sounds (gains 1.0), set B is silent.
constexpr sFXCoefWord kConstWords[] = {
    {1, 0x10000},       {2, 0x3000},  {3, 0x60000},      {4, 0xB000},      {5, 0},  {6, 0},  {7, kUnity},
    {8, kUnity},        {9, kUnity},  {10, 0},           {11, 0x8000000},  {12, 0x8000000}, {13, 0},
    {59, 0x7800},
};

// Width pairs in whole dB by step 1..20.
constexpr SBYTE kWidthDecibels[20][2] = {
    {-6, -6},  {-5, -6},  {-5, -6},  {-5, -7},  {-4, -7},  {-4, -8},  {-4, -9},  {-3, -10}, {-3, -11}, {-3, -12},
    {-2, -14}, {-2, -16}, {-2, -18}, {-1, -20}, {-1, -25}, {-1, -30}, {0, -35},  {0, -40},  {0, -50},  {0, -127},
};
// Regeneration in whole dB by step 2..20; step 1 is off.
constexpr SBYTE kRegenDecibels[19] = {-30, -25, -20, -15, -12, -10, -8, -7, -6, -5,
                                      -4,  -4,  -3,  -3,  -2,  -2,  -1, -1, -1};

// Reads a stored value as a step number, the form in which the tables and switches here are
// indexed.
int Steps(const cFXManager& manager, eJVFXParameterType type, eJVFXParameterSubType subType)
{
    return cFXProgramDefine::GetOffsetSteps(manager.GetParameterValue(type, subType));
}

// The damping shelf with slope fixed at 1.0; a gain of 0 dB makes it flat, which is how it is
// loaded.
sFXBiquad Shelf(double gaindB, UWORD code)
{
    sFXBiquad biquad;
    sFXBiquadFunctions::HFShelf(gaindB, UWORDToFreq(code), 1.0, sFXBiquadFunctions::kSamplePeriod, biquad);
    return biquad;
}

// Gains 5 and 6 belong to set B, whose delays are at 2 and 4; gains 7 and 8 to set A, with delays
// at 1 and 3. Left is switched before right.
void SoundTapSet(const cFXManagerDriverBase& base, bool setB)
{
    base.WriteCoef(kCore0, 5, setB ? kUnity : 0, true, false);
    base.WriteCoef(kCore0, 7, setB ? 0 : kUnity, true, false);
    base.WriteCoef(kCore0, 6, setB ? kUnity : 0, true, false);
    base.WriteCoef(kCore0, 8, setB ? 0 : kUnity, true, false);
}

// One step of the crossover; true when the change is complete and the routing follows.
bool StepTaps(const cFXManagerDriverBase& base, eRampState state, const sFXDelayLengths& lengths)
{
    switch (state)
    {
    // Set B is silent at this point, so its lengths can move while set A still plays the old ones.
    case RAMP_COUNTING_IN:
        WriteFXDelayLength(base, 2, lengths.mLeft);
        WriteFXDelayLength(base, 4, lengths.mRight);
        return false;
    case RAMP_START:
        SoundTapSet(base, true);
        return false;
    // The change of gains is under way, so neither set's lengths may be touched.
    case RAMP_RAMPING:
        return false;
    // Set B sounds now, which leaves set A free to take the same lengths.
    case RAMP_SETTLING:
        WriteFXDelayLength(base, 1, lengths.mLeft);
        WriteFXDelayLength(base, 3, lengths.mRight);
        return false;
    // Going back to set A restores the starting state, so the next change can again begin by
    // writing set B.
    case RAMP_FINISHED:
        SoundTapSet(base, false);
        return true;
    case RAMP_NOT_RAMPING:
    default:
        // Loading: nothing sounds yet, so both sets take the lengths at once.
        WriteFXDelayLength(base, 2, lengths.mLeft);
        WriteFXDelayLength(base, 1, lengths.mLeft);
        // Set A's gains need no write, as the constants loaded them at unity.
        base.WriteCoef(kCore0, 5, 0, true, false);
        WriteFXDelayLength(base, 4, lengths.mRight);
        WriteFXDelayLength(base, 3, lengths.mRight);
        base.WriteCoef(kCore0, 6, 0, true, false);
        return true;
    }
}
} // namespace

const sFXPEQEntry& sFXDriverStereoBeatDelay::PEQEntry(UWORD index)
{
    return STEREO_BEAT_DELAY_PEQ_VALUES.Entry(index);
}

void sFXDriverStereoBeatDelay::ResetPEQValues()
{
    STEREO_BEAT_DELAY_PEQ_VALUES.Reset();
}

// Turns a slope code into decibels with the sign reversed: codes above 0x8000 cut. 0x8010 gives
// -256, or -1 dB in steps of 1/256; 0x8100 gives -4096, which is held at -3840, or -15 dB. The
// 16-bit cast wraps, so the sign holds only within 2048 codes of the centre.
double sFXDriverStereoBeatDelay::ShelfGain(UWORD slopeValue)
{
    const SWORD gain = SWORD(UWORD(-(SLONG(slopeValue) - 0x8000) * 16));
    const int limited = std::min(std::max(int(UWORDToGain(GainToUWORD(gain))), -3840), 3840);
    return limited / 256.0;
}

// 0 dB is 0x10000000 and -20 dB a tenth of it, truncated. No decibel value here gives exactly
// zero: even -127 leaves 119, so switching off needs a literal 0.
ULONG sFXDriverStereoBeatDelay::DecibelWord(int decibels)
{
    return ULONG(std::pow(10.0, decibels / 20.0) * 268435456.0);
}

bool sFXDriverStereoBeatDelay::CalculateSTBDBiquad(sFXDriverData&, UWORD index, ULONG* words)
{
    return STEREO_BEAT_DELAY_PEQ_VALUES.BiquadWords(index, "Delay", words);
}

void sFXDriverStereoBeatDelay::StereoBeatDelayConstIni(sFXDriverData& data)
{
    const cFXManagerDriverBase& base = *data.mDriverBase;
    // The three frequency codes loaded here match those of the first three table entries; change
    // them together.
    base.WriteBiquads(kCore0, kLowPassAt, std::size(kLowPassAt), ButterworthPassBiquad(0xDFA7, true));
    base.WriteBiquads(kCore0, kHighPassAt, std::size(kHighPassAt), ButterworthPassBiquad(0x29CB, false));
    base.WriteBiquad(kCore0, kDampingAt, Shelf(0.0, 0xCFEA));
    data.mDriverBase->GetFrequencyRamp() = {kHighPassRampStart, kHighPassRampStart, 0};
    base.WriteCoefs(kCore0, kConstWords, true);
}

void sFXDriverStereoBeatDelay::ProcessStereoBeatDelayParameters(sFXDriverData& data,
                                                                const sJVFXCCParameter& parameter)
{
    switch (int(parameter.mType))
    {
    // These two have no coefficient of their own, so clearing the flag is all that is done.
    case int(kLockGlobal):
    case int(kNoteMode):
        data.mFXManager->ClearParameterChanged(parameter.mType, kNone);
        return;
    case int(kDelay):
    case int(kDelayMode):
    case int(kLink):
    case int(kNote):
    case int(kMode):
        StereoBeatDelayParamChanged(data);
        return;
    case int(kRegen):
    case int(kWidth):
        ProcessRegenAndWidth(data);
        return;
    case int(kInHPF):
        ProcessHPFParam(data);
        return;
    case int(kInLPF):
    case int(kDampFreq):
    case int(kDampSlope):
        UpdateStereoBeatDelayFilters(data);
        return;
    default:
        // Not this program's: left as it is, without a word.
        return;
    }
}

void sFXDriverStereoBeatDelay::ProcessHPFParam(sFXDriverData& data)
{
    // No flag is cleared here, unlike in the other handlers; the parameter type is passed along
    // with the ramp instead.
    RampPEQEntryFrequency(data, kInHPF, kHighPassRampFrames, STEREO_BEAT_DELAY_PEQ_VALUES[kEntryHighPass],
                          kHighPassAt, std::size(kHighPassAt));
}

// The shelf needs both its frequency and its gain, so a change to either rewrites it whole, and
// the low-pass is rewritten with it. All three flags can then be cleared together.
void sFXDriverStereoBeatDelay::UpdateStereoBeatDelayFilters(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    const UWORD lowPass = manager.GetParameterValue(kInLPF, kNone);
    const UWORD damping = manager.GetParameterValue(kDampFreq, kNone);
    const UWORD slope = manager.GetParameterValue(kDampSlope, kNone);
    const cFXManagerDriverBase& base = *data.mDriverBase;
    base.WriteBiquads(kCore0, kLowPassAt, std::size(kLowPassAt), ButterworthPassBiquad(lowPass, true));
    base.WriteBiquad(kCore0, kDampingAt, Shelf(ShelfGain(slope), damping));
    for (eJVFXParameterType type : {kInLPF, kDampFreq, kDampSlope})
    {
        manager.ClearParameterChanged(type, kNone);
    }
}

void sFXDriverStereoBeatDelay::ProcessRegenAndWidth(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    const int width = Steps(manager, kWidth, kNone);
    const int regen = Steps(manager, kRegen, kNone);
    const cFXManagerDriverBase& base = *data.mDriverBase;
    // Step 1 reads row 0, with both words at -6 dB; step 20 reads row 19, with 0 and -127 dB. Any
    // other step leaves the words as they were.
    if (width >= 1 && width <= 20)
    {
        base.WriteCoef(kCore0, 9, DecibelWord(kWidthDecibels[width - 1][0]), false, false);
        base.WriteCoef(kCore0, 10, DecibelWord(kWidthDecibels[width - 1][1]), false, false);
    }
    else
    {
        DEBUG_ERR_TRACE("Delay Width step %d outside its table", width);
    }
    if (regen >= 1 && regen <= 20)
    {
        // The table starts at step 2, hence the offset: step 2 reads -30 dB and step 20 the last
        // entry, -1 dB. Step 1 writes a true zero.
        base.WriteCoef(kCore0, 13, regen == 1 ? 0 : DecibelWord(kRegenDecibels[regen - 2]), false, false);
    }
    else
    {
        DEBUG_ERR_TRACE("Delay Regen step %d outside its table", regen);
    }
    // Cleared even after a step outside its table, so a bad value is traced once per change and
    // not tried again.
    manager.ClearParameterChanged(kWidth, kNone);
    manager.ClearParameterChanged(kRegen, kNone);
}

void sFXDriverStereoBeatDelay::StereoBeatDelayParamChanged(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    const UWORD leftMs = manager.GetParameterValue(kDelay, kLeft);
    const UWORD rightMs = manager.GetParameterValue(kDelay, kRight);
    const int routing = Steps(manager, kDelayMode, kNone);
    const bool linked = Steps(manager, kLink, kNone) != 0;
    // Any mode step from 1 up selects tempo; the note steps and the millisecond values are both
    // passed on, and the length calculation is told which applies.
    const bool tempo = Steps(manager, kMode, kNone) >= 1;
    const sFXDelayLengths lengths = FXDelayLengths(leftMs, rightMs, Steps(manager, kNote, kLeft),
                                                   Steps(manager, kNote, kRight), tempo, linked);
    cFXManagerDriverBase& base = *data.mDriverBase;
    // Returning with the flags still set keeps the change pending, so the next call can take the
    // following step. The ramp state is asked for once per call, as asking may move it on.
    if (!StepTaps(base, base.NewOffsetRampState(), lengths))
    {
        return;
    }
    // Both feeds are shut before one is opened, so the two voices do not feed the regeneration
    // together.
    base.WriteCoef(kCore0, 11, 0, false, false);
    base.WriteCoef(kCore0, 12, 0, false, false);
    // The longer voice feeds the regeneration; the crossed mode asks for the right one to be longer.
    const bool leftFeeds = routing == 0 ? lengths.mLeft > lengths.mRight : lengths.mRight > lengths.mLeft;
    // With left 300 and right 200, routing 0 opens 11 and any other routing opens 12. Equal
    // lengths fail both comparisons and open 12 in either case.
    base.WriteCoef(kCore0, leftFeeds ? 11 : 12, kUnity, false, false);
    // Reached only once the lengths and the routing are written. Delay and note carry a flag for
    // each side, so both sides must be cleared or the change would remain marked.
    manager.ClearParameterChanged(kDelay, kLeft);
    manager.ClearParameterChanged(kDelay, kRight);
    manager.ClearParameterChanged(kDelayMode, kNone);
    manager.ClearParameterChanged(kLink, kNone);
    manager.ClearParameterChanged(kMode, kNone);
    manager.ClearParameterChanged(kNote, kLeft);
    manager.ClearParameterChanged(kNote, kRight);
}
