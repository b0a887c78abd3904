// The multiband compressor's words of a dynamics unit: thresholds, ratios,
// make-up gains and band-ins, soft knee, attack/release programs, the
// crossover biquads and the compressor's side-chain filters.
#include "StageBox/Core/DynamicsUnit.h"

#include "AES-Standards/GainConvert.h"
#include "Common/Misc/CoeffLookup.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BiquadFunctions.h"

#include <cmath>

namespace
{
constexpr ULONG kUnity = 0x10000000;
constexpr double kS28 = 268435456.0;
constexpr double T = 1.0 / 96000.0;
constexpr double Fs = 96000.0;
constexpr double kButterworthQ = 0.707106781187;
constexpr double kLinearReleaseC = 2.9981576731693295e-06;
// A quarter of Fs; ConvertTimeToExpCoeff counts its time constants in steps of this rate.
constexpr double kDetectorRate = 24000.0;

// A ratio setting is an index into this table: step 22, stored as 0x8160, is ratio 2.0.
constexpr double kRatios[] = {1.0, 1.025, 1.05, 1.075, 1.1, 1.125, 1.15, 1.175, 1.2, 1.25, 1.3, 1.35, 1.4, 1.45,
                              1.5, 1.55,  1.6,  1.65,  1.7, 1.75,  1.8,  1.9,   2.0, 2.1,  2.2, 2.3,  2.4, 2.5,
                              2.6, 2.8,   3.0,  3.2,   3.4, 3.6,   3.8,  4.0,   4.2, 4.4,  4.6, 4.8,  5.0, 5.2,
                              5.5, 6,     6.5,  7,     7.5, 8,     9,    10,    12,  16,   20};
constexpr size_t kNumberOfRatios = sizeof(kRatios) / sizeof(kRatios[0]);
static_assert(kNumberOfRatios == 53, "53 ratios");

// Point numbers of band 0 or of a single setting. Thresholds, band-ins, gains, ratios, attacks and
// releases each take four in a row, crossovers take 17 to 19, and slope, program and soft knee one
// each.
constexpr UBYTE kPointThreshold = 1;
constexpr UBYTE kPointBandIn = 5;
constexpr UBYTE kPointGain = 9;
constexpr UBYTE kPointRatio = 13;
constexpr UBYTE kPointF1 = 17;
constexpr UBYTE kPointSlope = 20;
constexpr UBYTE kPointProgram = 21;
constexpr UBYTE kPointSoftKnee = 22;
constexpr UBYTE kPointAttack = 23;
constexpr UBYTE kPointRelease = 27;

ULONG Truncated(double x)
{
    // The fraction is cut off towards zero, so a coefficient smaller than 1/268435456 becomes 0.
    return ULONG(SLONG(std::trunc(x * kS28)));
}

// Words C, D, E, F, G, H of one attack/release program; a band-dependent word is given per band.
struct sProgram
{
    ULONG mC;
    ULONG mD;
    ULONG mE[4];
    ULONG mF;
    ULONG mG[4];
};
// Entry 0 belongs to program 2 and entry 3 to program 5. The first two are the same for all bands;
// the last two have no C, D or F and differ by band in E and G.
constexpr sProgram kFixedPrograms[] = {
    {0x547359, 0x547359, {0x1B4D0, 0x1B4D0, 0x1B4D0, 0x1B4D0}, 0x201C0, {0xA728F4, 0xA728F4, 0xA728F4, 0xA728F4}},
    {0x140780, 0x140780, {0x91A0, 0x91A0, 0x91A0, 0x91A0}, 0x201C0, {0x184EFC, 0x184EFC, 0x184EFC, 0x184EFC}},
    {0, 0, {0x2BB0, 0x5760, 0x5760, 0x91A0}, 0, {0x88642, 0x1107FA, 0x1107FA, 0x184EFC}},
    {0, 0, {0x91A0, 0x1233B, 0x1233B, 0x1B4D0}, 0, {0x1107FA, 0x21FDD3, 0x21FDD3, 0x387EE2}},
};

void SecondOrder(bool high, double q, double f, double (&c)[5])
{
    if (high)
    {
        cBiquadFunctions::HPF(q, f, 1.0, T, Fs, c[0], c[1], c[2], c[3], c[4]);
    }
    else
    {
        cBiquadFunctions::LPF(q, f, 1.0, T, Fs, c[0], c[1], c[2], c[3], c[4]);
    }
}

void FirstOrder(bool high, double f, double (&c)[5])
{
    if (high)
    {
        cBiquadFunctions::HPRC(f, 1.0, T, Fs, c[0], c[1], c[2], c[3], c[4]);
    }
    else
    {
        cBiquadFunctions::LPRC(f, 1.0, T, Fs, c[0], c[1], c[2], c[3], c[4]);
    }
}
// A band's key limited at one crossover: first order with the slope mode 0, else Butterworth.
void KeyFilter(bool firstOrder, bool high, double fc, double (&c)[5])
{
    if (firstOrder)
    {
        FirstOrder(high, fc, c);
    }
    else
    {
        SecondOrder(high, kButterworthQ, fc, c);
    }
}
} // namespace

