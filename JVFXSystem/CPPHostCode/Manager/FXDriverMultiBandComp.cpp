/*
 * Drives a three-band and a four-band compressor with one set of functions. The public methods of
 * both drivers forward to them with a layout, kThree or kFour, that holds the band count and the
 * coefficient addresses. Process picks a function by parameter type; it reads the current values
 * from the manager, acknowledges the change, converts to fixed point with 0x10000000 as 1.0 and
 * writes. Crossovers, trim and the overall bypass go to core 0, the dynamics of the bands to core
 * 1.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverMultiBandComp.h"

#include "AES-Standards/GainConvert.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXBiquadFunctions.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVNet/Core/Trace.h"

#include <cmath>
#include <initializer_list>

namespace
{
constexpr eJVFXParameterType kThreshold = eJVFXParameterType(95);
constexpr eJVFXParameterType kAttack = eJVFXParameterType(96);
constexpr eJVFXParameterType kRelease = eJVFXParameterType(97);
constexpr eJVFXParameterType kGain = eJVFXParameterType(98);
constexpr eJVFXParameterType kRatio = eJVFXParameterType(99);
// Crossover k has the type 100 + k, so the frequency types must stay consecutive. Types 101 and
// 102 have no constant of their own.
constexpr eJVFXParameterType kFrequency0 = eJVFXParameterType(100);
constexpr eJVFXParameterType kSlope = eJVFXParameterType(103);
constexpr eJVFXParameterType kNull = eJVFXParameterType(104);
constexpr eJVFXParameterType kType = eJVFXParameterType(105);
constexpr eJVFXParameterType kSoftKnee = eJVFXParameterType(106);
constexpr eJVFXParameterType kBypass = eJVFXParameterType(107);
constexpr eJVFXParameterType kBandIn = eJVFXParameterType(108);
constexpr eJVFXParameterType kTrim = eJVFXParameterType(109);
constexpr eJVFXParameterSubType kNone = JVFX_SUB_TYPE_NONE;
constexpr UBYTE kCore0 = 0;
constexpr UBYTE kCore1 = 1;
constexpr ULONG kUnity = 0x10000000;
// One below kUnity: the time conversions return it when a coefficient reaches 1.0.
constexpr ULONG kSaturated = 0x0FFFFFFF;

// Indexed by the ratio step, with uneven spacing: step 22 is 2.0, step 35 is 4.0 and step 52, the
// last, is 20.0.
constexpr double kRatios[53] = {1.0, 1.025, 1.05, 1.075, 1.1, 1.125, 1.15, 1.175, 1.2, 1.25, 1.3, 1.35, 1.4, 1.45,
                                1.5, 1.55,  1.6,  1.65,  1.7, 1.75,  1.8,  1.9,   2.0, 2.1,  2.2, 2.3,  2.4, 2.5,
                                2.6, 2.8,   3.0,  3.2,   3.4, 3.6,   3.8,  4.0,   4.2, 4.4,  4.6, 4.8,  5.0, 5.2,
                                5.5, 6.0,   6.5,  7.0,   7.5, 8.0,   9.0,  10.0,  12.0, 16.0, 20.0};

// The fixed attack and release presets of types 4 and 5, by band of the four-band layout.
constexpr ULONG kP4[4] = {131296, 263044, 263044, 395246};
constexpr ULONG kQ4[4] = {3072, 5120, 5120, 8192};
constexpr ULONG kP5[4] = {395246, 661029, 661029, 1063198};
constexpr ULONG kQ5[4] = {8192, 18456, 18456, 24583};
// Three words per band, written in this order from the layout's soft knee address.
constexpr ULONG kSoftKneeOn[3] = {0x00D783A0, 0x0942CADF, 0x086C8200};
constexpr ULONG kSoftKneeOff[3] = {0, kUnity, 0};

// Where one layout keeps its coefficients.
struct sLayout
{
    UBYTE mBands;
    eJVFXParameterSubType mSubTypes[4];
    // The four-band band whose presets each position takes.
    UBYTE mPresetBand[4];
    UBYTE mCrossovers;
    // Start of the second copy of the crossover filters; the first starts at 1. One copy takes 20
    // words per crossover, so kFour has 1 to 60 and 61 to 120, and kThree has 1 to 40 and 41 to
    // 80.
    UWORD mSecondSet;
    UWORD mTrim;
    UWORD mBypassPath;
    UWORD mProcessedPath;
    UWORD mThreshold;
    UWORD mSoftKnee;
    UWORD mRatio;
    UWORD mM1;
    UWORD mAttack;
    // R1 and R2 are listed band by band because kFour interleaves them in pairs, so adding the
    // band to a base address would not work.
    UWORD mR1[4];
    UWORD mR2[4];
    UWORD mM2;
    UWORD mLoadConstant;
    UWORD mM3;
    UWORD mBandBypass;
    UWORD mMakeUp;
};
// Field order: bands, sub-types, preset bands, crossovers; core 0: second set, trim, bypass path,
// processed path; core 1: threshold, soft knee, ratio, M1, attack, R1, R2, M2, load constant, M3, band
// bypass, make-up.
constexpr sLayout kFour = {4,
                           {eJVFXParameterSubType(48), eJVFXParameterSubType(49), eJVFXParameterSubType(50),
                            eJVFXParameterSubType(51)},
                           {0, 1, 2, 3}, 3,
                           61, 121, 122, 123,
                           9, 13, 25, 29, 33, {37, 38, 41, 42}, {39, 40, 43, 44}, 45, 49, 50, 54, 58};
// The three bands are the four-band layout's 0, 1 and 3 (sub-type 50 is left out), at positions 0..2.
constexpr sLayout kThree = {3,
                            {eJVFXParameterSubType(48), eJVFXParameterSubType(49), eJVFXParameterSubType(51),
                             eJVFXParameterSubType(51)},
                            {0, 1, 3, 3}, 2,
                            41, 81, 82, 83,
                            7, 10, 19, 22, 25, {28, 29, 30, 30}, {31, 32, 33, 33}, 34, 37, 38, 41, 44};

int Steps(const cFXManager& manager, eJVFXParameterType type, eJVFXParameterSubType subType)
{
    return cFXProgramDefine::GetOffsetSteps(manager.GetParameterValue(type, subType));
}

bool IsSwitchOn(UWORD value)
{
    // Off is a window of 15 either side of 0x8000, so 0x7FF1 and 0x800F are off while 0x7FF0,
    // 0x8010 and also 0 are on.
    return !(value >= 0x7FF1 && value <= 0x800F);
}

SWORD HalvedGain(UWORD value)
{
    // GainWord takes a gain in units of 1/256; the cast drops what is finer than that.
    return SWORD(SLONG(cFXProgramDefine::GetFromOffsetHalved(value) * 256.0));
}

void Core1(const cFXManagerDriverBase& base, UWORD address, ULONG value)
{
    base.WriteCoef(kCore1, address, value, false, false);
}

void Core0(const cFXManagerDriverBase& base, UWORD address, ULONG value)
{
    base.WriteCoef(kCore0, address, value, false, false);
}

// Finds the band's position, which is added to the layout's addresses. Sub-type 51 is position 3
// with four bands but 2 with three. An unmatched sub-type is traced and yields 0, so the caller's
// write lands on the first band.
UBYTE GetBand(const sLayout& layout, eJVFXParameterSubType subType)
{
    for (UBYTE band = 0; band < layout.mBands; ++band)
    {
        if (layout.mSubTypes[band] == subType)
        {
            return band;
        }
    }
    if (layout.mBands == 3 && int(subType) == 50)
    {
        DEBUG_ERR_TRACE("MultiBCompGetBand called for Band 2 ParameterSubType: 0x%X", unsigned(subType));
    }
    else
    {
        DEBUG_ERR_TRACE("MultiBCompGetBand called for unhandled ParameterSubType: 0x%X", unsigned(subType));
    }
    return 0;
}

void SetThreshold(const sLayout& layout, sFXDriverData& data, eJVFXParameterSubType subType)
{
    const UBYTE band = GetBand(layout, subType);
    const int steps = Steps(*data.mFXManager, kThreshold, subType);
    data.mFXManager->ClearParameterChanged(kThreshold, subType);
    Core1(*data.mDriverBase, UWORD(layout.mThreshold + band), sFXMultiBandCompWords::ThresholdWord(steps));
}

void SetRatio(const sLayout& layout, sFXDriverData& data, eJVFXParameterSubType subType)
{
    const UBYTE band = GetBand(layout, subType);
    const int entry = Steps(*data.mFXManager, kRatio, subType);
    // The change is acknowledged before the step is checked. A step outside the table therefore
    // writes nothing, and the earlier ratio word stays.
    data.mFXManager->ClearParameterChanged(kRatio, subType);
    ULONG word = 0;
    if (sFXMultiBandCompWords::RatioWord(entry, word))
    {
        Core1(*data.mDriverBase, UWORD(layout.mRatio + band), word);
    }
}

void SetGain(const sLayout& layout, sFXDriverData& data, eJVFXParameterSubType subType)
{
    cFXManager& manager = *data.mFXManager;
    const UBYTE band = GetBand(layout, subType);
    const UWORD gain = manager.GetParameterValue(kGain, subType);
    // Make-up gain and band switch are handled together because the switch decides both words.
    // With the band in, the make-up word carries the gain and the bypass word is 0; with it out,
    // the make-up word is 0 and the bypass word is unity.
    const bool in = IsSwitchOn(manager.GetParameterValue(kBandIn, subType));
    manager.ClearParameterChanged(kGain, subType);
    manager.ClearParameterChanged(kBandIn, subType);
    Core1(*data.mDriverBase, UWORD(layout.mMakeUp + band), in ? cFXManagerDriverBase::GainWord(HalvedGain(gain)) : 0);
    Core1(*data.mDriverBase, UWORD(layout.mBandBypass + band), in ? 0 : kUnity);
}

// The words of one band that depend on the type. At most one of mR1 and mR2 is non-zero, since a
// type releases through one or the other.
struct sEnvelope
{
    ULONG mM1;
    ULONG mAttack;
    ULONG mR1;
    ULONG mR2;
    ULONG mM2;
    ULONG mM3;
};

// Types 0 and 1 use the attack and release values, type 0 with a linear release in R2 and type 1
// with an exponential one in R1. Types 2 to 5 ignore them and use presets: 2 and 3 are the same
// for all bands, 4 and 5 go by preset band. Type 4 with preset band 3 gives attack 395246 and R1
// 8192.
sEnvelope EnvelopeOf(int type, UBYTE presetBand, UWORD attack, UWORD release)
{
    switch (type)
    {
    case 0:
        return {0, sFXMultiBandCompWords::ConvertTimeToExpCoeff(attack), 0,
                sFXMultiBandCompWords::ConvertTimeToLinReleaseCoeff(release), 0x0C000000, 0x1E0};
    case 1:
        return {0x02000000, sFXMultiBandCompWords::ConvertTimeToExpCoeff(attack),
                sFXMultiBandCompWords::ConvertTimeToExpCoeff(release), 0, 0x02000000, 0x11E0};
    case 2:
        return {0x02000000, 1333683, 0, 4024, 0x04000000, 0x11E0};
    case 3:
        return {0x02000000, 403524, 8192, 0, 0x08000000, 0x60};
    case 4:
        return {0x02000000, kP4[presetBand], kQ4[presetBand], 0, 0x08000000, 0x60};
    // Stands for type 5: SetAttackReleaseType has already turned away everything outside 0 to 5.
    default:
        return {0x02000000, kP5[presetBand], kQ5[presetBand], 0, 0x08000000, 0x60};
    }
}

void SetAttackReleaseType(const sLayout& layout, sFXDriverData& data, eJVFXParameterSubType subType)
{
    cFXManager& manager = *data.mFXManager;
    const UBYTE band = GetBand(layout, subType);
    const UWORD attack = manager.GetParameterValue(kAttack, subType);
    const UWORD release = manager.GetParameterValue(kRelease, subType);
    const int type = Steps(manager, kType, kNone);
    manager.ClearParameterChanged(kAttack, subType);
    manager.ClearParameterChanged(kRelease, subType);
    manager.ClearParameterChanged(kType, kNone);
    // The marks are already cleared here, so an unknown type is traced once per band and leaves
    // the earlier words in place.
    if (type < 0 || type > 5)
    {
        DEBUG_ERR_TRACE("Type out of range = %d", type);
        return;
    }
    const sEnvelope envelope = EnvelopeOf(type, layout.mPresetBand[band], attack, release);
    const cFXManagerDriverBase& base = *data.mDriverBase;
    // Two fixed words per band at the start of core 1; band 3 has 7 and 8. They are written here
    // and not by the ConstIni functions, so they first arrive with a valid type.
    Core1(base, UWORD(2 * band + 2), 0x0FF779BD);
    Core1(base, UWORD(2 * band + 1), 0x480);
    Core1(base, UWORD(layout.mM1 + band), envelope.mM1);
    Core1(base, UWORD(layout.mAttack + band), envelope.mAttack);
    Core1(base, layout.mR1[band], envelope.mR1);
    Core1(base, layout.mR2[band], envelope.mR2);
    Core1(base, UWORD(layout.mM2 + band), envelope.mM2);
    Core1(base, UWORD(layout.mM3 + band), envelope.mM3);
}

// The type applies to all bands at once, so a change of type, attack or release refreshes each of
// them. A change to one band's attack thereby acknowledges the attack and release of the others
// too.
void SetAllAttackRelease(const sLayout& layout, sFXDriverData& data)
{
    for (UBYTE band = 0; band < layout.mBands; ++band)
    {
        SetAttackReleaseType(layout, data, layout.mSubTypes[band]);
    }
}

void SetSoftKnee(const sLayout& layout, sFXDriverData& data)
{
    const bool on = IsSwitchOn(data.mFXManager->GetParameterValue(kSoftKnee, kNone));
    data.mFXManager->ClearParameterChanged(kSoftKnee, kNone);
    for (UBYTE band = 0; band < layout.mBands; ++band)
    {
        for (UBYTE word = 0; word < 3; ++word)
        {
            const ULONG value = on ? kSoftKneeOn[word] : kSoftKneeOff[word];
            // Band 2, word 1 of kFour lands on 13 + 6 + 1 = 20.
            Core1(*data.mDriverBase, UWORD(layout.mSoftKnee + 3 * band + word), value);
        }
    }
}

void SetBypassed(const sLayout& layout, sFXDriverData& data)
{
    const bool bypassed = IsSwitchOn(data.mFXManager->GetParameterValue(kBypass, kNone));
    data.mFXManager->ClearParameterChanged(kBypass, kNone);
    // The two paths are always set as opposites, so the output takes either the untouched or the
    // processed signal and not a mix.
    Core0(*data.mDriverBase, layout.mBypassPath, bypassed ? kUnity : 0);
    Core0(*data.mDriverBase, layout.mProcessedPath, bypassed ? 0 : kUnity);
}

void SetTrim(const sLayout& layout, sFXDriverData& data)
{
    const UWORD trim = data.mFXManager->GetParameterValue(kTrim, kNone);
    data.mFXManager->ClearParameterChanged(kTrim, kNone);
    Core0(*data.mDriverBase, layout.mTrim, cFXManagerDriverBase::GainWord(HalvedGain(trim)));
}

// The four sections of one crossover by slope: low 1, low 2, high 1, high 2.
bool CrossoverSections(int slope, double hz, sFXBiquad (&sections)[4])
{
    const double ts = sFXBiquadFunctions::kSamplePeriod;
    const double fs = sFXBiquadFunctions::kSampleRate;
    const double q = sFXBiquadFunctions::kButterworthQ;
    switch (slope)
    {
    case 0:
        sFXBiquadFunctions::LPRC(hz, 1.0, ts, fs, sections[0]);
        // This slope needs one section per side. A bell with gain 0 takes the second place, so no
        // filter from an earlier slope stays there.
        sFXBiquadFunctions::Bell(0.0, hz, q, 1.0, ts, sections[1]);
        sFXBiquadFunctions::HPRC(hz, 1.0, ts, fs, sections[2]);
        sections[3] = sections[1];
        return true;
    case 1:
        sFXBiquadFunctions::LPRC(hz, 1.0, ts, fs, sections[0]);
        // The first argument is the Q. A first-order section followed by a second-order one with Q
        // 1 makes a third-order Butterworth filter.
        sFXBiquadFunctions::LPF(1.0, hz, 1.0, ts, fs, sections[1]);
        sFXBiquadFunctions::HPRC(hz, 1.0, ts, fs, sections[2]);
        sFXBiquadFunctions::HPF(1.0, hz, 1.0, ts, fs, sections[3]);
        return true;
    case 2:
        // Two equal second-order Butterworth sections in a row form a fourth-order Linkwitz-Riley
        // crossover.
        sFXBiquadFunctions::LPF(q, hz, 1.0, ts, fs, sections[0]);
        sections[1] = sections[0];
        sFXBiquadFunctions::HPF(q, hz, 1.0, ts, fs, sections[2]);
        sections[3] = sections[2];
        return true;
    default:
        DEBUG_ERR_TRACE("Unhandled slope mode %d", slope);
        return false;
    }
}

// Rewrites the filters of all crossovers, since they share the slope. Everything is calculated
// before the first write, so an unknown slope leaves the running filters whole instead of partly
// replaced.
void WriteCrossovers(const sLayout& layout, sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    const int slope = Steps(manager, kSlope, kNone);
    // Sized for the three crossovers of kFour; kThree fills only the first two.
    sFXBiquad sections[3][4];
    for (UBYTE k = 0; k < layout.mCrossovers; ++k)
    {
        const double hz = UWORDToFreq(manager.GetParameterValue(eJVFXParameterType(int(kFrequency0) + k), kNone));
        if (!CrossoverSections(slope, hz, sections[k]))
        {
            return;
        }
    }
    const cFXManagerDriverBase& base = *data.mDriverBase;
    // Both copies get the same coefficients. The cast gives the two list elements one type,
    // without which the loop would not compile.
    for (UWORD set : {UWORD(1), layout.mSecondSet})
    {
        for (UBYTE k = 0; k < layout.mCrossovers; ++k)
        {
            for (UBYTE j = 0; j < 4; ++j)
            {
                // Five words per section and four sections per crossover. The last section of
                // kFour's second copy starts at 61 + 5 * 11 = 116 and ends at 120, just before the
                // trim word.
                base.WriteBiquad(kCore0, ULONG(set + 5 * (4 * k + j)), sections[k][j]);
            }
        }
    }
}

void SetFrequency(const sLayout& layout, sFXDriverData& data, eJVFXParameterType type)
{
    // Acknowledges only the type that caused the call, although all frequencies and the slope are
    // read again.
    data.mFXManager->ClearParameterChanged(type, kNone);
    WriteCrossovers(layout, data);
}

// Picks the function for a parameter. The case labels repeat the numbers of the constants at the
// top and must change with them.
void Process(const sLayout& layout, sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    const int type = int(parameter.mType);
    switch (type)
    {
    case 95:
        SetThreshold(layout, data, parameter.mSubType);
        return;
    case 96:
    case 97:
    case 105:
        // The sub-type is not passed on, because all bands are refreshed.
        SetAllAttackRelease(layout, data);
        return;
    case 98:
    case 108:
        SetGain(layout, data, parameter.mSubType);
        return;
    case 99:
        SetRatio(layout, data, parameter.mSubType);
        return;
    case 100:
    case 101:
    case 102:
    case 103:
        // With three bands there are only two crossovers, so type 102 fails this test and ends in
        // the trace below. The slope is let through by name.
        if (type - int(kFrequency0) < layout.mCrossovers || type == int(kSlope))
        {
            SetFrequency(layout, data, parameter.mType);
            return;
        }
        break;
    case 104:
        // Nothing to write for this type; it only needs to be acknowledged.
        data.mFXManager->ClearParameterChanged(kNull, parameter.mSubType);
        return;
    case 106:
        SetSoftKnee(layout, data);
        return;
    case 107:
        SetBypassed(layout, data);
        return;
    case 109:
        SetTrim(layout, data);
        return;
    default:
        break;
    }
    DEBUG_ERR_TRACE("no Multi B Compressor params handled: param type 0x%X", unsigned(type));
}
} // namespace

// ---------------------------------------------------------------- shared words

ULONG sFXMultiBandCompWords::ThresholdWord(int steps)
{
    const SWORD threshold = SWORD(256 * steps);
    const double level = std::pow(10.0, (threshold - 7690) / 5120.0);
    return ULONG(SLONG(std::log(level) * 0.0625 * 268435456.0));
}

bool sFXMultiBandCompWords::RatioWord(int entry, ULONG& word)
{
    if (entry < 0 || entry >= int(sizeof(kRatios) / sizeof(kRatios[0])))
    {
        DEBUG_ERR_TRACE("Ratio step %d outside its table", entry);
        return false;
    }
    // Stores the slope change above the threshold: ratio 1.0 gives 0, and ratio 2.0 gives -0.5,
    // which is 0xF8000000 as an unsigned word.
    word = ULONG(SLONG((1.0 / kRatios[entry] - 1.0) * 268435456.0));
    return true;
}

ULONG sFXMultiBandCompWords::ConvertTimeToExpCoeff(UWORD time)
{
    const double coefficient = 1.0 - std::exp(-1.0416666555101983e-05 / UWORDToTime(time));
    return coefficient >= 1.0 ? kSaturated : ULONG(SLONG(coefficient * 268435456.0));
}

ULONG sFXMultiBandCompWords::ConvertTimeToLinReleaseCoeff(UWORD time)
{
    // Inversely proportional to the time: 0.1 gives the word 2012, and half the time gives twice
    // the step. A time of 0 divides to infinity and is caught by the limit below.
    const double coefficient = 7.495394182923324e-07 / UWORDToTime(time);
    return coefficient >= 1.0 ? kSaturated : ULONG(SLONG(coefficient * 268435456.0));
}

// ---------------------------------------------------------------- four bands

void sFXDriverMultiBandComp4::MultiBComp4ConstIni(sFXDriverData& data)
{
    // Writes just the load constant; the layout's other words come from the parameter functions.
    // It is also the one coefficient here sent with the first flag set.
    data.mDriverBase->WriteCoef(kCore1, kFour.mLoadConstant, 0x0C000000, true, false);
}
void sFXDriverMultiBandComp4::ProcessMultiBComp4Parameters(sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    Process(kFour, data, parameter);
}
void sFXDriverMultiBandComp4::MultiBComp4SetThreshold(sFXDriverData& data, eJVFXParameterSubType subType)
{
    SetThreshold(kFour, data, subType);
}
void sFXDriverMultiBandComp4::MultiBComp4SetRatio(sFXDriverData& data, eJVFXParameterSubType subType)
{
    SetRatio(kFour, data, subType);
}
void sFXDriverMultiBandComp4::MultiBComp4SetGain(sFXDriverData& data, eJVFXParameterSubType subType)
{
    SetGain(kFour, data, subType);
}
// Refreshes a single band, while Process goes through all of them for the same parameter types.
void sFXDriverMultiBandComp4::MultiBComp4SetAttackReleaseType(sFXDriverData& data, eJVFXParameterSubType subType)
{
    SetAttackReleaseType(kFour, data, subType);
}
void sFXDriverMultiBandComp4::MultiBComp4SetSoftKnee(sFXDriverData& data)
{
    SetSoftKnee(kFour, data);
}
void sFXDriverMultiBandComp4::MultiBComp4SetBypassed(sFXDriverData& data)
{
    SetBypassed(kFour, data);
}
void sFXDriverMultiBandComp4::MultiBComp4SetTrim(sFXDriverData& data)
{
    SetTrim(kFour, data);
}
void sFXDriverMultiBandComp4::MultiBComp4SetFrequency(sFXDriverData& data, eJVFXParameterType type)
{
    SetFrequency(kFour, data, type);
}
// The slope takes the same path as a frequency, as both end in a full rewrite of the crossovers.
void sFXDriverMultiBandComp4::MultiBComp4SetSlope(sFXDriverData& data)
{
    SetFrequency(kFour, data, kSlope);
}
// Writes the filters from the current values without acknowledging any parameter.
void sFXDriverMultiBandComp4::WriteBiquadCoeffs(sFXDriverData& data)
{
    WriteCrossovers(kFour, data);
}
UBYTE sFXDriverMultiBandComp4::MultiBComp4GetBand(eJVFXParameterSubType subType)
{
    return GetBand(kFour, subType);
}
ULONG sFXDriverMultiBandComp4::MultiBComp4ConvertTimeToExpCoeff(UWORD time)
{
    return sFXMultiBandCompWords::ConvertTimeToExpCoeff(time);
}
ULONG sFXDriverMultiBandComp4::MultiBComp4ConvertTimeToLinReleaseCoeff(UWORD time)
{
    return sFXMultiBandCompWords::ConvertTimeToLinReleaseCoeff(time);
}

// ---------------------------------------------------------------- three bands

void sFXDriverMultiBandComp3::MultiBComp3ConstIni(sFXDriverData& data)
{
    // Address 37 here, as the three-band ranges are shorter.
    data.mDriverBase->WriteCoef(kCore1, kThree.mLoadConstant, 0x0C000000, true, false);
}
void sFXDriverMultiBandComp3::ProcessMultiBComp3Parameters(sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    Process(kThree, data, parameter);
}
void sFXDriverMultiBandComp3::MultiBComp3SetThreshold(sFXDriverData& data, eJVFXParameterSubType subType)
{
    SetThreshold(kThree, data, subType);
}
void sFXDriverMultiBandComp3::MultiBComp3SetRatio(sFXDriverData& data, eJVFXParameterSubType subType)
{
    SetRatio(kThree, data, subType);
}
void sFXDriverMultiBandComp3::MultiBComp3SetGain(sFXDriverData& data, eJVFXParameterSubType subType)
{
    SetGain(kThree, data, subType);
}
void sFXDriverMultiBandComp3::MultiBComp3SetAttackReleaseType(sFXDriverData& data, eJVFXParameterSubType subType)
{
    SetAttackReleaseType(kThree, data, subType);
}
void sFXDriverMultiBandComp3::MultiBComp3SetSoftKnee(sFXDriverData& data)
{
    SetSoftKnee(kThree, data);
}
void sFXDriverMultiBandComp3::MultiBComp3SetBypassed(sFXDriverData& data)
{
    SetBypassed(kThree, data);
}
void sFXDriverMultiBandComp3::MultiBComp3SetTrim(sFXDriverData& data)
{
    SetTrim(kThree, data);
}
// The type is not checked here; Process lets through only 100, 101 and the slope.
void sFXDriverMultiBandComp3::MultiBComp3SetFrequency(sFXDriverData& data, eJVFXParameterType type)
{
    SetFrequency(kThree, data, type);
}
void sFXDriverMultiBandComp3::MultiBComp3SetSlope(sFXDriverData& data)
{
    SetFrequency(kThree, data, kSlope);
}
void sFXDriverMultiBandComp3::WriteBiquadCoeffs(sFXDriverData& data)
{
    WriteCrossovers(kThree, data);
}
// Sub-types 48, 49 and 51 give 0, 1 and 2, while 50 is traced and gives 0.
UBYTE sFXDriverMultiBandComp3::MultiBComp3GetBand(eJVFXParameterSubType subType)
{
    return GetBand(kThree, subType);
}
ULONG sFXDriverMultiBandComp3::MultiBComp3ConvertTimeToExpCoeff(UWORD time)
{
    return sFXMultiBandCompWords::ConvertTimeToExpCoeff(time);
}
ULONG sFXDriverMultiBandComp3::MultiBComp3ConvertTimeToLinReleaseCoeff(UWORD time)
{
    return sFXMultiBandCompWords::ConvertTimeToLinReleaseCoeff(time);
}
