/*
 * Loads the chorus, doubler, symphonic, dimension, flanger and phaser programs through the shared
 * fixture and compares the words that reach the DSP with expected values. The constants tests look
 * at the first write to an address after the load, the parameter tests at the last one, because a
 * load writes fixed constants and then overwrites some of them from the slot values. A base table
 * fills a program's slots, and With() layers a case's own values on top. The tests for a single
 * change or an unknown type start from a loaded program and look at what follows. The LFO
 * increments and the phaser sweep are checked by direct calls, with no program loaded.
 */
#include "tests/JVFXSystem/CPPHostCode/Manager/FXDriverFixture.h"

#include "JVFXSystem/CPPHostCode/Manager/FXDriverModulatorPhaser.h"
#include "JVFXSystem/CPPHostCode/Manager/FXModulation.h"

#include <gtest/gtest.h>

using namespace nFXManagerTest;

namespace
{
// Full scale of the gain and selector words: 1.0 with 28 fraction bits. On that scale 0x04000000
// is 0.25 and 0xF0000000, read as signed, is -1.0.
constexpr ULONG kUnity = 0x10000000;
// About 0.707 of kUnity, whose square is half; the voices cases expect it where a unity gain is
// shared out.
constexpr ULONG kHalfPower = 0x0B4FDF3B;
constexpr UWORD kChorus = 7;
constexpr UWORD kDoubler = 8;
constexpr UWORD kSymphonic = 9;
constexpr UWORD kDimension = 24;
constexpr UWORD kFlanger = 6;
constexpr UWORD kPhaser = 12;

using tValues = std::vector<std::pair<UBYTE, UWORD>>;
using tWords = std::vector<std::pair<UWORD, ULONG>>;

// Every user slot of each program at a legal value; a case's own values follow and win.
const tValues kChorusBase = {{0, Step(0)}, {1, Step(0)}, {2, Step(10)}, {3, Step(1)}, {4, Step(0)},
                             {5, Step(0)}, {8, Step(1)}, {9, 0x8000}};
const tValues kDoublerBase = {{3, Step(1)}, {4, Step(0)}, {5, Step(1)}, {6, Step(0)}, {7, Step(1)}, {8, 0x8000}};
const tValues kSymphonicBase = {{2, Step(1)}, {3, Step(1)}};
const tValues kDimensionBase = {{0, Step(0)}, {1, Step(0)}};
// Slot 12 holds a raw value from 0 to 256 here, not a Step().
const tValues kFlangerBase = {{0, Step(0)}, {1, Step(0)}, {2, Step(10)}, {3, Step(1)},
                              {4, Step(0)}, {5, Step(1)}, {11, Step(1)}, {12, 0}};
const tValues kPhaserBase = {{0, Step(0)}, {1, Step(0)}, {2, Step(1)},  {7, Step(1)},
                             {12, Step(1)}, {13, Step(1)}, {14, Step(0)}, {15, Step(256)}};

// The result can hold the same slot twice. That works because the case's pair comes after the base
// pair, so the order of the insertion matters.
tValues With(const tValues& base, const tValues& own)
{
    tValues values = base;
    values.insert(values.end(), own.begin(), own.end());
    return values;
}

class FXModulationDrivers : public cFXDriverFixture
{
};
} // namespace

TEST(FXModulationSteps, LFOIncrementsFollowTheirRates)
{
    // The sine increment grows by about 17569.06 per Hz and is cut, not rounded: 2.5 Hz gives
    // 43922.65, hence 43922.
    EXPECT_EQ(87845u, nFXModulation::SineIncrement(5.0f));
    EXPECT_EQ(43922u, nFXModulation::SineIncrement(2.5f));
    // The ramp increment fits kUnity * rate / 48000: 10 Hz gives 55924.05, hence 55924. The same
    // rate therefore yields different words for the sine and the ramp.
    EXPECT_EQ(13981u, nFXModulation::RampIncrement(2.5f));
    EXPECT_EQ(55924u, nFXModulation::RampIncrement(10.0f));
}

