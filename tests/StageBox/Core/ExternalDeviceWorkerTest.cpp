// The external device worker on its own thread, as the engine makes it with
// the registry: what it does with the stored system-active setting, that
// switching the system off leaves the receiver side running, that a request
// made while the worker waits for the receiver side's stack is carried out
// after it (not lost), and that assignments and a show's status reach the
// registry through the worker while no receiver side exists, and gain
// requests then do nothing.
#include "tests/StageBox/Core/ExternalDeviceFixture.h"
#include "tests/Support/QtTestHelpers.h"

#include "StageBox/Core/ExternalDeviceController.h"
#include "StageBox/Core/ExternalDeviceWorker.h"
#include "StageBox/Core/Shure/ShureDeviceManager.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

using namespace nExternalDeviceTest;

namespace
{
[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new cQtApplicationEnvironment("StageBoxExternalDeviceWorkerTest"));

class ExternalDeviceWorkerTest : public cExternalDeviceFixture
{
public:
    void SetUp() override
    {
        setenv(cShureDeviceManager::kInterfaceVariable, "lo", 1);
        cExternalDeviceFixture::SetUp();
    }
    void TearDown() override
    {
        cExternalDeviceFixture::TearDown();
        unsetenv(cShureDeviceManager::kInterfaceVariable);
    }
    cExternalDeviceWorker& StartWorker()
    {
        mController = &Make<cExternalDeviceController>(mRegistry);
        return *mController->GetWorker();
    }
    bool WaitFor(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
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
    cExternalDeviceController* mController = nullptr;
};

TEST_F(ExternalDeviceWorkerTest, StoredOffTheFirstSwitchOnMakesTheReceiverSideAndSwitchingOffKeepsIt)
{
    cExternalDeviceWorker& worker = StartWorker();
    EXPECT_FALSE(worker.HasShureDeviceManager());
    SendTo(*mRegistry, cExternalDeviceManager::SetSystemActive, Bytes({1}));
    ASSERT_TRUE(WaitFor([&] { return worker.HasShureDeviceManager(); }));
    cShureDeviceManager* made = worker.GetShureDeviceManager();
    SendTo(*mRegistry, cExternalDeviceManager::SetSystemActive, Bytes({0}));
    SendTo(*mRegistry, cExternalDeviceManager::SetSystemActive, Bytes({1}));
    // The requests behind it have been carried out once a show's status after them has.
    QByteArray record(9, '\0');
    memcpy(record.data(), "MARK0001", 8);
    record += Bytes({3, 1, 0}) + Source(SOURCE_LOCAL_INPUT, 1) + Source(17, 0) + Source(17, 0) + Source(17, 0);
    SendTo(*mRegistry, M_ALL_SET_CURRENT_STORE, Bytes({1, 1, 1}) + record);
    ASSERT_TRUE(WaitFor([&] {
        return SlotOf("MARK0001") != 0 && Slot(SlotOf("MARK0001")).GetAudioSource(0).mSourceType == SOURCE_LOCAL_INPUT;
    }));
    EXPECT_EQ(made, worker.GetShureDeviceManager());
}

TEST_F(ExternalDeviceWorkerTest, StoredOnTheReceiverSideExistsBeforeTheFirstRequestIsCarriedOut)
{
    SendTo(*mRegistry, cExternalDeviceManager::SetSystemActive, Bytes({1}));
    ASSERT_TRUE(Discover("FIRST001"));
    cExternalDeviceWorker& worker = StartWorker();
    SendTo(*mRegistry, cExternalDeviceManager::AudioSourceRequest,
           QByteArray("FIRST001\0", 9) + Bytes({3}) + Source(SOURCE_MONO_AUX, 2));
    bool hadManager = false;
    ASSERT_TRUE(WaitFor([&] {
        hadManager = worker.HasShureDeviceManager();
        return Slot(50).GetAudioSource(3).mSourceType == SOURCE_MONO_AUX;
    }));
    EXPECT_TRUE(hadManager);
}

TEST_F(ExternalDeviceWorkerTest, WithoutAReceiverSideAShowsStatusIsRestoredThroughTheWorkerAndGainDoesNothing)
{
    cExternalDeviceWorker& worker = StartWorker();
    ASSERT_TRUE(Discover("STALE001"));
    QByteArray record(9, '\0');
    memcpy(record.data(), "SHOW0001", 8);
    record += Bytes({4, 1, 0}) + Source(SOURCE_LOCAL_INPUT, 9) + Source(17, 0) + Source(17, 0) + Source(17, 0);
    SendTo(*mRegistry, M_ALL_SET_CURRENT_STORE, Bytes({1, 0, 1}) + record);
    // Unassigned and unconnected, the stale device loses its slot; the show's device takes the next free one.
    // The worker sends the name, then the count and the sources: the last of them marks the end.
    ASSERT_TRUE(WaitFor([&] {
        return SlotOf("SHOW0001") != 0 && SlotOf("STALE001") == 0 &&
               Slot(SlotOf("SHOW0001")).GetAudioSource(0).mSourceType == SOURCE_LOCAL_INPUT;
    }));
    cExternalDevice& slot = Slot(SlotOf("SHOW0001"));
    EXPECT_EQ(MakeAudioSource(SOURCE_LOCAL_INPUT, 9), slot.GetAudioSource(0));
    EXPECT_EQ(1, slot.GetChannelCount());
    EXPECT_EQ(DEV_CATEGORY_QLXD, slot.GetCategory());
    EXPECT_FALSE(worker.HasShureDeviceManager());
    SendTo(slot, cExternalDevice::SetGainRequest, Bytes({10}));
    SendTo(slot, cExternalDevice::Locate, Bytes({1}));
    EXPECT_EQ("", mErrors.Take());
}
} // namespace
