/*
 * Checks the address maps, parameter lists, tap points and start-up writes of the input, mix,
 * dynamics and monitor processors. The helpers build an expected start-up as a list of steps,
 * appended in sending order, and Sequence reduces the recorded writes to the same form so that the
 * two can be compared whole. Filter words and the maths table are computed from formulas here,
 * apart from the code under test. The other tests call a processor directly and read the writes
 * from mDSP and the error texts from mRecorder. Since the constructors send the start-up data,
 * those tests clear mDSP before they compare complete write lists.
 */
#include "Platform/DSP/DSPWriteRecorder.h"
#include "Common/USBManager.h"
#include "StageBox/Core/FPGADynProc.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/FPGAMonitorProc.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

namespace
{
class FPGAProcTest : public cErrorRecorderFixture
{
protected:
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    // Takes the address of mManager, which therefore has to be declared first.
    cUSBDriverFDSP mDriver{&mManager};
    cDSPWriteRecorder mDSP;
};

// One record of a start-up: kind, address and, for command words, the value. Program and
// microcode records keep 0 as their value: their sizes belong to the command path's tests.
struct sStep
{
    eDSPWriteKind mKind;
    UWORD mAddress;
    ULONG mValue;
    // EXPECT_EQ on two vectors of steps needs this comparison.
    bool operator==(const sStep& other) const
    {
        return mKind == other.mKind && mAddress == other.mAddress && mValue == other.mValue;
    }
};

// GoogleTest finds this function through the namespace of sStep, so it must stay beside the type.
// Without it a failed comparison would show raw bytes.
void PrintTo(const sStep& step, std::ostream* stream)
{
    *stream << "kind " << int(step.mKind) << " @0x" << std::hex << step.mAddress << " = 0x" << step.mValue;
}

// Keeps order, kind, address and command value, and drops the processor and the other fields of a
// write. A test that cares which processor was addressed has to check that itself, as the input
// start-up test does.
std::vector<sStep> Sequence(const std::vector<sDSPWrite>& writes)
{
    std::vector<sStep> sequence;
    for (const sDSPWrite& write : writes)
    {
        sequence.push_back({write.mKind, write.mAddress, write.IsCommandWord() ? write.mValue : 0});
    }
    return sequence;
}

// The opening shared by all four processors: one microcode record, then seven program chunks 84
// addresses apart, from 0x8000 to 0x8000 + 6 * 84 = 0x81F8.
void AppendMicroCodeAndProgram(std::vector<sStep>& sequence)
{
    sequence.push_back({DSP_WRITE_MICROCODE, 0xC000, 0});
    for (UWORD chunk = 0; chunk < 7; ++chunk)
    {
        sequence.push_back({DSP_WRITE_PROGRAM, UWORD(0x8000 + chunk * 84), 0});
    }
}

struct sConstant
{
    // Added to 0xe000. As a byte it reaches 0xe0ff at most, so a constant can't run into the maths
    // table at 0xe100.
    UBYTE mOffset;
    ULONG mValue;
};

// Adds the constants in the order given, not by offset. The tests call it several times because
// filters, tables and tap points are sent between groups of constants.
void AppendConstants(std::vector<sStep>& sequence, std::initializer_list<sConstant> constants)
{
    for (const sConstant& constant : constants)
    {
        sequence.push_back({DSP_WRITE_CONSTANT, UWORD(0xe000 + constant.mOffset), constant.mValue});
    }
}

// ln(2^i) / 16 in S3.28 with the four low bits clear, from i * ln 2.
void AppendMathsTable(std::vector<sStep>& sequence)
{
    for (UWORD i = 0; i < 32; ++i)
    {
        // For i = 1 this is 11629079.97, cut to 0x00b17217 and stored as 0x00b17210. The largest
        // entry, i = 31, is about 1.34 and fits well within S3.28.
        const double entry = double(i) * std::log(2.0) / 16.0 * 268435456.0;
        sequence.push_back({DSP_WRITE_MATHS_TABLE, UWORD(0xe100 + i), ULONG(int64_t(entry)) & ~0xFu});
    }
}

// The start-up filters, worked out here from the normalised second-order forms with the prewarped
// K = tan(pi * f / fs) (pi to ten decimals, as the designers' formulas have it) and the corner
// 4 * 2^(code / 4608); words trunc(x * 2^28) + 8 in the order b2, b1, b0, -a2, -a1.
void AppendStartUpFilter(std::vector<sStep>& sequence, bool highPass, UWORD code, UBYTE firstOffset)
{
    // The code counts 4608 steps per octave above 4 Hz. 0x5e23 is 24099, or 5.23 octaves, which
    // gives 150.1 Hz; 0xdd2e is 56622, or 12.29 octaves, which gives 20000.7 Hz.
    const double corner = 4.0 * std::pow(2.0, code / 4608.0);
    const double q = 0.707106781187;
    // The words are compared bit for bit, so the shortened pi matters: a more exact one could
    // change the lowest bits.
    const double k = std::tan(3.141592654 * corner / 96000.0);
    const double d = 1.0 + k / q + k * k;
    // Serves as both b0 and b2. With b1 at twice its size, negative for the high-pass and positive
    // for the low-pass, the response is zero at 0 Hz or at half the sample rate.
    const double zero = highPass ? 1.0 / d : k * k / d;
    const double b1 = highPass ? -2.0 * zero : 2.0 * zero;
    // The feedback terms are stored negated, so a reader of these words has to subtract them in
    // the denominator.
    const double minusA1 = 2.0 * (1.0 - k * k) / d;
    const double minusA2 = -(1.0 - k / q + k * k) / d;
    const double words[5] = {zero, b1, zero, minusA2, minusA1};
    for (UBYTE i = 0; i < 5; ++i)
    {
        // Some words are negative, and converting a negative double straight to an unsigned type
        // is undefined. Going through int64_t gives the two's complement pattern. The cut is
        // towards zero, and the 8 is added afterwards.
        const ULONG word = ULONG(int64_t(words[i] * 268435456.0) + 8);
        sequence.push_back({DSP_WRITE_CONSTANT, UWORD(0xe000 + firstOffset + i), word});
    }
}

// The cast to signed must come before the division: 0xf0000000 is -1.0 in S3.28, but would read as
// 15.0 if taken as unsigned.
double S328(ULONG word)
{
    return double(SLONG(word)) / 268435456.0;
}

// Pointers to the const address getters, so that one loop can check a whole table of getters
// against their offsets.
typedef UWORD (cFPGAInputProc::*tInputGetter)(UBYTE) const;
typedef UWORD (cFPGAMixProc::*tMixGetter)(UBYTE) const;
} // namespace

