/*
 * Checks how the mixer turns a set of bus counts into matrix rows of six slots, coefficient
 * addresses and a program of packed words. Make builds a mixer whose constructor already sends its
 * whole build to the write recorder, so a test that looks at later writes clears the recorder
 * first. Layout tests read the mixer's getters, coefficient tests compare single recorded writes,
 * and program tests decode the words back into fields. The last test ties these together by
 * comparing a mixer rebuilt in place with a fresh one.
 */
#include "Platform/DSP/DSPWriteRecorder.h"
#include "Common/USBManager.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace
{
// Sets the FX sends and auxes to zero, so a test that needs them fills those fields in on the
// result. Counts(2, 4, 1) means 2 mono groups, 4 stereo pairs and 2 mains, 12 mix channels in all.
sFPGAMixerBusCounts Counts(UBYTE monoGroups, UBYTE stereoGroups, UBYTE mainMixMode, UBYTE pafls = 0,
                           UBYTE monoMatrices = 0, UBYTE stereoMatrices = 0)
{
    sFPGAMixerBusCounts counts;
    counts.mNumberOfMonoGroups = monoGroups;
    counts.mNumberOfStereoGroups = stereoGroups;
    counts.mNumberOfMonoFXSends = 0;
    counts.mNumberOfStereoFXSends = 0;
    counts.mNumberOfMonoAuxes = 0;
    counts.mNumberOfStereoAuxes = 0;
    counts.mNumberOfMonoMatrices = monoMatrices;
    counts.mNumberOfStereoMatrices = stereoMatrices;
    counts.mNumberOfPAFLs = pafls;
    counts.mMainMixMode = mainMixMode;
    return counts;
}

// The fields of one matrix program word.
struct sBromWord
{
    UBYTE op;
    // Holds one less than the number of sources the word covers: 94 stands for 95 inputs, 0 for a
    // single source.
    UBYTE countMinus1;
    // First source of a run, or the number of the output when the operation is BROM_OUTPUT.
    UWORD source;
    UBYTE delay;
    // Coefficient row of the first source; further sources of the same word take the rows after
    // it.
    UWORD row;
    UBYTE slot;
};

// Lets whole vectors of words be compared in one EXPECT_EQ. A field added to the struct must be
// added here and in PrintTo, or a difference in it goes unseen.
bool operator==(const sBromWord& a, const sBromWord& b)
{
    return a.op == b.op && a.countMinus1 == b.countMinus1 && a.source == b.source && a.delay == b.delay &&
           a.row == b.row && a.slot == b.slot;
}

// Google Test finds this by argument-dependent lookup, so it has to stay in the namespace of
// sBromWord. The casts to int make byte fields print as numbers instead of characters.
void PrintTo(const sBromWord& w, std::ostream* stream)
{
    *stream << "{op " << int(w.op) << ", count-1 " << int(w.countMinus1) << ", source " << w.source << ", delay "
            << int(w.delay) << ", row " << w.row << ", slot " << int(w.slot) << "}";
}

// Splits a word from its low end: 3 bits of operation, 7 of count, 8 of source, 4 of delay, 12 of
// coefficient row and 3 of slot, 37 bits in all. BromWordFieldsSitAtTheirBits pins the same
// positions without using this function.
sBromWord Decode(ULONGLONG word)
{
    return sBromWord{UBYTE(word & 7),          UBYTE((word >> 3) & 0x7F),   UWORD((word >> 10) & 0xFF),
                     UBYTE((word >> 18) & 0xF), UWORD((word >> 22) & 0xFFF), UBYTE((word >> 34) & 7)};
}

class FPGAMixerTest : public cErrorRecorderFixture
{
protected:
    // Replaces the mixer of an earlier call, so one test can go through several configurations.
    // Writes and traces of the build are already recorded when this returns.
    void Make(const sFPGAMixerBusCounts& counts)
    {
        mMixer = std::make_unique<cFPGAMixer>(&mDriver, counts);
    }
    std::vector<eMixType> Row(UBYTE row) const
    {
        std::vector<eMixType> types;
        for (UBYTE slot = 0; slot < 6; ++slot)
        {
            types.push_back(mMixer->GetSlotType(row, slot));
        }
        return types;
    }
    // The program words of matrix row r: from its operation 2 up to its operation 3.
    std::vector<sBromWord> RowWords(UBYTE r) const
    {
        std::vector<sBromWord> words;
        // Starts at -1 so that the first opening word makes it 0. A row the program lacks gives an
        // empty vector.
        int rowsSeen = -1;
        for (UWORD i = 0; i < mMixer->GetProgramWordCount(); ++i)
        {
            const sBromWord word = Decode(mMixer->GetProgramWord(i));
            if (word.op == BROM_FIRST_MULTIPLY_ACCUMULATE)
            {
                ++rowsSeen;
            }
            // Output words come after a row's end word and before the next row opens, so they
            // would still count towards row r; they are dropped, which leaves the end word as the
            // last entry.
            if (rowsSeen == r && word.op != BROM_OUTPUT)
            {
                words.push_back(word);
            }
        }
        return words;
    }

    // Declaration order matters: the driver is built with a pointer to the manager and the mixer
    // with one to the driver, and destruction in reverse order removes the mixer first.
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    cUSBDriverFDSP mDriver{&mManager};
    // Clear also restarts the command numbers, so the first write after it is command 0.
    cDSPWriteRecorder mDSP;
    std::unique_ptr<cFPGAMixer> mMixer;

    std::vector<sBromWord> Program() const
    {
        std::vector<sBromWord> words;
        for (UWORD i = 0; i < mMixer->GetProgramWordCount(); ++i)
        {
            words.push_back(Decode(mMixer->GetProgramWord(i)));
        }
        return words;
    }
};

// Short names keep the expected rows readable as tables of six; E marks a slot that no bus
// occupies.
constexpr eMixType G = MIX_TYPE_MONO_GROUP;
constexpr eMixType SL = MIX_TYPE_STEREO_GROUP_LEFT;
constexpr eMixType SR = MIX_TYPE_STEREO_GROUP_RIGHT;
constexpr eMixType E = MIX_TYPE_UNUSED;
} // namespace

