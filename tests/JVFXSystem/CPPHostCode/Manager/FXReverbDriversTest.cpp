/*
 * These tests drive the four reverb programs through the fixture's FX slot and compare the words
 * that reach the DSP. A test loads a program with a full set of slot values, usually clears the
 * recorded writes, changes a slot, lets time pass with TickAfter and reads back the last or first
 * word at an address. Filter values are also checked in the drivers' PEQ tables, which are
 * process-wide and outlive a load. A test must therefore load what it relies on before it changes
 * anything, and clear before the step whose writes it counts.
 */
#include "tests/JVFXSystem/CPPHostCode/Manager/FXReverbDriverFixture.h"

#include "AES-Standards/GainConvert.h"
#include "Common/Misc/CoeffLookup.h"
#include "JVFXSystem/CPPHostCode/Manager/FXBiquadFunctions.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverReverb.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace nFXManagerTest;

namespace
{
using tValues = std::vector<std::pair<UBYTE, UWORD>>;

// One step is 16 units above or below the centre 0x8000: S(10) is 0x80A0 and S(-10) is 0x7F60. The
// cast brings the int sum back to the slot's 16 bits.
UWORD S(int steps)
{
    return UWORD(0x8000 + 16 * steps);
}

// Every slot of a reverb at a legal value; the slots given replace theirs.
tValues Reverb(tValues changes = {})
{
    // The map keeps one value for each slot in ascending order, so a change overwrites its default
    // instead of sending the slot twice. If a slot is given twice, the later value wins.
    std::map<UBYTE, UWORD> values = {
        {0, 0x5396}, {1, 0xC000}, {2, S(10)},   {3, TimeToUWORD(2.0)}, {4, 0xB000},  {5, S(1)},
        {6, S(5)},   {7, S(5)},   {8, S(5)},    {9, S(5)},             {10, S(50)},  {11, 0x8000},
        {12, S(80)}, {13, 0x8000}, {14, S(5)},  {15, S(5)},            {16, S(5)},   {17, S(5)},
        {18, 0x8000}, {19, 0x6000}, {20, 0x8000}, {21, 0x9000},        {22, 0x8000}, {23, 0x8000},
    };
    for (const auto& change : changes)
    {
        values[change.first] = change.second;
    }
    return tValues(values.begin(), values.end());
}

// The driver names differ from these: program 2 is served by sFXDriverReverbPlate and keeps its
// filters in GENERIC_VERB_PEQ_VALUES.
constexpr UWORD kClassic = 2;
constexpr UWORD kHall = 3;
constexpr UWORD kEMT = 4;
constexpr UWORD kRoom = 5;

class FXReverbDrivers : public cReverbDriverFixture
{
};
} // namespace

TEST_F(FXReverbDrivers, EachReverbWritesItsConstantsAfterItsLoad)
{
    struct sWord
    {
        UWORD address;
        ULONG value;
        ULONG emtValue;
    };
    // The two value columns differ only at addresses 133, 122, 123 and 132; at the others the four
    // programs must agree. The first write after the load is compared, because a later parameter
    // may write the same address again.
    const sWord words[] = {
        {109, 0xF9ADD3B4, 0xF9ADD3B4}, {113, 0x0555556A, 0x0555556A}, {105, 193120, 193120}, {133, 24544, 76432},
        {122, 165664, 120064},         {123, 23776, 62080},           {132, 308288, 283088}, {127, 1552, 1552},
        {134, 0x08000000, 0x08000000}, {147, 0xF9000000, 0xF9000000}, {91, 64352, 64352},   {96, 20416, 20416},
        {1, 0x10000000, 0x10000000},   {104, 0x150, 0x150},           {74, 0, 0},            {53, 0x10000000, 0x10000000},
    };
    for (UWORD program : {kClassic, kHall, kEMT, kRoom})
    {
        mDSP.Clear();
        LoadProgram(program, Reverb());
        for (const sWord& w : words)
        {
            EXPECT_EQ(program == kEMT ? w.emtValue : w.value, FirstAfterLoad(0, w.address))
                << "program " << program << " address " << w.address;
        }
        // "EMT" writes its input lines before the tank's; the others after the echo delays.
        const bool inputsFirst = FirstIndexAfterLoad(91) < FirstIndexAfterLoad(105);
        // FirstIndexAfterLoad gives -1 for an address that was never written, which would count as
        // earliest here. The loop above has already checked the words at 91, 105 and 109, so a
        // missing write shows up there.
        EXPECT_EQ(program == kEMT, inputsFirst) << "program " << program;
        EXPECT_LT(FirstIndexAfterLoad(109), FirstIndexAfterLoad(91)) << "program " << program;
    }
}