// ---------------------------------------------------------------- input processor

TEST_F(FPGAProcTest, InputAddressesAreOffsetsIntoTheChannelsBlock)
{
    cFPGAInputProc input(&mDriver);
    // Each getter is paired with its offset in a channel's block of 128 words. The first two share
    // offset 0, so they name the same word.
    const std::pair<tInputGetter, UWORD> getters[] = {
        {&cFPGAInputProc::GetStereoImageInputCoeffAddress, 0},
        {&cFPGAInputProc::GetPhaseAlignmentCoefficientAddress, 0},
        {&cFPGAInputProc::GetStereoImageStereoContributionCoeffAddress, 1},
        {&cFPGAInputProc::GetInputTrimCoefficientAddress, 3},
        {&cFPGAInputProc::GetHPFCoeffBase, 20},
        {&cFPGAInputProc::GetLPFCoeffBase, 30},
        {&cFPGAInputProc::GetGateSideChainPEQAddress, 35},
        {&cFPGAInputProc::GetInsertReturn1ParameterAddress, 61},
        {&cFPGAInputProc::GetInsertBypass1ParameterAddress, 62},
        {&cFPGAInputProc::GetCompSideChainPEQAddress, 63},
        {&cFPGAInputProc::GetPEQCoeffBase, 96},
        {&cFPGAInputProc::GetInsertSend1ParameterAddress, 116},
        {&cFPGAInputProc::GetInsertReturn2ParameterAddress, 117},
        {&cFPGAInputProc::GetInsertBypass2ParameterAddress, 118},
        {&cFPGAInputProc::GetInsertSend2ParameterAddress, 119},
        {&cFPGAInputProc::GetDirectOutTrimAddress, 120},
    };
    for (UBYTE channel = 0; channel < 96; ++channel)
    {
        EXPECT_EQ(UWORD(channel * 128), cFPGAInputProc::GetChannelBaseAddress(channel));
        for (const auto& getter : getters)
        {
            EXPECT_EQ(UWORD(channel * 128 + getter.second), (input.*getter.first)(channel))
                << "channel " << int(channel) << " offset " << getter.second;
        }
    }
    // The highest channel, written out as a number: 95 * 128 + 96 = 12256.
    EXPECT_EQ(12256, input.GetPEQCoeffBase(95));
}

