/*
 * Runs two delay programs through the fixture's driver and checks the words they write to the
 * recorded DSP. A test loads a program from a status list of slot and value pairs, advances the
 * manager in 20 ms ticks, and compares the first, the last or the ordered writes with expected
 * numbers. Slots whose change spreads over ticks must stay pending until the last of those ticks.
 * The filter tables are shared by the whole process, so state carries over between loads and slots
 * unless it is reset.
 */
#include "tests/JVFXSystem/CPPHostCode/Manager/FXDriverFixture.h"

#include "JVFXSystem/CPPHostCode/Manager/FXDriverBucketBrigadeDelay.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverStereoBeatDelay.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"

#include <gtest/gtest.h>

using namespace nFXManagerTest;

namespace
{
constexpr UWORD kBucketBrigade = 21;
constexpr UWORD kBeatDelay = 22;
// Full scale of the gain words. Smaller gains are fractions of it: 134536423 is about 0.501 of
// this value, which is -6 dB.
constexpr ULONG kUnity = 0x10000000;

using tValues = std::vector<std::pair<UBYTE, UWORD>>;

// "Bucket Brigade" slots.
enum : UBYTE
{
    // These numbers index the program's parameters. Slot 9 has no name, so the second row must
    // restart at 10; without the explicit value, every later slot would shift down by one.
    BB_LEFT = 0, BB_RIGHT, BB_REGEN, BB_WIDTH, BB_LINK, BB_HPF, BB_LPF, BB_HF_DAMP, BB_LF_DAMP,
    BB_DIST = 10, BB_EQ_LOW, BB_EQ_HIGH, BB_MODE, BB_NOTE_LEFT, BB_NOTE_RIGHT, BB_LOCK, BB_NOTE_MODE,
};
// "Delay" slots.
enum : UBYTE
{
    BD_LEFT = 0, BD_RIGHT, BD_ROUTING, BD_REGEN, BD_WIDTH, BD_HPF, BD_LPF, BD_DAMP_FREQ, BD_DAMP_SLOPE, BD_LINK,
    BD_LOCK, BD_NOTE_LEFT, BD_NOTE_RIGHT, BD_MODE, BD_NOTE_MODE,
};

// Every slot legal, milliseconds mode, 500 ms and 250 ms, quarter notes; then the case's own values.
tValues BucketBrigade(tValues own = {})
{
    tValues values = {{BB_LEFT, 500},         {BB_RIGHT, 250},         {BB_REGEN, Step(1)},    {BB_WIDTH, Step(1)},
                      {BB_LINK, Step(0)},     {BB_HPF, 0x29CB},        {BB_LPF, 0xC562},       {BB_HF_DAMP, 0xCFEA},
                      {BB_LF_DAMP, 0x5396},   {BB_DIST, Step(0)},      {BB_EQ_LOW, Step(0)},   {BB_EQ_HIGH, Step(0)},
                      {BB_MODE, Step(0)},     {BB_NOTE_LEFT, Step(7)}, {BB_NOTE_RIGHT, Step(7)}, {BB_LOCK, Step(0)},
                      {BB_NOTE_MODE, Step(0)}};
    // Appended, not merged: a slot named in own appears twice in the list, and the cases count on
    // the later entry winning. Put before the defaults, the case's values would be lost.
    values.insert(values.end(), own.begin(), own.end());
    return values;
}
// Works as BucketBrigade() does, for the fifteen slots 0 to 14: milliseconds mode, 500 ms left and
// 250 ms right, with own appended last so that it overrides.
tValues BeatDelay(tValues own = {})
{
    tValues values = {{BD_LEFT, 500},          {BD_RIGHT, 250},          {BD_ROUTING, Step(0)},  {BD_REGEN, Step(1)},
                      {BD_WIDTH, Step(1)},     {BD_HPF, 0x29CB},         {BD_LPF, 0xC562},       {BD_DAMP_FREQ, 0xCFEA},
                      {BD_DAMP_SLOPE, Step(1)}, {BD_LINK, Step(0)},      {BD_LOCK, Step(0)},     {BD_NOTE_LEFT, Step(7)},
                      {BD_NOTE_RIGHT, Step(7)}, {BD_MODE, Step(0)},      {BD_NOTE_MODE, Step(0)}};
    values.insert(values.end(), own.begin(), own.end());
    return values;
}

class FXDelayDrivers : public cFXDriverFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the tables are reset after it and before the test body
        // loads a program.
        cFXDriverFixture::SetUp();
        // The filter tables are process-wide: each test starts from a fresh process's tables.
        sFXDriverBucketBrigadeDelay::ResetPEQValues();
        sFXDriverStereoBeatDelay::ResetPEQValues();
    }
    // At least one tick, then on until nothing waits.
    void TickUntilSettled()
    {
        // The first tick is unconditional, because a change just made may not show as pending yet.
        // The loop then allows up to 100 more, 101 ticks or 2020 ms of test time, which covers the
        // 35 ticks of a beat delay change.
        TickAfter(20);
        for (int i = 0; i < 100 && (AnyPending() || Manager().GetJVFXProgramState() != cFXManager::PROGRAM_IDLE); ++i)
        {
            TickAfter(20);
        }
        // Running out of ticks fails here. A gtest ASSERT returns only from the function it stands
        // in, so the calling test goes on after the failure is recorded.
        ASSERT_FALSE(AnyPending());
    }
};
} // namespace

