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
#include <utility>
#include <vector>

namespace
{
class FPGAProcTest : public cErrorRecorderFixture
{
protected:
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    cUSBDriverFDSP mDriver{&mManager};
    cDSPWriteRecorder mDSP;
};

// A start-up as (kind, address) pairs, to compare its order; program loads are one pair per chunk.
std::vector<std::pair<eDSPWriteKind, UWORD>> Sequence(const std::vector<sDSPWrite>& writes)
{
    std::vector<std::pair<eDSPWriteKind, UWORD>> sequence;
    for (const sDSPWrite& write : writes)
    {
        sequence.emplace_back(write.mKind, write.mAddress);
    }
    return sequence;
}

void AppendMicroCodeAndProgram(std::vector<std::pair<eDSPWriteKind, UWORD>>& sequence)
{
    sequence.emplace_back(DSP_WRITE_MICROCODE, 0xC000);
    for (UWORD chunk = 0; chunk < 7; ++chunk)
    {
        sequence.emplace_back(DSP_WRITE_PROGRAM, UWORD(0x8000 + chunk * 84));
    }
}

void AppendConstants(std::vector<std::pair<eDSPWriteKind, UWORD>>& sequence, std::initializer_list<UBYTE> offsets)
{
    for (UBYTE offset : offsets)
    {
        sequence.emplace_back(DSP_WRITE_CONSTANT, UWORD(0xe000 + offset));
    }
}

void AppendMathsTable(std::vector<std::pair<eDSPWriteKind, UWORD>>& sequence)
{
    for (UWORD i = 0; i < 32; ++i)
    {
        sequence.emplace_back(DSP_WRITE_MATHS_TABLE, UWORD(0xe100 + i));
    }
}

double S328(ULONG word)
{
    return double(SLONG(word)) / 268435456.0;
}

typedef UWORD (cFPGAInputProc::*tInputGetter)(UBYTE) const;
typedef UWORD (cFPGAMixProc::*tMixGetter)(UBYTE) const;
} // namespace

// ---------------------------------------------------------------- input processor

TEST_F(FPGAProcTest, InputAddressesAreOffsetsIntoTheChannelsBlock)
{
    cFPGAInputProc input(&mDriver);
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
    for (UBYTE channel : {0, 1, 2, 57, 95})
    {
        EXPECT_EQ(UWORD(channel * 128), cFPGAInputProc::GetChannelBaseAddress(channel));
        for (const auto& getter : getters)
        {
            EXPECT_EQ(UWORD(channel * 128 + getter.second), (input.*getter.first)(channel))
                << "channel " << int(channel) << " offset " << getter.second;
        }
    }
    EXPECT_EQ(12256, input.GetPEQCoeffBase(95));
}

TEST_F(FPGAProcTest, InputListsHoldTheirChannelsWordsInTheDriversOrder)
{
    cFPGAInputProc input(&mDriver);
    const UWORD preamp[16] = {4, 8, 5, 6, 7, 9, 10, 11, 17, 12, 13, 14, 16, 15, 18, 19};
    const UWORD gate[15] = {48, 47, 45, 49, 50, 51, 52, 53, 58, 56, 59, 57, 55, 54, 60};
    const UWORD compressor[24] = {73, 74, 76, 75, 84, 78, 79, 77, 80, 83, 87, 90,
                                  85, 89, 92, 93, 94, 95, 91, 81, 0,  82, 86, 88};
    for (UBYTE channel : {0, 2, 95})
    {
        const UWORD base = UWORD(channel * 128);
        const sPreAmpModelAddressList* p = input.GetPreAmpModelParameterList(channel);
        const sGateParamAddressList* g = input.GetGateParameterList(channel);
        const sCompressorParamAddressList* c = input.GetCompParameterList(channel);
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
    EXPECT_EQ((std::vector<UWORD>{329, 330, 332, 331}), std::vector<UWORD>(second->mAddress, second->mAddress + 4));

    const sInputFlagAddressList* flags = input.GetInputFlagAddressList();
    EXPECT_EQ((std::vector<UWORD>{0, 1, 5, 4, 6, 2, 3}), std::vector<UWORD>(flags->mAddress, flags->mAddress + 7));
}

TEST_F(FPGAProcTest, InputListsOfChannelsBeyondTheProcessorAreRefused)
{
    cFPGAInputProc input(&mDriver);
    EXPECT_EQ(nullptr, input.GetPreAmpModelParameterList(96));
    EXPECT_EQ(nullptr, input.GetGateParameterList(200));
    EXPECT_EQ(nullptr, input.GetCompParameterList(255));
    EXPECT_EQ(3, mRecorder.Count("ERROR: Input channel"));
}

TEST_F(FPGAProcTest, InputTapPointsWriteTheirSampleAddresses)
{
    cFPGAInputProc input(&mDriver);
    const ULONG taps[8] = {96, 528, 992, 1008, 1040, 1712, 1760, 16};
    for (UBYTE point = 0; point < 8; ++point)
    {
        mDSP.Clear();
        input.SetDirectOutSourcePoint(eInputChannelSourcePoint(point));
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
    input.SetDirectOutSourcePoint(eInputChannelSourcePoint(8));
    input.SetMixSendSourcePoint(3, eInputChannelSourcePoint(200));
    EXPECT_EQ((std::vector<ULONG>{0}), mDSP.GetValuesAt(FPGA_INPUT_PROCESSOR, 0xe03a));
    EXPECT_EQ((std::vector<ULONG>{0}), mDSP.GetValuesAt(FPGA_INPUT_PROCESSOR, 0xe03e));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Unknown Direct Output Source\t"));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Unknown Mix Send Source - Send 3\t"));
}

