// The FX rack of this process as a touch screen on another host than its engine: the console
// stand-in runs the engine on 127.0.0.1 and its "FX Manager %02d" objects and "Channel Mapper" are
// reached over TCP 51321 by the prefix "127.0.0.1/". Every unit takes the remote slot's program
// name and short flags at the link, and an FX control's intermediate links to the remote manager.
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdio>
#include <utility>

namespace
{
constexpr const char* kPrefix = "127.0.0.1/";

class cFXRackStandInTest : public cConsoleStandInHarness
{
protected:
    cFXRackStandInTest() : cConsoleStandInHarness("Stand-in FX Recorder", "Stand-in FX Finder") {}

    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            if (mRack != nullptr)
            {
                mRack->DestroyDrivers();
            }
            delete mRack;
            mRack = nullptr;
            delete mPatching;
            mPatching = nullptr;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cConsoleStandInHarness::TearDown();
    }

    void MakeRack()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mPatching = new cAudioSendReceivePointManager(kPrefix);
            mRack = new cFXRack(mPatching);
        }
        mRack->CreateAssignments(kPrefix);
        StartTicks();
    }

    static bool LinksMade()
    {
        return WaitUntil([] { return !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0; });
    }

    cAudioSendReceivePointManager* mPatching = nullptr;
    cFXRack* mRack = nullptr;
};

TEST_F(cFXRackStandInTest, UnitsMirrorTheRemoteSlotsOverTCP)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    MakeRack();
    ASSERT_TRUE(LinksMade()) << mStandIn.Dump();
    for (UBYTE index = 0; index < cFXRack::kNumberOfUnits; ++index)
    {
        cFXUnit* const unit = mRack->GetFXUnit(index);
        EXPECT_TRUE(WaitUntil([&] { return unit->GetProgramName() == QStringLiteral("Empty Rack"); }))
            << int(index) << mStandIn.Dump();
        char name[cFXUnit::kLinkNameLength];
        unit->SetFXCCName(name);
        EXPECT_EQ(std::string(name), "127.0.0.1/FX Manager " + std::to_string(101 + index).substr(1));
    }
    // The short flags came with the links: the remote mapper is subscribed to the short send.
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_GE(mRack->GetFXUnit(0)->GetNumberOfInformListItems(cFXUnit::SEND_IS_SHORT), 1);
        EXPECT_GE(mRack->GetFXUnit(0)->GetNumberOfInformListItems(cFXUnit::PROGRAM_NAME), 1);
    }

    // A control of parameter 5 of unit 4 links to a local intermediate, which links on.
    cFXUnit* const fourth = mRack->GetFXUnit(3);
    EXPECT_EQ(fourth->GetFXCCNameToLinkTo(5), "FX 04 Continuous Control Intermediate 06");
    ASSERT_TRUE(LinksMade()) << mStandIn.Dump();
    const cFXUnit::cFXCCIntermediate* const intermediate = fourth->GetCCIntermediate(5);
    ASSERT_NE(intermediate, nullptr);
    EXPECT_TRUE(WaitUntil([&] {
        cSyscallMessagesPollLocker pollLock;
        return intermediate->GetController()->GetNumberOfInformListItems(M_CONTINUOUS_CONTROLLER_VALUE) >= 1;
    })) << mStandIn.Dump();

    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
TEST_F(cFXRackStandInTest, TheStandInsOwnTwelveUnitsAnswerAFinderByNameOverTCP)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    StartTicks();
    for (int number = 1; number <= cFXRack::kNumberOfUnits; ++number)
    {
        char path[48];
        std::snprintf(path, sizeof(path), "%sFX Unit %02d", kPrefix, number);
        // The stand-in's touch screen builds its rack at its login, shortly after READY: seek again
        // until the unit is there.
        std::pair<UWORD, UWORD> found{kNoConnection, kNoHandle};
        const bool answered = WaitUntil([&] {
            if (mFinder->Answered(path, found) && found.second != kNoHandle)
            {
                return true;
            }
            mFinder->Forget(path);
            cSyscallMessagesPollLocker pollLock;
            mFinder->SeekObject(path);
            return false;
        });
        ASSERT_TRUE(answered) << path << "\n" << mStandIn.Dump();
        // A new subscriber to the short return gets its one byte at once.
        const QByteArray flag = Subscribe(sRemote{found.first, found.second}, cFXUnit::RETURN_IS_SHORT);
        EXPECT_EQ(flag.size(), 1) << path;
    }
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
