/*
 * Runs the gated reverb and the echo in a whole FX slot and compares the DSP words they write with
 * expected ones. A test lays its changes over a set of default parameters, loads the program with
 * them and reads the recorded writes by core and address. Some checks take the first words after
 * the load and others the last, because an address can get a start value first and a parameter's
 * value later. Live changes need a fixed order: clear the recorder, set the value, then tick so
 * that it is processed.
 */
#include "tests/JVFXSystem/CPPHostCode/Manager/FXReverbDriverFixture.h"

#include "AES-Standards/GainConvert.h"
#include "Common/Misc/CoeffLookup.h"
#include "JVFXSystem/CPPHostCode/Manager/FXBiquadFunctions.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverEcho.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverGatedReverb.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

using namespace nFXManagerTest;

namespace
{
using tValues = std::vector<std::pair<UBYTE, UWORD>>;

// Parameter words are centred on 0x8000 with 16 per step, so S(20) is 0x8140 and S(-15) is 0x7F10.
UWORD S(int steps)
{
    return UWORD(0x8000 + 16 * steps);
}
// The map keeps one entry per slot, so a change replaces its default instead of sending the slot
// twice. A slot without a default is added.
tValues With(std::map<UBYTE, UWORD> values, const tValues& changes)
{
    for (const auto& change : changes)
    {
        values[change.first] = change.second;
    }
    return tValues(values.begin(), values.end());
}
// Pre-delay, pattern, attack, hold, release, width, diffusion, low cut, high cut.
tValues Gated(const tValues& changes = {})
{
    return With({{0, S(20)}, {1, S(2)}, {2, S(0)}, {3, S(500)}, {4, S(0)}, {5, S(1)}, {6, S(5)}, {7, 0x29CB},
                 {8, 0xC000}},
                changes);
}
// Input gain, rate, mode, intensity, bass, treble, echo volume, noise.
tValues Echo(const tValues& changes = {})
{
    return With({{0, S(0)}, {1, S(50)}, {2, S(1)}, {3, S(22)}, {4, S(5)}, {5, S(5)}, {6, S(0)}, {7, S(0)}},
                changes);
}
constexpr UWORD kGatedVerb = 11;
constexpr UWORD kEcho = 23;
// Gains count 256 to the decibel: -1152 is -4.5 dB.
ULONG Lookup(SWORD gain)
{
    return ULONG(COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0));
}

class FXGatedReverbEchoDrivers : public cReverbDriverFixture
{
protected:
    // A right-channel tap weight as written (shifted left by 5), from its core and address.
    ULONG RightWeight(int tap) const
    {
        // The 128 taps are split over two cores. Right weights lie at 165 to 228 on core 0 and at
        // 128 to 191 on core 1, so tap 66 is core 1, address 130.
        return tap < 64 ? Last(0, UWORD(165 + tap)) : Last(1, UWORD(128 + tap - 64));
    }
    // Left weights lie directly below the right ones: 101 to 164 on core 0, 64 to 127 on core 1.
    ULONG LeftWeight(int tap) const { return tap < 64 ? Last(0, UWORD(101 + tap)) : Last(1, UWORD(64 + tap - 64)); }
    // A gain of 1024 is full level. The division truncates before the shift: 912347 at gain 800
    // gives 712771, written as 22808672. Converting to unsigned ahead of the shift lets negative
    // weights keep their two's complement bits.
    static ULONG Weighted(SLONG weight, SLONG gain) { return ULONG(weight * gain / 1024) << 5; }
};
} // namespace