TEST_F(FXReverbDrivers, ALoadComputesItsFiltersFromWhatTheSharedTableHolds)
{
    // The table is process-wide: the next load starts from what the last change stored.
    LoadProgram(kHall, Reverb({{1, 0xC000}}));
    EXPECT_EQ(0xC000, HALL_VERB_PEQ_VALUES[3].mFrequency);
    // Room has a table of its own, so Hall's entry 3 keeps 0xC000 while Room runs with 0xA800. The
    // next Hall load then writes two filters at 149: the first from the stored 0xC000, the last
    // from its own 0xB000.
    LoadProgram(kRoom, Reverb({{1, 0xA800}}));
    mDSP.Clear();
    LoadProgram(kHall, Reverb({{1, 0xB000}}));
    EXPECT_EQ(EntryWords(0x8000, 0xC000, 256, cFXManager::BIQUAD_LPF_FIRST_ORDER), FirstBiquadAfterLoad(149));
    EXPECT_EQ(EntryWords(0x8000, 0xB000, 256, cFXManager::BIQUAD_LPF_FIRST_ORDER), LastBiquad(149));
    EXPECT_EQ(LastBiquad(149), LastBiquad(159)) << "both channels";
    EXPECT_EQ(0xB000, HALL_VERB_PEQ_VALUES[3].mFrequency);
}

TEST_F(FXReverbDrivers, ParametersBecomeCoefficientWords)
{
    struct sCase
    {
        const char* what;
        UWORD program;
        UBYTE slot;
        UWORD value;
        std::vector<std::pair<UWORD, ULONG>> words;
    };
    const ULONG unity = ULONG(COEFF_LOOKUP.GetCoeffS3d24(0, 0, 0));
    // Delays are counted at 96 samples a millisecond and written times 16: 20 ms is 1920 samples,
    // word 30720. In the diffusion gains 0x10000000 stands for 1.0, so 187904816 is about 0.7 and
    // 134217728 is 0.5. A negative gain is the two's complement of the same number, hence the
    // ULONG casts.
    const sCase cases[] = {
        {"Mod Speed step 1", kClassic, 17, S(1), {{2, 2635}}},
        {"Mod Depth step 20", kRoom, 16, S(20), {{104, 7040}}},
        {"Ref Detail 0", kHall, 9, S(0), {{77, 0xFFFFFFFF}, {76, 0xFFFFFFFF}, {79, 0}, {78, 0}}},
        {"Shape step 1", kClassic, 8, S(1), {{53, 0x10000000}, {54, 0x10000000}, {73, 0}, {75, 0}}},
        {"Echo 1 at 20 ms", kRoom, 10, S(20), {{14, 16 * 1920}}},
        {"Echo 2 at 170 ms", kEMT, 12, S(170), {{15, 16 * 16320}}},
        {"Body Diffusion 20", kEMT, 14, S(20), {{85, ULONG(-187904816)}, {86, 187904816}, {90, 134217728}}},
        {"Tail Diffusion 20", kHall, 15, S(20), {{97, 161061280}, {98, ULONG(-161061280)}}},
        {"Diffusion 10", kClassic, 6, S(10), {{3, 75161928}, {7, ULONG(-75161928)}}},
        {"Ref Level 0 dB", kHall, 22, 0x8000, {{84, unity}}},
        {"Decay Level at its floor", kRoom, 23, 0x5800, {{148, ULONG(COEFF_LOOKUP.GetCoeffS3d24(-10240, 0, 0))}}},
    };
    for (const sCase& c : cases)
    {
        // The parameters that follow a load reach the driver at once.
        LoadProgram(c.program, Reverb({{c.slot, c.value}}));
        // Last returns kNone, 0xDEAD, for an address without a write, so a word that was never
        // sent fails the comparison.
        for (const auto& word : c.words)
        {
            EXPECT_EQ(word.second, Last(0, word.first)) << c.what << " at " << word.first;
        }
        EXPECT_FALSE(Manager().IsParameterPending(c.slot)) << c.what;
    }
}

