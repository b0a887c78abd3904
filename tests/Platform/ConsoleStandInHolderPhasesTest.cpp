// The UI manager holder's two phases against the console stand-in's engine and surface over TCP
// 51321: this process is a second unit on 127.0.0.1 whose discovery objects find the stand-in's,
// with the application's busy-status and show-recall clients made as the application makes them.
// The holder takes its steps in their fixed order, enables the interface only from the event
// loop, and the two switches it links itself follow the stand-in's channel mapper and surface
// identification both ways.
#include "Common/Discovery.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "TouchScreen/Core/ShowRecallActivationClient.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStageBoxReports.h"
#include "tests/Common/TouchScreen/UIManagers/HolderStartUpSteps.h"
#include "tests/Platform/ConsoleStandInSurfaceClientFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <string>
#include <vector>

namespace
{
using namespace nHolderStartUp;

constexpr UWORD kSurfaceLock = cUIManagerHolder::kSurfaceLockParameter;
constexpr UWORD kVirtualSoundCheckMode = cUIManagerHolder::kVirtualSoundCheckModeParameter;

class cConsoleStandInHolderPhasesTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInHolderPhasesTest()
        : cConsoleStandInHarness("Stand-in Holder Phases Recorder", "Stand-in Holder Phases Finder")
    {
    }
    void SetUp() override
    {
        cConsoleStandInHarness::SetUp();
        ASSERT_TRUE(StartStandIn());
        StartTicks();
        ConnectBothDiscoveriesToTheStandIn(mSurfaceReports, mStageBoxReports, mStandIn);
        if (HasFatalFailure())
        {
            return;
        }
        ASSERT_EQ(nDiscoveryPrefixes::Surface(), "127.0.0.1/");
        ASSERT_EQ(nDiscoveryPrefixes::StageBox(), "127.0.0.1/");
        cUIManagerHolder::CreateInstance();
        mHolder = cUIManagerHolder::Instance();
        mHolder->SetStepObserver([this](const char* step, bool built) { mTaken.push_back({step, built}); });
        // The application's clients, made before the login as the application makes them.
        cSyscallMessagesPollLocker pollLock;
        mBusy = new cSystemBusyStatusClient(nullptr);
        mBusy->CreateAssignments(nDiscoveryPrefixes::StageBox().c_str());
        mRecall = new cShowRecallActivationClient(nullptr);
    }
    void TearDown() override
    {
        if (mHolder != nullptr)
        {
            mHolder->SetStepObserver(nullptr);
            mHolder->UnloadAll();
            mHolder->SetShowRecallActivationClient(nullptr);
        }
        {
            // Unregistered under the lock; deleted once the messages already queued to them are dropped.
            cSyscallMessagesPollLocker pollLock;
            if (mBusy != nullptr)
            {
                mBusy->DestroyDrivers();
                mBusy->deleteLater();
            }
            if (mRecall != nullptr)
            {
                mRecall->DestroyDrivers();
                mRecall->deleteLater();
            }
        }
        cDiscovery::DeleteInstance();
        {
            cSyscallMessagesPollLocker pollLock;
            cSurfaceDiscovery::DeleteInstance();
        }
        cUIManagerHolder::DeleteInstance();
        for (int round = 0; round < 5; ++round)
        {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        cConsoleStandInHarness::TearDown();
    }
    bool Eventually(const std::function<bool()>& condition)
    {
        return WaitUntil(
            [&] {
                QCoreApplication::processEvents();
                return condition();
            },
            kAnswerTimeOutMilliseconds);
    }

    cStandInSurfaceReports mSurfaceReports;
    cHolderReports mStageBoxReports;
    cUIManagerHolder* mHolder = nullptr;
    cSystemBusyStatusClient* mBusy = nullptr;
    cShowRecallActivationClient* mRecall = nullptr;
    std::vector<sStep> mTaken;
};

TEST_F(cConsoleStandInHolderPhasesTest, BothPhasesTakeTheirStepsInOrderAndTheHoldersSwitchesFollowTheStandIn)
{
    mHolder->InitialEnquiryComplete();
    EXPECT_EQ(mTaken, kEnquirySteps);
    mTaken.clear();
    mHolder->InitialUserLoginComplete(mRecall, mBusy);
    EXPECT_EQ(mTaken, kLoginSteps);
    EXPECT_FALSE(mHolder->IsInitialEnquiryComplete());
    mTaken.clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(mTaken, (std::vector<sStep>{{"initialEnquiryComplete", kBuilt}}));
    EXPECT_TRUE(mHolder->IsInitialEnquiryComplete());
    ASSERT_TRUE(BuilderIdle()) << mStandIn.Dump();

    // The surface lock, both ways: the surface identification's value reaches the switch, and the
    // switch's reaches the surface.
    cQtBooleanSwitchDriver* const lock = mHolder->GetSurfaceLockDriver();
    ASSERT_NE(lock, nullptr);
    const sRemote identification = Find("127.0.0.1/Surface Identification");
    const bool locked = Subscribe(identification, kSurfaceLock) != QByteArray(1, char(0));
    EXPECT_TRUE(Eventually([&] { return lock->GetValue() == locked; })) << mStandIn.Dump();
    size_t before = mRecorder->From(identification.mHandle, kSurfaceLock).size();
    lock->setValue(!locked);
    EXPECT_EQ(Next(identification, kSurfaceLock, before), QByteArray(1, char(locked ? 0 : 1)));
    Send(identification, kSurfaceLock, QByteArray(1, char(locked ? 1 : 0)));
    EXPECT_TRUE(Eventually([&] { return lock->GetValue() == locked; })) << mStandIn.Dump();

    // The virtual sound-check mode, both ways, with the engine's channel mapper.
    cQtIntegerSwitchDriver* const mode = mHolder->GetVirtualSoundCheckModeDriver();
    ASSERT_NE(mode, nullptr);
    const sRemote mapper = Find("127.0.0.1/Channel Mapper");
    const QByteArray current = Subscribe(mapper, kVirtualSoundCheckMode);
    ASSERT_EQ(current.size(), 1);
    EXPECT_TRUE(Eventually([&] { return mode->GetIntegerValue() == int(UBYTE(current[0])); })) << mStandIn.Dump();
    Send(mapper, kVirtualSoundCheckMode, QByteArray(1, char(2)));
    EXPECT_TRUE(Eventually([&] { return mode->GetIntegerValue() == 2; })) << mStandIn.Dump();
    before = mRecorder->From(mapper.mHandle, kVirtualSoundCheckMode).size();
    mode->setValue(1);
    EXPECT_EQ(Next(mapper, kVirtualSoundCheckMode, before), QByteArray(1, char(1)));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