TEST_F(FPGAProcTest, InputProcessorStartsWithItsProgramConstantsFiltersAndTable)
{
    cFPGAInputProc input(&mDriver);
    std::vector<std::pair<eDSPWriteKind, UWORD>> expected;
    AppendMicroCodeAndProgram(expected);
    AppendConstants(expected, {0x00, 0x01, 0x02, 0x31, 0x09, 0x27, 0x2F, 0x30, 0x33, 0x34, 0x35, 0x36, 0x37});
    AppendConstants(expected, {0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21, 0x22});
    AppendMathsTable(expected);
    AppendConstants(expected, {0x3B, 0x3C, 0x3D, 0x3E});
    AppendConstants(expected, {0x03, 0x15, 0x29, 0x16, 0x23, 0x24, 0x25, 0x26, 0x2B, 0x2C, 0x2D, 0x2E, 0x10,
                               0x11, 0x32, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x12, 0x13, 0x14, 0x17, 0x18});
    const std::vector<sDSPWrite> writes = mDSP.GetWrites(FPGA_INPUT_PROCESSOR);
    EXPECT_EQ(expected, Sequence(writes));
    EXPECT_EQ(writes.size(), mDSP.GetWriteCount());
    EXPECT_EQ(0x00b17217u, mDSP.GetLastValueOr(FPGA_INPUT_PROCESSOR, 0xe037, 0));
    EXPECT_EQ((std::vector<ULONG>{96}), mDSP.GetValuesAt(FPGA_INPUT_PROCESSOR, 0xe03b));
    EXPECT_EQ(16u, mDSP.GetLastValueOr(FPGA_INPUT_PROCESSOR, 0xe03e, 0));
    EXPECT_EQ(0x08802392u, writes.back().mValue);
    EXPECT_TRUE(mRecorder.Take().empty());
}

// The start-up filters are written b2, b1, b0, c2, c1: a high-pass near 150 Hz and a low-pass near
// 20 kHz, each with unity gain where it passes.
TEST_F(FPGAProcTest, InputStartUpFiltersPassWhereTheyShould)
{
    cFPGAInputProc input(&mDriver);
    auto at = [this](UBYTE offset) {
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
            const double w = 2.0 * M_PI * frequency / 96000.0;
            const double nr = b0 + b1 * std::cos(w) + b2 * std::cos(2 * w);
            const double ni = -b1 * std::sin(w) - b2 * std::sin(2 * w);
            const double dr = 1.0 - c1 * std::cos(w) - c2 * std::cos(2 * w);
            const double di = c1 * std::sin(w) + c2 * std::sin(2 * w);
            return std::sqrt((nr * nr + ni * ni) / (dr * dr + di * di));
        };
        EXPECT_NEAR(b0, b2, 1e-7) << int(f.first);
        EXPECT_NEAR(f.highPass ? -2.0 * b0 : 2.0 * b0, b1, 1e-7) << int(f.first);
        EXPECT_NEAR(1.0, gain(f.highPass ? 48000.0 : 0.0), 1e-4) << int(f.first);
        // Second-order Butterworth: -3 dB at the corner.
        EXPECT_NEAR(std::sqrt(0.5), gain(f.corner), 2e-3) << int(f.first);
    }
}

// ---------------------------------------------------------------- mix processor

TEST_F(FPGAProcTest, MixAddressesAreOffsetsIntoTheMixesBlock)
{
    cFPGAMixProc mix(&mDriver);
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
    for (UBYTE m : {0, 1, 30, 55})
    {
        EXPECT_EQ(UWORD(m * 256), cFPGAMixProc::GetChannelBaseAddress(m));
        for (const auto& getter : getters)
        {
            EXPECT_EQ(UWORD(m * 256 + getter.second), (mix.*getter.first)(m))
                << "mix " << int(m) << " offset " << getter.second;
        }
    }
    EXPECT_EQ(14245, mix.GetCompSideChainPEQAddress(55));
}

