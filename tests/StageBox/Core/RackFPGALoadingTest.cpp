// The rack's hardware discovery, FPGA loader and FPGA programming, driven on
// a stand-in board with scripted status replies.
#include "Common/PendrixHardwareDiscovery.h"
#include "Common/USBManager.h"
#include "StageBox/Core/FPGALoader.h"
#include "StageBox/Core/PendrixFPGAProgramming.h"
#include "tests/Support/FakeDeviceStream.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The second byte is the message's whole length, 11 here and 12 in kMixStatus. This request and
// the next differ only in the last byte: 0xFE has bit 0 clear and 0xFF has it set again, which
// makes the low and high halves of the program pulse.
const tBytes kMixProgramLow = {0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, 0x17, 0x15, 0x00, 0xFE};
const tBytes kMixProgramHigh = {0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, 0x17, 0x15, 0x00, 0xFF};
const tBytes kMixStatus = {0x00, 0x0C, 0x02, 0x00, 0x00, 0x00, 0x02, 0x0B, 0x14, 0x00, 0xFF, 0x00};

// Fixture that puts a recording logger behind the global logger interface, so tests can check both
// the bytes sent to the board and the errors traced.
class cRackFPGALoadingTest : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mLog); }
    // The global pointer is cleared before the members are destroyed, so it never refers to a dead
    // mLog.
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }

    // The mix FPGA's load: bus mode, a 2-byte status with init at bit 0 and done at bit 1.
    bool LoadMix(ULONG size, bool shortFirstBlock)
    {
        // The loader gets a bare pointer and a size, so a test must not ask for more than these
        // 4096 bytes.
        static std::vector<UBYTE> image(4096, 0x5A);
        cFPGALoader loader(&mUSB, 10, image.data(), size, shortFirstBlock, 0, true, 0x17, 0x0B, 1, 2, 0x01, 0x01,
                           0x02, 0, 0x0400, 0x1400, 0xFF);
        mBlocks.clear();
        // A size of 0 marks the end of the blocks, so an empty image, or a load that stopped
        // before sending, leaves mBlocks empty. The UBYTE counter is wide enough, as 4096 bytes
        // make at most nine blocks.
        for (UBYTE block = 0; loader.GetBlockSize(block) != 0; ++block)
        {
            mBlocks.push_back(loader.GetBlockSize(block));
        }
        mRetries = loader.GetRetryCount();
        return loader.GetResult();
    }

    cRecordingEventLogger mLog;
    // Must be declared before mUSB, whose initialiser takes the stream from mBoard.File().
    cFakeDeviceStream mBoard;
    cUSBManager mUSB{"/dev/jv_mix_rack", "Version 1.2", mBoard.File()};
    // Has no stream, so it stands for a rack whose device could not be opened.
    cUSBManager mNoDevice{"/dev/jv_mix_rack", "Version 1.2"};
    std::vector<ULONG> mBlocks;
    UBYTE mRetries = 0;
};

TEST_F(cRackFPGALoadingTest, TheDiscoveryAsksOnceAndKeepsTheIdentifier)
{
    mBoard.QueueReply({0x30});
    cPendrixHardwareDiscovery discovery(&mUSB);
    EXPECT_EQ(discovery.GetHardwareIdentifier(), 0x30);
    EXPECT_TRUE(discovery.GetDiscovered());
    // Comparing everything written, not just the first request, also proves that the identifier is
    // asked for only once.
    EXPECT_EQ(mBoard.Written(), tBytes({0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, 0x3E, 0x1C, 0x00, 0x00}));
    // Registered only while it asks.
    EXPECT_EQ(mUSB.GetDriverCount(), 0);
    cPendrixHardwareDiscovery offline(&mNoDevice);
    EXPECT_EQ(offline.GetHardwareIdentifier(), 0);
    EXPECT_FALSE(offline.GetDiscovered());
}