TEST_F(FXModulationDrivers, EachChorusTypeProgramWritesItsConstantsAfterItsLoad)
{
    struct sCase
    {
        UWORD program;
        tValues values;
        tWords words;
    };
    // Words are looked up by address, so the order of the pairs in a row carries no meaning. Large
    // values such as 0xFFFFFEF4 are negative numbers in two's complement, here -268, the
    // counterpart of the 268 in the same row.
    const sCase cases[] = {
        {kChorus, kChorusBase,
         {{16, 0x0436C828}, {15, 0xF9ADD3B4}, {17, 0x097B4272}, {18, 0xF1C71C64}, {19, 0x0555556A}, {1, kUnity},
          {2, 87845}, {3, kUnity}, {4, 87845}, {9, kUnity}, {11, 4096}, {12, 768}, {13, 5376}, {14, 768},
          {21, kUnity}, {22, 0}, {20, kUnity}, {23, 0}}},
        {kDoubler, kDoublerBase,
         {{12, 0x0436C828}, {11, 0xF9ADD3B4}, {15, 0x0555556A}, {1, kUnity}, {2, 87845}, {7, 4096}, {8, 768},
          {17, kUnity}, {16, kUnity}, {19, 0}}},
        {kSymphonic, kSymphonicBase,
         {{12, 0x0436C828}, {11, 0xF9ADD3B4}, {7, 4096}, {8, 768}, {9, 5376}, {10, 768}, {16, kUnity}}},
        {kDimension, kDimensionBase,
         {{1, 2516}, {2, 4944}, {6, 0x0436C828}, {5, 0xF9ADD3B4}, {9, 0x0555556A}, {38, kUnity},
          {39, 0xFC000000}, {40, 0x04000000}, {3, 5120}, {4, 5120}, {11, 0xFFFFFEF4}, {10, 0x04B3B645},
          {12, 268}, {13, 0xFAE61D00}, {14, 0x29999999}, {25, 0x02000000}, {26, 0x00E38E38}, {41, 0xFFFFFEF4},
          {37, 0x059C28F5}, {42, 268}, {43, 0x07A20C48}}},
    };
    for (const sCase& c : cases)
    {
        LoadProgram(c.program, c.values);
        for (const auto& word : c.words)
        {
            // The first write has to be used: chorus word 2 starts at 87845, the 5 Hz increment,
            // and ends the same load at 8784 once the rate slot is applied.
            EXPECT_EQ(word.second, FirstAfterLoad(word.first)) << c.program << " at " << word.first;
        }
        // A slot still pending here would mean that the driver did not take one of the base
        // values.
        EXPECT_FALSE(AnyPending()) << c.program;
    }
    // The dimension chorus's fixed filters, each twice.
    LoadProgram(kDimension, kDimensionBase);
    // A biquad fills five consecutive words, so the equal high-pass filters at 15 and 20 sit back
    // to back.
    EXPECT_EQ(Words(HighPass(19028, 1.0)), FirstBiquadAfterLoad(15));
    EXPECT_EQ(Words(HighPass(19028, 1.0)), FirstBiquadAfterLoad(20));
    EXPECT_EQ(Words(LowPass(54251, 1.0)), FirstBiquadAfterLoad(49));
    // A bell with zero gain still has coefficients to load, so its words are computed and compared
    // like those of the other filters.
    sFXBiquad flat;
    sFXBiquadFunctions::Bell(0.0, UWORDToFreq(21398), 0.75, 1.0, sFXBiquadFunctions::kSamplePeriod, flat);
    EXPECT_EQ(Words(flat), FirstBiquadAfterLoad(32));
}

