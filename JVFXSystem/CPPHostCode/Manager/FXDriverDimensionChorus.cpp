/*
 * Drives a chorus whose sound comes from a table of fixed voicings. The const-ini function writes
 * starting values for the modulation, delay and mix words together with the fixed filters. Later
 * changes touch few of these: a new mode replaces words 1 to 4, 39 and 40, and the direct switch
 * replaces word 38. The filters and their extra terms are not written again after start-up.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverDimensionChorus.h"

#include "AES-Standards/GainConvert.h"
#include "JVFXSystem/CPPHostCode/Manager/FXBiquadFunctions.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVFXSystem/CPPHostCode/Manager/FXModulation.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

using namespace nFXModulation;

namespace
{
constexpr eJVFXParameterType kMode = eJVFXParameterType(151);
constexpr eJVFXParameterType kDirect = eJVFXParameterType(152);
constexpr eJVFXParameterSubType kNone = JVFX_SUB_TYPE_NONE;
constexpr UBYTE kCore0 = 0;

constexpr sWord kFirstWords[] = {{1, 2516, true}, {2, 4944, true}};
constexpr sWord kMixWords[] = {{38, kUnity, true}, {39, 0xFC000000, true}, {40, 0x04000000, true},
                               {3, 5120, true},    {4, 5120, true}};
// These addresses fill the gaps around the biquads written by the const-ini function and must not
// overlap them.
constexpr sWord kFilterTerms[] = {
    {11, 0xFFFFFEF4, true}, {10, 0x04B3B645, true}, {12, 268, true},        {13, 0xFAE61D00, true},
    {14, 0x29999999, true}, {25, 0x02000000, true}, {26, 0x00E38E38, true}, {41, 0xFFFFFEF4, true},
    {37, 0x059C28F5, true}, {42, 268, true},        {43, 0x07A20C48, true},
};

// Rate, depth, delay and the two mode mix gains, by mode 0..5.
struct sVoicing
{
    ULONG mRate;
    ULONG mDepth;
    ULONG mDelay;
    ULONG mMixA;
    ULONG mMixB;
};
// Mode 0 keeps its modulation and delay words but has both mix gains at 0. The second mix is
// negative in two's complement: in modes 4 and 5 it is the exact opposite of the first, in modes 1
// to 3 it is not, so one cannot be derived from the other.
constexpr sVoicing kVoicings[6] = {
    {6710, 326, 13136, 0, 0},
    {7829, 1200, 12736, 0x07333333, 0xF8000000},
    {10066, 1344, 9296, 0x07333333, 0xF8000000},
    {15658, 1440, 8720, 0x07333333, 0xF8000000},
    {17895, 960, 8304, 0x09999999, 0xF6666667},
    {18343, 1440, 13136, 0x0CCCCCCC, 0xF3333334},
};

void WriteTwice(const cFXManagerDriverBase& base, UWORD first, UWORD second, const sFXBiquad& biquad)
{
    // Two biquad slots get identical words, so a change to one filter has to reach both addresses.
    base.WriteBiquad(kCore0, first, biquad);
    base.WriteBiquad(kCore0, second, biquad);
}
} // namespace

void sFXDriverDimensionChorus::DimensionConstIni(sFXDriverData& data)
{
    const cFXManagerDriverBase& base = *data.mDriverBase;
    WriteWords(base, kFirstWords);
    WriteInterpolation(base, 5);
    WriteWords(base, kMixWords);
    const double ts = sFXBiquadFunctions::kSamplePeriod;
    const double fs = sFXBiquadFunctions::kSampleRate;
    sFXBiquad highPass;
    sFXBiquadFunctions::HPF(1.0, UWORDToFreq(19028), 1.0, ts, fs, highPass);
    WriteTwice(base, 15, 20, highPass);
    // The gain is in 1/256 dB, so the limits of 3840 stand for 15 dB either way.
    const int gain = std::min(std::max(int(UWORDToGain(0x8000)), -3840), 3840);
    sFXBiquad bell;
    sFXBiquadFunctions::Bell(gain / 256.0, UWORDToFreq(21398), 0.75, 1.0, ts, bell);
    WriteTwice(base, 27, 32, bell);
    sFXBiquad lowPass;
    sFXBiquadFunctions::LPF(1.0, UWORDToFreq(54251), 1.0, ts, fs, lowPass);
    WriteTwice(base, 44, 49, lowPass);
    WriteWords(base, kFilterTerms);
}

void sFXDriverDimensionChorus::ProcessDimensionParameters(sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    switch (int(parameter.mType))
    {
    case int(kDirect):
        DimensionDirectSignalChanged(data);
        return;
    case int(kMode):
        DimensionModeChanged(data);
        return;
    default:
        DEBUG_ERR_TRACE("No Dimension parameters handled: param type 0x%X", unsigned(parameter.mType));
        return;
    }
}

void sFXDriverDimensionChorus::DimensionModeChanged(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    // The cast to an unsigned byte turns a negative step into a large one, for example -1 into
    // 255, so the single test below also catches it.
    const UBYTE mode = UBYTE(Steps(manager, kMode, kNone));
    manager.ClearParameterChanged(kMode, kNone);
    // A mode outside the six voicings silences the modulation.
    const sVoicing voicing = mode < 6 ? kVoicings[mode] : sVoicing{0, 0, 0, 0, 0};
    // Both delay words take the same value.
    const sWord words[] = {{1, voicing.mRate, true},  {2, voicing.mDepth, true}, {3, voicing.mDelay, true},
                           {4, voicing.mDelay, true}, {39, voicing.mMixA, true}, {40, voicing.mMixB, true}};
    WriteWords(*data.mDriverBase, words);
}

void sFXDriverDimensionChorus::DimensionDirectSignalChanged(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    const int direct = Steps(manager, kDirect, kNone);
    manager.ClearParameterChanged(kDirect, kNone);
    // Step 0 passes the direct signal at unity; any other step mutes it.
    Write(*data.mDriverBase, 38, direct == 0 ? kUnity : 0, true);
}
