// The dynamics rack of this process as a touch screen on another host than its engine: the console
// stand-in runs the engine on 127.0.0.1 and its "Dynamics Unit %02d" objects are reached over TCP
// 51321 by the prefix "127.0.0.1/". A client's commands change the remote unit, the unit's changes
// reach the client, and the bypass goes both ways through the client's local intermediate.
#include "Common/TouchScreen/DynamicsRack.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

namespace
{
constexpr const char* kPrefix = "127.0.0.1/";

class cDynamicsRackStandInTest : public cConsoleStandInHarness
{
protected:
    cDynamicsRackStandInTest() : cConsoleStandInHarness("Stand-in Dynamics Recorder", "Stand-in Dynamics Finder") {}

    void TearDown() override
    {
        if (mRack != nullptr)
        {
            mRack->DestroyDrivers();
        }
        {
            cSyscallMessagesPollLocker pollLock;
            delete mRack;
            mRack = nullptr;
            delete mPatching;
            mPatching = nullptr;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cConsoleStandInHarness::TearDown();
    }

    // The patching model and the rack of this unit, linked to the stand-in's engine.
    void MakeRack()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mPatching = new cAudioSendReceivePointManager(kPrefix);
        }
        mRack = new cDynamicsRack(mPatching);
        mRack->SetTargetHostName(kPrefix);
        StartTicks();
    }

    static bool LinksMade()
    {
        return WaitUntil([] { return !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0; });
    }

    cAudioSendReceivePointManager* mPatching = nullptr;
    cDynamicsRack* mRack = nullptr;
};

TEST_F(cDynamicsRackStandInTest, AClientLinksToItsRemoteEngineUnitOverTCP)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    MakeRack();
    ASSERT_TRUE(LinksMade()) << mStandIn.Dump();
    cDynamicsUnitClient* const client = mRack->GetDynamicsUnitClient(0);
    ASSERT_TRUE(client->IsRemote());
    char name[sParameterLinkingCommand::kPathLength];
    client->SetCCName(name);
    EXPECT_EQ(std::string(name), "127.0.0.1/Dynamics Unit 01");

    // The client's type reaches the remote unit.
    const sRemote unit = Find("127.0.0.1/Dynamics Unit 01");
    ASSERT_EQ(Ask(unit, M_ALL_GET_CURRENT_STORE).mid(0, 2), Bytes({1, 0}));
    client->UISetDynamicsType(DYNAMICS_MBC_THREE_BAND);
    EXPECT_TRUE(WaitUntil([&] { return Ask(unit, M_ALL_GET_CURRENT_STORE).mid(0, 2) == Bytes({1, 1}); }))
        << mStandIn.Dump();

    // The remote unit's own change reaches the client of unit 6.
    const sRemote sixth = Find("127.0.0.1/Dynamics Unit 06");
    Send(sixth, cDynamicsUnitClient::kTypeMethod, Bytes({1}));
    EXPECT_TRUE(WaitUntil([&] { return mRack->GetDynamicsUnitClient(5)->GetDynamicsType() == DYNAMICS_MBC_THREE_BAND; }))
        << mStandIn.Dump();

    // The bypass goes through the local intermediate both ways.
    cQtSignalSlotContinuousControllerDriver* const bypass = client->GetBypassDriver();
    ASSERT_NE(client->GetCCIntermediate(cDynamicsUnitClient::kBypassPoint), nullptr);
    const sZezovuParameterType range =
        cDynamicsProgramDefines::GetParameterTypeForParamPoint(eZezovuParamPoint(cDynamicsUnitClient::kBypassPoint));
    EXPECT_TRUE(WaitUntil([&] { return bypass->GetMaximum() == range.mMaximum; }));
    bypass->setNetworkValue(range.mMaximum);
    EXPECT_TRUE(WaitUntil([&] { return Ask(unit, M_ALL_GET_CURRENT_STORE).mid(20 + 2 * 59, 2) == Word(range.mMaximum); }))
        << mStandIn.Dump();
    EXPECT_TRUE(client->Bypassed());
    Send(unit, UWORD(cDynamicsUnitClient::kFirstPointMethod + cDynamicsUnitClient::kBypassPoint), Word(range.mMinimum));
    EXPECT_TRUE(WaitUntil([&] { return !client->Bypassed(); })) << mStandIn.Dump();

    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
