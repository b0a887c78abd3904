/*
 * Checks the USB manager's table of drivers, its transaction cycle, its kick timer and its port
 * pin requests, first without a device and then on a fake device stream. Two small drivers enter
 * themselves in the manager's table on construction and leave it on destruction: one only counts
 * offers and notes offline changes, the other runs real transactions. In a cycle the manager
 * offers the device to drivers in priority order through USBSetup; a true result means a
 * transaction was started, its reply is read in USBReturn, and the search begins again at the top.
 * The manager must outlive its drivers, and the fake stream must outlive the manager, so the
 * fixtures declare them in that order.
 */
#include "Common/USBManager.h"

#include "tests/Support/FakeDeviceStream.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Registers like a real driver and notes what the manager asks of it.
class cNotingDriver : public cUSBDriverBase
{
public:
    cNotingDriver(cUSBManager* manager, UBYTE priority, std::vector<std::string>* log = nullptr,
                  const char* name = "", UBYTE kickPeriod = 0)
        : cUSBDriverBase(manager), mLog(log), mName(name)
    {
        // Registration happens in the constructor, so merely declaring a driver in a test puts it
        // in the table. With a null manager the same call does nothing.
        AddDriver(priority, kickPeriod, USB_DRIVER_METERING);
    }
    // The table holds plain pointers to drivers, so each must take itself out before it is
    // destroyed. Removing one that is not in the table is traced as an error, which some tests
    // count.
    ~cNotingDriver() override { RemoveDriver(); }

    bool USBSetup() override
    {
        // Counts how often the device was offered; returning false tells the manager that no
        // transaction was started, so the cycle moves on to the next driver.
        ++mSetups;
        return false;
    }
    void SetOffline(bool offline) override
    {
        cUSBDriverBase::SetOffline(offline);
        if (mLog != nullptr)
        {
            mLog->push_back(mName + (offline ? " offline" : " online"));
        }
    }

    int mSetups = 0;
    std::vector<std::string>* mLog;
    std::string mName;
};

class USBManagerTest : public cErrorRecorderFixture
{
protected:
    // Reads the table in its own order, from entry 0 up to the driver count, so a comparison
    // checks order and content together.
    std::vector<cUSBDriverBase*> TableDrivers() const
    {
        std::vector<cUSBDriverBase*> drivers;
        for (UBYTE entry = 0; entry < mManager.GetDriverCount(); ++entry)
        {
            drivers.push_back(mManager.GetDriverEntry(entry).mDriver);
        }
        return drivers;
    }

    // No stream is passed, so this manager has no device even though it is given a name and a
    // version.
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
};

// A driver on a stand-in board: each of its transactions sets port pin <its pin> to the number of
// the transaction and reads one reply byte, until it has had as many as it was given.
class cTransactingDriver : public cUSBDriverBase
{
public:
    cTransactingDriver(cUSBManager* manager, UBYTE priority, UBYTE pin, int transactions,
                       std::vector<std::string>* log, UBYTE kickPeriod = 0)
        : cUSBDriverBase(manager), mPin(pin), mTransactions(transactions), mLog(log)
    {
        AddDriver(priority, kickPeriod, USB_DRIVER_PSU_STATUS_MONITOR);
    }
    ~cTransactingDriver() override { RemoveDriver(); }

    bool USBSetup() override
    {
        // Only kicked drivers act when they have a period.
        if (mKickOnly && !GetKick())
        {
            return false;
        }
        // The kick is used up before the transaction starts. Since the cycle comes back to the top
        // after each transaction, a kick left set would let this driver run again and again until
        // mTransactions was reached.
        ClearKick();
        if (mDone == mTransactions)
        {
            return false;
        }
        ++mDone;
        mLog->push_back("pin " + std::to_string(mPin));
        // A nested request from inside the cycle: the manager's lock is recursive.
        GetManager()->USBSetPortPin(mPin, mDone % 2 == 1);
        return true;
    }
    void USBReturn() override
    {
        UBYTE reply = 0;
        // A reply that cannot be read is kept as -1. The list holds ints for that reason: no byte
        // value from 0 to 255 can be mistaken for it.
        mReplies.push_back(std::fread(&reply, 1, 1, mDeviceFile) == 1 ? reply : -1);
    }

    UBYTE mPin;
    int mTransactions;
    int mDone = 0;
    bool mKickOnly = false;
    std::vector<std::string>* mLog;
    std::vector<int> mReplies;
};

