// The rack's board monitors and bus drivers: the FPGA sensor monitor, the
// link LED driver, the test module check, the Ethernet switch setup and the
// router driver, their requests read back from a stand-in board.
#include "Common/USBManager.h"
#include "Common/EthernetSwitchSetup.h"
#include "Common/FPGARouterUSBDriver.h"
#include "StageBox/Core/MixFPGAHSLinkStatusDriver.h"
#include "StageBox/Core/MixFPGASensorsDriver.h"
#include "StageBox/Core/ModMiniTestDriver.h"
#include "tests/Support/FakeDeviceStream.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class cRackMonitorsTest : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mLog); }
    // The logger is reached through a global instance pointer, while mLog dies with the fixture.
    // Clearing the pointer here keeps later code from logging into a destroyed object.
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }

    cRecordingEventLogger mLog;
    cFakeDeviceStream mBoard;
    // Takes the board's file in its initialiser, so mBoard must stay declared above it. Members
    // are built in declaration order and destroyed in reverse.
    cUSBManager mUSB{"/dev/jv_mix_rack", "Version 1.2", mBoard.File()};
    // Has the same path and version as mUSB but no file, which is how the tests get a manager
    // without a device.
    cUSBManager mNoDevice{"/dev/jv_mix_rack", "Version 1.2"};
};

// ---------------------------------------------------------------- FPGA sensor monitor

TEST_F(cRackMonitorsTest, SensorCodesConvertToDegreesAndVolts)
{
    struct sCase
    {
        float mCode;
        cMixFPGASensorsDriver::eSensorType mType;
        float mValue;
    };
    // The temperatures fit code * 503.975 / 4096 - 273.15: code 2048 gives 251.9875 - 273.15 =
    // -21.1625. The voltages fit code * 3 / 4096, so 1365 gives 0.99976. A type that is neither of
    // the two gives 0 whatever the code.
    const sCase cases[] = {
        {2048, cMixFPGASensorsDriver::SENSOR_TYPE_TEMPERATURE, -21.163f},
        {0, cMixFPGASensorsDriver::SENSOR_TYPE_TEMPERATURE, -273.15f},
        {4095, cMixFPGASensorsDriver::SENSOR_TYPE_TEMPERATURE, 230.70f},
        {1365, cMixFPGASensorsDriver::SENSOR_TYPE_VOLTAGE, 0.99976f},
        {4096, cMixFPGASensorsDriver::SENSOR_TYPE_VOLTAGE, 3.0f},
        {1365, cMixFPGASensorsDriver::eSensorType(7), 0.0f},
    };
    for (const sCase& test : cases)
    {
        EXPECT_NEAR(cMixFPGASensorsDriver::ConvertRawSensorValue(test.mCode, test.mType), test.mValue, 0.01f)
            << test.mCode << " type " << int(test.mType);
    }
}