TEST_F(FXGatedReverbEchoDrivers, TheGatedReverbWritesItsFixedDelaysAndTapsAfterItsLoad)
{
    LoadProgram(kGatedVerb, Gated());
    // Addresses 37 and 100 here, and 0 and 63 on core 1 below, are the ends of two blocks of 64
    // words. The left weights begin right behind each block.
    const std::pair<UWORD, ULONG> words[] = {{21, 15968}, {24, 7520},      {31, 512},       {36, 19648},
                                             {37, 16 * 196}, {38, 16 * 362}, {100, 16 * 22344}};
    for (const auto& word : words)
    {
        EXPECT_EQ(word.second, FirstAfterLoad(0, word.first)) << word.first;
    }
    EXPECT_EQ(16u * 22406, FirstAfterLoad(1, 0));
    EXPECT_EQ(16u * 47152, FirstAfterLoad(1, 63));
    // The cuts come first, from the values of the load.
    EXPECT_EQ(EntryWords(0x8000, 0xC000, 256, cFXManager::BIQUAD_LPF_BUTTERWORTH), FirstBiquadAfterLoad(11));
    EXPECT_LT(FirstIndexAfterLoad(11), FirstIndexAfterLoad(21));
    // At 96 samples per millisecond 20 ms are 1920 samples, and the word holds 16 times that.
    EXPECT_EQ(16u * 1920, Last(0, 16)) << "20 ms of pre-delay";
}

TEST_F(FXGatedReverbEchoDrivers, TheEnvelopeShapesTheTapWeights)
{
    constexpr SLONG w = 912347; // the uniform pattern's weight; right sounds on all taps but 4k + 1
    struct sTap
    {
        int tap;
        SLONG gain;
    };
    struct sCase
    {
        const char* what;
        int attack, hold, release;
        std::vector<sTap> taps;
    };
    // The gains fit 128 taps spread over 500 ms, 3.90625 ms apart. With a 10 ms attack, tap 2 lies
    // at 7.8125 ms and gets 800 of 1024. The release loses 20 per tap, from 1004 at tap 30 to 24
    // at tap 79. When the times exceed 500 ms the attack is kept, the hold gets the rest and the
    // release what then remains: 400, 300, 100 acts as 400, 100, 0.
    const sCase cases[] = {
        {"10, 100, 200 ms", 10, 100, 200,
         {{0, 0}, {2, 800}, {3, 1024}, {28, 1024}, {30, 1004}, {79, 24}, {80, 0}, {127, 0}}},
        {"no attack: the first tap sounds in full", 0, 100, 0, {{0, 1024}, {24, 1024}, {27, 0}}},
        {"400, 300, 100 ms: release and hold give way", 400, 300, 100, {{102, 1020}, {103, 1024}, {127, 1024}}},
        {"300 ms each: release gone, hold 200", 300, 300, 300, {{76, 988}, {78, 1024}, {127, 1024}}},
    };
    for (const sCase& c : cases)
    {
        LoadProgram(kGatedVerb, Gated({{2, S(c.attack)}, {3, S(c.hold)}, {4, S(c.release)}}));
        for (const sTap& t : c.taps)
        {
            EXPECT_EQ(Weighted(w, t.gain), RightWeight(t.tap)) << c.what << ", tap " << t.tap;
        }
        // Tap 5 is 4 * 1 + 1, silent in the right pattern whatever the envelope does. Taps of that
        // form are therefore no use in the table above.
        EXPECT_EQ(0u, RightWeight(5)) << c.what;
    }
}

TEST_F(FXGatedReverbEchoDrivers, EachPatternStepSelectsItsWeights)
{
    // The default envelope has no attack and holds for 500 ms, so the gain stays at 1024 and the
    // weights show the pattern alone.
    LoadProgram(kGatedVerb, Gated({{1, S(1)}}));
    // Split in blocks of 32 taps, from a motif of eight.
    EXPECT_EQ(Weighted(835199, 1024), LeftWeight(0));
    EXPECT_EQ(Weighted(-811940, 1024), LeftWeight(66));
    EXPECT_EQ(0u, LeftWeight(32));
    EXPECT_EQ(Weighted(835199, 1024), RightWeight(32));
    EXPECT_EQ(Weighted(-824360, 1024), RightWeight(127));
    EXPECT_EQ(0u, RightWeight(95));

    // From here the pattern changes without a load. Clearing first makes sure that the weights
    // read below come from this one change.
    mDSP.Clear();
    SetValue(1, S(0));
    TickAfter(20);
    EXPECT_EQ(Weighted(815199, 1024), LeftWeight(0)) << "dense";
    EXPECT_EQ(Weighted(815199, 1024), RightWeight(0));
    EXPECT_EQ(0u, LeftWeight(1));
    EXPECT_EQ(Weighted(813367, 1024), RightWeight(1));
    EXPECT_EQ(Weighted(811940, 1024), LeftWeight(2));
    EXPECT_EQ(0u, RightWeight(2));
    EXPECT_FALSE(Manager().IsParameterPending(1));
    EXPECT_FALSE(Manager().IsParameterPending(2));
}

