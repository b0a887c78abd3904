/*
 * Checks the words two dynamics programs send to the DSP, from load constants to parameter
 * changes. A test loads a program with a base set of values plus its own overrides, then reads the
 * first word after the load for constants or the last word for parameters, because both often
 * share an address. Changes made after the load go through a tick, and no parameter may stay
 * pending afterwards. The drivers' conversion functions are also called directly, for steps the
 * manager would not let through.
 */
#include "tests/JVFXSystem/CPPHostCode/Manager/FXDriverFixture.h"

#include "JVFXSystem/CPPHostCode/Manager/FXDriverSubHarmonicSynth.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverTransientController.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace nFXManagerTest;

namespace
{
// 1.0 as a DSP word: 28 fractional bits in a signed 32-bit word, which leaves a range of -8 up to
// just under 8.
constexpr ULONG kUnity = 0x10000000;
constexpr UWORD kTransient = 20;
constexpr UWORD kSubHarmonic = 10;

using tValues = std::vector<std::pair<UBYTE, UWORD>>;
using tWords = std::vector<std::pair<UWORD, ULONG>>;

// "Transient" slots: channel 1 at 0..5, channel 2 at 6..11, then the link.
enum : UBYTE
{
    // TC_CHANNEL2 is an offset to add to a channel 1 slot: TC_CHANNEL2 + TC_ATTACK is 7, channel
    // 2's attack.
    TC_PRE = 0, TC_ATTACK, TC_SUSTAIN, TC_OUTPUT, TC_IN, TC_TRAN_CONT, TC_CHANNEL2 = 6, TC_LINK = 12,
};
// Naming all 13 slots keeps the expected words independent of the program's own defaults.
const tValues kTransientBase = {{0, Step(0)},  {1, Step(0)}, {2, Step(0)}, {3, Step(0)}, {4, Step(0)},
                                {5, Step(0)},  {6, Step(0)}, {7, Step(0)}, {8, Step(0)}, {9, Step(0)},
                                {10, Step(0)}, {11, Step(0)}, {12, Step(0)}};
// "Sub Harmonic Synth" slots: bell gain, the two levels, the upper frequency, the phase.
const tValues kSubHarmonicBase = {{0, 0x8000}, {1, Step(20)}, {2, Step(20)}, {3, 0x4797}, {4, Step(0)}};

tValues With(const tValues& base, const tValues& own)
{
    // A slot named in both lists appears twice, the test's own value last, so the expected words
    // rely on the later entry winning.
    tValues values = base;
    values.insert(values.end(), own.begin(), own.end());
    return values;
}

ULONG W(float x)
{
    // Uses the driver's own conversion, so a table entry written with W checks the coefficient and
    // not the scaling; the scaling is pinned by the literals in the saturation test.
    return sFXDriverTransientController::Word(x);
}

class FXDynamicsDrivers : public cFXDriverFixture
{
};
} // namespace

// ---------------------------------------------------------------- transient controller

TEST_F(FXDynamicsDrivers, TheTransientControllerWritesItsLoadConstants)
{
    LoadProgram(kTransient, kTransientBase);
    const tWords words = {{1, 0},           {64, 0x001FFFDF}, {3, 0x0034FCD4}, {51, 0x002A71F9}, {61, 0x00001234},
                          {71, kUnity},     {66, 0xFFBF9725}, {72, kUnity},    {14, 0x022D0E58}, {36, 0x02000000},
                          {31, 0x022D0E58}, {52, 0x02000000}, {69, 0x03916874}, {73, 0x010270AC}, {67, 0x02000000},
                          {45, 0x02000000}, {59, 0x02000000}, {70, 0x03916874}, {76, 0x02000000}};
    // The last word would not do here: the parameters that follow the load rewrite several of
    // these addresses. 67, for example, starts at 0x02000000 (0.125) and goes to unity once the
    // gain at step 0 arrives.
    for (const auto& word : words)
    {
        EXPECT_EQ(word.second, FirstAfterLoad(word.first)) << word.first;
    }
}