TEST_F(FPGAProcTest, InputListsHoldTheirChannelsWordsInTheDriversOrder)
{
    cFPGAInputProc input(&mDriver);
    // Offsets 4 to 19, each used once but not in rising order. The position in the list is what
    // gives a word its role, so sorting these would break the match.
    const UWORD preamp[16] = {4, 8, 5, 6, 7, 9, 10, 11, 17, 12, 13, 14, 16, 15, 18, 19};
    // Covers 45 to 60 without 46.
    const UWORD gate[15] = {48, 47, 45, 49, 50, 51, 52, 53, 58, 56, 59, 57, 55, 54, 60};
    // Covers 73 to 95, each once. The 0 at index 20 only fills the place, since the loop below
    // expects the flag number 7 there instead of an address.
    const UWORD compressor[24] = {73, 74, 76, 75, 84, 78, 79, 77, 80, 83, 87, 90,
                                  85, 89, 92, 93, 94, 95, 91, 81, 0,  82, 86, 88};
    for (UBYTE channel = 0; channel < 96; ++channel)
    {
        const UWORD base = UWORD(channel * 128);
        const sPreAmpModelAddressList* p = input.GetPreAmpModelParameterList(channel);
        const sGateParamAddressList* g = input.GetGateParameterList(channel);
        const sCompressorParamAddressList* c = input.GetCompParameterList(channel);
        // Stops the test before a null list is read in the loops below.
        ASSERT_TRUE(p != nullptr && g != nullptr && c != nullptr);
        for (size_t i = 0; i < 16; ++i)
        {
            EXPECT_EQ(UWORD(base + preamp[i]), p->mAddress[i]) << i;
        }
        for (size_t i = 0; i < 15; ++i)
        {
            EXPECT_EQ(UWORD(base + gate[i]), g->mAddress[i]) << i;
        }
        for (size_t i = 0; i < 24; ++i)
        {
            // Entry 20 is the compressor's flag bit on every channel.
            EXPECT_EQ(i == 20 ? UWORD(7) : UWORD(base + compressor[i]), c->mAddress[i]) << i;
        }
    }
    const sCompressorParamAddressList* second = input.GetCompParameterList(2);
    // Channel 2 starts at 256, so offsets 73, 74, 76 and 75 become 329, 330, 332 and 331.
    EXPECT_EQ((std::vector<UWORD>{329, 330, 332, 331}), std::vector<UWORD>(second->mAddress, second->mAddress + 4));

    const sInputFlagAddressList* flags = input.GetInputFlagAddressList();
    // The input flags take the numbers 0 to 6, which leaves 7 free for the compressor entry
    // checked above.
    EXPECT_EQ((std::vector<UWORD>{0, 1, 5, 4, 6, 2, 3}), std::vector<UWORD>(flags->mAddress, flags->mAddress + 7));
}

TEST_F(FPGAProcTest, InputListsOfChannelsBeyondTheProcessorAreRefused)
{
    cFPGAInputProc input(&mDriver);
    // 96 is the first channel past the end, and 255 is the largest number a UBYTE can carry. Each
    // of the three list getters has to make its own range check and report once.
    EXPECT_EQ(nullptr, input.GetPreAmpModelParameterList(96));
    EXPECT_EQ(nullptr, input.GetGateParameterList(200));
    EXPECT_EQ(nullptr, input.GetCompParameterList(255));
    EXPECT_EQ(3, mRecorder.Count("ERROR: Input channel"));
}