TEST_F(FXGatedReverbEchoDrivers, TheDensePatternHasItsCharacterAndIsTheSameEveryTime)
{
    // Patterns are returned by reference, so comparing addresses proves that two steps share one
    // table rather than two equal ones.
    const sFXDriverGatedVerb::sPattern& dense = sFXDriverGatedVerb::PatternOfStep(0);
    EXPECT_EQ(&dense, &sFXDriverGatedVerb::PatternOfStep(7)) << "any step but 1 to 3";
    EXPECT_EQ(&sFXDriverGatedVerb::PatternOfStep(2), &sFXDriverGatedVerb::PatternOfStep(3));
    auto zeros = [](const sFXDriverGatedVerb::tWeights& weights) {
        return std::count(weights.begin(), weights.end(), 0);
    };
    EXPECT_EQ(25, zeros(dense.mLeft));
    EXPECT_EQ(30, zeros(dense.mRight));
    int shared = 0;
    int negative = 0;
    SLONG largest = 0;
    for (int i = 0; i < 128; ++i)
    {
        // Taps where both sides are silent must not count as shared, hence the test for zero.
        shared += dense.mLeft[size_t(i)] != 0 && dense.mLeft[size_t(i)] == dense.mRight[size_t(i)] ? 1 : 0;
        negative += dense.mLeft[size_t(i)] < 0 ? 1 : 0;
        largest = std::max({largest, std::abs(dense.mLeft[size_t(i)]), std::abs(dense.mRight[size_t(i)])});
    }
    EXPECT_GT(shared, 20);
    EXPECT_GT(negative, 20);
    EXPECT_LT(negative, 80);
    // The limit truncates to 922746. Times a full gain of 1024 that is still below 2^30, so the
    // product in Weighted stays in range.
    EXPECT_LE(largest, SLONG(0.88 * 1048576));
}

TEST_F(FXGatedReverbEchoDrivers, WidthDiffusionAndPreDelayBecomeWords)
{
    struct sCase
    {
        const char* what;
        UBYTE slot;
        UWORD value;
        std::vector<std::pair<UWORD, ULONG>> words;
    };
    // Width 1 is the neutral case with one full and one zero word. Widths 0 and 2 put a negated
    // coefficient in the second word. Diffusion 10 gives plus or minus 0x08000000, half of the
    // full 0x10000000. For the pre-delay, 170 ms * 96 is 16320 samples.
    const sCase cases[] = {
        {"width 0", 5, S(0), {{229, Lookup(-1152)}, {230, ULONG(-SLONG(Lookup(-1152)))}}},
        {"width 1", 5, S(1), {{229, 0x10000000}, {230, 0}}},
        {"width 2", 5, S(2), {{229, Lookup(-128)}, {230, ULONG(-SLONG(Lookup(-2560)))}}},
        {"diffusion 10", 6, S(10),
         {{17, 134217728}, {19, 134217728}, {18, ULONG(-134217728)}, {20, ULONG(-134217728)}, {30, ULONG(-134217728)},
          {29, 134217728}}},
        {"diffusion 0", 6, S(0), {{17, 0}, {26, 0}, {28, 0}}},
        {"pre-delay 170 ms", 0, S(170), {{16, 16 * 16320}}},
    };
    for (const sCase& c : cases)
    {
        LoadProgram(kGatedVerb, Gated({{c.slot, c.value}}));
        for (const auto& word : c.words)
        {
            EXPECT_EQ(word.second, Last(0, word.first)) << c.what << " at " << word.first;
        }
    }
}

