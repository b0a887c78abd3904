// The media-control devices end to end through the console stand-in: its
// engine's "Sennheiser Media Control Manager", reached by name over TCP from
// a second unit in this process, is switched on; its worker opens UDP port
// 53212 and takes on a receiver and a transmitter stand-in by their init ids;
// their replies reach the slots "Sennheiser Media Control Device NNN", the
// slots' mute and gain-step commands reach the receiver, a show's status
// goes out and comes back, a silent unassigned device is cleared away, and
// the enabled setting and the slot's device are kept over a restart.
#include "JVNet/Core/MethodNumbers.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>

#include <memory>

namespace
{
// The registry's parameters.
constexpr UWORD kManagerConnected = 0x1000;
constexpr UWORD kDeviceTypes = 0x1001;
constexpr UWORD kUnassignAll = 0x1002;
constexpr UWORD kClearIdle = 0x1004;
constexpr UWORD kSetAudioSource = 0x1005;
constexpr UWORD kCapacityExceeded = 0x100A;
constexpr UWORD kAddDevice = 0x100B;
constexpr UWORD kSystemEnabled = 0x100D;
constexpr UWORD kSetSystemEnabled = 0x100E;
// The slots' parameters.
constexpr UWORD kInitId = 0x1000;
constexpr UWORD kConnected = 0x1003;
constexpr UWORD kName = 0x1005;
constexpr UWORD kMute = 0x1007;
constexpr UWORD kGain = 0x1008;
constexpr UWORD kBattery = 0x1009;
constexpr UWORD kRFLevel = 0x100A;
constexpr UWORD kStereoMode = 0x100B;
constexpr UWORD kSetMute = 0x100C;
constexpr UWORD kGainStep = 0x100D;
constexpr UWORD kSourceMeter = 0x100E;
constexpr UWORD kTargetLeftMeter = 0x100F;
constexpr UWORD kAudioSource = 0x1011;

const char* const kReceiverId = "EM Mic Receiver,127.0.0.1,53300";
const char* const kTransmitterId = "SR IEM Transmitter,127.0.0.2,53301";

QByteArray Text(const char* text)
{
    return QByteArray(text) + '\0';
}

// A device stand-in and what it printed.
class cDevice
{
public:
    cDevice(const char* type, const char* address, int port)
    {
        mProcess.setProgram(SENNHEISER_DEVICE_STAND_IN);
        mProcess.setArguments({"--type", type, "--address", address, "--port", QString::number(port)});
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start();
        EXPECT_TRUE(mProcess.waitForStarted(kTimeOutMilliseconds));
        EXPECT_TRUE(WaitUntil([&] { return Output().contains("ready "); })) << Output().toStdString();
    }
    ~cDevice()
    {
        if (mProcess.state() != QProcess::NotRunning)
        {
            mProcess.closeWriteChannel();
            EXPECT_TRUE(mProcess.waitForFinished(kTimeOutMilliseconds));
        }
    }
    void Tell(const char* line)
    {
        mProcess.write(QByteArray(line) + "\n");
        mProcess.waitForBytesWritten(kTimeOutMilliseconds);
    }
    const QString& Output()
    {
        mOutput += QString::fromUtf8(mProcess.readAllStandardOutput());
        return mOutput;
    }
    // Whether a datagram from the engine's port held the text.
    bool Received(const QString& text) { return Output().contains("datagram 53212 " + text); }

private:
    QProcess mProcess;
    QString mOutput;
};

class cConsoleStandInMediaControlTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInMediaControlTest()
        : cConsoleStandInHarness("Stand-in Media Control Recorder", "Stand-in Media Control Finder")
    {
    }