// ---------------------------------------------------------------- layout

TEST_F(FPGAMixerTest, GroupsFillRowsOfSixAndMainsTakeARowOfTheirOwn)
{
    // Ten group channels fill row 0 and four slots of row 1, and the mains open row 2 instead of
    // using the two free slots. With 3 rows and 12 channels the areas are 3 * 96 = 288 input rows,
    // 3 * 32 FX return rows up to 384, and 3 * 12 mix rows up to the listen base at 420.
    Make(Counts(2, 4, 1));
    EXPECT_EQ((std::vector<eMixType>{G, G, SL, SR, SL, SR}), Row(0));
    EXPECT_EQ((std::vector<eMixType>{SL, SR, SL, SR, E, E}), Row(1));
    EXPECT_EQ((std::vector<eMixType>{MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, E, E, E, E}), Row(2));
    EXPECT_EQ(3, mMixer->GetNumberOfRows());
    EXPECT_EQ(12, mMixer->GetNumberOfMixChannels());
    EXPECT_EQ(3 * 96, mMixer->GetFXReturnBase());
    EXPECT_EQ(3 * 128, mMixer->GetMixChannelBase());
    EXPECT_EQ(420, mMixer->GetListenBase());
    EXPECT_EQ(1, mMixer->GetMixRow(7));
    EXPECT_EQ(1, mMixer->GetMixSlot(7));
    EXPECT_TRUE(mRecorder.Take().empty());
}

// The auxes start on row 2 although row 1 has two free slots, so a change of block opens a row
// just as a full row does. The 10 groups, 10 auxes and 2 mains put the first PAFL channel at 22.
TEST_F(FPGAMixerTest, EnginesDefaultConfigurationLayout)
{
    Make(sFPGAMixerBusCounts()); // 10 mono groups, 10 mono auxes, main mode 1, one PAFL
    constexpr eMixType A = MIX_TYPE_MONO_AUX;
    EXPECT_EQ((std::vector<eMixType>{G, G, G, G, G, G}), Row(0));
    EXPECT_EQ((std::vector<eMixType>{G, G, G, G, E, E}), Row(1));
    EXPECT_EQ((std::vector<eMixType>{A, A, A, A, A, A}), Row(2));
    EXPECT_EQ((std::vector<eMixType>{A, A, A, A, E, E}), Row(3));
    EXPECT_EQ((std::vector<eMixType>{MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, E, E, E, E}), Row(4));
    EXPECT_EQ((std::vector<eMixType>{MIX_TYPE_PAFL_LEFT, MIX_TYPE_PAFL_RIGHT, E, E, E, E}), Row(5));
    EXPECT_EQ(6, mMixer->GetNumberOfRows());
    EXPECT_EQ(24, mMixer->GetNumberOfMixChannels());
    EXPECT_EQ(22, mMixer->GetFirstPAFLMixChannel());
    EXPECT_EQ(6 * 128 + 6 * 24, mMixer->GetListenBase());
    // Mix 13 is the fourth aux: row 2, slot 3.
    EXPECT_EQ(2, mMixer->GetMixRow(13));
    EXPECT_EQ(3, mMixer->GetMixSlot(13));
    EXPECT_TRUE(mRecorder.Take().empty());
}

// Groups, sends with auxes, mains, PAFLs and matrices each open a row, while the four kinds of
// sends and auxes share theirs. That block has eight channels, so the stereo auxes spill into row
// 2, and 4 + 8 + 4 = 16 channels come before the first PAFL.
TEST_F(FPGAMixerTest, EveryKindOfBusHasItsBlockInOrder)
{
    sFPGAMixerBusCounts counts = Counts(2, 1, 2, 1, 2, 1);
    counts.mNumberOfMonoFXSends = 2;
    counts.mNumberOfMonoAuxes = 2;
    counts.mNumberOfStereoFXSends = 1;
    counts.mNumberOfStereoAuxes = 1;
    Make(counts);
    EXPECT_EQ((std::vector<eMixType>{G, G, SL, SR, E, E}), Row(0));
    EXPECT_EQ((std::vector<eMixType>{MIX_TYPE_MONO_FX_SEND, MIX_TYPE_MONO_FX_SEND, MIX_TYPE_MONO_AUX,
                                     MIX_TYPE_MONO_AUX, MIX_TYPE_STEREO_FX_SEND_LEFT, MIX_TYPE_STEREO_FX_SEND_RIGHT}),
              Row(1));
    EXPECT_EQ((std::vector<eMixType>{MIX_TYPE_STEREO_AUX_LEFT, MIX_TYPE_STEREO_AUX_RIGHT, E, E, E, E}), Row(2));
    EXPECT_EQ((std::vector<eMixType>{MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_M_SUM, MIX_TYPE_MAIN_M_SUM, E,
                                     E}),
              Row(3));
    EXPECT_EQ((std::vector<eMixType>{MIX_TYPE_PAFL_LEFT, MIX_TYPE_PAFL_RIGHT, E, E, E, E}), Row(4));
    EXPECT_EQ((std::vector<eMixType>{MIX_TYPE_MONO_MATRIX, MIX_TYPE_MONO_MATRIX, MIX_TYPE_STEREO_MATRIX_LEFT,
                                     MIX_TYPE_STEREO_MATRIX_RIGHT, E, E}),
              Row(5));
    EXPECT_EQ(6, mMixer->GetNumberOfRows());
    EXPECT_EQ(22, mMixer->GetNumberOfMixChannels());
    EXPECT_EQ(16, mMixer->GetFirstPAFLMixChannel());
    EXPECT_EQ(2, mMixer->GetNumberOfPAFLMixChannels());
}

