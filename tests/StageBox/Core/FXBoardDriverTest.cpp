// The FX board driver driven step by step on a stand-in board: the flash
// check and reprogramming, the boot wait, the device checks, the retries and
// time-outs, and the fan with its over-temperature override.
#include "Common/USBManager.h"
#include "StageBox/Core/FDSPFxBoardDriver.h"
#include "StageBox/Core/MixFPGASensorsDriver.h"
#include "tests/Support/FakeDeviceStream.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using cDriver = cFDSPFxBoardDriver;
// Length of the bus header in front of the payload; Frames cuts it off.
constexpr size_t kBusHeader = 10;

// Runs the driver without hardware: replies are queued on the board, each DoNextTransaction call
// takes the state machine one step on, and the requests it wrote are read back through Frames.
// Time and sleeping are replaced too, so time-outs depend on mNow alone.
class cFXBoardDriverTest : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mLog); }
    // The driver goes first, while the logger is still installed. Left to the member destructors,
    // it would be destroyed after the instance had been set to null.
    void TearDown() override
    {
        mDriver.reset();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // The clock and sleeper capture this fixture, so the driver must not outlive it. Whatever
    // construction wrote is cleared, so the first recorded request belongs to the first step.
    void Build(UBYTE fpgas)
    {
        mDriver = std::make_unique<cDriver>(&mUSB, fpgas);
        mDriver->SetClock([this] { return mNow; });
        mDriver->SetSleeper([this](ULONG milliseconds) { mSlept.push_back(milliseconds); });
        mBoard.ClearWritten();
    }
    // The flash and board control frames (bus device 17, register 0x18xx), in order; the system-control
    // cores' reads lead with their setup byte instead.
    std::vector<tBytes> Frames() const
    {
        std::vector<tBytes> frames;
        for (const tBytes& request : mBoard.Requests())
        {
            // The size test comes first because the payload byte behind the header is read as
            // well. Masking with 0xFE accepts both 0x18 and 0x19, a read and a write. Payloads
            // starting with 0x0C go to the flash, those with 0x0D to the board control.
            if (request.size() > kBusHeader && request[2] == 0x02 && request[7] == 17 &&
                (request[8] & 0xFE) == 0x18 && (request[kBusHeader] == 0x0C || request[kBusHeader] == 0x0D))
            {
                frames.emplace_back(request.begin() + kBusHeader, request.end());
            }
        }
        return frames;
    }
    // The reply is queued before the transaction that reads it. Without an argument it is empty,
    // which suits a write but counts as a failed transfer where data is expected.
    void Step(const tBytes& reply = {})
    {
        mBoard.QueueReply(reply);
        mDriver->DoNextTransaction();
    }
    // A GPIO word as the system-control core's 14-byte burst read brings it.
    static tBytes GPIOReply(ULONG word)
    {
        // The word sits in bytes 9 to 12 with the high byte first; the other bytes stay zero.
        tBytes reply(14, 0);
        for (int byte = 0; byte < 4; ++byte)
        {
            reply[9 + byte] = UBYTE(word >> (8 * (3 - byte)));
        }
        return reply;
    }
    // Bits 0 and 1 report DDR 0 and DDR 1 as calibrated, and the SPI test byte starts at bit 2.
    // With 0x2E this gives 0xB8 | 0x03 = 0xBB.
    static ULONG GoodGPIO() { return (ULONG(cDriver::SPI_TEST_EXPECTED_BYTE) << 2) | 0x03; }
    // From the start of an attempt through a current flash and a full boot to the device check.
    void BootToCheck(UBYTE status)
    {
        // The version is the sixth byte of the reply and the boot status the second of its own. An
        // ASSERT here leaves only this helper, so the calling test still runs on after a failure.
        Step();
        ASSERT_EQ(mDriver->GetState(), cDriver::STATE_READ_VERSION);
        Step({0, 0, 0, 0, 0, cDriver::CURRENT_FLASH_VERSION});
        ASSERT_EQ(mDriver->GetState(), cDriver::STATE_START_BOOT_WAIT);
        Step();
        Step({0, status, 0});
        ASSERT_EQ(mDriver->GetState(), cDriver::STATE_CALIBRATION_DELAY);
        Step();
        ASSERT_EQ(mDriver->GetState(), cDriver::STATE_CHECK_DEVICES);
    }
    // Takes one word per FPGA in index order. All replies are queued beforehand because the driver
    // checks every device within a single transaction.
    void CheckDevices(const std::vector<ULONG>& words)
    {
        for (ULONG word : words)
        {
            mBoard.QueueReply(GPIOReply(word));
        }
        mDriver->DoNextTransaction();
    }
    // Walks a monitor round to its core temperature sensor and gives it code.
    void SetCoreTemperature(UBYTE fpga, UWORD code)
    {
        cMixFPGASensorsDriver& monitor = *mDriver->GetSensorMonitor(fpga);
        // The reply is queued between the two USBReturn calls, so only the second can read it. The
        // 12-bit code fills byte 10 and the top half of byte 11: 2952 is 0xB88 and goes out as
        // 0xB8, 0x80. The body runs at least once, so a monitor already at index 1 makes a full
        // round.
        do
        {
            tBytes reply(12, 0);
            reply[10] = UBYTE(code >> 4);
            reply[11] = UBYTE(code << 4);
            monitor.USBReturn();
            mBoard.QueueReply(reply);
            monitor.USBReturn();
        } while (monitor.GetSensorIndex() != 1);
    }

    cRecordingEventLogger mLog;
    // Declared before mUSB, which opens on its stream, and mDriver follows because it is built on
    // mUSB.
    cFakeDeviceStream mBoard;
    cUSBManager mUSB{"/dev/jv_mix_rack", "Version 1.2", mBoard.File()};
    std::unique_ptr<cDriver> mDriver;
    time_t mNow = 1000;
    std::vector<ULONG> mSlept;
};