// ---------------------------------------------------------------- bucket-brigade delay

TEST_F(FXDelayDrivers, TheBucketBrigadeConstantsAndFiltersFollowItsLoad)
{
    LoadProgram(kBucketBrigade, BucketBrigade());
    // The first word at each address after the code load, before the parameters replace it: word 1
    // starts at 0x40010 and ends at 768000 once the 500 ms left time is applied, and word 65
    // starts at 0x2000000 and ends at 0x6666668.
    const std::pair<UWORD, ULONG> constants[] = {
        {1, 0x40010},     {2, 0x40010},    {3, 0xFFFF530}, {4, 0xAD0},       {5, 0xF9ADD3B4}, {9, 0x555556A},
        {66, 0x4B3B645},  {69, 0xFAE61D00}, {70, 0x29999999}, {76, 0x7A20C48}, {12, 0},      {65, 0x2000000},
        {77, 0x2570A3D},  {78, 0x7800},
    };
    for (const auto& word : constants)
    {
        EXPECT_EQ(word.second, FirstAfterLoad(word.first)) << word.first;
    }
    // The filter table's starting entries; the high-pass is already on its way from the ramp's start.
    EXPECT_EQ(Words(PEQ(cFXManager::BIQUAD_LPF_BUTTERWORTH, 0xDFA7)), FirstBiquadAfterLoad(35));
    // 0xDFA7 comes from the table, while the loaded status asks for 0xC562 in BB_LPF. Seeing
    // 0xC562 here would mean that the parameter was applied before the table's starting entries
    // were written.
    EXPECT_EQ(Words(PEQ(cFXManager::BIQUAD_LPF_BUTTERWORTH, 0xDFA7)), FirstBiquadAfterLoad(60));
    EXPECT_EQ(Words(PEQ(cFXManager::BIQUAD_HIGH_SHELF, 0xCFEA)), FirstBiquadAfterLoad(20));
    EXPECT_EQ(Words(PEQ(cFXManager::BIQUAD_LOW_SHELF, 0x29CB)), FirstBiquadAfterLoad(15));
    EXPECT_EQ(Words(PEQ(cFXManager::BIQUAD_HPF_BUTTERWORTH, 0x29CB)), FirstBiquadAfterLoad(25));
    EXPECT_EQ(Words(PEQ(cFXManager::BIQUAD_HPF_BUTTERWORTH, 0x29CB)), FirstBiquadAfterLoad(50));
}

