#include "Common/USBManager.h"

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
                  const char* name = "")
        : cUSBDriverBase(manager), mLog(log), mName(name)
    {
        AddDriver(priority, 0, USB_DRIVER_METERING);
    }
    ~cNotingDriver() override { RemoveDriver(); }

    bool USBSetup() override
    {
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
    std::vector<cUSBDriverBase*> TableDrivers() const
    {
        std::vector<cUSBDriverBase*> drivers;
        for (UBYTE entry = 0; entry < mManager.GetDriverCount(); ++entry)
        {
            drivers.push_back(mManager.GetDriverEntry(entry).mDriver);
        }
        return drivers;
    }

    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
};
} // namespace

TEST_F(USBManagerTest, OpensNoDeviceAndSaysSo)
{
    EXPECT_STREQ("/dev/jv_mix_rack", mManager.GetDeviceName());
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