TEST_F(FXModulationDrivers, ChorusTypeParametersBecomeTheirWords)
{
    struct sCase
    {
        const char* what;
        UWORD program;
        tValues values;
        tWords words;
    };
    // Rates can be checked against the sine increment: 0.5 Hz gives 8784, 2 Hz 35138, 4 Hz 70276
    // and 0.2 Hz 3513. Delay and depth words are sample counts times 16, which is why many are
    // spelled that way. Chorus width 1 moves words 13 and 14 up by 15360, or 960 * 16, from 12288
    // to 27648 and from 28912 to 44272, while words 11 and 12 stay put. An empty value list tests
    // the base table itself.
    const sCase cases[] = {
        {"chorus 0.5 Hz, depth 1", kChorus, {}, {{2, 8784}, {10, 144 * 16}}},
        {"chorus fastest, deepest", kChorus, {{2, Step(20)}, {3, Step(20)}}, {{2, 35138}, {10, 2688 * 16}}},
        {"chorus shape 1", kChorus, {{0, Step(1)}}, {{6, 0}, {7, kUnity}}},
        {"chorus shape 3 is shape 0", kChorus, {{0, Step(3)}}, {{6, kUnity}, {7, 0}}},
        {"chorus phase 0", kChorus, {{1, Step(0)}}, {{8, kUnity}, {9, 0}}},
        {"chorus phase 1", kChorus, {{1, Step(1)}}, {{8, 0}, {9, kUnity}}},
        {"chorus width 0", kChorus, {{4, Step(0)}}, {{11, 0x3000}, {12, 0x6C00}, {13, 12288}, {14, 28912}}},
        {"chorus width 1", kChorus, {{4, Step(1)}}, {{13, 27648}, {14, 44272}}},
        {"chorus voices", kChorus, {{5, Step(1)}}, {{20, kHalfPower}, {21, kHalfPower}, {22, kHalfPower}, {23, kHalfPower}}},
        {"chorus pan", kChorus, {{8, Step(20)}, {9, 0x8000}}, {{4, 70276}, {5, kUnity - LookedUp(0)}}},
        {"chorus deep pan", kChorus, {{9, 0x8C00}}, {{5, kUnity - LookedUp(SWORD(-UWORDToGain(0x8C00)))}}},
        {"doubler pre-delay 1, width 0", kDoubler, {}, {{6, 9 * 16}, {7, 15360}, {8, 30720}, {9, 19968}, {10, 36608}}},
        {"doubler pre-delay 20, width 1", kDoubler, {{5, Step(20)}, {4, Step(1)}},
         {{7, 8640 * 16}, {8, 8640 * 16 + 0x3C00}, {9, (8640 + 960) * 16}, {10, (8640 + 960) * 16 + 0x4100}}},
        {"doubler voices", kDoubler, {{6, Step(1)}}, {{16, kHalfPower}, {19, kHalfPower}}},
        {"doubler fixed at 0.2 Hz", kDoubler, {}, {{2, 3513}}},
        {"symphonic", kSymphonic, {{2, Step(20)}, {3, Step(20)}},
         {{2, 14055}, {6, 863 * 16}, {7, 0x900}, {8, 0xF00}, {9, 0x900}, {10, 0x1200}, {16, kHalfPower}}},
        {"dimension mode 0, insert", kDimension, {}, {{1, 6710}, {2, 326}, {3, 13136}, {4, 13136}, {39, 0}, {40, 0},
                                                     {38, kUnity}}},
        {"dimension mode 4", kDimension, {{0, Step(4)}},
         {{1, 17895}, {2, 960}, {3, 8304}, {4, 8304}, {39, 0x09999999}, {40, 0xF6666667}}},
        {"dimension mode 7", kDimension, {{0, Step(7)}}, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {39, 0}, {40, 0}}},
        {"dimension side return", kDimension, {{1, Step(1)}}, {{38, 0}}},
    };
    for (const sCase& c : cases)
    {
        // The last branch takes whatever is left, so a case for a further program needs its own
        // branch here or it would be loaded with the dimension slots.
        const tValues& base = c.program == kChorus      ? kChorusBase
                              : c.program == kDoubler   ? kDoublerBase
                              : c.program == kSymphonic ? kSymphonicBase
                                                        : kDimensionBase;
        LoadProgram(c.program, With(base, c.values));
        for (const auto& word : c.words)
        {
            // The last write is the one that counts, since the load has already put a constant at
            // some of these addresses.
            EXPECT_EQ(word.second, Last(0, word.first)) << c.what << " at " << word.first;
        }
        EXPECT_FALSE(AnyPending()) << c.what;
    }
}