TEST_F(FXReverbDrivers, ADecayBoostIsHeldToAQuarterOfOnePassOfTheTank)
{
    struct sCase
    {
        const char* what;
        SWORD boost;
        UWORD shelfGain;
    };
    // At 2 s one pass of the tank loses 13.83 dB, so a boost stops at 3.4575 dB.
    const sCase cases[] = {{"+5 dB", 5, 0x8375}, {"+3 dB", 3, 0x8300}, {"-10 dB", -10, 0x7600}};
    for (const sCase& c : cases)
    {
        // Reloading with the default slots puts the decay time back to 2 s, on which the limit
        // depends, and gives both gain slots their centre value before the boost is applied.
        LoadProgram(kClassic, Reverb());
        mDSP.Clear();
        SetValue(18, S(c.boost));
        SetValue(20, S(c.boost));
        TickAfter(20);
        // A slot holds 16 units per dB, while a filter entry holds 256. So +3 dB arrives as 0x8030
        // and is stored as 0x8300, and the limit of 3.4575 dB becomes 885 units, 0x8375. A cut is
        // not limited: -10 dB gives 0x7600.
        EXPECT_EQ(EntryWords(c.shelfGain, 0x6000, 256, cFXManager::BIQUAD_LOW_SHELF), LastBiquad(169)) << c.what;
        EXPECT_EQ(LastBiquad(169), LastBiquad(184)) << c.what;
        EXPECT_EQ(EntryWords(c.shelfGain, 0x9000, 512, cFXManager::BIQUAD_BELL), LastBiquad(174)) << c.what;
        // The table keeps the limited gain, not the one asked for, so whatever reads the entry
        // later sees the value the DSP got.
        EXPECT_EQ(c.shelfGain, GENERIC_VERB_PEQ_VALUES[0].mGain) << c.what;
    }
    // The decay gain g^(1/4), g = 10^(-1.383 / 2 s).
    EXPECT_NEAR(180287193.0, double(SLONG(Last(0, 118))), 180287193.0 * 1e-4);
    // With g = 10^(-0.6915), about 0.203, the fourth root is about 0.672, and times 0x10000000
    // that is the 180287193 above. The word at 119 is the same gain with its sign turned.
    EXPECT_EQ(Last(0, 118), ULONG(-SLONG(Last(0, 119))) + 0u);
}

TEST_F(FXReverbDrivers, HighFrequencyDecayAndHighCutStoreAndComputeTheirEntries)
{
    LoadProgram(kEMT, Reverb());
    mDSP.Clear();
    SetValue(5, S(3));
    SetValue(4, 0xB200);
    SetValue(1, 0xC800);
    TickAfter(20);
    // A slope of 3 is a shelf 3 dB down.
    EXPECT_EQ(EntryWords(0x7D00, 0xB200, 256, cFXManager::BIQUAD_HIGH_SHELF), LastBiquad(179));
    // The shelf is written to two places, 179 and 194, and both must change together.
    EXPECT_EQ(LastBiquad(179), LastBiquad(194));
    EXPECT_EQ(EntryWords(0x8000, 0xC800, 256, cFXManager::BIQUAD_LPF_FIRST_ORDER), LastBiquad(159));
    EXPECT_EQ(0x7D00, EMT_VERB_PEQ_VALUES[2].mGain);
}

