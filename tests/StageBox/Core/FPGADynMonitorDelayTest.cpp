/*
 * Checks which addresses and words the dynamics, monitor and delay units use. Each test builds one
 * unit on the fixture's driver, calls it, and then reads two shared records: mDSP for the writes
 * that were sent and mRecorder for the error texts. Lists and writes are compared in order, so a
 * swapped pair fails just as a wrong value does. Where a constructor sends start-up data, mDSP has
 * to be cleared before the calls under test.
 */
#include "Platform/DSP/DSPWriteRecorder.h"
#include "Common/USBManager.h"
#include "StageBox/Core/FPGADelayUnit.h"
#include "StageBox/Core/FPGADynProc.h"
#include "StageBox/Core/FPGAMonitorProc.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class FPGAOtherProcTest : public cErrorRecorderFixture
{
protected:
    // mDriver keeps to this manager's address from construction on, so mManager must stay declared
    // ahead of it.
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    cUSBDriverFDSP mDriver{&mManager};
    cDSPWriteRecorder mDSP;
};
} // namespace

// ---------------------------------------------------------------- dynamics processor

TEST_F(FPGAOtherProcTest, DynamicsUnitListRunsBiquadsThenSingleWordsThenTheRest)
{
    cFPGADynProc dynamics(&mDriver);
    // Start offsets of the 26 five-word groups in a unit's block of 256. The step is 5 except at
    // two gaps: 159 to 165 leaves out 164, and 180 to 197 leaves out 185 to 196. The later parts
    // of the list fill those gaps.
    const UWORD biquads[26] = {104, 109, 114, 119, 124, 129, 134, 139, 144, 149, 154, 159, 165,
                               170, 175, 180, 197, 202, 207, 212, 217, 222, 227, 232, 237, 242};
    for (UBYTE unit = 0; unit < 32; ++unit)
    {
        const sZezovuParameterList* list = dynamics.GetZezovuParameterList(unit);
        ASSERT_NE(nullptr, list);
        const UWORD base = UWORD(unit * 256);
        for (size_t i = 0; i < 26; ++i)
        {
            EXPECT_EQ(UWORD(base + biquads[i]), list->mAddress[i]) << i;
        }
        for (size_t i = 0; i < 104; ++i)
        {
            EXPECT_EQ(UWORD(base + i), list->mAddress[26 + i]) << i;
        }
        // Entries 130 to 137 hold offsets 189 to 196, the upper part of the second gap between the
        // groups.
        for (size_t i = 0; i < 8; ++i)
        {
            EXPECT_EQ(UWORD(base + 189 + i), list->mAddress[130 + i]) << i;
        }
    }
    const sZezovuParameterList* last = dynamics.GetZezovuParameterList(31);
    EXPECT_EQ(8040, last->mAddress[0]);
    // Unit 31 starts at 31 * 256 = 7936, so these five entries are offsets 164, 185, 188, 187 and
    // 186. The last three run downwards, so the tail can't be replaced by a counting loop.
    EXPECT_EQ((std::vector<UWORD>{8100, 8121, 8124, 8123, 8122}),
              std::vector<UWORD>(last->mAddress + 138, last->mAddress + 143));

    EXPECT_EQ(nullptr, dynamics.GetZezovuParameterList(32));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Dynamics unit 32 has no parameter list"));
}

// ---------------------------------------------------------------- monitor processor

TEST_F(FPGAOtherProcTest, MonitorAddressesAreOffsetsIntoTheirBlock)
{
    cFPGAMonitorProc monitor(&mDriver);
    for (UBYTE block : {0, 1, 7})
    {
        const UWORD base = UWORD(block * 256);
        EXPECT_EQ(base, cFPGAMonitorProc::GetProcessorBaseAddress(block));
        EXPECT_EQ(base + 95, monitor.GetTalkbackHPFCoefBaseAddress(block));
        EXPECT_EQ(base + 100, monitor.GetTalkbackTrimParamAddress(block));
        EXPECT_EQ(base + 104, monitor.GetPaflExtInTrimParamAddress(block));
        EXPECT_EQ(base + 82, monitor.GetGTTCounterOffsetParamAddress(block));
    }
    // Bands are five words apart inside a block: 4 * 256 + 30 * 5 = 1174.
    EXPECT_EQ(1174, monitor.GetRTABandCoefBaseAddress(4, 30));
    EXPECT_EQ(0, monitor.GetRTABandCoefBaseAddress(0, 0));
    EXPECT_EQ(5, monitor.GetRTABandCoefBaseAddress(0, 1));
}

TEST_F(FPGAOtherProcTest, SignalGeneratorListsOfTheEightGenerators)
{
    cFPGAMonitorProc monitor(&mDriver);
    for (UBYTE n = 0; n < 8; ++n)
    {
        const sSigGenParameterList* list = monitor.GetSigGenParameterList(n);
        ASSERT_NE(nullptr, list);
        const UWORD base = UWORD(n * 256);
        // Offset 84 comes last, out of numeric order, and 82 is absent because it is the GTT
        // counter offset address checked in the test above.
        const std::vector<UWORD> expected = {UWORD(base + 80), UWORD(base + 81), UWORD(base + 83),
                                             UWORD(base + 85), UWORD(base + 90), UWORD(base + 84)};
        EXPECT_EQ(expected, std::vector<UWORD>(list->mAddress, list->mAddress + 6)) << int(n);
    }
    EXPECT_EQ(nullptr, monitor.GetSigGenParameterList(8));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Signal generator 8 has no parameter list"));
}