TEST_F(cFXBoardDriverTest, ACurrentFlashGoesStraightToTheBootAndTheRunningState)
{
    Build(4);
    EXPECT_EQ(mDriver->GetState(), cDriver::STATE_START_ATTEMPT);
    BootToCheck(0x8F);
    EXPECT_TRUE(mDriver->GetFXBootStatus());
    EXPECT_EQ(mSlept, std::vector<ULONG>({cDriver::DDR_CALIBRATION_DELAY_MS}));
    CheckDevices({GoodGPIO(), GoodGPIO(), GoodGPIO(), GoodGPIO()});
    EXPECT_EQ(mDriver->GetState(), cDriver::STATE_RUNNING);
    mDriver->DoNextTransaction();
    EXPECT_EQ(mDriver->GetState(), cDriver::STATE_RUNNING);
    // In the running state the answer follows the argument, while a stopped card answers false
    // even to true.
    EXPECT_FALSE(mDriver->TransactionsPending(false));
    EXPECT_TRUE(mDriver->TransactionsPending(true));
    const std::vector<tBytes> frames = Frames();
    ASSERT_EQ(frames.size(), 5u);
    // The second byte of a 0x0D frame is the fan drive, at full here. The flash read asks for one
    // byte at 0x3FFFFF, the last of 4 MiB, and the frame's sixth byte is clocked out to bring the
    // version in.
    EXPECT_EQ(frames[0], tBytes({0x0D, 0xFF, 0x01}));
    EXPECT_EQ(frames[1], tBytes({0x0C, 0x03, 0x3F, 0xFF, 0xFF, 0x00}));
    EXPECT_EQ(frames[2], tBytes({0x0D, 0xFF, 0xFE}));
    EXPECT_EQ(frames[3], tBytes({0x0D, 0xFF, 0xFE}));
    EXPECT_EQ(frames[4], tBytes({0x0D, 0xFF, 0xFE}));
    EXPECT_EQ(mBoard.Requests()[0][8], 0x19) << "a write carries the write-only bit";
    EXPECT_EQ(mBoard.Requests()[1][8], 0x18) << "a read does not";
    EXPECT_EQ(mLog.Count("Fx card waiting for devices to boot"), 1u);
}