    QByteArray Latest(const sRemote& object, UWORD parameter)
    {
        const std::vector<QByteArray> received = mRecorder->From(object.mHandle, parameter);
        return received.empty() ? QByteArray("<none>") : received.back();
    }
    bool WaitForValue(const sRemote& object, UWORD parameter, const QByteArray& value)
    {
        return WaitUntil([&] { return Latest(object, parameter) == value; }, kAnswerTimeOutMilliseconds) ||
               (ADD_FAILURE() << "parameter 0x" << std::hex << parameter << ": "
                              << Latest(object, parameter).toHex(' ').toStdString() << ", not "
                              << value.toHex(' ').toStdString() << "\n"
                              << mStandIn.Dump(),
                false);
    }
    bool WaitForDatagram(cDevice& device, const QString& text)
    {
        return WaitUntil([&] { return device.Received(text); }, kAnswerTimeOutMilliseconds) ||
               (ADD_FAILURE() << "no " << text.toStdString() << " in\n" << device.Output().toStdString(), false);
    }
    sRemote FindSlot(const char* path)
    {
        const sRemote slot = Find(path);
        for (UWORD parameter : {kInitId, kConnected, kName, kMute, kGain, kBattery, kRFLevel, kStereoMode,
                                kSourceMeter, kTargetLeftMeter, kAudioSource})
        {
            Subscribe(slot, parameter);
        }
        return slot;
    }
};

