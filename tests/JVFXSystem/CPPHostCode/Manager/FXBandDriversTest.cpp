/*
 * Loads the three band-based FX programs (17, 18 and 19) with full sets of slot values and checks
 * the words their drivers leave in the recorded DSP writes. Each test builds its values with
 * MultiBand or DynamicEQ, hands them to LoadProgram, then compares single words, five-word biquads
 * or whole sets of written addresses with expected values. Filters, trim and bypass are looked for
 * on core 0, thresholds, gains and envelopes on core 1. Where a test changes a value after
 * loading, it clears the recorder first when it wants to see only that change, and ticks before it
 * reads.
 */
#include "tests/JVFXSystem/CPPHostCode/Manager/FXDriverFixture.h"

#include "JVFXSystem/CPPHostCode/Manager/FXDriverDynamicEQ4.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverMultiBandComp.h"

#include <gtest/gtest.h>

#include <set>

using namespace nFXManagerTest;

namespace
{
// Gain 1.0 with 28 fraction bits: 0x10000000 is 268435456, the factor by which the dynamic EQ
// amounts below are scaled. So 0x08000000 stands for one half, and negative gains appear as two's
// complement words.
constexpr ULONG kUnity = 0x10000000;
constexpr UWORD kDynamicEQ = 17;
constexpr UWORD kFourBands = 18;
constexpr UWORD kThreeBands = 19;

using tValues = std::vector<std::pair<UBYTE, UWORD>>;
using tWords = std::vector<std::pair<UWORD, ULONG>>;

// Multiband slots: groups of four by band, then the globals.
enum : UBYTE
{
    // A band's slot is the group's base plus the band number: MB_GAIN + 2 is slot 10. The
    // three-band program uses the same bases and leaves the fourth slot of each group unset, so
    // its groups are not packed closer.
    MB_THRESHOLD = 0, MB_BAND_IN = 4, MB_GAIN = 8, MB_RATIO = 12, MB_ATTACK = 28, MB_RELEASE = 32,
    // These run from 20 to 27 and so fill the gap right up to MB_ATTACK at 28. One more enumerator
    // after MB_BYPASS would share a number with band 0's attack.
    MB_FREQ0 = 20, MB_FREQ1, MB_FREQ2, MB_SLOPE, MB_TRIM, MB_TYPE, MB_SOFT_KNEE, MB_BYPASS,
};
// Dynamic EQ slots: groups of four by band, then the globals.
enum : UBYTE
{
    EQ_WIDTH = 0, EQ_FREQUENCY = 4, EQ_AMOUNT = 8, EQ_THRESHOLD = 12, EQ_ABOVE = 16, EQ_RELEASE = 20,
    // Counts on from 32, so the trim is slot 33 and the side chain slot 34.
    EQ_BAND_IN = 24, EQ_BYPASS = 32, EQ_TRIM, EQ_SIDE_CHAIN,
};

// The values of a multiband program with all its bands in, no make-up gain, hard knee, type 0 and
// slope 2. A test passes in own just the slots it wants to differ.
tValues MultiBand(UBYTE bands, tValues own = {})
{
    tValues values = {{MB_FREQ0, 0x6597}, {MB_FREQ1, 0x8F63}, {MB_SLOPE, Step(2)}, {MB_TRIM, 0x8000},
                      {MB_TYPE, Step(0)}, {MB_SOFT_KNEE, Step(0)}, {MB_BYPASS, Step(0)}};
    if (bands == 4)
    {
        // Three bands have two crossovers and four have three, so the third frequency is set for
        // the four-band program alone.
        values.emplace_back(MB_FREQ2, FreqToUWORD(5000.0));
    }
    for (UBYTE band = 0; band < bands; ++band)
    {
        for (const auto& slot : tValues{{MB_THRESHOLD, Step(0)}, {MB_BAND_IN, Step(1)}, {MB_GAIN, 0x8000},
                                        {MB_RATIO, Step(0)}, {MB_ATTACK, 0x6000}, {MB_RELEASE, 0x8000}})
        {
            values.emplace_back(UBYTE(slot.first + band), slot.second);
        }
    }
    // The test's own values go last. A slot they name is then in the list twice, and the expected
    // words count on the later pair winning, so this must stay after the defaults.
    values.insert(values.end(), own.begin(), own.end());
    return values;
}

// The dynamic EQ counterpart of MultiBand, with the same rule that own comes last. The default
// amount, step 24, is the flat middle of the cut and boost table: CutBoost(24) is 0.0.
tValues DynamicEQ(tValues own = {})
{
    tValues values = {{EQ_BYPASS, Step(0)}, {EQ_TRIM, 0x8000}, {EQ_SIDE_CHAIN, Step(0)}};
    for (UBYTE band = 0; band < 4; ++band)
    {
        for (const auto& slot : tValues{{EQ_WIDTH, Step(5)}, {EQ_FREQUENCY, 0x8F63}, {EQ_AMOUNT, Step(24)},
                                        {EQ_THRESHOLD, Step(0)}, {EQ_ABOVE, Step(0)}, {EQ_RELEASE, Step(0)},
                                        {EQ_BAND_IN, Step(1)}})
        {
            values.emplace_back(UBYTE(slot.first + band), slot.second);
        }
    }
    values.insert(values.end(), own.begin(), own.end());
    return values;
}

// The filter expected for a band: a negative kind gives the low-pass form, a positive one the
// high-pass form and 0 the band-pass form. Width counts for the band-pass form only, and there it
// goes before the frequency in the call.
sFXBiquad Allpass(int kind, double hz, double width = 0.0)
{
    sFXBiquad b;
    const double ts = sFXBiquadFunctions::kSamplePeriod;
    if (kind < 0)
    {
        sFXBiquadFunctions::AllpassLPF(hz, 1.0, ts, b);
    }
    else if (kind > 0)
    {
        sFXBiquadFunctions::AllpassHPF(hz, 1.0, ts, b);
    }
    else
    {
        sFXBiquadFunctions::AllpassBPF(width, hz, 1.0, ts, b);
    }
    return b;
}

class FXBandDrivers : public cFXDriverFixture
{
protected:
    // The addresses written on a core since the recorder was cleared.
    std::set<UWORD> AddressesWritten(UBYTE core) const
    {
        // A set drops repeated writes and keeps the addresses in ascending order, so rbegin gives
        // the highest address written. Records of a kind other than a word write are passed over.
        std::set<UWORD> addresses;
        for (const sFXDSPWrite& write : mDSP.GetFXWrites(kAbsolute))
        {
            if (write.mKind == FX_DSP_WRITE_WORD && write.mCore == core)
            {
                addresses.insert(write.mAddress);
            }
        }
        return addresses;
    }
};
} // namespace

