// The engine board's temperature sensors and the two-DSP command driver: the
// conversions and the request and reply, read back from a stand-in board.
#include "Common/USBManager.h"
#include "StageBox/Core/TempSensUSBDriver.h"
#include "StageBox/Core/USBDriverDSP.h"
#include "tests/Support/FakeDeviceStream.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Checks the conversion of raw temperature readings and the command rings of the two-DSP driver.
// The sensor tests put raw readings straight into the driver, convert them and look at the status
// bits and degrees, without using the board. The DSP tests queue a command and a reply, let
// CheckDSPCommandBuffers start the transfer and finish it with ExtractDSPCommandBuffer or
// USBReturn, then compare request bytes, results and ring indexes. The reply must be queued before
// the check, and the recording logger shows which notices were given.
class cRackDriverFixture : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mLog); }
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }

    cRecordingEventLogger mLog;
    cFakeDeviceStream mBoard;
    cUSBManager mUSB{"/dev/jv_mix_rack", "Version 1.2", mBoard.File()};
    cUSBManager mNoDevice{"/dev/jv_mix_rack", "Version 1.2"};
};

// ---------------------------------------------------------------- temperature sensors

// Runs first in this program: the missing-sensor notice is given once per program run.
TEST_F(cRackDriverFixture, WithoutReadingsNoSensorIsUsableAndTheNoticeComesOnce)
{
    cTempSensUSBDriver sensors(&mNoDevice);
    sensors.ConvertADCRead();
    sensors.ConvertADCRead();
    // A second driver shows that the notice is limited across all instances and not once for each
    // object.
    cTempSensUSBDriver another(&mNoDevice);
    another.ConvertADCRead();
    EXPECT_EQ(mLog.Count(cTempSensUSBDriver::kNoSensorsText), 1u);
    EXPECT_EQ(sensors.GetSensorStatus(), 0);
    EXPECT_EQ(sensors.ReturnTemperature(TSENSOR_M4_0), 0.0f);
    EXPECT_EQ(mBoard.Written().size(), 0u);
}

TEST_F(cRackDriverFixture, RawReadingsConvertToDegreesAndMarkTheirSensors)
{
    struct sCase
    {
        eTSENSORS_M4 mSensor;
        UWORD mReading;
        bool mValid;
        float mDegrees;
    };
    // The degrees fit reading * 330 / 1024 - 50, with 4 more for sensors 0 and 2. Reading 248
    // gives 79.92 - 50 = 29.92 on sensor 1 and 33.92 on sensor 0. Readings 1 and 464 are accepted,
    // while 0, 465 and 0xFFFF are not and leave a new driver's temperature at 0.
    const sCase cases[] = {
        {TSENSOR_M4_1, 248, true, 29.92f},  {TSENSOR_M4_0, 248, true, 33.92f}, {TSENSOR_M4_1, 464, true, 99.53f},
        {TSENSOR_M4_2, 1, true, -45.68f},   {TSENSOR_M4_1, 465, false, 0.0f}, {TSENSOR_M4_0, 0, false, 0.0f},
        {TSENSOR_M4_2, 0xFFFF, false, 0.0f},
    };
    for (const sCase& test : cases)
    {
        cTempSensUSBDriver sensors(&mNoDevice);
        // Sensor 3 reads sensibly throughout, so no case depends on the once-only notice.
        if (test.mSensor != TSENSOR_M4_3)
        {
            sensors.SetRawReading(TSENSOR_M4_3, 300);
        }
        sensors.SetRawReading(test.mSensor, test.mReading);
        sensors.ConvertADCRead();
        // Each sensor owns the status bit of its own number, so sensor 2 is looked up as 0x04.
        const UBYTE bit = UBYTE(1u << test.mSensor);
        EXPECT_EQ((sensors.GetSensorStatus() & bit) != 0, test.mValid) << test.mReading;
        EXPECT_NEAR(sensors.ReturnTemperature(test.mSensor), test.mDegrees, 0.005f) << test.mReading;
    }
}