TEST_F(FXDelayDrivers, BucketBrigadeParametersBecomeItsWords)
{
    struct sCase
    {
        const char* what;
        tValues values;
        std::vector<std::pair<UWORD, ULONG>> words;
    };
    // Lengths are milliseconds times 96 samples times 16: 500 ms gives 500 * 96 * 16 = 768000, and
    // 250 ms gives 384000. Words 10 and 11 select the voice that feeds back: 10 when the left is
    // longer, 11 when both are equal, as they also are when linked. Distortion doubles word 65 and
    // halves word 77, so their product stays the same. In tempo mode the left time of 500 ms is
    // the beat: a quarter note gives 500 ms, an eighth 250 ms, and the right time of 1000 ms has
    // no effect.
    const sCase cases[] = {
        {"500 ms and 250 ms", {}, {{1, 768000}, {2, 384000}, {10, kUnity}, {11, 0}}},
        {"equal lengths", {{BB_RIGHT, 500}}, {{1, 768000}, {2, 768000}, {10, 0}, {11, kUnity}}},
        {"linked", {{BB_LINK, Step(1)}}, {{1, 768000}, {2, 768000}, {11, kUnity}}},
        {"widest", {{BB_WIDTH, Step(20)}}, {{13, LookedUp(0)}, {14, 0}}},
        {"narrowest", {{BB_WIDTH, Step(1)}}, {{13, LookedUp(-1536)}, {14, LookedUp(-1536)}}},
        {"width 11", {{BB_WIDTH, Step(11)}}, {{13, LookedUp(-691)}, {14, LookedUp(-3584)}}},
        {"no regeneration", {{BB_REGEN, Step(1)}}, {{12, 0}}},
        {"regeneration 2", {{BB_REGEN, Step(2)}}, {{12, LookedUp(-7680)}}},
        {"regeneration 21", {{BB_REGEN, Step(21)}}, {{12, LookedUp(-128)}}},
        {"regeneration 27", {{BB_REGEN, Step(27)}}, {{12, LookedUp(0)}}},
        {"clean", {{BB_DIST, Step(0)}}, {{65, 0x6666668}, {77, 0x2ECCCCC0}}},
        {"distorted", {{BB_DIST, Step(1)}}, {{65, 0xCCCCCD0}, {77, 0x17666660}}},
        {"tempo, quarter and eighth", {{BB_MODE, Step(1)}, {BB_NOTE_RIGHT, Step(4)}}, {{1, 768000}, {2, 384000}}},
        {"tempo, linked", {{BB_MODE, Step(1)}, {BB_NOTE_RIGHT, Step(4)}, {BB_LINK, Step(1)}},
         {{1, 768000}, {2, 768000}}},
        {"tempo takes the left time only", {{BB_MODE, Step(1)}, {BB_RIGHT, 1000}}, {{1, 768000}, {2, 768000}}},
    };
    for (const sCase& c : cases)
    {
        // Each case starts from a complete load, so no value of the case before remains in the
        // slots. The filter table is not reset between cases; these words do not depend on it.
        LoadProgram(kBucketBrigade, BucketBrigade(c.values));
        for (const auto& word : c.words)
        {
            EXPECT_EQ(word.second, Last(0, word.first)) << c.what << " at " << word.first;
        }
        EXPECT_FALSE(AnyPending()) << c.what;
    }
}

TEST_F(FXDelayDrivers, BucketBrigadeDampingFollowsItsEQModes)
{
    struct sCase
    {
        UBYTE slot;
        int step;
        UWORD address;
        sFXBiquad expected;
    };
    // Modes 0 and 1 are shelves that differ only in gain; mode 2 replaces the shelf with a
    // Butterworth filter at the same frequency. The order matters: the last row leaves the high
    // damping as a low-pass, which the check after the loop relies on.
    const sCase cases[] = {
        {BB_EQ_LOW, 0, 15, PEQ(cFXManager::BIQUAD_LOW_SHELF, 0x5396, GainToUWORD(-48))},
        {BB_EQ_LOW, 1, 15, PEQ(cFXManager::BIQUAD_LOW_SHELF, 0x5396, GainToUWORD(-192))},
        {BB_EQ_LOW, 2, 15, PEQ(cFXManager::BIQUAD_HPF_BUTTERWORTH, 0x5396)},
        {BB_EQ_HIGH, 0, 20, PEQ(cFXManager::BIQUAD_HIGH_SHELF, 0xCFEA, GainToUWORD(-48))},
        {BB_EQ_HIGH, 1, 20, PEQ(cFXManager::BIQUAD_HIGH_SHELF, 0xCFEA, GainToUWORD(-192))},
        {BB_EQ_HIGH, 2, 20, PEQ(cFXManager::BIQUAD_LPF_BUTTERWORTH, 0xCFEA)},
    };
    LoadProgram(kBucketBrigade, BucketBrigade());
    TickUntilSettled();
    for (const sCase& c : cases)
    {
        SetValue(c.slot, Step(c.step));
        TickAfter(20);
        EXPECT_EQ(Words(c.expected), BiquadAt(c.address)) << int(c.slot) << " step " << c.step;
        // Entry 0 is the input high-pass. Changing a damping mode rewrites the type of its own
        // entry and must not touch this one.
        EXPECT_EQ(ULONG(cFXManager::BIQUAD_HPF_BUTTERWORTH), sFXDriverBucketBrigadeDelay::PEQEntry(0).mType);
    }
    // The table is the process's: the last mode applied stays for the next load, by any slot.
    EXPECT_EQ(ULONG(cFXManager::BIQUAD_LPF_BUTTERWORTH), sFXDriverBucketBrigadeDelay::PEQEntry(2).mType);
    // One slot drives several low-pass biquads, so both addresses must change within the same
    // tick. The low-pass takes its new frequency at once, unlike the swept high-pass.
    SetValue(BB_LPF, 0x9000);
    TickAfter(20);
    EXPECT_EQ(Words(PEQ(cFXManager::BIQUAD_LPF_BUTTERWORTH, 0x9000)), BiquadAt(35));
    EXPECT_EQ(Words(PEQ(cFXManager::BIQUAD_LPF_BUTTERWORTH, 0x9000)), BiquadAt(55));
}