// The same manager on a stand-in board.
class USBManagerBoardTest : public cErrorRecorderFixture
{
protected:
    // Declared before the manager, which works on this stream, so it is constructed first and
    // destroyed last.
    cFakeDeviceStream mBoard;
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2", mBoard.File()};
    std::vector<std::string> mLog;
};
} // namespace

TEST_F(USBManagerTest, OpensNoDeviceAndSaysSo)
{
    EXPECT_STREQ("/dev/jv_mix_rack", mManager.GetDeviceName());
    // The version handed to the constructor is reported only when there is a device. Having none
    // is not a failure either, as the next check shows.
    EXPECT_STREQ("No Device", mManager.GetBoardVersion());
    EXPECT_FALSE(mManager.GetFailed());
    EXPECT_EQ(nullptr, mManager.GetDeviceFile());
    EXPECT_STREQ("Dummy", cUSBManager(nullptr, nullptr).GetDeviceName());
}

TEST_F(USBManagerTest, DriversSitInPriorityOrderWithEqualPrioritiesInArrivalOrder)
{
    cNotingDriver a(&mManager, 21);
    cNotingDriver b(&mManager, 16);
    cNotingDriver c(&mManager, 21);
    cNotingDriver d(&mManager, 33);
    // The driver with priority 16 moves ahead of all others; the two with 21 keep their arrival
    // order, a before c. Entry 4, just past the last driver, reads priority 255.
    EXPECT_EQ((std::vector<cUSBDriverBase*>{&b, &a, &c, &d}), TableDrivers());
    EXPECT_EQ(16, mManager.GetDriverEntry(0).mPriority);
    EXPECT_EQ(255, mManager.GetDriverEntry(4).mPriority);
}

TEST_F(USBManagerTest, RemovalClosesTheGapAndASecondRemovalIsTraced)
{
    cNotingDriver a(&mManager, 16);
    cNotingDriver b(&mManager, 16);
    cNotingDriver c(&mManager, 16);
    a.RemoveDriver();
    EXPECT_EQ((std::vector<cUSBDriverBase*>{&b, &c}), TableDrivers());
    EXPECT_EQ(nullptr, mManager.GetDriverEntry(2).mDriver);

    a.RemoveDriver();
    EXPECT_EQ(1, mRecorder.Count("ERROR: /dev/jv_mix_rack - USB Driver not in list!"));
    EXPECT_EQ((std::vector<cUSBDriverBase*>{&b, &c}), TableDrivers());
    a.AddDriver(16, 0, USB_DRIVER_METERING); // so that its destructor finds it
}

TEST_F(USBManagerTest, SixtyFifthDriverIsRefusedAndTableStaysAsItWas)
{
    std::vector<std::unique_ptr<cNotingDriver>> drivers;
    for (int i = 0; i < cUSBManager::kMaximumDrivers; ++i)
    {
        drivers.push_back(std::make_unique<cNotingDriver>(&mManager, 20));
    }
    const std::vector<cUSBDriverBase*> before = TableDrivers();
    {
        // Priority 1 would belong at the very front. Comparing with the earlier table shows that
        // the refusal comes before any entry is shifted.
        cNotingDriver extra(&mManager, 1);
        EXPECT_EQ(1, mRecorder.Count("ERROR: /dev/jv_mix_rack - No room for USB Driver!"));
        EXPECT_EQ(before, TableDrivers());
    }
    // Its destructor found it missing.
    EXPECT_EQ(1, mRecorder.Count("USB Driver not in list!"));
}

TEST_F(USBManagerTest, StartCycleWithoutADeviceOffersNoDriverTheDevice)
{
    cNotingDriver a(&mManager, 16);
    cNotingDriver b(&mManager, 32);
    a.USBStart();
    mManager.USBStart();
    EXPECT_EQ(0, a.mSetups);
    EXPECT_EQ(0, b.mSetups);
}

TEST_F(USBManagerTest, HardwareOfflineReachesEveryDriverInTableOrder)
{
    std::vector<std::string> log;
    // The driver with the larger priority number registers first, so the expected log can only
    // come from table order and not from arrival order.
    cNotingDriver late(&mManager, 33, &log, "late");
    cNotingDriver early(&mManager, 16, &log, "early");
    mManager.SetHardwareOffline(true);
    EXPECT_TRUE(mManager.GetHardwareOffline());
    EXPECT_TRUE(late.GetOffline());
    mManager.SetHardwareOffline(false);
    EXPECT_EQ((std::vector<std::string>{"early offline", "late offline", "early online", "late online"}), log);
}