ULONG cDynamicsUnit::ThresholdWord(UWORD point)
{
    const double dB = cDynamicsProgramDefines::GetFromOffsetHalved(point);
    const SWORD x = SWORD(SLONG(std::trunc(dB * 256.0)));
    return Truncated(std::log(std::pow(10.0, (x - 7690) / 5120.0)) / 16.0);
}

ULONG cDynamicsUnit::RatioWord(UWORD point)
{
    const int index = (int(point) - 0x8000) / 16;
    // A setting outside the table gives 0, the same word as ratio 1.0.
    if (index < 0 || size_t(index) >= kNumberOfRatios)
    {
        return 0;
    }
    // Ratio 2.0 gives 0.5 - 1 = -0.5, the word 0xF8000000; higher ratios approach -1.
    return Truncated(1.0 / kRatios[index] - 1.0);
}

void cDynamicsUnit::MultiBCompSetThreshold(UBYTE point)
{
    // The method takes a point, not a band: point 3 is band 2. The flag is cleared even when the
    // band is then rejected.
    const int band = int(point) - kPointThreshold;
    mDirty[point] = false;
    if (band < 0 || band >= ZEZOVU_MBC_BAND_COUNT)
    {
        DEBUG_ERR_TRACE("Unhandled Band: %d, for: %s", band, GetName());
        return;
    }
    WriteWord(UBYTE(W_THRESHOLD + band), ThresholdWord(GetPoint(point)));
}

void cDynamicsUnit::MultiBCompSetRatio(UBYTE point)
{
    const int band = int(point) - kPointRatio;
    mDirty[point] = false;
    if (band < 0 || band >= ZEZOVU_MBC_BAND_COUNT)
    {
        DEBUG_ERR_TRACE("Unhandled Band: %d, for: %s", band, GetName());
        return;
    }
    WriteWord(UBYTE(W_RATIO + band), RatioWord(GetPoint(point)));
}

// Gives a band either its make-up gain or its dry path, never both: out means gain 0 and dry
// unity, in means the looked-up gain and dry 0.
void cDynamicsUnit::CalculateMBCMakupGainCoeff(ULONG& gainWord, ULONG& dryWord, UWORD gainPoint, bool bandIn)
{
    if (!bandIn)
    {
        gainWord = 0;
        dryWord = kUnity;
        return;
    }
    // The gain point counts tenths of a dB from 0x8000, and the lookup takes 1/256 dB: 0x8000 + 60
    // is 6.0 dB and becomes 1536.
    const SWORD gain = SWORD(SLONG(std::trunc((int(gainPoint) - 0x8000) / 10.0 * 256.0)));
    gainWord = ULONG(COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0));
    dryWord = 0;
}