TEST_F(cFXBoardDriverTest, AnOldFlashIsErasedProgrammedVerifiedAndMarked)
{
    Build(4);
    Step();
    Step({0, 0, 0, 0, 0, 0x0E});
    EXPECT_TRUE(mDriver->GetReprogramming());
    // The step limit ends the loop if the driver never reaches the boot wait. A zero third byte
    // tells a waiting driver that the flash is ready, and a verify reply has 5 leading bytes and
    // 256 of data.
    for (int step = 0; step < 20000 && mDriver->GetState() != cDriver::STATE_START_BOOT_WAIT; ++step)
    {
        const ULONG state = mDriver->GetState();
        if (state == cDriver::STATE_WAIT_READY)
        {
            mBoard.QueueReply({0, 0, 0});
        }
        else if (state == cDriver::STATE_VERIFY && mDriver->GetFlashAddress() < cDriver::kFlashImageSize)
        {
            mBoard.QueueReply(tBytes(261, 0));
        }
        mDriver->DoNextTransaction();
    }
    ASSERT_EQ(mDriver->GetState(), cDriver::STATE_START_BOOT_WAIT);
    int sectorErases = 0, blockErases = 0, pages = 0, verifies = 0, lastPage = 0;
    tBytes version;
    for (const tBytes& frame : Frames())
    {
        if (frame[0] != 0x0C)
        {
            continue;
        }
        sectorErases += frame[1] == 0x20 ? 1 : 0;
        blockErases += frame[1] == 0xD8 ? 1 : 0;
        // The version byte is told from image pages by its length and its top address byte, 0x3F;
        // the image ends near 0x10C2A0, so its pages stay far below that.
        if (frame[1] == 0x02 && frame.size() == 6 && frame[2] == 0x3F)
        {
            version = frame;
        }
        else if (frame[1] == 0x02)
        {
            ++pages;
            lastPage = int(frame.size()) - 5;
        }
        verifies += frame[1] == 0x03 && frame.size() == 261 ? 1 : 0;
    }
    // The single sector erase is the version's. 4290 full pages and one of 160 bytes make 1098400
    // bytes, which need 17 blocks of 65536. Verify frames are full length even for the short last
    // page.
    EXPECT_EQ(sectorErases, 1);
    EXPECT_EQ(blockErases, 17);
    EXPECT_EQ(pages, 4291);
    EXPECT_EQ(lastPage, 160);
    EXPECT_EQ(verifies, 4291);
    EXPECT_EQ(version, tBytes({0x0C, 0x02, 0x3F, 0xFF, 0xFF, 0x0F}));
}

TEST_F(cFXBoardDriverTest, ABusyFlashIsPolledAndAVerifyMismatchStopsTheCard)
{
    Build(4);
    Step();
    Step({0, 0, 0, 0, 0, 0x00});
    Step();
    EXPECT_EQ(mDriver->GetState(), cDriver::STATE_ERASE_VERSION);
    Step();
    EXPECT_EQ(mDriver->GetState(), cDriver::STATE_WAIT_READY);
    // Bit 0 of the third byte means busy, so the driver asks again instead of moving on.
    Step({0, 0, 0x01});
    EXPECT_EQ(mDriver->GetState(), cDriver::STATE_WAIT_READY);
    for (int step = 0; step < 20000 && mDriver->GetState() != cDriver::STATE_VERIFY; ++step)
    {
        if (mDriver->GetState() == cDriver::STATE_WAIT_READY)
        {
            mBoard.QueueReply({0, 0, 0});
        }
        mDriver->DoNextTransaction();
    }
    // The second page differs at its eleventh byte.
    tBytes reply(261, 0);
    // Five bytes precede the data, so index 15 is offset 10 of the page at 0x100, and the trace
    // names address 0x00010a. The mismatch leaves the state at STATE_VERIFY; it takes the next
    // step to stop the card.
    reply[5 + 10] = 0x01;
    Step(tBytes(261, 0));
    EXPECT_EQ(mDriver->GetFlashAddress(), 256u);
    Step(reply);
    EXPECT_EQ(mLog.CountErrors("Fx card program verify failed, address 0x00010a, aborting"), 1);
    EXPECT_EQ(mDriver->GetState(), cDriver::STATE_VERIFY);
    Step();
    EXPECT_EQ(mDriver->GetState(), cDriver::STATE_STOPPED);
    EXPECT_EQ(mLog.CountErrors("Fx card programming operation failed"), 1);
    EXPECT_FALSE(mDriver->TransactionsPending(true));
}

TEST_F(cFXBoardDriverTest, AFailedTransferStopsTheCardForGood)
{
    Build(4);
    Step();
    // No reply comes to the version read.
    Step();
    EXPECT_EQ(mDriver->GetState(), cDriver::STATE_STOPPED);
    EXPECT_EQ(mLog.CountErrors("Fx card SPI transaction failure, aborting"), 1);
    // A further transaction must not restart a stopped card.
    mDriver->DoNextTransaction();
    EXPECT_EQ(mDriver->GetState(), cDriver::STATE_STOPPED);
}

