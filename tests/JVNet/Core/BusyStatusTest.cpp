/*
 * These tests cover how busy triggers and the system builder are counted into one busy-status node
 * and how that count is reported. A trigger changes the node's count at once, but subscribers hear
 * of it only when messages are delivered, as two bytes: count and device. Changes made between two
 * deliveries are merged into one report, or none if the count is back where it was.
 * CreateAssignments has the builder link the node to the manager object. Triggers find the node
 * through gSystemBusyStatusNode, so it must be set before they are made.
 */
#include "JVNet/Core/SystemBuilderZentrel.h"
#include "JVNet/Core/SystemBusyStatusNode.h"
#include "JVNet/Core/SystemBusyTrigger.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr UWORD kBusyState = 0x1000;
constexpr UBYTE kEditor = SYSTEM_BUSY_DEVICE_EDITOR;

// The busy reports (count, device) among what an object received.
std::vector<std::vector<UBYTE>> BusyReports(const std::vector<sReceivedMessage>& received)
{
    std::vector<std::vector<UBYTE>> reports;
    for (const sReceivedMessage& message : received)
    {
        if (message.mMethod == kBusyState)
        {
            reports.emplace_back(message.mData.begin(), message.mData.end());
        }
    }
    return reports;
}

class BusyStatusTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mNode = std::make_unique<cSystemBusyStatusNode>(SYSTEM_BUSY_DEVICE_EDITOR);
        // Triggers and the builder are given no node; they look it up through this global, so it
        // has to be set before a test creates them.
        gSystemBusyStatusNode = mNode.get();
        // Stands in for the unit's busy-status manager, which lives above the message system.
        mManager = std::make_unique<cRecordingObject>("System Busy Status Manager", 3);
    }
    void TearDown() override
    {
        mManager.reset();
        // The global is cleared before the node is destroyed, so that anything that ends later
        // finds no node rather than a deleted one.
        gSystemBusyStatusNode = nullptr;
        mNode.reset();
        // Deletes an installed builder, whose trigger then finds no node.
        cRegistryFixture::TearDown();
    }

    // A plain subscription of the manager stand-in, without the current value.
    void Subscribe()
    {
        ASSERT_TRUE(mNode->AddObjectToInformList(kLocalConnection, mManager->GetHandle(), kBusyState, kBusyState,
                                                 0, 0, false));
    }
    std::vector<std::vector<UBYTE>> Reports() const { return BusyReports(mManager->mReceived); }

    std::unique_ptr<cSystemBusyStatusNode> mNode;
    std::unique_ptr<cRecordingObject> mManager;
};

TEST_F(BusyStatusTest, BuilderAndTriggersCountIntoTheNodeAndReachTheManagerThroughTheLink)
{
    // The plain new needs no delete in the test, because the installed builder is deleted in
    // TearDown.
    auto* builder = new cSystemBuilderZentrel(nullptr);
    SetSystemBuilder(builder);
    ASSERT_NE(kNoHandle, gRegistryRouter->GetHandle("Zentrel System Builder"));

    ASSERT_TRUE(mNode->CreateAssignments("", 0));
    // The builder counts as busy at once, before any delivery.
    EXPECT_TRUE(builder->IsThisBusy());
    EXPECT_TRUE(mNode->IsAnyBusy());
    // The count has already changed, but no report has arrived yet. This delivery makes the link,
    // during which the builder is busy, and then carries the end of that work.
    DeliverAll();

    // The link's current value is the builder's own busy report; its end follows.
    EXPECT_EQ((std::vector<std::vector<UBYTE>>{{1, kEditor}, {0, kEditor}}), Reports());
    // The link runs both ways, so each side has the other on its inform list once.
    EXPECT_EQ(1, mNode->GetNumberOfInformListItems(kBusyState));
    EXPECT_EQ(1, mManager->GetNumberOfInformListItems(kBusyState));
    EXPECT_FALSE(builder->IsThisBusy());
    EXPECT_FALSE(mNode->IsAnyBusy());

    mManager->mReceived.clear();
    cSystemBusyTrigger showStore("Show Store");
    auto showRecall = std::make_unique<cSystemBusyTrigger>("Show Recall");
    // Both triggers become busy before one delivery, so the first report says 2, not 1 and then 2.
    showStore.SetTriggerIsBusy(true);
    showRecall->SetTriggerIsBusy(true);
    DeliverAll();
    showStore.SetTriggerIsBusy(false);
    DeliverAll();
    // Destroyed while busy: it no longer counts.
    showRecall.reset();
    // The destructor takes the trigger out of the count at once; only the report of 0 waits for
    // the delivery below.
    EXPECT_FALSE(mNode->IsAnyBusy());
    DeliverAll();
    EXPECT_EQ((std::vector<std::vector<UBYTE>>{{2, kEditor}, {1, kEditor}, {0, kEditor}}), Reports());
}

