// The virtual sound-check back ends and the range mirror against the console stand-in's channel
// mapper over TCP 51321: this process is a second unit on 127.0.0.1 whose stage-box discovery
// finds the stand-in's engine, so that the drivers link to "127.0.0.1/Channel Mapper". The mode,
// port and range set from one screen reach the other screen's drivers by way of the stand-in's
// mapper, and the range mirror follows the mapper's range.
#include "Common/Discovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Forms/IO/VirtualSoundCheckBackend.h"
#include "TouchScreen/Forms/Routing/VirtualSoundCheckRangeNetObject.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/Platform/ConsoleStandInSurfaceClientFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

namespace
{
class cConsoleStandInVirtualSoundCheckTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInVirtualSoundCheckTest()
        : cConsoleStandInHarness("Stand-in Sound Check Recorder", "Stand-in Sound Check Finder")
    {
    }

    void SetUp() override
    {
        cConsoleStandInHarness::SetUp();
        ASSERT_TRUE(StartStandIn());
        StartTicks();
        cDiscovery::Instance()->Connect(DONT_FORCE_LOCAL_CONNECTION, "127.0.0.1", &mStageBoxReports, false,
                                        DISABLE_LOCAL_OBJECTS);
        ASSERT_TRUE(WaitUntil([&] { return mStageBoxReports.mEnquired.load(); })) << mStandIn.Dump();
        ASSERT_EQ(nDiscoveryPrefixes::StageBox(), "127.0.0.1/");
        mLeftData = cControlData(new cControlData::cControlDataInternal(nullptr, cControlData::tControlFlags(),
                                                                        nTouchScreen::Left, nullptr, nullptr));
        mRightData = cControlData(new cControlData::cControlDataInternal(nullptr, cControlData::tControlFlags(),
                                                                         nTouchScreen::Right, nullptr, nullptr));
        mLeft = std::make_unique<cVirtualSoundCheckBackend>(mLeftData, nullptr);
        mRight = std::make_unique<cVirtualSoundCheckBackend>(mRightData, nullptr);
        {
            cSyscallMessagesPollLocker pollLock;
            mRange = std::make_unique<cVirtualSoundCheckRangeNetObject>(nullptr);
        }
        ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();
        ASSERT_TRUE(WaitUntil([&] { return mLeft->GetEnd() != 0 && mRight->GetEnd() != 0; })) << mStandIn.Dump();
    }

    void TearDown() override
    {
        for (auto* backend : {mLeft.get(), mRight.get()})
        {
            if (backend != nullptr)
            {
                backend->DestroyDrivers();
            }
        }
        mLeft.reset();
        mRight.reset();
        if (mRange)
        {
            mRange->DestroyDrivers();
            cSyscallMessagesPollLocker pollLock;
            mRange.reset();
        }
        mLeftData.DestroyControlData();
        mRightData.DestroyControlData();
        cDiscovery::DeleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cConsoleStandInHarness::TearDown();
    }

    // Sets one range bound from the left screen, again while an echo of the older value overtakes it.
    bool Bound(bool end, int value)
    {
        cQtSignalSlotContinuousControllerDriver* const driver =
            end ? mLeft->GetEndSocketBackend() : mLeft->GetStartSocketBackend();
        return WaitUntil([&] {
            if ((end ? mRight->GetEnd() : mRight->GetStart()) == value)
            {
                return true;
            }
            if (driver->GetNetworkValue() != value)
            {
                driver->setNetworkValue(value);
            }
            return false;
        });
    }

    cHolderReports mStageBoxReports;
    cControlData mLeftData;
    cControlData mRightData;
    std::unique_ptr<cVirtualSoundCheckBackend> mLeft;
    std::unique_ptr<cVirtualSoundCheckBackend> mRight;
    std::unique_ptr<cVirtualSoundCheckRangeNetObject> mRange;
};

TEST_F(cConsoleStandInVirtualSoundCheckTest, ModePortAndRangeSetOnOneScreenReachTheOtherByWayOfTheStandInsMapper)
{
    // The range, the port, then a mode: each is the stand-in mapper's, echoed to the other screen.
    ASSERT_TRUE(Bound(false, 17)) << mStandIn.Dump();
    ASSERT_TRUE(Bound(true, 48)) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([&] { return mRange->GetStart() == 17 && mRange->GetEnd() == 48; })) << mStandIn.Dump();
    EXPECT_TRUE(mRange->inRange(16));
    EXPECT_FALSE(mRange->inRange(48));
    mLeft->GetPortSelectBackend()->setCurrentIndex(1);
    ASSERT_TRUE(WaitUntil([&] { return mRight->GetPort() == 1; })) << mStandIn.Dump();
    mLeft->GetModeDriver()->setValue(int(VirtualSoundCheckModes::VSRecord));
    ASSERT_TRUE(WaitUntil([&] {
        return mRight->GetModeDriver()->GetIntegerValue() == int(VirtualSoundCheckModes::VSRecord);
    })) << mStandIn.Dump();
    // And back from the other screen.
    mRight->GetModeDriver()->setValue(int(VirtualSoundCheckModes::VSOff));
    ASSERT_TRUE(WaitUntil([&] {
        return mLeft->GetModeDriver()->GetIntegerValue() == int(VirtualSoundCheckModes::VSOff);
    })) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    // The connections' queued teardowns and the drivers' queued signals want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