TEST_F(cFXBoardDriverTest, TheBootStatusSetsTheFlagsAndReportsAResetOncePerAssertion)
{
    Build(4);
    Step();
    Step({0, 0, 0, 0, 0, cDriver::CURRENT_FLASH_VERSION});
    Step();
    // Bit 6 is the reset flag. 0x45 raises it, 0x47 still holds it, 0x07 drops it and 0x4F raises
    // it again, so four polls give two reports. 0x4F has its low four bits set, yet the wait goes
    // on until 0x8F.
    Step({0, 0x45, 0});
    EXPECT_FALSE(mDriver->GetFXBootStatus());
    Step({0, 0x47, 0});
    Step({0, 0x07, 0});
    Step({0, 0x4F, 0});
    EXPECT_EQ(mLog.CountErrors("Fx card on-board reset asserted"), 2);
    EXPECT_EQ(mDriver->GetState(), cDriver::STATE_WAIT_FOR_BOOT);
    Step({0, 0x8F, 0});
    EXPECT_TRUE(mDriver->GetFXBootStatus());
    EXPECT_EQ(mDriver->GetState(), cDriver::STATE_CALIBRATION_DELAY);
}

TEST_F(cFXBoardDriverTest, DeviceChecksNameEachFaultAndFiveFailuresGiveUp)
{
    struct sCase
    {
        ULONG mWord;
        const char* mTrace;
    };
    const sCase cases[] = {
        {(0x2EUL << 2) | 0x01, "Fx device 2 DDR 1 calibration failed."},
        {(0x2EUL << 2) | 0x02, "Fx device 2 DDR 0 calibration failed."},
        {(0x2DUL << 2) | 0x03, "Fx device 2 SPI communication failed (expected 0x2E. received 0x2D)"},
    };
    Build(4);
    for (const sCase& test : cases)
    {
        mLog.Clear();
        BootToCheck(0x8F);
        CheckDevices({GoodGPIO(), GoodGPIO(), test.mWord, GoodGPIO()});
        EXPECT_EQ(mLog.Count(test.mTrace), 1u) << test.mTrace;
        // The sum of both kinds must be one, so the three good devices stay silent and a bad test
        // byte is not also reported as a calibration fault.
        EXPECT_EQ(mLog.Count("calibration failed") + mLog.Count("communication failed"), 1u) << test.mTrace;
        EXPECT_EQ(mDriver->GetState(), cDriver::STATE_START_ATTEMPT);
        EXPECT_EQ(mDriver->GetFollowOnState(), cDriver::STATE_READ_VERSION);
        EXPECT_FALSE(mDriver->GetFXBootStatus());
    }
    // The three cases above used up three attempts. A zero word fails device 0 in its test byte
    // and both DDR bits but still counts as one failed attempt, the fourth, and the fifth gives
    // up.
    BootToCheck(0x8F);
    CheckDevices({0, GoodGPIO(), GoodGPIO(), GoodGPIO()});
    EXPECT_EQ(mDriver->GetAttempts(), 4u);
    BootToCheck(0x8F);
    CheckDevices({0, GoodGPIO(), GoodGPIO(), GoodGPIO()});
    EXPECT_EQ(mDriver->GetState(), cDriver::STATE_STOPPED);
    EXPECT_EQ(mDriver->GetFailures(), 5u);
    EXPECT_EQ(mLog.CountErrors("Fx card boot giving up after 5 attempts."), 1);
}

TEST_F(cFXBoardDriverTest, ABootThatOverrunsItsTimeIsRetriedAndThenAbandoned)
{
    Build(4);
    Step();
    Step({0, 0, 0, 0, 0, cDriver::CURRENT_FLASH_VERSION});
    Step();
    // The limit is inclusive: exactly at BOOT_TIME_LIMIT_SECONDS the boot may go on, and one
    // second more is a time-out.
    mNow += cDriver::BOOT_TIME_LIMIT_SECONDS;
    Step({0, 0x00, 0});
    EXPECT_EQ(mDriver->GetAttempts(), 0u);
    mNow += 1;
    // The time-out restarts the attempt, which goes on to its follow-on state: the flash check.
    Step();
    EXPECT_EQ(mDriver->GetAttempts(), 1u);
    EXPECT_EQ(mDriver->GetState(), cDriver::STATE_READ_VERSION);
    // Each step overruns the attempt begun by the step before, so four more reach the fifth
    // failure without any reply being queued.
    for (int attempt = 2; attempt <= 5; ++attempt)
    {
        mNow += cDriver::BOOT_TIME_LIMIT_SECONDS + 1;
        Step();
    }
    EXPECT_EQ(mDriver->GetState(), cDriver::STATE_STOPPED);
    EXPECT_EQ(mLog.CountErrors("Fx card boot giving up after 5 attempts."), 1);
}