TEST_F(FXModulationDrivers, OneChangeRewritesOnlyItsGroup)
{
    LoadProgram(kChorus, kChorusBase);
    // Drops the writes made by the load, so that the exact comparison below sees just those caused
    // by the change.
    mDSP.Clear();
    SetValue(4, Step(1));
    TickAfter(20);
    // Width shares a group with depth: word 10 is written again with its old value, 144 * 16,
    // although only slot 4 changed.
    EXPECT_EQ((tWords{{10, 144 * 16}, {11, 0x3000}, {12, 0x6C00}, {13, 27648}, {14, 44272}}), WrittenInOrder());
    mDSP.Clear();
    SetValue(0, Step(1));
    TickAfter(20);
    // Both selectors are cleared before the chosen one is set, which is why word 7 appears twice.
    // Swapping the steps would leave two shapes switched on for a moment.
    EXPECT_EQ((tWords{{6, 0}, {7, 0}, {7, kUnity}}), WrittenInOrder());
    EXPECT_FALSE(AnyPending());
}

TEST_F(FXModulationDrivers, TypesOutsideADriverAreTracedAndLeftPending)
{
    struct sCase
    {
        UWORD program;
        const tValues* base;
        int type;
        const char* trace;
    };
    // The wording of the trace belongs to each driver: the dimension one prints the type in
    // hexadecimal, the other three in decimal along with the sub-type.
    const sCase cases[] = {
        {kChorus, &kChorusBase, 31, "Chorus: unhandled parameter type 31 sub-type 0"},
        {kDoubler, &kDoublerBase, 23, "Doubler: unhandled parameter type 23 sub-type 0"},
        {kSymphonic, &kSymphonicBase, 24, "Symphonic: unhandled parameter type 24 sub-type 0"},
        {kDimension, &kDimensionBase, 5, "No Dimension parameters handled: param type 0x5"},
    };
    for (const sCase& c : cases)
    {
        LoadProgram(c.program, *c.base);
        mDSP.Clear();
        const std::string traced = Offer(c.type);
        EXPECT_NE(std::string::npos, traced.find(c.trace)) << c.program << ": " << traced;
        // An unknown type must not disturb the running program, so a trace alone is not enough: no
        // write may follow the Clear() above.
        EXPECT_TRUE(Written().empty()) << c.program;
    }
}

// ---------------------------------------------------------------- flanger and phaser

TEST_F(FXModulationDrivers, FlangerAndPhaserWriteTheirConstantsAfterTheirLoad)
{
    LoadProgram(kFlanger, kFlangerBase);
    // Words 2 and 3 are the sine and ramp increments for the same 2.5 Hz.
    const tWords flanger = {{16, 0x0436C828}, {15, 0xF9ADD3B4}, {19, 0x0555556A}, {1, kUnity}, {2, 43922},
                            {3, 13981},       {12, 0},          {8, kUnity},      {11, kUnity}, {13, 4096},
                            {14, 768},        {20, 0},          {21, kHalfPower}};
    for (const auto& word : flanger)
    {
        EXPECT_EQ(word.second, FirstAfterLoad(word.first)) << "flanger at " << word.first;
    }
    LoadProgram(kPhaser, kPhaserBase);
    // The phaser's three fixed filters are compared with literal words rather than with the result
    // of a filter function.
    EXPECT_EQ((std::vector<ULONG>{0x00CAB602, 0x01956BFD, 0x00CAB602, 0xF85BC843, 0x14795FE1}),
              FirstBiquadAfterLoad(28));
    EXPECT_EQ((std::vector<ULONG>{0x000F7F86, 0x001EFF05, 0x000F7F86, 0xF3B1D11D, 0x1C1030F9}),
              FirstBiquadAfterLoad(40));
    EXPECT_EQ((std::vector<ULONG>{0x0FFC35EA, 0xE0079443, 0x0FFC35EA, 0xF007935D, 0x1FF86AE8}),
              FirstBiquadAfterLoad(45));
    // Word 4 is left out because its first write is the clearing zero; the check after the loop
    // covers it.
    const tWords phaser = {{1, kUnity}, {2, 87845}, {3, 55924}, {7, kUnity}, {10, 0x0FB00000},
                           {33, 0x02000000}, {34, kUnity}, {61, 0}, {55, kUnity}, {60, 0}, {63, kUnity},
                           {62, 0xF0000000}};
    for (const auto& word : phaser)
    {
        EXPECT_EQ(word.second, FirstAfterLoad(word.first)) << "phaser at " << word.first;
    }
    // The shape selector is written twice, ending on the first shape.
    const std::vector<ULONG> shape = WordsSinceLoad(4);
    // Must be an ASSERT: with fewer than two entries the indexing below would read past the end of
    // the vector.
    ASSERT_GE(shape.size(), 2u);
    EXPECT_EQ(0u, shape[0]);
    EXPECT_EQ(kUnity, shape[1]);
}