TEST_F(FPGAProcTest, InputTapPointsWriteTheirSampleAddresses)
{
    cFPGAInputProc input(&mDriver);
    // Indexed by source point. The addresses do not rise all the way: point 7 goes back to 16, so
    // they can't be computed from the point.
    const ULONG taps[8] = {96, 528, 992, 1008, 1040, 1712, 1760, 16};
    for (UBYTE point = 0; point < 8; ++point)
    {
        mDSP.Clear();
        input.SetDirectOutSourcePoint(eInputChannelSourcePoint(point));
        // Send n has its tap word at 0xe03b + n, which puts send 2 at 0xe03d. The direct output's
        // word at 0xe03a lies just below send 0.
        input.SetMixSendSourcePoint(2, eInputChannelSourcePoint(point));
        const std::vector<sDSPWrite> expected = {
            {0, FPGA_INPUT_PROCESSOR, DSP_WRITE_CONSTANT, 0xe03a, taps[point], 1},
            {1, FPGA_INPUT_PROCESSOR, DSP_WRITE_CONSTANT, 0xe03d, taps[point], 1},
        };
        EXPECT_EQ(expected, mDSP.GetWrites()) << int(point);
    }
    EXPECT_TRUE(mRecorder.Take().empty());
}

TEST_F(FPGAProcTest, UnknownInputTapPointIsTracedAndWritesZero)
{
    cFPGAInputProc input(&mDriver);
    mDSP.Clear();
    // 8 is the first value past the known points. An unknown point still causes a write, of 0,
    // whereas an unknown send writes nothing, as the next test shows.
    input.SetDirectOutSourcePoint(eInputChannelSourcePoint(8));
    input.SetMixSendSourcePoint(3, eInputChannelSourcePoint(200));
    EXPECT_EQ((std::vector<ULONG>{0}), mDSP.GetValuesAt(FPGA_INPUT_PROCESSOR, 0xe03a));
    EXPECT_EQ((std::vector<ULONG>{0}), mDSP.GetValuesAt(FPGA_INPUT_PROCESSOR, 0xe03e));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Unknown Direct Output Source\t"));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Unknown Mix Send Source - Send 3\t"));
}

// Past the four send taps lie other constants of the processor programs (the mix processor's 0xe016).
TEST_F(FPGAProcTest, SendsBeyondTheFourTapsAreRefusedAndWriteNothing)
{
    cFPGAInputProc input(&mDriver);
    cFPGAMixProc mix(&mDriver);
    const struct
    {
        // Chooses the processor under test: true for input, false for mix.
        bool mInput;
        UBYTE mSend;
    } cases[] = {{true, 4}, {true, 5}, {true, 255}, {false, 4}, {false, 200}};
    for (const auto& c : cases)
    {
        mDSP.Clear();
        // Empties the error record before each case. Send 4 is tried on both processors with the
        // same message, so without this the second try would count two.
        mRecorder.Take();
        if (c.mInput)
        {
            input.SetMixSendSourcePoint(c.mSend, INPUT_SOURCE_POST_PEQ);
        }
        else
        {
            mix.SetMixSendSourcePoint(c.mSend, eMixChannelSourcePoint(1));
        }
        EXPECT_TRUE(mDSP.GetWrites().empty()) << int(c.mSend);
        EXPECT_EQ(1, mRecorder.Count("ERROR: Mix send " + std::to_string(c.mSend) + " out of range\t"))
            << int(c.mSend);
    }
    // The counterpart to the refusals: send 3, the last valid one, must still reach its tap word
    // on both processors.
    mDSP.Clear();
    input.SetMixSendSourcePoint(3, INPUT_SOURCE_POST_PEQ);
    mix.SetMixSendSourcePoint(3, eMixChannelSourcePoint(1));
    EXPECT_EQ((std::vector<ULONG>{1040}), mDSP.GetValuesAt(FPGA_INPUT_PROCESSOR, 0xe03e));
    EXPECT_EQ((std::vector<ULONG>{80}), mDSP.GetValuesAt(FPGA_MIX_PROCESSOR, 0xe015));
}