TEST_F(cFXBoardDriverTest, ReprogrammingGetsItsExtraTime)
{
    Build(4);
    Step();
    Step({0, 0, 0, 0, 0, 0x00});
    // An outdated version extends the limit by the reprogramming time, again inclusive. Only the
    // second beyond the sum ends the attempt, and that also clears the reprogramming flag.
    mNow += cDriver::BOOT_TIME_LIMIT_SECONDS + cDriver::REPROGRAM_TIME_SECONDS;
    Step();
    EXPECT_EQ(mDriver->GetAttempts(), 0u);
    EXPECT_EQ(mDriver->GetState(), cDriver::STATE_ERASE_VERSION);
    mNow += 1;
    Step();
    EXPECT_EQ(mDriver->GetAttempts(), 1u);
    EXPECT_EQ(mDriver->GetState(), cDriver::STATE_ERASE_VERSION) << "the new attempt goes back to its follow-on step";
    EXPECT_FALSE(mDriver->GetReprogramming());
}

TEST_F(cFXBoardDriverTest, TheFanCurveAndItsLimits)
{
    Build(4);
    struct sCase
    {
        UBYTE mPercent;
        UBYTE mDrive;
        bool mTraced;
    };
    // Anything below 58 runs the fan at full drive with a trace instead of slowing it, and values
    // above 100 end at 255. The saved percentage keeps the request as given, even 0 or 255.
    const sCase cases[] = {{57, 255, true}, {0, 255, true}, {58, 18, false}, {80, 47, false},
                           {99, 216, false}, {100, 255, false}, {255, 255, false}};
    for (const sCase& test : cases)
    {
        mLog.Clear();
        EXPECT_EQ(mDriver->SetFanSpeedPercent(test.mPercent), test.mDrive) << int(test.mPercent);
        EXPECT_EQ(mDriver->GetSavedFanPercent(), test.mPercent);
        EXPECT_EQ(mLog.CountErrors("Fx card minimum fan speed is 58%"), test.mTraced ? 1 : 0) << int(test.mPercent);
    }
}

TEST_F(cFXBoardDriverTest, AnOverheatedCardRunsItsFanFullUntilItCoolsDown)
{
    Build(4);
    BootToCheck(0x8F);
    CheckDevices({GoodGPIO(), GoodGPIO(), GoodGPIO(), GoodGPIO()});
    mDriver->SetFanSpeedPercent(80);
    // 2952 is 90.07 degrees, 2870 is 80.0 and 2789 is 70.0.
    SetCoreTemperature(2, 2952);
    EXPECT_NEAR(mDriver->GetDeviceCoreTemperature(2), 90.07f, 0.01f);
    mDriver->DoNextTransaction();
    EXPECT_NEAR(mDriver->GetHighestCurrentCoreTemperatureCelcius(), 90.07f, 0.01f);
    EXPECT_TRUE(mDriver->GetOverTemperature());
    EXPECT_EQ(mDriver->GetFanDrive(), 255);
    // While the override is active a new request returns full drive and is not saved, so the
    // earlier 80 comes back after cooling.
    EXPECT_EQ(mDriver->SetFanSpeedPercent(70), 255);
    EXPECT_EQ(mDriver->GetSavedFanPercent(), 80);
    // At 80.0 degrees the override still holds and at 70.0 it ends, which keeps the fan from
    // switching back and forth around one threshold. The drive then returns to 47, the value for
    // 80 percent.
    SetCoreTemperature(2, 2870);
    mDriver->DoNextTransaction();
    EXPECT_TRUE(mDriver->GetOverTemperature());
    SetCoreTemperature(2, 2789);
    mDriver->DoNextTransaction();
    EXPECT_FALSE(mDriver->GetOverTemperature());
    EXPECT_EQ(mDriver->GetFanDrive(), 47);
    EXPECT_EQ(Frames().back(), tBytes({0x0D, 47, 0xFE}));
}

TEST_F(cFXBoardDriverTest, MoreThanSixFPGAsAreTracedAndNoneMeansBooted)
{
    // The excess is only traced, and the count stays at 7.
    Build(7);
    EXPECT_EQ(mLog.CountErrors("Maximum of 6 FX FPGAs are supported; requested 7"), 1);
    EXPECT_EQ(mDriver->GetFPGACount(), 7);
    mDriver.reset();
    // With no FPGAs the boot status is true before any transaction, and the highest temperature
    // reads 0.
    Build(0);
    EXPECT_TRUE(mDriver->GetFXBootStatus());
    EXPECT_EQ(mDriver->GetHighestCurrentCoreTemperatureCelcius(), 0.0f);
}
} // namespace