TEST_F(cRackDriverFixture, AReadingGoneBadClearsItsBitAndKeepsTheLastTemperature)
{
    cTempSensUSBDriver sensors(&mNoDevice);
    sensors.SetRawReading(TSENSOR_M4_3, 248);
    sensors.SetRawReading(TSENSOR_M4_1, 248);
    sensors.ConvertADCRead();
    // 0x0A is bit 1 plus bit 3, the two sensors given a reading. Sensors 0 and 2 have none and
    // stay clear.
    EXPECT_EQ(sensors.GetSensorStatus(), 0x0A);
    sensors.SetRawReading(TSENSOR_M4_1, 465);
    sensors.ConvertADCRead();
    EXPECT_EQ(sensors.GetSensorStatus(), 0x08);
    // The temperature outlives its status bit, so a caller has to test the bit to know whether the
    // value is current.
    EXPECT_NEAR(sensors.ReturnTemperature(TSENSOR_M4_1), 29.92f, 0.005f);
    // Index 4 is one past the last sensor and reads as 0.
    EXPECT_EQ(sensors.ReturnTemperature(eTSENSORS_M4(4)), 0.0f);
}

// ---------------------------------------------------------------- two-DSP driver

TEST_F(cRackDriverFixture, DSPRequestsCarryEachRingsHeadAndAReadBringsBothResults)
{
    struct sCase
    {
        const char* mWhat;
        ULONG mCommand0;
        bool mHave1;
        tBytes mRequest;
        tBytes mReply;
        ULONG mResult0;
        ULONG mResult1;
    };
    // Every request has a 16-byte payload: command and data for DSP 0, then the same for DSP 1,
    // low byte first, with zeros for an empty ring. A command with bit 21 set, as in 0x00200005,
    // is a read. If either ring's head is a read the register byte is 0x40, otherwise 0x41 and no
    // reply is awaited. The reply holds four bytes for each DSP, and those of a DSP that was only
    // written are ignored, which is why the 0xAA bytes leave its result at 0.
    const sCase cases[] = {
        {"read on DSP 0 only",
         0x00200005,
         false,
         {0x00, 0x1A, 0x02, 0x00, 0x00, 0x00, 0x10, 0x21, 0x40, 0x00, 0x05, 0x00, 0x20, 0x00, 0x78, 0x56, 0x34, 0x12,
          0, 0, 0, 0, 0, 0, 0, 0},
         {0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0},
         0x44332211,
         0},
        {"write on DSP 0, read on DSP 1",
         0x00000007,
         true,
         {0x00, 0x1A, 0x02, 0x00, 0x00, 0x00, 0x10, 0x21, 0x40, 0x00, 0x07, 0x00, 0x00, 0x00, 0x78, 0x56, 0x34, 0x12,
          0x09, 0x00, 0x20, 0x00, 0x01, 0x00, 0x00, 0x00},
         {0xAA, 0xAA, 0xAA, 0xAA, 0x01, 0x02, 0x03, 0x04},
         0,
         0x04030201},
        {"write only: no reply is read",
         0x00000007,
         false,
         {0x00, 0x1A, 0x02, 0x00, 0x00, 0x00, 0x10, 0x21, 0x41, 0x00, 0x07, 0x00, 0x00, 0x00, 0x78, 0x56, 0x34, 0x12,
          0, 0, 0, 0, 0, 0, 0, 0},
         {},
         0,
         0},
    };
    for (const sCase& test : cases)
    {
        mBoard.ClearWritten();
        cUSBDriverDSP dsp(&mUSB, 0x21);
        dsp.SetDSPCommand(test.mCommand0, 0x12345678, 0);
        if (test.mHave1)
        {
            dsp.SetDSPCommand(0x00200009, 1, 1);
        }
        mBoard.QueueReply(test.mReply);
        ASSERT_TRUE(dsp.CheckDSPCommandBuffers()) << test.mWhat;
        dsp.ExtractDSPCommandBuffer();
        EXPECT_EQ(mBoard.Written(), test.mRequest) << test.mWhat;
        EXPECT_EQ(dsp.GetDSPData(0), test.mResult0) << test.mWhat;
        EXPECT_EQ(dsp.GetDSPData(1), test.mResult1) << test.mWhat;
        EXPECT_EQ(dsp.GetReadIndex(0), 1) << test.mWhat;
        // A ring moves on only if it had a command in this request, so DSP 1 stays at 0 when its
        // half was filled with zeros.
        EXPECT_EQ(dsp.GetReadIndex(1), test.mHave1 ? 1 : 0) << test.mWhat;
        EXPECT_EQ(mBoard.UnreadReplyBytes(), 0u) << test.mWhat;
        // There are two DSPs, and an index past them gives 0.
        EXPECT_EQ(dsp.GetDSPData(2), 0u);
    }
}