TEST_F(FXReverbDrivers, ReflectionModelsPlaceTheirTaps)
{
    // One row is a load with a pre-delay step and a second setting, which goes to slot 8 for EMT
    // and to slot 7 for the others.
    struct sCase
    {
        const char* what;
        UWORD program;
        int predelay;
        int second;
        std::vector<std::pair<UWORD, ULONG>> words;
    };
    // Most taps are a pair of words, a position and a gain: 16 with 41, 11 with 42, 23 with 55.
    // Hall's pre-delay tap sits at 16 * (samples + 2), so 0 ms gives 32 and 170 ms gives 16 *
    // 16322 = 261152, which still fits. Taps further along no longer fit at 170 ms: some get 0 for
    // both words, others the last position 0x3FFA0 with gain 0.
    const sCase cases[] = {
        {"Hall size 1, no pre-delay", kHall, 0, 1,
         {{80, 31072}, {81, 17792}, {82, 7968}, {83, 4352}, {17, 3264}, {18, 3040}, {19, 2112}, {20, 1408},
          {16, 32}, {41, 0x01800000}, {23, 68800}, {55, 0x01000000}, {24, 102368}, {56, 0x03400000}, {74, 0}}},
        {"Hall size 10 has the lines of size 6", kHall, 0, 10, {{80, 70912}, {17, 20224}}},
        {"Hall size 6", kHall, 0, 6, {{80, 70912}, {17, 20224}}},
        {"Hall size 10 at 170 ms loses every tap but the pre-delay", kHall, 170, 10,
         {{16, 261152}, {41, 0x01800000}, {11, 0}, {42, 0}, {22, 0}, {52, 0}, {24, 0}, {56, 0}, {38, 0}, {72, 0},
          {23, 0x3FFA0}, {55, 0}, {33, 0x3FFA0}, {67, 0}}},
        {"EMT at 170 ms", kEMT, 170, 0, {{16, 0x3FFA0}, {41, 0}, {80, 0x80}, {83, 0x20}, {17, 0x80}, {20, 0x20}}},
        {"EMT no pre-delay, decay delay 10", kEMT, 0, 10,
         {{16, 0x3C00}, {41, 0x04000000}, {11, 16 * 2688}, {42, 0xFD000000}, {23, 16 * 960 + 0x7800}, {55, 0},
          {24, 0x200}, {56, 0}, {33, 0x100}, {67, 0}, {38, 0x200}, {72, 0}}},
        {"Classic size 1, no pre-delay", kClassic, 0, 1,
         {{83, 4192}, {82, 7520}, {81, 17344}, {80, 30624}, {16, 32}, {41, 0x04400000}, {11, 16 * 242},
          {13, 0xAAA0}, {44, 0}, {23, 16 * 1248}, {55, 0x03200000}, {24, 16 * (1248 + 626)}, {33, 16 * 3076},
          {67, 0x04200000}, {36, 16 * (3076 + 64)}}},
        {"Room size 1, no pre-delay", kRoom, 0, 1,
         {{16, 32}, {41, 130191200}, {11, 16 * 214}, {42, 117172080}, {47, ULONG(-130191200)}, {23, 16 * 60},
          {55, 12582912}, {24, 16 * 1600 + 0x1520}, {60, ULONG(-12582912)}, {33, 16 * 3730}, {67, 33973862}}},
    };
    for (const sCase& c : cases)
    {
        // Without this, Last could return a word left by the row before when the current load
        // writes nothing to that address.
        mDSP.Clear();
        // During the load the model is applied at once, without its pause.
        LoadProgram(c.program, Reverb({{2, S(c.predelay)}, {UBYTE(c.program == kEMT ? 8 : 7), S(c.second)}}));
        for (const auto& word : c.words)
        {
            EXPECT_EQ(word.second, Last(0, word.first)) << c.what << " at " << word.first;
        }
    }
}

TEST_F(FXReverbDrivers, ARoomChangeWaits160MsWithTheSlotWaiting)
{
    // The load leaves pre-delay 0 and size 1 in force, so the later writes at 16 and 11 come only
    // from the change of slot 2.
    LoadProgram(kHall, Reverb({{2, S(0)}, {7, S(1)}}));
    mDSP.Clear();
    SetValue(2, S(10));
    TickAfter(20);
    EXPECT_EQ(cFXManager::PROGRAM_WAITING, Manager().GetJVFXProgramState());
    int ticks = 0;
    // The tick before this loop is the one that first offers the value, so the loop counts only
    // the wait: 8 ticks of 20 ms are 160 ms. The bound of 20 ends the loop if the write never
    // comes.
    while (WordsAt(0, 16).empty() && ticks < 20)
    {
        EXPECT_TRUE(Manager().IsParameterPending(2));
        EXPECT_EQ(cFXManager::PROGRAM_WAITING, Manager().GetJVFXProgramState());
        TickAfter(20);
        ++ticks;
    }
    EXPECT_EQ(8, ticks) << "applied on the first tick 160 ms after it was first offered";
    // 10 ms is 960 samples. It moves the pre-delay tap and is added to the 384 samples of the tap
    // at 11, so both must be written in the same change.
    EXPECT_EQ(16u * (960 + 2), Last(0, 16));
    EXPECT_EQ(16u * (384 + 960), Last(0, 11));
    EXPECT_FALSE(Manager().IsParameterPending(2));
    EXPECT_EQ(cFXManager::PROGRAM_IDLE, Manager().GetJVFXProgramState());
}