TEST_F(BusyStatusTest, RecountsBeforeOneDeliveryGiveOneReportWithTheLatestCount)
{
    struct sChange
    {
        int mTrigger;
        bool mBusy;
    };
    const struct
    {
        const char* mName;
        std::vector<sChange> mChanges;
        // The first row gives no report because the count is back at the 0 that subscribers
        // already know. In the last, setting a busy trigger busy again counts once and ending an
        // idle one counts nothing, which leaves 1.
        std::vector<std::vector<UBYTE>> mReports;
    } cases[] = {
        {"undone before delivery", {{0, true}, {0, false}}, {}},
        {"two busy", {{0, true}, {1, true}}, {{2, kEditor}}},
        {"two busy, one ended", {{0, true}, {1, true}, {0, false}}, {{1, kEditor}}},
        {"same value again", {{0, true}, {0, true}, {1, false}}, {{1, kEditor}}},
    };
    Subscribe();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        {
            // The inner scope ends both triggers before the second delivery, which then reports
            // their end. Without it, the next row would start from a count that is not 0.
            cSystemBusyTrigger first("First"), second("Second");
            cSystemBusyTrigger* triggers[] = {&first, &second};
            for (const sChange& change : c.mChanges)
            {
                triggers[change.mTrigger]->SetTriggerIsBusy(change.mBusy);
            }
            DeliverAll();
            EXPECT_EQ(c.mReports, Reports());
        }
        // Both triggers gone: back to idle for the next case.
        DeliverAll();
        EXPECT_FALSE(mNode->IsAnyBusy());
        mManager->mReceived.clear();
    }
}

TEST_F(BusyStatusTest, NewSubscriberGetsTheReportedCountNotTheUnreportedLatest)
{
    Subscribe();
    cSystemBusyTrigger first("First"), second("Second");
    first.SetTriggerIsBusy(true);
    DeliverAll();
    // There is deliberately no delivery after this: the node now counts 2 while the last reported
    // value is still 1.
    second.SetTriggerIsBusy(true);

    cRecordingObject late("Late Subscriber", 1);
    late.mPassToBase = false;
    // The subscriber asks for the current value and for reports under its own method number
    // 0x1234. It gets 1 first, the value other subscribers have, and then 2 with the pending
    // report, so it sees the same sequence as they do.
    ASSERT_TRUE(mNode->AddObjectToInformList(kLocalConnection, late.GetHandle(), 0x1234, kBusyState, 0, 1, false));
    DeliverAll();

    ASSERT_GE(late.mReceived.size(), 2u);
    EXPECT_EQ(0x1234, late.mReceived[0].mMethod);
    EXPECT_EQ(mNode->GetHandle(), late.mReceived[0].mSource);
    EXPECT_EQ(QByteArray("\x01\x04", 2), late.mReceived[0].mData);
    EXPECT_EQ(0x1234, late.mReceived[1].mMethod);
    EXPECT_EQ(QByteArray("\x02\x04", 2), late.mReceived[1].mData);
}

TEST_F(BusyStatusTest, CreateAssignmentsAsksForTheTwoWayLinkWithTheCurrentValue)
{
    SetSystemBuilder(new cSystemBuilderZentrel(nullptr));
    const struct
    {
        const char* mPrefix;
        UBYTE mRemove;
        const char* mDestination;
    } cases[] = {
        {"", 0, "System Busy Status Manager"},
        {"StageBox/", 0, "StageBox/System Busy Status Manager"},
        {"StageBox/", 1, "StageBox/System Busy Status Manager"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mDestination);
        // The prefix goes in front of the destination only; the source stays the local node. The
        // remove flag changes nothing but mRemove, so a link is removed by describing it exactly
        // as when it was made.
        ASSERT_TRUE(mNode->CreateAssignments(c.mPrefix, c.mRemove));
        const sParameterLinkingCommand head = gSystemBuilder->GetHead();
        EXPECT_STREQ("System Busy Node", head.mSourcePath);
        EXPECT_STREQ(c.mDestination, head.mDestinationPath);
        EXPECT_EQ(kBusyState, head.mSourceParameter);
        EXPECT_EQ(kBusyState, head.mDestinationParameter);
        EXPECT_TRUE(head.mSync);
        EXPECT_TRUE(head.mBidirectional);
        EXPECT_FALSE(head.mDatagram);
        EXPECT_EQ(c.mRemove != 0, head.mRemove);
        // Drops the queued command, so that the next row reads its own at the head of the queue,
        // and ends the builder's busy state.
        gSystemBuilder->AbortAllLinksAndExitbusy();
        EXPECT_FALSE(mNode->IsAnyBusy());
    }
}

TEST_F(BusyStatusTest, CreateAssignmentsRefusesAPrefixThatWouldCutTheManagerName)
{
    SetSystemBuilder(new cSystemBuilderZentrel(nullptr));
    // "System Busy Status Manager" has 26 characters, so this prefix makes a path of exactly
    // kPathLength characters and leaves no room for the closing zero. It is the shortest prefix
    // that must be refused.
    const std::string prefix(sParameterLinkingCommand::kPathLength - 26, 'p');
    bool made = true;
    const std::string traces = CaptureJVNetTraces([&] { made = mNode->CreateAssignments(prefix.c_str(), 0); });
    EXPECT_FALSE(made);
    EXPECT_NE(std::string::npos, traces.find("Busy-status manager path too long"));
    // A refusal must leave nothing behind: no queued link, and no builder that stays busy for work
    // it never got.
    EXPECT_EQ(0u, gSystemBuilder->GetQueued());
    EXPECT_FALSE(mNode->IsAnyBusy());
}

