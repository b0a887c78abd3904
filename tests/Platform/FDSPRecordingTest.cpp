// The recorder as the engine's FDSP path sees it: one write sink among
// others, installed while it lives, seeing each command, program load and
// microcode request the path would send.
#include "Common/USBManager.h"
#include "Platform/DSP/DSPWriteRecorder.h"
#include "StageBox/Core/FPGAProcessors.h"
#include "StageBox/Core/USBDriverFDSP.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const ULONGLONG kProgram[1472] = {};
} // namespace

TEST(FDSPRecording, RecorderSeesWhatTheEnginesPathWouldSend)
{
    cUSBManager manager("/dev/jv_mix_rack", "Version 1.2");
    cUSBDriverFDSP driver(&manager);
    ASSERT_FALSE(cDSPWriteRecorder::IsRecording());
    {
        cDSPWriteRecorder recorder;
        ASSERT_TRUE(cDSPWriteSink::AnyInstalled());
        const ULONG words[2] = {0xAAAA0000, 0xBBBB0000};
        driver.SetDSPCommand(FPGA_DYN_PROCESSOR, 0xe07f, words, 2);
        driver.WriteAudioProcessorMicroCode(FPGA_DYN_PROCESSOR);
        driver.LoadDSPProgramCode(FPGA_DELAY_UNIT_UPPER, kProgram);
        const std::vector<sDSPWrite> expected = {
            {0, 3, DSP_WRITE_CONSTANT, 0xe07f, 0xAAAA0000, 2},
            {0, 3, DSP_WRITE_FLAG, 0xe080, 0xBBBB0000, 2},
            {1, 3, DSP_WRITE_MICROCODE, 0xC000, 52, 1},
            {2, 5, DSP_WRITE_PROGRAM, 0x85C0, 64, 1},
        };
        EXPECT_EQ(expected, recorder.GetWrites());
    }
    // Gone with the recorder: the path is back to its one check.
    EXPECT_FALSE(cDSPWriteSink::AnyInstalled());
    const ULONG word = 1;
    driver.SetDSPCommand(FPGA_DYN_PROCESSOR, 0, &word, 1);
    cDSPWriteRecorder later;
    EXPECT_EQ(0u, later.GetWriteCount());
}