TEST_F(cConsoleStandInMediaControlTest, DevicesAreTakenOnDrivenStoredInAShowClearedAndKeptOverARestart)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    StartTicks();
    const sRemote registry = Find("127.0.0.1/Sennheiser Media Control Manager");
    ASSERT_NE(registry.mHandle, kNoHandle);
    EXPECT_EQ(Subscribe(registry, kSystemEnabled), Bytes({0}));
    EXPECT_EQ(Subscribe(registry, kManagerConnected), Bytes({0}));
    Subscribe(registry, kDeviceTypes);
    EXPECT_EQ(Subscribe(registry, kCapacityExceeded), Bytes({0}));
    const sRemote receiverSlot = FindSlot("127.0.0.1/Sennheiser Media Control Device 050");
    const sRemote transmitterSlot = FindSlot("127.0.0.1/Sennheiser Media Control Device 049");

    cDevice receiver("em", "127.0.0.1", 53300);
    // Devices are told apart by address alone, so each stand-in has one of its own.
    cDevice transmitter("sr", "127.0.0.2", 53301);
    // Switched on over TCP: the worker makes the interface manager, which opens its port.
    Send(registry, kSetSystemEnabled, Bytes({1}));
    EXPECT_TRUE(WaitForValue(registry, kSystemEnabled, Bytes({1})));
    EXPECT_TRUE(WaitForValue(registry, kManagerConnected, Bytes({1})));
    EXPECT_TRUE(WaitForValue(registry, kDeviceTypes, Text("EM Mic Receiver,SR IEM Transmitter")));

    // Added by init id: each takes a slot from the end, is subscribed and answers into its slot.
    Send(registry, kAddDevice, Text(kReceiverId));
    EXPECT_TRUE(WaitForValue(receiverSlot, kInitId, Text(kReceiverId)));
    EXPECT_TRUE(WaitForDatagram(receiver, "Push 0 0 7\\r"));
    EXPECT_TRUE(WaitForDatagram(receiver, "Push 0 100 7\\r"));
    EXPECT_TRUE(WaitForValue(receiverSlot, kConnected, Bytes({1})));
    EXPECT_TRUE(WaitForValue(receiverSlot, kName, Text("Stand In")));
    EXPECT_TRUE(WaitForValue(receiverSlot, kGain, Bytes({0xFA})));
    EXPECT_TRUE(WaitForValue(receiverSlot, kBattery, Bytes({3})));
    EXPECT_TRUE(WaitForValue(receiverSlot, kRFLevel, Bytes({40})));
    EXPECT_TRUE(WaitForValue(receiverSlot, kSourceMeter, Bytes({30, 50, 0})));
    Send(registry, kAddDevice, Text(kTransmitterId));
    EXPECT_TRUE(WaitForValue(transmitterSlot, kInitId, Text(kTransmitterId)));
    EXPECT_TRUE(WaitForDatagram(transmitter, "Push 0 100 3\\r"));
    EXPECT_TRUE(WaitForValue(transmitterSlot, kStereoMode, Bytes({1})));
    EXPECT_TRUE(WaitForValue(transmitterSlot, kTargetLeftMeter, Bytes({20, 40, 0})));

    // The slot's commands reach the receiver, which answers with its new values.
    Send(receiverSlot, kSetMute, Bytes({1}));
    EXPECT_TRUE(WaitForDatagram(receiver, "Mute 1\\r"));
    EXPECT_TRUE(WaitForValue(receiverSlot, kMute, Bytes({1})));
    Send(receiverSlot, kGainStep, Bytes({0xFF}));
    EXPECT_TRUE(WaitForDatagram(receiver, "AfOut #-1\\r"));
    EXPECT_TRUE(WaitForValue(receiverSlot, kGain, Bytes({0xF9})));

    // An assignment, then the show's status: both devices in slot order, the transmitter's slot first.
    QByteArray request(65, '\0');
    memcpy(request.data(), kReceiverId, strlen(kReceiverId));
    Send(registry, kSetAudioSource, request + Bytes({5}) + Word(7));
    EXPECT_TRUE(WaitForValue(receiverSlot, kAudioSource, Bytes({5}) + Word(7)));
    const QByteArray status = Ask(registry, M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(3 + 2 * 74, status.size());
    EXPECT_EQ(Bytes({1, 1, 2}), status.left(3));
    EXPECT_EQ(kTransmitterId, std::string(status.constData() + 3));
    EXPECT_EQ(kReceiverId, std::string(status.constData() + 77));
    EXPECT_EQ(Bytes({5}) + Word(7), status.mid(77 + 65, 3));

    // Given back with the receiver alone: every device is dropped (the receiver's slot first, so the
    // transmitter's slot ends the free list) and the receiver added again, into the slot freed last, with
    // its source.
    const QByteArray receiverOnly = Bytes({1, 1, 1}) + status.mid(77, 74);
    Send(registry, M_ALL_SET_CURRENT_STORE, receiverOnly);
    EXPECT_TRUE(WaitForValue(receiverSlot, kInitId, Text("")));
    EXPECT_TRUE(WaitForValue(transmitterSlot, kInitId, Text(kReceiverId)));
    EXPECT_TRUE(WaitForValue(transmitterSlot, kAudioSource, Bytes({5}) + Word(7)));
    EXPECT_TRUE(WaitForValue(transmitterSlot, kConnected, Bytes({1})));
    EXPECT_EQ(Ask(registry, M_ALL_GET_CURRENT_STORE), receiverOnly);

    // Kept over a restart: the setting, the slot's device and its source; it is subscribed again.
    EXPECT_TRUE(mStandIn.Finish(SIGTERM)) << mStandIn.Dump();
    ASSERT_TRUE(WaitUntil([this] { return mTable->GetNumberOfConnections() == 0; }));
    const int pushesBefore = receiver.Output().count("datagram 53212 Push 0 100 7");
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    mFinder->Forget();
    const sRemote registryAgain = Find("127.0.0.1/Sennheiser Media Control Manager");
    EXPECT_EQ(Subscribe(registryAgain, kSystemEnabled), Bytes({1}));
    const sRemote slotAgain = FindSlot("127.0.0.1/Sennheiser Media Control Device 049");
    EXPECT_EQ(Latest(slotAgain, kInitId), Text(kReceiverId));
    EXPECT_EQ(Latest(slotAgain, kAudioSource), Bytes({5}) + Word(7));
    EXPECT_TRUE(WaitUntil([&] { return receiver.Output().count("datagram 53212 Push 0 100 7") > pushesBefore; },
                          kAnswerTimeOutMilliseconds))
        << receiver.Output().toStdString();
    EXPECT_TRUE(WaitForValue(slotAgain, kConnected, Bytes({1})));

    // Fallen silent and unassigned, it is cleared away.
    receiver.Tell("silent");
    EXPECT_TRUE(WaitForValue(slotAgain, kConnected, Bytes({0})));
    Send(registryAgain, kUnassignAll);
    Send(registryAgain, kClearIdle);
    EXPECT_TRUE(WaitForValue(slotAgain, kInitId, Text("")));
    EXPECT_EQ(Ask(registryAgain, M_ALL_GET_CURRENT_STORE), Bytes({1, 1, 0}));
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