TEST_F(FXGatedReverbEchoDrivers, TheGatedLowCutRampsAndTheHighCutFollowsAtOnce)
{
    LoadProgram(kGatedVerb, Gated({{7, 0x29CB}}));
    // The ramp is not reset by the load: it starts wherever the slot's ramp was and waits there.
    for (int tick = 0; tick < 60 && Manager().GetJVFXProgramState() != cFXManager::PROGRAM_IDLE; ++tick)
    {
        TickAfter(20);
    }
    // The tick count further down depends on where the ramp starts, so the test stops here if the
    // low cut has not arrived at its loaded value.
    ASSERT_EQ(0x29CB, GATED_VERB_PEQ_VALUES[0].mFrequency);
    mDSP.Clear();
    SetValue(7, 0x4000);
    int ticks = 0;
    // The body must run once before the state is looked at, because the slot is idle until the
    // first tick takes up the new value. The limit of 60 ends the loop if the ramp never does.
    do
    {
        TickAfter(20);
        ++ticks;
        // The counts equal the ticks, so each tick of the ramp writes both low cut filters exactly
        // once.
        EXPECT_EQ(size_t(ticks), WordsAt(0, 1).size());
        EXPECT_EQ(size_t(ticks), WordsAt(0, 6).size());
    } while (Manager().GetJVFXProgramState() == cFXManager::PROGRAM_WAITING && ticks < 60);
    EXPECT_EQ(13, ticks);
    EXPECT_EQ(EntryWords(0x8000, 0x4000, 256, cFXManager::BIQUAD_HPF_BUTTERWORTH), LastBiquad(1));
    // The low cut is two filters in a row, at 1 and 6, which must end with identical words.
    EXPECT_EQ(LastBiquad(1), LastBiquad(6));

    mDSP.Clear();
    // The high cut has no ramp: a single tick brings the final words and the new stored frequency.
    SetValue(8, 0xB000);
    TickAfter(20);
    EXPECT_EQ(EntryWords(0x8000, 0xB000, 256, cFXManager::BIQUAD_LPF_BUTTERWORTH), LastBiquad(11));
    EXPECT_EQ(0xB000, GATED_VERB_PEQ_VALUES[1].mFrequency);
}

TEST_F(FXGatedReverbEchoDrivers, UnknownTypesAreTracedAndLeftAlone)
{
    LoadProgram(kGatedVerb, Gated());
    mDSP.Clear();
    // Drops whatever the load traced, so that the text found below can only come from the direct
    // call.
    mErrors.Take();
    // The driver is called directly with a type it does not know, bypassing the manager. It must
    // trace the type and write nothing.
    sFXDriverGatedVerb::ProcessGatedVerbParameters(DriverData(), Parameter(48, 0));
    EXPECT_TRUE(mDSP.GetFXWrites(kAbsolute).empty());
    EXPECT_NE(std::string::npos, mErrors.Take().find("Unhandled FX Param"));

    LoadProgram(kEcho, Echo());
    mDSP.Clear();
    sFXDriverSpaceEcho::ProcessEchoParameters(DriverData(), Parameter(151, 0));
    EXPECT_TRUE(mDSP.GetFXWrites(kAbsolute).empty());
    EXPECT_NE(std::string::npos, mErrors.Take().find("No Echo parameters handled: param type 0x97"));
}