TEST_F(FXDelayDrivers, TheBucketBrigadeInputHighPassSweepsOverTicksWhileTheSlotWaits)
{
    LoadProgram(kBucketBrigade, BucketBrigade());
    TickUntilSettled();
    EXPECT_EQ(Words(PEQ(cFXManager::BIQUAD_HPF_BUTTERWORTH, 0x29CB)), BiquadAt(25));
    mDSP.Clear();
    SetValue(BB_HPF, 0x8F63);
    std::vector<std::vector<ULONG>> steps;
    int ticks = 0;
    // The body runs once before the pending flag is trusted. After that the loop ends when the
    // slot is done or at the bound of 200 ticks, and steps holds one biquad for each tick.
    for (; ticks < 200 && (ticks == 0 || Manager().IsParameterPending(BB_HPF)); ++ticks)
    {
        TickAfter(20);
        steps.push_back(BiquadAt(25));
        if (Manager().IsParameterPending(BB_HPF))
        {
            EXPECT_EQ(cFXManager::PROGRAM_WAITING, Manager().GetJVFXProgramState()) << "tick " << ticks;
        }
        // All four high-pass biquads move together.
        EXPECT_EQ(steps.back(), BiquadAt(50));
    }
    EXPECT_GT(ticks, 10) << "a sweep, not a jump";
    // Stopping below the bound shows that the sweep finished by itself and was not cut off by the
    // loop.
    EXPECT_LT(ticks, 200);
    for (size_t i = 1; i < steps.size(); ++i)
    {
        EXPECT_NE(steps[i - 1], steps[i]) << "every tick moves the filter, tick " << i;
    }
    EXPECT_EQ(Words(PEQ(cFXManager::BIQUAD_HPF_BUTTERWORTH, 0x8F63)), steps.back());
    EXPECT_EQ(cFXManager::PROGRAM_IDLE, Manager().GetJVFXProgramState());
    // The table entry ends at the target frequency as well, so a later load starts from 0x8F63
    // unless the tables are reset.
    EXPECT_EQ(0x8F63, sFXDriverBucketBrigadeDelay::PEQEntry(0).mFrequency);
}

TEST_F(FXDelayDrivers, ABucketBrigadeDelayLongerThanItsMemoryKeepsTheLengthBefore)
{
    // A recalled status bypasses the note limit: a whole dotted note at 120 BPM is 3000 ms.
    LoadProgram(kBucketBrigade, BucketBrigade({{BB_MODE, Step(1)}, {BB_NOTE_LEFT, Step(14)}}));
    // Four quarters of 500 ms times 1.5 make 3000 ms. The only word ever written at address 1 is
    // the load's own constant: the refused length is dropped, not clamped. The right voice, a
    // quarter note of 500 ms, still gets its 768000.
    EXPECT_EQ(std::vector<ULONG>{0x40010}, WordsSinceLoad(1));
    EXPECT_EQ(768000u, Last(0, 2));
    // The longer voice is still the one that feeds back, though its length stayed.
    EXPECT_EQ(kUnity, Last(0, 10));
}