// The mode alone decides the number of mains: two in mode 1, six in mode 5 and four in modes 2, 3,
// 4 and 6.
TEST_F(FPGAMixerTest, MainBusesOfEachMainMixMode)
{
    struct sCase
    {
        UBYTE mode;
        std::vector<eMixType> row;
    };
    const sCase cases[] = {
        {1, {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, E, E, E, E}},
        {2, {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_M_SUM, MIX_TYPE_MAIN_M_SUM, E, E}},
        {3, {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_M, MIX_TYPE_MAIN_M, E, E}},
        {4, {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_C, MIX_TYPE_MAIN_C, E, E}},
        {5, {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_C, MIX_TYPE_MAIN_LFE, MIX_TYPE_MAIN_SURROUND_LEFT,
             MIX_TYPE_MAIN_SURROUND_RIGHT}},
        {6, {MIX_TYPE_MAIN_L, MIX_TYPE_MAIN_R, MIX_TYPE_MAIN_C, MIX_TYPE_MAIN_C, E, E}},
    };
    for (const sCase& c : cases)
    {
        Make(Counts(2, 0, c.mode, 1));
        EXPECT_EQ(c.row, Row(1)) << int(c.mode);
        // The PAFL block starts on the next row, even after six mains.
        EXPECT_EQ(MIX_TYPE_PAFL_LEFT, mMixer->GetSlotType(2, 0)) << int(c.mode);
        EXPECT_EQ(3, mMixer->GetNumberOfRows()) << int(c.mode);
    }
    // Mode 0 has no mains and leaves no empty row behind: the PAFLs move up to row 1.
    Make(Counts(2, 0, 0, 1));
    EXPECT_EQ(MIX_TYPE_PAFL_LEFT, mMixer->GetSlotType(1, 0));
    EXPECT_EQ(2, mMixer->GetNumberOfRows());
    EXPECT_TRUE(mRecorder.Take().empty());
}

TEST_F(FPGAMixerTest, OddMonoCountIsTracedAndTheLayoutGoesOn)
{
    // The odd count is only reported: the third group keeps slot 2 of row 0 and the mains still
    // follow, 3 + 2 = 5 channels.
    Make(Counts(3, 0, 1));
    EXPECT_EQ(1, mRecorder.Count(
                     "ERROR: FDSP Mixer - Odd number of mono mix channels detected. This should not happen.\t"));
    EXPECT_EQ((std::vector<eMixType>{G, G, G, E, E, E}), Row(0));
    EXPECT_EQ(0, mMixer->GetMixRow(2));
    EXPECT_EQ(2, mMixer->GetMixSlot(2));
    EXPECT_EQ(5, mMixer->GetNumberOfMixChannels());
}

TEST_F(FPGAMixerTest, UnknownMainMixModeIsTracedAndGetsNoMains)
{
    // After the trace, mode 7 is laid out like mode 0, so the count is 2 groups plus 2 PAFL
    // channels.
    Make(Counts(2, 0, 7, 1));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Unhandled main mix mode in FPGAMixer\t"));
    EXPECT_EQ(MIX_TYPE_PAFL_LEFT, mMixer->GetSlotType(1, 0));
    EXPECT_EQ(4, mMixer->GetNumberOfMixChannels());
}

TEST_F(FPGAMixerTest, ConfigurationBeyondFiftySixBusesIsRefusedAndTheLayoutKept)
{
    Make(Counts(2, 4, 1));
    mDSP.Clear();
    // 21 mono groups and 17 stereo pairs make 21 + 34 = 55 channels, 57 with the mains. The
    // refusal must leave both the old layout and the hardware untouched, hence 12 channels, 3 rows
    // and no write.
    mMixer->SetBusCounts(Counts(21, 17, 1)); // 55 groups and 2 mains
    mMixer->BuildFPGAMixConfig();
    EXPECT_EQ(1, mRecorder.Count("ERROR: FDSP Mixer - Configuration of 57 mix channels exceeds 56"));
    EXPECT_EQ(12, mMixer->GetNumberOfMixChannels());
    EXPECT_EQ(3, mMixer->GetNumberOfRows());
    EXPECT_TRUE(mDSP.GetWrites().empty());

    // 54 groups fill nine rows and the mains take the tenth. The limit fits the program's source
    // numbers, where mixes start at 136 and 192 is already a listen source: 136 + 56 = 192.
    mMixer->SetBusCounts(Counts(54, 0, 1)); // exactly 56
    mMixer->BuildFPGAMixConfig();
    EXPECT_EQ(56, mMixer->GetNumberOfMixChannels());
    EXPECT_EQ(10, mMixer->GetNumberOfRows());
}

// ---------------------------------------------------------------- coefficients