TEST_F(FPGAOtherProcTest, MonitorUtilityCoefficientLandsInItsBlockWithLowBitsClear)
{
    cFPGAMonitorProc monitor(&mDriver);
    // The monitor's constructor has already sent its start-up data. Clearing drops it and restarts
    // the write numbering, the first field of each expected record, at 0.
    mDSP.Clear();
    monitor.SetMonitorPFLUtilityCoef(1, 0x20, 0x1234567f);
    // Only the four low bits are set here, so the word becomes 0. It must still be sent, not
    // skipped.
    monitor.SetMonitorPFLUtilityCoef(0, 0x05, 0x0000000f);
    const std::vector<sDSPWrite> expected = {
        {0, FPGA_MONITOR_PROCESSOR, DSP_WRITE_COEFFICIENT, 0x120, 0x12345670, 1},
        {1, FPGA_MONITOR_PROCESSOR, DSP_WRITE_COEFFICIENT, 0x005, 0, 1},
    };
    EXPECT_EQ(expected, mDSP.GetWrites());
}

// ---------------------------------------------------------------- delay unit

TEST_F(FPGAOtherProcTest, DelayUnitConstructionSendsNothing)
{
    cFPGADelayUnit delay(&mDriver);
    // The delay tests that count or number writes without calling Clear first depend on this.
    EXPECT_TRUE(mDSP.GetWrites().empty());
}

TEST_F(FPGAOtherProcTest, EachChannelsDelayGoesToItsAddressUpToItsLimit)
{
    cFPGADelayUnit delay(&mDriver);
    struct sCase
    {
        UWORD channel;
        UWORD address;
        ULONG limit;
    };
    // The sampled channels show three ranges: up to 95 the address equals the channel, from 96 it
    // is 32 higher (127 gives 159), and from 128 it is 64 higher (159 gives 223). The limit rises
    // from 32767 to 65535 at channel 96.
    const sCase cases[] = {
        {0, 0, 32767},     {10, 10, 32767},   {63, 63, 32767},   {64, 64, 32767},   {95, 95, 32767},
        {96, 128, 65535},  {127, 159, 65535}, {128, 192, 65535}, {136, 200, 65535}, {159, 223, 65535},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(c.address, cFPGADelayUnit::GetChannelAddress(c.channel)) << c.channel;
        mDSP.Clear();
        delay.WriteDelayAmount(c.channel, c.limit);
        // One past the limit must add no second write. For the upper channels this is 65536, which
        // would turn into 0 and pass if it were cut to 16 bits before the comparison.
        delay.WriteDelayAmount(c.channel, c.limit + 1);
        const std::vector<sDSPWrite> expected = {
            {0, FPGA_DELAY_UNIT, DSP_WRITE_COEFFICIENT, c.address, c.limit, 1}};
        EXPECT_EQ(expected, mDSP.GetWrites()) << c.channel;
    }
    // Clearing mDSP leaves mRecorder alone, so the refusals of all cases add up to one per case.
    EXPECT_EQ(int(sizeof(cases) / sizeof(cases[0])), mRecorder.Count("ERROR: Delay value too high\t"));
    // 256 is the answer for a channel that doesn't exist; it lies above 223, the address of the
    // last channel.
    EXPECT_EQ(256, cFPGADelayUnit::GetChannelAddress(160));
    EXPECT_EQ(256, cFPGADelayUnit::GetChannelAddress(0xFFFF));
}

TEST_F(FPGAOtherProcTest, RefusedDelayLeavesThePreviousLength)
{
    cFPGADelayUnit delay(&mDriver);
    delay.WriteDelayAmount(10, 1000);
    delay.WriteDelayAmount(10, 32768);
    // The value 5 is within the limit, so only the channel number can cause these two refusals.
    delay.WriteDelayAmount(160, 5);
    delay.WriteDelayAmount(0xFFFF, 5);
    EXPECT_EQ((std::vector<ULONG>{1000}), mDSP.GetValuesAt(FPGA_DELAY_UNIT, 10));
    // Counting the writes at every address also shows that the bad channels did not write
    // somewhere else, such as at 256.
    EXPECT_EQ(1u, mDSP.GetWriteCount());
    EXPECT_EQ(1, mRecorder.Count("ERROR: Delay value too high\t"));
    EXPECT_EQ(2, mRecorder.Count("ERROR: ChannelNumber out of range\t"));
}

TEST_F(FPGAOtherProcTest, SDRAMInitWritesZeroAtTheFirstConstant)
{
    cFPGADelayUnit delay(&mDriver);
    delay.StartSDRAMInitSequence();
    const std::vector<sDSPWrite> expected = {{0, FPGA_DELAY_UNIT, DSP_WRITE_CONSTANT, 0xE000, 0, 1}};
    EXPECT_EQ(expected, mDSP.GetWrites());
}