// ---------------------------------------------------------------- multiband compressors

TEST(FXMultiBandWords, ThresholdsRatiosAndTimesFollowTheirFormulas)
{
    // The words lie on a straight line, about 1931548 for each step: step -16 gives -58021902 -
    // 30904774 = -88926676.
    const std::pair<int, ULONG> thresholds[] = {
        {0, ULONG(-58021902)}, {-16, ULONG(-88926676)}, {-46, ULONG(-146873127)}, {18, ULONG(-23254031)}};
    for (const auto& threshold : thresholds)
    {
        EXPECT_EQ(threshold.second, sFXMultiBandCompWords::ThresholdWord(threshold.first)) << threshold.first;
    }
    // The word is 1 / ratio - 1 in 28 fraction bits. Step 16 is a ratio of 1.6: 0.625 - 1 =
    // -0.375, which is 0xFA000000. Step 52 is a ratio of 20: 0.05 - 1 = -0.95, which is
    // 0xF0CCCCCD.
    const std::pair<int, ULONG> ratios[] = {{0, 0}, {16, 0xFA000000}, {52, 0xF0CCCCCD}};
    for (const auto& ratio : ratios)
    {
        // Starts at 1 so that the 0 expected for step 0 shows that the word was really written.
        ULONG word = 1;
        EXPECT_TRUE(sFXMultiBandCompWords::RatioWord(ratio.first, word));
        EXPECT_EQ(ratio.second, word) << ratio.first;
    }
    // Step 53 is one past the last ratio: the call must return false and leave the caller's word
    // alone.
    ULONG untouched = 7;
    EXPECT_FALSE(sFXMultiBandCompWords::RatioWord(53, untouched));
    EXPECT_EQ(7u, untouched);
    // A time of no length saturates both coefficients instead of overflowing.
    EXPECT_EQ(0x0FFFFFFFu, sFXMultiBandCompWords::ConvertTimeToExpCoeff(0));
    EXPECT_EQ(0x0FFFFFFFu, sFXMultiBandCompWords::ConvertTimeToLinReleaseCoeff(0));
    // The higher time code must give the smaller coefficient.
    EXPECT_LT(sFXMultiBandCompWords::ConvertTimeToExpCoeff(0x7F79), sFXMultiBandCompWords::ConvertTimeToExpCoeff(0x39A7));
}