TEST_F(FXDynamicsDrivers, TransientParametersBecomeSinglePrecisionWords)
{
    struct sCase
    {
        const char* what;
        tValues values;
        tWords words;
    };
    // Only the addresses a case is about are listed. Dividing by 2^28 gives the coefficient: pre
    // +15 is 1503238528, about 5.6, and output -15 is 48076176, about 0.179. In the linked case
    // channel 2 has its own attack of -5 and its own switch off, yet 42 and 18 hold the words of
    // channel 1's attack 0, and 72 is unity like 71, where the unlinked case before it leaves 72
    // at 0.
    const sCase cases[] = {
        {"all at 0, switches off", {},
         {{67, kUnity}, {68, kUnity}, {75, kUnity}, {76, kUnity}, {33, 0}, {42, 0}, {69, 0}, {70, 0}, {1, 0},
          {71, 0}, {72, 0}, {36, W(0.125f)}, {52, W(0.125f)}, {50, 0}, {48, W(0.001734605f)}}},
        {"pre +15, output -15", {{TC_PRE, Step(15)}, {TC_OUTPUT, Step(-15)}}, {{67, 1503238528}, {75, 48076176}}},
        {"attack -1", {{TC_ATTACK, Step(-1)}},
         {{14, W(0.136f)}, {15, W(0.02932f)}, {22, W(0.993f)}, {30, W(0.00020831163f)}, {33, 0},
          {36, W(0.112201184f)}}},
        {"attack +15", {{TC_ATTACK, Step(15)}}, {{14, W(0.019254f)}, {33, 112173240}}},
        {"attack -15", {{TC_ATTACK, Step(-15)}}, {{33, ULONG(-38944200)}}},
        {"sustain +1", {{TC_SUSTAIN, Step(1)}}, {{50, 0xFEA84274}, {69, 2501374}, {73, 16777216}, {52, W(0.112201f)}}},
        {"sustain +24", {{TC_SUSTAIN, Step(24)}}, {{69, 60032980}}},
        {"sustain -24", {{TC_SUSTAIN, Step(-24)}},
         {{69, ULONG(-3314441)}, {73, 14952709}, {50, W(0.083576f)}, {48, W(0.017211275f)}}},
        {"in on", {{TC_IN, Step(1)}}, {{51, W(0.001734605f)}, {61, W(1.736096e-05f)}}},
        {"channel 2 in off", {{TC_IN, Step(1)}}, {{58, W(0.0010411243f)}, {63, W(8.680518e-06f)}}},
        {"tran/cont", {{TC_TRAN_CONT, Step(1)}}, {{71, kUnity}, {72, 0}}},
        {"linked", {{TC_LINK, Step(1)}, {TC_TRAN_CONT, Step(1)}, {TC_CHANNEL2 + TC_ATTACK, Step(-5)}},
         {{1, kUnity}, {72, kUnity}, {42, 0}, {18, W(0.019254f)}}},
    };
    for (const sCase& c : cases)
    {
        LoadProgram(kTransient, With(kTransientBase, c.values));
        for (const auto& word : c.words)
        {
            EXPECT_EQ(word.second, Last(0, word.first)) << c.what << " at " << word.first;
        }
        EXPECT_FALSE(AnyPending()) << c.what;
    }
}

TEST_F(FXDynamicsDrivers, ALinkedTransientChannel2FollowsChannel1)
{
    // Channel 2's own attack and gain stay at step 0, so the pairs below can match only if channel
    // 1's values are used for both.
    LoadProgram(kTransient, With(kTransientBase, {{TC_LINK, Step(1)}, {TC_ATTACK, Step(7)}, {TC_PRE, Step(3)}}));
    // Must be taken before the recorder is cleared; it is the reference for the change that
    // follows.
    const std::map<UWORD, ULONG> before = Written();
    // Channel 1's words and channel 2's, pair by pair.
    const std::pair<UWORD, UWORD> pairs[] = {{14, 18}, {22, 26}, {33, 42}, {36, 45}, {31, 40}, {50, 57},
                                             {67, 68}, {75, 76}, {69, 70}, {73, 74}, {51, 58}, {61, 63}};
    for (const auto& pair : pairs)
    {
        EXPECT_EQ(Last(0, pair.first), Last(0, pair.second)) << pair.first << " and " << pair.second;
    }
    mDSP.Clear();
    SetValue(TC_CHANNEL2 + TC_ATTACK, Step(-9));
    TickAfter(20);
    EXPECT_FALSE(AnyPending());
    for (const auto& word : Written())
    {
        // The tick may write words again, but with the values they already had. An address that
        // was not written before makes at() throw, which fails the test too.
        EXPECT_EQ(before.at(word.first), word.second) << "nothing changes at " << word.first;
    }
}

TEST_F(FXDynamicsDrivers, TheTransientControllerTracesOtherTypes)
{
    LoadProgram(kTransient, kTransientBase);
    mDSP.Clear();
    // 117 is the 0x75 in the trace. The load's writes were cleared above, so an empty map means
    // the refused type wrote nothing.
    EXPECT_NE(std::string::npos, Offer(117).find("No Transient parameters handled: param type 0x75"));
    EXPECT_TRUE(Written().empty());
}