TEST_F(FXModulationDrivers, FlangerAndPhaserParametersBecomeTheirWords)
{
    sFXBiquad lowShelf;
    sFXBiquad highShelf;
    // Expected shelves for pre-delay 2, compared at the end of the test after a separate flanger
    // load.
    sFXBiquadFunctions::LFShelf(-10.0, UWORDToFreq(26007), 1.0, sFXBiquadFunctions::kSamplePeriod, lowShelf);
    sFXBiquadFunctions::HFShelf(-10.0, UWORDToFreq(47406), 1.0, sFXBiquadFunctions::kSamplePeriod, highShelf);
    struct sCase
    {
        const char* what;
        UWORD program;
        tValues values;
        tWords words;
    };
    // One rate slot feeds two words, ramp in 3 and sine in 2: 4 Hz gives 22369 and 70276. The
    // three flanger manual points fit kUnity * (1 - v/256) squared, so 128 gives a quarter,
    // 0x04000000. Flanger word 14 is word 13 plus an offset set by width: 384 + 1072 = 1456 for
    // width 1, and 384 + 7680 = 8064 for width 5. Phaser stages set one of six selectors, at 54 +
    // stage for slot 12 and 62 + stage for slot 13, so stages 3 and 4 light words 57 and 66.
    const sCase cases[] = {
        {"flanger 0.5 Hz", kFlanger, {}, {{3, 2796}, {2, 8784}, {12, 28 * 16}}},
        {"flanger 4 Hz, deepest", kFlanger, {{2, Step(20)}, {3, Step(20)}}, {{3, 22369}, {2, 70276}, {12, 1152 * 16}}},
        {"flanger width 0, pre-delay 1", kFlanger, {}, {{13, 384}, {14, 384}}},
        {"flanger width 1", kFlanger, {{4, Step(1)}}, {{14, 1456}}},
        {"flanger width 5", kFlanger, {{4, Step(5)}}, {{14, 8064}}},
        {"flanger pre-delay 2", kFlanger, {{11, Step(2)}}, {{13, 272}, {14, 272}}},
        {"flanger pre-delay 3", kFlanger, {{11, Step(3)}}, {{13, 224}}},
        {"flanger pre-delay 9 is not a voicing", kFlanger, {{11, Step(9)}, {4, Step(2)}}, {{13, 608}, {14, 3680}}},
        {"flanger manual top", kFlanger, {{12, 0}}, {{4, 0x10000000}}},
        {"flanger manual middle", kFlanger, {{12, 128}}, {{4, 0x04000000}}},
        {"flanger manual bottom", kFlanger, {{12, 256}}, {{4, 0}}},
        {"flanger shape 4", kFlanger, {{0, Step(4)}}, {{5, 0}, {8, 0}, {9, kUnity}}},
        {"flanger phase 1", kFlanger, {{1, Step(1)}}, {{10, 0}, {11, kUnity}}},
        {"flanger no regeneration", kFlanger, {{5, Step(1)}}, {{20, LookedUp(-32767)}}},
        {"flanger most regeneration", kFlanger, {{5, Step(20)}}, {{20, LookedUp(-204)}}},
        {"phaser stages 1", kPhaser, {}, {{55, kUnity}, {56, 0}, {60, 0}, {63, kUnity}, {68, 0}}},
        {"phaser stages 6", kPhaser, {{12, Step(6)}, {13, Step(6)}}, {{55, 0}, {60, kUnity}, {63, 0}, {68, kUnity}}},
        {"phaser stages 3 and 4", kPhaser, {{12, Step(3)}, {13, Step(4)}}, {{57, kUnity}, {55, 0}, {66, kUnity}}},
        {"phaser centred", kPhaser, {}, {{12, 0}, {11, 0}}},
        {"phaser 10 Hz", kPhaser, {{2, Step(20)}}, {{3, 55924}, {2, 175690}}},
        {"phaser shape 2", kPhaser, {{0, Step(2)}}, {{4, 0}, {6, kUnity}}},
        {"phaser phase 1", kPhaser, {{1, Step(1)}}, {{8, 0}, {9, kUnity}}},
        {"phaser no regeneration", kPhaser, {{7, Step(1)}}, {{61, LookedUp(-32767)}}},
        {"phaser distortion", kPhaser, {}, {{34, LookedUp(UWORDToGain(0x7D00))}, {33, LookedUp(0)}}},
    };
    for (const sCase& c : cases)
    {
        // Anything but the flanger gets the phaser slots.
        LoadProgram(c.program, With(c.program == kFlanger ? kFlangerBase : kPhaserBase, c.values));
        for (const auto& word : c.words)
        {
            EXPECT_EQ(word.second, Last(0, word.first)) << c.what << " at " << word.first;
        }
        EXPECT_FALSE(AnyPending()) << c.what;
    }
    // Pre-delay also picks the shelving filters: with step 2 the low shelf is loaded at 22 and 32
    // and the high shelf at 37.
    LoadProgram(kFlanger, With(kFlangerBase, {{11, Step(2)}}));
    EXPECT_EQ(Words(lowShelf), BiquadAt(22));
    EXPECT_EQ(Words(lowShelf), BiquadAt(32));
    EXPECT_EQ(Words(highShelf), BiquadAt(37));
    // Pins the table entry behind the two "no regeneration" cases, which would otherwise agree
    // with whatever the lookup returned.
    EXPECT_EQ(0u, LookedUp(-32767)) << "the off gain";
}