TEST_F(FPGAProcTest, MixCompressorListIsTheInputLayoutMovedUp)
{
    cFPGAMixProc mix(&mDriver);
    const UWORD compressor[24] = {175, 176, 178, 177, 186, 180, 181, 179, 182, 185, 189, 192,
                                  187, 191, 194, 195, 196, 197, 193, 183, 0,   184, 188, 190};
    for (UBYTE m : {0, 7, 55})
    {
        const sCompressorParamAddressList* list = mix.GetCompParameterBase(m);
        ASSERT_NE(nullptr, list);
        for (size_t i = 0; i < 24; ++i)
        {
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
        EXPECT_EQ((std::vector<ULONG>{taps[point]}), mDSP.GetValuesAt(FPGA_MIX_PROCESSOR, 0xe015)) << int(point);
    }
    mDSP.Clear();
    mix.SetMixSendSourcePoint(1, eMixChannelSourcePoint(6));
    EXPECT_EQ((std::vector<ULONG>{0}), mDSP.GetValuesAt(FPGA_MIX_PROCESSOR, 0xe013));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Unknown Mix Send Source - SendPoint 1\t"));

    mix.SetMixDirectOutCoefficient(0, 0x1234567f);
    mix.SetMixDirectOutCoefficient(55, 0x0800000f);
    EXPECT_EQ(0x12345670u, mDSP.GetLastValueOr(FPGA_MIX_PROCESSOR, 199, 0));
    EXPECT_EQ(0x08000000u, mDSP.GetLastValueOr(FPGA_MIX_PROCESSOR, 55 * 256 + 199, 0));
}

TEST_F(FPGAProcTest, ListenSelectionWordsOfMixAndDynamicsProcessors)
{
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
    std::vector<std::pair<eDSPWriteKind, UWORD>> expected;
    AppendMicroCodeAndProgram(expected);
    AppendConstants(expected, {0x00, 0x01, 0x02, 0x0C, 0x05, 0x11});
    AppendMathsTable(expected);
    AppendConstants(expected, {0x16, 0x17, 0x12, 0x13, 0x14, 0x15});
    AppendConstants(expected, {0x03, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x0F, 0x10});
    EXPECT_EQ(expected, Sequence(mDSP.GetWrites()));
    const ULONG taps[4] = {64, 80, 2256, 16};
    for (UBYTE send = 0; send < 4; ++send)
    {
        EXPECT_EQ(taps[send], mDSP.GetLastValueOr(FPGA_MIX_PROCESSOR, UWORD(0xe012 + send), 0)) << int(send);
    }
}

// ---------------------------------------------------------------- dynamics and monitor start-up

TEST_F(FPGAProcTest, DynamicsProcessorStartsWithItsProgramConstantsAndTable)
{
    cFPGADynProc dynamics(&mDriver);
    std::vector<std::pair<eDSPWriteKind, UWORD>> expected;
    AppendMicroCodeAndProgram(expected);
    AppendConstants(expected, {0x00, 0x03, 0x04, 0x01, 0x02, 0x0C, 0x06, 0x07, 0x0A, 0x12, 0x17, 0x18,
                               0x0B, 0x0D, 0x0E, 0x0F, 0x10, 0x13, 0x14, 0x15, 0x16, 0x11, 0x08, 0x09});
    AppendMathsTable(expected);
    EXPECT_EQ(expected, Sequence(mDSP.GetWrites()));
    EXPECT_EQ(0x008e38e0u, mDSP.GetLastValueOr(FPGA_DYN_PROCESSOR, 0xe017, 0));
    EXPECT_EQ(0x10000000u, mDSP.GetLastValueOr(FPGA_DYN_PROCESSOR, 0xe017, 0) +
                               mDSP.GetLastValueOr(FPGA_DYN_PROCESSOR, 0xe018, 0));
    // ln 8 / 16 in S3.28 less 0x022f98a0.
    const ULONG lnEight = ULONG(std::log(8.0) * 0.0625 * 268435456.0);
    EXPECT_EQ(ULONG(lnEight - 0x022f98a0u), mDSP.GetLastValueOr(FPGA_DYN_PROCESSOR, 0xe00d, 0));
}

TEST_F(FPGAProcTest, MonitorProcessorStartsWithItsProgramAndConstantsOnly)
{
    cFPGAMonitorProc monitor(&mDriver);
    std::vector<std::pair<eDSPWriteKind, UWORD>> expected;
    AppendMicroCodeAndProgram(expected);
    AppendConstants(expected, {0x00, 0x03, 0x04, 0x01, 0x02, 0x05, 0x09, 0x08, 0x07, 0x06});
    EXPECT_EQ(expected, Sequence(mDSP.GetWrites()));
    EXPECT_EQ(0x00100000u, mDSP.GetLastValueOr(FPGA_MONITOR_PROCESSOR, 0xe009, 0));
}