// Steps beyond the program's ranges (the manager keeps them in, a direct caller need not) give the words of
// the nearest end, and a coefficient beyond the word's range saturates.
TEST_F(FXDynamicsDrivers, TransientStepsBeyondTheirRangesAreClampedAndWordsSaturate)
{
    using sDriver = sFXDriverTransientController;
    const auto gain = [](int step) {
        float value = 0;
        sDriver::TransientControllerPrePostGain(step, value);
        return sDriver::Word(value);
    };
    const auto attack = [](int step) {
        sDriver::sAttack value{};
        sDriver::TransientControllerAttackGain(step, value);
        // One coefficient of the attack set stands for the whole set when two steps are compared.
        return sDriver::Word(value.mA[7]);
    };
    const auto sustain = [](int step) {
        float coefficient = 0;
        float base = 0;
        sDriver::TransientControllerSustainGain(step, coefficient, base);
        return sDriver::Word(coefficient);
    };
    // The unary plus turns each lambda, which captures nothing, into the plain function pointer
    // that mWord holds. Steps 16 and -16 for gain and attack, and 25 for sustain, are the first
    // ones outside their ranges.
    const struct
    {
        const char* mWhat;
        ULONG (*mWord)(int);
        int mStep;
        int mEnd;
    } cases[] = {
        {"gain +2047", +gain, 2047, 15},       {"gain -2048", +gain, -2048, -15}, {"gain +16", +gain, 16, 15},
        {"attack +500", +attack, 500, 15},     {"attack -16", +attack, -16, -15}, {"sustain +25", +sustain, 25, 24},
        {"sustain -2048", +sustain, -2048, -24},
    };
    for (const auto& c : cases)
    {
        std::string traces;
        ULONG word = 0;
        traces = CaptureErrors([&] { word = c.mWord(c.mStep); });
        // The expected word is computed from the end step itself, outside the capture, so the
        // trace checked next comes from the out-of-range step alone.
        EXPECT_EQ(c.mWord(c.mEnd), word) << c.mWhat;
        EXPECT_NE(std::string::npos, traces.find("clamped to " + std::to_string(c.mEnd))) << c.mWhat << traces;
    }
    // 8.0 would be 2^31, one more than a signed word holds. Converting such a float to an integer
    // is undefined in C++, so the limit has to apply before the conversion, and a NaN needs its
    // own answer.
    EXPECT_EQ(0x7FFFFFFFu, sDriver::Word(8.0f));
    EXPECT_EQ(0x7FFFFFFFu, sDriver::Word(1e30f));
    EXPECT_EQ(0x80000000u, sDriver::Word(-8.0f));
    EXPECT_EQ(0x80000000u, sDriver::Word(-1e30f));
    EXPECT_EQ(0u, sDriver::Word(std::numeric_limits<float>::quiet_NaN()));
    // The float next to -8 still fits: it is 2^-21 away, which is 128 in the word, so -2147483648
    // + 128.
    EXPECT_EQ(ULONG(SLONG(-2147483520)), sDriver::Word(-7.9999995f));
}

// ---------------------------------------------------------------- sub-harmonic synth

TEST_F(FXDynamicsDrivers, TheSubHarmonicSynthWritesItsFixedChainAtLoad)
{
    LoadProgram(kSubHarmonic, kSubHarmonicBase);
    // The load writes a 3 dB bell, although slot 0 asks for 0 dB; the parameter replaces it later,
    // so only the first words show it.
    EXPECT_EQ(Words(sFXDriverSubHarmonicSynth::InputBell(3.0)), FirstBiquadAfterLoad(1));
    EXPECT_EQ((std::vector<ULONG>{0x0FF80B8D, 0xE00FE8FE, 0x0FF80B8D, 0xF00FE50A, 0x1FF0131D}), FirstBiquadAfterLoad(6));
    EXPECT_EQ((std::vector<ULONG>{0x000001D3, 0x0000039E, 0x000001D3, 0xF00F2343, 0x1FF0D5A1}), FirstBiquadAfterLoad(21));
    // 27 and 28 lie inside the section just written at 26 and overwrite its b1 and b0.
    const std::vector<ULONG> at27 = WordsSinceLoad(27);
    const std::vector<ULONG> at28 = WordsSinceLoad(28);
    // Taking two elements from a shorter vector would be undefined, so the test stops here if
    // either address was written fewer than twice.
    ASSERT_GE(at27.size(), 2u);
    ASSERT_GE(at28.size(), 2u);
    EXPECT_EQ((std::vector<ULONG>{0xE00E6513, 0x04000000}), std::vector<ULONG>(at27.begin(), at27.begin() + 2));
    EXPECT_EQ((std::vector<ULONG>{0x0FF8CD82, 0x40000000}), std::vector<ULONG>(at28.begin(), at28.begin() + 2));
    EXPECT_EQ(0xF89FFF7Au, FirstAfterLoad(37));
    // The first level starts at 0 and gets its real value only when its parameter is delivered.
    EXPECT_EQ(0u, FirstAfterLoad(39));
    // The phase type then rewrites the whole section.
    EXPECT_EQ((std::vector<ULONG>{0x0FF8CDB5, 0xE00E64AE, 0x0FF8CDB5, 0xF00E6172, 0x1FF19825}), BiquadAt(26));
}