TEST_F(FPGAProcTest, InputProcessorStartsWithItsProgramConstantsFiltersAndTable)
{
    cFPGAInputProc input(&mDriver);
    std::vector<sStep> expected;
    AppendMicroCodeAndProgram(expected);
    // The order is part of the expectation: these constants go out after the program and before
    // the two filters.
    AppendConstants(expected, {{0x00, 0x10000000}, {0x01, 0xf0000000}, {0x02, 0}, {0x31, 0x10},
                               {0x09, 0x04000000}, {0x27, 0x40000000}, {0x2F, 0x002a71f9}, {0x30, 0x000049cc},
                               {0x33, 0x00011107}, {0x34, 0x00006d38}, {0x35, 0x000443b2}, {0x36, 0x00006d38},
                               {0x37, 0x00b17217}});
    // Five words each: the high-pass fills offsets 0x19 to 0x1D and the low-pass 0x1E to 0x22,
    // directly after it.
    AppendStartUpFilter(expected, true, 0x5e23, 0x19);
    AppendStartUpFilter(expected, false, 0xdd2e, 0x1E);
    AppendMathsTable(expected);
    // Default taps of sends 0 to 3, equal to source points 0, 3, 4 and 7 in the tap test. The
    // direct output's word at 0x3A is not among the start-up writes.
    AppendConstants(expected, {{0x3B, 96}, {0x3C, 1008}, {0x3D, 1040}, {0x3E, 16}});
    // Some of these words belong together: 0x10 and 0x11 are negatives of each other, as are 0x0D
    // and 0x0E, and 0x32 and 0x18 hold the same value.
    AppendConstants(expected,
                    {{0x03, 0x08000000}, {0x15, 0x02000000}, {0x29, 0x30},       {0x16, 0x84a},
                     {0x23, 0xffe4bda8}, {0x24, 0x0439ab40}, {0x25, 0xfd156540}, {0x26, 0x00e0a540},
                     {0x2B, 0x0fffef40}, {0x2C, 0x0ffbb960}, {0x2D, 0x07d3ed00}, {0x2E, 0x02162860},
                     {0x10, 0x03d2f1a9}, {0x11, 0xfc2d0e57}, {0x32, 0x08802392}, {0x0A, 0x02a791f5},
                     {0x0B, 0x02a791f5}, {0x0C, 0x0ab0dc15}, {0x0D, 0xf2a791f5}, {0x0E, 0x0d586e0b},
                     {0x0F, 0x0ab0dc15}, {0x12, 0xf0020277}, {0x13, 0x0ffdfd89}, {0x14, 0x0ffbfb11},
                     {0x17, 0x0ff779bd}, {0x18, 0x08802392}});
    const std::vector<sDSPWrite> writes = mDSP.GetWrites(FPGA_INPUT_PROCESSOR);
    EXPECT_EQ(expected, Sequence(writes));
    // Sequence leaves out the processor, so the filtered list is compared with the total count
    // instead.
    EXPECT_EQ(writes.size(), mDSP.GetWriteCount()) << "nothing reaches another processor";
    EXPECT_TRUE(mRecorder.Take().empty());
}