TEST_F(USBManagerTest, DriverWithoutAManagerDoesNothing)
{
    cNotingDriver lone(nullptr, 16);
    lone.USBStart();
    lone.RemoveDriver();
    EXPECT_EQ(0, lone.mSetups);
    EXPECT_TRUE(mRecorder.Take().empty());
}

TEST_F(USBManagerTest, WithoutADeviceEveryPortPinReadsFalseAndSettingOneIsSilent)
{
    // The counter is an int because a UBYTE wraps from 255 to 0 and would never end this loop.
    for (int pin = 0; pin < 256; ++pin)
    {
        EXPECT_FALSE(mManager.USBGetPortPin(UBYTE(pin))) << pin;
        mManager.USBSetPortPin(UBYTE(pin), true);
    }
    mManager.UpdateFirmware(nullptr);
    EXPECT_TRUE(mRecorder.Take().empty());
}

TEST_F(USBManagerTest, KickPeriodFiveKicksOnTheFifthTenthAndFifteenthTick)
{
    cNotingDriver everyFifth(&mManager, 21, nullptr, "", 5);
    cNotingDriver everyTick(&mManager, 16, nullptr, "", 1);
    cNotingDriver never(&mManager, 32, nullptr, "", 0);
    std::vector<int> fifthKicks;
    int tickKicks = 0;
    for (int tick = 1; tick <= 16; ++tick)
    {
        // Each tick counts the periods down and then runs a cycle. The kick flags are cleared by
        // hand here because these drivers never clear them; left set, every later tick would look
        // like a new kick. Sixteen ticks also show that period 5 does not fire again right after
        // 15.
        mManager.KickerTick();
        if (everyFifth.GetKick())
        {
            fifthKicks.push_back(tick);
            everyFifth.ClearKick();
        }
        tickKicks += everyTick.GetKick() ? 1 : 0;
        everyTick.ClearKick();
        EXPECT_FALSE(never.GetKick());
    }
    EXPECT_EQ((std::vector<int>{5, 10, 15}), fifthKicks);
    EXPECT_EQ(16, tickKicks);
    // No device: the cycles that followed the ticks offered no driver the device.
    EXPECT_EQ(0, everyFifth.mSetups + everyTick.mSetups + never.mSetups);
}

TEST_F(USBManagerTest, KickCountdownMovesWithItsEntry)
{
    cNotingDriver late(&mManager, 30, nullptr, "", 3);
    mManager.KickerTick();
    mManager.KickerTick();
    // A newcomer ahead of it shifts its entry; its countdown goes along.
    cNotingDriver early(&mManager, 10, nullptr, "", 0);
    ASSERT_EQ(&late, mManager.GetDriverEntry(1).mDriver);
    // The period is 3 and two ticks have passed, leaving 1. The next tick brings it to 0, kicks
    // the driver and loads 3 again, all in the entry's new place at index 1.
    EXPECT_EQ(1, mManager.GetDriverEntry(1).mKickCountdown);
    mManager.KickerTick();
    EXPECT_TRUE(late.GetKick());
    EXPECT_EQ(3, mManager.GetDriverEntry(1).mKickCountdown);
}

// ---------------------------------------------------------------- on a stand-in board

TEST_F(USBManagerBoardTest, BoardIsOpenAndReportsTheVersionItWasGiven)
{
    EXPECT_EQ(mBoard.File(), mManager.GetDeviceFile());
    EXPECT_STREQ("Version 1.2", mManager.GetBoardVersion());
    EXPECT_FALSE(mManager.GetFailed());
    for (int pin : {0, 7, 255})
    {
        EXPECT_TRUE(mManager.USBGetPortPin(UBYTE(pin))) << pin;
    }
    // A driver takes the manager's stream when it is made.
    cNotingDriver driver(&mManager, 16);
    EXPECT_EQ(0, driver.mSetups);
}

TEST_F(USBManagerBoardTest, PortPinRequestsAreFiveBytesEach)
{
    struct sCase
    {
        UBYTE pin;
        bool state;
        tBytes request;
    };
    // Each request is 00 05 0B, then the pin, then 01 or 00 for the state. Pin 0xFF shows that the
    // full byte range is passed on.
    const sCase cases[] = {
        {0, true, {0x00, 0x05, 0x0B, 0x00, 0x01}},
        {3, false, {0x00, 0x05, 0x0B, 0x03, 0x00}},
        {0xFF, true, {0x00, 0x05, 0x0B, 0xFF, 0x01}},
    };
    for (const sCase& c : cases)
    {
        mBoard.ClearWritten();
        mManager.USBSetPortPin(c.pin, c.state);
        EXPECT_EQ(c.request, mBoard.Written()) << int(c.pin);
    }
    EXPECT_TRUE(mRecorder.Take().empty());
}