TEST_F(FXReverbDrivers, TheLowCutTravelsOneStepATickAndTheSlotWaitsForIt)
{
    LoadProgram(kClassic, Reverb({{0, 0x5396}}));
    EXPECT_EQ(0x5396, GENERIC_VERB_PEQ_VALUES[4].mFrequency) << "the ramp starts at 100 Hz";
    EXPECT_EQ(cFXManager::PROGRAM_IDLE, Manager().GetJVFXProgramState());
    mDSP.Clear();
    SetValue(0, 0x7797);
    UWORD previous = 0x5396;
    int ticks = 0;
    // The first tick has to run before the state is read, because the slot starts the ramp from an
    // idle program. The limit of 60 ticks ends a ramp that never finishes.
    do
    {
        TickAfter(20);
        ++ticks;
        const UWORD now = GENERIC_VERB_PEQ_VALUES[4].mFrequency;
        EXPECT_GT(now, previous) << "tick " << ticks;
        previous = now;
        // Each tick writes each of the two filters once. The count starts from zero because the
        // load's own writes were cleared.
        EXPECT_EQ(size_t(ticks), WordsAt(0, 154).size());
        EXPECT_EQ(size_t(ticks), WordsAt(0, 164).size());
    } while (Manager().GetJVFXProgramState() == cFXManager::PROGRAM_WAITING && ticks < 60);
    // The pan ramp's pace: a 50-frame ramp moves four fiftieths a tick.
    EXPECT_EQ(13, ticks);
    // 50 / 4 is 12.5: twelve ticks cover 48 fiftieths, and the thirteenth covers the rest and
    // lands exactly on the target.
    EXPECT_EQ(0x7797, previous);
    EXPECT_FALSE(Manager().IsParameterPending(0));
    EXPECT_EQ(EntryWords(0x8000, 0x7797, 256, cFXManager::BIQUAD_HPF_BUTTERWORTH), LastBiquad(154));
    EXPECT_EQ(LastBiquad(154), LastBiquad(164));
}

TEST_F(FXReverbDrivers, ALowCutBelow20HzIsFlatWhileItsRampStillRuns)
{
    LoadProgram(kRoom, Reverb({{0, 0x5396}}));
    mDSP.Clear();
    SetValue(0, 0x29AA);
    int ticks = 0;
    do
    {
        TickAfter(20);
        ++ticks;
        // A flat bell passes everything: b0 is 1.0.
        EXPECT_EQ(0x10000008u, Last(0, 156)) << "tick " << ticks;
        // A biquad's words are in the order b2, b1, b0, a2, a1, so b0 is at 154 + 2 and 164 + 2.
        // It must be flat from the first tick, although the ramp takes the same 13 ticks as an
        // audible change.
        EXPECT_EQ(0x10000008u, Last(0, 166)) << "tick " << ticks;
    } while (Manager().GetJVFXProgramState() == cFXManager::PROGRAM_WAITING && ticks < 60);
    EXPECT_EQ(13, ticks);
    EXPECT_EQ(0x29AA, ROOM_VERB_PEQ_VALUES[4].mFrequency);
    // The stored type changes as well: above 20 Hz the same entry is a Butterworth high-pass. A
    // later load computes its filter from this entry, so type and frequency have to match.
    EXPECT_EQ(SLONG(cFXManager::BIQUAD_BELL), ROOM_VERB_PEQ_VALUES[4].mType);
    EXPECT_FALSE(Manager().IsParameterPending(0));
}

