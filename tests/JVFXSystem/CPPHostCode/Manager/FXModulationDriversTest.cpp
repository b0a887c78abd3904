#include "tests/JVFXSystem/CPPHostCode/Manager/FXDriverFixture.h"

#include "JVFXSystem/CPPHostCode/Manager/FXModulation.h"

#include <gtest/gtest.h>

using namespace nFXManagerTest;

namespace
{
constexpr ULONG kUnity = 0x10000000;
constexpr ULONG kHalfPower = 0x0B4FDF3B;
constexpr UWORD kChorus = 7;
constexpr UWORD kDoubler = 8;
constexpr UWORD kSymphonic = 9;
constexpr UWORD kDimension = 24;

using tValues = std::vector<std::pair<UBYTE, UWORD>>;
using tWords = std::vector<std::pair<UWORD, ULONG>>;

// Every user slot of each program at a legal value; a case's own values follow and win.
const tValues kChorusBase = {{0, Step(0)}, {1, Step(0)}, {2, Step(10)}, {3, Step(1)}, {4, Step(0)},
                             {5, Step(0)}, {8, Step(1)}, {9, 0x8000}};
const tValues kDoublerBase = {{3, Step(1)}, {4, Step(0)}, {5, Step(1)}, {6, Step(0)}, {7, Step(1)}, {8, 0x8000}};
const tValues kSymphonicBase = {{2, Step(1)}, {3, Step(1)}};
const tValues kDimensionBase = {{0, Step(0)}, {1, Step(0)}};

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
    EXPECT_EQ(87845u, nFXModulation::SineIncrement(5.0f));
    EXPECT_EQ(43922u, nFXModulation::SineIncrement(2.5f));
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
            EXPECT_EQ(word.second, FirstAfterLoad(word.first)) << c.program << " at " << word.first;
        }
        EXPECT_FALSE(AnyPending()) << c.program;
    }
    // The dimension chorus's fixed filters, each twice.
    LoadProgram(kDimension, kDimensionBase);
    EXPECT_EQ(Words(HighPass(19028, 1.0)), FirstBiquadAfterLoad(15));
    EXPECT_EQ(Words(HighPass(19028, 1.0)), FirstBiquadAfterLoad(20));
    EXPECT_EQ(Words(LowPass(54251, 1.0)), FirstBiquadAfterLoad(49));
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
        const tValues& base = c.program == kChorus      ? kChorusBase
                              : c.program == kDoubler   ? kDoublerBase
                              : c.program == kSymphonic ? kSymphonicBase
                                                        : kDimensionBase;
        LoadProgram(c.program, With(base, c.values));
        for (const auto& word : c.words)
        {
            EXPECT_EQ(word.second, Last(0, word.first)) << c.what << " at " << word.first;
        }
        EXPECT_FALSE(AnyPending()) << c.what;
    }
}

TEST_F(FXModulationDrivers, OneChangeRewritesOnlyItsGroup)
{
    LoadProgram(kChorus, kChorusBase);
    mDSP.Clear();
    SetValue(4, Step(1));
    TickAfter(20);
    EXPECT_EQ((tWords{{10, 144 * 16}, {11, 0x3000}, {12, 0x6C00}, {13, 27648}, {14, 44272}}), WrittenInOrder());
    mDSP.Clear();
    SetValue(0, Step(1));
    TickAfter(20);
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
        EXPECT_TRUE(Written().empty()) << c.program;
    }
}
