// The show-recall handshake as the program runs it: the engine's show-recall
// activation and busy-status managers and the touch screen's clients in one
// process, linked by the real system builder, messages delivered by the
// syscall thread, the screen's side answering from the Qt event loop. Also the
// bounded wait for an idle builder that a screen's recall start runs.
#include "Common/ShowRecallActivationManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/SystemBusyStatusManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Core/ShowRecallActivationClient.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

#include <cstring>
#include <memory>

namespace
{
using nSyscallTest::cLockedRecordingObject;
using nSyscallTest::cRecordLog;
using nSyscallTest::sRecord;
typedef cShowRecallActivationManager tManager;
typedef cShowRecallActivationClient tClient;
constexpr UWORD kRequesterAnswer = 0x1009;
constexpr UWORD kRequesterGranted = 0x100A;
constexpr UWORD kMeteringInput = 0x1000;

class ShowRecallHandshakeTest : public nSyscallTest::cTracedSyscallThreadFixture
{
protected:
    void CreateNetObjects() override
    {
        SetSystemBuilder(new cSystemBuilder("JVNet System Builder", 0, 40,
                                            cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                                            nullptr));
        mBusyManager = std::make_unique<cSystemBusyStatusManager>();
        mRecallManager = std::make_unique<tManager>(mBusyManager.get());
        mBusyClient = std::make_unique<cSystemBusyStatusClient>(nullptr);
        mRecallClient = std::make_unique<tClient>(nullptr);
        mRequester = std::make_unique<cLockedRecordingObject>("Show File Manager Stand-in", mRequesterLog);
        mMetering = std::make_unique<cLockedRecordingObject>("Metering Side", mMeteringLog);
        // The show file manager hears of its grant; the metering side follows the client.
        ASSERT_TRUE(mRecallManager->AddObjectToInformList(kLocalConnection, mRequester->GetHandle(),
                                                          kRequesterGranted, tManager::kGrantedMethod, 0, 0, false));
        ASSERT_TRUE(mRecallClient->AddObjectToInformList(kLocalConnection, mMetering->GetHandle(), kMeteringInput,
                                                         tClient::kMeteringMethod, 0, 0, false));
    }
    void DestroyNetObjects() override
    {
        mMetering.reset();
        mRequester.reset();
        mRecallClient.reset();
        mBusyClient.reset();
        mRecallManager.reset();
        mBusyManager.reset();
    }

    // As the application does after the login: both clients linked to the engine's managers.
    void LinkClients()
    {
        ASSERT_TRUE(mBusyClient->CreateAssignments(""));
        ASSERT_TRUE(mRecallClient->CreateAssignments(""));
        ASSERT_TRUE(tClient::WaitForIdleSystemBuilder());
        ASSERT_TRUE(Flush());
    }
    // The show file manager asks for a recall, naming the method of its answer.
    void RequestRecall()
    {
        const std::vector<UBYTE> answer = {UBYTE(kRequesterAnswer >> 8), UBYTE(kRequesterAnswer & 0xFF)};
        cJVNetMessage message =
            nSyscallTest::MakeMessage(mRecallManager->GetHandle(), tManager::kRequestMethod, answer);
        message.mSource = mRequester->GetHandle();
        SyscallSendMessage(message);
    }
    void ReportCompleted()
    {
        cJVNetMessage message =
            nSyscallTest::MakeMessage(mRecallManager->GetHandle(), tManager::kReportsCompletedMethod);
        message.mSource = mRequester->GetHandle();
        SyscallSendMessage(message);
    }
    int Grants() const
    {
        int count = 0;
        for (const sRecord& record : mRequesterLog->Snapshot())
        {
            count += record.mMethod == kRequesterGranted ? 1 : 0;
        }
        return count;
    }
    std::vector<std::vector<UBYTE>> Metering() const
    {
        std::vector<std::vector<UBYTE>> values;
        for (const sRecord& record : mMeteringLog->Snapshot())
        {
            values.push_back(record.mData);
        }
        return values;
    }
    // Holds the builder busy: a link is queued while the syscall thread, which carries it out, is held.
    void HoldBuilderBusy()
    {
        ASSERT_TRUE(BlockSyscallThread());
        sParameterLinkingCommand command;
        strcpy(command.mSourcePath, tManager::kName);
        strcpy(command.mDestinationPath, "Metering Side");
        command.mSourceParameter = tManager::kPendingMethod;
        command.mDestinationParameter = 0x1001;
        ASSERT_TRUE(gSystemBuilder->AddLinkCommandToList(command, false));
        ASSERT_TRUE(gSystemBuilder->IsBusy());
    }

