// The console stand-in's meter hub and gang drivers reached by name over TCP
// from a second unit in this process: they answer, a frame that this unit has
// the stand-in's "Metering Sources" forward reaches the hub through the link
// the hub made, and short gang settings and unknown methods are traced and
// dropped while both keep answering.
#include "JVNet/Core/MethodNumbers.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

#include <string>

namespace
{
constexpr const char* kHubPath = "127.0.0.1/Touch Screen MeterHub";
constexpr const char* kSourcesPath = "127.0.0.1/Metering Sources";

std::string GangDriverPath(int gang)
{
    return "127.0.0.1/Ed Ganging Form Gang Driver " + std::to_string(gang);
}

class cConsoleStandInMeterHubGangTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInMeterHubGangTest() : cConsoleStandInHarness("Stand-in Hub Recorder", "Stand-in Hub Finder") {}

    bool Traced(const std::string& text) { return mStandIn.Errors().find(text) != std::string::npos; }
};

TEST_F(cConsoleStandInMeterHubGangTest, TheHubAndSixteenGangDriversAnswerByName)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    EXPECT_NE(Find(kHubPath).mHandle, kNoHandle);
    for (int gang = 0; gang < 16; ++gang)
    {
        EXPECT_NE(Find(GangDriverPath(gang).c_str()).mHandle, kNoHandle) << gang;
    }
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

TEST_F(cConsoleStandInMeterHubGangTest, FramesTheSourcesForwardReachTheHub)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    const sRemote sources = Find(kSourcesPath);
    const sRemote hub = Find(kHubPath);
    ASSERT_NE(sources.mHandle, kNoHandle);
    ASSERT_NE(hub.mHandle, kNoHandle);
    Send(sources, 0x1000, QByteArray(1, 1));
    // A frame of 480 meters that holds fewer: the hub says so, which only a frame it was given makes it
    // do. Sent again, one value longer each time (each length is told once), until the hub's links are
    // there.
    bool reached = false;
    for (int values = 12; values < 40 && !reached; ++values)
    {
        Send(sources, 0x1001, QByteArray(2 * values, char(0xC0)));
        reached = WaitUntil([&] { return Traced("of 480 meters; only those"); }, 2000);
    }
    EXPECT_TRUE(reached) << mStandIn.Dump();
    // Whole frames of every block go through without a word.
    for (const std::pair<UWORD, int>& block : {std::pair<UWORD, int>{0x1001, 480}, {0x1002, 384}, {0x1003, 504},
                                               {0x1007, 64}})
    {
        Send(sources, block.first, QByteArray(2 * block.second, char(0xB8)));
    }
    // Unknown methods to the hub are traced; the hub still answers afterwards.
    Send(hub, 0x2345, QByteArray(4, 0));
    EXPECT_TRUE(WaitUntil([&] { return Traced("Unknown Method: 9029") && Traced("\"Touch Screen MeterHub\""); }))
        << mStandIn.Dump();
    EXPECT_NE(Find(kHubPath).mHandle, kNoHandle);
    EXPECT_EQ(mStandIn.Errors().find("of 504 meters"), std::string::npos);
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

TEST_F(cConsoleStandInMeterHubGangTest, ShortGangSettingsAreTracedAndDropped)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    const sRemote driver = Find(GangDriverPath(3).c_str());
    ASSERT_NE(driver.mHandle, kNoHandle);
    Send(driver, 0x1000, QByteArray(5, 1));
    EXPECT_TRUE(WaitUntil([&] { return Traced("gang settings of 5 bytes, 30 wanted; dropped"); })) << mStandIn.Dump();
    Send(driver, 0x2345, QByteArray(30, 0));
    EXPECT_TRUE(WaitUntil([&] { return Traced("ObjectName: \"Ed Ganging Form Gang Driver 3\""); })) << mStandIn.Dump();
    EXPECT_NE(Find(GangDriverPath(3).c_str()).mHandle, kNoHandle);
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