TEST_F(FXBandDrivers, MultibandParametersBecomeWordsOnBothLayouts)
{
    struct sCase
    {
        const char* what;
        UWORD program;
        tValues values;
        UBYTE core;
        tWords words;
    };
    // Gains and trims step by half a dB, and LookedUp takes 256ths of a dB: step 12 is 6 dB, 6 *
    // 256 = 1536. In the four-band layout a band has a gain word at 58 + band and a second one at
    // 54 + band. A band that is in has its make-up gain in the first and 0 in the second; a band
    // that is out has 0 and 1.0, whatever its make-up. The three-band layout puts the same words
    // at other addresses.
    const sCase cases[] = {
        {"four: threshold of band 1", kFourBands, {{MB_THRESHOLD + 1, Step(-16)}}, 1, {{10, ULONG(-88926676)}}},
        {"three: threshold of its high band", kThreeBands, {{MB_THRESHOLD + 2, Step(18)}}, 1, {{9, ULONG(-23254031)}}},
        {"four: ratio 1.6 on band 3", kFourBands, {{MB_RATIO + 3, Step(16)}}, 1, {{28, 0xFA000000}}},
        {"three: ratio 20 on band 1", kThreeBands, {{MB_RATIO + 1, Step(52)}}, 1, {{20, 0xF0CCCCCD}}},
        {"four: make-up +6 dB", kFourBands, {{MB_GAIN, Step(12)}}, 1, {{58, LookedUp(1536)}, {54, 0}}},
        {"four: band 2 out", kFourBands, {{MB_BAND_IN + 2, Step(0)}, {MB_GAIN + 2, Step(12)}}, 1,
         {{60, 0}, {56, kUnity}}},
        {"three: band 2 out", kThreeBands, {{MB_BAND_IN + 2, Step(0)}}, 1, {{46, 0}, {43, kUnity}}},
        {"four: trim +3 dB", kFourBands, {{MB_TRIM, Step(6)}}, 0, {{121, LookedUp(768)}}},
        {"three: trim -12 dB", kThreeBands, {{MB_TRIM, Step(-24)}}, 0, {{81, LookedUp(-3072)}}},
        {"four: bypassed", kFourBands, {{MB_BYPASS, Step(1)}}, 0, {{122, kUnity}, {123, 0}}},
        {"three: processing", kThreeBands, {}, 0, {{82, 0}, {83, kUnity}}},
        {"four: soft knee", kFourBands, {{MB_SOFT_KNEE, Step(1)}}, 1,
         {{13, 0x00D783A0}, {14, 0x0942CADF}, {15, 0x086C8200}, {22, 0x00D783A0}, {24, 0x086C8200}}},
        {"three: hard knee", kThreeBands, {}, 1, {{10, 0}, {11, kUnity}, {12, 0}, {18, 0}}},
        {"three: type 4, high band takes band 3's presets", kThreeBands, {{MB_TYPE, Step(4)}}, 1,
         {{27, 395246}, {30, 8192}, {33, 0}, {36, 0x08000000}, {40, 0x60}, {5, 0x480}, {6, 0x0FF779BD}}},
        {"four: type 5, band 1", kFourBands, {{MB_TYPE, Step(5)}}, 1, {{34, 661029}, {38, 18456}, {40, 0}}},
        {"four: type 2", kFourBands, {{MB_TYPE, Step(2)}}, 1, {{33, 1333683}, {37, 0}, {39, 4024}, {45, 0x04000000}}},
        {"four: type 0 from the times", kFourBands, {{MB_TYPE, Step(0)}, {MB_ATTACK + 3, 0x39A7}}, 1,
         {{36, sFXMultiBandCompWords::ConvertTimeToExpCoeff(0x39A7)}, {42, 0},
          {44, sFXMultiBandCompWords::ConvertTimeToLinReleaseCoeff(0x8000)}, {48, 0x0C000000}, {53, 0x1E0}}},
        {"four: type 1 from the times", kFourBands, {{MB_TYPE, Step(1)}}, 1,
         {{29, 0x02000000}, {37, sFXMultiBandCompWords::ConvertTimeToExpCoeff(0x8000)}, {39, 0}, {50, 0x11E0}}},
    };
    for (const sCase& c : cases)
    {
        // Each case loads the program afresh with a full set of values, so nothing set by the case
        // before it can satisfy or spoil this one.
        LoadProgram(c.program, MultiBand(c.program == kFourBands ? 4 : 3, c.values));
        for (const auto& word : c.words)
        {
            EXPECT_EQ(word.second, Last(c.core, word.first)) << c.what << " at " << word.first;
        }
        EXPECT_FALSE(AnyPending()) << c.what;
    }
    LoadProgram(kFourBands, MultiBand(4));
    // FirstAfterLoad takes the address before the core, the other way round from Last.
    EXPECT_EQ(0x0C000000u, FirstAfterLoad(49, 1));
    LoadProgram(kThreeBands, MultiBand(3));
    EXPECT_EQ(0x0C000000u, FirstAfterLoad(37, 1));
}

