/*
 * Drives four reverb programs through one body of code, with a sReverbKind record per program
 * supplying its filter table, parameter types, sub-types, flags and reflection model. ConstIni
 * loads the filters, delays and starting gains; after that ProcessParameters maps a changed
 * parameter to a handling and runs the matching conversion. Conversions read the current values
 * from cFXManager, mostly clear the change marks and then write words to core 0. Filter changes
 * are first stored in the program's table and the biquad is computed from there, so an entry's
 * other fields carry over between calls. Reflection models take a separate route through
 * RunReflectionModel, which waits for a pause before it writes.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverReverb.h"

#include "AES-Standards/GainConvert.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/TrelonFDSPFx.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{
constexpr UBYTE kCore0 = 0;
// Coefficients are fixed point with 2^28 as 1.0, so 0x10000000 in the tables above and below is
// unity.
constexpr float kWordScale = 268435456.0f;

constexpr eJVFXParameterType T(int type)
{
    return eJVFXParameterType(type);
}
constexpr eJVFXParameterSubType S(int subType)
{
    return eJVFXParameterSubType(subType);
}
constexpr eJVFXParameterSubType kNoSub = JVFX_SUB_TYPE_NONE;

// The table entries by role.
constexpr UWORD kLFDecayEntry = 0;
// These indices have to agree with the order of the four PEQ tables, whose entries 0 to 4 carry
// the matching filter types. Entries 5 to 7 are not written by this code.
constexpr UWORD kColourEntry = 1;
constexpr UWORD kHFDecayEntry = 2;
constexpr UWORD kHighCutEntry = 3;
constexpr UWORD kLowCutEntry = 4;

// Each used entry's two biquads (both channels), in the order the constants write them.
struct sEntryBiquads
{
    UWORD mEntry;
    ULONG mFirst;
    ULONG mSecond;
};
// A biquad takes five words, so the start addresses lie five apart, 149 to 194 without gaps. The
// filter handlers repeat these pairs as literals; change an address in both places.
constexpr sEntryBiquads kEntryBiquads[] = {
    {kLFDecayEntry, 169, 184}, {kColourEntry, 174, 189}, {kHFDecayEntry, 179, 194},
    {kHighCutEntry, 149, 159}, {kLowCutEntry, 154, 164},
};

constexpr UWORD kLowCutRampStart = 0x5396;
// Targets below this word switch the low cut off in ProcessLFCutFilter.
constexpr UWORD kLowCutOffBelow = 0x29CB;
constexpr UWORD kLowCutRampFrames = 50;

constexpr sFXCoefWord kFixedCoefficients[] = {
    {109, 0xF9ADD3B4}, {110, 0x0436C828}, {111, 0x097B4272}, {112, 0xF1C71C64}, {113, 0x0555556A},
};
constexpr sFXCoefWord kTankDelays[] = {
    {105, 193120}, {106, 171616}, {107, 114016}, {108, 84960},  {101, 171648}, {102, 114048}, {103, 84992},
    {114, 497696}, {115, 355200}, {116, 236160}, {117, 101216}, {120, 171968}, {121, 153088}, {124, 124272},
    {125, 438192}, {126, 226736}, {127, 1552},   {128, 313216}, {122, 165664}, {123, 23776},  {129, 362624},
    {130, 405984}, {131, 196208}, {132, 308288}, {133, 24544},
};
// "EMT"'s own lengths of four of those lines.
constexpr sFXCoefWord kEMTTankDelays[] = {{122, 120064}, {123, 62080}, {132, 283088}, {133, 76432}};
// These go out with the first argument false, unlike the delay tables, which are written with
// true.
constexpr sFXCoefWord kTankGains[] = {
    {134, 0x08000000}, {135, 0xF81FFF7A}, {136, 0x07C00000}, {137, 0xF8800000}, {138, 0xF7E00000},
    {139, 0x07E00000}, {140, 0x07A00000}, {144, 0xF8000000}, {141, 0xF8600087}, {142, 0xF8E00087},
    {143, 0x08800000}, {145, 0x08200000}, {146, 0x07A00000}, {147, 0xF9000000},
};
// EchoTimes replaces both words, at 16 units a sample: 0x1000 is 256 samples and 0x2000 is 512.
constexpr sFXCoefWord kEchoDelays[] = {{14, 0x1000}, {15, 0x2000}};
constexpr sFXCoefWord kInputDelays[] = {{91, 64352}, {92, 61600}, {93, 55744}, {94, 47680}, {95, 37312}, {96, 20416}};
// Many of these only hold until a conversion runs: 3 and 7 belong to SourceDiffusion, 39 and 40 to
// Levels, 76 to 79 to RefDetail, 2 and 104 to RevModulation, and 53, 54, 65, 66, 73 and 75 to
// Shape.
constexpr sFXCoefWord kStartGains[] = {
    {3, 0},           {7, 0},  {39, 0}, {40, 0}, {53, 0x10000000}, {54, 0},          {65, 0x10000000},
    {66, 0x10000000}, {73, 0x10000000}, {75, 0}, {74, 0}, {77, 0}, {79, 0}, {76, 0}, {78, 0},
    {1, 0x10000000},  {2, 0x8000}, {104, 0x150},
};

// The modulation oscillator's speeds in hertz and depths, by step 1..20.
constexpr double kModSpeedsHz[20] = {0.15, 0.2, 0.25, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 1.0,
                                     1.2,  1.4, 1.6,  1.8, 2.0, 2.2, 2.4, 2.6, 2.9, 3.2};
// Indexed by step minus 1, like the speeds; RevModulation checks the step against 20 before it
// uses either table.
constexpr ULONG kModDepths[20] = {3, 5, 7, 10, 14, 18, 22, 27, 32, 40, 50, 60, 70, 80, 90, 110, 130, 150, 180, 220};
// 2 pi / 96000, with pi as the oscillator's own constant.
constexpr double kOscillatorRadiansPerHz = 6.544984695833333e-05;

// The plate's three shape gains by step 1..20, in 1/256 dB; kGainOff is silence.
struct sShapeRow
{
    SWORD mFirst;
    SWORD mSecond;
    SWORD mThird;
};
constexpr sShapeRow kShapes[20] = {
    {0, -2560, kGainOff},  {-179, -1152, kGainOff}, {-332, -1024, -5632}, {-512, -947, -4608}, {-768, -768, -3072},
    {-1280, -384, -2560},  {-2048, -512, -1536},    {-2304, -768, -768},  {-2304, -1024, -512}, {-2048, -1536, -256},
    {-1792, -1792, -512},  {-1536, -2304, -512},    {-1024, -3072, -640}, {-768, -4096, -768},  {-640, -4352, -819},
    {-512, -4608, -896},   {-435, -5120, -972},     {-384, -5632, -1024}, {-307, -6400, -1152}, {-256, -7168, -1280},
};

// Gain starts at 0x8000, the zero of the offset scale, so the entry neither boosts nor cuts. Q is
// in 1/256: 256 is 1.0 and 512 is 2.0.
constexpr sFXPEQEntry Entry(SLONG type, UWORD frequency, UWORD q)
{
    return {0x8000, frequency, q, 0, ULONG(type)};
}
constexpr UWORD k1kHz = 0x8F63;
constexpr UWORD k100Hz = 0x5396;

cFXManager& Manager(sFXDriverData& data)
{
    return *data.mFXManager;
}
void Write(sFXDriverData& data, ULONG address, ULONG value, bool first)
{
    data.mDriverBase->WriteCoef(kCore0, address, value, first, false);
}
int Steps(sFXDriverData& data, eJVFXParameterType type, eJVFXParameterSubType subType)
{
    return cFXProgramDefine::GetOffsetSteps(Manager(data).GetParameterValue(type, subType));
}
// A signed gain carried as value * 16 in its low 16 bits, in 1/256 dB.
SWORD SixteenthsGain(UWORD value)
{
    // The shift drops the top four bits and makes bit 11 the sign: 0x0010 becomes 256, or 1 dB,
    // and 0x0FF0 becomes -256, or -1 dB.
    return SWORD(UWORD(value << 4));
}
// trunc(k * 2^28) in single precision.
ULONG SingleWord(float k)
{
    // The cast through SLONG gives negative factors their two's complement word: -0.5 becomes
    // 0xF8000000.
    return ULONG(SLONG(k * kWordScale));
}
// An entry's biquad to the two addresses of its channels.
void WriteEntry(const sFXPEQEntry* table, UWORD entry, ULONG first, ULONG second, sFXDriverData& data)
{
    ULONG words[5];
    // With an entry outside the table the words are not filled in, so nothing may be written from
    // them.
    if (!nFXReverb::CalculateBiquad(table, entry, words))
    {
        return;
    }
    cTrelonFDSPFx* dsp = Manager(data).GetFXDSP();
    // Without a DSP object the write is dropped, but a change the caller made to the table stays
    // and enters the next biquad computed from that entry.
    if (dsp == nullptr)
    {
        return;
    }
    // Both channels receive the same five words, which keeps left and right filters identical.
    for (ULONG address : {first, second})
    {
        dsp->WriteMultipleFxBiquadCoefs(Manager(data).GetFXNumber(), kCore0, address, 1, words);
    }
}
// A step from 1..count, or false with a trace for one outside.
bool StepInRows(int step, int count, const char* what)
{
    // Steps count from 1, so callers index their rows with step - 1; 0 and negative steps are
    // refused here.
    if (step >= 1 && step <= count)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s step %d outside 1..%d", what, step, count);
    return false;
}
} // namespace

// The four tables are writable, and there is one for each program, not one for each slot: the
// filter handlers store new gains, frequencies and types in them.
sFXPEQEntry EMT_VERB_PEQ_VALUES[kFXPEQEntries] = {
    Entry(1, k1kHz, 256), Entry(0, k1kHz, 512), Entry(2, k1kHz, 256), Entry(5, k1kHz, 256),
    Entry(4, k1kHz, 256), Entry(0, k1kHz, 256), Entry(0, k1kHz, 256), Entry(0, k1kHz, 256),
};
sFXPEQEntry HALL_VERB_PEQ_VALUES[kFXPEQEntries] = {
    Entry(1, k1kHz, 256), Entry(0, k1kHz, 512), Entry(2, k1kHz, 256), Entry(5, k1kHz, 256),
    Entry(4, k1kHz, 256), Entry(0, k1kHz, 256), Entry(0, k1kHz, 256), Entry(0, k1kHz, 256),
};
sFXPEQEntry GENERIC_VERB_PEQ_VALUES[kFXPEQEntries] = {
    Entry(1, k100Hz, 256), Entry(0, k100Hz, 512), Entry(2, k100Hz, 256), Entry(5, k100Hz, 256),
    Entry(4, k100Hz, 256), Entry(0, k100Hz, 256), Entry(0, k100Hz, 256), Entry(0, k100Hz, 256),
};
sFXPEQEntry ROOM_VERB_PEQ_VALUES[kFXPEQEntries] = {
    Entry(1, k1kHz, 256), Entry(0, k1kHz, 512), Entry(2, k1kHz, 256), Entry(5, k1kHz, 256),
    Entry(4, k1kHz, 256), Entry(0, k1kHz, 256), Entry(0, k1kHz, 256), Entry(0, k1kHz, 256),
};

namespace nFXReverb
{
// Built on the first call and constant afterwards; the table it points to is not constant.
const sReverbKind& PlateKind()
{
    static const sReverbKind kind{JVFX_REVERB_CLASSIC, GENERIC_VERB_PEQ_VALUES, T(2), S(9), T(7), S(10),
                                  &sFXDriverReverbPlate::ReflectionModelPlate, true, true, false};
    return kind;
}
const sReverbKind& HallKind()
{
    static const sReverbKind kind{eJVFXProgramType(3), HALL_VERB_PEQ_VALUES, T(2), S(11), T(7), S(12),
                                  &sFXDriverReverbHall::ReflectionModelHall, true, false, true};
    return kind;
}
const sReverbKind& EMTKind()
{
    // Uses types 21 and 20 where the others use 2 and 7, has no sub-type for its second model
    // parameter, and has its three flags off. Types 6, 8 and 9 are therefore traced as unhandled
    // for this program.
    static const sReverbKind kind{eJVFXProgramType(4), EMT_VERB_PEQ_VALUES, T(21), S(13), T(20), kNoSub,
                                  &sFXDriverReverbEMT::ReflectionModelEMT, false, false, false};
    return kind;
}
const sReverbKind& RoomKind()
{
    static const sReverbKind kind{JVFX_REVERB_ROOM, ROOM_VERB_PEQ_VALUES, T(2), S(14), T(7), S(15),
                                  &sFXDriverReverbRoom::ReflectionModelRoom, true, false, false};
    return kind;
}

bool CalculateBiquad(const sFXPEQEntry* table, UWORD index, ULONG* words)
{
    // A failed check leaves the caller's words untouched.
    if (table == nullptr || words == nullptr || index >= kFXPEQEntries)
    {
        DEBUG_ERR_TRACE("filter entry %d outside the table", int(index));
        return false;
    }
    const sFXPEQEntry& entry = table[index];
    // The gain is limited to 3840 in units of 1/256 dB, that is 15 dB either way: an entry of -20
    // dB is computed as -15 dB.
    const double gain = std::min(std::max(int(UWORDToGain(entry.mGain)), -3840), 3840) / 256.0;
    sFXBiquad biquad;
    cFXManager::CalculateFXPEQCoeffs(UBYTE(entry.mType), gain, UWORDToFreq(entry.mFrequency), entry.mQ / 256.0,
                                     biquad);
    // The DSP takes the words in the order B2, B1, B0, A2, A1; WriteEntry passes them on
    // unchanged.
    words[0] = cFXManagerDriverBase::BiquadWord(biquad.mB2);
    words[1] = cFXManagerDriverBase::BiquadWord(biquad.mB1);
    words[2] = cFXManagerDriverBase::BiquadWord(biquad.mB0);
    words[3] = cFXManagerDriverBase::BiquadWord(biquad.mA2);
    words[4] = cFXManagerDriverBase::BiquadWord(biquad.mA1);
    return true;
}

void ConstIni(const sReverbKind& kind, sFXDriverData& data)
{
    for (const sEntryBiquads& biquads : kEntryBiquads)
    {
        WriteEntry(kind.mTable, biquads.mEntry, biquads.mFirst, biquads.mSecond, data);
    }
    // Both frequencies of the ramp start at the same point, so the low cut's first step sets out
    // from a known frequency and not from one left by an earlier program.
    data.mDriverBase->GetFrequencyRamp() = sFrequencyRamp{kLowCutRampStart, kLowCutRampStart, 0};
    const bool isEMT = kind.mProgram == EMTKind().mProgram;
    data.mDriverBase->WriteCoefs(kCore0, kFixedCoefficients, true);
    // The input delays are the same for the four programs; just their place in the sequence
    // differs, before the tank delays here and after the echo delays for the rest.
    if (isEMT)
    {
        data.mDriverBase->WriteCoefs(kCore0, kInputDelays, true);
    }
    for (const sFXCoefWord& word : kTankDelays)
    {
        ULONG value = word.mValue;
        for (const sFXCoefWord& own : kEMTTankDelays)
        {
            // Swaps in the program's own length by address and keeps the order of writing: address
            // 122 gets 120064 with isEMT set and 165664 otherwise, while 105 gets 193120 in both
            // cases.
            value = isEMT && own.mAddress == word.mAddress ? own.mValue : value;
        }
        Write(data, word.mAddress, value, true);
    }
    data.mDriverBase->WriteCoefs(kCore0, kTankGains, false);
    data.mDriverBase->WriteCoefs(kCore0, kEchoDelays, true);
    if (!isEMT)
    {
        data.mDriverBase->WriteCoefs(kCore0, kInputDelays, true);
    }
    data.mDriverBase->WriteCoefs(kCore0, kStartGains, false);
}

// ---------------------------------------------------------------- dispatch

namespace
{
// From HANDLE_SOURCE_DIFFUSION to HANDLE_MODULATION the order is the index into kCommon in
// ProcessParameters. A value inserted or moved there needs the same change in that table.
enum eHandling
{
    HANDLE_NONE,
    HANDLE_IGNORE,
    HANDLE_MODEL,
    HANDLE_DECAY,
    HANDLE_HF_DECAY,
    HANDLE_HIGH_CUT,
    HANDLE_LOW_CUT,
    HANDLE_SOURCE_DIFFUSION,
    HANDLE_SHAPE,
    HANDLE_REF_DETAIL,
    HANDLE_DECAY_DIFFUSION,
    HANDLE_LEVELS,
    HANDLE_ECHO_TIMES,
    HANDLE_MODULATION,
};
// The span from first to last common handling, both included, which is 7.
constexpr int kCommonHandlings = HANDLE_MODULATION - HANDLE_SOURCE_DIFFUSION + 1;

eHandling HandlingOf(const sReverbKind& kind, int type)
{
    switch (type)
    {
    case 1:
        return HANDLE_MODEL;
    case 7:
    case 20:
        // Types 7 and 20 are alternatives: a program accepts the one named in its kind and refuses
        // the other. Types 2 and 21 work the same way for the decay time.
        return type == int(kind.mSecondModelType) ? HANDLE_MODEL : HANDLE_NONE;
    case 2:
    case 21:
        return type == int(kind.mDecayTimeType) ? HANDLE_DECAY : HANDLE_NONE;
    case 13:
    case 14:
    case 15:
    case 17:
        // These four feed the tank's two shelving and colour filters, whose permitted boost
        // depends on the decay time, so they share the handling of the time itself.
        return HANDLE_DECAY;
    case 3:
    case 16:
        return HANDLE_HF_DECAY;
    case 4:
        return HANDLE_HIGH_CUT;
    case 5:
        return HANDLE_LOW_CUT;
    case 6:
        return kind.mHasSourceDiffusionAndDetail ? HANDLE_SOURCE_DIFFUSION : HANDLE_NONE;
    case 8:
        // Three outcomes: a program with shape converts it, one that ignores it accepts it
        // silently, and for the rest it is traced as unhandled.
        return kind.mHasShape ? HANDLE_SHAPE : (kind.mIgnoresShape ? HANDLE_IGNORE : HANDLE_NONE);
    case 9:
        return kind.mHasSourceDiffusionAndDetail ? HANDLE_REF_DETAIL : HANDLE_NONE;
    case 10:
        return HANDLE_DECAY_DIFFUSION;
    case 11:
        return HANDLE_LEVELS;
    case 12:
        return HANDLE_ECHO_TIMES;
    case 18:
    case 19:
        return HANDLE_MODULATION;
    default:
        return HANDLE_NONE;
    }
}

// The model's parameters are its pre-delay and its second (size or decay delay) with their own sub-types.
bool IsModelSubType(const sReverbKind& kind, const sJVFXCCParameter& parameter)
{
    // Type and sub-type have to match as a pair; the pre-delay's type with the second parameter's
    // sub-type is refused.
    return (int(parameter.mType) == 1 && parameter.mSubType == kind.mPredelaySubType) ||
           (parameter.mType == kind.mSecondModelType && parameter.mSubType == kind.mSecondModelSubType);
}
} // namespace

void ProcessParameters(const sReverbKind& kind, sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    const eHandling handling = HandlingOf(kind, int(parameter.mType));
    switch (handling)
    {
    case HANDLE_NONE:
        DEBUG_ERR_TRACE("Unhandled Param %d %d", int(parameter.mType), int(parameter.mSubType));
        return;
    case HANDLE_IGNORE:
        return;
    case HANDLE_MODEL:
        if (!IsModelSubType(kind, parameter))
        {
            DEBUG_ERR_TRACE("Invalid Sub Param %d %d", int(parameter.mType), int(parameter.mSubType));
            return;
        }
        // Called through the kind, so the program's own model function runs and comes back into
        // RunReflectionModel with its writer.
        kind.mReflectionModel(data);
        return;
    case HANDLE_DECAY:
        Decay(kind, data);
        return;
    case HANDLE_HF_DECAY:
        ProcessHFDecayFilter(kind, data);
        return;
    case HANDLE_HIGH_CUT:
        ProcessHFCutFilter(kind, data);
        return;
    case HANDLE_LOW_CUT:
        ProcessLFCutFilter(kind, data);
        return;
    default:
        break;
    }
    // The conversions that do not depend on the reverb.
    static void (*const kCommon[kCommonHandlings])(sFXDriverData&) = {&SourceDiffusion, &Shape,     &RefDetail, &DecayDiffusion,
                                                       &Levels,          &EchoTimes, &RevModulation};
    // The cases above return for the handlings before HANDLE_SOURCE_DIFFUSION, so the index runs
    // from 0 to 6: HANDLE_LEVELS, for instance, gives 4 and calls Levels.
    kCommon[handling - HANDLE_SOURCE_DIFFUSION](data);
}

// ---------------------------------------------------------------- the conversions

void Decay(const sReverbKind& kind, sFXDriverData& data)
{
    // One change among the five parameters recomputes both filters and the tank gain, because the
    // limit on the boosts moves with the decay time.
    cFXManager& manager = Manager(data);
    const double seconds = UWORDToTime(manager.GetParameterValue(kind.mDecayTimeType, kNoSub));
    const double lfDecay = SixteenthsGain(manager.GetParameterValue(T(13), kNoSub)) / 256.0;
    const double colour = SixteenthsGain(manager.GetParameterValue(T(14), kNoSub)) / 256.0;
    const UWORD crossover = manager.GetParameterValue(T(15), kNoSub);
    const UWORD colourFrequency = manager.GetParameterValue(T(17), kNoSub);
    // The list has to name the same five types as the reads above, or a change would be cleared
    // unread or stay pending.
    for (eJVFXParameterType type : {kind.mDecayTimeType, T(13), T(14), T(15), T(17)})
    {
        manager.ClearParameterChanged(type, kNoSub);
    }
    // At 2 seconds g is 10^-0.6915, about 0.2035, and its fourth root q is about 0.672. Four
    // factors of q multiply back to g.
    const double g = std::pow(10.0, -1.383 / seconds);
    const double q = std::pow(g, 0.25);
    // The attenuation of one pass of the tank; a boost beyond a quarter of it would ring.
    const double attenuation = -20.0 * std::log10(g);
    // Cuts and 0 dB pass unchanged. At 2 seconds the attenuation is 13.83 dB: a boost of 3 dB
    // stays, since 12 is below 13.83, while 6 dB is reduced to 13.83 / 4, about 3.46 dB.
    auto limited = [attenuation](double boost) {
        return boost > 0.0 && attenuation <= 4.0 * boost ? attenuation / 4.0 : boost;
    };
    sFXPEQEntry* table = kind.mTable;
    // The limited value goes back into 1/256 dB before it is stored: 3.4575 dB becomes 885 after
    // truncation.
    table[kLFDecayEntry].mGain = GainToUWORD(SWORD(limited(lfDecay) * 256.0));
    table[kLFDecayEntry].mFrequency = crossover;
    WriteEntry(table, kLFDecayEntry, 169, 184, data);
    table[kColourEntry].mGain = GainToUWORD(SWORD(limited(colour) * 256.0));
    table[kColourEntry].mFrequency = colourFrequency;
    WriteEntry(table, kColourEntry, 174, 189, data);
    Write(data, 118, ULONG(SLONG(q * 268435456.0)), false);
    // The same magnitude as address 118 with the sign reversed; the two have to change together.
    Write(data, 119, ULONG(SLONG(-q * 268435456.0)), false);
}

void Levels(sFXDriverData& data)
{
    // Position in this list is the sub-type minus 1: sub-type 1 sets address 84 and sub-type 4
    // sets 148. The addresses are not in ascending order.
    constexpr ULONG kAddresses[4] = {84, 39, 40, 148};
    ULONG words[4];
    for (int i = 0; i < 4; ++i)
    {
        // All four levels are read and cleared before the first write, so one changed level
        // rewrites the whole set.
        words[i] = cFXManagerDriverBase::GainWord(UWORDToGain(Manager(data).GetParameterValue(T(11), S(i + 1))));
        Manager(data).ClearParameterChanged(T(11), S(i + 1));
    }
    for (int i = 0; i < 4; ++i)
    {
        Write(data, kAddresses[i], words[i], false);
    }
}

void EchoTimes(sFXDriverData& data)
{
    const int echo1 = Steps(data, T(12), S(5));
    const int echo2 = Steps(data, T(12), S(6));
    Manager(data).ClearParameterChanged(T(12), S(5));
    Manager(data).ClearParameterChanged(T(12), S(6));
    // One step is 96 samples, a millisecond at 96 kHz, and a sample is 16 units: 10 steps give 960
    // samples and the word 15360 (0x3C00).
    Write(data, 14, ULONG(16 * SLONG(float(echo1) * 96.0f)), true);
    Write(data, 15, ULONG(16 * SLONG(float(echo2) * 96.0f)), true);
}

void DecayDiffusion(sFXDriverData& data)
{
    const int body = Steps(data, T(10), S(7));
    const int tail = Steps(data, T(10), S(8));
    Manager(data).ClearParameterChanged(T(10), S(7));
    Manager(data).ClearParameterChanged(T(10), S(8));
    struct sTerm
    {
        ULONG mAddress;
        double mFactor;
        int mSteps;
    };
    // Body steps drive the six words 85 to 90 and tail steps the four words 97 to 100, in pairs of
    // equal size and opposite sign. With body at 10, address 86 gets 0.35 as 0x05999998 and
    // address 85 its negative.
    const sTerm terms[] = {{85, -0.035, body}, {86, 0.035, body}, {88, 0.035, body}, {87, -0.035, body},
                           {90, 0.025, body},  {89, -0.025, body}, {98, -0.03, tail}, {100, 0.03, tail},
                           {97, 0.03, tail},   {99, -0.03, tail}};
    for (const sTerm& term : terms)
    {
        // The product is formed in double and narrowed to float before scaling; staying in double
        // would change the lowest bits of the word.
        Write(data, term.mAddress, SingleWord(float(term.mFactor * term.mSteps)), false);
    }
}

void SourceDiffusion(sFXDriverData& data)
{
    const int steps = Steps(data, T(6), kNoSub);
    Manager(data).ClearParameterChanged(T(6), kNoSub);
    // Ten steps give 0.28, written as +0.28 to address 3 and -0.28 to address 7.
    const float k = float(steps * 0.028);
    Write(data, 3, SingleWord(k), false);
    Write(data, 7, SingleWord(-k), false);
}

void RefDetail(sFXDriverData& data)
{
    const int steps = Steps(data, T(9), kNoSub);
    Manager(data).ClearParameterChanged(T(9), kNoSub);
    const float c = float(-0.03 * steps);
    const float d = float(0.02 * steps);
    // Addresses 77 and 76 are one unit below the scaled value, so they are not exact negatives of
    // each other, and at 0 steps both hold 0xFFFFFFFF. The words at 79 and 78 have no such offset.
    Write(data, 77, SingleWord(c) - 1, false);
    Write(data, 79, SingleWord(d), false);
    Write(data, 76, SingleWord(-c) - 1, false);
    Write(data, 78, SingleWord(-d), false);
}

void RevModulation(sFXDriverData& data)
{
    const int speed = Steps(data, T(19), kNoSub);
    const int depth = Steps(data, T(18), kNoSub);
    Manager(data).ClearParameterChanged(T(18), kNoSub);
    Manager(data).ClearParameterChanged(T(19), kNoSub);
    // Speed and depth are checked separately: a step outside the rows leaves its own word as it
    // was and does not hold back the other.
    if (StepInRows(speed, 20, "Mod Speed"))
    {
        // The oscillator takes the sine of its phase step per sample. Speed step 10 is 1 Hz, which
        // gives about 6.545e-5 and the word 17569.
        const float sine = float(std::sin(kModSpeedsHz[speed - 1] * kOscillatorRadiansPerHz));
        Write(data, 2, SingleWord(sine), false);
    }
    if (StepInRows(depth, 20, "Mod Depth"))
    {
        // Depth step 10 gives 40 * 32 = 1280 (0x500). The mask keeps bits 5 to 19, and the largest
        // product, 220 * 32 = 7040, fits within them.
        Write(data, 104, (kModDepths[depth - 1] * 32) & 0xFFFE0, false);
    }
}

void Shape(sFXDriverData& data)
{
    const int steps = Steps(data, T(8), kNoSub);
    Manager(data).ClearParameterChanged(T(8), kNoSub);
    // The change is already cleared at this point, so a step outside the rows is traced once and
    // the former gains remain.
    if (!StepInRows(steps, 20, "Shape"))
    {
        return;
    }
    // Step 10 is the row of -2048, -1536 and -256, that is -8, -6 and -1 dB.
    const sShapeRow& row = kShapes[steps - 1];
    const ULONG first = cFXManagerDriverBase::GainWord(row.mFirst);
    const ULONG second = cFXManagerDriverBase::GainWord(row.mSecond);
    const ULONG third = cFXManagerDriverBase::GainWord(row.mThird);
    Write(data, 53, first, false);
    Write(data, 65, second, false);
    Write(data, 73, third, false);
    Write(data, 54, first, false);
    Write(data, 66, second, false);
    // Each gain goes to two addresses; the third pair is 73 and 75, with 74 left alone.
    Write(data, 75, third, false);
}

void ProcessHFDecayFilter(const sReverbKind& kind, sFXDriverData& data)
{
    const UWORD frequency = Manager(data).GetParameterValue(T(3), kNoSub);
    const UWORD slope = Manager(data).GetParameterValue(T(16), kNoSub);
    Manager(data).ClearParameterChanged(T(3), kNoSub);
    Manager(data).ClearParameterChanged(T(16), kNoSub);
    sFXPEQEntry& entry = kind.mTable[kHFDecayEntry];
    // The slope becomes a cut: 96 gives -1536, or -6 dB. Slopes above 240 exceed the 15 dB limit
    // in CalculateBiquad and sound no steeper.
    entry.mGain = GainToUWORD(SWORD(UWORD(-(int(slope) * 16))));
    entry.mFrequency = frequency;
    WriteEntry(kind.mTable, kHFDecayEntry, 179, 194, data);
}

void ProcessHFCutFilter(const sReverbKind& kind, sFXDriverData& data)
{
    // Only the frequency is replaced; type, gain and Q stay as the table holds them.
    kind.mTable[kHighCutEntry].mFrequency = Manager(data).GetParameterValue(T(4), kNoSub);
    Manager(data).ClearParameterChanged(T(4), kNoSub);
    WriteEntry(kind.mTable, kHighCutEntry, 149, 159, data);
}

void ProcessLFCutFilter(const sReverbKind& kind, sFXDriverData& data)
{
    // This handler leaves the clearing of type 5 out; the type is handed to StepFrequencyRamp
    // along with the target.
    const UWORD target = Manager(data).GetParameterValue(T(5), kNoSub);
    sFXPEQEntry& entry = kind.mTable[kLowCutEntry];
    if (target < kLowCutOffBelow)
    {
        // Below 20 Hz the cut is off: a flat bell, while the ramp still travels.
        entry.mGain = 0x8000;
        entry.mType = cFXManager::BIQUAD_BELL;
    }
    else
    {
        entry.mFrequency = target;
        // The type has to be set back here, because an earlier target below the limit may have
        // left the entry as a bell.
        entry.mType = cFXManager::BIQUAD_HPF_BUTTERWORTH;
    }
    // The ramp's frequency replaces the target, so the biquad follows the ramp step by step over
    // kLowCutRampFrames. This line has to come after the branch above, which may have stored the
    // target itself.
    entry.mFrequency = StepFrequencyRamp(data, T(5), target, kLowCutRampFrames);
    WriteEntry(kind.mTable, kLowCutEntry, 154, 164, data);
}

// ---------------------------------------------------------------- the models' common parts

void SizeLimitedLoad(sFXDriverData& data, ULONG delayAddress, ULONG gainAddress, ULONG delayWord, ULONG gain)
{
    // A delay word beyond the longest tap is not shortened: delay and gain both become 0, which
    // silences the tap.
    const bool fits = delayWord <= kLongestTapWord;
    Write(data, delayAddress, fits ? delayWord : 0, true);
    Write(data, gainAddress, fits ? gain : 0, false);
}

void BoundedTap(sFXDriverData& data, ULONG delayAddress, ULONG gainAddress, SLONG samples, ULONG gain)
{
    // A position before the line's start fits no more than one past its end.
    const bool fits = samples >= 0 && samples <= kLongestTapSamples;
    // Here a position that does not fit parks the delay at the longest tap, where SizeLimitedLoad
    // uses 0; the gain is 0 in both. The sign is tested first, as a negative count turned into
    // ULONG would become a huge delay.
    Write(data, delayAddress, fits ? ULONG(16 * samples) : kLongestTapWord, true);
    Write(data, gainAddress, fits ? gain : 0, false);
}

void RunReflectionModel(const sReverbKind& kind, sFXDriverData& data,
                        void (*write)(sFXDriverData& data, int predelayMs, int second))
{
    // A room change is applied after a pause, while the slot waits; until then it stays pending.
    if (data.mDriverBase->IfIdleThenMuteReturnAndWaitToProcessParameters(160))
    {
        return;
    }
    const int predelay = Steps(data, T(1), kind.mPredelaySubType);
    const int second = Steps(data, kind.mSecondModelType, kind.mSecondModelSubType);
    // Both parameters are cleared once read, so moving pre-delay and size together costs one
    // pause.
    Manager(data).ClearParameterChanged(T(1), kind.mPredelaySubType);
    Manager(data).ClearParameterChanged(kind.mSecondModelType, kind.mSecondModelSubType);
    write(data, predelay, second);
    // Has to follow the writer, so that the effect returns with the new model in place.
    data.mDriverBase->ReinstateFX();
}
} // namespace nFXReverb

// ---------------------------------------------------------------- the four drivers

void sFXDriverReverbPlate::ReverbPlateConstIni(sFXDriverData& data)
{
    nFXReverb::ConstIni(nFXReverb::PlateKind(), data);
}
void sFXDriverReverbPlate::ProcessReverbPlateParameters(sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    nFXReverb::ProcessParameters(nFXReverb::PlateKind(), data, parameter);
}
// The result of CalculateBiquad is dropped, so an index outside the table shows up only as a trace
// and leaves the words unchanged. The three sister functions behave the same way.
void sFXDriverReverbPlate::CalculateReverbPlateBiquad(sFXDriverData&, UWORD index, ULONG* words)
{
    nFXReverb::CalculateBiquad(GENERIC_VERB_PEQ_VALUES, index, words);
}
void sFXDriverReverbPlate::ReflectionModelPlate(sFXDriverData& data)
{
    // Passes the kind together with its writer; the kind in turn holds this function's address,
    // which is how ProcessParameters gets here.
    nFXReverb::RunReflectionModel(nFXReverb::PlateKind(), data, &nFXReverb::WritePlateModel);
}

void sFXDriverReverbHall::ReverbHallConstIni(sFXDriverData& data)
{
    nFXReverb::ConstIni(nFXReverb::HallKind(), data);
}
void sFXDriverReverbHall::ProcessReverbHallParameters(sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    nFXReverb::ProcessParameters(nFXReverb::HallKind(), data, parameter);
}
void sFXDriverReverbHall::CalculateReverbHallBiquad(sFXDriverData&, UWORD index, ULONG* words)
{
    nFXReverb::CalculateBiquad(HALL_VERB_PEQ_VALUES, index, words);
}
void sFXDriverReverbHall::ReflectionModelHall(sFXDriverData& data)
{
    nFXReverb::RunReflectionModel(nFXReverb::HallKind(), data, &nFXReverb::WriteHallModel);
}

void sFXDriverReverbEMT::ReverbEMTConstIni(sFXDriverData& data)
{
    nFXReverb::ConstIni(nFXReverb::EMTKind(), data);
}
void sFXDriverReverbEMT::ProcessReverbEMTParameters(sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    nFXReverb::ProcessParameters(nFXReverb::EMTKind(), data, parameter);
}
void sFXDriverReverbEMT::CalculateReverbEMTBiquad(sFXDriverData&, UWORD index, ULONG* words)
{
    nFXReverb::CalculateBiquad(EMT_VERB_PEQ_VALUES, index, words);
}
// The second parameter is read as type 20 without a sub-type, as the kind states, and reaches the
// writer as its last argument.
void sFXDriverReverbEMT::ReflectionModelEMT(sFXDriverData& data)
{
    nFXReverb::RunReflectionModel(nFXReverb::EMTKind(), data, &nFXReverb::WriteEMTModel);
}

void sFXDriverReverbRoom::ReverbRoomConstIni(sFXDriverData& data)
{
    nFXReverb::ConstIni(nFXReverb::RoomKind(), data);
}
void sFXDriverReverbRoom::ProcessReverbRoomParameters(sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    nFXReverb::ProcessParameters(nFXReverb::RoomKind(), data, parameter);
}
void sFXDriverReverbRoom::CalculateReverbRoomBiquad(sFXDriverData&, UWORD index, ULONG* words)
{
    nFXReverb::CalculateBiquad(ROOM_VERB_PEQ_VALUES, index, words);
}
void sFXDriverReverbRoom::ReflectionModelRoom(sFXDriverData& data)
{
    nFXReverb::RunReflectionModel(nFXReverb::RoomKind(), data, &nFXReverb::WriteRoomModel);
}