TEST_F(cRackFPGALoadingTest, AnImageGoesInBlocksBetweenTheProgramPulseAndTheDoneRead)
{
    struct sCase
    {
        ULONG mSize;
        bool mShort;
        std::vector<ULONG> mBlocks;
    };
    // The flag makes the first block 511 bytes instead of 512: 1000 splits into 511 + 489 with it
    // and 512 + 488 without. An exact multiple such as 1024 gets no empty block at the end, and an
    // empty image still goes through the pulse and both status reads.
    const sCase cases[] = {
        {1000, true, {511, 489}}, {1000, false, {512, 488}}, {300, true, {300}}, {1024, false, {512, 512}}, {0, true, {}},
    };
    for (const sCase& test : cases)
    {
        mBoard.ClearWritten();
        // Replies are used in the order queued: the first has bit 0 set and answers the init wait,
        // the second has bit 1 set and answers the done read.
        mBoard.QueueReply({0x00, 0x01});
        mBoard.QueueReply({0x00, 0x02});
        EXPECT_TRUE(LoadMix(test.mSize, test.mShort)) << test.mSize;
        EXPECT_EQ(mBlocks, test.mBlocks) << test.mSize;
        EXPECT_EQ(mBoard.Requests(), std::vector<tBytes>({kMixProgramLow, kMixProgramHigh, kMixStatus, kMixStatus}))
            << test.mSize;
    }
}

TEST_F(cRackFPGALoadingTest, InitThatNeverComesEndsAfterFifteenRetries)
{
    for (int reply = 0; reply < 20; ++reply)
    {
        // Every bit but init is set, so the wait must test its own mask and not merely a non-zero
        // status.
        mBoard.QueueReply({0xFF, 0xFE});
    }
    EXPECT_FALSE(LoadMix(1000, false));
    EXPECT_EQ(mBlocks, std::vector<ULONG>());
    // Two pulse writes, the first status read and 15 retries make 18 requests. The 16 reads use 16
    // of the 20 replies, which leaves four of two bytes each.
    EXPECT_EQ(mBoard.Requests().size(), 2u + 1u + 15u);
    EXPECT_EQ(mBoard.UnreadReplyBytes(), 2u * 4u);
    EXPECT_EQ(mLog.CountErrors("Failed on STEP_WAIT_FOR_INIT_HIGH"), 1);
}

TEST_F(cRackFPGALoadingTest, InitAfterSomeRetriesGoesOnAndDoneDecidesTheResult)
{
    for (int reply = 0; reply < 3; ++reply)
    {
        mBoard.QueueReply({0x00, 0x00});
    }
    // The first of these two ends the wait on the fourth read. The second answers the done read
    // with bit 1 still clear, so the load fails although both blocks, 512 + 88, went out.
    mBoard.QueueReply({0x00, 0x01});
    mBoard.QueueReply({0x00, 0x01});
    EXPECT_FALSE(LoadMix(600, false));
    // The three retries spent waiting for init no longer show in the count once the load has gone
    // on.
    EXPECT_EQ(mRetries, 0);
    EXPECT_EQ(mBlocks, std::vector<ULONG>({512, 88}));
    EXPECT_EQ(mLog.CountErrors("Failed on STEP_WAIT_FOR_INIT_HIGH"), 0);
    // A reply that never comes is no init either: the wait still ends.
    mBoard.ClearWritten();
    EXPECT_FALSE(LoadMix(600, false));
    EXPECT_EQ(mLog.CountErrors("Failed on STEP_WAIT_FOR_INIT_HIGH"), 1);
}