TEST_F(cRackDriverFixture, EmptyRingsWriteNothingAndAnOfflineDriverTakesNoCommand)
{
    cUSBDriverDSP dsp(&mUSB, 0x21);
    EXPECT_FALSE(dsp.CheckDSPCommandBuffers());
    EXPECT_FALSE(dsp.GetOffline());
    dsp.SetOffline(true);
    // The command is dropped and not held for later: the write index stays at 0, so nothing is
    // sent when the driver comes back online.
    dsp.SetDSPCommand(0x00200005, 0, 0);
    EXPECT_EQ(dsp.GetWriteIndex(0), 0);
    EXPECT_FALSE(dsp.CheckDSPCommandBuffers());
    EXPECT_TRUE(dsp.GetOffline());
    EXPECT_TRUE(mBoard.Written().empty());
    dsp.SetOffline(false);
    EXPECT_FALSE(dsp.GetOffline());
    EXPECT_TRUE(dsp.GetEnabled());
}

TEST_F(cRackDriverFixture, AShortReplyKeepsTheLastResultAndTheRingStillMoves)
{
    cUSBDriverDSP dsp(&mUSB, 0x21);
    dsp.SetDSPCommand(0x00200005, 0, 0);
    mBoard.QueueReply({0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0});
    dsp.CheckDSPCommandBuffers();
    dsp.USBReturn();
    dsp.SetDSPCommand(0x00200005, 0, 0);
    // Three bytes arrive where eight are due, so no part of them reaches the result. The command
    // is still used up, which takes the read index to 2, and it is not sent again.
    mBoard.QueueReply({0x99, 0x99, 0x99});
    dsp.CheckDSPCommandBuffers();
    dsp.USBReturn();
    EXPECT_EQ(dsp.GetDSPData(0), 0x44332211u);
    EXPECT_EQ(dsp.GetReadIndex(0), 2);
    EXPECT_EQ(mLog.Count("DSP reply short"), 1u);
}

TEST_F(cRackDriverFixture, TheRingWrapsAfterItsLastEntry)
{
    cUSBDriverDSP dsp(&mNoDevice, 0x21);
    // Each command is taken out before the next goes in, so the ring never fills. The loop leaves
    // both indexes on the last entry, kRingSize - 1.
    for (ULONG command = 0; command < cUSBDriverDSP::kRingSize - 1; ++command)
    {
        dsp.SetDSPCommand(command, 0, 1);
        dsp.CheckDSPCommandBuffers();
        dsp.ExtractDSPCommandBuffer();
    }
    dsp.SetDSPCommand(1, 0, 1);
    EXPECT_EQ(dsp.GetWriteIndex(1), 0);
    // The write index has wrapped to 0 while the read index is still on the last entry. A command
    // is therefore seen as waiting even though the write index is the smaller one.
    EXPECT_TRUE(dsp.CheckDSPCommandBuffers());
    dsp.ExtractDSPCommandBuffer();
    EXPECT_EQ(dsp.GetReadIndex(1), 0);
    // Without a device nothing reaches a board.
    EXPECT_TRUE(mBoard.Written().empty());
}
} // namespace