TEST_F(FXDelayDrivers, TheBucketBrigadeTracesTypesItDoesNotKnowAndLeavesThemPending)
{
    LoadProgram(kBucketBrigade, BucketBrigade());
    mDSP.Clear();
    // Type 131 is 0x83 in the trace. An unknown type produces a message and no write.
    EXPECT_NE(std::string::npos, Offer(131).find("No BBDelay parameters handled: param type 0x83"));
    EXPECT_TRUE(Written().empty());
    // "LockGlobal" and "NoteMode" are only acknowledged.
    SetValue(BB_NOTE_MODE, Step(1));
    TickAfter(20);
    EXPECT_FALSE(Manager().IsParameterPending(BB_NOTE_MODE));
    EXPECT_TRUE(Written().empty());
    // Marker values: index 8 must be refused before anything is stored, so the first word still
    // reads 1 afterwards.
    ULONG words[5] = {1, 2, 3, 4, 5};
    sFXDriverData& data = *mDriver->GetFXDriverData();
    const std::string traced =
        CaptureErrors([&] { EXPECT_FALSE(sFXDriverBucketBrigadeDelay::CalculateBBDBiquad(data, 8, words)); });
    EXPECT_NE(std::string::npos, traced.find("entry 8 outside its table")) << traced;
    EXPECT_EQ(1u, words[0]);
}

// ---------------------------------------------------------------- both delays and the global tempo

TEST_F(FXDelayDrivers, BothDelaysFollowTheGlobalTapTempoWhenLocked)
{
    struct sCase
    {
        UWORD program;
        tValues values;
        UBYTE lockSlot;
        UWORD left, right;
    };
    // The last two columns are the addresses of the left and right lengths. The beat delay has two
    // tap sets, so its right length is at 3 and not at 2; both addresses belong to set A, which
    // sounds once a change has settled.
    const sCase cases[] = {
        {kBucketBrigade, BucketBrigade(), BB_LOCK, 1, 2},
        {kBeatDelay, BeatDelay(), BD_LOCK, 1, 3},
    };
    for (const sCase& c : cases)
    {
        LoadProgram(c.program, c.values);
        TickUntilSettled();
        // The settling that follows runs at least one tick, so an unlocked program has had the
        // chance to react to 400 ms before the left word is checked for its own 500 ms.
        SetGlobalMs(400);
        TickUntilSettled();
        EXPECT_EQ(768000u, Last(0, c.left)) << c.program << ": not locked, the global time is not used";
        SetValue(c.lockSlot, Step(1));
        TickUntilSettled();
        // 400 * 96 * 16 = 614400. Locked, both sides take the global time, so the right side's own
        // 250 ms gives way too.
        EXPECT_EQ(400u * 96 * 16, Last(0, c.left)) << c.program;
        EXPECT_EQ(400u * 96 * 16, Last(0, c.right)) << c.program;
        SetGlobalMs(300);
        TickUntilSettled();
        EXPECT_EQ(300u * 96 * 16, Last(0, c.left)) << c.program;
        // The tap tempo belongs to the fixture and outlives a program load. This keeps the second
        // program from loading under the first one's 300 ms.
        SetGlobalMs(500);
        TickUntilSettled();
    }
}

// ---------------------------------------------------------------- stereo beat delay

