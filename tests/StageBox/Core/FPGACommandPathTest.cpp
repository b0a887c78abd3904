/*
 * Follows DSP commands, microcode and program code from cUSBDriverFDSP to the board, and checks
 * each stage on the way. Commands go into one ring per processor and are taken out later, in
 * transactions, by CheckDSPCommandBuffers; microcode and programs skip the rings and are written
 * as requests at once. One fixture has no device, so commands reach a recorder at most and are
 * then dropped. The other puts the manager on a fake stream, which keeps the written bytes and
 * supplies queued replies for the program read-back. Tests without a fixture cover the ring's
 * index arithmetic and the byte layout of the requests.
 */
#include "Platform/DSP/DSPWriteRecorder.h"
#include "Common/USBManager.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "tests/Support/FakeDeviceStream.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The path with no device behind it: a command is passed to a recorder if one is alive and is not
// stored in a ring. The manager must be declared first, because the driver registers with it and
// leaves it again on destruction.
class FDSPCommandPathTest : public cErrorRecorderFixture
{
protected:
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    cUSBDriverFDSP mDriver{&mManager};
};

// Widens the bytes to int, so that a mismatch is printed as numbers and the expected lists can
// hold computed int values.
std::vector<int> Bytes(const UBYTE* data, size_t count)
{
    return std::vector<int>(data, data + count);
}

// 1472 words is the length of the delay unit's program, the longest one loaded here, so the array
// serves for any processor. The words after the first two are zero. The top 16 bits of the first
// two are set so that a request that failed to drop them would show.
const ULONGLONG kCode[1472] = {0x0123456789ABCDEFull, 0xFFFF000000000001ull};

// A program whose every word differs, with bits above 47 that must not reach the processor.
struct sDistinctProgram
{
    sDistinctProgram()
    {
        for (size_t i = 0; i < 1472; ++i)
        {
            // The index goes in twice, from bit 24 up and in the low bits, so a swapped or
            // repeated word is noticed. Word 1 is 0xABCD0000015A0001, of which the bytes 00 00 01
            // 5A 00 01 are to be sent. The largest index, 0x5BF, reaches neither the 0x5A nor the
            // top 16 bits.
            mWords[i] = 0xABCD000000000000ull | (ULONGLONG(i) << 24) | (0x5A0000ull + i);
        }
    }
    ULONGLONG mWords[1472];
};

// The FDSP path with its manager on a stand-in board.
class FDSPBoardTest : public cErrorRecorderFixture
{
protected:
    // The reply of a read-back chunk: each word's low six bytes at 9i + 5.
    static tBytes ReadBackReply(const ULONGLONG* words, UWORD count)
    {
        // The two extra bytes are needed because the last word ends at 9 * (count - 1) + 10, which
        // is index 9 * count + 1.
        tBytes reply(size_t(9) * count + 2, 0);
        for (UWORD i = 0; i < count; ++i)
        {
            for (int byte = 0; byte < 6; ++byte)
            {
                // Highest byte first: byte 0 is bits 40 to 47. Word 1 therefore fills reply bytes
                // 14 to 19.
                reply[9 * size_t(i) + 5 + size_t(byte)] = UBYTE(words[i] >> (8 * (5 - byte)));
            }
        }
        return reply;
    }
    // The reverse of the request builder: skips the 14 header bytes and joins six bytes at a time,
    // highest first, into words of 48 bits.
    static std::vector<ULONGLONG> ProgramWordsOf(const tBytes& request)
    {
        std::vector<ULONGLONG> words;
        for (size_t at = 14; at + 6 <= request.size(); at += 6)
        {
            ULONGLONG word = 0;
            for (size_t byte = 0; byte < 6; ++byte)
            {
                word = (word << 8) | request[at + byte];
            }
            words.push_back(word);
        }
        return words;
    }

    // The board stands first because the manager is given its file; it is also destroyed last,
    // after the driver and manager that use it.
    cFakeDeviceStream mBoard;
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2", mBoard.File()};
    cUSBDriverFDSP mDriver{&mManager};
    sDistinctProgram mProgram;
};
} // namespace

TEST_F(FDSPCommandPathTest, WithNoDeviceAndNoRecorderEveryWriteIsDroppedSilently)
{
    // A recorder still alive would take the commands, and the test would then say nothing about
    // the path without one.
    ASSERT_FALSE(cDSPWriteRecorder::IsRecording());
    cFPGAInputProc input(&mDriver);
    const ULONG words[6] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 100; ++i)
    {
        // Processor 0 to 7 and 1 to 6 words are all acceptable, so the silence checked at the end
        // comes from the missing device and not from a refusal, which would leave a trace.
        mDriver.SetDSPCommand(eFPGAProcessors(i % 8), UWORD(i), words, UBYTE(1 + i % 6));
        input.WriteCoefficientMemory(UWORD(i), ULONG(i));
    }
    for (UBYTE processor = 0; processor < FPGA_NUMBER_OF_PROCESSORS; ++processor)
    {
        EXPECT_EQ(0, mDriver.GetCommandBuffer(eFPGAProcessors(processor)).TotalCommands()) << int(processor);
    }
    EXPECT_FALSE(mDriver.CheckDSPCommandBuffers());
    // Without a device the check reports success, so a start without hardware is not held up by a
    // failed comparison.
    EXPECT_TRUE(mDriver.CheckDSPProgramCode(FPGA_DELAY_UNIT, kCode));
    EXPECT_TRUE(mDriver.CheckDSPProgramCode(FPGA_INPUT_PROCESSOR, nullptr)); // no device: nothing is compared
    EXPECT_TRUE(mRecorder.Take().empty());
}