TEST_F(FXGatedReverbEchoDrivers, TheEchoWritesItsConstantsAndFiltersAfterItsLoad)
{
    LoadProgram(kEcho, Echo());
    const std::pair<UWORD, ULONG> words[] = {{1, 0x10000000}, {4, 0xD6773},    {5, 0x40010},    {9, 0xFFFF8B0},
                                             {32, 0xFC000000}, {38, 0x20},      {15, 0x555556A}, {16, 0x10000000},
                                             {62, 0x13333333}, {65, 0xFEB851E}, {6, 0x10000}};
    // First words matter here: 5 and 6 are written again from the repeat rate, so their last words
    // would show the rate instead of these constants.
    for (const auto& word : words)
    {
        EXPECT_EQ(word.second, FirstAfterLoad(0, word.first)) << word.first;
    }
    // The filter at 41 starts at this frequency and is later replaced by the one the repeat rate
    // asks for.
    sFXBiquad lowPass;
    sFXBiquadFunctions::LPRC(UWORDToFreq(0x29CB), 1.0, sFXBiquadFunctions::kSamplePeriod,
                             sFXBiquadFunctions::kSampleRate, lowPass);
    EXPECT_EQ(Words(lowPass), FirstBiquadAfterLoad(41)) << "20 Hz: no 40 Hz floor";
    sFXBiquad bell;
    sFXBiquadFunctions::Bell(-3.0, UWORDToFreq(0xA162), 1.0, 1.0, sFXBiquadFunctions::kSamplePeriod, bell);
    EXPECT_EQ(Words(bell), FirstBiquadAfterLoad(56));
    EXPECT_LT(FirstIndexAfterLoad(65), FirstIndexAfterLoad(41));
}

TEST_F(FXGatedReverbEchoDrivers, TheRepeatRateSetsTheTapsTheColourAndTheRateWord)
{
    struct sCase
    {
        int rate;
        ULONG tap1, tap2, tap3, rateWord;
        double lowPassHz;
        double bellGain;
    };
    // Rates 0 and 100 are the end points and 35 checks the line between them. Tap 1 goes from 165
    // to 60 ms: 165 - 0.35 * 105 is 128.25, cut to 128. The low pass is 1500 + 0.35 * 5500 = 3425
    // Hz. The bell gain would be 1.05 but is expected as a whole 1.0.
    const sCase cases[] = {
        {100, 92160, 179712, 270336, 32768, 7000.0, 3.0},
        {0, 253440, 497664, 748032, 52428, 1500.0, 0.0},
        {35, 16 * 96 * 128, 16 * 96 * 251, 16 * 96 * 378, 45547, 3425.0, 1.0},
    };
    for (const sCase& c : cases)
    {
        LoadProgram(kEcho, Echo({{1, S(c.rate)}}));
        EXPECT_EQ(c.tap1, Last(0, 5)) << c.rate;
        EXPECT_EQ(c.tap2, Last(0, 7)) << c.rate;
        EXPECT_EQ(c.tap3, Last(0, 8)) << c.rate;
        EXPECT_EQ(c.rateWord, Last(0, 6)) << c.rate;
        sFXBiquad lowPass;
        sFXBiquadFunctions::LPRC(c.lowPassHz, 1.0, sFXBiquadFunctions::kSamplePeriod,
                                 sFXBiquadFunctions::kSampleRate, lowPass);
        EXPECT_EQ(Words(lowPass), LastBiquad(41)) << c.rate;
        sFXBiquad bell;
        // The divisor is a double because 97 / 256 in integers would be 0.
        sFXBiquadFunctions::Bell(c.bellGain, UWORDToFreq(0x4DCB), 97 / 256.0, 1.0, sFXBiquadFunctions::kSamplePeriod,
                                 bell);
        EXPECT_EQ(Words(bell), LastBiquad(51)) << c.rate;
        // Unlike the other two filters, the high pass stays at 200 Hz for the rates tested.
        sFXBiquad highPass;
        sFXBiquadFunctions::HPRC(200.0, 1.0, sFXBiquadFunctions::kSamplePeriod, sFXBiquadFunctions::kSampleRate,
                                 highPass);
        EXPECT_EQ(Words(highPass), LastBiquad(46)) << c.rate;
    }
}

