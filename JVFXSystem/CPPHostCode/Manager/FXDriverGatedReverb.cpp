/*
 * Turns the parameters of a gated reverb into DSP words for 128 delay taps and the stages around
 * them. GatedVerbConstIni writes the two cut filters and the delays that no parameter moves. Later
 * changes enter through ProcessGatedVerbParameters, which uses only the parameter's type to choose
 * a method; that method reads the current value from the manager. Pattern, attack, hold and
 * release meet in GatedVerbReflectionWeights, which trims the times, shapes the chosen pattern and
 * rewrites the tap weights on both cores. For the cuts, a frequency is first stored in
 * GATED_VERB_PEQ_VALUES, and WriteEntry then computes the words from that table.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverGatedReverb.h"

#include "Common/Misc/CoeffLookup.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/TrelonFDSPFx.h"

#include <algorithm>

namespace
{
constexpr UBYTE kCore0 = 0;
constexpr UBYTE kCore1 = 1;
constexpr UBYTE kTaps = sFXDriverGatedVerb::kTaps;
constexpr UBYTE kTapsPerCore = kTaps / 2;
using tWeights = sFXDriverGatedVerb::tWeights;
using sPattern = sFXDriverGatedVerb::sPattern;

constexpr eJVFXParameterType T(int type)
{
    return eJVFXParameterType(type);
}
constexpr eJVFXParameterSubType kNoSub = JVFX_SUB_TYPE_NONE;
// ProcessGatedVerbParameters repeats the numbers 39 to 47 as bare case labels, so a change here
// needs the same change there.
constexpr eJVFXParameterType kPredelay = T(39);
constexpr eJVFXParameterType kPattern = T(40);
constexpr eJVFXParameterType kAttack = T(41);
constexpr eJVFXParameterType kHold = T(42);
constexpr eJVFXParameterType kRelease = T(43);
constexpr eJVFXParameterType kWidth = T(44);
constexpr eJVFXParameterType kDiffusion = T(45);
constexpr eJVFXParameterType kHighCut = T(46);
constexpr eJVFXParameterType kLowCut = T(47);

constexpr UWORD kLowCutEntry = 0;
constexpr UWORD kHighCutEntry = 1;
constexpr UWORD kLowCutRampFrames = 50;
// The envelope's longest span, in ms: 128 taps of 3.90625 ms.
constexpr ULONG kEnvelopeMs = 500;

// The taps' delays in samples; the first 64 live on core 0, the rest on core 1.
constexpr ULONG kTapDelays[kTaps] = {
    196, 362, 536, 1196, 1874, 2378, 2666, 2712, 3466, 3938,
    4196, 4414, 4640, 4948, 5084, 5450, 5948, 6124, 6850, 7388,
    7780, 8216, 9144, 9856, 10170, 10584, 11192, 11968, 12216, 12672,
    13440, 13880, 14066, 14072, 14760, 15150, 15288, 15328, 15700, 16146,
    16228, 16298, 16388, 16680, 17716, 18150, 18562, 18780, 19016, 19314,
    19424, 20058, 20568, 20736, 20880, 20960, 21042, 21146, 21190, 21308,
    21566, 22178, 22232, 22344, 22406, 22956, 23282, 23598, 24218, 24800,
    25404, 25628, 25994, 26302, 26378, 26384, 27446, 28034, 28224, 28410,
    28768, 29118, 29250, 29278, 29432, 29464, 29636, 29846, 29906, 29930,
    30038, 30216, 30476, 30920, 31194, 31448, 32074, 32474, 32746, 32880,
    33994, 34574, 34672, 35204, 35982, 36344, 37160, 37402, 37656, 38042,
    38090, 38350, 38968, 39518, 40904, 41802, 42526, 43336, 44042, 45264,
    45518, 45558, 46256, 46294, 46386, 46616, 47014, 47152,
};

// These words already contain the factor of 16 (15968 is 998 * 16) and go out as they stand, while
// kTapDelays holds plain samples and is multiplied when written.
constexpr sFXCoefWord kFixedDelays[] = {
    {21, 15968}, {22, 14432}, {23, 11904}, {24, 7520}, {31, 512},
    {32, 5536},  {33, 2144},  {34, 9504},  {35, 1536}, {36, 19648},
};

// Split: left sounds in taps 0-31 and 64-95, right in 32-63 and 96-127, each from a motif of eight.
constexpr sPattern SplitPattern()
{
    constexpr SLONG kMotif[8] = {835199, 662734, -811940, 860070, -749971, 799971, -766018, -824360};
    sPattern pattern{};
    for (int i = 0; i < kTaps; ++i)
    {
        const bool left = (i / 32) % 2 == 0;
        (left ? pattern.mLeft : pattern.mRight)[size_t(i)] = kMotif[i % 8];
    }
    return pattern;
}

// Uniform: one weight of 0.87, left on the even taps, right on all but the taps 4k + 1.
constexpr sPattern UniformPattern()
{
    sPattern pattern{};
    for (int i = 0; i < kTaps; ++i)
    {
        // In each group of four taps, 4k and 4k + 2 sound on both sides, 4k + 3 on the right only
        // and 4k + 1 on neither.
        pattern.mLeft[size_t(i)] = i % 2 == 0 ? 912347 : 0;
        pattern.mRight[size_t(i)] = i % 4 == 1 ? 0 : 912347;
    }
    return pattern;
}

// Dense: mixed signs, magnitudes from about 0.53 to 0.88, left and right sharing the weight of about
// half the taps, with 25 silent taps on the left (1, 6, ... 121) and 30 on the right (2, 6, ... 118).
// Drawn from a fixed generator so that it is the same in every build.
constexpr sPattern DensePattern()
{
    sPattern pattern{};
    ULONG state = 0x2545F491;
    auto draw = [&state]() {
        // The unsigned state wraps modulo 2^32, which the sequence relies on. Magnitudes run from
        // 560000 to 921999, so a draw is never zero and a zero weight can only mean a silent tap.
        state = state * 1664525u + 1013904223u;
        const SLONG magnitude = SLONG(560000 + (state >> 8) % 362000);
        return (state & 0x80000000u) != 0 ? -magnitude : magnitude;
    };
    for (int i = 0; i < kTaps; ++i)
    {
        // The order of draws fixes the pattern. The shared bit comes from the state that the left
        // draw leaves behind, and the right side draws again only when that bit is clear. Silence
        // is applied after drawing, because skipping a draw for a silent tap would change every
        // weight that follows.
        const SLONG left = draw();
        const bool shared = (state & 0x10u) != 0;
        const SLONG right = shared ? left : draw();
        const bool leftSilent = i % 5 == 1 && i <= 121;
        const bool rightSilent = i % 4 == 2 && i <= 118;
        pattern.mLeft[size_t(i)] = leftSilent ? 0 : left;
        pattern.mRight[size_t(i)] = rightSilent ? 0 : right;
    }
    // The first taps set the pattern's opening.
    pattern.mLeft[0] = 815199;
    pattern.mRight[0] = 815199;
    // Tap 1 is silent on the left and tap 2 on the right, so the opening sounds on both sides,
    // then right, then left. None of these fixed weights lands on a silent tap, so the zero counts
    // checked below still hold.
    pattern.mRight[1] = 813367;
    pattern.mLeft[2] = 811940;
    return pattern;
}

constexpr sPattern kSplitPattern = SplitPattern();
constexpr sPattern kUniformPattern = UniformPattern();
constexpr sPattern kDensePattern = DensePattern();

constexpr int CountZeros(const tWeights& weights)
{
    int zeros = 0;
    for (SLONG weight : weights)
    {
        zeros += weight == 0 ? 1 : 0;
    }
    return zeros;
}
static_assert(CountZeros(kDensePattern.mLeft) == 25 && CountZeros(kDensePattern.mRight) == 30,
              "the dense pattern's silent taps");

// The width stage's two gains by step, in 1/256 dB; the second is written negated.
struct sWidthRow
{
    SWORD mDirect;
    SWORD mCross;
};
// In decibels, step 0 is -4.5 and -4.5, and step 2 is -0.5 and -10.
constexpr sWidthRow kWidths[3] = {{-1152, -1152}, {0, kGainOff}, {-128, -2560}};

cFXManager& Manager(sFXDriverData& data)
{
    return *data.mFXManager;
}
void Write(sFXDriverData& data, UBYTE core, ULONG address, ULONG value, bool first)
{
    data.mDriverBase->WriteCoef(core, address, value, first, false);
}
int Steps(sFXDriverData& data, eJVFXParameterType type)
{
    return cFXProgramDefine::GetOffsetSteps(Manager(data).GetParameterValue(type, kNoSub));
}
void WriteEntry(sFXDriverData& data, UWORD entry, ULONG address)
{
    ULONG words[5];
    cTrelonFDSPFx* dsp = Manager(data).GetFXDSP();
    // The order of the tests matters: without a DSP nothing is calculated, and when the
    // calculation fails, words is not sent and the filter keeps its earlier coefficients.
    if (dsp != nullptr && nFXReverb::CalculateBiquad(GATED_VERB_PEQ_VALUES, entry, words))
    {
        dsp->WriteMultipleFxBiquadCoefs(Manager(data).GetFXNumber(), kCore0, address, 1, words);
    }
}
// Shortens release, then hold, then attack, until the three fit the envelope.
void FitEnvelope(ULONG& attack, ULONG& hold, ULONG& release)
{
    const ULONG total = attack + hold + release;
    if (total <= kEnvelopeMs)
    {
        return;
    }
    ULONG excess = total - kEnvelopeMs;
    for (ULONG* time : {&release, &hold, &attack})
    {
        // The cut is never more than the time itself, so the unsigned values cannot wrap below
        // zero. With attack 400, hold 300 and release 100 the excess is 300: release gives up 100,
        // hold 200, and attack stays at 400.
        const ULONG cut = std::min(excess, *time);
        *time -= cut;
        excess -= cut;
    }
}
constexpr sFXPEQEntry Flat()
{
    return {0x8000, 0x8F63, 256, 0, 0};
}
} // namespace

// The order must match kLowCutEntry and kHighCutEntry. The frequencies given for these two entries
// are replaced before their first use, since both cut methods store the current one before
// writing.
sFXPEQEntry GATED_VERB_PEQ_VALUES[kFXPEQEntries] = {
    {0x8000, 0x29CB, 256, 0, 4}, {0x8000, 0xDFA7, 256, 0, 3}, Flat(), Flat(), Flat(), Flat(), Flat(), Flat(),
};

const sPattern& sFXDriverGatedVerb::PatternOfStep(int step)
{
    switch (step)
    {
    case 1:
        return kSplitPattern;
    case 2:
    case 3:
        return kUniformPattern;
    default:
        return kDensePattern;
    }
}

sPattern sFXDriverGatedVerb::Envelope(const sPattern& pattern, ULONG attackMs, ULONG holdMs, ULONG releaseMs)
{
    // Positions in 1/1024 of a tap.
    const ULONG attack = attackMs * 268435u / 1024u;
    const ULONG hold = holdMs * 268435u / 1024u;
    const ULONG release = releaseMs * 268435u / 1024u;
    // The steps are gain per tap, with 1024 as full gain. An attack of 100 ms gives position 26214
    // and a step of 40, so tap 25 gets a gain of 1000. A time of zero skips the division, and its
    // branch below is then never taken.
    const SLONG attackStep = attack == 0 ? 0 : SLONG((1u << 20) / attack);
    const SLONG releaseStep = release == 0 ? 0 : SLONG((1u << 20) / release);
    sPattern out{};
    for (UBYTE i = 0; i < kTaps; ++i)
    {
        // Time follows the tap's index, not its real delay. Tap 0 is silent whenever there is an
        // attack, and taps past the release keep gain 0, which closes the gate. A hold of 500 ms
        // alone ends at 131071, just beyond tap 127 at 130048, so all taps sound.
        const ULONG position = 1024u * i;
        SLONG gain = 0;
        if (position < attack)
        {
            gain = SLONG(i) * attackStep;
        }
        else if (position < attack + hold)
        {
            gain = 1024;
        }
        else if (position < attack + hold + release)
        {
            gain = 1024 - SLONG((position - attack - hold) / 1024u) * releaseStep;
        }
        // The product must fit 32 signed bits, so pattern weights have to stay below 2^21 in
        // magnitude; the largest possible here is about 944 million.
        out.mLeft[i] = pattern.mLeft[i] * gain / 1024;
        out.mRight[i] = pattern.mRight[i] * gain / 1024;
    }
    return out;
}

void sFXDriverGatedVerb::GatedVerbConstIni(sFXDriverData& data)
{
    ProcessHiCutGatedVerbBiquads(data);
    ProcessLowCutGatedVerbBiquads(data);
    data.mDriverBase->WriteCoefs(kCore0, kFixedDelays, true);
    // Tap 0 goes to address 37 of core 0 as 196 * 16 = 3136, and tap 64 to address 0 of core 1 as
    // 22406 * 16. The weights are not written here; they follow from the pattern and envelope
    // parameters.
    for (UBYTE i = 0; i < kTapsPerCore; ++i)
    {
        Write(data, kCore0, 37u + i, 16 * kTapDelays[i], true);
        Write(data, kCore1, i, 16 * kTapDelays[kTapsPerCore + i], true);
    }
}

void sFXDriverGatedVerb::ProcessGatedVerbParameters(sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    switch (int(parameter.mType))
    {
    case 39:
        GatedVerbPreDelay(data);
        return;
    case 40:
    case 41:
    case 42:
    case 43:
        GatedVerbReflectionWeights(data);
        return;
    case 44:
        GatedVerbWidth(data);
        return;
    case 45:
        GatedVerbDiffusion(data);
        return;
    case 46:
        ProcessHiCutGatedVerbBiquads(data);
        return;
    case 47:
        ProcessLowCutGatedVerbBiquads(data);
        return;
    default:
        DEBUG_ERR_TRACE("Unhandled FX Param");
        return;
    }
}

void sFXDriverGatedVerb::GatedVerbPreDelay(sFXDriverData& data)
{
    const int ms = Steps(data, kPredelay);
    Manager(data).ClearParameterChanged(kPredelay, kNoSub);
    // The step counts milliseconds at 96 samples each: 10 gives 960 samples and the word 15360.
    Write(data, kCore0, 16, ULONG(16 * SLONG(float(ms) * 96.0f)), true);
}

void sFXDriverGatedVerb::GatedVerbReflectionWeights(sFXDriverData& data)
{
    const sPattern& pattern = PatternOfStep(Steps(data, kPattern));
    // A time below zero cannot come from a legal value; it counts as none.
    ULONG attack = ULONG(std::max(Steps(data, kAttack), 0));
    ULONG hold = ULONG(std::max(Steps(data, kHold), 0));
    ULONG release = ULONG(std::max(Steps(data, kRelease), 0));
    FitEnvelope(attack, hold, release);
    for (eJVFXParameterType type : {kAttack, kHold, kRelease, kPattern})
    {
        Manager(data).ClearParameterChanged(type, kNoSub);
    }
    const sPattern weights = Envelope(pattern, attack, hold, release);
    for (UBYTE j = 0; j < kTapsPerCore; ++j)
    {
        // On core 0 the delays fill 37 to 100, left weights 101 to 164 and right weights 165 to
        // 228, directly followed by the width gains; on core 1 the three blocks start at 0, 64 and
        // 128. More taps per core would overwrite the next block. The cast before the shift keeps
        // the sign bits of negative weights.
        Write(data, kCore0, 101u + j, ULONG(weights.mLeft[j]) << 5, true);
        Write(data, kCore1, 64u + j, ULONG(weights.mLeft[kTapsPerCore + j]) << 5, true);
        Write(data, kCore0, 165u + j, ULONG(weights.mRight[j]) << 5, true);
        Write(data, kCore1, 128u + j, ULONG(weights.mRight[kTapsPerCore + j]) << 5, true);
    }
}

void sFXDriverGatedVerb::GatedVerbWidth(sFXDriverData& data)
{
    const int step = Steps(data, kWidth);
    Manager(data).ClearParameterChanged(kWidth, kNoSub);
    // The step indexes a table of three rows. Outside it nothing is written, so the earlier gains
    // remain.
    if (step < 0 || step > 2)
    {
        DEBUG_ERR_TRACE("GV Width step %d outside 0..2", step);
        return;
    }
    const sWidthRow& row = kWidths[step];
    Write(data, kCore0, 229, ULONG(COEFF_LOOKUP.GetCoeffS3d24(row.mDirect, 0, 0)), false);
    Write(data, kCore0, 230, ULONG(-COEFF_LOOKUP.GetCoeffS3d24(row.mCross, 0, 0)), false);
}

void sFXDriverGatedVerb::GatedVerbDiffusion(sFXDriverData& data)
{
    const int steps = Steps(data, kDiffusion);
    Manager(data).ClearParameterChanged(kDiffusion, kNoSub);
    // Each step adds 0.1 to b, and every derived value is written once as it is and once negated.
    // Step 5 gives b = 0.5, so addresses 17 and 18 receive 0.25 and -0.25, as 67108864 and its
    // negative.
    const float b = float(steps * 0.1);
    const float h = 0.5f * b;
    const float c = float(0.273 * double(b));
    const float d = float(-0.203 * double(b));
    const float e = -0.5f * b;
    // 2^28 stands for 1.0. The detour through SLONG is needed because converting a negative float
    // straight to an unsigned type is undefined.
    auto word = [](float x, bool negated) { return ULONG(SLONG(x * (negated ? -268435456.0f : 268435456.0f))); };
    struct sTerm
    {
        ULONG mAddress;
        float mValue;
        bool mNegated;
    };
    const sTerm terms[] = {{17, h, false}, {18, h, true}, {19, h, false}, {20, h, true}, {26, c, false},
                           {25, c, true},  {28, d, false}, {27, d, true}, {30, e, false}, {29, e, true}};
    for (const sTerm& term : terms)
    {
        Write(data, kCore0, term.mAddress, word(term.mValue, term.mNegated), false);
    }
}

void sFXDriverGatedVerb::ProcessHiCutGatedVerbBiquads(sFXDriverData& data)
{
    GATED_VERB_PEQ_VALUES[kHighCutEntry].mFrequency = Manager(data).GetParameterValue(kHighCut, kNoSub);
    Manager(data).ClearParameterChanged(kHighCut, kNoSub);
    WriteEntry(data, kHighCutEntry, 11);
}

void sFXDriverGatedVerb::ProcessLowCutGatedVerbBiquads(sFXDriverData& data)
{
    const UWORD target = Manager(data).GetParameterValue(kLowCut, kNoSub);
    // The table takes the value StepFrequencyRamp returns rather than the target itself, and the
    // same filter then goes to both address blocks.
    GATED_VERB_PEQ_VALUES[kLowCutEntry].mFrequency = StepFrequencyRamp(data, kLowCut, target, kLowCutRampFrames);
    WriteEntry(data, kLowCutEntry, 1);
    WriteEntry(data, kLowCutEntry, 6);
}

void sFXDriverGatedVerb::CalculateGatedVerbPlateBiquad(sFXDriverData&, UWORD index, ULONG* words)
{
    nFXReverb::CalculateBiquad(GATED_VERB_PEQ_VALUES, index, words);
}