TEST_F(FXDelayDrivers, TheBeatDelayConstantsFollowItsLoadAndTheLoadFillsBothTapSets)
{
    LoadProgram(kBeatDelay, BeatDelay());
    // Words 1 and 3 are the left and right lengths of tap set A, 2 and 4 those of set B. Words 7
    // and 8 let set A sound, 5 and 6 set B. These first values are replaced as soon as the loaded
    // parameters are applied.
    const std::pair<UWORD, ULONG> constants[] = {
        {1, 0x10000}, {2, 0x3000}, {3, 0x60000}, {4, 0xB000}, {5, 0}, {7, kUnity}, {8, kUnity},
        {11, 0x8000000}, {12, 0x8000000}, {59, 0x7800},
    };
    for (const auto& word : constants)
    {
        EXPECT_EQ(word.second, FirstAfterLoad(word.first)) << word.first;
    }
    EXPECT_EQ(Words(LowPass(0xDFA7)), FirstBiquadAfterLoad(34));
    EXPECT_EQ(Words(HighPass(0x29CB)), FirstBiquadAfterLoad(14));
    EXPECT_EQ(Words(HighShelf(0.0, 0xCFEA)), FirstBiquadAfterLoad(54));
    // While loading, both sets take the lengths at once, set A sounding.
    EXPECT_EQ(768000u, Last(0, 1));
    EXPECT_EQ(768000u, Last(0, 2));
    EXPECT_EQ(384000u, Last(0, 3));
    EXPECT_EQ(384000u, Last(0, 4));
    EXPECT_EQ(0u, Last(0, 5));
    EXPECT_EQ(0u, Last(0, 6));
    EXPECT_EQ(kUnity, Last(0, 7));
    EXPECT_EQ(kUnity, Last(0, 11));
    EXPECT_EQ(0u, Last(0, 12));
    TickUntilSettled();
}

TEST_F(FXDelayDrivers, ABeatDelayChangeCrossesItsTapSetsOver35Ticks)
{
    LoadProgram(kBeatDelay, BeatDelay());
    TickUntilSettled();
    SetValue(BD_LEFT, 400);
    std::vector<std::vector<std::pair<UWORD, ULONG>>> calls;
    for (int call = 1; call <= 35; ++call)
    {
        // Cleared before each tick, so that each entry of calls holds the writes of one tick
        // alone. Calls count from 1 and the vector from 0: call 22 is calls[21].
        mDSP.Clear();
        TickAfter(20);
        calls.push_back(WrittenInOrder());
        EXPECT_EQ(call < 35, Manager().IsParameterPending(BD_LEFT)) << "call " << call;
        EXPECT_EQ(call < 35 ? cFXManager::PROGRAM_WAITING : cFXManager::PROGRAM_IDLE,
                  Manager().GetJVFXProgramState())
            << "call " << call;
    }
    using tWrites = std::vector<std::pair<UWORD, ULONG>>;
    // 400 * 96 * 16 = 614400. Though only the left time changed, the unchanged right length of
    // 384000 is written too, since a whole set is made ready before it sounds.
    const tWrites intoB = {{2, 614400}, {4, 384000}};
    const tWrites intoA = {{1, 614400}, {3, 384000}};
    for (int call = 1; call <= 21; ++call)
    {
        EXPECT_EQ(intoB, calls[call - 1]) << "call " << call;
    }
    // Call 22 makes set B sound and silences set A. Until now the new lengths went only into the
    // silent set, so the sounding taps never jumped.
    EXPECT_EQ((tWrites{{5, kUnity}, {7, 0}, {6, kUnity}, {8, 0}}), calls[21]);
    for (int call = 23; call <= 28; ++call)
    {
        EXPECT_TRUE(calls[call - 1].empty()) << "call " << call;
    }
    // After six calls without a write, set A is silent and takes the same lengths. Written any
    // earlier, they would move taps that could still be heard.
    for (int call = 29; call <= 34; ++call)
    {
        EXPECT_EQ(intoA, calls[call - 1]) << "call " << call;
    }
    // The last call returns to set A, the state a load also leaves, so that the next change can
    // use set B again. Both feedback words go to 0 before the chosen one is raised, so the two are
    // never on together; 400 ms against 250 ms keeps word 11.
    EXPECT_EQ((tWrites{{5, 0}, {7, kUnity}, {6, 0}, {8, kUnity}, {11, 0}, {12, 0}, {11, kUnity}}), calls[34]);
    mDSP.Clear();
    TickAfter(20);
    EXPECT_TRUE(WrittenInOrder().empty()) << "the change is done";
}