// On core 0 each crossover has four sections of five words, two low and then two high, starting at
// address 1. Section n begins at 1 + 5 * n, so section 4 is at 21. The second set follows the
// first: at 1 + 3 * 20 = 61 with three crossovers and at 1 + 2 * 20 = 41 with two.
TEST_F(FXBandDrivers, MultibandCrossoversFollowSlopeAndFrequencyInBothSets)
{
    struct sCase
    {
        UWORD program;
        UWORD secondSet;
        UBYTE crossovers;
    };
    for (const sCase& c : {sCase{kFourBands, 61, 3}, sCase{kThreeBands, 41, 2}})
    {
        LoadProgram(c.program, MultiBand(c.crossovers + 1, {{MB_SLOPE, Step(0)}}));
        // Slope 0's second sections are flat: b0 is 1.0.
        EXPECT_EQ(0x10000008u, Last(0, 8)) << c.program;
        sFXBiquad lowPass;
        sFXBiquadFunctions::LPRC(UWORDToFreq(0x8F63), 1.0, sFXBiquadFunctions::kSamplePeriod,
                                 sFXBiquadFunctions::kSampleRate, lowPass);
        // Index 4 is crossover 1's first low section, in both sets.
        EXPECT_EQ(Words(lowPass), BiquadAt(21)) << c.program;
        EXPECT_EQ(Words(lowPass), BiquadAt(UWORD(c.secondSet + 20))) << c.program;
        // Section 5, the second low section of crossover 1, must be the same in both sets, here
        // without saying what it holds.
        EXPECT_EQ(BiquadAt(26), BiquadAt(UWORD(c.secondSet + 25))) << c.program;
        // Cleared so that the highest address checked below comes from the slope change and not
        // from the load.
        mDSP.Clear();
        SetValue(MB_SLOPE, Step(2));
        TickAfter(20);
        EXPECT_EQ(Words(HighPass(0x8F63)), BiquadAt(31)) << c.program << ": crossover 1's high section at slope 2";
        EXPECT_EQ(Words(HighPass(0x8F63)), BiquadAt(36)) << c.program;
        // The last word of the second set: 61 + 60 - 1 = 120 for four bands, 41 + 40 - 1 = 80 for
        // three. The trim sits at the next address, 121 or 81, so this also shows that a slope
        // change does not write it.
        EXPECT_EQ(UWORD(c.secondSet + 5 * 4 * c.crossovers - 1), *AddressesWritten(0).rbegin()) << c.program;
        SetValue(MB_SLOPE, Step(1));
        TickAfter(20);
        sFXBiquad second;
        sFXBiquadFunctions::LPF(1.0, UWORDToFreq(0x6597), 1.0, sFXBiquadFunctions::kSamplePeriod,
                                sFXBiquadFunctions::kSampleRate, second);
        // Address 6 is section 1, the second low section of crossover 0, hence the frequency of
        // MB_FREQ0 in the expected filter.
        EXPECT_EQ(Words(second), BiquadAt(6)) << c.program;
        EXPECT_FALSE(AnyPending());
    }
}

