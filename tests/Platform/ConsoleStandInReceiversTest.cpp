// The wireless receivers end to end through the console stand-in: its engine's registry, reached by
// name over TCP from a second unit in this process, is switched on; receiver stand-ins on loopback
// are found and joined by the receiver side the engine's worker makes, their values reach the slots
// "External Device NNN", a gain set over TCP is clamped and reaches its receiver, as locate does, and
// a stopped receiver is lost in its slot and then expires.
#include "JVNet/Core/MethodNumbers.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/NetworkNamespace.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// The registry's and the slots' parameters this test reads and sets.
constexpr UWORD kSetSystemActive = 0x1008;
constexpr UWORD kSystemActive = 0x1007;
constexpr UWORD kNodeName = 0x1000;
constexpr UWORD kConnected = 0x1002;
constexpr UWORD kLocate = 0x1003;
constexpr UWORD kModelName = 0x1004;
constexpr UWORD kChannelName = 0x1010;
constexpr UWORD kBatteryBars = 0x1014;
constexpr UWORD kRFLevel = 0x1018;
constexpr UWORD kGain = 0x1024;
constexpr UWORD kSetGainRequest = 0x1034;
constexpr UWORD kChannelCount = 0x1006;

// A receiver stand-in and what it printed.
class cReceiver
{
public:
    explicit cReceiver(const QStringList& arguments)
    {
        mProcess.setProgram(SHURE_RECEIVER_STAND_IN);
        mProcess.setArguments(arguments);
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start();
        EXPECT_TRUE(mProcess.waitForStarted(kTimeOutMilliseconds));
    }
    ~cReceiver() { Stop(); }
    void Stop()
    {
        if (mProcess.state() != QProcess::NotRunning)
        {
            mProcess.terminate();
            EXPECT_TRUE(mProcess.waitForFinished(kTimeOutMilliseconds));
        }
    }
    const QString& Output()
    {
        mOutput += QString::fromUtf8(mProcess.readAllStandardOutput());
        return mOutput;
    }
    int Count(const QString& line) { return Output().count(line); }
    // The sessions a console named as the engine's receiver side names itself has joined; its
    // component identifier is made afresh at each start, so any is taken.
    int ConsoleSessions()
    {
        static const QRegularExpression session(
            "^session [0-9A-Fa-f-]{36} 04F55D70-FD5A-11E3-97E8-0015C5F3F612 \"Test Console\" \"Test Console\"$",
            QRegularExpression::MultilineOption);
        int count = 0;
        for (auto it = session.globalMatch(Output()); it.hasNext(); it.next())
        {
            ++count;
        }
        return count;
    }

private:
    QProcess mProcess;
    QString mOutput;
};

const QStringList kUlxd = {"--cid",   "0A1B2C3D-0000-4000-8000-000000000001",
                           "--dcid",  "CCCED3F8-E139-11DF-9A61-0015C5F3F612",
                           "--name",  "Left rack",
                           "--model", "ULXD4",
                           "--channel-name", "1=Vox"};
const QStringList kAd = {"--cid",      "11223344-0000-4000-8000-000000000002",
                         "--dcid",     "CD28E12C-E139-11DF-8153-0015C5F3F612",
                         "--channels", "4",
                         "--model",    "AD4Q",
                         "--value",    "0x02010812=FDA8",
                         "--value",    "0x02010813=FC7C"};

// A text parameter as the slots send it: the characters and a NUL.
QByteArray Text(const char* text)
{
    return QByteArray(text) + '\0';
}

class cConsoleStandInReceiversTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInReceiversTest() : cConsoleStandInHarness("Stand-in Receivers Recorder", "Stand-in Receivers Finder")
    {
    }

    void SetUp() override
    {
        // The receiver side follows loopback, where the receiver stand-ins are; the stand-in takes this
        // process's environment.
        setenv("OSTRAND_ACN_INTERFACE", "lo", 1);
        cConsoleStandInHarness::SetUp();
    }
    void TearDown() override
    {
        mReceivers.clear();
        cConsoleStandInHarness::TearDown();
        unsetenv("OSTRAND_ACN_INTERFACE");
    }

    cReceiver& StartReceiver(const QStringList& arguments)
    {
        mReceivers.push_back(std::make_unique<cReceiver>(arguments));
        return *mReceivers.back();
    }

    // The last value of the parameter the slot sent this unit, or "<none>".
    QByteArray Latest(const sRemote& slot, UWORD parameter)
    {
        const std::vector<QByteArray> received = mRecorder->From(slot.mHandle, parameter);
        return received.empty() ? QByteArray("<none>") : received.back();
    }
    bool WaitForValue(const sRemote& slot, UWORD parameter, const QByteArray& value)
    {
        return WaitUntil([&] { return Latest(slot, parameter) == value; }, kAnswerTimeOutMilliseconds) ||
               (ADD_FAILURE() << "parameter 0x" << std::hex << parameter << ": "
                              << Latest(slot, parameter).toHex(' ').toStdString() << ", not "
                              << value.toHex(' ').toStdString(),
                false);
    }

    // Finds the slot and subscribes to what this test reads of it.
    sRemote FindSlot(const char* path)
    {
        const sRemote slot = Find(path);
        for (UWORD parameter : {kNodeName, kConnected, kLocate, kModelName, kChannelCount})
        {
            Subscribe(slot, parameter);
        }
        for (UWORD channel = 0; channel < 4; ++channel)
        {
            for (UWORD first : {kChannelName, kBatteryBars, kRFLevel, kGain})
            {
                Subscribe(slot, UWORD(first + channel));
            }
        }
        return slot;
    }

    std::vector<std::unique_ptr<cReceiver>> mReceivers;
};

TEST_F(cConsoleStandInReceiversTest, ReceiversAreFoundJoinedSetByNameAndAStoppedOneIsLostThenExpires)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    StartTicks();
    const sRemote registry = Find("127.0.0.1/External Device Manager");
    ASSERT_NE(registry.mHandle, kNoHandle);
    EXPECT_EQ(Subscribe(registry, kSystemActive), Bytes({0}));
    // The free slots are taken from the end of the list: the two receivers take the last two, in the
    // order they are found.
    const sRemote deviceSlots[] = {FindSlot("127.0.0.1/External Device 050"), FindSlot("127.0.0.1/External Device 049")};
    ASSERT_NE(deviceSlots[0].mHandle, kNoHandle);
    ASSERT_NE(deviceSlots[1].mHandle, kNoHandle);

    cReceiver& ulxd = StartReceiver(kUlxd);
    cReceiver& ad = StartReceiver(kAd);
    // Switched on over TCP: the engine's worker makes the receiver side, which finds and joins them.
    Send(registry, kSetSystemActive, Bytes({1}));
    EXPECT_TRUE(WaitForValue(registry, kSystemActive, Bytes({1})));
    ASSERT_TRUE(WaitUntil(
        [&] {
            return (Latest(deviceSlots[0], kConnected) == Bytes({1})) && (Latest(deviceSlots[1], kConnected) == Bytes({1}));
        },
        kAnswerTimeOutMilliseconds))
        << mStandIn.Dump() << ulxd.Output().toStdString() << ad.Output().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return ulxd.ConsoleSessions() == 1 && ad.ConsoleSessions() == 1; },
                          kAnswerTimeOutMilliseconds))
        << ulxd.Output().toStdString() << ad.Output().toStdString();

    const bool ulxdFirst = Latest(deviceSlots[0], kNodeName) == Text("0A1B2C3D");
    const sRemote& first = ulxdFirst ? deviceSlots[0] : deviceSlots[1];
    const sRemote& second = ulxdFirst ? deviceSlots[1] : deviceSlots[0];
    EXPECT_EQ(Latest(first, kNodeName), Text("0A1B2C3D"));
    EXPECT_EQ(Latest(second, kNodeName), Text("11223344"));

    // Their values, by name, once the gets are answered.
    EXPECT_TRUE(WaitForValue(first, kBatteryBars, Bytes({4})));
    EXPECT_TRUE(WaitForValue(first, kRFLevel, Word(UWORD(-75))));
    EXPECT_TRUE(WaitForValue(first, kModelName, Text("ULXD4")));
    EXPECT_TRUE(WaitForValue(first, kChannelName, Text("Vox")));
    EXPECT_TRUE(WaitForValue(second, kChannelCount, Bytes({4})));
    EXPECT_TRUE(WaitForValue(second, kModelName, Text("AD4Q")));
    // AD levels are tenths; a channel shows its strongest active antenna, on channel 1 antenna 0's -60.
    EXPECT_TRUE(WaitForValue(second, UWORD(kRFLevel + 1), Word(UWORD(-60))));
    EXPECT_TRUE(WaitForValue(second, UWORD(kBatteryBars + 3), Bytes({4})));

    // Gains set over TCP are clamped by the receiver's family and reach it; the receiver sends each
    // back, and the slot shows it.
    Send(first, kSetGainRequest, Bytes({50}));
    Send(second, UWORD(kSetGainRequest + 1), Bytes({0xD8})); // -40
    EXPECT_TRUE(WaitUntil([&] { return ulxd.Count("set 0x02000102 2a") == 1; }, kAnswerTimeOutMilliseconds))
        << ulxd.Output().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return ad.Count("set 0x02010102 ee") == 1; }, kAnswerTimeOutMilliseconds))
        << ad.Output().toStdString();
    EXPECT_TRUE(WaitForValue(first, kGain, Bytes({42})));
    EXPECT_TRUE(WaitForValue(second, UWORD(kGain + 1), Bytes({0xEE})));

    // Locate reaches the receiver, and the slot shows it on.
    Send(first, kLocate, Bytes({1}));
    EXPECT_TRUE(WaitUntil([&] { return ulxd.Count("set 0x01000021 01") == 1; }, kAnswerTimeOutMilliseconds))
        << ulxd.Output().toStdString();
    EXPECT_TRUE(WaitForValue(first, kLocate, Bytes({1})));

    // A stopped receiver is lost at once: its slot is not connected and its readings are back at
    // "no reading", while its name and model stay.
    ad.Stop();
    EXPECT_TRUE(WaitForValue(second, kConnected, Bytes({0})));
    EXPECT_TRUE(WaitForValue(second, kBatteryBars, Bytes({255})));
    // Then, past its discovery lifetime, it expires and its session goes.
    EXPECT_TRUE(WaitUntil(
        [&] { return mStandIn.HasOutputLine("Device 11223344-0000-4000-8000-000000000002 discovery expired, "
                                            "destroying session..."); },
        kAnswerTimeOutMilliseconds))
        << mStandIn.Dump();
    EXPECT_EQ(Latest(second, kConnected), Bytes({0}));
    EXPECT_EQ(Latest(second, kNodeName), Text("11223344"));
    EXPECT_EQ(Latest(second, kModelName), Text("AD4Q"));
    // The other stays joined.
    EXPECT_EQ(Latest(first, kConnected), Bytes({1}));
    EXPECT_EQ(ulxd.ConsoleSessions(), 1);

    mReceivers.clear();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