TEST_F(FXDelayDrivers, BeatDelayParametersBecomeItsWords)
{
    struct sCase
    {
        const char* what;
        tValues values;
        std::vector<std::pair<UWORD, ULONG>> words;
    };
    // Routing 0 raises word 11 when the left is longer, routing 1 when the right is; a tie raises
    // word 12 under both. The sixteenth triplet is 500 / 6 ms, or 8000 samples, but the expected
    // word is 7999 * 16 = 127984, one sample less. Gains are fractions of kUnity: regeneration 2
    // is -30 dB (8488674), regeneration 20 is -1 dB (239243351), and the narrowest width is -6 dB
    // on both words. The widest leaves 119 in word 10, almost silent but not 0.
    const sCase cases[] = {
        {"routing 0, left longer", {}, {{11, kUnity}, {12, 0}}},
        {"routing 1, equal", {{BD_ROUTING, Step(1)}, {BD_RIGHT, 500}}, {{11, 0}, {12, kUnity}}},
        {"routing 1, right longer", {{BD_ROUTING, Step(1)}, {BD_RIGHT, 600}}, {{11, kUnity}, {12, 0}}},
        {"routing 0, right longer", {{BD_RIGHT, 600}}, {{11, 0}, {12, kUnity}}},
        {"linked", {{BD_LINK, Step(1)}}, {{3, 768000}, {4, 768000}, {12, kUnity}}},
        {"tempo, quarter and eighth", {{BD_MODE, Step(1)}, {BD_NOTE_RIGHT, Step(4)}}, {{1, 768000}, {3, 384000}}},
        {"tempo, sixteenth triplet", {{BD_MODE, Step(1)}, {BD_NOTE_LEFT, Step(0)}}, {{1, 127984}, {2, 127984}}},
        {"tempo, linked", {{BD_MODE, Step(1)}, {BD_NOTE_RIGHT, Step(4)}, {BD_LINK, Step(1)}},
         {{3, 768000}, {4, 768000}}},
        {"no regeneration, widest", {{BD_REGEN, Step(1)}, {BD_WIDTH, Step(20)}}, {{13, 0}, {9, kUnity}, {10, 119}}},
        {"regeneration 2, narrowest", {{BD_REGEN, Step(2)}, {BD_WIDTH, Step(1)}},
         {{13, 8488674}, {9, 134536423}, {10, 134536423}}},
        {"regeneration 20", {{BD_REGEN, Step(20)}}, {{13, 239243351}}},
    };
    for (const sCase& c : cases)
    {
        LoadProgram(kBeatDelay, BeatDelay(c.values));
        for (const auto& word : c.words)
        {
            EXPECT_EQ(word.second, Last(0, word.first)) << c.what << " at " << word.first;
        }
        EXPECT_FALSE(AnyPending()) << c.what;
    }
}

TEST_F(FXDelayDrivers, TheBeatDelayFiltersFollowFrequencyAndSlope)
{
    LoadProgram(kBeatDelay, BeatDelay());
    TickUntilSettled();
    SetValue(BD_DAMP_SLOPE, Step(10));
    TickAfter(20);
    // The slope slot becomes the shelf's gain in dB: step 10 gives exactly -10.0, with the
    // frequency unchanged.
    EXPECT_EQ(-10.0, sFXDriverStereoBeatDelay::ShelfGain(Step(10)));
    EXPECT_EQ(Words(HighShelf(-10.0, 0xCFEA)), BiquadAt(54));
    SetValue(BD_LPF, 0x9000);
    TickAfter(20);
    EXPECT_EQ(Words(LowPass(0x9000)), BiquadAt(34));
    EXPECT_EQ(Words(LowPass(0x9000)), BiquadAt(49));
    // The shelf and the low-pass are complete after one tick each, so nothing is left waiting
    // before the high-pass sweep begins.
    EXPECT_FALSE(AnyPending());
    // The input high-pass sweeps over ticks while the slot waits.
    SetValue(BD_HPF, 0x8F63);
    TickAfter(20);
    EXPECT_TRUE(Manager().IsParameterPending(BD_HPF));
    EXPECT_EQ(cFXManager::PROGRAM_WAITING, Manager().GetJVFXProgramState());
    TickUntilSettled();
    EXPECT_EQ(Words(PEQ(cFXManager::BIQUAD_HPF_BUTTERWORTH, 0x8F63)), BiquadAt(29));
}

