/*
 * Drives the FPGA processor handles and checks the words they hand to the driver: addresses, word
 * formats, command grouping and refusals. A call on a handle goes through cUSBDriverFDSP, and the
 * write recorder notes it there although no device is open, so expected lists can be compared with
 * what was sent. One fixture uses a bare handle to see the base's formats alone; a parameterised
 * one runs the same flag checks on the real handles that keep flag shadows. Real handles send
 * words of their own when they are made, so the recorder is cleared after construction and before
 * the calls under test. The last fixture has no recorder and checks that nothing is stored or
 * traced.
 */
#include "Platform/DSP/DSPWriteRecorder.h"
#include "Common/USBManager.h"
#include "StageBox/Core/FPGADelayUnit.h"
#include "StageBox/Core/FPGADynProc.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/FPGAMonitorProc.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// A handle with the base's word formats and nothing of its own, so that a test sees no start-up.
class cBareProc : public cFPGAAudioProc
{
public:
    explicit cBareProc(cUSBDriverFDSP* driver) : cFPGAAudioProc(driver, FPGA_MIX_PROCESSOR) {}
    void SetFlagMemory(UBYTE flagWord, ULONG bit, bool set) override
    {
        SetShadowFlag(mShadow, 4, flagWord, bit, set);
    }
    // Makes the base's table writer reachable, so the table test sees the base's own words.
    void WriteMathsLookupTable() override { WriteMathsTable(); }
    ULONG mShadow[4] = {};
};

class FPGAAudioProcTest : public cErrorRecorderFixture
{
protected:
    // The order of these members matters: the driver takes the manager's address and the handle
    // the driver's, and destruction runs the other way round. The recorder stands before the
    // handle, so it is already listening when the handle is made.
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    cUSBDriverFDSP mDriver{&mManager};
    cDSPWriteRecorder mDSP;
    cBareProc mProc{&mDriver};
};

// Builds one expected recorder entry. The count is the length of the whole command and is repeated
// in the entry of each of its words, so a biquad gives five entries with count 5 and one command
// number.
sDSPWrite Word(ULONG command, UWORD address, ULONG value, UBYTE count = 1)
{
    return sDSPWrite{command, FPGA_MIX_PROCESSOR, DSPWriteKindOfAddress(address), address, value, count};
}
} // namespace

TEST_F(FPGAAudioProcTest, CoefficientWritesClearTheFourUnusedBits)
{
    const ULONG values[][2] = {{0x1234567f, 0x12345670}, {0x0000000f, 0}, {0xffffffff, 0xfffffff0}, {0x10, 0x10}};
    for (const auto& value : values)
    {
        // Clearing also starts the command numbers again, which is why command 0 is expected on
        // each pass.
        mDSP.Clear();
        mProc.WriteCoefficientMemory(0x0123, value[0]);
        EXPECT_EQ(std::vector<sDSPWrite>{Word(0, 0x0123, value[1])}, mDSP.GetWrites()) << std::hex << value[0];
    }
}

TEST_F(FPGAAudioProcTest, BiquadIsOneCommandOfFiveWordsWithTheStartBitInTheFirst)
{
    // The low four bits are cleared first and the start bit is set afterwards: 0x10000000 becomes
    // 0x10000001, and 0xffffffff becomes 0xfffffff1 rather than 0xfffffff0. The other four words
    // are merely masked, so 0x0000000e ends as 0.
    mProc.WriteOneBiquad(0x60, 0x10000000, 0, 0, 0, 0);
    mProc.WriteOneBiquad(0x65, 0xffffffff, 0xffffffff, 0x1234567f, 0x0000000e, 0xfffffff1);
    const std::vector<sDSPWrite> expected = {
        Word(0, 0x60, 0x10000001, 5), Word(0, 0x61, 0, 5),          Word(0, 0x62, 0, 5),
        Word(0, 0x63, 0, 5),          Word(0, 0x64, 0, 5),          Word(1, 0x65, 0xfffffff1, 5),
        Word(1, 0x66, 0xfffffff0, 5), Word(1, 0x67, 0x12345670, 5), Word(1, 0x68, 0, 5),
        Word(1, 0x69, 0xfffffff0, 5),
    };
    EXPECT_EQ(expected, mDSP.GetWrites());
}