TEST_F(FPGAMixerTest, SendsAndListenWordsLandAtTheirRowAndSlot)
{
    // An address is the coefficient row times 8 plus the slot of the destination. Input 5 into mix
    // 7 (row 1, slot 1) uses coefficient row 5 + 1 * 96 = 101, so the address is 101 * 8 + 1 =
    // 809.
    Make(Counts(2, 4, 1));
    mDSP.Clear();
    // The gain moves up four bits and the low bits carry the send source: 0x0123456 with source 1
    // becomes 0x1234561. FX return sends name no source and leave those bits zero.
    const ULONG g = 0x0123456;
    struct sCase
    {
        // The lambdas must capture nothing to convert to this pointer type, so the gain comes in
        // as an argument.
        void (*write)(cFPGAMixer&, ULONG);
        UWORD address;
        ULONG value;
    };
    // Listen words sit at row 420 + channel + 4 * type with the channel as slot, so channel 3 of
    // type 2 is at row 431, slot 3. They carry a fixed value and ignore the gain.
    const sCase cases[] = {
        {[](cFPGAMixer& m, ULONG gain) { m.SetInputMixCoefficient(5, 7, gain, INPUT_MIX_SEND_SOURCE_1); }, 809,
         g * 16 + 1},
        {[](cFPGAMixer& m, ULONG gain) { m.SetInputMixCoefficient(0, 0, gain, INPUT_MIX_SEND_SOURCE_3); }, 0,
         g * 16 + 3},
        {[](cFPGAMixer& m, ULONG gain) { m.SetInputMixCoefficient(95, 11, gain, INPUT_MIX_SEND_SOURCE_0); },
         ((95 + 2 * 96) << 3) + 1, g * 16},
        // Mix 0 into mix 7 (row 1, slot 1): mix area row 384 + 0 + 1 * 12.
        {[](cFPGAMixer& m, ULONG gain) { m.SetMixMixCoefficient(0, 7, gain, MIX_MIX_SEND_SOURCE_3); },
         (396 << 3) + 1, g * 16 + 3},
        {[](cFPGAMixer& m, ULONG gain) { m.SetMixMixCoefficient(11, 2, gain, MIX_MIX_SEND_SOURCE_2); },
         ((384 + 11) << 3) + 2, g * 16 + 2},
        // FX return source 3 into mix 10 (row 2, slot 0): FX area row 288 + 3 + 2 * 32.
        {[](cFPGAMixer& m, ULONG gain) { m.SetLongFXMixCoefficient(3, 10, gain); }, 355 << 3, g * 16},
        {[](cFPGAMixer& m, ULONG) { m.SetListenOn(0, LISTEN_SOURCE_INPUT); }, 420 << 3, 0x07fffffc},
        {[](cFPGAMixer& m, ULONG) { m.SetListenOn(3, LISTEN_SOURCE_DYNAMICS); }, ((420 + 3 + 8) << 3) + 3,
         0x07fffffc},
        {[](cFPGAMixer& m, ULONG) { m.AttachFXPAFLChannel(1); }, ((420 + 1 + 12) << 3) + 1, 0x07fffffc},
    };
    for (const sCase& c : cases)
    {
        mDSP.Clear();
        c.write(*mMixer, g);
        // One command of one word is the whole expectation, so a send that touched a neighbouring
        // coefficient would fail.
        const std::vector<sDSPWrite> expected = {{0, FPGA_MIXER, DSP_WRITE_COEFFICIENT, c.address, c.value, 1}};
        EXPECT_EQ(expected, mDSP.GetWrites()) << c.address;
    }
}

// With twelve channels, 11 is the last valid number and 12 the first to be ignored, as source as
// well as destination. These calls leave no trace, unlike the listen calls that are out of range.
TEST_F(FPGAMixerTest, SendsToOrFromBusesNotLaidOutWriteNothing)
{
    Make(Counts(2, 4, 1));
    mDSP.Clear();
    mMixer->SetInputMixCoefficient(0, 12, 1, INPUT_MIX_SEND_SOURCE_0);
    mMixer->SetInputMixCoefficient(0, 255, 1, INPUT_MIX_SEND_SOURCE_0);
    mMixer->SetMixMixCoefficient(12, 0, 1, MIX_MIX_SEND_SOURCE_0);
    mMixer->SetMixMixCoefficient(0, 12, 1, MIX_MIX_SEND_SOURCE_0);
    mMixer->SetLongFXMixCoefficient(0, 12, 1);
    EXPECT_TRUE(mDSP.GetWrites().empty());
    EXPECT_TRUE(mRecorder.Take().empty());
}

TEST_F(FPGAMixerTest, ListenOffClearsThreeTypesAndLeavesTheFXPAFLFeed)
{
    // Listen rows are grouped by type, four to a type. Channel 2 has rows 422, 426 and 430 for the
    // types that are cleared, whether they were on or not, and row 434 for the FX PAFL feed, which
    // must not appear among the writes.
    Make(Counts(2, 4, 1));
    mMixer->AttachFXPAFLChannel(2);
    mMixer->SetListenOn(2, LISTEN_SOURCE_MIX);
    mDSP.Clear();
    mMixer->SetListenOff(2);
    const std::vector<sDSPWrite> expected = {
        {0, FPGA_MIXER, DSP_WRITE_COEFFICIENT, UWORD(((420 + 2) << 3) + 2), 0, 1},
        {1, FPGA_MIXER, DSP_WRITE_COEFFICIENT, UWORD(((420 + 2 + 4) << 3) + 2), 0, 1},
        {2, FPGA_MIXER, DSP_WRITE_COEFFICIENT, UWORD(((420 + 2 + 8) << 3) + 2), 0, 1},
    };
    EXPECT_EQ(expected, mDSP.GetWrites());
}