TEST_F(BusyStatusTest, CreateAssignmentsWithoutABuilderFailsWithATrace)
{
    // Starts as true, so that the false checked below can only come from the call.
    bool made = true;
    const std::string traces = CaptureJVNetTraces([&] { made = mNode->CreateAssignments("", 0); });
    EXPECT_FALSE(made);
    EXPECT_NE(std::string::npos, traces.find("No system builder to link the busy-status node"));
}

TEST_F(BusyStatusTest, TriggerWithoutANodeIsTracedAndHarmless)
{
    gSystemBusyStatusNode = nullptr;
    std::unique_ptr<cSystemBusyTrigger> orphan;
    const std::string traces =
        CaptureJVNetTraces([&] { orphan = std::make_unique<cSystemBusyTrigger>("Orphan"); });
    EXPECT_NE(std::string::npos, traces.find("No busy-status node for busy trigger \"Orphan\""));
    orphan->SetTriggerIsBusy(true);
    EXPECT_TRUE(orphan->IsThisBusy());
    // The trigger is destroyed while it is busy and the global is still null, so its destructor
    // too runs without a node. The node is put back only afterwards and must not have counted it.
    orphan.reset();
    gSystemBusyStatusNode = mNode.get();
    EXPECT_FALSE(mNode->IsAnyBusy());
}

// Triggers change on many threads while the syscall thread reports.
class BusyStatusThreadTest : public nSyscallTest::cSyscallThreadFixture
{
protected:
    void CreateNetObjects() override
    {
        // The log is shared with the recording object, which fills it while the test reads copies
        // through Snapshot.
        mLog = std::make_shared<nSyscallTest::cRecordLog>();
        mNode = std::make_unique<cSystemBusyStatusNode>(SYSTEM_BUSY_DEVICE_EDITOR);
        gSystemBusyStatusNode = mNode.get();
        mManager = std::make_unique<nSyscallTest::cLockedRecordingObject>("System Busy Status Manager", mLog);
        mNode->AddObjectToInformList(kLocalConnection, mManager->GetHandle(), kBusyState, kBusyState, 0, 0, false);
    }
    void DestroyNetObjects() override
    {
        mManager.reset();
        gSystemBusyStatusNode = nullptr;
        mNode.reset();
    }

    std::shared_ptr<nSyscallTest::cRecordLog> mLog;
    std::unique_ptr<cSystemBusyStatusNode> mNode;
    std::unique_ptr<nSyscallTest::cLockedRecordingObject> mManager;
};

TEST_F(BusyStatusThreadTest, LastReportMatchesTheTriggersAfterChangesOnManyThreads)
{
    constexpr int kThreads = 4;
    constexpr int kChanges = 300;
    // The vector is filled before the first thread starts and not resized until all have joined.
    // Each thread touches only the trigger at its own index, so the node is the only thing they
    // share.
    std::vector<std::unique_ptr<cSystemBusyTrigger>> triggers;
    for (int index = 0; index < kThreads; ++index)
    {
        triggers.push_back(std::make_unique<cSystemBusyTrigger>("Worker"));
    }
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index)
    {
        threads.emplace_back(
            [&triggers, index]
            {
                for (int change = 0; change < kChanges; ++change)
                {
                    triggers[index]->SetTriggerIsBusy(change % 2 == 0);
                }
                // The even-numbered threads end busy.
                triggers[index]->SetTriggerIsBusy(index % 2 == 0);
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    // No flush is needed for this: the count is already right once the threads have joined. The
    // flush below is for the reports, which have to arrive before the log is read.
    EXPECT_TRUE(mNode->IsAnyBusy());
    ASSERT_TRUE(Flush());

    const std::vector<nSyscallTest::sRecord> records = mLog->Snapshot();
    ASSERT_FALSE(records.empty());
    // How many reports there are and which counts they carry depends on timing, so only their form
    // and upper limit are checked here. The last report is certain: threads 0 and 2 end busy,
    // which makes 2.
    for (const nSyscallTest::sRecord& record : records)
    {
        ASSERT_EQ(2u, record.mData.size());
        EXPECT_LE(record.mData[0], kThreads);
        EXPECT_EQ(kEditor, record.mData[1]);
    }
    EXPECT_EQ((std::vector<UBYTE>{kThreads / 2, kEditor}), records.back().mData);
    // Each report differs from the one before it.
    for (size_t index = 1; index < records.size(); ++index)
    {
        EXPECT_NE(records[index - 1].mData[0], records[index].mData[0]);
    }

    // Destroying the busy triggers must also lead to a final report of 0.
    triggers.clear();
    ASSERT_TRUE(Flush());
    EXPECT_EQ((std::vector<UBYTE>{0, kEditor}), mLog->Snapshot().back().mData);
}
} // namespace
