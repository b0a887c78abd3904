// The console stand-in's metering chain reached by name over TCP from a second
// unit in this process: "Metering Sources" forwards a frame to the "Metering
// Repeater" through the link the engine made at start, frames this unit sends
// the repeater itself decode to their meter points, and "Global Metering
// Sources" answers its status.
#include "JVNet/Core/MethodNumbers.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/MeteringFrameBytes.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

#include <functional>

namespace
{
using nMeteringFrameBytes::Frame;
using nMeteringFrameBytes::Words;
constexpr const char* kSourcesPath = "127.0.0.1/Metering Sources";
constexpr const char* kRepeaterPath = "127.0.0.1/Metering Repeater";
constexpr const char* kGlobalPath = "127.0.0.1/Global Metering Sources";

class cConsoleStandInMeteringTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInMeteringTest() : cConsoleStandInHarness("Stand-in Metering Recorder", "Stand-in Metering Finder")
    {
    }

    // The recorder takes the parameter; its value is waited for once something is sent.
    void Listen(const sRemote& to, UWORD parameter)
    {
        Send(to, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mRecorder->GetHandle(), parameter, parameter, 0, 0));
    }
    QByteArray WaitFor(const sRemote& from, UWORD method, size_t before)
    {
        QByteArray value;
        EXPECT_TRUE(WaitUntil([&] {
            const auto values = mRecorder->From(from.mHandle, method);
            if (values.size() > before)
            {
                value = values.back();
                return true;
            }
            return false;
        })) << "method 0x" << std::hex << method << "\n"
            << mStandIn.Dump();
        return value;
    }
};

TEST_F(cConsoleStandInMeteringTest, AFrameThroughTheSourcesReachesTheRepeatersMeterPoints)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    const sRemote sources = Find(kSourcesPath);
    const sRemote repeater = Find(kRepeaterPath);
    ASSERT_NE(sources.mHandle, kNoHandle);
    ASSERT_NE(repeater.mHandle, kNoHandle);
    // Input 3 after the preamp and input 7 after the delay.
    Listen(repeater, 0x100B + 3);
    Listen(repeater, 0x118B + 7);
    Listen(repeater, 0x1904 + 7);

    // Frames reach the repeater only once forwarding is on.
    Send(sources, 0x1000, QByteArray(1, 1));
    const auto value = [](int r, int p) { return r == 3 && p == 0 ? -24000 : r == 7 && p == 4 ? -500 : -30000; };
    Send(sources, 0x1001, Frame(96, 5, value));
    EXPECT_EQ(WaitFor(repeater, 0x100B + 3, 0).toHex().toStdString(), Words({-24000, -24000}).toHex().toStdString());
    // Post delay -500 rises 40 dB from silence; its peak is the value itself.
    EXPECT_EQ(WaitFor(repeater, 0x118B + 7, 0).toHex().toStdString(), Words({-22527, -500}).toHex().toStdString());

    // Input frame 2 sent to the repeater directly, then the indicator of input 7 (peak -500 > -3 dB).
    Send(repeater, 0x1001, Frame(96, 4, [](int, int) { return -30000; }));
    EXPECT_EQ(WaitFor(repeater, 0x1904 + 7, 0), QByteArray(1, 1));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

TEST_F(cConsoleStandInMeteringTest, FramesAPeerSendsDecodeAsTheirTableSaysAndAShortOneIsNot)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    const sRemote repeater = Find(kRepeaterPath);
    ASSERT_NE(repeater.mHandle, kNoHandle);
    struct sCase
    {
        const char* mWhat;
        UWORD mFrame;
        int mRecords;
        int mPositions;
        int mRecord;
        int mPosition;
        UWORD mMeter;
        QByteArray mExpected;
    };
    const sCase cases[] = {
        {"mix 5 post fader", 0x1002, 56, 9, 5, 5, 0x1483 + 5, Words({-25000, -25000})},
        {"mix 5 compressor gain reduction", 0x1002, 56, 9, 5, 8, 0x152B + 5, Words({-25000}) + QByteArray(1, 0)},
        {"dynamics unit 31, kind 57", 0x1004, 32, 10, 31, 9, 0x1664 + 32 * 9 + 31, Words({-25000, -25000})},
        {"PAFL 1 left", 0x1006, 8, 8, 1, 6, 0x18D4 + 1, Words({-25000, -25000})},
        {"FX unit 15, output 16", 0x1008, 16, 16, 15, 15, 0x1A39 + 16 * 15 + 15, Words({-25000}) + QByteArray(1, 0)},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        Listen(repeater, c.mMeter);
        const size_t before = mRecorder->From(repeater.mHandle, c.mMeter).size();
        const auto value = [&](int r, int p) { return r == c.mRecord && p == c.mPosition ? -25000 : -30000; };
        // A frame two bytes short is never decoded; the whole frame after it is.
        Send(repeater, c.mFrame, Frame(c.mRecords, c.mPositions, value).chopped(2));
        Send(repeater, c.mFrame, Frame(c.mRecords, c.mPositions, value));
        EXPECT_EQ(WaitFor(repeater, c.mMeter, before).toHex().toStdString(), c.mExpected.toHex().toStdString());
        EXPECT_EQ(mRecorder->From(repeater.mHandle, c.mMeter).size(), before + 1);
    }
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}

TEST_F(cConsoleStandInMeteringTest, TheGlobalMeteringSourcesAndTheRepeaterAnswerTheirStatus)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    const sRemote global = Find(kGlobalPath);
    const sRemote repeater = Find(kRepeaterPath);
    ASSERT_NE(global.mHandle, kNoHandle);
    EXPECT_EQ(Ask(global, M_ALL_GET_CURRENT_STORE).toHex().toStdString(), "01050f02");
    EXPECT_EQ(Ask(repeater, M_ALL_GET_CURRENT_STORE).toHex().toStdString(), "01a8007e800019");
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
