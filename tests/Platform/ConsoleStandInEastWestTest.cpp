// The console stand-in's east soft-control mirror and its west panel's
// objects reached by name over TCP from a second unit in this process: they
// answer, a soft-control message too short to hold six blocks is traced and
// dropped, and every one still answers afterwards.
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
constexpr const char* kSoftControlsPath = "127.0.0.1/East Touch Screen Control Object Name";
const char* const kPanelPaths[] = {
    "127.0.0.1/East Touch Screen Control Timer Selection Object Name",
    "127.0.0.1/East Touch Screen Control Left Scene Object Name",
    "127.0.0.1/Ed West PAFL Meter Left",
    "127.0.0.1/Ed West PAFL Meter Right",
    "127.0.0.1/Ed West PAFL Meter Mono",
    "127.0.0.1/Ed West PAFL Number Driver",
    "127.0.0.1/Ed West PAFL Clear Driver",
};

class cConsoleStandInEastWestTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInEastWestTest() : cConsoleStandInHarness("Stand-in East Recorder", "Stand-in East Finder") {}

    bool Traced(const std::string& text) { return mStandIn.Errors().find(text) != std::string::npos; }
};

TEST_F(cConsoleStandInEastWestTest, TheMirrorAndThePanelsAnswerByNameAndAShortSoftControlIsDropped)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    // The holder makes the mirror at the login, which the stand-in runs once its units are enquired.
    ASSERT_TRUE(WaitUntil([&] { return Traced("Touch screen logged in"); })) << mStandIn.Dump();
    const sRemote softControls = Find(kSoftControlsPath);
    ASSERT_NE(softControls.mHandle, kNoHandle) << mStandIn.Dump();
    for (const char* path : kPanelPaths)
    {
        EXPECT_NE(Find(path).mHandle, kNoHandle) << path << "\n" << mStandIn.Dump();
    }
    Send(softControls, 0x1000, QByteArray(47, 2));
    EXPECT_TRUE(WaitUntil([&] { return Traced("Soft controls of 47 bytes"); })) << mStandIn.Dump();
    EXPECT_NE(Find(kSoftControlsPath).mHandle, kNoHandle);
    for (const char* path : kPanelPaths)
    {
        EXPECT_NE(Find(path).mHandle, kNoHandle) << path;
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