    std::shared_ptr<cRecordLog> mRequesterLog = std::make_shared<cRecordLog>();
    std::shared_ptr<cRecordLog> mMeteringLog = std::make_shared<cRecordLog>();
    std::unique_ptr<cSystemBusyStatusManager> mBusyManager;
    std::unique_ptr<tManager> mRecallManager;
    std::unique_ptr<cSystemBusyStatusClient> mBusyClient;
    std::unique_ptr<tClient> mRecallClient;
    std::unique_ptr<cLockedRecordingObject> mRequester;
    std::unique_ptr<cLockedRecordingObject> mMetering;
};

TEST_F(ShowRecallHandshakeTest, ARecallIsGrantedOnlyOnceTheScreenHasUnloadedAndMeteringReturnsAfterIt)
{
    LinkClients();
    // The screen's side, as the UI manager holder does it: the recall start waits for the builder, the pages
    // are released, then the client answers.
    int unloaded = 0;
    QObject::connect(mRecallClient.get(), &tClient::showRecallPending, [&] {
        EXPECT_TRUE(tClient::WaitForIdleSystemBuilder());
        EXPECT_EQ(Grants(), 0);
        ++unloaded;
        mRecallClient->ShowRecallActivationReady();
    });
    QSignalSpy complete(mRecallClient.get(), &tClient::showRecallComplete);

    RequestRecall();
    ASSERT_TRUE(WaitUntil([&] { return Grants() == 1; }));
    EXPECT_EQ(unloaded, 1);
    EXPECT_FALSE(mRecallClient->IsShowRecallPending());
    EXPECT_TRUE(mRecallClient->IsMeteringHeldOff());
    EXPECT_EQ(Metering(), (std::vector<std::vector<UBYTE>>{{0}}));
    EXPECT_EQ(complete.count(), 0);

    ReportCompleted();
    ASSERT_TRUE(WaitUntil([&] { return complete.count() == 1; }));
    ASSERT_TRUE(Flush());
    EXPECT_FALSE(mRecallClient->IsMeteringHeldOff());
    EXPECT_EQ(Metering(), (std::vector<std::vector<UBYTE>>{{0}, {1}}));
    EXPECT_EQ(Grants(), 1);
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
    // Nothing held busy through it: the busy client heard the manager's idle status.
    EXPECT_FALSE(mBusyClient->IsBuilderBusy());
}

// The same through the UI manager holder, as the application hands it the client: the holder's
// recall start answers the recall, and the recall's end reaches the holder.
TEST_F(ShowRecallHandshakeTest, TheHolderAnswersTheRecallAndHearsItsEnd)
{
    LinkClients();
    cUIManagerHolder::CreateInstance();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    holder->SetShowRecallActivationClient(mRecallClient.get());
    QSignalSpy pending(mRecallClient.get(), &tClient::showRecallPending);
    QSignalSpy complete(mRecallClient.get(), &tClient::showRecallComplete);

    RequestRecall();
    ASSERT_TRUE(WaitUntil([&] { return Grants() == 1; }));
    EXPECT_EQ(pending.count(), 1);
    EXPECT_FALSE(mRecallClient->IsShowRecallPending()) << "answered by the holder";
    ReportCompleted();
    ASSERT_TRUE(WaitUntil([&] { return complete.count() == 1; }));
    ASSERT_TRUE(Flush());
    EXPECT_FALSE(mRecallClient->IsMeteringHeldOff());

    // Forgotten, the client's next recall waits for an answer no one gives.
    holder->SetShowRecallActivationClient(nullptr);
    RequestRecall();
    ASSERT_TRUE(WaitUntil([&] { return pending.count() == 2; }));
    ASSERT_TRUE(Flush());
    EXPECT_TRUE(mRecallClient->IsShowRecallPending());
    EXPECT_EQ(Grants(), 1);
    cUIManagerHolder::DeleteInstance();
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(ShowRecallHandshakeTest, WithoutTheScreensAnswerTheRecallWaits)
{
    LinkClients();
    QSignalSpy pending(mRecallClient.get(), &tClient::showRecallPending);
    RequestRecall();
    ASSERT_TRUE(WaitUntil([&] { return pending.count() == 1; }));
    ASSERT_TRUE(Flush());
    EXPECT_TRUE(mRecallClient->IsShowRecallPending());
    EXPECT_EQ(Grants(), 0);
    {
        cSyscallMessagesPollLocker pollLock;
        EXPECT_TRUE(mRecallManager->IsShowRecallPending());
    }
    mRecallClient->ShowRecallActivationReady();
    ASSERT_TRUE(WaitUntil([&] { return Grants() == 1; }));
}

TEST_F(ShowRecallHandshakeTest, TheWaitForAnIdleBuilderEndsAsSoonAsTheLinksAreMade)
{
    HoldBuilderBusy();
    // Released from the event loop the wait keeps running.
    QTimer::singleShot(100, [this] { UnblockSyscallThread(); });
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_TRUE(tClient::WaitForIdleSystemBuilder(10000));
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_FALSE(gSystemBuilder->IsBusy());
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(ShowRecallHandshakeTest, ABuilderBusyBeyondTheBudgetIsTracedAndTheGUIRunsMeanwhile)
{
    HoldBuilderBusy();
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(tClient::WaitForIdleSystemBuilder(300));
    const qint64 waited = elapsed.elapsed();
    EXPECT_GE(waited, 300);
    EXPECT_LT(waited, 3000);
    EXPECT_EQ(mTraces.CountErrors("System builder still busy after 300 ms: the show recall goes on"), 1);
    // The GUI thread's timers went on while it waited.
    EXPECT_GE(ticks, 5);
    UnblockSyscallThread();
    EXPECT_TRUE(tClient::WaitForIdleSystemBuilder());
}
} // namespace
