/*
 * Checks three pitch programs: the vocal shift, whose constants, window and shift words are
 * compared in detail, and the pitch doubler and rotary, which must accept their parameters without
 * writing a word. The vocal shift cases go through a full load, except for one direct call to
 * Shift() that inspects the fractional part. The last test offers types and sub-types the drivers
 * do not handle and expects a trace and no writes.
 */
#include "tests/JVFXSystem/CPPHostCode/Manager/FXDriverFixture.h"

#include "JVFXSystem/CPPHostCode/Manager/FXDriverPitchShift.h"

#include <gtest/gtest.h>

using namespace nFXManagerTest;

namespace
{
constexpr UWORD kVocalShift = 14;
constexpr UWORD kPitchDoubler = 15;
constexpr UWORD kRotary = 16;

using tValues = std::vector<std::pair<UBYTE, UWORD>>;

// "VocalShift": cents, semitones, octave of voice 1, then of voice 2, width, link.
const tValues kVocalShiftBase = {{0, 0x8000}, {1, Step(0)}, {2, Step(0)}, {3, 0x8000},
                                 {4, Step(0)}, {5, Step(0)}, {6, Step(1)}, {7, Step(0)}};
const tValues kPitchDoublerBase = {{0, 0x0100}, {1, 0x0100}, {2, 0x4000}, {3, 0x4000}, {4, Step(1)},
                                   {5, Step(1)}, {6, Step(0)}, {7, Step(0)}, {8, Step(1)}, {10, Step(0)},
                                   {11, Step(0)}, {12, 0x8000}, {13, 0x8000}};

tValues With(const tValues& base, const tValues& own)
{
    tValues values = base;
    values.insert(values.end(), own.begin(), own.end());
    return values;
}

class FXPitchDrivers : public cFXDriverFixture
{
protected:
    // Any word written to the FX DSP's cores since the program's code loaded.
    size_t WordsWrittenSinceLoad() const
    {
        size_t words = 0;
        for (const sFXDSPWrite& write : SinceLoad())
        {
            words += write.mKind == FX_DSP_WRITE_WORD ? 1 : 0;
        }
        return words;
    }
};
} // namespace

TEST_F(FXPitchDrivers, TheVocalShiftWritesItsConstantsAndWindow)
{
    LoadProgram(kVocalShift, kVocalShiftBase);
    const std::pair<UWORD, ULONG> words[] = {{66, 0x0FEB851E}, {67, 352}, {65, 0x0FA5E353}, {90, 0x6000},
                                             {77, 0x07FFFFF0}, {91, 0x0B333333}, {88, 1040}, {84, 0x2000}};
    for (const auto& word : words)
    {
        EXPECT_EQ(word.second, FirstAfterLoad(word.first)) << word.first;
    }
    EXPECT_EQ(0u, FirstAfterLoad(1));
    // The window is a raised cosine over words 1 to 64, starting at pi, where cos + 1 is 0, in
    // steps of pi / 65. Point 63 therefore ends just short of the peak of 0x08000000. The cast
    // cuts the value before the multiplication by 16, so the low four bits are zero; multiplying
    // first would give a different word.
    const double last = 3.141592654 + 63 * 0.048332194676923075;
    EXPECT_EQ(ULONG((std::cos(last) + 1.0) * 4194304.0) * 16, FirstAfterLoad(64));
    // The window rises.
    for (UWORD address = 2; address <= 64; ++address)
    {
        // The comparison is strict, so two equal neighbours fail as well. The cast is needed
        // because the subtraction yields an int.
        EXPECT_GT(FirstAfterLoad(address), FirstAfterLoad(UWORD(address - 1))) << address;
    }
}

