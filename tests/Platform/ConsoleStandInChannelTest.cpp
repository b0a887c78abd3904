// The console stand-in's touch screen as a real process on 127.0.0.1: once it
// has logged in, its channel model's drivers are reached by name over TCP
// from a second unit in this process, and a value set at one of them reaches
// the engine's mixer it is linked to.
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/SwitchObject.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

namespace
{
class cConsoleStandInChannelTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInChannelTest() : cConsoleStandInHarness("Stand-in Channel Recorder", "Stand-in Channel Finder") {}
};

TEST_F(cConsoleStandInChannelTest, ASIPSafeSetAtAChannelDriverReachesTheEnginesInputMixer)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([&] { return mStandIn.Dump().find("Touch screen logged in") != std::string::npos; }))
        << mStandIn.Dump();
    // Input channel 3 (number 2) of the touch screen, and the engine parameter its safe is linked to.
    const sRemote driver = Find("127.0.0.1/Channel 0 3 SIP Safe Control");
    const sRemote mixer = Find("127.0.0.1/Input Mixer");
    constexpr UWORD kSafeOfInput3 = 0x9EC8 + 2;
    ASSERT_EQ(Subscribe(mixer, kSafeOfInput3), Bytes({0}));
    const size_t before = mRecorder->From(mixer.mHandle, kSafeOfInput3).size();
    Send(driver, cSwitchObject::M_SWITCH_STATE, Bytes({1}));
    EXPECT_EQ(Next(mixer, kSafeOfInput3, before), Bytes({1})) << mStandIn.Dump();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
