#include "Common/SystemBusyStatusManager.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SystemBusyStatusNode.h"
#include "JVNet/Core/SystemBusyTrigger.h"
#include "tests/Support/JVNetFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr UWORD kReport = cSystemBusyStatusManager::kBusyReportMethod;
constexpr UWORD kStatus = cSystemBusyStatusManager::kBusyStatusMethod;
constexpr UWORD kHold = cSystemBusyStatusManager::kHoldBusyMethod;
constexpr UWORD kClientStatus = 0x1000;
constexpr UWORD kClientHold = 0x1001;

typedef std::vector<UBYTE> tBytes;

tBytes Bytes(const QByteArray& data)
{
    return tBytes(data.begin(), data.end());
}

// What one subscriber received on one of its methods, in order.
std::vector<tBytes> Received(const cRecordingObject& object, UWORD method)
{
    std::vector<tBytes> received;
    for (const sReceivedMessage& message : object.mReceived)
    {
        if (message.mMethod == method)
        {
            received.push_back(Bytes(message.mData));
        }
    }
    return received;
}

class SystemBusyStatusManagerTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mManager = std::make_unique<cSystemBusyStatusManager>();
        mClient = std::make_unique<cRecordingObject>("Busy Client", 2);
        mOtherClient = std::make_unique<cRecordingObject>("Other Busy Client", 2);
        // They only record: the status and hold methods mean nothing to a plain net object.
        mClient->mPassToBase = false;
        mOtherClient->mPassToBase = false;
        Subscribe(*mClient);
        Subscribe(*mOtherClient);
        DeliverAll();
        mClient->mReceived.clear();
        mOtherClient->mReceived.clear();
    }
    void TearDown() override
    {
        mOtherClient.reset();
        mClient.reset();
        mManager.reset();
        cRegistryFixture::TearDown();
    }

    // As the busy client's links: the status with its current value, the hold requests both ways.
    void Subscribe(cRecordingObject& client)
    {
        ASSERT_TRUE(mManager->AddObjectToInformList(kLocalConnection, client.GetHandle(), kClientStatus, kStatus, 0,
                                                    1, false));
        ASSERT_TRUE(
            mManager->AddObjectToInformList(kLocalConnection, client.GetHandle(), kClientHold, kHold, 0, 0, false));
    }

    // A message as it arrives from a unit on the given connection.
    void Arrive(UWORD connectionId, UWORD method, const tBytes& data, UWORD source = 40)
    {
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mDestination = mManager->GetHandle();
        message.mSource = source;
        message.mMethod = method;
        if (!data.empty())
        {
            message.AppendDataBufferUBYTES(data.data(), UWORD(data.size()));
        }
        mManager->EntrypointMessage(message);
        DeliverAll();
    }
    void Ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick)
        {
            gRegistryRouter->RegistryTick();
        }
        DeliverAll();
    }
    std::vector<tBytes> Statuses() const { return Received(*mClient, kClientStatus); }

    std::unique_ptr<cSystemBusyStatusManager> mManager;
    std::unique_ptr<cRecordingObject> mClient;
    std::unique_ptr<cRecordingObject> mOtherClient;
};

// One step of a case: a busy report, a hold request, ticks, a lost connection or an inform-list removal.
struct sStep
{
    enum eKind
    {
        REPORT,
        HOLD,
        TICKS,
        LOST,
        REMOVAL
    };
    eKind mKind;
    UWORD mConnection;
    tBytes mData;
    int mTicks;
};

struct sCountingCase
{
    const char* mName;
    std::vector<sStep> mSteps;
    size_t mStatusesTold;
    tBytes mLastStatus;
    UWORD mHoldTicksLeft;
};