TEST_F(FXBandDrivers, AnyBandsAttackRewritesEveryBandsEnvelope)
{
    LoadProgram(kFourBands, MultiBand(4));
    mDSP.Clear();
    SetValue(MB_ATTACK + 2, 0x5000);
    TickAfter(20);
    const std::set<UWORD> written = AddressesWritten(1);
    // Only band 2's attack changed, yet words 1 to 8 must all have been written again. A driver
    // that updated the one band alone would fail here.
    for (UWORD address = 1; address <= 8; ++address)
    {
        EXPECT_EQ(1u, written.count(address)) << "envelope word " << address;
    }
    // With type 0 the attack coefficients lie at 33 + band. Band 2 has the new time, while band 0
    // keeps the default.
    EXPECT_EQ(sFXMultiBandCompWords::ConvertTimeToExpCoeff(0x5000), Last(1, 35));
    EXPECT_EQ(sFXMultiBandCompWords::ConvertTimeToExpCoeff(0x6000), Last(1, 33));
    EXPECT_FALSE(AnyPending());
}

TEST_F(FXBandDrivers, MultibandTracesWhatItDoesNotKnow)
{
    LoadProgram(kThreeBands, MultiBand(3));
    mDSP.Clear();
    std::string traced = Offer(95, 50);
    EXPECT_NE(std::string::npos, traced.find("MultiBCompGetBand called for Band 2 ParameterSubType: 0x32")) << traced;
    // A sub-type that belongs to no band is traced, yet the value is still applied to band 0,
    // whose threshold is word 7 in the three-band layout.
    EXPECT_EQ(std::set<UWORD>{7}, AddressesWritten(1)) << "band 0's threshold";
    // Removes the threshold write just made, so that the check for no writes covers only the two
    // unknown types that follow.
    mDSP.Clear();
    traced = Offer(102);
    EXPECT_NE(std::string::npos, traced.find("no Multi B Compressor params handled: param type 0x66")) << traced;
    EXPECT_NE(std::string::npos, Offer(110).find("no Multi B Compressor params handled: param type 0x6E"));
    EXPECT_TRUE(AddressesWritten(0).empty() && AddressesWritten(1).empty());
    LoadProgram(kFourBands, MultiBand(4));
    traced = Offer(99, 47);
    EXPECT_NE(std::string::npos, traced.find("MultiBCompGetBand called for unhandled ParameterSubType: 0x2F")) << traced;
}

// ---------------------------------------------------------------- dynamic EQ