TEST_F(FDSPCommandPathTest, RecorderSeesEachCommandAsTheHandlesSendIt)
{
    cDSPWriteRecorder recorder;
    const ULONG words[3] = {0x10, 0x20, 0x30};
    mDriver.SetDSPCommand(FPGA_MONITOR_PROCESSOR, 0x0040, words, 3);
    mDriver.SetDSPCommand(FPGA_FX_CHANNEL_PROCESSOR, 0xe081, words, 1);
    // A command is recorded word by word: the address rises by one, while the command number and
    // the count of 3 stay the same. The numbering runs on across processors, so the second command
    // is 1 although it goes elsewhere.
    const std::vector<sDSPWrite> expected = {
        {0, 6, DSP_WRITE_COEFFICIENT, 0x40, 0x10, 3},
        {0, 6, DSP_WRITE_COEFFICIENT, 0x41, 0x20, 3},
        {0, 6, DSP_WRITE_COEFFICIENT, 0x42, 0x30, 3},
        {1, 7, DSP_WRITE_FLAG, 0xe081, 0x10, 1},
    };
    EXPECT_EQ(expected, recorder.GetWrites());
    // Recorded, still not stored: there is no device.
    EXPECT_EQ(0, mDriver.GetCommandBuffer(FPGA_MONITOR_PROCESSOR).TotalCommands());
}

TEST_F(FDSPCommandPathTest, OfflineDriverTakesNoCommandUntilBackOnline)
{
    cDSPWriteRecorder recorder;
    const ULONG word = 7;
    // Going offline has two steps. IsEnabled turns false at once and stops new commands, but
    // GetOffline turns true only after CheckDSPCommandBuffers has found the rings empty. Coming
    // back online undoes both at once.
    mDriver.SetOffline(true);
    EXPECT_FALSE(mDriver.IsEnabled());
    // The refusal comes before the recorder, unlike the drop for want of a device, which the
    // recorder still sees.
    mDriver.SetDSPCommand(FPGA_INPUT_PROCESSOR, 1, &word, 1);
    EXPECT_TRUE(recorder.GetWrites().empty());

    // With the rings drained the driver marks itself offline for the start cycles.
    EXPECT_FALSE(mDriver.GetOffline());
    EXPECT_FALSE(mDriver.CheckDSPCommandBuffers());
    EXPECT_TRUE(mDriver.GetOffline());

    mDriver.SetOffline(false);
    EXPECT_TRUE(mDriver.IsEnabled());
    EXPECT_FALSE(mDriver.GetOffline());
    mDriver.SetDSPCommand(FPGA_INPUT_PROCESSOR, 1, &word, 1);
    // One write, not two: the command refused while offline is not kept and sent later.
    EXPECT_EQ(1u, recorder.GetWriteCount());

    // The manager's hardware-offline switch reaches the driver the same way.
    mManager.SetHardwareOffline(true);
    EXPECT_FALSE(mDriver.IsEnabled());
    mManager.SetHardwareOffline(false);
    EXPECT_TRUE(mDriver.IsEnabled());
}

// With no device the commands are dropped before any ring: no ring makes its records, which would
// be five megabytes for the eight.
TEST_F(FDSPCommandPathTest, RingsWithNoDeviceBehindThemMakeNoRecords)
{
    const ULONG words[2] = {1, 2};
    for (UBYTE processor = 0; processor < FPGA_NUMBER_OF_PROCESSORS; ++processor)
    {
        mDriver.SetDSPCommand(eFPGAProcessors(processor), 0x40, words, 2);
    }
    EXPECT_FALSE(mDriver.CheckDSPCommandBuffers());
    for (UBYTE processor = 0; processor < FPGA_NUMBER_OF_PROCESSORS; ++processor)
    {
        const cUSBDriverFDSP::cFDSPCommandBuffer& ring = mDriver.GetCommandBuffer(eFPGAProcessors(processor));
        EXPECT_FALSE(ring.HoldsRecords()) << int(processor);
        // The capacity is known from the start, even though the ring has not yet made any records.
        EXPECT_EQ(kFDSPProcessorConstants[processor].mRingCapacity, ring.GetCapacity()) << int(processor);
        EXPECT_FALSE(ring.BufferNotEmpty()) << int(processor);
    }
}

TEST_F(FDSPCommandPathTest, CommandsThatWouldOverrunARingRecordAreRefused)
{
    cDSPWriteRecorder recorder;
    const ULONG words[7] = {};
    // Three refusals: the first processor number past the last, one word more than the six a
    // record holds, and no data. All come before the recorder. The last two share the start of
    // their trace, hence the count of 2.
    mDriver.SetDSPCommand(eFPGAProcessors(8), 0, words, 1);
    mDriver.SetDSPCommand(FPGA_MIXER, 0, words, 7);
    mDriver.SetDSPCommand(FPGA_MIXER, 0, nullptr, 1);
    EXPECT_TRUE(recorder.GetWrites().empty());
    EXPECT_EQ(1, mRecorder.Count("ERROR: Unhandled FPGAProcessor = 8\t"));
    EXPECT_EQ(2, mRecorder.Count("ERROR: FDSP command of"));
}