TEST(FXPhaserSweep, DepthAndOffsetFollowTheSinglePrecisionSteps)
{
    struct sCase
    {
        int depth, offset;
        ULONG depthWord, centreWord;
    };
    // Depth 100 gives 100 * 131072 = 13107200. The centre then lies 15728640 below full scale, 1.2
    // times the depth word, so centre plus depth stays under 0x10000000. With no depth, offset 0
    // puts the centre at full scale and offset 256 at zero.
    const sCase cases[] = {
        {0, 256, 0, 0},
        {100, 0, 13107200, 252706816},
        {0, 0, 0, 268435456u},
    };
    for (const sCase& c : cases)
    {
        const sFXDriverModulatorPhaser::sSweep sweep = sFXDriverModulatorPhaser::Sweep(c.depth, c.offset);
        EXPECT_EQ(c.depthWord, sweep.mDepth) << c.depth << "/" << c.offset;
        EXPECT_EQ(c.centreWord, sweep.mCentre) << c.depth << "/" << c.offset;
    }
}

TEST_F(FXModulationDrivers, FlangerAndPhaserTraceWhatTheyDoNotKnow)
{
    LoadProgram(kFlanger, kFlangerBase);
    EXPECT_NE(std::string::npos, Offer(27).find("Flanger: unhandled parameter type 27 sub-type 0"));
    SetValue(11, Step(9));
    // The message comes out while the change is processed, so the tick itself has to run inside
    // the capture. An undefined pre-delay is reported yet still produces delay words, as the "not
    // a voicing" case shows with 608.
    const std::string traced = CaptureErrors([&] { TickAfter(20); });
    EXPECT_NE(std::string::npos, traced.find("no flanger predelay defined for Param = 9")) << traced;
    LoadProgram(kPhaser, kPhaserBase);
    mDSP.Clear();
    EXPECT_NE(std::string::npos, Offer(51).find("Unhandled Param: Type: 51"));
    EXPECT_TRUE(Written().empty());
}