TEST_F(FXBandDrivers, DynamicEQAmountsAndDetectorGridFollowTheBand)
{
    struct sCase
    {
        const char* what;
        tValues values;
        tWords words;
    };
    // A cut with the band set to below, or a flat or boosted band set to above, uses set 1; a flat
    // band set to below uses set 2. Band 0 puts a cut's amount in word 11 and a boost's in word
    // 12, both as negative numbers: 0.96 * 268435456 is cut short to 257698037. Addresses do not
    // all rise evenly with the band: the words at 30 and 31 for bands 0 and 1 are at 34 and 35 for
    // bands 2 and 3. The in and out words are pairs at 47 + 2 * band, so band 2 has 51 and 52.
    const sCase cases[] = {
        {"flat, below: set 2", {},
         {{11, 0}, {12, 0}, {22, 0}, {26, 2048}, {30, 82007}, {43, 0xFE0}, {32, 0}, {38, 0}}},
        {"flat, above: set 1", {{EQ_ABOVE, Step(1)}},
         {{11, 0}, {12, 0}, {22, 0x05800000}, {26, 98430}, {30, 2048}, {43, 0x60}}},
        {"deepest cut, below: set 1", {{EQ_AMOUNT, Step(0)}}, {{11, ULONG(-257698037)}, {12, 0}, {22, 0x05800000}}},
        {"largest boost, above: set 1", {{EQ_AMOUNT, Step(48)}, {EQ_ABOVE, Step(1)}},
         {{11, 0}, {12, ULONG(-257698037)}, {22, 0x05800000}}},
        {"band 1, release 1, set 2", {{EQ_RELEASE + 1, Step(1)}}, {{23, 0}, {27, 9217}, {31, 65592}, {44, 0x60}}},
        {"band 2, release 1, set 1", {{EQ_RELEASE + 2, Step(1)}, {EQ_AMOUNT + 2, Step(3)}},
         {{24, 0x03AE147A}, {28, 118968}, {34, 14338}, {45, 0x60}, {18, ULONG(SLONG(-(1.0 - 1.0 / 8) * 268435456.0))}}},
        {"band 3, release 0, set 1", {{EQ_AMOUNT + 3, Step(10)}},
         {{25, 0x03AE147A}, {29, 279544}, {35, 6144}, {46, 0x60}, {5, 0x1E00}, {8, 0x0FF779BD}}},
        {"band 2 threshold", {{EQ_THRESHOLD + 2, Step(0)}}, {{16, ULONG(-58021902)}}},
        {"band 3 threshold", {{EQ_THRESHOLD + 3, Step(-16)}}, {{17, ULONG(-88926676)}}},
        {"bypassed", {{EQ_BYPASS, Step(1)}, {EQ_TRIM, Step(6)}}, {{47, 0}, {48, 0x02000000}, {54, 0x02000000}}},
        {"band 2 out", {{EQ_BAND_IN + 2, Step(0)}}, {{47, kUnity}, {48, 0}, {51, 0}, {52, 0x02000000}}},
    };
    for (const sCase& c : cases)
    {
        LoadProgram(kDynamicEQ, DynamicEQ(c.values));
        for (const auto& word : c.words)
        {
            EXPECT_EQ(word.second, Last(1, word.first)) << c.what << " at " << word.first;
        }
        EXPECT_FALSE(AnyPending()) << c.what;
    }
    EXPECT_EQ(0.96, sFXDriverDynamicEQ4::CutBoost(48));
    EXPECT_EQ(-0.96, sFXDriverDynamicEQ4::CutBoost(49)) << "above the table reads as entry 0";
    EXPECT_NEAR(-0.03846153846153855, sFXDriverDynamicEQ4::CutBoost(23), 1e-15);
    EXPECT_EQ(0.0, sFXDriverDynamicEQ4::CutBoost(24));
}

