// The media-control worker on its own thread, as the engine makes it with
// the registry, and a UDP peer on loopback as the device: the stored enabled
// setting, the interface manager made once on enabling, devices added by
// init id and driven from their slot, an over-long init id refused before
// anything is sent, suppression keeping the slots' devices, and the worker
// alone on round-robin scheduling (or the trace) with the library's threads
// on normal scheduling.
#include "tests/MediaControlProtocol/MediaControlTestSupport.h"
#include "tests/StageBox/Core/SennheiserMediaControlFixture.h"
#include "tests/Support/QtTestHelpers.h"

#include "JVNet/Core/MethodNumbers.h"
#include "MediaControlProtocol/SennheiserMediaControlInterfaceManager.h"
#include "StageBox/Core/SennheiserMediaControlDeviceController.h"
#include "StageBox/Core/SennheiserMediaControlDeviceWorker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <chrono>
#include <functional>
#include <thread>

using namespace nSennheiserMediaControlTest;

namespace
{
[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new cQtApplicationEnvironment("StageBoxSennheiserMediaControlWorkerTest"));

class SennheiserMediaControlWorkerTest : public cSennheiserMediaControlFixture
{
public:
    cSennheiserMediaControlDeviceWorker& StartWorker()
    {
        mController = &Make<cSennheiserMediaControlDeviceController>(mRegistry);
        return *mController->GetWorker();
    }
    bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound = std::chrono::seconds(15))
    {
        const auto deadline = std::chrono::steady_clock::now() + bound;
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
        return false;
    }
    std::string DeviceId(const nMediaControlTest::cUdpPeer& peer)
    {
        return "EM Mic Receiver,127.0.0.1," + peer.PortText();
    }
    // The scheduling policy of each of this process's threads.
    static std::vector<int> Policies()
    {
        std::vector<int> policies;
        for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        {
            QFile stat("/proc/self/task/" + task + "/stat");
            if (!stat.open(QIODevice::ReadOnly))
            {
                continue;
            }
            const QByteArray text = stat.readAll();
            // Fields after the command's closing parenthesis, the state being field 3: the policy is field 41.
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 38)
            {
                policies.push_back(fields[38].toInt());
            }
        }
        return policies;
    }
    cSennheiserMediaControlDeviceController* mController = nullptr;
};

TEST_F(SennheiserMediaControlWorkerTest, StoredOffEnablingMakesTheInterfaceManagerOnceAndAddsTheStoredDevices)
{
    cSennheiserMediaControlDeviceWorker& worker = StartWorker();
    nMediaControlTest::cUdpPeer device;
    SendTo(*mRegistry, tRegistry::AddDevice, Text(DeviceId(device)));
    EXPECT_FALSE(WaitFor([&] { return SlotOf(DeviceId(device)) != 0; }, std::chrono::milliseconds(500)))
        << "no interface manager: nothing added";
    EXPECT_EQ("<none>", device.Receive(100));
    EXPECT_FALSE(worker.HasInterfaceManager());

    // A device stored in a slot is asked for when the system is switched on.
    SendTo(Slot(12), tSlot::InitId, Text(DeviceId(device)));
    Restart();
    cSennheiserMediaControlDeviceWorker& again = StartWorker();
    SendTo(*mRegistry, tRegistry::SetSystemEnabled, Bytes({1}));
    ASSERT_TRUE(WaitFor([&] {
        return again.HasInterfaceManager() && mRegistry->GetManagerConnected() &&
               !mRegistry->GetAvailableDeviceTypes().empty();
    }));
    EXPECT_EQ("EM Mic Receiver,SR IEM Transmitter", mRegistry->GetAvailableDeviceTypes());
    cSennheiserMediaControlInterfaceManager* made = again.GetInterfaceManager();
    EXPECT_EQ("Push 0 0 7\r", device.Receive());
    EXPECT_EQ(12, SlotOf(DeviceId(device)));
    // Switched off, the unconnected, unassigned device is removed; on again, the same interface manager runs.
    SendTo(*mRegistry, tRegistry::SetSystemEnabled, Bytes({0}));
    ASSERT_TRUE(WaitFor([&] { return SlotOf(DeviceId(device)) == 0; }));
    SendTo(*mRegistry, tRegistry::SetSystemEnabled, Bytes({1}));
    ASSERT_TRUE(WaitFor([&] { return mRegistry->GetSystemEnabled(); }));
    EXPECT_EQ(made, again.GetInterfaceManager());
}