// The start-up filters are written b2, b1, b0, c2, c1: a high-pass near 150 Hz and a low-pass near
// 20 kHz, each with unity gain where it passes.
TEST_F(FPGAProcTest, InputStartUpFiltersPassWhereTheyShould)
{
    cFPGAInputProc input(&mDriver);
    auto at = [this](UBYTE offset) {
        // A word that was never written reads as 0, which then shows up as a wrong gain below.
        return S328(mDSP.GetLastValueOr(FPGA_INPUT_PROCESSOR, UWORD(0xe000 + offset), 0));
    };
    struct sFilter
    {
        UBYTE first;
        bool highPass;
        double corner;
    };
    for (const sFilter& f : {sFilter{0x19, true, 150.1}, sFilter{0x1E, false, 20000.7}})
    {
        const double b2 = at(f.first), b1 = at(f.first + 1), b0 = at(f.first + 2);
        const double c2 = at(f.first + 3), c1 = at(f.first + 4);
        // Direct computation of the response magnitude at frequency.
        auto gain = [&](double frequency) {
            // Angle per sample at the 96 kHz rate, so 48000 Hz gives pi.
            const double w = 2.0 * M_PI * frequency / 96000.0;
            const double nr = b0 + b1 * std::cos(w) + b2 * std::cos(2 * w);
            const double ni = -b1 * std::sin(w) - b2 * std::sin(2 * w);
            // The denominator is 1 - c1 z^-1 - c2 z^-2, with minus signs because c1 and c2 are
            // stored negated. Its imaginary part below therefore has plus signs.
            const double dr = 1.0 - c1 * std::cos(w) - c2 * std::cos(2 * w);
            const double di = c1 * std::sin(w) + c2 * std::sin(2 * w);
            return std::sqrt((nr * nr + ni * ni) / (dr * dr + di * di));
        };
        EXPECT_NEAR(b0, b2, 1e-7) << int(f.first);
        EXPECT_NEAR(f.highPass ? -2.0 * b0 : 2.0 * b0, b1, 1e-7) << int(f.first);
        // Each filter is measured at the far end of its pass band: half the sample rate for the
        // high-pass and 0 Hz for the low-pass.
        EXPECT_NEAR(1.0, gain(f.highPass ? 48000.0 : 0.0), 1e-4) << int(f.first);
        // Second-order Butterworth: -3 dB at the corner.
        EXPECT_NEAR(std::sqrt(0.5), gain(f.corner), 2e-3) << int(f.first);
    }
}

// ---------------------------------------------------------------- mix processor

TEST_F(FPGAProcTest, MixAddressesAreOffsetsIntoTheMixesBlock)
{
    cFPGAMixProc mix(&mDriver);
    // Offsets in a mix's block, which has 256 words where an input channel has 128.
    const std::pair<tMixGetter, UWORD> getters[] = {
        {&cFPGAMixProc::GetExternalInputTrimCoefficientAddress, 0},
        {&cFPGAMixProc::GetInsertReturnParameterAddress, 1},
        {&cFPGAMixProc::GetInsertBypassParameterAddress, 2},
        {&cFPGAMixProc::GetPEQCoeffBase, 3},
        {&cFPGAMixProc::GetGEQCoeffBase, 23},
        {&cFPGAMixProc::GetGEQDryBypassParamAddress, 163},
        {&cFPGAMixProc::GetGEQWetBypassParamAddress, 164},
        {&cFPGAMixProc::GetCompSideChainPEQAddress, 165},
        {&cFPGAMixProc::GetInsertSendParameterAddress, 198},
    };
    for (UBYTE m = 0; m < 56; ++m)
    {
        EXPECT_EQ(UWORD(m * 256), cFPGAMixProc::GetChannelBaseAddress(m));
        for (const auto& getter : getters)
        {
            EXPECT_EQ(UWORD(m * 256 + getter.second), (mix.*getter.first)(m))
                << "mix " << int(m) << " offset " << getter.second;
        }
    }
    // The last mix: 55 * 256 + 165 = 14245.
    EXPECT_EQ(14245, mix.GetCompSideChainPEQAddress(55));
}