void cDynamicsUnit::MultiBCompSetGainAndBandIn()
{
    // Covers points 5 to 12, the band-ins and the gains, because both feed the same words.
    for (UBYTE point = kPointBandIn; point < kPointGain + 4; ++point)
    {
        mDirty[point] = false;
    }
    bool in[4];
    for (UBYTE band = 0; band < 4; ++band)
    {
        in[band] = IsOn(UBYTE(kPointBandIn + band));
    }
    // The result is kept in a member because MultiBCompSetFrequencyAndSlope skips its mute when
    // all bands are out.
    mAllBandsOut = !in[0] && !in[1] && !in[2] && !in[3];
    if (mAllBandsOut)
    {
        // With every band out, the band paths are zeroed first and the single all-bands-out path
        // is opened after them.
        for (UBYTE band = 0; band < 4; ++band)
        {
            WriteWord(UBYTE(W_BAND_GAIN + band), 0);
            WriteWord(UBYTE(W_BAND_DRY + band), 0);
        }
        WriteWord(W_ALL_BANDS_OUT, kUnity);
        return;
    }
    for (UBYTE band = 0; band < 4; ++band)
    {
        // During the temporary mute, bands 0 and 1 keep the zeros written by
        // SetTempMBCompBand1And2Bypass. A gain changed meanwhile is not lost, since ending the
        // mute calls this method again.
        if (band < 2 && mTempMute)
        {
            continue;
        }
        ULONG gain = 0;
        ULONG dry = 0;
        // The three-band type's band 2 carries no signal at all.
        if (band != 2 || !IsThreeBand())
        {
            CalculateMBCMakupGainCoeff(gain, dry, GetPoint(UBYTE(kPointGain + band)), in[band]);
        }
        WriteWord(UBYTE(W_BAND_GAIN + band), gain);
        WriteWord(UBYTE(W_BAND_DRY + band), dry);
    }
    WriteWord(W_ALL_BANDS_OUT, 0);
}

void cDynamicsUnit::MultiBCompSetSoftKnee()
{
    mDirty[kPointSoftKnee] = false;
    const bool on = IsOn(kPointSoftKnee);
    // One switch sets the knee words of all four bands; off means 0, unity and 0.
    for (UBYTE band = 0; band < 4; ++band)
    {
        WriteWord(UBYTE(W_KNEE_1 + band), on ? 14123936u : 0u);
        WriteWord(UBYTE(W_KNEE_2 + band), on ? 155372240u : kUnity);
        WriteWord(UBYTE(W_KNEE_3 + band), on ? 141328896u : 0u);
    }
}

// Gives the share of the remaining distance covered per step of a one-pole smoother at
// kDetectorRate. One millisecond is 24 steps and gives 1 - exp(-1/24), about 0.041. A time of 0
// makes the exponential 0 and so returns unity.
ULONG cDynamicsUnit::ConvertTimeToExpCoeff(UWORD time)
{
    const double x = 1.0 - std::exp(-1.0 / (UWORDToTime(time) * kDetectorRate));
    return x >= 1.0 ? kUnity : Truncated(x);
}

ULONG cDynamicsUnit::ConvertTimeToLinReleaseCoeff(UWORD time)
{
    const double seconds = UWORDToTime(time);
    // A linear release moves by a fixed step inversely proportional to the time: one second gives
    // the word 804, two seconds half of that before truncation. Time 0 is caught before the
    // division and gives unity.
    const double x = seconds > 0.0 ? kLinearReleaseC / seconds : 1.0;
    return x >= 1.0 ? kUnity : Truncated(x);
}

// Writes the eight detector words of one band. The program is common to all bands while this call
// serves one, so a changed program takes a call for each band.
void cDynamicsUnit::MultiBCompSetAttackReleaseType(UBYTE band)
{
    if (band >= ZEZOVU_MBC_BAND_COUNT)
    {
        DEBUG_ERR_TRACE("unhandled Band: %d", int(band));
        return;
    }
    const UBYTE attackPoint = UBYTE(kPointAttack + band);
    const UBYTE releasePoint = UBYTE(kPointRelease + band);
    mDirty[attackPoint] = false;
    mDirty[releasePoint] = false;
    mDirty[kPointProgram] = false;
    const int program = (int(GetPoint(kPointProgram)) - 0x8000) / 16;
    if (program < 0 || program > 5)
    {
        // An unknown program returns before any word is written, so the band keeps its earlier
        // detector words although the flags are cleared.
        DEBUG_ERR_TRACE("Type out of range = %d", program);
        return;
    }
    const UWORD attack = GetPoint(attackPoint);
    const UWORD release = GetPoint(releasePoint);
    ULONG c = 0;
    ULONG d = 0;
    ULONG e = 0;
    ULONG f = 0;
    ULONG g = 0;
    ULONG h = 0;
    // Program 0 uses the attack time in G and a linear release in H. Program 1 puts an exponential
    // release in E instead, with fixed C and D. Programs 2 to 5 take their words from the table,
    // ignore both times and leave H at 0.
    if (program == 0)
    {
        g = ConvertTimeToExpCoeff(attack);
        h = ConvertTimeToLinReleaseCoeff(release);
    }
    else if (program == 1)
    {
        c = 0x286F1C;
        d = 0x2426CD;
        e = ConvertTimeToExpCoeff(release);
        g = ConvertTimeToExpCoeff(attack);
    }
    else
    {
        const sProgram& fixed = kFixedPrograms[program - 2];
        c = fixed.mC;
        d = fixed.mD;
        e = fixed.mE[band];
        f = fixed.mF;
        g = fixed.mG[band];
    }
    WriteWord(UBYTE(W_DETECTOR_A + band), 0x240);
    WriteWord(UBYTE(W_DETECTOR_B + band), 0x0FDE022C);
    WriteWord(UBYTE(W_DETECTOR_C + band), c);
    WriteWord(UBYTE(W_DETECTOR_D + band), d);
    WriteWord(UBYTE(W_DETECTOR_E + band), e);
    WriteWord(UBYTE(W_DETECTOR_F + band), f);
    WriteWord(UBYTE(W_DETECTOR_G + band), g);
    WriteWord(UBYTE(W_DETECTOR_H + band), h);
}