TEST_F(FXReverbDrivers, ParametersAReverbDoesNotTakeAreTracedAndWriteNothing)
{
    struct sCase
    {
        const char* what;
        UWORD program;
        int type;
        int subType;
        const char* trace;
    };
    // The trace tells two refusals apart: "Invalid Sub Param" means the reverb takes the type but
    // not this sub-type, "Unhandled Param" that it does not take the type. The row without a trace
    // is a type that Hall accepts silently and does nothing with.
    const sCase cases[] = {
        {"Hall's pre-delay at Classic", kClassic, 1, 12, "Invalid Sub Param 1 12"},
        {"a size of Room at Hall", kHall, 7, 15, "Invalid Sub Param 7 15"},
        {"decay delay at Classic", kClassic, 20, 0, "Unhandled Param 20 0"},
        {"size at EMT", kEMT, 7, 13, "Unhandled Param 7 13"},
        {"the other decay time at EMT", kEMT, 2, 0, "Unhandled Param 2 0"},
        {"EMT's decay time at Room", kRoom, 21, 0, "Unhandled Param 21 0"},
        {"diffusion at EMT", kEMT, 6, 0, "Unhandled Param 6 0"},
        {"shape at Room", kRoom, 8, 0, "Unhandled Param 8 0"},
        {"a type of no reverb", kClassic, 66, 42, "Unhandled Param 66 42"},
        {"shape at Hall, ignored", kHall, 8, 0, nullptr},
    };
    using tProcess = void (*)(sFXDriverData&, const sJVFXCCParameter&);
    // The process functions are called directly, since a slot of a loaded program could not
    // deliver a type that the program does not have.
    const std::map<UWORD, tProcess> process = {{kClassic, &sFXDriverReverbPlate::ProcessReverbPlateParameters},
                                               {kHall, &sFXDriverReverbHall::ProcessReverbHallParameters},
                                               {kEMT, &sFXDriverReverbEMT::ProcessReverbEMTParameters},
                                               {kRoom, &sFXDriverReverbRoom::ProcessReverbRoomParameters}};
    for (const sCase& c : cases)
    {
        LoadProgram(c.program, Reverb());
        mDSP.Clear();
        // Empties the recorder, so a trace made while loading is not taken for one of this call.
        mErrors.Take();
        process.at(c.program)(DriverData(), Parameter(c.type, c.subType));
        EXPECT_TRUE(mDSP.GetFXWrites(kAbsolute).empty()) << c.what;
        const std::string errors = mErrors.Take();
        if (c.trace == nullptr)
        {
            EXPECT_EQ("", errors) << c.what;
        }
        else
        {
            EXPECT_NE(std::string::npos, errors.find(c.trace)) << c.what << ": " << errors;
        }
        EXPECT_EQ(cFXManager::PROGRAM_IDLE, Manager().GetJVFXProgramState()) << c.what;
    }
}

TEST_F(FXReverbDrivers, AFilterEntryOutsideTheTableIsTracedAndNothingIsRead)
{
    LoadProgram(kHall, Reverb());
    mErrors.Take();
    // The values are markers: if entry 8 were computed, the last one would no longer be 5.
    ULONG words[5] = {1, 2, 3, 4, 5};
    sFXDriverReverbHall::CalculateReverbHallBiquad(DriverData(), 8, words);
    EXPECT_EQ(5u, words[4]) << "nothing read past the table";
    EXPECT_NE(std::string::npos, mErrors.Take().find("filter entry 8 outside the table"));
}

