// The console stand-in's east soft-rotary blocks as a real process on
// 127.0.0.1: once its touch screen has logged in, the blocks' drivers answer
// by name over TCP from a second unit in this process, and a value set at the
// gate block's rotary driver reaches the engine's gate intermediate it is
// linked to; the compressor block has its driver once the model is reported.
#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/MethodNumbers.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

namespace
{
class cConsoleStandInEastBlocksTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInEastBlocksTest() : cConsoleStandInHarness("Stand-in East Recorder", "Stand-in East Finder") {}
};

TEST_F(cConsoleStandInEastBlocksTest, AGateBlocksRotaryDriverSetsTheEnginesGateOverTCP)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([&] { return mStandIn.Dump().find("Touch screen logged in") != std::string::npos; }))
        << mStandIn.Dump();
    const sRemote driver = Find("127.0.0.1/Ed East Rotary Driver 1");
    const sRemote colour = Find("127.0.0.1/Ed East Rotary Colour Driver 1");
    const sRemote gate = Find("127.0.0.1/Gate, Input Channel 01 - Intermediate");
    ASSERT_NE(driver.mHandle, kNoHandle);
    ASSERT_NE(colour.mHandle, kNoHandle);
    // The gate threshold (0x1001) of the first input, as the engine has it now.
    constexpr UWORD kThreshold = 0x1001;
    const QByteArray current = Subscribe(gate, kThreshold);
    ASSERT_EQ(current.size(), 2) << mStandIn.Dump();
    const QByteArray wanted = current == Bytes({0x60, 0x00}) ? Bytes({0x61, 0x00}) : Bytes({0x60, 0x00});
    const size_t before = mRecorder->From(gate.mHandle, kThreshold).size();
    Send(driver, M_CONTINUOUS_CONTROLLER_VALUE, wanted);
    EXPECT_EQ(Next(gate, kThreshold, before), wanted) << mStandIn.Dump();

    // The LED colour of a shown gate threshold is yellow.
    EXPECT_EQ(Subscribe(colour, 0x1000), Bytes({3})) << mStandIn.Dump();
    // The compressor block made its driver when the first input's model came back.
    EXPECT_NE(Find("127.0.0.1/Ed East Rotary Driver 2").mHandle, kNoHandle);
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