TEST_F(FDSPCommandPathTest, DriverRegistersWithItsManagerAndLeavesWhenDeleted)
{
    ASSERT_EQ(1, mManager.GetDriverCount());
    const sUSBDriverEntry entry = mManager.GetDriverEntry(0);
    EXPECT_EQ(&mDriver, entry.mDriver);
    EXPECT_EQ(16, entry.mPriority);
    EXPECT_EQ(0, entry.mKickPeriod);
    EXPECT_EQ(USB_DRIVER_FDSP, entry.mIdentifier);
    {
        // A second driver on the same manager gets its own entry. The manager holds the driver's
        // plain address, so the entry has to go when the driver does, or it would point to a dead
        // object.
        cUSBDriverFDSP second(&mManager);
        EXPECT_EQ(2, mManager.GetDriverCount());
        EXPECT_FALSE(second.USBSetup());
    }
    EXPECT_EQ(1, mManager.GetDriverCount());
}

// ---------------------------------------------------------------- rings

TEST(FDSPCommandBuffer, CountsCommandsAcrossTheWrap)
{
    cUSBDriverFDSP::cFDSPCommandBuffer ring(FPGA_DELAY_UNIT, 512);
    const ULONG word = 1;
    // Moves both indices on to 510 by storing and taking in turn, so that the ring is empty again
    // but close to its end.
    for (int i = 0; i < 510; ++i)
    {
        ring.SetFDSPCommand(UWORD(i), &word, 1);
        ring.OutFDSPCommandSent();
    }
    EXPECT_FALSE(ring.BufferNotEmpty());
    EXPECT_EQ(0, ring.TotalCommands());
    ring.SetFDSPCommand(0x10, &word, 1);
    ring.SetFDSPCommand(0x11, &word, 1);
    EXPECT_EQ(1, ring.SetFDSPCommand(0x12, &word, 1)); // the write index wraps to 1
    // The commands lie in records 510, 511 and 0. With the write index at 1 and the read index at
    // 510, the difference is negative and has to be corrected by the capacity: 1 - 510 + 512 = 3.
    EXPECT_EQ(3, ring.TotalCommands());
    EXPECT_EQ(0x10, ring.GetOutFDSPCommand().mAddress);
    ring.OutFDSPCommandSent();
    EXPECT_EQ(2, ring.TotalCommands());
}

TEST(FDSPCommandBuffer, StoresAWholeCommandAndRefusesOneTooLong)
{
    cErrorRecorder errors;
    // There is no fixture here to catch the traces, so a local recorder is installed as the
    // logger. It has to be taken out again before it goes out of scope.
    cEventLoggerInterface::SetInstance(&errors);
    cUSBDriverFDSP::cFDSPCommandBuffer ring(FPGA_MIXER, 4);
    const ULONG words[7] = {1, 2, 3, 4, 5, 6, 7};
    ring.SetFDSPCommand(0x100, words, 6);
    // The write index is returned unchanged at 1: the long command is refused whole, not cut to
    // six words.
    EXPECT_EQ(1, ring.SetFDSPCommand(0x200, words, 7));
    cEventLoggerInterface::SetInstance(nullptr);

    EXPECT_EQ(1, ring.TotalCommands());
    const cUSBDriverFDSP::sFDSPCommand& command = ring.GetOutFDSPCommand();
    EXPECT_EQ(0x100, command.mAddress);
    EXPECT_EQ(6, command.mCount);
    EXPECT_EQ((std::vector<ULONG>{1, 2, 3, 4, 5, 6}), std::vector<ULONG>(command.mData, command.mData + 6));
    EXPECT_EQ(1, errors.Count("FDSP command of 7 words refused"));
}

// ---------------------------------------------------------------- microcode and programs

TEST_F(FDSPCommandPathTest, MicroCodeGoesOnlyToTheAudioProcessors)
{
    cDSPWriteRecorder recorder;
    for (UBYTE processor : {1, 2, 3, 6, 7})
    {
        mDriver.WriteAudioProcessorMicroCode(eFPGAProcessors(processor));
    }
    // Both delay unit numbers, the mixer, which has a call of its own below, and a number past the
    // last processor. Each is refused with a trace and no entry, so the command numbers expected
    // below have no gaps.
    for (UBYTE processor : {4, 5, 0, 8})
    {
        mDriver.WriteAudioProcessorMicroCode(eFPGAProcessors(processor));
        EXPECT_EQ(1, mRecorder.Count("ERROR: Unhandled Audio FPGAProcessor = " + std::to_string(processor) + "\t"));
    }
    mDriver.WriteMixerMicroCode();
    // A microcode load is one entry, whatever its length, with the length in bytes as its value:
    // 52 is the 66 byte request without its 14 byte header, and 5 is the mixer's 19 without it.
    const std::vector<sDSPWrite> expected = {
        {0, 1, DSP_WRITE_MICROCODE, 0xC000, 52, 1}, {1, 2, DSP_WRITE_MICROCODE, 0xC000, 52, 1},
        {2, 3, DSP_WRITE_MICROCODE, 0xC000, 52, 1}, {3, 6, DSP_WRITE_MICROCODE, 0xC000, 52, 1},
        {4, 7, DSP_WRITE_MICROCODE, 0xC000, 52, 1}, {5, 0, DSP_WRITE_MICROCODE, 0xC000, 5, 1},
    };
    EXPECT_EQ(expected, recorder.GetWrites());
}

