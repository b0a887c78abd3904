// The stand-in's "Metering Repeater" reached over TCP from a second unit in
// this process: selections on both channel selectors, then the input and mix
// frames, come back as the selected strips' compressor meters, byte for byte.
#include "JVNet/Core/MethodNumbers.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/MeteringFrameBytes.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

#include <functional>
#include <string>
#include <vector>

namespace
{
using nMeteringFrameBytes::Frame;
using nMeteringFrameBytes::Marked;
using nMeteringFrameBytes::Words;
constexpr const char* kRepeaterPath = "127.0.0.1/Metering Repeater";


// Builds the expected payload as hex text: the level packed by Words, then one reset byte.
// Recorded returns hex too, so a mismatch prints as readable digits.
std::string Meter(int level, int reset)
{
    return (Words({level}) + QByteArray(1, char(reset))).toHex().toStdString();
}

class cConsoleStandInCompressorMetersTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInCompressorMetersTest()
        : cConsoleStandInHarness("Stand-in Compressor Meter Recorder", "Stand-in Compressor Meter Finder")
    {
    }
    // Subscribes under the recorder's handle, so that the values land in mRecorder, where Recorded
    // looks them up under the same parameter number.
    void Listen(const sRemote& to, UWORD parameter)
    {
        Send(to, M_OBJECT_ADD_TO_INFORM_LIST,
             SubscribePayload(kLocalConnection, mRecorder->GetHandle(), parameter, parameter, 0, 0));
    }
    // Keeps the order of From, which the comparisons rely on: the first entry is the value with
    // reset 1.
    std::vector<std::string> Recorded(const sRemote& from, UWORD method)
    {
        std::vector<std::string> recorded;
        for (const QByteArray& data : mRecorder->From(from.mHandle, method))
        {
            recorded.push_back(data.toHex().toStdString());
        }
        return recorded;
    }
};

TEST_F(cConsoleStandInCompressorMetersTest, BothSelectedStripsCompressorMetersComeBackFromThePeersFrames)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    const sRemote repeater = Find(kRepeaterPath);
    ASSERT_NE(repeater.mHandle, kNoHandle);
    // Subscribed before any selection or frame goes out, so that the first value of each meter,
    // the one carrying the reset, is recorded.
    for (UWORD method : {0x18E6, 0x18EB, 0x1B39, 0x1B3A, 0x1B3B, 0x1B3C})
    {
        Listen(repeater, method);
    }
    // Input 4 on selector 0, stereo group 2 on selector 1 (strip type, a byte, number).
    Send(repeater, 0x1902, QByteArray::fromHex("010004"));
    Send(repeater, 0x1903, QByteArray::fromHex("030002"));
    // Both cycles send identical frames, so a meter's two values differ only in the reset byte: 1,
    // then 0.
    for (int cycle = 0; cycle < 2; ++cycle)
    {
        Send(repeater, 0x1000, Frame(96, 5, Marked));
        Send(repeater, 0x1001, Frame(96, 4, Marked));
        Send(repeater, 0x1002, Frame(56, 9, Marked));
    }
    // The one wait of the test: the other meters are read below without waiting, so they must have
    // arrived by the second 0x1B3C value.
    ASSERT_TRUE(WaitUntil([&] { return mRecorder->From(repeater.mHandle, 0x1B3C).size() >= 2; }))
        << mStandIn.Dump();

    const std::vector<std::string> gate = Recorded(repeater, 0x18E6);
    // front() on an empty vector is undefined, hence the assertion first. Only the first gate
    // value is compared; later ones are left open.
    ASSERT_FALSE(gate.empty());
    EXPECT_EQ(gate.front(), Meter(0, 1));
    const std::vector<std::string> comp = Recorded(repeater, 0x18EB);
    ASSERT_FALSE(comp.empty());
    EXPECT_EQ(comp.front(), Meter(0, 1));
    // The whole list is compared, so a missing or a third value fails as well. Marked's first
    // argument is the selected number: 4 for 0x1B39 and 0x1B3B, 2 for 0x1B3A and 0x1B3C.
    EXPECT_EQ(Recorded(repeater, 0x1B39),
              (std::vector<std::string>{Meter(Marked(4, 1), 1), Meter(Marked(4, 1), 0)}));
    EXPECT_EQ(Recorded(repeater, 0x1B3B),
              (std::vector<std::string>{Meter(Marked(4, 3), 1), Meter(Marked(4, 3), 0)}));
    EXPECT_EQ(Recorded(repeater, 0x1B3A),
              (std::vector<std::string>{Meter(Marked(2, 7), 1), Meter(Marked(2, 7), 0)}));
    EXPECT_EQ(Recorded(repeater, 0x1B3C),
              (std::vector<std::string>{Meter(Marked(2, 4), 1), Meter(Marked(2, 4), 0)}));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    // Qt keeps a reference to argc, and the application object has to outlive every test that runs
    // the event loop.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