TEST_F(FXGatedReverbEchoDrivers, ModeToneAndGainsBecomeWords)
{
    constexpr ULONG one = 0x10000000;
    // About 0.8 of full level, with the low four bits zero.
    constexpr ULONG most = 0x0CCCCCD0;
    // Modes 1 to 3 play one tap at full level. Modes 4 to 7 combine two or three taps, each
    // lowered to 0.8.
    const ULONG taps[7][3] = {{one, 0, 0},       {0, one, 0},       {0, 0, one},        {most, most, 0},
                              {0, most, most},   {most, 0, most},   {most, most, most}};
    for (int mode = 1; mode <= 7; ++mode)
    {
        LoadProgram(kEcho, Echo({{2, S(mode)}}));
        EXPECT_EQ(taps[mode - 1][0], Last(0, 16)) << mode;
        EXPECT_EQ(taps[mode - 1][1], Last(0, 17)) << mode;
        EXPECT_EQ(taps[mode - 1][2], Last(0, 18)) << mode;
    }
    struct sGain
    {
        UBYTE slot;
        int steps;
        UWORD address;
        ULONG word;
    };
    // The intensity scale is uneven: step 1 is -90 dB, step 22 is 0 dB and step 32 is +5 dB. Input
    // gain and echo volume take one decibel per step in these cases.
    const sGain gains[] = {{3, 1, 30, Lookup(-90 * 256)}, {3, 22, 30, one}, {3, 32, 30, Lookup(5 * 256)},
                           {0, -15, 29, Lookup(-15 * 256)}, {6, 15, 31, Lookup(15 * 256)}};
    for (const sGain& g : gains)
    {
        LoadProgram(kEcho, Echo({{g.slot, S(g.steps)}}));
        EXPECT_EQ(g.word, Last(0, g.address)) << int(g.slot) << " at " << g.steps;
    }
    LoadProgram(kEcho, Echo({{4, S(0)}, {5, S(10)}}));
    sFXBiquad shelf;
    sFXBiquadFunctions::LFShelf(-10.0, UWORDToFreq(0x7D62), 1.0, sFXBiquadFunctions::kSamplePeriod, shelf);
    EXPECT_EQ(Words(shelf), LastBiquad(24)) << "bass step 0";
    sFXBiquadFunctions::HFShelf(10.0, UWORDToFreq(0xB92E), 1.0, sFXBiquadFunctions::kSamplePeriod, shelf);
    EXPECT_EQ(Words(shelf), LastBiquad(19)) << "treble step 10";
}

TEST_F(FXGatedReverbEchoDrivers, ANoiseChangeAloneRewritesEverythingInOrder)
{
    LoadProgram(kEcho, Echo());
    mDSP.Clear();
    SetValue(7, S(1));
    TickAfter(20);
    // Collects each address at its first appearance, so repeated writes do not disturb the
    // comparison of the order.
    std::vector<UWORD> firsts;
    for (const sFXDSPWrite& write : mDSP.GetFXWrites(kAbsolute))
    {
        if (std::find(firsts.begin(), firsts.end(), write.mAddress) == firsts.end())
        {
            firsts.push_back(write.mAddress);
        }
    }
    // Each biquad shows as its first address; its other four words follow it.
    const int biquads[] = {41, 46, 51, 19, 24};
    std::vector<UWORD> order;
    for (UWORD address : firsts)
    {
        // A tail is one of the four addresses after a filter's first. For 41 that drops 42 to 45
        // and keeps 46, which starts the next filter.
        const bool biquadTail = std::any_of(std::begin(biquads), std::end(biquads),
                                            [address](int first) { return address > first && address < first + 5; });
        if (!biquadTail)
        {
            order.push_back(address);
        }
    }
    // The sequence is rate taps and colour, treble, bass, mode, gains and noise. The rate word at
    // 6 comes last.
    EXPECT_EQ((std::vector<UWORD>{5, 7, 8, 41, 46, 51, 19, 24, 16, 17, 18, 29, 30, 31, 40, 39, 6}), order);
    EXPECT_EQ(0u, Last(0, 40));
    EXPECT_EQ(0x10000000u, Last(0, 39));
    for (UBYTE slot = 0; slot < 8; ++slot)
    {
        EXPECT_FALSE(Manager().IsParameterPending(slot)) << int(slot);
    }
}