TEST_F(FDSPCommandPathTest, ProgramsLoadInChunksOfAtMostEightyFourWords)
{
    struct sCase
    {
        UBYTE processor;
        size_t chunks;
        UWORD lastAddress;
        ULONG lastWords;
    };
    // The mixer's 1024 words are 12 chunks of 84 and one of 16; the delay unit's 1472 are 17 of 84
    // and one of 44; processors with 512 words need 6 of 84 and one of 8. The 64 words of
    // processor 5 start at 0x85C0, which is 0x8000 + 1472, right behind the delay unit's program.
    const sCase cases[] = {
        {0, 13, 0x8000 + 12 * 84, 16}, {1, 7, 0x81F8, 8},          {2, 7, 0x81F8, 8}, {3, 7, 0x81F8, 8},
        {4, 18, 0x8000 + 17 * 84, 44}, {5, 1, 0x85C0, 64},        {6, 7, 0x81F8, 8}, {7, 7, 0x81F8, 8},
    };
    for (const sCase& c : cases)
    {
        // A new recorder for each processor, so that it holds the chunks of this load alone.
        cDSPWriteRecorder recorder;
        mDriver.LoadDSPProgramCode(eFPGAProcessors(c.processor), kCode);
        const std::vector<sDSPWrite> chunks = recorder.GetWrites();
        ASSERT_EQ(c.chunks, chunks.size()) << int(c.processor);
        ULONG words = 0;
        for (size_t i = 0; i < chunks.size(); ++i)
        {
            EXPECT_EQ(DSP_WRITE_PROGRAM, chunks[i].mKind);
            EXPECT_EQ(c.processor, chunks[i].mProcessor);
            // The address counts words, not bytes, so a chunk starts as far behind the program
            // start as words have been sent. A chunk's recorded value is its number of words.
            EXPECT_EQ(UWORD(kFDSPProcessorConstants[c.processor].mProgramStart + words), chunks[i].mAddress);
            EXPECT_EQ(i + 1 < chunks.size() ? 84u : c.lastWords, chunks[i].mValue);
            words += chunks[i].mValue;
        }
        EXPECT_EQ(kFDSPProcessorConstants[c.processor].mProgramWords, words);
        EXPECT_EQ(c.lastAddress, chunks.back().mAddress);
    }
    EXPECT_TRUE(mRecorder.Take().empty());
}

TEST_F(FDSPCommandPathTest, ProgramLoadWithoutCodeOrProcessorIsTracedAndLoadsNothing)
{
    cDSPWriteRecorder recorder;
    mDriver.LoadDSPProgramCode(eFPGAProcessors(8), kCode);
    mDriver.LoadDSPProgramCode(FPGA_INPUT_PROCESSOR, nullptr);
    EXPECT_TRUE(recorder.GetWrites().empty());
    EXPECT_EQ(1, mRecorder.Count("ERROR: Unhandled FPGAProcessor = 8\t"));
    EXPECT_EQ(1, mRecorder.Count(
                     "ERROR: Pointer to the program code for the mixer must be passed into LoadDSPProgramCode\t"));
}

TEST_F(FDSPCommandPathTest, TransactionOfAnEmptyOrUnhandledRingTakesNothing)
{
    // This ring is empty and is still traced, so the processor is checked before the ring's
    // content.
    mDriver.SendAtomicTransaction(FPGA_DELAY_UNIT_UPPER);
    mDriver.SendAtomicTransaction(eFPGAProcessors(9));
    mDriver.SendAtomicTransaction(FPGA_MIXER);
    EXPECT_EQ(1, mRecorder.Count("ERROR: Unhandled command buffer, FPGAProcessor =  5\t"));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Unhandled command buffer, FPGAProcessor =  9\t"));
    EXPECT_EQ(0, mDriver.GetCommandBuffer(FPGA_MIXER).TotalCommands());
}

// ---------------------------------------------------------------- request layouts

TEST(FDSPRequests, ProgramLoadRequestCarriesTheLowSixBytesOfEachWord)
{
    UBYTE request[6 * 84 + 14];
    // 14 header bytes and 84 words of 6 bytes make 518. The first two bytes carry that length,
    // 0x0206, and bytes 5 and 6 the length less 10, 0x01FC. The address stands in bytes 12 and 13,
    // high byte first, and the program words follow with their top 16 bits dropped.
    EXPECT_EQ(518, cUSBDriverFDSP::BuildProgramLoadRequest(FPGA_INPUT_PROCESSOR, 0x8000, kCode, 84, request));
    EXPECT_EQ((std::vector<int>{0x02, 0x06, 0x02, 0x00, 0x00, 0x01, 0xFC, 0x3E, 0x01, 0x00, 0x75, 0x00, 0x80, 0x00,
                                0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}),
              Bytes(request, 26));

    // The last chunk of a 512 word program: 8 words behind the first 504, giving 14 + 48 = 62
    // bytes. Byte 1 is 0x3E here because of that length; the 0x3E in byte 7 is the same in
    // requests of other lengths.
    EXPECT_EQ(62, cUSBDriverFDSP::BuildProgramLoadRequest(FPGA_INPUT_PROCESSOR, 0x81F8, kCode + 504, 8, request));
    EXPECT_EQ((std::vector<int>{0x00, 0x3E, 0x02, 0x00, 0x00, 0x00, 0x34, 0x3E, 0x01, 0x00, 0x75, 0x00, 0x81, 0xF8}),
              Bytes(request, 14));

    // The FX channel processor shares the mixer's select byte and differs in the second byte.
    cUSBDriverFDSP::BuildProgramLoadRequest(FPGA_FX_CHANNEL_PROCESSOR, 0x8000, kCode, 1, request);
    EXPECT_EQ((std::vector<int>{0x15, 0xFF}), Bytes(request + 10, 2));
    cUSBDriverFDSP::BuildProgramLoadRequest(FPGA_MIXER, 0x8000, kCode, 1, request);
    EXPECT_EQ((std::vector<int>{0x15, 0x00}), Bytes(request + 10, 2));
}