TEST_F(FXDelayDrivers, ABeatDelayLongerThanItsMemoryKeepsTheLengthBefore)
{
    // A recalled status bypasses the note limit: a whole dotted note at 120 BPM is 3000 ms.
    LoadProgram(kBeatDelay, BeatDelay({{BD_MODE, Step(1)}, {BD_NOTE_LEFT, Step(14)}}));
    // Both tap sets are checked, since a load writes the left length into each. The limit of
    // 259200 samples is 2700 ms at 96 samples per ms; the requested 3000 ms would need 288000.
    for (UWORD address : {1, 2})
    {
        for (ULONG word : WordsSinceLoad(address))
        {
            EXPECT_LE(word, 259200u * 16) << address;
        }
    }
    // The left words keep the load's constants in both sets, while the right side takes its
    // quarter note of 500 ms.
    EXPECT_EQ(0x10000u, Last(0, 1));
    EXPECT_EQ(0x3000u, Last(0, 2));
    EXPECT_EQ(768000u, Last(0, 3));
}

TEST_F(FXDelayDrivers, TheBeatDelayIgnoresOtherProgramsTypesWithoutAWord)
{
    LoadProgram(kBeatDelay, BeatDelay());
    TickUntilSettled();
    mDSP.Clear();
    for (int type : {118, 130, 143, 200})
    {
        // An empty capture means that nothing was traced. This program drops unknown types
        // silently, where the bucket brigade reports them.
        EXPECT_EQ("", Offer(type)) << type;
    }
    EXPECT_TRUE(Written().empty());
}

TEST_F(FXDelayDrivers, TheBucketBrigadeFilterTableIsSharedByEverySlotRunningIt)
{
    // The high damping turned into a low-pass by this slot...
    LoadProgram(kBucketBrigade, BucketBrigade({{BB_EQ_HIGH, Step(2)}, {BB_HF_DAMP, 0xB000}}));
    // ...is what a second slot's load starts from.
    std::unique_ptr<cFXManagerDriver> second;
    {
        // The inner scope releases the poll lock right after construction, before any message is
        // delivered. The second driver shares the tap tempo, storage and DSP with the first but
        // has the next FX number.
        cSyscallMessagesPollLocker pollLock;
        second = std::make_unique<cFXManagerDriver>(UBYTE(kFXNumber + 1), mTapTempo, *mStorage, nullptr,
                                                    mFXDSP.get(), kBoard, mFXChannels.get());
    }
    cFXManagerNetObject& other = *second->GetFXManager();
    // The second object needs the test clock as well, because the loop below moves gNowMs by hand.
    other.SetClock(&TestNow);
    mDSP.Clear();
    // The status holds the plain defaults, a shelf at 0xCFEA for the high damping. A low-pass at
    // 0xB000 can therefore only come from the table that the first slot changed.
    Deliver(0, 0x7000, other.GetHandle(), M_ALL_SET_CURRENT_STORE, Status(kBucketBrigade, BucketBrigade()));
    // The first tick always runs, since the load state may still read idle before the manager has
    // acted on the message.
    for (int tick = 0; tick < 100 && (tick == 0 || other.GetCodeLoadState() != cFXManager::CODE_LOAD_IDLE); ++tick)
    {
        gNowMs += 20;
        other.ActionTick();
    }
    // The first words at the high-damping biquad after the second slot's code loaded.
    const std::vector<sFXDSPWrite> writes = mDSP.GetFXWrites(UBYTE(kAbsolute + 1));
    size_t from = 0;
    for (size_t i = 0; i < writes.size(); ++i)
    {
        // Ends one past the last code load, so words written before that load are not counted.
        from = writes[i].mKind == FX_DSP_WRITE_LOAD ? i + 1 : from;
    }
    std::vector<ULONG> first(5, kNothing);
    for (size_t i = from; i < writes.size(); ++i)
    {
        const sFXDSPWrite& write = writes[i];
        // Keeps the first value at each of the five addresses 20 to 24. Later writes must not
        // replace it, because the second slot's own parameters go to the same biquad.
        if (write.mKind == FX_DSP_WRITE_WORD && write.mCore == 0 && write.mAddress >= 20 && write.mAddress < 25 &&
            first[write.mAddress - 20] == kNothing)
        {
            first[write.mAddress - 20] = write.mValue;
        }
    }
    EXPECT_EQ(Words(PEQ(cFXManager::BIQUAD_LPF_BUTTERWORTH, 0xB000)), first);
    cSyscallMessagesPollLocker pollLock;
    // Destroys the driver while the lock is held. Left to the end of the scope, the lock would be
    // released first, because locals are destroyed in reverse order of declaration.
    second.reset();
}