TEST_F(cRackFPGALoadingTest, APinModeLoadWhoseInitLineStaysLowEndsInFailure)
{
    // Without a device every pin reads low: the wait is bounded, not endless.
    static const UBYTE image[16] = {};
    cFPGALoader loader(&mNoDevice, 1, image, sizeof(image), false, 0, false, 0, 0, 1, 1, 3, 4, 5, 0, 0, 0, 0xFF);
    EXPECT_FALSE(loader.GetResult());
    EXPECT_EQ(loader.GetStep(), cFPGALoader::STEP_FINISHED);
    // The whole image still remains, so nothing was sent before init was seen.
    EXPECT_EQ(loader.GetRemaining(), sizeof(image));
    EXPECT_EQ(mLog.CountErrors("Failed on STEP_WAIT_FOR_INIT_HIGH"), 1);
}

TEST_F(cRackFPGALoadingTest, APinModeLoadPulsesProgramAndSendsTheWholeImage)
{
    static const UBYTE image[1500] = {};
    cFPGALoader loader(&mUSB, 1, image, sizeof(image), true, 0, false, 0, 0, 1, 1, 3, 4, 5, 0, 0, 0, 0xFF);
    EXPECT_TRUE(loader.GetResult());
    EXPECT_EQ(loader.GetRemaining(), 0u);
    EXPECT_EQ(loader.GetBlockSize(0), 511u);
    // Only the first block is shortened: 1500 = 511 + 512 + 477.
    EXPECT_EQ(loader.GetBlockSize(2), 477u);
    EXPECT_EQ(mBoard.Requests(), std::vector<tBytes>({{0x00, 0x05, 0x0B, 3, 0}, {0x00, 0x05, 0x0B, 3, 1}}));
}

// ---------------------------------------------------------------- programming

// The replies of a whole programming run: the FX board's code, then init and done of each FPGA.
void QueueGoodRun(cFakeDeviceStream& board, UBYTE fxHardware)
{
    // The order must match the order of the reads, since one reply too many or too few shifts all
    // later ones. The first two FPGAs share a two-byte status, using bits 0 and 1, then bits 2 and
    // 3; the FX FPGA answers in one byte with bits 6 and 7.
    board.QueueReply({fxHardware});
    board.QueueReply({0x00, 0x01});
    board.QueueReply({0x00, 0x02});
    board.QueueReply({0x00, 0x04});
    board.QueueReply({0x00, 0x08});
    board.QueueReply({0x40});
    board.QueueReply({0x80});
}

TEST_F(cRackFPGALoadingTest, ProgrammingLoadsTheThreeFPGAsInOrder)
{
    QueueGoodRun(mBoard, 3);
    const cPendrixFPGAProgramming programming(&mUSB, 0x21);
    EXPECT_EQ(programming.GetErrorCode(), 0u);
    EXPECT_EQ(programming.GetFXBoardType(), cPendrixFPGAProgramming::FX_BOARD_TYPE_SPLITTER);
    EXPECT_EQ(programming.GetProgrammingState(), 5u);
    EXPECT_EQ(mUSB.GetDriverCount(), 0);
    const tBytes pzLow = {0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, 0x17, 0x15, 0x00, 0xFD};
    const tBytes fxLow = {0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, 0x10, 0x15, 0x00, 0xFE};
    const tBytes fxHigh = {0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, 0x10, 0x15, 0x00, 0xFF};
    const tBytes fxStatus = {0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, 0x10, 0x14, 0x00, 0xFF};
    // Pin 13 goes to 0 before the first load and to 1 only after the second, just ahead of the FX
    // pulse. The second FPGA reuses the mix FPGA's high and status requests; only its low request
    // differs, with bit 1 clear instead of bit 0.
    const std::vector<tBytes> expected = {
        {0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, 0x10, 0x1C, 0x00, 0x00},
        {0x00, 0x05, 0x0B, 8, 1},
        {0x00, 0x05, 0x0B, 47, 0},
        {0x00, 0x05, 0x0B, 13, 0},
        kMixProgramLow,
        kMixProgramHigh,
        kMixStatus,
        kMixStatus,
        pzLow,
        kMixProgramHigh,
        kMixStatus,
        kMixStatus,
        {0x00, 0x05, 0x0B, 13, 1},
        fxLow,
        fxHigh,
        fxStatus,
        fxStatus,
    };
    EXPECT_EQ(mBoard.Requests(), expected);
    EXPECT_EQ(mBoard.UnreadReplyBytes(), 0u);
}

