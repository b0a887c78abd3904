/*
 * Turns the parameters of four dynamic bands into filter words on core 0 and detector words on
 * core 1. Each parameter type leads to one of four setters, which read what they need from the
 * manager, clear those flags and write. Width, frequency, amount, side and release are handled
 * together because the detector set depends on both amount and side. Band switches, bypass and
 * trim also form one group, since bypass overrides the other two. A band map gives every setter
 * its addresses.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverDynamicEQ4.h"

#include "AES-Standards/GainConvert.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXBiquadFunctions.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverMultiBandComp.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVNet/Core/Trace.h"

#include <initializer_list>

namespace
{
constexpr eJVFXParameterType kWidth = eJVFXParameterType(84);
constexpr eJVFXParameterType kFrequency = eJVFXParameterType(85);
constexpr eJVFXParameterType kCutBoost = eJVFXParameterType(86);
constexpr eJVFXParameterType kThreshold = eJVFXParameterType(87);
constexpr eJVFXParameterType kAboveBelow = eJVFXParameterType(88);
constexpr eJVFXParameterType kRelease = eJVFXParameterType(89);
constexpr eJVFXParameterType kBandIn = eJVFXParameterType(90);
constexpr eJVFXParameterType kBypass = eJVFXParameterType(91);
constexpr eJVFXParameterType kNull = eJVFXParameterType(92);
constexpr eJVFXParameterType kTrim = eJVFXParameterType(93);
constexpr eJVFXParameterType kSideChain = eJVFXParameterType(94);
constexpr eJVFXParameterSubType kFirstBand = eJVFXParameterSubType(44);
constexpr eJVFXParameterSubType kNone = JVFX_SUB_TYPE_NONE;
constexpr UBYTE kCore0 = 0;
constexpr UBYTE kCore1 = 1;
constexpr ULONG kUnity = 0x10000000;
constexpr int kBands = 4;

// Widths in 1/256 by step: step 5 is 1.0 and step 20 is 2.0. The outer bands do not reach entry 0,
// because they use a first-order section at step 0.
constexpr UWORD kWidths[33] = {148, 161, 179, 204, 230, 256, 281, 307, 320, 332, 345,  358,  371,  384,  396,  409, 422,
                               455, 473, 493, 512, 549, 588, 667, 817, 960, 1116, 1280, 1475, 1817, 2215, 2560, 3077};
// The cut side's ratios; the boost side mirrors them.
constexpr double kCutRatios[24] = {25,  18,  12, 8,   6,   5,   4,    3.5,  3,    2.6, 2.3,  2,
                                   1.8, 1.7, 1.6, 1.5, 1.4, 1.32, 1.26, 1.2, 1.16, 1.12, 1.08, 1.04};

// Where each band keeps its words.
struct sBandMap
{
    // The three filter addresses lie on core 0; all the other fields are addresses on core 1.
    UWORD mFilters[3];
    UWORD mEnvelopeA;
    UWORD mEnvelopeB;
    UWORD mThreshold;
    UWORD mBelow;
    UWORD mAbove;
    UWORD mD1;
    UWORD mD2;
    UWORD mD3;
    UWORD mD4;
    UWORD mD5;
    UWORD mD6;
    UWORD mActive;
    UWORD mInactive;
};
// No two bands share an address. On core 1 they fill 1 to 54 except 13 and 42, which the const-ini
// function writes.
constexpr sBandMap kBandMaps[kBands] = {
    {{1, 6, 42}, 1, 2, 9, 11, 12, 22, 26, 30, 32, 38, 43, 47, 48},
    {{11, 16, 47}, 3, 4, 10, 14, 15, 23, 27, 31, 33, 39, 44, 49, 50},
    {{21, 26, 52}, 5, 6, 16, 18, 19, 24, 28, 34, 36, 40, 45, 51, 52},
    {{31, 36, 57}, 7, 8, 17, 20, 21, 25, 29, 35, 37, 41, 46, 53, 54},
};

// The detector grid: D1, D2, D3, D6 by band, release option and set.
struct sDetector
{
    ULONG mD1;
    ULONG mD2;
    ULONG mD3;
    ULONG mD6;
};
// In the last index, 0 is the set for a cut below or a boost above the threshold, and 1 is the set
// for the other two pairings.
constexpr sDetector kDetectors[kBands][2][2] = {
    {{{0x05800000, 98430, 2048, 0x60}, {0, 2048, 82007, 0xFE0}},
     {{0x04000000, 98430, 13314, 0x60}, {0, 9217, 40981, 0x60}}},
    {{{0x05000000, 131296, 2304, 0x60}, {0, 8192, 49183, 0xFE0}},
     {{0x04000000, 131296, 13314, 0x60}, {0, 9217, 65592, 0x60}}},
    {{{0x03AE147A, 118968, 6144, 0x60}, {0, 6144, 49183, 0x60}},
     {{0x03AE147A, 118968, 14338, 0x60}, {0, 9217, 106644, 0x60}}},
    {{{0x03AE147A, 279544, 6144, 0x60}, {0, 5120, 49183, 0x60}},
     {{0x03AE147A, 279544, 15363, 0x60}, {0, 8192, 98430, 0x60}}},
};

bool IsSwitchOn(UWORD value)
{
    // Off is 0x8000 with 15 codes to either side, so 0x7FF0 and 0x8010 already count as on.
    return !(value >= 0x7FF1 && value <= 0x800F);
}

int Steps(const cFXManager& manager, eJVFXParameterType type, eJVFXParameterSubType subType)
{
    return cFXProgramDefine::GetOffsetSteps(manager.GetParameterValue(type, subType));
}

void Write(const cFXManagerDriverBase& base, UBYTE core, UWORD address, ULONG value)
{
    base.WriteCoef(core, address, value, false, false);
}

sFXBiquad BandFilter(UBYTE band, int widthStep, double hz)
{
    sFXBiquad filter;
    const double ts = sFXBiquadFunctions::kSamplePeriod;
    // The outer bands' narrowest setting is a shelf-like first-order section.
    if (widthStep == 0 && band == 0)
    {
        sFXBiquadFunctions::AllpassLPF(hz, 1.0, ts, filter);
    }
    else if (widthStep == 0 && band == kBands - 1)
    {
        sFXBiquadFunctions::AllpassHPF(hz, 1.0, ts, filter);
    }
    else if (widthStep >= 0 && widthStep < 33)
    {
        sFXBiquadFunctions::AllpassBPF(kWidths[widthStep] / 256.0, hz, 1.0, ts, filter);
    }
    else
    {
        // The filter is then returned as constructed, and the caller still writes it.
        DEBUG_ERR_TRACE("Width step %d outside its table", widthStep);
    }
    return filter;
}

void WriteDetector(const cFXManagerDriverBase& base, UBYTE band, int release, bool firstSet)
{
    // Checked before the table is indexed. An unknown option leaves the band's detector words as
    // they were, while the caller goes on with the filters.
    if (release != 0 && release != 1)
    {
        DEBUG_ERR_TRACE("unhandled release option: %d", release);
        return;
    }
    const sBandMap& map = kBandMaps[band];
    const sDetector& detector = kDetectors[band][release][firstSet ? 0 : 1];
    Write(base, kCore1, map.mEnvelopeB, 0x0FF779BD);
    Write(base, kCore1, map.mEnvelopeA, 0x1E00);
    Write(base, kCore1, map.mD1, detector.mD1);
    Write(base, kCore1, map.mD2, detector.mD2);
    Write(base, kCore1, map.mD3, detector.mD3);
    // D4 and D5 are 0 for every band, release and set, which is why the grid has no columns for
    // them.
    Write(base, kCore1, map.mD4, 0);
    Write(base, kCore1, map.mD5, 0);
    Write(base, kCore1, map.mD6, detector.mD6);
}
} // namespace

double sFXDriverDynamicEQ4::CutBoost(int step)
{
    if (step < 0 || step > 48)
    {
        step = 0;
    }
    // The middle step needs its own exit: the mirrored index 48 - 24 would be 24, one past the end
    // of the ratios.
    if (step == 24)
    {
        return 0.0;
    }
    // Steps 0 to 23 read the table forwards as cuts, and 25 to 48 read it backwards as boosts.
    // Step 11 has ratio 2 and gives -0.5; step 37 mirrors to the same entry and gives +0.5.
    const double cut = step < 24 ? kCutRatios[step] : kCutRatios[48 - step];
    const double amount = -(1.0 - 1.0 / cut);
    return step < 24 ? amount : -amount;
}

UBYTE sFXDriverDynamicEQ4::DynEQGetBand(eJVFXParameterSubType subType)
{
    const int band = int(subType) - int(kFirstBand);
    if (band < 0 || band >= kBands)
    {
        DEBUG_ERR_TRACE("DynEQGetBand called for unhandled ParameterSubType: 0x%X", unsigned(subType));
        // Callers index the band map with the result without a check of their own, so it has to
        // stay within 0 to 3.
        return 0;
    }
    return UBYTE(band);
}

void sFXDriverDynamicEQ4::DynEQ4ConstIni(sFXDriverData& data)
{
    data.mDriverBase->WriteCoef(kCore1, 13, 0xFDEBA9B9, true, false);
    data.mDriverBase->WriteCoef(kCore1, 42, 0x0C000000, true, false);
}

void sFXDriverDynamicEQ4::ProcessDynamicEQ4Parameters(sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    switch (int(parameter.mType))
    {
    case 84:
    case 85:
    case 86:
    case 88:
    case 89:
        // These five types share one recompute, so a change of release alone also rewrites the
        // band's filters.
        DynEQSetCutBoostAndEQ(data, parameter.mSubType);
        return;
    case 87:
        DynEQSetThreshold(data, parameter.mSubType);
        return;
    case 90:
    case 91:
    case 93:
        DynEQSetEQInBypassTrim(data);
        return;
    case 92:
        data.mFXManager->ClearParameterChanged(kNull, parameter.mSubType);
        return;
    case 94:
        DynEQSetSideChain(data);
        return;
    default:
        DEBUG_ERR_TRACE("no Dynamic EQ 4 params handled: param type 0x%X", unsigned(parameter.mType));
        return;
    }
}

void sFXDriverDynamicEQ4::DynEQSetSideChain(sFXDriverData& data)
{
    const bool on = IsSwitchOn(data.mFXManager->GetParameterValue(kSideChain, kNone));
    data.mFXManager->ClearParameterChanged(kSideChain, kNone);
    // This is word 41 of core 0; word 41 of core 1 belongs to the last band's detector.
    data.mDriverBase->WriteCoef(kCore0, 41, on ? kUnity : 0, true, false);
}

void sFXDriverDynamicEQ4::DynEQSetThreshold(sFXDriverData& data, eJVFXParameterSubType subType)
{
    const UBYTE band = DynEQGetBand(subType);
    const int steps = Steps(*data.mFXManager, kThreshold, subType);
    data.mFXManager->ClearParameterChanged(kThreshold, subType);
    // The threshold scale is the one of the multi-band compressor, so a change to that function
    // also changes this program.
    Write(*data.mDriverBase, kCore1, kBandMaps[band].mThreshold, sFXMultiBandCompWords::ThresholdWord(steps));
}

void sFXDriverDynamicEQ4::DynEQSetCutBoostAndEQ(sFXDriverData& data, eJVFXParameterSubType subType)
{
    cFXManager& manager = *data.mFXManager;
    const UBYTE band = DynEQGetBand(subType);
    const int amountStep = Steps(manager, kCutBoost, subType);
    const bool above = IsSwitchOn(manager.GetParameterValue(kAboveBelow, subType));
    const int release = Steps(manager, kRelease, subType);
    const int widthStep = Steps(manager, kWidth, subType);
    const double hz = UWORDToFreq(manager.GetParameterValue(kFrequency, subType));
    // Flags are cleared for this band only; the other bands keep their pending changes.
    for (eJVFXParameterType type : {kWidth, kFrequency, kCutBoost, kAboveBelow, kRelease})
    {
        manager.ClearParameterChanged(type, subType);
    }
    const cFXManagerDriverBase& base = *data.mDriverBase;
    const sBandMap& map = kBandMaps[band];
    const double amount = CutBoost(amountStep);
    // One side carries the amount and the other is 0, with the sign reversed for above. An amount
    // of -0.5 writes 0xF8000000 to the below word, or 0x08000000 to the above word. The cast goes
    // through a signed type because converting a negative double straight to unsigned is
    // undefined.
    Write(base, kCore1, map.mBelow, above ? 0 : ULONG(SLONG(amount * 268435456.0)));
    Write(base, kCore1, map.mAbove, above ? ULONG(SLONG(-amount * 268435456.0)) : 0);
    // A step above 48 reads as entry 0, a cut, for the set as for the amount.
    const bool cut = amountStep < 24 || amountStep > 48;
    // The comparison is true for a cut below and for a boost above. The middle step 24 counts as a
    // boost here, although its amount is 0.
    WriteDetector(base, band, release, cut == !above);
    const sFXBiquad filter = BandFilter(band, widthStep, hz);
    // The same filter goes to three places, which have to stay identical.
    for (UWORD address : map.mFilters)
    {
        base.WriteBiquad(kCore0, address, filter);
    }
}

void sFXDriverDynamicEQ4::DynEQSetEQInBypassTrim(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    bool in[kBands];
    for (int band = 0; band < kBands; ++band)
    {
        // All four bands are read whichever one changed, because bypass affects each of them.
        in[band] = IsSwitchOn(manager.GetParameterValue(kBandIn, eJVFXParameterSubType(int(kFirstBand) + band)));
    }
    const bool active = !IsSwitchOn(manager.GetParameterValue(kBypass, kNone));
    const UWORD trim = manager.GetParameterValue(kTrim, kNone);
    for (int band = 0; band < kBands; ++band)
    {
        manager.ClearParameterChanged(kBandIn, eJVFXParameterSubType(int(kFirstBand) + band));
    }
    manager.ClearParameterChanged(kBypass, kNone);
    manager.ClearParameterChanged(kTrim, kNone);
    const cFXManagerDriverBase& base = *data.mDriverBase;
    for (int band = 0; band < kBands; ++band)
    {
        const bool on = in[band] && active;
        // The two words are complementary: a band that is on has unity and 0, one that is off or
        // bypassed has 0 and 0x02000000, an eighth of unity.
        Write(base, kCore1, kBandMaps[band].mActive, on ? kUnity : 0);
        Write(base, kCore1, kBandMaps[band].mInactive, on ? 0 : 0x02000000);
    }
    // Words 64 and 63 swap unity between them, so exactly one of the two is open.
    Write(base, kCore0, 64, active ? kUnity : 0);
    Write(base, kCore0, 63, active ? 0 : kUnity);
    // Bypassed, the trim is ignored.
    const SWORD gain = active ? SWORD(SLONG(cFXProgramDefine::GetFromOffsetHalved(trim) * 256.0)) : SWORD(0);
    // The gain is in 1/256 units, so a trim of -1.5 is passed as -384; in bypass it is 0.
    Write(base, kCore0, 62, cFXManagerDriverBase::GainWord(gain));
}