TEST_F(FPGAAudioProcTest, ConstantsAndFlagsLandAboveTheCoefficientsUnchanged)
{
    // Constants start at 0xe000 and flags at 0xe080, so offset 0x7f is the last constant before
    // the flag words. Here the low four bits are kept, unlike in a coefficient.
    mProc.WriteConstantsMemoryAsULONG(0x3a, 0x1234567f);
    mProc.WriteConstantsMemoryAsULONG(0x7f, 5);
    mProc.WriteFlagMemory(3, 0xdeadbeef);
    mProc.WriteFlagMemory(0, 1);
    const std::vector<sDSPWrite> expected = {Word(0, 0xe03a, 0x1234567f), Word(1, 0xe07f, 5),
                                             Word(2, 0xe083, 0xdeadbeef), Word(3, 0xe080, 1)};
    EXPECT_EQ(expected, mDSP.GetWrites());
}

TEST_F(FPGAAudioProcTest, DoubleConstantsAreTruncatedTowardZeroInS3_28)
{
    struct sCase
    {
        UWORD offset;
        double x;
        ULONG word;
    };
    // One is 2^28, or 0x10000000. 7.99999999 gives 2147483645.3, cut to 0x7ffffffd. The last two
    // cases tell truncation from its neighbours: rounding down would turn -1.5 into -2, and
    // rounding to nearest would turn 1.9 into 2.
    const sCase cases[] = {
        {2, -1.0, 0xf0000000},
        {0, 1.0, 0x10000000},
        {5, 0.5, 0x08000000},
        {6, 7.99999999, 0x7ffffffd},
        {7, -1.5 / 268435456.0, 0xffffffff}, // -1.5 LSB truncates to -1
        {8, 1.9 / 268435456.0, 0x00000001},
    };
    for (const sCase& c : cases)
    {
        mDSP.Clear();
        mProc.WriteConstantsMemoryAsDouble(c.offset, c.x);
        EXPECT_EQ(std::vector<sDSPWrite>{Word(0, UWORD(0xe000 + c.offset), c.word)}, mDSP.GetWrites()) << c.x;
    }
}