void cDynamicsUnit::MultiBCompSetFrequencyAndSlope()
{
    // The slope flag is tested before the loop below clears it. Only a slope change can start the
    // mute, and the first one after mFirstSlopeChange is set goes without.
    if (mDirty[kPointSlope])
    {
        if (mFirstSlopeChange)
        {
            mFirstSlopeChange = false;
        }
        else if (UWORDToFreq(GetPoint(kPointF1)) < 200.0 && !mAllBandsOut)
        {
            SetTempMBCompBand1And2Bypass(true);
        }
    }
    for (UBYTE point = kPointF1; point <= kPointSlope; ++point)
    {
        mDirty[point] = false;
    }
    // While a crossover write is pending, as right after the mute above has started, nothing is
    // written here. WriteBiquadCoeffs reads the points itself, so whenever it runs it uses the
    // current settings.
    if (!mCrossoverPending)
    {
        WriteBiquadCoeffs();
    }
}

// Writes the three crossovers, each as a low-pass and a high-pass of two cascaded biquads, then
// the side-chain filters that depend on the same points.
void cDynamicsUnit::WriteBiquadCoeffs()
{
    const double f1 = UWORDToFreq(GetPoint(kPointF1));
    const double f3 = UWORDToFreq(GetPoint(kPointF1 + 2));
    // The three-band type has no separate middle crossover; its filters repeat the upper
    // frequency, so all slots are still filled.
    const double f2 = IsThreeBand() ? f3 : UWORDToFreq(GetPoint(kPointF1 + 1));
    const int mode = (int(GetPoint(kPointSlope)) - 0x8000) / 16;
    if (mode < 0 || mode > 2)
    {
        DEBUG_ERR_TRACE("Unhandled slope mode %d", mode);
        return;
    }
    // Each filter takes ten words and the order is fixed: low then high for f1, f2, f3, 60 words
    // in all. The high-pass of f2 therefore starts at W_CROSSOVERS + 30.
    UBYTE offset = W_CROSSOVERS;
    for (double fc : {f1, f2, f3})
    {
        for (bool high : {false, true})
        {
            double stage1[5];
            double stage2[5];
            // Mode 2 cascades two equal Butterworth sections, a fourth-order Linkwitz-Riley slope
            // of 24 dB per octave.
            if (mode == 2)
            {
                SecondOrder(high, kButterworthQ, fc, stage1);
                SecondOrder(high, kButterworthQ, fc, stage2);
            }
            else
            {
                FirstOrder(high, fc, stage1);
                if (mode == 1)
                {
                    // First order followed by second order with Q 1.0 makes a third-order
                    // Butterworth, 18 dB per octave.
                    SecondOrder(high, 1.0, fc, stage2);
                }
                else
                {
                    // Mode 0 needs only the first-order stage, 6 dB per octave. A bell with 0 gain
                    // fills the second one flat, so no coefficients of an earlier slope stay
                    // behind.
                    cBiquadFunctions::Bell(0.0, fc, kButterworthQ, 1.0, T, stage2[0], stage2[1], stage2[2],
                                           stage2[3], stage2[4]);
                }
            }
            WriteBiquad(offset, stage1);
            WriteBiquad(UBYTE(offset + 5), stage2);
            offset = UBYTE(offset + 10);
        }
    }
    RefreshCompressorSideChainFilters();
}