TEST_F(FXReverbDrivers, TapsThatDoNotFitAreSwitchedOffOrParked)
{
    LoadProgram(kHall, Reverb());
    mDSP.Clear();
    // The position is given as a word, sample times 16. The last that fits is 0x3FFA0, sample
    // 16378; one sample more, 0x3FFB0, switches the tap off by writing 0 to both position and
    // gain.
    nFXReverb::SizeLimitedLoad(DriverData(), 11, 42, 0x3FFA0, 0x1234);
    EXPECT_EQ(0x3FFA0u, Last(0, 11));
    EXPECT_EQ(0x1234u, Last(0, 42));
    nFXReverb::SizeLimitedLoad(DriverData(), 11, 42, 0x3FFB0, 0x1234);
    EXPECT_EQ(0u, Last(0, 11));
    EXPECT_EQ(0u, Last(0, 42));
    // Here the position is given in samples: 16378 * 16 is 0x3FFA0 and fits. A tap that does not
    // fit is parked at that last position with gain 0, where SizeLimitedLoad would write position
    // 0.
    nFXReverb::BoundedTap(DriverData(), 23, 55, 16378, 0x1234);
    EXPECT_EQ(0x3FFA0u, Last(0, 23));
    EXPECT_EQ(0x1234u, Last(0, 55));
    nFXReverb::BoundedTap(DriverData(), 23, 55, 16379, 0x1234);
    EXPECT_EQ(0x3FFA0u, Last(0, 23));
    EXPECT_EQ(0u, Last(0, 55));
    // A position before the line's start does not fit either.
    nFXReverb::BoundedTap(DriverData(), 16, 41, -4, 0x1234);
    EXPECT_EQ(0x3FFA0u, Last(0, 16));
    EXPECT_EQ(0u, Last(0, 41));
}

TEST_F(FXReverbDrivers, TwoHallSlotsShareOneFilterTable)
{
    constexpr UBYTE kOtherAbsolute = kAbsolute + 1;
    std::unique_ptr<cFXManagerDriver> other;
    {
        // The second driver is built under the poll lock, and it is destroyed under one at the end
        // of the test.
        cSyscallMessagesPollLocker pollLock;
        other = std::make_unique<cFXManagerDriver>(kFXNumber + 1, mTapTempo, *mStorage, nullptr, mFXDSP.get(), kBoard,
                                                   mFXChannels.get());
    }
    cFXManagerNetObject& otherSlot = *other->GetFXManager();
    otherSlot.SetClock(&TestNow);
    // Loading takes several ticks, so this runs until the code load is idle and no program change
    // is pending, or gives up after 100 ticks.
    auto loadOther = [&](UWORD program) {
        Deliver(0, 0x7000, otherSlot.GetHandle(), M_ALL_SET_CURRENT_STORE, Status(program, Reverb({{1, 0xA800}})));
        for (int tick = 0; tick < 100 && (otherSlot.GetCodeLoadState() != cFXManager::CODE_LOAD_IDLE ||
                                          otherSlot.IsProgramChanged());
             ++tick)
        {
            TickAfter(20);
        }
    };
    auto otherWordsAt = [&](UWORD address) {
        // What it wrote since its last code load.
        std::vector<ULONG> values;
        for (const sFXDSPWrite& write : mDSP.GetFXWrites(kOtherAbsolute))
        {
            if (write.mKind == FX_DSP_WRITE_LOAD)
            {
                values.clear();
            }
            if (write.mKind == FX_DSP_WRITE_WORD && write.mCore == 0 && write.mAddress == address)
            {
                values.push_back(write.mValue);
            }
        }
        return values;
    };
    LoadProgram(kHall, Reverb({{1, 0xA800}}));
    loadOther(kHall);
    // Clearing here makes any write of the other slot after this point visible as a reaction to
    // this slot's change.
    mDSP.Clear();
    SetValue(1, 0xC400);
    TickAfter(20);
    EXPECT_EQ(0xC400, HALL_VERB_PEQ_VALUES[3].mFrequency);
    EXPECT_TRUE(otherWordsAt(151).empty()) << "the other slot is not rewritten";
    // Its next load starts from what this slot stored.
    loadOther(kRoom);
    mDSP.Clear();
    loadOther(kHall);
    // 151 is the b0 word of the filter at 149, hence index 2 of EntryWords. The first value comes
    // from the 0xC400 this slot stored, the last from the other slot's own 0xA800.
    const std::vector<ULONG> b0 = otherWordsAt(151);
    ASSERT_FALSE(b0.empty());
    EXPECT_EQ(EntryWords(0x8000, 0xC400, 256, cFXManager::BIQUAD_LPF_FIRST_ORDER)[2], b0.front());
    EXPECT_EQ(EntryWords(0x8000, 0xA800, 256, cFXManager::BIQUAD_LPF_FIRST_ORDER)[2], b0.back())
        << "then its own value follows";
    cSyscallMessagesPollLocker pollLock;
    other.reset();
}