TEST(FDSPRequests, ReadBackRequestAndReply)
{
    UBYTE request[9 * 56 + 16];
    // 14 header bytes and 506 zero bytes, as many as the reply for 56 words has: 9 * 56 + 2. The
    // length is 520, or 0x0208, and the length less 10 is 510, or 0x01FE.
    EXPECT_EQ(520, cUSBDriverFDSP::BuildReadBackRequest(0x85C0, 56, request));
    EXPECT_EQ((std::vector<int>{0x02, 0x08, 0x02, 0x00, 0x00, 0x01, 0xFE, 0x3E, 0x00, 0x00, 0x54, 0x00, 0x85, 0xC0}),
              Bytes(request, 14));
    EXPECT_EQ(std::vector<int>(9 * 56 + 2, 0), Bytes(request + 14, 9 * 56 + 2));

    UBYTE reply[9 * 2 + 2] = {};
    const UBYTE second[6] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    // Word 1 begins at 9 * 1 + 5 = 14. Word 0 stays zero, so reading from a wrong offset would
    // show in one of the two results.
    std::copy(second, second + 6, reply + 9 + 5);
    EXPECT_EQ(0ull, cUSBDriverFDSP::ReadBackReplyWord(reply, 0));
    EXPECT_EQ(0x123456789ABCull, cUSBDriverFDSP::ReadBackReplyWord(reply, 1));
}

TEST(FDSPRequests, MicroCodeRequests)
{
    // Sized for the longer request of an audio processor, 66 bytes; the mixer's fills 19 of them.
    UBYTE request[66];
    EXPECT_EQ(19, cUSBDriverFDSP::BuildMixerMicroCodeRequest(request));
    EXPECT_EQ((std::vector<int>{0x00, 0x13, 0x02, 0x00, 0x00, 0x00, 0x09, 0x3E, 0x01, 0x00, 0x01, 0x00, 0xC0, 0x00}),
              Bytes(request, 14));
    struct sCase
    {
        eFPGAProcessors processor;
        int select;
        int second;
    };
    // The select byte is not the one of a program load: the input processor has 0x65 here and 0x75
    // there, the FX channel processor 0x05 and 0x15. The FX channel processor again has 0xFF in
    // the byte after it.
    for (const sCase& c : {sCase{FPGA_INPUT_PROCESSOR, 0x65, 0}, sCase{FPGA_MIX_PROCESSOR, 0x85, 0},
                           sCase{FPGA_DYN_PROCESSOR, 0xA5, 0}, sCase{FPGA_MONITOR_PROCESSOR, 0xC5, 0},
                           sCase{FPGA_FX_CHANNEL_PROCESSOR, 0x05, 0xFF}})
    {
        EXPECT_EQ(66, cUSBDriverFDSP::BuildAudioProcessorMicroCodeRequest(c.processor, request));
        EXPECT_EQ((std::vector<int>{0x00, 0x42, 0x02, 0x00, 0x00, 0x00, 0x38, 0x3E, 0x01, 0x00, c.select, c.second,
                                    0xC0, 0x00}),
                  Bytes(request, 14))
            << int(c.processor);
    }
}

// ---------------------------------------------------------------- on a stand-in board

TEST_F(FDSPBoardTest, CommandsAreStoredWholeAndTakenInTransactionsOfAbout482Bytes)
{
    struct sCase
    {
        UBYTE words;
        int commands;
        // The commands left after each check. With one word a command is 6 bytes: 80 make 480, so
        // the 81st still goes and 19 of 100 stay. With five words it is 30 bytes: the 17th passes
        // the limit and 3 of 20 stay. With six words it is 36 bytes: 14 go at a time, so 30 become
        // 16, 2 and 0.
        std::vector<int> leftAfterEachCheck;
    };
    // 6 bytes a word; the command that passes 482 bytes still goes.
    const sCase cases[] = {
        {1, 100, {19, 0}},
        {5, 20, {3, 0}},
        {6, 30, {16, 2, 0}},
    };
    const ULONG words[6] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    for (const sCase& c : cases)
    {
        for (int i = 0; i < c.commands; ++i)
        {
            mDriver.SetDSPCommand(FPGA_MIX_PROCESSOR, UWORD(0x100 + i), words, c.words);
        }
        const cUSBDriverFDSP::cFDSPCommandBuffer& ring = mDriver.GetCommandBuffer(FPGA_MIX_PROCESSOR);
        ASSERT_EQ(c.commands, ring.TotalCommands()) << int(c.words);
        EXPECT_EQ(0x100, ring.GetOutFDSPCommand().mAddress);
        EXPECT_EQ(c.words, ring.GetOutFDSPCommand().mCount);
        EXPECT_EQ(std::vector<ULONG>(words, words + c.words),
                  std::vector<ULONG>(ring.GetOutFDSPCommand().mData, ring.GetOutFDSPCommand().mData + c.words));
        for (int left : c.leftAfterEachCheck)
        {
            EXPECT_TRUE(mDriver.CheckDSPCommandBuffers());
            EXPECT_EQ(left, ring.TotalCommands()) << int(c.words);
        }
        // Nothing is left to take, so the result is false. The next case uses the same ring and
        // counts on finding it empty.
        EXPECT_FALSE(mDriver.CheckDSPCommandBuffers());
    }
    // Taken transactions are consumed, not written: the board has seen nothing.
    EXPECT_TRUE(mBoard.Written().empty());
    EXPECT_TRUE(mRecorder.Take().empty());
}