TEST_F(cRackMonitorsTest, SensorRequestsWithAndWithoutASubDevice)
{
    cMixFPGASensorsDriver kintex(&mUSB, 62, 0xE0, "Kintex", 2, true, false, 0);
    cMixFPGASensorsDriver fx(&mUSB, 17, 0x20, "Fx FPGA 3", 2, false, true, 3);
    // USBSetup sends nothing here: the four expected requests below all come from the explicit
    // address and read calls.
    EXPECT_FALSE(kintex.USBSetup());
    ASSERT_TRUE(kintex.SetSensorAddress());
    EXPECT_EQ(kintex.GetExpectedReplyLength(), 5);
    ASSERT_TRUE(kintex.ReadSensorValue());
    EXPECT_EQ(kintex.GetExpectedReplyLength(), 11);
    ASSERT_TRUE(fx.SetSensorAddress());
    EXPECT_EQ(fx.GetExpectedReplyLength(), 6);
    ASSERT_TRUE(fx.ReadSensorValue());
    EXPECT_EQ(fx.GetExpectedReplyLength(), 12);
    // Bytes 0 and 1 hold the total length and bytes 4 to 6 the payload length, so 0x0F is a
    // 10-byte header plus 5. The payload starts with the base address plus 1 when the sensor is
    // set (0xE0 gives 0xE1) and plus 4 when it is read (0xE4). With a sub-device its number, here
    // 3, goes in front, which makes each payload and each expected reply length one byte longer.
    const std::vector<tBytes> expected = {
        {0x00, 0x0F, 0x02, 0x00, 0x00, 0x00, 0x05, 0x3E, 0x1D, 0x00, 0xE1, 0x00, 0x00, 0x02, 0x00},
        {0x00, 0x15, 0x02, 0x00, 0x00, 0x00, 0x0B, 0x3E, 0x1C, 0x00, 0xE4, 0x00, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0},
        {0x00, 0x10, 0x02, 0x00, 0x00, 0x00, 0x06, 0x11, 0x1D, 0x00, 0x03, 0x21, 0x00, 0x00, 0x02, 0x00},
        {0x00, 0x16, 0x02, 0x00, 0x00, 0x00, 0x0C, 0x11, 0x1C, 0x00, 0x03, 0x24, 0x00, 0x00, 0x02, 0, 0, 0, 0, 0, 0,
         0},
    };
    EXPECT_EQ(mBoard.Requests(), expected);
}

TEST_F(cRackMonitorsTest, AValueReplyGivesTheCoreTemperatureAndWalksTheNineSensors)
{
    cMixFPGASensorsDriver kintex(&mUSB, 62, 0xE0, "Kintex", 2, true, false, 0);
    cMixFPGASensorsDriver fx(&mUSB, 17, 0x20, "Fx FPGA 0", 1, false, true, 0);
    // The short reply's word is at offset 5, the sub-device's at offset 10: code 0x800 each.
    mBoard.QueueReply({0, 0, 0, 0, 0, 0x80, 0x00});
    // One sensor takes two USBReturn calls, and only the pair together moves the index on. The
    // single queued reply serves both calls.
    kintex.USBReturn();
    kintex.USBReturn();
    EXPECT_NEAR(kintex.GetCoreTemperature(), -21.163f, 0.01f);
    EXPECT_EQ(kintex.GetSensorIndex(), 1);
    // The code is the upper twelve bits of a big-endian word. 0x800F shifted right by four is
    // 0x800, so the low 0xF must not change the temperature.
    mBoard.QueueReply({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x0F});
    fx.USBReturn();
    fx.USBReturn();
    EXPECT_NEAR(fx.GetCoreTemperature(), -21.163f, 0.01f);
    EXPECT_EQ(mLog.Count("Fx FPGA 0 Sensor readings:"), 1u);
    EXPECT_EQ(mLog.Count("Kintex Sensor readings:"), 0u);
    // Starts at 1 because sensor 0 was read above. Eight more pairs of calls take the index past
    // the last sensor and back to 0.
    for (int sensor = 1; sensor < cMixFPGASensorsDriver::kNumberOfSensors; ++sensor)
    {
        // 0xFFF0 holds code 0xFFF, which as a temperature would be 230.70. A later sensor
        // overwriting the core temperature would therefore show clearly.
        mBoard.QueueReply({0, 0, 0, 0, 0, 0xFF, 0xF0});
        kintex.USBReturn();
        kintex.USBReturn();
    }
    // Only sensor 0 is kept: the later readings leave the core temperature alone.
    EXPECT_EQ(kintex.GetSensorIndex(), 0);
    EXPECT_NEAR(kintex.GetCoreTemperature(), -21.163f, 0.01f);
}