TEST_F(FXPitchDrivers, TheVocalShiftTurnsVoice1sPitchIntoItsShiftWords)
{
    struct sCase
    {
        const char* what;
        tValues values;
        ULONG whole, fraction, factor;
    };
    // The shift is 8192 * (ratio - 1) samples, times 16, with the ratio inverted for upward pitch.
    // An octave up gives 8192 * (0.5 - 1) = -4096, hence 0xFFFF0000; an octave down gives +8192.
    // The factor is twice the whole word: -131072 and 262144. Twelve semitones must match one
    // octave exactly.
    const sCase cases[] = {
        {"no shift", {}, 0, 0, 0},
        {"an octave up", {{2, Step(1)}}, 0xFFFF0000, 0, ULONG(-131072)},
        {"twelve semitones up", {{1, Step(12)}}, 0xFFFF0000, 0, ULONG(-131072)},
        {"an octave down", {{2, Step(-1)}}, 8192 * 16, 0, 262144},
        {"voice 2 does not shift", {{5, Step(1)}, {4, Step(7)}}, 0, 0, 0},
    };
    for (const sCase& c : cases)
    {
        LoadProgram(kVocalShift, With(kVocalShiftBase, c.values));
        EXPECT_EQ(c.whole, Last(0, 80)) << c.what;
        EXPECT_EQ(c.fraction, Last(0, 79)) << c.what;
        EXPECT_EQ(c.factor, Last(0, 76)) << c.what;
        EXPECT_FALSE(AnyPending()) << c.what;
    }
    // A fraction of a sample: a cent down is 8192 * (2^(1/1200) - 1) = 4.7330... samples.
    const sFXDriverVocalShift::sShift cent = sFXDriverVocalShift::Shift(-1, 0, 0);
    EXPECT_EQ(4u * 16, cent.mWhole);
    // The fraction has 28 bits, so dividing by 2^28 brings it back to a part of a sample.
    EXPECT_NEAR(0.733, cent.mFraction / 268435456.0, 0.001);
    // Voice 2's cents are acknowledged; the words stay what they were.
    LoadProgram(kVocalShift, With(kVocalShiftBase, {{2, Step(1)}}));
    SetValue(3, 0x8010);
    TickAfter(20);
    EXPECT_FALSE(Manager().IsParameterPending(3));
    EXPECT_EQ(0xFFFF0000u, Last(0, 80));
}

TEST_F(FXPitchDrivers, ThePitchDoublerAndRotaryAcknowledgeTheirParametersAndWriteNothing)
{
    LoadProgram(kPitchDoubler, kPitchDoublerBase);
    EXPECT_EQ(0u, WordsWrittenSinceLoad());
    EXPECT_FALSE(AnyPending());
    for (UBYTE slot : {0, 2, 4, 6, 8, 10, 12})
    {
        // Moving 16 away from the latched value makes this a real change for the driver to
        // acknowledge.
        SetValue(slot, Manager().GetLatchedValue(slot) == 0x8000 ? 0x8010 : UWORD(Manager().GetLatchedValue(slot) + 16));
        TickAfter(20);
        // The slot is cast because a UBYTE would be printed as a character.
        EXPECT_FALSE(AnyPending()) << int(slot);
    }
    // Nothing is cleared in between, so this one count covers the load and all the slot changes
    // above.
    EXPECT_EQ(0u, WordsWrittenSinceLoad());

    LoadProgram(kRotary, {});
    EXPECT_EQ(0u, WordsWrittenSinceLoad());
    EXPECT_FALSE(AnyPending());
    for (UBYTE slot = 0; slot < 12; ++slot)
    {
        SetValue(slot, UWORD(Manager().GetLatchedValue(slot) + 16));
        TickAfter(20);
        EXPECT_FALSE(AnyPending()) << int(slot);
    }
    EXPECT_EQ(0u, WordsWrittenSinceLoad());
}

TEST_F(FXPitchDrivers, OtherTypesAndSubTypesAreTraced)
{
    struct sCase
    {
        UWORD program;
        int type, subType;
        const char* trace;
    };
    // The pitch doubler's trace names the sub-type, the other two the type in hexadecimal: 55
    // appears as 0x37 and 84 as 0x54.
    const sCase cases[] = {
        {kVocalShift, 55, 0, "No pitch shift parameters handled: param type 0x37"},
        {kVocalShift, 66, 0, "No pitch shift parameters handled: param type 0x42"},
        {kPitchDoubler, 59, 0, "unhandled ParameterSubType: 0"},
        {kPitchDoubler, 62, 42, "unhandled ParameterSubType: 42"},
        {kRotary, 84, 0, "No Rotary parameters handled: param type 0x54"},
        {kRotary, 71, 0, "No Rotary parameters handled: param type 0x47"},
    };
    for (const sCase& c : cases)
    {
        LoadProgram(c.program, c.program == kVocalShift ? kVocalShiftBase : tValues{});
        mDSP.Clear();
        const std::string traced = Offer(c.type, c.subType);
        EXPECT_NE(std::string::npos, traced.find(c.trace)) << c.type << ": " << traced;
        EXPECT_TRUE(Written().empty());
    }
}
