// The receiver side end to end over loopback: the registry, its worker
// thread and the receiver manager in this process, receiver stand-ins as
// processes of their own on the ACN stand-in's network. Receivers are found
// and joined, their values reach their slots by name, gain (clamped), mute
// and locate reach the receiver, a stopped receiver is lost and then expires,
// and a change of the interface's netmask restarts the stack, which joins
// again.
#include "tests/StageBox/Core/ExternalDeviceFixture.h"
#include "tests/Support/NetworkNamespace.h"
#include "tests/Support/QtTestHelpers.h"

#include "StageBox/Core/ExternalDeviceController.h"
#include "StageBox/Core/ExternalDeviceWorker.h"
#include "StageBox/Core/Shure/ShureDeviceManager.h"

#include <QCoreApplication>
#include <QProcess>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

using namespace nExternalDeviceTest;

namespace
{
[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new cQtApplicationEnvironment("StageBoxShureReceiverTest"));

constexpr auto kTimeOut = std::chrono::seconds(20);

// One receiver stand-in and what it printed.
class cReceiver
{
public:
    explicit cReceiver(const QStringList& arguments)
    {
        mProcess.setProgram(SHURE_RECEIVER_STAND_IN);
        mProcess.setArguments(arguments);
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start();
        EXPECT_TRUE(mProcess.waitForStarted(10000));
    }
    ~cReceiver() { Stop(); }
    void Stop()
    {
        if (mProcess.state() != QProcess::NotRunning)
        {
            mProcess.terminate();
            EXPECT_TRUE(mProcess.waitForFinished(10000));
        }
    }
    void Signal(int number)
    {
        if (mProcess.state() == QProcess::Running)
        {
            ::kill(pid_t(mProcess.processId()), number);
        }
    }
    // Everything printed so far.
    const QString& Output()
    {
        mOutput += QString::fromUtf8(mProcess.readAllStandardOutput());
        return mOutput;
    }
    // An empty line, asked for before the console side exists, is in no output.
    int Count(const QString& line) { return line.isEmpty() ? 0 : Output().count(line); }

private:
    QProcess mProcess;
    QString mOutput;
};

class ShureReceiverTest : public cExternalDeviceFixture
{
public:
    void SetUp() override
    {
        setenv(cShureDeviceManager::kInterfaceVariable, "lo", 1);
        cExternalDeviceFixture::SetUp();
        SendTo(*mRegistry, cExternalDeviceManager::SetSystemActive, Bytes({1}));
        TakeSignals();
        mController = &Make<cExternalDeviceController>(mRegistry);
        ASSERT_TRUE(WaitFor([&] { return Shure() != nullptr && Shure()->IsLibStarted(); }));
    }
    void TearDown() override
    {
        mReceivers.clear();
        cExternalDeviceFixture::TearDown();
        unsetenv(cShureDeviceManager::kInterfaceVariable);
    }