TEST_F(FPGAProcTest, MixCompressorListIsTheInputLayoutMovedUp)
{
    cFPGAMixProc mix(&mDriver);
    // Every offset is the input compressor's plus 102: 73 becomes 175 and 95 becomes 197. The 0 at
    // index 20 again only fills the place of the flag.
    const UWORD compressor[24] = {175, 176, 178, 177, 186, 180, 181, 179, 182, 185, 189, 192,
                                  187, 191, 194, 195, 196, 197, 193, 183, 0,   184, 188, 190};
    for (UBYTE m = 0; m < 56; ++m)
    {
        const sCompressorParamAddressList* list = mix.GetCompParameterBase(m);
        ASSERT_NE(nullptr, list);
        for (size_t i = 0; i < 24; ++i)
        {
            // The flag number is 2 here, the next one after the mix flags 0 and 1 checked below.
            EXPECT_EQ(i == 20 ? UWORD(2) : UWORD(m * 256 + compressor[i]), list->mAddress[i]) << i;
        }
    }
    EXPECT_EQ(nullptr, mix.GetCompParameterBase(56));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Mix channel 56 has no compressor list"));
    const sMixFlagAddressList* flags = mix.GetMixFlagAddressList();
    EXPECT_EQ((std::vector<UWORD>{0, 1}), std::vector<UWORD>(flags->mAddress, flags->mAddress + 2));
}

TEST_F(FPGAProcTest, MixTapPointsAndDirectOutput)
{
    cFPGAMixProc mix(&mDriver);
    const ULONG taps[6] = {64, 80, 368, 1888, 2256, 16};
    for (UBYTE point = 0; point < 6; ++point)
    {
        mDSP.Clear();
        mix.SetMixSendSourcePoint(3, eMixChannelSourcePoint(point));
        // The mix processor's tap words start at 0xe012 for send 0, so send 3 is at 0xe015.
        EXPECT_EQ((std::vector<ULONG>{taps[point]}), mDSP.GetValuesAt(FPGA_MIX_PROCESSOR, 0xe015)) << int(point);
    }
    mDSP.Clear();
    // Point 6 is the first unknown one. As on the input processor, it is reported and 0 is
    // written, here to send 1's word.
    mix.SetMixSendSourcePoint(1, eMixChannelSourcePoint(6));
    EXPECT_EQ((std::vector<ULONG>{0}), mDSP.GetValuesAt(FPGA_MIX_PROCESSOR, 0xe013));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Unknown Mix Send Source - SendPoint 1\t"));

    mix.SetMixDirectOutCoefficient(0, 0x1234567f);
    mix.SetMixDirectOutCoefficient(55, 0x0800000f);
    // Offset 199 in the mix's block, with the four low bits cleared. The fallback of 0 differs
    // from both expected words, so a missing write can't pass.
    EXPECT_EQ(0x12345670u, mDSP.GetLastValueOr(FPGA_MIX_PROCESSOR, 199, 0));
    EXPECT_EQ(0x08000000u, mDSP.GetLastValueOr(FPGA_MIX_PROCESSOR, 55 * 256 + 199, 0));
}

TEST_F(FPGAProcTest, ListenSelectionWordsOfMixAndDynamicsProcessors)
{
    // These getters are static, so no processor is built and nothing is sent. On each processor
    // the four point words come directly before the four unit words, and the dynamics words are
    // one higher than those of the mix.
    for (UBYTE n = 0; n < 4; ++n)
    {
        EXPECT_EQ(28 + n, cFPGAMixProc::GetListenUnitPtr(n));
        EXPECT_EQ(24 + n, cFPGAMixProc::GetListenPointPtr(n));
        EXPECT_EQ(29 + n, cFPGADynProc::GetListenUnitPtr(n));
        EXPECT_EQ(25 + n, cFPGADynProc::GetListenPointPtr(n));
    }
}