const sCountingCase kCountingCases[] = {
    {"ConnectionsListedInAscendingOrder",
     {{sStep::REPORT, 5, {1, 4}, 0}, {sStep::REPORT, 2, {0, 3}, 0}},
     2,
     {2, 1, 2, 0, 3, 5, 1, 4},
     0},
    {"AllIdleConnectionsListedAsIdle", {{sStep::REPORT, 9, {0, 4}, 0}}, 1, {1, 0, 9, 0, 4}, 0},
    {"DeviceKindZeroIsNeitherListedNorCounted", {{sStep::REPORT, 3, {7, 0}, 0}}, 1, {0, 0}, 0},
    {"OnlyTheConnectionsLowByteIsTaken", {{sStep::REPORT, 0x0105, {1, 4}, 0}}, 1, {1, 1, 5, 1, 4}, 0},
    {"ALaterReportReplacesTheEarlierAndIsToldEvenUnchanged",
     {{sStep::REPORT, 7, {2, 4}, 0}, {sStep::REPORT, 7, {2, 4}, 0}, {sStep::REPORT, 7, {0, 4}, 0}},
     3,
     {1, 0, 7, 0, 4},
     0},
    {"HoldCountsDownWithoutTelling",
     {{sStep::HOLD, 1, {0, 3}, 0}, {sStep::TICKS, 0, {}, 2}},
     1,
     {0, 1},
     1},
    {"HoldRunsOutToIdle", {{sStep::HOLD, 1, {0, 3}, 0}, {sStep::TICKS, 0, {}, 5}}, 2, {0, 0}, 0},
    {"ShorterHoldLeavesTheLongerRunning",
     {{sStep::HOLD, 1, {0, 200}, 0}, {sStep::HOLD, 2, {0, 150}, 0}},
     1,
     {0, 1},
     200},
    {"LongerHoldReplacesTheRunningOne",
     {{sStep::HOLD, 1, {0, 2}, 0}, {sStep::HOLD, 2, {1, 0}, 0}, {sStep::TICKS, 0, {}, 2}},
     2,
     {0, 1},
     254},
    {"HoldKeepsBusyWhileTheConnectionIsIdle",
     {{sStep::REPORT, 4, {0, 4}, 0}, {sStep::HOLD, 1, {0, 2}, 0}, {sStep::TICKS, 0, {}, 2}},
     3,
     {1, 0, 4, 0, 4},
     0},
    {"LostIdleConnectionGoesQuietlyUntilTheNextUpdate",
     {{sStep::REPORT, 4, {0, 4}, 0}, {sStep::LOST, 4, {}, 0}, {sStep::HOLD, 1, {0, 1}, 0}},
     2,
     {0, 1},
     1},
    {"LostBusyConnectionIsToldAtOnce", {{sStep::REPORT, 4, {2, 4}, 0}, {sStep::LOST, 4, {}, 0}}, 2, {0, 0}, 0},
    {"RemovingTheReportLinkClearsABusyConnection",
     {{sStep::REPORT, 6, {1, 4}, 0}, {sStep::REMOVAL, 6, {0x10, 0x00}, 0}},
     2,
     {0, 0},
     0},
    {"RemovingAnotherLinkLeavesTheEntry",
     {{sStep::REPORT, 6, {1, 4}, 0}, {sStep::REMOVAL, 6, {0x10, 0x01}, 0}},
     1,
     {1, 1, 6, 1, 4},
     0},
};

class SystemBusyCountingTest : public SystemBusyStatusManagerTest,
                               public ::testing::WithParamInterface<sCountingCase>
{
protected:
    void Run(const sStep& step)
    {
        switch (step.mKind)
        {
        case sStep::REPORT:
            Arrive(step.mConnection, kReport, step.mData);
            break;
        case sStep::HOLD:
            Arrive(step.mConnection, kHold, step.mData);
            break;
        case sStep::TICKS:
            Ticks(step.mTicks);
            break;
        case sStep::LOST:
            mManager->ConnectionTerminated(step.mConnection, true);
            DeliverAll();
            break;
        case sStep::REMOVAL:
        {
            // Connection, subscriber handle, its method, then the manager's parameter.
            const tBytes removal = {UBYTE(step.mConnection >> 8), UBYTE(step.mConnection), 0, 40, 0x10, 0,
                                    step.mData[0], step.mData[1]};
            Arrive(step.mConnection, M_OBJECT_REMOVE_FROM_INFORM_LIST, removal);
            break;
        }
        }
    }
};