TEST_F(SennheiserMediaControlWorkerTest, DevicesAreAddedDrivenFromTheirSlotAndKeptThroughSuppression)
{
    SendTo(*mRegistry, tRegistry::SetSystemEnabled, Bytes({1}));
    cSennheiserMediaControlDeviceWorker& worker = StartWorker();
    ASSERT_TRUE(WaitFor([&] { return worker.HasInterfaceManager() && mRegistry->GetManagerConnected(); }));
    nMediaControlTest::cUdpPeer device;
    SendTo(*mRegistry, tRegistry::AddDevice, Text(DeviceId(device)));
    ASSERT_TRUE(WaitFor([&] { return SlotOf(DeviceId(device)) == 50; }));
    EXPECT_EQ("Push 0 0 7\r", device.Receive());
    EXPECT_EQ("Push 0 100 7\r", device.Receive());
    EXPECT_EQ("Push 0 0 2\r", device.Receive());
    device.SendTo(53212, "Name Vox\rAfOut -9\r");
    ASSERT_TRUE(WaitFor([&] { return std::string(Slot(50).GetDeviceName()) == "Vox" && Slot(50).GetGain() == -9; }));
    SendTo(Slot(50), tSlot::SetMuteRequest, Bytes({1}));
    EXPECT_EQ("Mute 1\r", device.Receive());
    SendTo(Slot(50), tSlot::GainStepRequest, Bytes({1}));
    EXPECT_EQ("AfOut #1\r", device.Receive());

    // Suppressed before unassigning, then resumed: the slot keeps its device, which is added again.
    mRegistry->SetSuppressSennheiserUpdates(true, true);
    ASSERT_TRUE(WaitFor([&] { return mRegistry->AssignedSlots().empty(); }));
    EXPECT_EQ(50, SlotOf(DeviceId(device)));
    mRegistry->SetSuppressSennheiserUpdates(false, false);
    EXPECT_EQ("Push 0 0 7\r", device.Receive(5000));
    ASSERT_TRUE(WaitFor([&] { return mRegistry->AssignedSlots() == std::vector<int>{49}; }));
    EXPECT_EQ(50, SlotOf(DeviceId(device)));
}

TEST_F(SennheiserMediaControlWorkerTest, AnInitIdLongerThanASlotKeepsIsRefusedBeforeAnythingIsSent)
{
    SendTo(*mRegistry, tRegistry::SetSystemEnabled, Bytes({1}));
    cSennheiserMediaControlDeviceWorker& worker = StartWorker();
    ASSERT_TRUE(WaitFor([&] { return worker.HasInterfaceManager(); }));
    nMediaControlTest::cUdpPeer device;
    // Blanks before the type are dropped, so the canonical id is what counts: here 66 characters.
    const std::string longId = "   EM Mic Receiver,127.0.0.1" + std::string(45 - device.PortText().size(), '0') + "," +
                               device.PortText();
    mErrors.Take();
    SendTo(*mRegistry, tRegistry::AddDevice, Text(longId));
    ASSERT_TRUE(WaitFor([&] { return Contains(mErrors.Take(), "Media-control device refused"); }));
    EXPECT_EQ("<none>", device.Receive(300));
    EXPECT_TRUE(mRegistry->AssignedSlots().empty());
}

TEST_F(SennheiserMediaControlWorkerTest, AShowsStatusLeavesNoSlotWithADeviceButNoKey)
{
    // Stored in a slot, but never taken on: the system is off, so no interface manager reports its removal.
    SendTo(Slot(12), tSlot::InitId, Text("EM Mic Receiver,127.0.0.1,5000"));
    Restart();
    ASSERT_EQ((std::vector<int>{11}), mRegistry->AssignedSlots());
    StartWorker();
    SendTo(*mRegistry, M_ALL_SET_CURRENT_STORE, Bytes({1, 0, 0}));
    ASSERT_TRUE(WaitFor([&] { return !Slot(12).IsDeviceInitialisedWithAssignments(); }));
    EXPECT_TRUE(mRegistry->AssignedSlots().empty());
    EXPECT_EQ(50u, mRegistry->FreeSlots().size());
}

TEST_F(SennheiserMediaControlWorkerTest, OnlyTheWorkerRunsRoundRobin)
{
    SendTo(*mRegistry, tRegistry::SetSystemEnabled, Bytes({1}));
    mErrors.Take();
    cSennheiserMediaControlDeviceWorker& worker = StartWorker();
    ASSERT_TRUE(WaitFor([&] { return worker.HasInterfaceManager() && mRegistry->GetManagerConnected(); }));
    const std::vector<int> policies = Policies();
    const long roundRobin = std::count(policies.begin(), policies.end(), SCHED_RR);
    if (Contains(mErrors.Take(), "Unable to set ExternalDevice priority"))
    {
        EXPECT_EQ(0, roundRobin);
    }
    else
    {
        EXPECT_EQ(1, roundRobin) << "the library's tick and timer threads run on normal scheduling";
    }
}
} // namespace