// Channels run from 0 to 3 and types from 0 to 2. Type 3 has listen rows too, but they are set
// through AttachFXPAFLChannel, so SetListenOn refuses it.
TEST_F(FPGAMixerTest, ListenChannelsAndTypesOutOfRangeAreRefusedAndWriteNothing)
{
    Make(Counts(2, 4, 1));
    const struct
    {
        void (*mCall)(cFPGAMixer&);
        const char* mTrace;
    } cases[] = {
        {[](cFPGAMixer& m) { m.SetListenOn(4, LISTEN_SOURCE_INPUT); }, "SetListenOn: listen channel 4 out of range"},
        {[](cFPGAMixer& m) { m.SetListenOn(255, LISTEN_SOURCE_MIX); }, "SetListenOn: listen channel 255 out of range"},
        {[](cFPGAMixer& m) { m.SetListenOn(0, LISTEN_SOURCE_FX_PAFL); },
         "SetListenOn: listen source type 3 out of range"},
        {[](cFPGAMixer& m) { m.SetListenOn(1, eListenSourceType(9)); },
         "SetListenOn: listen source type 9 out of range"},
        {[](cFPGAMixer& m) { m.SetListenOff(4); }, "SetListenOff: listen channel 4 out of range"},
        {[](cFPGAMixer& m) { m.SetListenOff(200); }, "SetListenOff: listen channel 200 out of range"},
        {[](cFPGAMixer& m) { m.AttachFXPAFLChannel(6); }, "AttachFXPAFLChannel: listen channel 6 out of range"},
    };
    for (const auto& c : cases)
    {
        // Both logs are emptied for each case, so nothing left by Make or by the case before can
        // affect the result.
        mDSP.Clear();
        mRecorder.Take();
        c.mCall(*mMixer);
        EXPECT_TRUE(mDSP.GetWrites().empty()) << c.mTrace;
        EXPECT_EQ(1, mRecorder.Count(std::string("ERROR: ") + c.mTrace)) << c.mTrace;
    }
}

// ---------------------------------------------------------------- building and the program

TEST_F(FPGAMixerTest, BuildStartsWithMicroCodeZeroesEveryRowAndLoadsTheWholeProgram)
{
    Make(Counts(2, 4, 1));
    const std::vector<sDSPWrite> writes = mDSP.GetWrites();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ((sDSPWrite{0, FPGA_MIXER, DSP_WRITE_MICROCODE, 0xC000, 5, 1}), writes.front());

    // Every zeroing command is six zero words from the start of a coefficient row.
    std::vector<UWORD> zeroedRows;
    std::vector<sDSPWrite> program;
    for (const sDSPWrite& write : writes)
    {
        if (write.mKind == DSP_WRITE_PROGRAM)
        {
            program.push_back(write);
        }
        else if (write.IsCommandWord())
        {
            EXPECT_EQ(6, write.mWordCount);
            EXPECT_EQ(0u, write.mValue);
            // A coefficient row spans 8 addresses, so the low three bits are the slot and six
            // words from slot 0 cover the whole row.
            if ((write.mAddress & 7) == 0)
            {
                zeroedRows.push_back(UWORD(write.mAddress >> 3));
            }
        }
    }
    // For each input and row, each mix channel and row, each FX return and row, then the 16 listen rows.
    std::vector<UWORD> expectedRows;
    // The order is part of the check: an input gets its three matrix rows before the next input
    // starts. The four areas are disjoint, so 288 input, 36 mix, 96 FX return and 16 listen rows
    // make 436 rows, each zeroed once.
    for (UWORD input = 0; input < 96; ++input)
    {
        for (UWORD row = 0; row < 3; ++row)
        {
            expectedRows.push_back(UWORD(input + row * 96));
        }
    }
    for (UWORD mix = 0; mix < 12; ++mix)
    {
        for (UWORD row = 0; row < 3; ++row)
        {
            expectedRows.push_back(UWORD(384 + mix + row * 12));
        }
    }
    for (UWORD fx = 0; fx < 32; ++fx)
    {
        for (UWORD row = 0; row < 3; ++row)
        {
            expectedRows.push_back(UWORD(288 + fx + row * 32));
        }
    }
    for (UWORD listen = 0; listen < 16; ++listen)
    {
        expectedRows.push_back(UWORD(420 + listen));
    }
    EXPECT_EQ(expectedRows, zeroedRows);

    ASSERT_EQ(13u, program.size());
    EXPECT_EQ(0x8000, program.front().mAddress);
    EXPECT_EQ(16u, program.back().mValue);
    // The last program write belongs to the last command, so every coefficient row is already zero
    // when the program arrives.
    EXPECT_EQ(program.back().mCommand + 1, mDSP.GetCommandCount()) << "the program is loaded last";
}

TEST_F(FPGAMixerTest, ProgramSumsInputsMixesAndFXReturnsThenOutputsEachBus)
{
    Make(Counts(2, 4, 1));
    // Row 0 (groups): inputs with no delay, the 10 group sources in one word, the FX returns.
    const std::vector<sBromWord> row0 = RowWords(0);
    // Input 0 alone, the other 95 inputs, the ten groups, two mains, the 32 FX returns and the end
    // word make seven.
    ASSERT_EQ(7u, row0.size());
    // Leaves out the slot, which is checked on the output words further down.
    auto expectWord = [](const sBromWord& w, UBYTE op, UBYTE countMinus1, UWORD source, UBYTE delay, UWORD row) {
        EXPECT_EQ(op, w.op);
        EXPECT_EQ(countMinus1, w.countMinus1);
        EXPECT_EQ(source, w.source);
        EXPECT_EQ(delay, w.delay);
        EXPECT_EQ(row, w.row);
    };
    expectWord(row0[0], BROM_FIRST_MULTIPLY_ACCUMULATE, 0, 0, 0, 0);
    expectWord(row0[1], BROM_MULTIPLY_ACCUMULATE, 94, 1, 0, 1);
    // Mix channels are sources from 136 up; a count field of 9 covers the ten groups, 136 to 145,
    // with coefficient rows 384 to 393.
    expectWord(row0[2], BROM_MULTIPLY_ACCUMULATE, 9, 136, 0, 384);
    // Two main sources, one word each.
    expectWord(row0[3], BROM_MULTIPLY_ACCUMULATE, 0, 146, 0, 384 + 10);
    expectWord(row0[4], BROM_MULTIPLY_ACCUMULATE, 0, 147, 0, 384 + 11);
    expectWord(row0[5], BROM_MULTIPLY_ACCUMULATE, 31, 100, 0, 288);
    EXPECT_EQ(BROM_END_OF_ROW, row0[6].op);

    // Row 2 (mains): inputs delayed by 8, its coefficient rows offset by 2 rows of each area.
    const std::vector<sBromWord> row2 = RowWords(2);
    // Matrix row 2 begins 2 * 96 = 192 rows into the input area and 2 * 12 = 24 rows into the mix
    // area.
    expectWord(row2[0], BROM_FIRST_MULTIPLY_ACCUMULATE, 0, 0, 8, 192);
    expectWord(row2[2], BROM_MULTIPLY_ACCUMULATE, 9, 136, 0, 384 + 24);

    // One output word per laid-out bus, numbered in order, in its slot.
    std::vector<sBromWord> outputs;
    // RowWords drops output words, so they are gathered from the whole program instead.
    for (UWORD i = 0; i < mMixer->GetProgramWordCount(); ++i)
    {
        const sBromWord word = Decode(mMixer->GetProgramWord(i));
        if (word.op == BROM_OUTPUT)
        {
            outputs.push_back(word);
        }
    }
    ASSERT_EQ(12u, outputs.size());
    for (UBYTE mix = 0; mix < 12; ++mix)
    {
        EXPECT_EQ(mix, outputs[mix].source);
        EXPECT_EQ(mMixer->GetMixSlot(mix), outputs[mix].slot);
    }
    // Per row six sums and the row end, then the outputs.
    EXPECT_EQ(3 * 7 + 12, mMixer->GetProgramWordCount());
    // Past the 33 words in use, the program must read zero up to its end.
    for (UWORD i = mMixer->GetProgramWordCount(); i < cFPGAMixer::kProgramWords; ++i)
    {
        ASSERT_EQ(0u, mMixer->GetProgramWord(i)) << i;
    }
}