TEST_F(cRackMonitorsTest, AShortSensorReplyChangesNoReading)
{
    cMixFPGASensorsDriver kintex(&mUSB, 62, 0xE0, "Kintex", 2, true, false, 0);
    // The word sits at offset 5, so this layout needs at least seven bytes and three are too few.
    // The index stays at 0 and the poll state returns to 0, so the next pass starts again on the
    // same sensor.
    mBoard.QueueReply({0, 0, 0});
    kintex.USBReturn();
    kintex.USBReturn();
    EXPECT_EQ(kintex.GetCoreTemperature(), 0.0f);
    EXPECT_EQ(kintex.GetSensorIndex(), 0);
    EXPECT_EQ(kintex.GetPollState(), 0);
    EXPECT_EQ(mLog.Count("Sensor reply short"), 1u);
    UWORD code = 0;
    const UBYTE seven[7] = {};
    // The two flags choose the reply layout. Seven bytes are just enough when the first flag is
    // set, as it is for kintex, and are refused when both are clear.
    EXPECT_FALSE(cMixFPGASensorsDriver::DecodeSensorReply(seven, 7, false, false, code));
    EXPECT_TRUE(cMixFPGASensorsDriver::DecodeSensorReply(seven, 7, true, false, code));
}

TEST_F(cRackMonitorsTest, WithoutADeviceTheMonitorStillWalksWithCodeZero)
{
    cMixFPGASensorsDriver kintex(&mNoDevice, 62, 0xE0, "Kintex", 2, true, false, 0);
    // The address call reports failure, yet the USBReturn pair still completes a reading. Code 0
    // converts to -273.15, so that temperature marks a missing device, while a short reply leaves
    // the earlier value in place.
    EXPECT_FALSE(kintex.SetSensorAddress());
    kintex.USBReturn();
    kintex.USBReturn();
    EXPECT_NEAR(kintex.GetCoreTemperature(), -273.15f, 0.01f);
    EXPECT_EQ(kintex.GetSensorIndex(), 1);
}

// ---------------------------------------------------------------- link LEDs

TEST_F(cRackMonitorsTest, TheLEDMaskFollowsThePortBCardsAndTheExpander)
{
    struct sCase
    {
        UBYTE mPortB;
        bool mExpander;
        UBYTE mMask;
    };
    // Bits 0 and 1 are set in every mask, the expander adds 0x04, and the low two presence bits
    // move up by three. Presence 2 with the expander gives 0x10 + 0x04 + 0x03 = 0x17. Presence
    // 0xFC has both low bits clear, so its upper bits are dropped and the mask stays 0x03.
    const sCase cases[] = {{3, true, 0x1F}, {0, false, 0x03}, {1, false, 0x0B}, {2, true, 0x17}, {0xFC, false, 0x03}};
    for (const sCase& test : cases)
    {
        mBoard.ClearWritten();
        cMixFPGAHSLinkStatusDriver leds(&mUSB);
        leds.SetPortBPresence(test.mPortB);
        leds.SetExpanderPresence(test.mExpander);
        ASSERT_TRUE(leds.SetLEDMask());
        EXPECT_EQ(mBoard.Written(), tBytes({0x00, 0x0F, 0x02, 0x00, 0x00, 0x00, 0x05, 0x3E, 0x01, 0x00, 0xE1, 0x00,
                                            0x80, 0x00, test.mMask}))
            << int(test.mPortB);
    }
    mBoard.ClearWritten();
    cMixFPGAHSLinkStatusDriver leds(&mUSB);
    ASSERT_TRUE(leds.ReadStatus());
    tBytes status = {0x00, 0x18, 0x02, 0x00, 0x00, 0x00, 0x0E, 0x3E, 0x00, 0x00, 0xE0, 0x00, 0x80};
    // The total of 24 is the 10-byte header plus a payload of 14 (0x0E). Three payload bytes are
    // given above and the other eleven are zero.
    status.resize(24, 0);
    EXPECT_EQ(mBoard.Written(), status);
}