// A ring makes its records with the first command stored in it, and only that ring does; the
// command then reads back whole, as from a ring made at once.
TEST_F(FDSPBoardTest, OnlyARingThatIsStoredInMakesItsRecords)
{
    EXPECT_FALSE(mDriver.GetCommandBuffer(FPGA_MONITOR_PROCESSOR).HoldsRecords());
    const ULONG words[3] = {0x10, 0x20, 0x30};
    mDriver.SetDSPCommand(FPGA_MONITOR_PROCESSOR, 0x0040, words, 3);
    for (UBYTE processor = 0; processor < FPGA_NUMBER_OF_PROCESSORS; ++processor)
    {
        // True for the monitor processor and false for the other seven.
        EXPECT_EQ(processor == FPGA_MONITOR_PROCESSOR,
                  mDriver.GetCommandBuffer(eFPGAProcessors(processor)).HoldsRecords())
            << int(processor);
    }
    const cUSBDriverFDSP::cFDSPCommandBuffer& ring = mDriver.GetCommandBuffer(FPGA_MONITOR_PROCESSOR);
    ASSERT_EQ(1, ring.TotalCommands());
    EXPECT_EQ(0x0040, ring.GetOutFDSPCommand().mAddress);
    EXPECT_EQ(3, ring.GetOutFDSPCommand().mCount);
    EXPECT_EQ((std::vector<ULONG>{0x10, 0x20, 0x30}),
              std::vector<ULONG>(ring.GetOutFDSPCommand().mData, ring.GetOutFDSPCommand().mData + 3));
    EXPECT_TRUE(mDriver.CheckDSPCommandBuffers());
    EXPECT_EQ(0, ring.TotalCommands());
}

TEST_F(FDSPBoardTest, FullRingRefusesTheCommandWithATraceAndTakesMoreOnceDrained)
{
    const ULONG word = 1;
    // Fills the ring to its limit of 511 without a trace. The addresses count from 0, so the
    // oldest command can be told from the refused one at 0x7777.
    for (int i = 0; i < 511; ++i)
    {
        mDriver.SetDSPCommand(FPGA_DELAY_UNIT, UWORD(i), &word, 1);
    }
    const cUSBDriverFDSP::cFDSPCommandBuffer& ring = mDriver.GetCommandBuffer(FPGA_DELAY_UNIT);
    ASSERT_EQ(511, ring.TotalCommands());
    EXPECT_TRUE(mRecorder.Take().empty());

    mDriver.SetDSPCommand(FPGA_DELAY_UNIT, 0x7777, &word, 1);
    EXPECT_EQ(1, mRecorder.Count("ERROR: FDSP command buffer full with 511 commands, FPGAProcessor = 4\t"));
    EXPECT_EQ(511, ring.TotalCommands());
    EXPECT_EQ(0, ring.GetOutFDSPCommand().mAddress); // the oldest command is still first

    ASSERT_TRUE(mDriver.CheckDSPCommandBuffers());
    // One transaction takes 81 commands of one word, leaving 430. The next command then fits and
    // makes it 431.
    EXPECT_EQ(511 - 81, ring.TotalCommands());
    mDriver.SetDSPCommand(FPGA_DELAY_UNIT, 0x7777, &word, 1);
    EXPECT_EQ(511 - 80, ring.TotalCommands());
}

TEST_F(FDSPBoardTest, RingOfTheUpperDelayProgramIsReportedAndLeftAlone)
{
    const ULONG word = 1;
    mDriver.SetDSPCommand(FPGA_DELAY_UNIT_UPPER, 0x10, &word, 1);
    mDriver.SetDSPCommand(FPGA_INPUT_PROCESSOR, 0x10, &word, 1);
    // True because of the input processor's command. The upper delay program has a ring that
    // stores commands, but no transaction takes from it: the check reports it and still serves the
    // other ring.
    EXPECT_TRUE(mDriver.CheckDSPCommandBuffers());
    EXPECT_EQ(1, mRecorder.Count("ERROR: Unhandled command buffer, FPGAProcessor =  5\t"));
    EXPECT_EQ(1, mDriver.GetCommandBuffer(FPGA_DELAY_UNIT_UPPER).TotalCommands());
    EXPECT_EQ(0, mDriver.GetCommandBuffer(FPGA_INPUT_PROCESSOR).TotalCommands());
}

TEST_F(FDSPBoardTest, OfflineDriverStoresNothingEvenWithABoard)
{
    const ULONG word = 1;
    mDriver.SetOffline(true);
    mDriver.SetDSPCommand(FPGA_INPUT_PROCESSOR, 1, &word, 1);
    EXPECT_EQ(0, mDriver.GetCommandBuffer(FPGA_INPUT_PROCESSOR).TotalCommands());
    mDriver.SetOffline(false);
    mDriver.SetDSPCommand(FPGA_INPUT_PROCESSOR, 1, &word, 1);
    // One command and not two: what was sent while offline is lost and has to be sent again by the
    // caller.
    EXPECT_EQ(1, mDriver.GetCommandBuffer(FPGA_INPUT_PROCESSOR).TotalCommands());
}