TEST_F(FPGAMixerTest, MatrixRowsDelayInputsAndGroupSourcesAndThePAFLRowTakesTheListenSources)
{
    // Eight channels in four rows put the listen base at 4 * 128 + 4 * 8 = 544.
    Make(Counts(2, 0, 1, 1, 2)); // rows: groups, mains, PAFL, matrices
    ASSERT_EQ(4, mMixer->GetNumberOfRows());
    const UWORD L = mMixer->GetListenBase();

    const std::vector<sBromWord> matrixRow = RowWords(3);
    EXPECT_EQ(12, matrixRow[0].delay); // inputs of a matrix row
    EXPECT_EQ(12, matrixRow[1].delay);
    // Group sources 0 and 1 wait 4 samples; mains, and the matrices' own sources, do not.
    ASSERT_GE(matrixRow.size(), 8u);
    // 140 and 141 are absent because they are the PAFL channels, which feed no row. Here each
    // group has a word of its own, unlike the run of ten groups in the test above, so indices 2 to
    // 7 are one source each.
    EXPECT_EQ((std::vector<UWORD>{136, 137, 138, 139, 142, 143}),
              (std::vector<UWORD>{matrixRow[2].source, matrixRow[3].source, matrixRow[4].source,
                                  matrixRow[5].source, matrixRow[6].source, matrixRow[7].source}));
    EXPECT_EQ(4, matrixRow[2].delay);
    EXPECT_EQ(4, matrixRow[3].delay);
    EXPECT_EQ(0, matrixRow[4].delay);
    EXPECT_EQ(0, matrixRow[6].delay);
    EXPECT_EQ(0, RowWords(0)[0].delay); // inputs of a group row

    // Only the first PAFL row sums the 16 listen sources, after the FX returns.
    size_t listenWords = 0;
    for (UBYTE r = 0; r < 4; ++r)
    {
        for (const sBromWord& word : RowWords(r))
        {
            // The listen area lies above all the others, so a coefficient row at or past its base
            // marks a listen word.
            if (word.op == BROM_MULTIPLY_ACCUMULATE && word.row >= L)
            {
                ++listenWords;
                EXPECT_EQ(2, r);
            }
        }
    }
    EXPECT_EQ(16u, listenWords);
    const std::vector<sBromWord> paflRow = RowWords(2);
    ASSERT_GE(paflRow.size(), 5u);
    // The end word is last, so the 16 listen words stand from size - 17 to size - 2.
    const sBromWord& firstListen = paflRow[paflRow.size() - 17];
    EXPECT_EQ(96, firstListen.source);
    EXPECT_EQ(L, firstListen.row);
    const sBromWord& lastListen = paflRow[paflRow.size() - 2];
    EXPECT_EQ(132 + 3, lastListen.source);
    EXPECT_EQ(L + 3 + 12, lastListen.row);
    EXPECT_EQ(BROM_END_OF_ROW, paflRow.back().op);
}

TEST_F(FPGAMixerTest, BromWordFieldsSitAtTheirBits)
{
    // The fields all differ, so a swapped or shifted one changes the sum of 5 << 3, 0xAB << 10, 7
    // << 18, 0x123 << 22 and 3 << 34, with the output operation, 4, in the low three bits.
    EXPECT_EQ(0xc48deac2cull, cFPGAMixer::MakeBromWord(5, 0xAB, 7, 0x123, 3, BROM_OUTPUT));
    EXPECT_EQ(3ull, cFPGAMixer::MakeBromWord(0, 0, 0, 0, 0, BROM_END_OF_ROW));
}

