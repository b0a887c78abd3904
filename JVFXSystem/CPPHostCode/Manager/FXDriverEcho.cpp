/*
 * Drives a tape-style echo with three taps, tone filters and gains, all on core 0. The const-ini
 * function loads a word table, six filters from the entry table and the starting value of word 6.
 * After that, any parameter of the echo's range leads to one full recompute: all eight steps are
 * read and their flags cleared, the table-indexed ones are checked, and then delays, filters,
 * gains and word 6 are written in that order. The check has to come first because the writers
 * index their tables without testing.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverEcho.h"

#include "AES-Standards/GainConvert.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXBiquadFunctions.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace
{
constexpr UBYTE kCore0 = 0;
constexpr eJVFXParameterSubType kNoSub = JVFX_SUB_TYPE_NONE;
constexpr int kFirstType = 143;
constexpr int kLastType = 150;
// The order matches the parameter types from 143 to 150: a value here plus the first type gives
// the type to read. The last name is the count.
enum eEchoParameter
{
    INPUT_GAIN = 0,
    REPEAT_RATE,
    MODE_SELECT,
    INTENSITY,
    BASS,
    TREBLE,
    ECHO_VOLUME,
    NOISE,
    ECHO_PARAMETERS
};

constexpr ULONG kUnity = 0x10000000;
// Modes that mix two or three taps use 0.8 for each, where a single tap gets unity.
constexpr ULONG kFourFifths = 0x0CCCCCD0;
constexpr double kHighPassHz = 200.0;

// Address 6 is absent because the const-ini function writes it separately at the end.
constexpr sFXCoefWord kConstants[] = {
    {1, 0x10000000},  {2, 0xAF},        {3, 0x10000000},  {4, 0xD6773},     {5, 0x40010},    {7, 0x40010},
    {8, 0x40010},     {9, 0xFFFF8B0},   {10, 0x748},      {32, 0xFC000000}, {33, 0x2000000}, {34, 0x40000000},
    {35, 0x30000000}, {36, 0x800000},   {37, 0x2000},     {38, 0x20},       {11, 0xF9ADD3B4}, {12, 0x436C828},
    {13, 0x97B4272},  {14, 0xF1C71C64}, {15, 0x555556A},  {16, 0x10000000}, {17, 0},          {18, 0},
    {29, 0},          {30, 0},          {31, 0},          {61, 0},          {62, 0x13333333}, {63, 0x1999999},
    {64, 0xF199999A}, {65, 0xFEB851E},
};
// The entries' biquads after the constants: entry and address.
constexpr UWORD kConstBiquads[][2] = {{3, 41}, {2, 46}, {1, 24}, {0, 19}, {4, 51}, {5, 56}};
constexpr UWORD kRateBellEntry = 4;
constexpr UWORD kTrebleEntry = 0;
constexpr UWORD kBassEntry = 1;

// The rate bell's gain codes by tenth of the rate, 0..10.
constexpr UWORD kRateBellGains[11] = {0x8000, 0x8000, 0x8000, 0x8100, 0x8100, 0x8100,
                                      0x8100, 0x8200, 0x8200, 0x8300, 0x8300};
// Bass and treble in dB by step 0..10.
constexpr double kToneGains[11] = {-10, -8, -5, -3, -1, 0, 1, 3, 5, 8, 10};
// Intensity in 1/256 dB by step 1..32.
constexpr SWORD kIntensities[32] = {-23040, -7680, -6400, -5120, -3840, -3072, -2560, -2048, -1792, -1536, -1280,
                                    -1152,  -1024, -896,  -768,  -640,  -512,  -448,  -384,  -256,  -128,  0,
                                    128,    256,   384,   512,   640,   768,   896,   1024,  1152,  1280};
// Tap gains by mode 1..7.
constexpr ULONG kModeTaps[7][3] = {
    {kUnity, 0, 0},           {0, kUnity, 0},           {0, 0, kUnity},          {kFourFifths, kFourFifths, 0},
    {0, kFourFifths, kFourFifths}, {kFourFifths, 0, kFourFifths}, {kFourFifths, kFourFifths, kFourFifths},
};

constexpr sFXPEQEntry E(UWORD gain, UWORD frequency, UWORD q, SLONG type)
{
    return {gain, frequency, q, 0, ULONG(type)};
}

cFXManager& Manager(sFXDriverData& data)
{
    return *data.mFXManager;
}
void Write(sFXDriverData& data, ULONG address, ULONG value, bool first)
{
    data.mDriverBase->WriteCoef(kCore0, address, value, first, false);
}
double EntryGain(UWORD code)
{
    // The clamp is in 1/256 dB, so an entry's gain stays within 15 dB either way.
    return std::min(std::max(int(UWORDToGain(code)), -3840), 3840) / 256.0;
}

// The filters of this program are its own: first-order cuts without the 40 Hz floor, shelves and bells.
sFXBiquad Filter(SLONG type, double gaindB, double hz, double width)
{
    constexpr double kTs = sFXBiquadFunctions::kSamplePeriod;
    constexpr double kFs = sFXBiquadFunctions::kSampleRate;
    sFXBiquad biquad;
    switch (type)
    {
    case cFXManager::BIQUAD_LPF_FIRST_ORDER:
        sFXBiquadFunctions::LPRC(hz, 1.0, kTs, kFs, biquad);
        break;
    case cFXManager::BIQUAD_HPF_FIRST_ORDER:
        sFXBiquadFunctions::HPRC(hz, 1.0, kTs, kFs, biquad);
        break;
    case cFXManager::BIQUAD_HIGH_SHELF:
        sFXBiquadFunctions::HFShelf(gaindB, hz, 1.0, kTs, biquad);
        break;
    case cFXManager::BIQUAD_LOW_SHELF:
        sFXBiquadFunctions::LFShelf(gaindB, hz, 1.0, kTs, biquad);
        break;
    default:
        // Any type without a case of its own becomes a bell, the only kind here that uses the
        // width.
        sFXBiquadFunctions::Bell(gaindB, hz, width, 1.0, kTs, biquad);
        break;
    }
    return biquad;
}
sFXBiquad EntryFilter(const sFXPEQEntry& entry)
{
    return Filter(entry.mType, EntryGain(entry.mGain), UWORDToFreq(entry.mFrequency), entry.mQ / 256.0);
}

struct sSteps
{
    int mValue[ECHO_PARAMETERS];
};
// Each table-indexed step within its table's rows; a trace names the first that is not.
bool StepsInRows(const sSteps& steps)
{
    struct sRows
    {
        eEchoParameter mParameter;
        int mLowest;
        int mHighest;
    };
    // Input gain, echo volume and noise have no row because no table is indexed by them. The rate
    // limit of 100 also keeps the bell gain index at 10 or below.
    constexpr sRows kRows[] = {{REPEAT_RATE, 0, 100}, {MODE_SELECT, 1, 7}, {INTENSITY, 1, 32},
                               {BASS, 0, 10},         {TREBLE, 0, 10}};
    for (const sRows& rows : kRows)
    {
        const int step = steps.mValue[rows.mParameter];
        if (step < rows.mLowest || step > rows.mHighest)
        {
            DEBUG_ERR_TRACE("Echo param type 0x%X step %d outside %d..%d", kFirstType + int(rows.mParameter), step,
                            rows.mLowest, rows.mHighest);
            return false;
        }
    }
    return true;
}

void WriteTapDelays(sFXDriverData& data, int rate)
{
    // A lower rate means longer delays. At rate 100 the offset is 0 and the taps are 60, 117 and
    // 176.
    const float e = float(rate - 100);
    const UWORD t1 = UWORD(SLONG(-1.05f * e + 60.0f));
    const UWORD t2 = UWORD(SLONG(-2.07f * e + 117.0f));
    const UWORD t3 = UWORD(SLONG(-3.11f * e + 176.0f));
    // The tap is cut to a whole number before scaling by 96 and 16, so delays move in coarse
    // steps. Rate 50 gives 112.5, cut to 112, and a word of 172032; rate 100 gives 92160.
    Write(data, 5, ULONG(16 * SLONG(float(t1) * 96.0f)), true);
    Write(data, 7, ULONG(16 * SLONG(float(t2) * 96.0f)), true);
    Write(data, 8, ULONG(16 * SLONG(float(t3) * 96.0f)), true);
}

void WriteFilters(sFXDriverData& data, const sSteps& steps)
{
    const int rate = steps.mValue[REPEAT_RATE];
    cFXManagerDriverBase& base = *data.mDriverBase;
    // The cutoff rises with the rate, from 1500 Hz at 0 through 4250 Hz at 50 to 7000 Hz at 100.
    // Address 56 is the one start-up filter this function leaves alone.
    base.WriteBiquad(kCore0, 41, Filter(cFXManager::BIQUAD_LPF_FIRST_ORDER, 0.0, double(55.0f * float(rate) + 1500.0f), 1.0));
    base.WriteBiquad(kCore0, 46, Filter(cFXManager::BIQUAD_HPF_FIRST_ORDER, 0.0, kHighPassHz, 1.0));
    const sFXPEQEntry& bell = ECHO_PEQ_VALUES[kRateBellEntry];
    // Multiplying by 52429 and shifting by 19 is a division by 10 that is exact for 0 to 100. Rate
    // 57 gives index 5 and so the code 0x8100.
    const UWORD bellGain = kRateBellGains[ULONG(rate) * 52429u >> 19];
    base.WriteBiquad(kCore0, 51,
                     Filter(cFXManager::BIQUAD_BELL, EntryGain(bellGain), UWORDToFreq(bell.mFrequency), bell.mQ / 256.0));
    // Only the frequency comes from the entry here; the gain is the tone step's, with step 5 as 0
    // dB.
    base.WriteBiquad(kCore0, 19,
                     Filter(cFXManager::BIQUAD_HIGH_SHELF, kToneGains[steps.mValue[TREBLE]],
                            UWORDToFreq(ECHO_PEQ_VALUES[kTrebleEntry].mFrequency), 1.0));
    base.WriteBiquad(kCore0, 24,
                     Filter(cFXManager::BIQUAD_LOW_SHELF, kToneGains[steps.mValue[BASS]],
                            UWORDToFreq(ECHO_PEQ_VALUES[kBassEntry].mFrequency), 1.0));
}

void WriteGains(sFXDriverData& data, const sSteps& steps)
{
    // Modes and intensities count from 1, so both are lowered by one to index their tables.
    const ULONG* taps = kModeTaps[steps.mValue[MODE_SELECT] - 1];
    Write(data, 16, taps[0], true);
    Write(data, 17, taps[1], true);
    Write(data, 18, taps[2], true);
    // A step is one dB and the gain word takes 1/256 dB, so -6 is passed as -1536.
    Write(data, 29, cFXManagerDriverBase::GainWord(SWORD(steps.mValue[INPUT_GAIN] * 256)), true);
    // Intensity runs from -90 dB at step 1 through 0 dB at step 22 to +5 dB at step 32.
    Write(data, 30, cFXManagerDriverBase::GainWord(kIntensities[steps.mValue[INTENSITY] - 1]), true);
    Write(data, 31, cFXManagerDriverBase::GainWord(SWORD(steps.mValue[ECHO_VOLUME] * 256)), true);
    const bool noise = steps.mValue[NOISE] != 0;
    // Words 40 and 39 are switched in opposition, so one of them is at unity and the other at 0.
    Write(data, 40, noise ? 0 : kUnity, false);
    Write(data, 39, noise ? kUnity : 0, false);
}
} // namespace

// Entries are found by position, both from the start-up filter list and from the rate bell, treble
// and bass indices, so their order must not change.
const sFXPEQEntry ECHO_PEQ_VALUES[kFXPEQEntries] = {
    E(0x8000, 0xB92E, 256, 2), E(0x8000, 0x7D62, 256, 1), E(0x8000, 0x701E, 256, 16), E(0x8000, 0x29CB, 256, 5),
    E(0x8400, 0x4DCB, 97, 0),  E(0x7D00, 0xA162, 256, 0), E(0x8400, 0x6597, 40, 0),   E(0x8000, 0x8F63, 256, 0),
};

void sFXDriverSpaceEcho::EchoConstIni(sFXDriverData& data)
{
    data.mDriverBase->WriteCoefs(kCore0, kConstants, true);
    for (const auto& biquad : kConstBiquads)
    {
        data.mDriverBase->WriteBiquad(kCore0, biquad[1], EntryFilter(ECHO_PEQ_VALUES[biquad[0]]));
    }
    Write(data, 6, 0x10000, true);
}

void sFXDriverSpaceEcho::ProcessEchoParameters(sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    const int type = int(parameter.mType);
    if (type < kFirstType || type > kLastType)
    {
        DEBUG_ERR_TRACE("No Echo parameters handled: param type 0x%X", type);
        return;
    }
    // Which parameter changed is not passed on, since every word is rebuilt from the full set of
    // steps.
    EchoParamChanged(data);
}

void sFXDriverSpaceEcho::EchoParamChanged(sFXDriverData& data)
{
    sSteps steps{};
    for (int i = 0; i < ECHO_PARAMETERS; ++i)
    {
        const eJVFXParameterType type = eJVFXParameterType(kFirstType + i);
        steps.mValue[i] = cFXProgramDefine::GetOffsetSteps(Manager(data).GetParameterValue(type, kNoSub));
        // The flag goes down even if the set is rejected afterwards, so a bad step is not tried
        // again until some parameter changes.
        Manager(data).ClearParameterChanged(type, kNoSub);
    }
    // A step no table has a row for writes nothing: the echo keeps its last sound.
    if (!StepsInRows(steps))
    {
        return;
    }
    const int rate = steps.mValue[REPEAT_RATE];
    WriteTapDelays(data, rate);
    WriteFilters(data, steps);
    WriteGains(data, steps);
    // The factor falls as the rate rises: 0.8 at rate 0 gives 52428, and 0.5 at rate 100 gives
    // 32768. At start-up the word stands for 1.0.
    Write(data, 6, ULONG(SLONG(float(0.5 - 0.003 * (rate - 100)) * 65536.0f)), false);
}