TEST_P(SystemBusyCountingTest, PublishesTheCountedStatus)
{
    for (const sStep& step : GetParam().mSteps)
    {
        Run(step);
    }
    const std::vector<tBytes> statuses = Statuses();
    ASSERT_EQ(statuses.size(), GetParam().mStatusesTold);
    EXPECT_EQ(statuses.back(), GetParam().mLastStatus);
    EXPECT_EQ(mManager->GetBusyHoldTicks(), GetParam().mHoldTicksLeft);
    EXPECT_EQ(mManager->IsAnyBusy(), GetParam().mLastStatus[1] != 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemBusyCountingTest, ::testing::ValuesIn(kCountingCases),
                         [](const ::testing::TestParamInfo<sCountingCase>& info) { return info.param.mName; });

TEST_F(SystemBusyStatusManagerTest, NewSubscriberIsToldTheStoredStatusAndTheHoldTicksLeft)
{
    // Before anything is reported: nothing listed, idle.
    cRecordingObject first("First Late Client", 2);
    first.mPassToBase = false;
    Subscribe(first);
    DeliverAll();
    EXPECT_EQ(Received(first, kClientStatus), std::vector<tBytes>({{0, 0}}));

    Arrive(3, kReport, {2, 4});
    Arrive(1, kHold, {0, 100});
    Ticks(10);
    cRecordingObject late("Late Client", 2);
    late.mPassToBase = false;
    ASSERT_TRUE(
        mManager->AddObjectToInformList(kLocalConnection, late.GetHandle(), kClientStatus, kStatus, 0, 1, false));
    ASSERT_TRUE(mManager->AddObjectToInformList(kLocalConnection, late.GetHandle(), kClientHold, kHold, 0, 1, false));
    DeliverAll();
    EXPECT_EQ(Received(late, kClientStatus), std::vector<tBytes>({{1, 1, 3, 2, 4}}));
    EXPECT_EQ(Received(late, kClientHold), std::vector<tBytes>({{0, 90}}));
}

TEST_F(SystemBusyStatusManagerTest, HoldRequestReachesEveryOtherClientButNotItsSender)
{
    // A shorter request too: every client hears every request.
    Arrive(2, kHold, {0, 200});
    mClient->Send(kLocalConnection, mManager->GetHandle(), kHold, QByteArray("\x00\x96", 2));
    DeliverAll();
    EXPECT_EQ(Received(*mOtherClient, kClientHold), std::vector<tBytes>({{0, 200}, {0, 150}}));
    EXPECT_EQ(Received(*mClient, kClientHold), std::vector<tBytes>({{0, 200}}));
    EXPECT_EQ(mManager->GetBusyHoldTicks(), 200);
}

TEST_F(SystemBusyStatusManagerTest, LocalBusyNodeCountsBeforeItsReportArrives)
{
    auto node = std::make_unique<cSystemBusyStatusNode>(SYSTEM_BUSY_DEVICE_EDITOR);
    gSystemBusyStatusNode = node.get();
    {
        cSystemBusyTrigger trigger("Storing");
        EXPECT_FALSE(mManager->IsAnyBusy());
        trigger.SetTriggerIsBusy(true);
        node->UpdateBusyCount();
        EXPECT_TRUE(mManager->IsAnyBusy());
    }
    gSystemBusyStatusNode = nullptr;
    node.reset();
    DeliverAll();
    EXPECT_FALSE(mManager->IsAnyBusy());
}

struct sBadInputCase
{
    const char* mName;
    UWORD mConnection;
    UWORD mMethod;
    tBytes mData;
    const char* mTrace;
};

const sBadInputCase kBadInputCases[] = {
    {"EmptyReport", 3, kReport, {}, "Busy report of 0 bytes"},
    {"OneByteReport", 3, kReport, {1}, "Busy report of 1 bytes"},
    {"ReportBeyondTheConnectionTable", 71, kReport, {1, 4}, "beyond the 71 known"},
    {"ReportFromLowByteBeyondTheTable", 0x02FF, kReport, {1, 4}, "beyond the 71 known"},
    {"OneByteHold", 3, kHold, {9}, "Hold-busy request of 1 bytes"},
    {"RemovalBeyondTheConnectionTable", 3, M_OBJECT_REMOVE_FROM_INFORM_LIST, {0, 200, 0, 40, 0x10, 0, 0x10, 0},
     "beyond the 71 known"},
    // Its low byte names the busy connection 4, which must keep its entry.
    {"RemovalAbove70WhoseLowByteNamesAKnownConnection", 3, M_OBJECT_REMOVE_FROM_INFORM_LIST,
     {0x01, 0x04, 0, 40, 0x10, 0, 0x10, 0}, "beyond the 71 known"},
};

class SystemBusyBadInputTest : public SystemBusyStatusManagerTest,
                               public ::testing::WithParamInterface<sBadInputCase>
{
};

TEST_P(SystemBusyBadInputTest, IsTracedAndChangesNothing)
{
    Arrive(4, kReport, {1, 4});
    Arrive(1, kHold, {0, 50});
    mClient->mReceived.clear();
    mOtherClient->mReceived.clear();
    const sBadInputCase& bad = GetParam();
    const std::string traces = CaptureJVNetTraces([&] { Arrive(bad.mConnection, bad.mMethod, bad.mData); });
    EXPECT_NE(traces.find(bad.mTrace), std::string::npos) << traces;
    EXPECT_TRUE(mClient->mReceived.empty());
    EXPECT_TRUE(mOtherClient->mReceived.empty());
    EXPECT_EQ(mManager->GetBusyHoldTicks(), 50);
    // The stored entries are as before.
    cRecordingObject late("Late Client", 2);
    late.mPassToBase = false;
    ASSERT_TRUE(
        mManager->AddObjectToInformList(kLocalConnection, late.GetHandle(), kClientStatus, kStatus, 0, 1, false));
    DeliverAll();
    EXPECT_EQ(Received(late, kClientStatus), std::vector<tBytes>({{1, 1, 4, 1, 4}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemBusyBadInputTest, ::testing::ValuesIn(kBadInputCases),
                         [](const ::testing::TestParamInfo<sBadInputCase>& info) { return info.param.mName; });
} // namespace