TEST_F(USBManagerBoardTest, FailedPortPinWriteAndFlushAreTraced)
{
    mBoard.SetFailWrites(true);
    mManager.USBSetPortPin(1, true);
    EXPECT_EQ(1, mRecorder.Count("ERROR: /dev/jv_mix_rack - Error Tx File - Input/output error\t"));

    // A buffered stream takes the bytes and fails only when flushed.
    cFakeDeviceStream buffered(true);
    cUSBManager manager("/dev/jv_motor_left", "Version 1.7", buffered.File());
    buffered.SetFailWrites(true);
    manager.USBSetPortPin(1, true);
    EXPECT_EQ(1, mRecorder.Count("ERROR: Flush failed, /dev/jv_motor_left, Input/output error\t"));
    EXPECT_EQ(0, mRecorder.Count("/dev/jv_motor_left - Error Tx File"));
}

TEST_F(USBManagerBoardTest, CycleServesHigherPrioritiesFirstAndRestartsAfterEachTransaction)
{
    cTransactingDriver low(&mManager, 33, 3, 1, &mLog);
    cTransactingDriver high(&mManager, 16, 1, 2, &mLog);
    cTransactingDriver middle(&mManager, 21, 2, 1, &mLog);
    // The replies are handed out in the order of the transactions: A1 and A2 to the driver with
    // priority 16, B1 to the one with 21, C1 to the one with 33. A wrong order of service would
    // therefore also put bytes into the wrong mReplies.
    mBoard.QueueReply({0xA1, 0xA2, 0xB1, 0xC1});
    mManager.USBStart();

    EXPECT_EQ((std::vector<std::string>{"pin 1", "pin 1", "pin 2", "pin 3"}), mLog);
    EXPECT_EQ((std::vector<int>{0xA1, 0xA2}), high.mReplies);
    EXPECT_EQ((std::vector<int>{0xB1}), middle.mReplies);
    EXPECT_EQ((std::vector<int>{0xC1}), low.mReplies);
    const std::vector<tBytes> expected = {
        {0x00, 0x05, 0x0B, 0x01, 0x01},
        {0x00, 0x05, 0x0B, 0x01, 0x00},
        {0x00, 0x05, 0x0B, 0x02, 0x01},
        {0x00, 0x05, 0x0B, 0x03, 0x01},
    };
    EXPECT_EQ(expected, mBoard.Requests());

    // With every driver done, a cycle is one pass that writes nothing.
    mBoard.ClearWritten();
    mManager.USBStart();
    EXPECT_TRUE(mBoard.Written().empty());
}

TEST_F(USBManagerBoardTest, HardwareOfflineSkipsOnlyTheDriversThatAreOfflineThemselves)
{
    cTransactingDriver first(&mManager, 16, 1, 1, &mLog);
    cTransactingDriver second(&mManager, 21, 2, 1, &mLog);
    // This reaches both drivers at once. What the cycle looks at afterwards is each driver's own
    // flag, so clearing it on the second is enough to have that one served.
    mManager.SetHardwareOffline(true);
    // A driver that came back of its own accord is served while the hardware is offline.
    second.SetOffline(false);
    mManager.USBStart();
    EXPECT_EQ((std::vector<std::string>{"pin 2"}), mLog);

    mManager.SetHardwareOffline(false);
    mManager.USBStart();
    EXPECT_EQ((std::vector<std::string>{"pin 2", "pin 1"}), mLog);
}

TEST_F(USBManagerBoardTest, KickedDriverActsInTheCycleOfItsTick)
{
    cTransactingDriver polled(&mManager, 21, 4, 10, &mLog, 3);
    polled.mKickOnly = true;
    for (int tick = 1; tick <= 7; ++tick)
    {
        mManager.KickerTick();
        mLog.push_back("tick " + std::to_string(tick));
    }
    // Each pin entry stands before the entry of its tick, since the cycle runs inside KickerTick.
    // With period 3 the kicks fall on ticks 3 and 6, one transaction each, although ten would be
    // allowed.
    EXPECT_EQ((std::vector<std::string>{"tick 1", "tick 2", "pin 4", "tick 3", "tick 4", "tick 5", "pin 4",
                                        "tick 6", "tick 7"}),
              mLog);
    EXPECT_EQ(2u, mBoard.Requests().size());
}