    // Delivers the registry's messages on this thread until the condition holds, within the time-out.
    bool WaitFor(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + kTimeOut;
        while (std::chrono::steady_clock::now() < deadline)
        {
            DeliverAll();
            QCoreApplication::processEvents();
            if (condition())
            {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        DeliverAll();
        return condition();
    }

    cReceiver& StartReceiver(const QStringList& arguments)
    {
        mReceivers.push_back(std::make_unique<cReceiver>(arguments));
        return *mReceivers.back();
    }
    cExternalDevice* SlotNamed(const char* name)
    {
        const int number = SlotOf(name);
        return number != 0 ? &Slot(number) : nullptr;
    }
    bool Connected(const char* name)
    {
        cExternalDevice* slot = SlotNamed(name);
        return slot != nullptr && slot->GetConnected();
    }
    long long Reading(const char* name, cExternalDevice::eReading reading, int channel)
    {
        cExternalDevice* slot = SlotNamed(name);
        return slot != nullptr ? slot->GetReading(reading, channel) : -99999;
    }
    cShureDeviceManager* Shure() { return mController->GetWorker()->GetShureDeviceManager(); }
    // Null until the worker has made the receiver side, which a loaded machine may not have done by the first poll:
    // no line matches then.
    QString ConsoleSessionLine()
    {
        cShureDeviceManager* shure = Shure();
        if (shure == nullptr)
        {
            return QString();
        }
        char cid[37];
        return QString("session %1 %2 \"Test Console\" \"Test Console\"")
            .arg(cidToText(shure->GetCid(), cid), cShureDeviceManager::kOwnDcidText);
    }

    cExternalDeviceController* mController = nullptr;
    std::vector<std::unique_ptr<cReceiver>> mReceivers;
};

const QStringList kUlxd = {"--cid",     "0A1B2C3D-0000-4000-8000-000000000001",
                           "--dcid",    "CCCED3F8-E139-11DF-9A61-0015C5F3F612",
                           "--name",    "Left rack",
                           "--model",   "ULXD4",
                           "--channel-name", "1=Vox"};
const QStringList kAd = {"--cid",      "11223344-0000-4000-8000-000000000002",
                         "--dcid",     "CD28E12C-E139-11DF-8153-0015C5F3F612",
                         "--channels", "4",
                         "--model",    "AD4Q",
                         "--value",    "0x02010812=FDA8",
                         "--value",    "0x02010813=FC7C"};

TEST_F(ShureReceiverTest, ReceiversAreFoundJoinedAndTheirValuesReachTheirSlotsByName)
{
    cReceiver& ulxd = StartReceiver(kUlxd);
    cReceiver& ad = StartReceiver(kAd);
    ASSERT_TRUE(WaitFor([&] { return Connected("0A1B2C3D") && Connected("11223344"); }));
    EXPECT_TRUE(WaitFor([&] { return ulxd.Count(ConsoleSessionLine()) == 1 && ad.Count(ConsoleSessionLine()) == 1; }))
        << ulxd.Output().toStdString() << ad.Output().toStdString();
    // Every value, once the gets are answered.
    ASSERT_TRUE(WaitFor([&] {
        cExternalDevice* slot = SlotNamed("11223344");
        return Reading("0A1B2C3D", cExternalDevice::READING_BATTERY_BARS, 0) == 4 &&
               Reading("0A1B2C3D", cExternalDevice::READING_RF_LEVEL, 0) == -75 && slot != nullptr &&
               slot->GetChannelCount() == 4 && Reading("11223344", cExternalDevice::READING_RF_LEVEL, 1) == -60;
    })) << Reading("0A1B2C3D", cExternalDevice::READING_BATTERY_BARS, 0) << " "
        << int(SlotNamed("11223344")->GetChannelCount()) << " "
        << Reading("11223344", cExternalDevice::READING_RF_LEVEL, 1);
    cExternalDevice& first = *SlotNamed("0A1B2C3D");
    EXPECT_EQ(DEV_CATEGORY_ULXD, first.GetCategory());
    EXPECT_STREQ("ULXD4", first.GetModelName());
    EXPECT_STREQ("Left rack", first.GetDeviceName());
    EXPECT_STREQ("Vox", first.GetChannelName(0));
    EXPECT_TRUE(first.GetChannelValidity(0));
    EXPECT_FALSE(first.GetChannelValidity(1));
    EXPECT_EQ(-75, first.GetReading(cExternalDevice::READING_RF_LEVEL, 0));
    EXPECT_EQ(518000, first.GetReading(cExternalDevice::READING_FREQ, 0));
    EXPECT_EQ(180, first.GetReading(cExternalDevice::READING_BATTERY_MINS, 0));
    cExternalDevice& second = *SlotNamed("11223344");
    EXPECT_EQ(DEV_CATEGORY_AD, second.GetCategory());
    EXPECT_STREQ("CH4", second.GetChannelName(3));
    EXPECT_TRUE(second.GetChannelValidity(3));
    // AD levels are tenths, and a channel shows its strongest active antenna: on channel 1 antenna 0's -60
    // (0xFDA8 = -600) over antenna 1's -90.
    EXPECT_EQ(-7, second.GetReading(cExternalDevice::READING_RF_LEVEL, 0));
    EXPECT_EQ(-60, second.GetReading(cExternalDevice::READING_RF_LEVEL, 1));
}

// A receiver whose session went while it kept advertising (its network dropped a moment) is joined
// again, and asked again for everything it was asked at first: the new session holds none of the old
// subscriptions, and the console forgot its readings when the session went.
// The interface watcher starts the stack on the address it reads and leaves it running while that
// holds: a restart a moment after the start dropped the join of a receiver found in between, and the
// receiver answered the new session's requests on the old one, so none of its values came.
TEST_F(ShureReceiverTest, TheStackStartsOnceWhileTheInterfaceKeepsItsAddress)
{
    cReceiver& ulxd = StartReceiver(kUlxd);
    ASSERT_TRUE(WaitFor(
        [&] { return Connected("0A1B2C3D") && SlotNamed("0A1B2C3D")->GetChannelName(0) == std::string("Vox"); }));
    // The watcher looks again each second.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    WaitFor([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_EQ(1, Shure()->GetLibStarts());
    EXPECT_EQ(1, ulxd.Count(ConsoleSessionLine())) << ulxd.Output().toStdString();
}

TEST_F(ShureReceiverTest, AReceiverJoinedAgainAfterItsSessionWentIsAskedForEverythingAgain)
{
    cReceiver& ulxd = StartReceiver(kUlxd);
    ASSERT_TRUE(WaitFor([&] {
        return Reading("0A1B2C3D", cExternalDevice::READING_BATTERY_BARS, 0) == 4 &&
               ulxd.Count(ConsoleSessionLine()) >= 1;
    }));
    const int sessions = ulxd.Count(ConsoleSessionLine());
    ulxd.Signal(SIGUSR1);
    // Joined again: the console heard it go, and forgot its readings, before it joined.
    ASSERT_TRUE(WaitFor([&] { return ulxd.Count(ConsoleSessionLine()) > sessions; })) << ulxd.Output().toStdString();
    EXPECT_TRUE(WaitFor([&] {
        return Connected("0A1B2C3D") && Reading("0A1B2C3D", cExternalDevice::READING_BATTERY_BARS, 0) == 4 &&
               Reading("0A1B2C3D", cExternalDevice::READING_RF_LEVEL, 0) == -75 &&
               Reading("0A1B2C3D", cExternalDevice::READING_FREQ, 0) == 518000;
    })) << Reading("0A1B2C3D", cExternalDevice::READING_BATTERY_BARS, 0) << " "
        << Reading("0A1B2C3D", cExternalDevice::READING_RF_LEVEL, 0);
    EXPECT_STREQ("Left rack", SlotNamed("0A1B2C3D")->GetDeviceName());
}

TEST_F(ShureReceiverTest, GainIsClampedByFamilyAndGainMuteAndLocateReachTheReceiver)
{
    cReceiver& ulxd = StartReceiver(kUlxd);
    cReceiver& ad = StartReceiver(kAd);
    ASSERT_TRUE(WaitFor([&] {
        return Reading("0A1B2C3D", cExternalDevice::READING_BATTERY_BARS, 0) == 4 &&
               Reading("11223344", cExternalDevice::READING_BATTERY_BARS, 3) == 4;
    }));
    SendTo(*SlotNamed("0A1B2C3D"), cExternalDevice::SetGainRequest, Bytes({50}));
    SendTo(*SlotNamed("11223344"), cExternalDevice::SetGainRequest + 1, Bytes({0xD8})); // -40
    SendTo(*SlotNamed("11223344"), cExternalDevice::SetMuteRequest + 3, Bytes({1}));
    SendTo(*SlotNamed("0A1B2C3D"), cExternalDevice::Locate, Bytes({1}));
    EXPECT_TRUE(WaitFor([&] { return ulxd.Count("set 0x02000102 2a") == 1 && ulxd.Count("set 0x01000021 01") == 1; }))
        << ulxd.Output().toStdString();
    EXPECT_TRUE(WaitFor([&] { return ad.Count("set 0x02010102 ee") == 1 && ad.Count("set 0x02030104 01") == 1; }))
        << ad.Output().toStdString();
    // The receivers send each set back as an event, which reaches the slots.
    EXPECT_TRUE(WaitFor([&] {
        return Reading("0A1B2C3D", cExternalDevice::READING_GAIN, 0) == 42 &&
               Reading("11223344", cExternalDevice::READING_GAIN, 1) == -18 &&
               Reading("11223344", cExternalDevice::READING_MUTE, 3) == 1;
    }));
    // A gain equal to the kept one after clamping is not sent again; a channel past 3 is refused.
    SendTo(*SlotNamed("0A1B2C3D"), cExternalDevice::SetGainRequest, Bytes({60}));
    SendTo(*SlotNamed("0A1B2C3D"), cExternalDevice::SetGainRequest, Bytes({41}));
    EXPECT_TRUE(WaitFor([&] { return ulxd.Count("set 0x02000102 29") == 1; }));
    EXPECT_EQ(1, ulxd.Count("set 0x02000102 2a"));
}

TEST_F(ShureReceiverTest, AStoppedReceiverIsLostAtOnceAndExpiresAfterItsLifetime)
{
    cReceiver& ad = StartReceiver(kAd);
    StartReceiver(kUlxd);
    ASSERT_TRUE(WaitFor([&] { return Connected("11223344") && Connected("0A1B2C3D"); }));
    ASSERT_TRUE(WaitFor([&] { return Reading("11223344", cExternalDevice::READING_BATTERY_BARS, 0) == 4; }));
    ad.Stop();
    ASSERT_TRUE(WaitFor([&] { return !Connected("11223344"); }));
    // The lost session's readings are back at "no reading"; its slot, names and place stay.
    EXPECT_TRUE(WaitFor([&] { return Reading("11223344", cExternalDevice::READING_BATTERY_BARS, 0) == 255; }));
    EXPECT_STREQ("AD4Q", SlotNamed("11223344")->GetModelName());
    EXPECT_TRUE(WaitFor([&] { return Shure()->DeviceState("11223344") == -1; }));
    EXPECT_TRUE(Connected("0A1B2C3D"));
    EXPECT_EQ(cShureDeviceManager::STATE_CONNECTED, Shure()->DeviceState("0A1B2C3D"));
    // Started again, it is a new record: everything is read again.
    cReceiver& again = StartReceiver(kAd);
    EXPECT_TRUE(WaitFor([&] { return Reading("11223344", cExternalDevice::READING_BATTERY_BARS, 0) == 4; }));
    EXPECT_TRUE(WaitFor([&] { return again.Count(ConsoleSessionLine()) == 1; }));
}

TEST_F(ShureReceiverTest, ANewNetmaskRestartsTheStackAndTheReceiverIsJoinedAgain)
{
    cReceiver& ulxd = StartReceiver(kUlxd);
    ASSERT_TRUE(WaitFor([&] { return ulxd.Count(ConsoleSessionLine()) == 1 && Connected("0A1B2C3D"); }));
    std::string why;
    if (!RunIp({"addr", "del", "127.0.0.1/8", "dev", "lo"}, why) ||
        !RunIp({"addr", "add", "127.0.0.1/16", "dev", "lo"}, why))
    {
        SKIP_WITHOUT_ISOLATION("cannot change loopback's netmask: " << why);
    }
    EXPECT_TRUE(WaitFor([&] { return ulxd.Count(ConsoleSessionLine()) == 2; })) << ulxd.Output().toStdString();
    EXPECT_TRUE(WaitFor([&] { return Connected("0A1B2C3D"); }));
    EXPECT_EQ(cShureDeviceManager::STATE_CONNECTED, Shure()->DeviceState("0A1B2C3D"));
    RunIp({"addr", "del", "127.0.0.1/16", "dev", "lo"}, why);
    RunIp({"addr", "add", "127.0.0.1/8", "dev", "lo"}, why);
}

TEST_F(ShureReceiverTest, DestroyedWhileRunningTheWorkerAndTheStackEndInOrder)
{
    StartReceiver(kUlxd);
    ASSERT_TRUE(WaitFor([&] { return Connected("0A1B2C3D"); }));
    // The controller goes first, while the stack runs and the receiver talks to it.
    DeleteObjects();
    mReceivers.clear();
    EXPECT_EQ("", mErrors.Take());
}
} // namespace