TEST_F(cRackMonitorsTest, TheLinkDriverWaitsForAChangeBeforeItsNextPass)
{
    cMixFPGAHSLinkStatusDriver leds(&mUSB);
    EXPECT_EQ(leds.GetState(), 1u);
    // State 1 is the waiting state: with nothing changed, a USBReturn leaves it there. A change
    // lets the next call go to 0, and the call after that returns to 1 with the change flag
    // cleared.
    leds.USBReturn();
    EXPECT_EQ(leds.GetState(), 1u);
    leds.SetExpanderPresence(true);
    leds.USBReturn();
    EXPECT_EQ(leds.GetState(), 0u);
    leds.USBReturn();
    EXPECT_EQ(leds.GetState(), 1u);
    EXPECT_FALSE(leds.GetChanged());
    mBoard.SetFailWrites(true);
    EXPECT_FALSE(leds.SetLEDMask());
    EXPECT_EQ(mLog.CountErrors("Error Tx File"), 1);
}

// ---------------------------------------------------------------- test module

TEST_F(cRackMonitorsTest, TheTestModuleRunsOnKicksAndReportsItsStatus)
{
    cModMiniTestDriver test(&mUSB);
    EXPECT_FALSE(test.USBSetup());
    // The order of the rows matters, since each kick sends the next request of the sequence and
    // not a repeat of the last.
    const tBytes kicks[] = {
        {0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, 0x1C, 0x1D, 0x00, 0xF6},
        {0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, 0x0E, 0x1C, 0x00, 0x00},
        {0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, 0x0E, 0x1D, 0x00, 0x00},
    };
    for (const tBytes& request : kicks)
    {
        mBoard.ClearWritten();
        test.Kick();
        EXPECT_TRUE(test.USBSetup());
        test.USBReturn();
        EXPECT_EQ(mBoard.Written(), request);
        EXPECT_FALSE(test.GetKick());
    }
    // The status is not read back on this board, so the check reports an error and writes 0.
    EXPECT_EQ(test.GetStatus(), 0);
    EXPECT_EQ(mLog.Count("ModMini Status Error"), 1u);
    // After three requests the driver rests in state 3, where even a fresh kick no longer makes
    // USBSetup ask for a transfer.
    test.Kick();
    EXPECT_FALSE(test.USBSetup());
    EXPECT_EQ(test.GetState(), 3u);
}

// ---------------------------------------------------------------- Ethernet switch

TEST_F(cRackMonitorsTest, TheSwitchIsSetUpAndItsPortBPortsSwitched)
{
    // Must be queued before the driver is built, because the constructor already reads these two
    // bytes, high byte first, as its last answer.
    mBoard.QueueReply({0xC0, 0x13});
    cEthernetSwitchSetup ethernet(&mUSB);
    EXPECT_EQ(ethernet.GetLastAnswer(), 0xC013);
    // The device number is shifted left by five and the register added: 0x16 << 5 is 0x2C0, so
    // device 0x16, register 1 gives 0x9400 + 0x2C0 + 1 = 0x96C1 for a write. A read starts from
    // 0x9800 instead.
    EXPECT_EQ(cEthernetSwitchSetup::SMICommand(true, 0x16, 1), 0x96C1);
    EXPECT_EQ(cEthernetSwitchSetup::SMICommand(false, 0x16, 1), 0x9AC1);
    ethernet.SetPortEnabledState(0, true);
    ethernet.SetPortEnabledState(1, false);
    ethernet.SetPortEnabledState(2, true);
    ethernet.ReadWriteGSwitchSMIPhy(0x1234, 0x9798);
    // Each port call sends a pair, a data word under the write command and then a zero word under
    // the read command for the same register. Ports 0, 1 and 2 use devices 0x16, 0x12 and 0x11.
    // The last pair is two writes to device 0x1C: 0x1234 goes to register 0x19 before 0x9798 goes
    // to register 0x18.
    const std::vector<tBytes> expected = {
        {0x00, 0x08, 0x11, 0x10, 0xC0, 0x13, 0x96, 0xC1}, {0x00, 0x08, 0x11, 0x10, 0x00, 0x00, 0x9A, 0xC1},
        {0x00, 0x08, 0x11, 0x10, 0x00, 0x03, 0x96, 0x41}, {0x00, 0x08, 0x11, 0x10, 0x00, 0x00, 0x9A, 0x41},
        {0x00, 0x08, 0x11, 0x10, 0x00, 0x10, 0x96, 0x21}, {0x00, 0x08, 0x11, 0x10, 0x00, 0x00, 0x9A, 0x21},
        {0x00, 0x08, 0x11, 0x10, 0x12, 0x34, 0x97, 0x99}, {0x00, 0x08, 0x11, 0x10, 0x97, 0x98, 0x97, 0x98},
    };
    EXPECT_EQ(mBoard.Requests(), expected);
}