TEST_F(FDSPBoardTest, ProgramLoadsReachTheBoardByteForByte)
{
    struct sCase
    {
        eFPGAProcessors processor;
        std::vector<int> firstBytes; // of the first request
        size_t requests;
        std::vector<int> lastHeader; // the last request's first 14 bytes
    };
    const sCase cases[] = {
        {FPGA_INPUT_PROCESSOR,
         {0x02, 0x06, 0x02, 0x00, 0x00, 0x01, 0xFC, 0x3E, 0x01, 0x00, 0x75, 0x00, 0x80, 0x00},
         7,
         {0x00, 0x3E, 0x02, 0x00, 0x00, 0x00, 0x34, 0x3E, 0x01, 0x00, 0x75, 0x00, 0x81, 0xF8}},
        {FPGA_DELAY_UNIT,
         {0x02, 0x06, 0x02, 0x00, 0x00, 0x01, 0xFC, 0x3E, 0x01, 0x00, 0x55, 0x00, 0x80, 0x00},
         18,
         {0x01, 0x16, 0x02, 0x00, 0x00, 0x01, 0x0C, 0x3E, 0x01, 0x00, 0x55, 0x00, 0x85, 0x94}},
        {FPGA_DELAY_UNIT_UPPER,
         {0x01, 0x8E, 0x02, 0x00, 0x00, 0x01, 0x84, 0x3E, 0x01, 0x00, 0x55, 0x00, 0x85, 0xC0},
         1,
         {0x01, 0x8E, 0x02, 0x00, 0x00, 0x01, 0x84, 0x3E, 0x01, 0x00, 0x55, 0x00, 0x85, 0xC0}},
        {FPGA_FX_CHANNEL_PROCESSOR,
         {0x02, 0x06, 0x02, 0x00, 0x00, 0x01, 0xFC, 0x3E, 0x01, 0x00, 0x15, 0xFF, 0x80, 0x00},
         7,
         {0x00, 0x3E, 0x02, 0x00, 0x00, 0x00, 0x34, 0x3E, 0x01, 0x00, 0x15, 0xFF, 0x81, 0xF8}},
    };
    for (const sCase& c : cases)
    {
        mBoard.ClearWritten();
        // The requests are on the board when this returns, with no CheckDSPCommandBuffers in
        // between, as programs do not pass through the rings.
        mDriver.LoadDSPProgramCode(c.processor, mProgram.mWords);
        const std::vector<tBytes> requests = mBoard.Requests();
        ASSERT_EQ(c.requests, requests.size()) << int(c.processor);
        // Both delay unit programs use the select byte 0x55 and differ in their start address,
        // 0x8000 and 0x85C0. The delay unit's last chunk begins at 0x8000 + 17 * 84 = 0x8594 and
        // has 44 words, so its length is 14 + 264 = 278, or 0x0116.
        EXPECT_EQ(c.firstBytes, Bytes(requests.front().data(), 14)) << int(c.processor);
        EXPECT_EQ(c.lastHeader, Bytes(requests.back().data(), 14)) << int(c.processor);
        // Every word once, in order, without its top 16 bits.
        std::vector<ULONGLONG> sent;
        for (const tBytes& request : requests)
        {
            const std::vector<ULONGLONG> words = ProgramWordsOf(request);
            sent.insert(sent.end(), words.begin(), words.end());
        }
        ASSERT_EQ(kFDSPProcessorConstants[c.processor].mProgramWords, sent.size());
        for (size_t i = 0; i < sent.size(); ++i)
        {
            ASSERT_EQ(mProgram.mWords[i] & 0xFFFFFFFFFFFFull, sent[i]) << int(c.processor) << " word " << i;
        }
    }
    EXPECT_TRUE(mRecorder.Take().empty());
}

TEST_F(FDSPBoardTest, MicroCodeRequestsReachTheBoardWhole)
{
    mDriver.WriteMixerMicroCode();
    mDriver.WriteAudioProcessorMicroCode(FPGA_MONITOR_PROCESSOR);
    mDriver.WriteAudioProcessorMicroCode(FPGA_DELAY_UNIT);
    const std::vector<tBytes> requests = mBoard.Requests();
    // Two requests for three calls: the delay unit takes no microcode, so its call leaves a trace
    // and writes nothing.
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ(19u, requests[0].size());
    EXPECT_EQ((std::vector<int>{0x00, 0x13, 0x02, 0x00, 0x00, 0x00, 0x09, 0x3E, 0x01, 0x00, 0x01, 0x00, 0xC0, 0x00}),
              Bytes(requests[0].data(), 14));
    EXPECT_EQ(66u, requests[1].size());
    EXPECT_EQ((std::vector<int>{0x00, 0x42, 0x02, 0x00, 0x00, 0x00, 0x38, 0x3E, 0x01, 0x00, 0xC5, 0x00, 0xC0, 0x00}),
              Bytes(requests[1].data(), 14));
    EXPECT_EQ(1, mRecorder.Count("ERROR: Unhandled Audio FPGAProcessor = 4\t"));
}