TEST_F(cRackFPGALoadingTest, ProgrammingStopsAtTheFirstFailureWithItsCode)
{
    struct sCase
    {
        const char* mWhat;
        UBYTE mHardwareID;
        UBYTE mFXHardware;
        UBYTE mMixDone;
        ULONG mError;
        const char* mTrace;
    };
    // Error 6 covers an unhandled board as well as a failed mix load, so the trace is what tells
    // the cases apart.
    const sCase cases[] = {
        {"unknown board", 0x31, 2, 0x02, 6, "Unhandled Hardware ID = 0x31"},
        {"no board identifier", 0x00, 2, 0x02, 6, "Unhandled Hardware ID = 0x0"},
        {"mix FPGA not done", 0x20, 2, 0x00, 6, "Mix FPGA Programming failed"},
        {"unhandled FX board", 0x30, 9, 0x02, 8, "Unhandled FX Hardware: 0x09"},
    };
    for (const sCase& test : cases)
    {
        mLog.Clear();
        mBoard.ClearWritten();
        mBoard.QueueReply({test.mFXHardware});
        mBoard.QueueReply({0x00, 0x01});
        mBoard.QueueReply({0x00, test.mMixDone});
        mBoard.QueueReply({0x00, 0x04});
        mBoard.QueueReply({0x00, 0x08});
        const cPendrixFPGAProgramming programming(&mUSB, test.mHardwareID);
        EXPECT_EQ(programming.GetErrorCode(), test.mError) << test.mWhat;
        EXPECT_EQ(mLog.CountErrors(test.mTrace), 1) << test.mWhat;
        EXPECT_EQ(mUSB.GetDriverCount(), 0) << test.mWhat;
        // A run that stops early leaves replies unread. They are drained so that the next case's
        // first read gets its own FX code, and clearerr resets any end-of-file state left on the
        // shared stream.
        while (mBoard.UnreadReplyBytes() != 0)
        {
            UBYTE spare = 0;
            std::fread(&spare, 1, 1, mBoard.File());
        }
        std::clearerr(mBoard.File());
    }
}

TEST_F(cRackFPGALoadingTest, ADevelopmentFXBoardLoadsNoImageButStillPulsesAndReadsDone)
{
    QueueGoodRun(mBoard, 1);
    const cPendrixFPGAProgramming programming(&mUSB, 0x30);
    EXPECT_EQ(programming.GetErrorCode(), 0u);
    EXPECT_EQ(programming.GetFXBoardType(), cPendrixFPGAProgramming::FX_BOARD_TYPE_DEV_BOARD);
    // The unsupported board is traced as an error, yet the run still ends with error code 0.
    EXPECT_EQ(mLog.CountErrors("DevBoard not supported"), 1);
    const std::vector<tBytes> requests = mBoard.Requests();
    // Guards the unsigned size() - 4 below against wrapping round. The last four requests are the
    // FX pulse, low and high, and its two status reads.
    ASSERT_GE(requests.size(), 4u);
    EXPECT_EQ(requests[requests.size() - 4][7], 0x10);
    EXPECT_EQ(requests.back()[8], 0x14);
}

TEST_F(cRackFPGALoadingTest, WithoutADeviceProgrammingWritesNothing)
{
    const cPendrixFPGAProgramming programming(&mNoDevice, 0x30);
    EXPECT_EQ(programming.GetErrorCode(), 6u);
    // This type is reported although no board answered, so it does not by itself prove that an FX
    // board is present.
    EXPECT_EQ(programming.GetFXBoardType(), cPendrixFPGAProgramming::FX_BOARD_TYPE_SPLITTER_16FX);
    EXPECT_TRUE(mBoard.Written().empty());
}
} // namespace