TEST_F(FXDynamicsDrivers, SubHarmonicParametersBecomeTheirWords)
{
    struct sCase
    {
        const char* what;
        tValues values;
        tWords words;
    };
    // Level step 20 is unity, step 2 is 848867 / 2^28, about 0.00316 or -50 dB, and step 1 is 0.
    // The phase sets the sign at 36, -1.0 for phase 0 and +1.0 for phase 1, and phase 1 also
    // forces 39 to 0 although slot 1 still asks for full level.
    const sCase cases[] = {
        {"both levels full, phase 0", {}, {{39, kUnity}, {38, kUnity}, {36, 0xF0000000}}},
        {"level 2 quietest", {{2, Step(2)}}, {{38, 848867}, {39, kUnity}}},
        {"level 1 off", {{1, Step(1)}}, {{39, 0}}},
        {"phase 1 silences the first", {{4, Step(1)}}, {{39, 0}, {38, kUnity}, {36, kUnity}, {27, 0xE01A7F3F}}},
    };
    for (const sCase& c : cases)
    {
        LoadProgram(kSubHarmonic, With(kSubHarmonicBase, c.values));
        for (const auto& word : c.words)
        {
            EXPECT_EQ(word.second, Last(0, word.first)) << c.what << " at " << word.first;
        }
        EXPECT_FALSE(AnyPending()) << c.what;
    }
    // Back from phase 1, the first level follows its step again.
    SetValue(4, Step(0));
    // Depends on the table's last row leaving phase 1 loaded. Slot 1 is not touched, so unity at
    // 39 shows that the phase change writes the first level as well.
    TickAfter(20);
    EXPECT_EQ(kUnity, Last(0, 39));
    EXPECT_EQ(0xF0000000u, Last(0, 36));
    EXPECT_EQ((std::vector<ULONG>{0x0FF8CDB5, 0xE00E64AE, 0x0FF8CDB5, 0xF00E6172, 0x1FF19825}), BiquadAt(26));
}

TEST_F(FXDynamicsDrivers, TheSubHarmonicBellAndUpperCutFollowTheirValues)
{
    LoadProgram(kSubHarmonic, kSubHarmonicBase);
    // 0 dB: the bell passes the signal unchanged.
    const sFXBiquad flat = sFXDriverSubHarmonicSynth::InputBell(0.0);
    // With a1 and a2 stored negated, b0 = 1, b1 = -a1 and b2 = -a2 make numerator and denominator
    // equal, a gain of 1 at every frequency.
    EXPECT_NEAR(1.0, flat.mB0, 1e-12);
    EXPECT_NEAR(flat.mB1, -flat.mA1, 1e-12);
    EXPECT_NEAR(flat.mB2, -flat.mA2, 1e-12);
    EXPECT_EQ(Words(flat), BiquadAt(1));
    // One step is one dB here: step 12 must give the 12 dB bell, and step -6 the -6 dB one.
    SetValue(0, Step(12));
    TickAfter(20);
    EXPECT_EQ(Words(sFXDriverSubHarmonicSynth::InputBell(12.0)), BiquadAt(1));
    SetValue(0, Step(-6));
    TickAfter(20);
    EXPECT_EQ(Words(sFXDriverSubHarmonicSynth::InputBell(-6.0)), BiquadAt(1));
    // About 63 Hz: a Butterworth low-pass, which the peaking-filter formula gives as well.
    EXPECT_EQ(Words(sFXDriverSubHarmonicSynth::UpperCut(UWORDToFreq(0x4797))), BiquadAt(31));
    EXPECT_NEAR(63.0, UWORDToFreq(0x4797), 0.1);
    EXPECT_EQ(Words(PEQ(cFXManager::BIQUAD_LPF_BUTTERWORTH, 0x4797)), BiquadAt(31));
    SetValue(3, 0x61DB);
    TickAfter(20);
    EXPECT_EQ(Words(PEQ(cFXManager::BIQUAD_LPF_BUTTERWORTH, 0x61DB)), BiquadAt(31));
    EXPECT_FALSE(AnyPending());
    // Other types are left for the manager, without a word.
    EXPECT_EQ("", Offer(39));
}