TEST_F(FXBandDrivers, DynamicEQFiltersGainsAndConstants)
{
    LoadProgram(kDynamicEQ, DynamicEQ({{EQ_WIDTH, Step(0)}, {EQ_WIDTH + 1, Step(0)}, {EQ_WIDTH + 2, Step(32)},
                                       {EQ_WIDTH + 3, Step(0)}, {EQ_FREQUENCY + 3, 0xC000}, {EQ_TRIM, Step(6)},
                                       {EQ_SIDE_CHAIN, Step(1)}}));
    EXPECT_EQ(0xFDEBA9B9u, FirstAfterLoad(13, 1));
    EXPECT_EQ(0x0C000000u, FirstAfterLoad(42, 1));
    const double hz = UWORDToFreq(0x8F63);
    struct sFilter
    {
        UWORD addresses[3];
        sFXBiquad expected;
    };
    // Each band's filter is written three times: twice in a row from 1 + 10 * band, and once more
    // from 42 + 5 * band. Band 2 thus has 21, 26 and 52. The outer bands are low-pass and
    // high-pass forms, for which the width plays no part; width steps 0 and 32 stand for 0.578125
    // and 3077 / 256.
    const sFilter filters[] = {
        {{1, 6, 42}, Allpass(-1, hz)},
        {{11, 16, 47}, Allpass(0, hz, 0.578125)},
        {{21, 26, 52}, Allpass(0, hz, 3077 / 256.0)},
        {{31, 36, 57}, Allpass(1, UWORDToFreq(0xC000))},
    };
    for (const sFilter& filter : filters)
    {
        for (UWORD address : filter.addresses)
        {
            EXPECT_EQ(Words(filter.expected), BiquadAt(address)) << address;
        }
    }
    EXPECT_EQ(kUnity, Last(0, 41));
    EXPECT_EQ(kUnity, Last(0, 64));
    // Words 63 and 64 swap between 0 and 1.0 with the bypass; the same two are read again below
    // once it is on.
    EXPECT_EQ(0u, Last(0, 63));
    EXPECT_EQ(LookedUp(768), Last(0, 62));
    // Bypassed, the trim is ignored.
    SetValue(EQ_BYPASS, Step(1));
    TickAfter(20);
    EXPECT_EQ(LookedUp(0), Last(0, 62));
    EXPECT_EQ(kUnity, Last(0, 63));
    EXPECT_EQ(0u, Last(0, 64));
    // One band's frequency rewrites its amount, detector and filters, and nothing of the other bands.
    mDSP.Clear();
    SetValue(EQ_FREQUENCY + 1, 0xA000);
    TickAfter(20);
    // Compared as a whole set, so one write too many fails as surely as one too few.
    EXPECT_EQ((std::set<UWORD>{3, 4, 14, 15, 23, 27, 31, 33, 39, 44}), AddressesWritten(1));
    std::set<UWORD> filterWords;
    // The three places of band 1's filter, five words each, which makes 15 addresses on core 0.
    for (UWORD first : {11, 16, 47})
    {
        for (UWORD i = 0; i < 5; ++i)
        {
            filterWords.insert(UWORD(first + i));
        }
    }
    EXPECT_EQ(filterWords, AddressesWritten(0));
}

TEST_F(FXBandDrivers, DynamicEQTracesWhatItDoesNotKnow)
{
    LoadProgram(kDynamicEQ, DynamicEQ());
    mDSP.Clear();
    EXPECT_NE(std::string::npos, Offer(95).find("no Dynamic EQ 4 params handled: param type 0x5F"));
    EXPECT_NE(std::string::npos, Offer(83).find("no Dynamic EQ 4 params handled: param type 0x53"));
    EXPECT_TRUE(AddressesWritten(0).empty() && AddressesWritten(1).empty());
    const std::string traced = Offer(87, 48);
    EXPECT_NE(std::string::npos, traced.find("DynEQGetBand called for unhandled ParameterSubType: 0x30")) << traced;
    // As in the multiband driver, an unknown band sub-type is traced and then treated as band 0,
    // whose threshold here is word 9.
    EXPECT_EQ(std::set<UWORD>{9}, AddressesWritten(1)) << "band 0's threshold";
}