TEST_F(cConsoleStandInReceiversTest, ANewNetmaskRestartsTheReceiverSideAndTheLinkToTheEngineCarriesOn)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    StartTicks();
    const sRemote registry = Find("127.0.0.1/External Device Manager");
    ASSERT_NE(registry.mHandle, kNoHandle);
    Subscribe(registry, kSystemActive);
    const sRemote slot = FindSlot("127.0.0.1/External Device 050");
    ASSERT_NE(slot.mHandle, kNoHandle);
    cReceiver& ulxd = StartReceiver(kUlxd);
    Send(registry, kSetSystemActive, Bytes({1}));
    ASSERT_TRUE(WaitForValue(slot, kConnected, Bytes({1}))) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([&] { return ulxd.ConsoleSessions() == 1; }, kAnswerTimeOutMilliseconds))
        << ulxd.Output().toStdString();

    std::string why;
    if (!RunIp({"addr", "del", "127.0.0.1/8", "dev", "lo"}, why) ||
        !RunIp({"addr", "add", "127.0.0.1/16", "dev", "lo"}, why))
    {
        SKIP_WITHOUT_ISOLATION("cannot change loopback's netmask: " << why);
    }
    // The receiver side starts again on the changed interface and joins the receiver once more, while
    // the engine's link to this unit carries on: a locate set over it reaches the receiver.
    EXPECT_TRUE(WaitUntil([&] { return ulxd.ConsoleSessions() == 2; }, kAnswerTimeOutMilliseconds))
        << ulxd.Output().toStdString() << mStandIn.Dump();
    EXPECT_TRUE(WaitForValue(slot, kConnected, Bytes({1})));
    Send(slot, kLocate, Bytes({1}));
    EXPECT_TRUE(WaitUntil([&] { return ulxd.Count("set 0x01000021 01") == 1; }, kAnswerTimeOutMilliseconds))
        << ulxd.Output().toStdString() << mStandIn.Dump();
    EXPECT_TRUE(WaitForValue(slot, kLocate, Bytes({1})));
    RunIp({"addr", "del", "127.0.0.1/16", "dev", "lo"}, why);
    RunIp({"addr", "add", "127.0.0.1/8", "dev", "lo"}, why);

    mReceivers.clear();
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