TEST_F(cRackMonitorsTest, SwitchPortsMoveOnlyInTheirSwitchModes)
{
    cEthernetSwitchSetup ethernet(&mUSB);
    for (ULONG mode : {0u, 2u, 4u})
    {
        mBoard.ClearWritten();
        ethernet.SetSwitchMode(mode);
        ethernet.SetPortEnabledState(0, true);
        EXPECT_TRUE(mBoard.Written().empty()) << mode;
    }
    ethernet.SetSwitchMode(3);
    ethernet.SetPortEnabledState(1, true);
    EXPECT_EQ(mBoard.Requests().size(), 2u);
    // A port call leaves the reply state at 1, and each USBReturn after it switches between 1 and
    // 2.
    EXPECT_EQ(ethernet.GetReplyState(), 1u);
    ethernet.USBReturn();
    EXPECT_EQ(ethernet.GetReplyState(), 2u);
    ethernet.USBReturn();
    EXPECT_EQ(ethernet.GetReplyState(), 1u);
    // Without a device the switch hears nothing.
    mBoard.ClearWritten();
    // The mode is left as constructed, which does send port requests in the test above, so the
    // silence comes from the missing device alone.
    cEthernetSwitchSetup offline(&mNoDevice);
    offline.SetPortEnabledState(0, true);
    EXPECT_TRUE(mBoard.Written().empty());
}

// ---------------------------------------------------------------- router

TEST_F(cRackMonitorsTest, TheRouterChecksItsMapBoundAndSplitsItsSequenceTable)
{
    cFPGARouterUSBDriver router(&mUSB, 896, 0, 0, 0x1C00, true, 0);
    EXPECT_EQ(router.GetHeaderLength(), 5);
    // 895 is the last valid index of a 896-entry map. The bound itself, 896, is already an error.
    router.WriteChannelMap(895, 1);
    EXPECT_EQ(mLog.ErrorCount(), 0u);
    router.WriteChannelMap(896, 1);
    EXPECT_EQ(mLog.CountErrors("WriteChannelMap Index 896 out of range."), 1);
    const std::vector<UWORD> table(896, 0x1234);
    router.UpdateSequenceRAM(table.data());
    // The four transfers add up to 896 words. The first is shorter because it also carries the
    // header: 253 words are 506 bytes, and 5 more make 511, so another word would pass the 512
    // bytes that a full 256-word transfer holds.
    EXPECT_EQ(router.GetLastTransferWords(), std::vector<UWORD>({253, 256, 256, 131}));
    EXPECT_FALSE(router.GetMoreToSend());
    cFPGARouterUSBDriver small(&mUSB, 100, 0, 0, 0x1C00, false, 0);
    EXPECT_EQ(small.GetHeaderLength(), 4);
    // The table is longer than this router's 100 entries, and only the first 100 words are taken.
    small.UpdateSequenceRAM(table.data());
    EXPECT_EQ(small.GetLastTransferWords(), std::vector<UWORD>({100}));
    EXPECT_TRUE(mBoard.Written().empty());
}
} // namespace