void cDynamicsUnit::SetTempMBCompBand1And2Bypass(bool on)
{
    // The flag has to change before the gains are rewritten below; while it is set,
    // MultiBCompSetGainAndBandIn skips bands 0 and 1 and they would stay silent.
    mTempMute = on;
    mTempMuteCounter = 0;
    mCrossoverCounter = 0;
    if (!on)
    {
        MultiBCompSetGainAndBandIn();
        return;
    }
    // Starting the mute also holds back the crossover write; ending it does not clear this flag.
    mCrossoverPending = true;
    for (UBYTE word : {UBYTE(W_BAND_GAIN), UBYTE(W_BAND_DRY), UBYTE(W_BAND_GAIN + 1), UBYTE(W_BAND_DRY + 1)})
    {
        WriteWord(word, 0);
    }
}

void cDynamicsUnit::RefreshCompressorSideChainFilters()
{
    if (IsThreeBand())
    {
        RefreshMBC3SideChainFilters();
    }
    else
    {
        RefreshMBC4SideChainFilters();
    }
}

namespace
{
// One side-chain filter: which compressor band's wide flag frees it, at which crossover, which kind.
struct sSideChainFilter
{
    UBYTE mBand;
    UBYTE mCrossover; // point 17, 18 or 19
    bool mHigh;
};
// Outer bands have one edge and need one filter, inner bands a high-pass at their lower and a
// low-pass at their upper crossover, which makes six. The index is the slot, five words each.
constexpr sSideChainFilter kFourBandFilters[] = {{0, 17, false}, {1, 17, true}, {1, 18, false},
                                                 {2, 18, true},  {2, 19, false}, {3, 19, true}};
// Slots 197, 202, 207 and 222; 212 and 217 are left alone.
constexpr sSideChainFilter kThreeBandFilters[] = {{0, 17, false}, {1, 17, true}, {1, 19, false}, {3, 19, true}};
// Runs in parallel with kThreeBandFilters: entry 3, the top band's high-pass, goes to slot 5, 25
// words after the first.
constexpr UBYTE kThreeBandSlots[] = {0, 1, 2, 5};
} // namespace

void cDynamicsUnit::RefreshMBC4SideChainFilters()
{
    const sSideChain sideChain = GetSideChain();
    // Slope modes 1 and 2 share the second-order key filter; the key does not follow the steeper
    // crossover slopes.
    const bool firstOrder = (int(GetPoint(kPointSlope)) - 0x8000) / 16 == 0;
    for (UBYTE slot = 0; slot < 6; ++slot)
    {
        const sSideChainFilter& filter = kFourBandFilters[slot];
        double c[5] = {1.0, 0.0, 0.0, 0.0, 0.0};
        // A wide band keeps the constant coefficients above in each of its slots, so its key does
        // not depend on the crossovers. For band 1 that covers slots 1 and 2.
        if (!sideChain.mCompWide[filter.mBand])
        {
            const double fc = UWORDToFreq(GetPoint(filter.mCrossover));
            KeyFilter(firstOrder, filter.mHigh, fc, c);
        }
        WriteBiquad(UBYTE(W_COMP_SIDE_CHAIN + 5 * slot), c);
    }
}

void cDynamicsUnit::RefreshMBC3SideChainFilters()
{
    const sSideChain sideChain = GetSideChain();
    const bool firstOrder = (int(GetPoint(kPointSlope)) - 0x8000) / 16 == 0;
    // Band 1 reaches up to crossover point 19 here and band 2 has no filter. Slots 3 and 4 are not
    // written and keep what they held.
    for (size_t i = 0; i < 4; ++i)
    {
        const sSideChainFilter& filter = kThreeBandFilters[i];
        double c[5] = {1.0, 0.0, 0.0, 0.0, 0.0};
        if (!sideChain.mCompWide[filter.mBand])
        {
            const double fc = UWORDToFreq(GetPoint(filter.mCrossover));
            KeyFilter(firstOrder, filter.mHigh, fc, c);
        }
        WriteBiquad(UBYTE(W_COMP_SIDE_CHAIN + 5 * kThreeBandSlots[i]), c);
    }
}