TEST_F(FPGAMixerTest, DelayCompensationByBusType)
{
    for (UBYTE type = 0; type <= MIX_TYPE_UNUSED; ++type)
    {
        // The ranges are numeric enum values, so a mix type inserted in the middle shifts them and
        // this test has to follow.
        const UBYTE expected = (type >= 3 && type <= 8) || (type >= 12 && type <= 19) ? 8
                               : (type >= 9 && type <= 11)                              ? 12
                                                                                        : 0;
        EXPECT_EQ(expected, cFPGAMixer::GetInputDelayCompensation(eMixType(type))) << int(type);
        for (UBYTE destination = 0; destination <= MIX_TYPE_UNUSED; ++destination)
        {
            // Only group sources, types 0 to 2, wait 4 samples, and only on the way into a matrix,
            // types 9 to 11.
            const UBYTE mixExpected = type <= 2 && destination >= 9 && destination <= 11 ? 4 : 0;
            EXPECT_EQ(mixExpected, cFPGAMixer::GetMixDelayCompensation(eMixType(type), eMixType(destination)));
        }
    }
    EXPECT_TRUE(mRecorder.Take().empty());
    // The loops above must trace nothing, so the one message counted here comes from type 23,
    // which also gets a delay of 0.
    EXPECT_EQ(0, cFPGAMixer::GetMixDelayCompensation(eMixType(23), MIX_TYPE_MONO_MATRIX));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Unhandled SourceMixType: 23\t"));
}

// Whole programs, word by word: {op, count - 1, source, delay, coefficient row, slot}.
namespace
{
constexpr sBromWord kEnd = {BROM_END_OF_ROW, 0, 0, 0, 0, 0};
// The arguments follow the order of the word's fields; the slot stays 0 because only output words
// carry one.
sBromWord Sum(UBYTE countMinus1, UWORD source, UBYTE delay, UWORD row)
{
    return {BROM_MULTIPLY_ACCUMULATE, countMinus1, source, delay, row, 0};
}
// Opens a row with input 0 alone, so only the delay and the coefficient row vary.
sBromWord First(UBYTE delay, UWORD row)
{
    return {BROM_FIRST_MULTIPLY_ACCUMULATE, 0, 0, delay, row, 0};
}
// The output number travels in the source field.
sBromWord Out(UWORD output, UBYTE slot)
{
    return {BROM_OUTPUT, 0, output, 0, 0, slot};
}
} // namespace

// Spells out all 33 words, so one that is added, lost or moved fails the test. From one matrix row
// to the next the coefficient rows move by 96 for inputs, 12 for mixes and 32 for FX returns.
TEST_F(FPGAMixerTest, ProgramOfGroupsAndMainsInFull)
{
    Make(Counts(2, 4, 1)); // R = 3, M = 12: FX returns from row 288, mixes from 384
    const std::vector<sBromWord> expected = {
        // row 0: groups
        First(0, 0), Sum(94, 1, 0, 1), Sum(9, 136, 0, 384), Sum(0, 146, 0, 394), Sum(0, 147, 0, 395),
        Sum(31, 100, 0, 288), kEnd, Out(0, 0), Out(1, 1), Out(2, 2), Out(3, 3), Out(4, 4), Out(5, 5),
        // row 1: the rest of the stereo groups
        First(0, 96), Sum(94, 1, 0, 97), Sum(9, 136, 0, 396), Sum(0, 146, 0, 406), Sum(0, 147, 0, 407),
        Sum(31, 100, 0, 320), kEnd, Out(6, 0), Out(7, 1), Out(8, 2), Out(9, 3),
        // row 2: mains, inputs delayed by 8
        First(8, 192), Sum(94, 1, 8, 193), Sum(9, 136, 0, 408), Sum(0, 146, 0, 418), Sum(0, 147, 0, 419),
        Sum(31, 100, 0, 352), kEnd, Out(10, 0), Out(11, 1)};
    EXPECT_EQ(expected, Program());
}

TEST_F(FPGAMixerTest, ProgramOfGroupsMainsPAFLAndMatricesInFull)
{
    Make(Counts(2, 0, 1, 1, 2)); // R = 4, M = 8: FX returns from row 384, mixes from 512, listen from 544
    ASSERT_EQ(544, mMixer->GetListenBase());
    std::vector<sBromWord> expected = {
        // row 0: groups; the PAFL sources 140 and 141 feed nothing
        First(0, 0), Sum(94, 1, 0, 1), Sum(0, 136, 0, 512), Sum(0, 137, 0, 513), Sum(0, 138, 0, 514),
        Sum(0, 139, 0, 515), Sum(0, 142, 0, 518), Sum(0, 143, 0, 519), Sum(31, 100, 0, 384), kEnd, Out(0, 0),
        Out(1, 1),
        // row 1: mains
        First(8, 96), Sum(94, 1, 8, 97), Sum(0, 136, 0, 520), Sum(0, 137, 0, 521), Sum(0, 138, 0, 522),
        Sum(0, 139, 0, 523), Sum(0, 142, 0, 526), Sum(0, 143, 0, 527), Sum(31, 100, 0, 416), kEnd, Out(2, 0),
        Out(3, 1),
        // row 2: PAFL, with the listen sources after the FX returns
        First(0, 192), Sum(94, 1, 0, 193), Sum(0, 136, 0, 528), Sum(0, 137, 0, 529), Sum(0, 138, 0, 530),
        Sum(0, 139, 0, 531), Sum(0, 142, 0, 534), Sum(0, 143, 0, 535), Sum(31, 100, 0, 448)};
    // Channel by channel, and type by type within a channel: channel 1 takes sources 97, 193, 197
    // and 133 with coefficient rows 545, 549, 553 and 557.
    for (UWORD n = 0; n < 4; ++n)
    {
        for (const UWORD source : {96, 192, 196, 132})
        {
            const UWORD type = source == 96 ? 0 : source == 192 ? 1 : source == 196 ? 2 : 3;
            expected.push_back(Sum(0, UWORD(source + n), 0, UWORD(544 + n + 4 * type)));
        }
    }
    const std::vector<sBromWord> rest = {
        kEnd, Out(4, 0), Out(5, 1),
        // row 3: matrices, inputs delayed by 12 and groups by 4
        First(12, 288), Sum(94, 1, 12, 289), Sum(0, 136, 4, 536), Sum(0, 137, 4, 537), Sum(0, 138, 0, 538),
        Sum(0, 139, 0, 539), Sum(0, 142, 0, 542), Sum(0, 143, 0, 543), Sum(31, 100, 0, 480), kEnd, Out(6, 0),
        Out(7, 1)};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(expected, Program());
    EXPECT_TRUE(mRecorder.Take().empty());
}