TEST_F(FDSPBoardTest, ReadBackAsksInChunksOfFiftySixAndComparesEveryWord)
{
    struct sCase
    {
        eFPGAProcessors processor;
        std::vector<std::pair<UWORD, UWORD>> chunks; // first address, words
    };
    std::vector<std::pair<UWORD, UWORD>> delayChunks;
    // Gives 27 chunks: 26 of 56 words are 1456, and the last has the remaining 16.
    for (UWORD word = 0; word < 1472; word = UWORD(word + 56))
    {
        delayChunks.emplace_back(UWORD(0x8000 + word), UWORD(std::min(56, 1472 - word)));
    }
    const sCase cases[] = {
        {FPGA_DELAY_UNIT_UPPER, {{0x85C0, 56}, {0x85F8, 8}}},
        {FPGA_DELAY_UNIT, delayChunks},
    };
    for (const sCase& c : cases)
    {
        for (const bool damaged : {false, true})
        {
            mBoard.ClearWritten();
            size_t position = 0;
            for (const auto& chunk : c.chunks)
            {
                // The replies must be waiting before the check starts, since it reads them while
                // it runs. They start at word 0 of the array for both processors: the code pointer
                // means the program's own first word, also for the program that lies at 0x85C0.
                mBoard.QueueReply(ReadBackReply(mProgram.mWords + position, chunk.second));
                position += chunk.second;
            }
            ULONGLONG code[1472];
            std::copy(mProgram.mWords, mProgram.mWords + 1472, code);
            if (damaged)
            {
                // The expected code is changed, not the reply. Word 57 is the second word of the
                // second chunk, and the bit lies within the low 48, the part that is read back; a
                // change above them could not be noticed.
                code[57] ^= 0x100; // a word of the second chunk
            }
            EXPECT_EQ(!damaged, mDriver.CheckDSPProgramCode(c.processor, code)) << int(c.processor);
            // The comparison goes on to the end: every reply was read.
            EXPECT_EQ(0u, mBoard.UnreadReplyBytes());

            const std::vector<tBytes> requests = mBoard.Requests();
            ASSERT_EQ(c.chunks.size(), requests.size());
            for (size_t i = 0; i < requests.size(); ++i)
            {
                const UWORD address = c.chunks[i].first;
                const UWORD words = c.chunks[i].second;
                // For 56 words the length is 520 and the value in bytes 5 and 6 is 510; for the 8
                // words of the upper program's last chunk they are 88 and 78.
                const UWORD length = UWORD(9 * words + 16);
                const UWORD payload = UWORD(9 * words + 6);
                EXPECT_EQ((std::vector<int>{length >> 8, length & 0xFF, 0x02, 0x00, 0x00, payload >> 8,
                                            payload & 0xFF, 0x3E, 0x00, 0x00, 0x54, 0x00, address >> 8,
                                            address & 0xFF}),
                          Bytes(requests[i].data(), 14))
                    << "chunk " << i;
                EXPECT_EQ(std::vector<int>(9 * words + 2, 0), Bytes(requests[i].data() + 14, 9 * words + 2));
            }
        }
    }
    EXPECT_TRUE(mRecorder.Take().empty());
}

TEST_F(FDSPBoardTest, ReadBackOfAProcessorWithoutItOrWithoutCodeIsRefused)
{
    struct sCase
    {
        UBYTE processor;
        const ULONGLONG* code;
        std::string trace;
    };
    // Read-back exists for the two delay unit numbers. With a board a null code pointer fails the
    // check, while without a device it passes. All of these are refused before a request is
    // written.
    const sCase cases[] = {
        {FPGA_DELAY_UNIT, nullptr,
         "ERROR: Pointer to the program code for the mixer must be passed into LoadDSPProgramCode\t"},
        {8, mProgram.mWords, "ERROR: Unhandled FPGAProcessor = 8\t"},
        {0, mProgram.mWords, "ERROR: Selected FPGAProcessor 0 does not support read back\t"},
        {1, mProgram.mWords, "ERROR: Selected FPGAProcessor 1 does not support read back\t"},
        {7, mProgram.mWords, "ERROR: Selected FPGAProcessor 7 does not support read back\t"},
    };
    for (const sCase& c : cases)
    {
        EXPECT_FALSE(mDriver.CheckDSPProgramCode(eFPGAProcessors(c.processor), c.code)) << int(c.processor);
        EXPECT_EQ(1, mRecorder.Count(c.trace)) << c.trace;
    }
    EXPECT_TRUE(mBoard.Written().empty());
}

TEST_F(FDSPBoardTest, ShortReplyFailsTheCheck)
{
    // The 64 words need two replies, of 56 and 8 words. The first one matches, so the failure
    // comes from the missing second.
    mBoard.QueueReply(ReadBackReply(mProgram.mWords, 56));
    EXPECT_FALSE(mDriver.CheckDSPProgramCode(FPGA_DELAY_UNIT_UPPER, mProgram.mWords));
}

TEST_F(FDSPBoardTest, BrokenBoardTracesEveryFailedRequest)
{
    mBoard.SetFailWrites(true);
    mDriver.LoadDSPProgramCode(FPGA_INPUT_PROCESSOR, mProgram.mWords);
    // Seven traces for the seven chunks of 512 words: the load goes on after a failed request
    // instead of stopping at the first.
    EXPECT_EQ(7, mRecorder.Count("ERROR: Error Tx File\t"));
}

TEST_F(FDSPBoardTest, InputProcessorStartsWithItsMicroCodeAndProgramAndQueuesTheRest)
{
    cDSPWriteRecorder recorder;
    cFPGAInputProc input(&mDriver);
    const std::vector<tBytes> requests = mBoard.Requests();
    // One microcode request and seven program chunks. The microcode goes first, and the select
    // bytes 0x65 and 0x75 tell the two kinds apart.
    ASSERT_EQ(8u, requests.size());
    EXPECT_EQ(66u, requests[0].size());
    EXPECT_EQ(0x65, requests[0][10]);
    for (size_t i = 1; i < requests.size(); ++i)
    {
        EXPECT_EQ(0x75, requests[i][10]) << i;
    }
    // Every command the recorder saw for the processor waits in its ring.
    std::vector<ULONG> calls;
    for (const sDSPWrite& write : recorder.GetWrites(FPGA_INPUT_PROCESSOR))
    {
        // The recorder has one entry for each word, the ring one record for each command, so
        // neighbouring entries with the same command number are counted once. Microcode and
        // program entries are left out, as they went straight to the board.
        if (write.IsCommandWord() && (calls.empty() || calls.back() != write.mCommand))
        {
            calls.push_back(write.mCommand);
        }
    }
    EXPECT_LT(0u, calls.size());
    // Equal counts also show that the start-up commands fit into the ring, as a full ring would
    // have refused some.
    EXPECT_EQ(calls.size(), size_t(mDriver.GetCommandBuffer(FPGA_INPUT_PROCESSOR).TotalCommands()));
    EXPECT_TRUE(mRecorder.Take().empty());
}