TEST_F(FPGAProcTest, MixProcessorStartsWithItsProgramConstantsAndTable)
{
    cFPGAMixProc mix(&mDriver);
    std::vector<sStep> expected;
    AppendMicroCodeAndProgram(expected);
    AppendConstants(expected, {{0x00, 0x10000000}, {0x01, 0xf0000000}, {0x02, 0}, {0x0C, 0x10}, {0x05, 0x04000000},
                               {0x11, 0x40000000}});
    // The table goes out before the send taps and the second group of constants, so it can't be
    // moved to the end.
    AppendMathsTable(expected);
    // Then the default send taps: sends 0-3 at points 0, 1, 4 and 5.
    AppendConstants(expected, {{0x16, 0x00100000}, {0x17, 0x100}, {0x12, 64}, {0x13, 80}, {0x14, 2256}, {0x15, 16}});
    AppendConstants(expected, {{0x03, 0x08000000}, {0x06, 0x02000000}, {0x07, 0x84a}, {0x08, 0xffe4bda8},
                               {0x09, 0x0439ab40}, {0x0A, 0xfd156540}, {0x0B, 0x00e0a540}, {0x0D, 0x0fffef40},
                               {0x0E, 0x0ffbb960}, {0x0F, 0x07d3ed00}, {0x10, 0x02162860}});
    // The writes are not filtered by processor, so a stray write to another one would appear as an
    // extra step.
    EXPECT_EQ(expected, Sequence(mDSP.GetWrites()));
}

// ---------------------------------------------------------------- dynamics and monitor start-up

TEST_F(FPGAProcTest, DynamicsProcessorStartsWithItsProgramConstantsAndTable)
{
    cFPGADynProc dynamics(&mDriver);
    // 2^28 / 28.8 rounded down to a multiple of 16, and ln 8 / 16 in S3.28 less 0x022f98a0.
    const ULONG k = ULONG(268435456.0 / 28.8) & ~0xFu;
    // ln 8 / 16 is 0x02145647 and smaller than the word subtracted, so the result wraps to
    // 0xffe4bda7. The input and mix processors hold 0xffe4bda8, one higher, so their word can't be
    // reused here.
    const ULONG lnEight = ULONG(std::log(8.0) * 0.0625 * 268435456.0) - 0x022f98a0u;
    // Checks the computed words first, so that a difference in the arithmetic stops the test here
    // and not inside a long list comparison.
    ASSERT_EQ(0x008e38e0u, k);
    ASSERT_EQ(0xffe4bda7u, lnEight);
    std::vector<sStep> expected;
    AppendMicroCodeAndProgram(expected);
    // The words at 0x17 and 0x18 add up to 0x10000000; with k = 0x008e38e0 the second is
    // 0x0f71c720.
    AppendConstants(expected, {{0x00, 0x10000000}, {0x03, 0x08000000}, {0x04, 0x02000000}, {0x01, 0xf0000000},
                               {0x02, 0},          {0x0C, 0x10},       {0x06, 0x04000000}, {0x07, 0x40000000},
                               {0x0A, 0x0feab8dd}, {0x12, 0x13ff},     {0x17, k},          {0x18, 0x10000000 - k},
                               {0x0B, 0x84a},      {0x0D, lnEight},    {0x0E, 0x0439ab40}, {0x0F, 0xfd156540},
                               {0x10, 0x00e0a540}, {0x13, 0x0fffef40}, {0x14, 0x0ffbb960}, {0x15, 0x07d3ed00},
                               {0x16, 0x02162860}, {0x11, 0xfb651392}, {0x08, 0x10},       {0x09, 0x30}});
    // Here the table is sent last, after all the constants, unlike on the input and mix
    // processors.
    AppendMathsTable(expected);
    EXPECT_EQ(expected, Sequence(mDSP.GetWrites()));
}

TEST_F(FPGAProcTest, MonitorProcessorStartsWithItsProgramAndConstantsOnly)
{
    cFPGAMonitorProc monitor(&mDriver);
    std::vector<sStep> expected;
    AppendMicroCodeAndProgram(expected);
    // The words at 0x00 and 0x01 are four times those of the other processors: 0x40000000 and
    // 0xc0000000, again negatives of each other.
    AppendConstants(expected, {{0x00, 0x40000000}, {0x03, 0x20000000}, {0x04, 0x08000000}, {0x01, 0xc0000000},
                               {0x02, 0},          {0x05, 0x10000000}, {0x09, 0x00100000}, {0x08, 0x80},
                               {0x07, 0x100},      {0x06, 0x200}});
    // Eight program records and ten constants make 18 steps. A maths table or filter sent by
    // mistake would make the list longer and fail.
    EXPECT_EQ(expected, Sequence(mDSP.GetWrites()));
}