TEST_F(FPGAAudioProcTest, DoubleConstantBeyondAnyWordIsRefused)
{
    // Not a number, too large and infinite: each is dropped with one trace line, and no word is
    // sent in its place.
    mProc.WriteConstantsMemoryAsDouble(1, std::numeric_limits<double>::quiet_NaN());
    mProc.WriteConstantsMemoryAsDouble(1, 1e12);
    mProc.WriteConstantsMemoryAsDouble(1, -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(mDSP.GetWrites().empty());
    EXPECT_EQ(3, mRecorder.Count("out of range"));
}

TEST_F(FPGAAudioProcTest, MathsTableHoldsTheLogarithmsOfPowersOfTwo)
{
    mProc.WriteMathsLookupTable();
    const std::vector<sDSPWrite> writes = mDSP.GetWrites();
    ASSERT_EQ(32u, writes.size());
    for (UBYTE i = 0; i < 32; ++i)
    {
        // Entry i is ln(2^i) / 16 in S3.28. The division keeps the table in range: ln(2^31) is
        // about 21.5, beyond the format's limit of 8, but a sixteenth of it is 1.34. Entry 1 is
        // 0x00b17217 before its low four bits are cleared, hence the tolerance of 16.
        const double expected = i * 0.6931471805599453 / 16.0 * 268435456.0;
        EXPECT_EQ(UWORD(0xe100 + i), writes[i].mAddress);
        EXPECT_EQ(DSP_WRITE_MATHS_TABLE, writes[i].mKind);
        EXPECT_EQ(0u, writes[i].mValue & 0xF);
        EXPECT_NEAR(expected, double(writes[i].mValue), 16.0) << int(i);
    }
    EXPECT_EQ(0u, writes[0].mValue);
    EXPECT_EQ(0x00b17210u, writes[1].mValue);
    EXPECT_EQ(0x157cd0e0u, writes[31].mValue);
}

// The flag handles of the three processors that keep shadows, with their shadow sizes.
struct sFlagHandleCase
{
    const char* name;
    // The size of the shadow in words, so the highest valid flag word is one less.
    UBYTE flagWords;
    std::unique_ptr<cFPGAAudioProc> (*make)(cUSBDriverFDSP*);
};

// GoogleTest finds this through the parameter's namespace and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const sFlagHandleCase& handle, std::ostream* stream)
{
    *stream << handle.name;
}

class FPGAFlagShadowTest : public FPGAAudioProcTest, public ::testing::WithParamInterface<sFlagHandleCase>
{
};

TEST_P(FPGAFlagShadowTest, SetFlagMemoryChangesOneBitAndWritesTheWholeWord)
{
    const std::unique_ptr<cFPGAAudioProc> handle = GetParam().make(&mDriver);
    const UBYTE processor = handle->GetProcessorIdentity();
    const UBYTE last = UBYTE(GetParam().flagWords - 1);
    mDSP.Clear();

    handle->SetFlagMemory(3, 33, true); // bit 33 is bit 1
    handle->SetFlagMemory(3, 0, true);
    handle->SetFlagMemory(3, 1, false);
    handle->SetFlagMemory(4, 31, true);
    handle->SetFlagMemory(last, 7, true);
    // The three writes to word 3 show the shadow at work: bit 1 gives 0x2, adding bit 0 gives 0x3,
    // clearing bit 1 leaves 0x1. These values also need the words used here to be zero in the
    // shadow after the handle's start-up.
    EXPECT_EQ((std::vector<ULONG>{0x2, 0x3, 0x1}), mDSP.GetValuesAt(processor, 0xe083));
    EXPECT_EQ((std::vector<ULONG>{0x80000000}), mDSP.GetValuesAt(processor, 0xe084));
    EXPECT_EQ((std::vector<ULONG>{0x80}), mDSP.GetValuesAt(processor, UWORD(0xe080 + last)));
    EXPECT_TRUE(mRecorder.Take().empty());
}

TEST_P(FPGAFlagShadowTest, FlagWordBeyondTheShadowIsRefused)
{
    const std::unique_ptr<cFPGAAudioProc> handle = GetParam().make(&mDriver);
    mDSP.Clear();
    // The first index past the shadow, then the largest a UBYTE can hold.
    handle->SetFlagMemory(GetParam().flagWords, 0, true);
    handle->SetFlagMemory(255, 0, true);
    EXPECT_TRUE(mDSP.GetWrites().empty());
    EXPECT_EQ(2, mRecorder.Count("out of range"));
}

INSTANTIATE_TEST_SUITE_P(
    Handles, FPGAFlagShadowTest,
    ::testing::Values(
        sFlagHandleCase{"Input", 96,
                        [](cUSBDriverFDSP* d) -> std::unique_ptr<cFPGAAudioProc> {
                            return std::make_unique<cFPGAInputProc>(d);
                        }},
        sFlagHandleCase{"Mix", 56,
                        [](cUSBDriverFDSP* d) -> std::unique_ptr<cFPGAAudioProc> {
                            return std::make_unique<cFPGAMixProc>(d);
                        }},
        sFlagHandleCase{"Dynamics", 32,
                        [](cUSBDriverFDSP* d) -> std::unique_ptr<cFPGAAudioProc> {
                            return std::make_unique<cFPGADynProc>(d);
                        }}),
    [](const ::testing::TestParamInfo<sFlagHandleCase>& info) { return std::string(info.param.name); });

TEST_F(FPGAAudioProcTest, MonitorProcessorAcceptsFlagsAndMathsTableAndWritesNothing)
{
    cFPGAMonitorProc monitor(&mDriver);
    mDSP.Clear();
    monitor.SetFlagMemory(3, 1, true);
    monitor.WriteMathsLookupTable();
    EXPECT_TRUE(mDSP.GetWrites().empty());
    EXPECT_TRUE(mRecorder.Take().empty());
}

// Offline no device is open: the handles start up, write and load as on a console, the driver keeps
// none of it and nothing is traced.
class FPGAHandlesOfflineTest : public cErrorRecorderFixture
{
};

TEST_F(FPGAHandlesOfflineTest, WithoutADeviceEveryCommandIsDroppedSilently)
{
    cUSBManager manager{"/dev/jv_mix_rack", "Version 1.2"};
    cUSBDriverFDSP driver{&manager};
    {
        cFPGAInputProc input(&driver);
        cFPGAMixProc mix(&driver);
        cFPGADynProc dynamics(&driver);
        cFPGAMonitorProc monitor(&driver);
        cFPGADelayUnit delay(&driver);
        cFPGAMixer mixer(&driver);
        input.SetFlagMemory(3, 1, true);
        input.WriteOneBiquad(0x60, 0x10000000, 0, 0, 0, 0);
        mix.SetMixDirectOutCoefficient(4, 0x1000);
        delay.WriteDelayAmount(10, 100);
        mixer.SetInputMixCoefficient(0, 0, 1, INPUT_MIX_SEND_SOURCE_0);
        mixer.SetListenOn(0, LISTEN_SOURCE_INPUT);
    }
    // The handles are gone by now, so the counts cover their whole life, from start-up to
    // destruction.
    for (UBYTE processor = 0; processor < FPGA_NUMBER_OF_PROCESSORS; ++processor)
    {
        EXPECT_EQ(0, driver.GetCommandBuffer(eFPGAProcessors(processor)).TotalCommands()) << int(processor);
    }
    EXPECT_TRUE(mRecorder.Take().empty());
}