TEST_F(FPGAMixerTest, TwoPAFLsAreSteppedOverAsFourSources)
{
    // Each PAFL is a left and right pair. If the program stepped over only two sources, 142 and
    // 143 would turn up in the matrix row.
    Make(Counts(2, 0, 1, 2, 2)); // groups 136-137, mains 138-139, PAFLs 140-143, matrices 144-145
    EXPECT_EQ((std::vector<eMixType>{MIX_TYPE_PAFL_LEFT, MIX_TYPE_PAFL_RIGHT, MIX_TYPE_PAFL_LEFT,
                                     MIX_TYPE_PAFL_RIGHT, E, E}),
              Row(2));
    EXPECT_EQ(4, mMixer->GetNumberOfPAFLMixChannels());
    EXPECT_EQ(4, mMixer->GetFirstPAFLMixChannel());
    std::vector<UWORD> mixSources;
    for (const sBromWord& word : RowWords(3))
    {
        // Inputs lie below 96, FX returns from 100 to 131 and the listen sources outside 136 to
        // 191, so this range keeps mix channels only.
        if (word.op == BROM_MULTIPLY_ACCUMULATE && word.source >= 136 && word.source < 192)
        {
            mixSources.push_back(word.source);
        }
    }
    EXPECT_EQ((std::vector<UWORD>{136, 137, 138, 139, 144, 145}), mixSources);
}

// A new configuration rebuilds the mixer in place: nothing of the old layout, program or PAFL count
// may survive, so the rebuild must equal a fresh mixer's build, write for write.
TEST_F(FPGAMixerTest, RebuildInPlaceEqualsAFreshBuild)
{
    // Uses each of the five blocks: 8 group, 8 send and aux, 6 main, 4 PAFL and 7 matrix channels,
    // 33 in all.
    sFPGAMixerBusCounts wide = Counts(4, 2, 5, 2, 3, 2);
    wide.mNumberOfMonoAuxes = 4;
    wide.mNumberOfStereoFXSends = 2;
    // The cases shrink the layout, grow it, empty it, and drop one PAFL together with the
    // matrices.
    const std::pair<sFPGAMixerBusCounts, sFPGAMixerBusCounts> cases[] = {
        {wide, Counts(2, 0, 1)},
        {Counts(2, 0, 1), wide},
        {Counts(2, 4, 1, 1), Counts(0, 0, 0, 0)},
        {Counts(2, 0, 2, 2, 2), Counts(2, 0, 2, 1, 0)},
    };
    for (size_t n = 0; n < sizeof(cases) / sizeof(cases[0]); ++n)
    {
        Make(cases[n].first);
        mMixer->SetBusCounts(cases[n].second);
        // Clearing right before the rebuild numbers its commands from 0.
        mDSP.Clear();
        mMixer->BuildFPGAMixConfig();
        const std::vector<sDSPWrite> rebuilt = mDSP.GetWrites();

        mDSP.Clear();
        // Shares the driver, so its writes reach the same recorder; the rebuild's writes were
        // copied out before the clear.
        const cFPGAMixer fresh(&mDriver, cases[n].second);
        std::vector<sDSPWrite> built = mDSP.GetWrites();
        ASSERT_FALSE(built.empty());
        EXPECT_EQ(DSP_WRITE_MICROCODE, built.front().mKind);
        built.erase(built.begin()); // only a new mixer loads the microcode
        // Without the microcode command the numbers start at 1; one less on each lines them up
        // with the rebuild.
        for (sDSPWrite& write : built)
        {
            --write.mCommand;
        }
        EXPECT_EQ(built, rebuilt) << "case " << n;

        const cFPGAMixer& old = *mMixer;
        EXPECT_EQ(fresh.GetNumberOfRows(), old.GetNumberOfRows()) << n;
        EXPECT_EQ(fresh.GetNumberOfMixChannels(), old.GetNumberOfMixChannels()) << n;
        EXPECT_EQ(fresh.GetFirstPAFLMixChannel(), old.GetFirstPAFLMixChannel()) << n;
        EXPECT_EQ(fresh.GetNumberOfPAFLMixChannels(), old.GetNumberOfPAFLMixChannels()) << n;
        EXPECT_EQ(fresh.GetListenBase(), old.GetListenBase()) << n;
        // Runs to the table limits instead of the used counts, so entries left behind by a larger
        // layout are compared as well.
        for (UBYTE row = 0; row < cFPGAMixer::kMaximumRows; ++row)
        {
            for (UBYTE slot = 0; slot < cFPGAMixer::kSlotsPerRow; ++slot)
            {
                ASSERT_EQ(fresh.GetSlotType(row, slot), old.GetSlotType(row, slot)) << n << " " << int(row);
            }
        }
        for (UBYTE mix = 0; mix < cFPGAMixer::kMaximumMixChannels; ++mix)
        {
            ASSERT_EQ(fresh.GetMixRow(mix), old.GetMixRow(mix)) << n << " mix " << int(mix);
            ASSERT_EQ(fresh.GetMixSlot(mix), old.GetMixSlot(mix)) << n << " mix " << int(mix);
        }
        EXPECT_EQ(fresh.GetProgramWordCount(), old.GetProgramWordCount()) << n;
        // Includes the unused tail, where words of a longer old program could remain.
        for (UWORD i = 0; i < cFPGAMixer::kProgramWords; ++i)
        {
            ASSERT_EQ(fresh.GetProgramWord(i), old.GetProgramWord(i)) << n << " word " << i;
        }
    }
}
