/*
 * Drives a real busy manager and a client together and checks that the client follows the
 * manager's reports and ends busy only after an exit delay. Reports are fed to the manager as if
 * from numbered connections, and the fixture's links carry the resulting status and hold messages
 * to the client. Table-driven cases play one step at a time and compare the client's busy flag and
 * exit timer after each. The remaining tests cover the list of unit states, a hold asked for by
 * another screen, and malformed messages, which must leave the client as it was.
 */
#include "TouchScreen/Core/SystemBusyStatusClient.h"

#include "tests/TouchScreen/Core/ClientFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef cSystemBusyStatusClient tClient;
typedef cSystemBusyStatusManager tManager;

class SystemBusyStatusClientTest : public cClientFixture
{
protected:
    // The base set-up comes first because the links need its manager. The signals are connected
    // only after Settle, so whatever the client emits while its links are being made stays out of
    // mChanges.
    void SetUp() override
    {
        cClientFixture::SetUp();
        mClient = std::make_unique<tClient>(nullptr);
        // The client's own links to the manager.
        Link(*mBusyManager, tManager::kBusyStatusMethod, *mClient, tClient::kStatusMethod, false, true);
        Link(*mBusyManager, tManager::kHoldBusyMethod, *mClient, tClient::kHoldBusyMethod, true, false);
        Settle();
        QObject::connect(mClient.get(), &tClient::SystemBusyChanged, [this](bool busy) { mChanges.push_back(busy); });
        QObject::connect(mClient.get(), &tClient::ManualEnterBusy, [this] { ++mManualEntries; });
    }
    void TearDown() override
    {
        // The client goes before the base tears down, so it never outlives the manager side it is
        // linked to.
        mClient.reset();
        cClientFixture::TearDown();
    }

    std::unique_ptr<tClient> mClient;
    std::vector<bool> mChanges;
    int mManualEntries = 0;
};

struct sStep
{
    enum eKind
    {
        UNIT_BUSY,  // a unit's busy node on connection 3 reports busy
        UNIT_IDLE,  // and idle
        REQUEST,    // a page asks for busy; nothing delivered yet
        DELIVER,    // the manager hears of it and answers
        TICKS,      // action ticks of the manager
        TIME_OUT    // the exit timer runs out
    };
    eKind mKind;
    // Read by TICKS alone; other steps carry 0.
    int mTicks;
    bool mBusy;
    bool mTimerRunning;
    // Compared only when mTimerRunning is true, so the 0 in the other rows is a filler and not an
    // expected interval.
    int mInterval;
};

struct sCase
{
    // Becomes part of the gtest test name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* mName;
    std::vector<sStep> mSteps;
};

// Each row gives the state expected right after its step. A hold lasts 150 ticks from DELIVER:
// after 149 the exit timer is still stopped, and one more starts it at 1000 ms. A request made
// while idle starts a 5000 ms timer that the manager's answer stops; made while already busy, it
// just stops the 1000 ms one. If a unit is still busy when the 150 ticks are up, the timer waits
// for that unit's idle report.
const sCase kCases[] = {
    {"ManagerBusyThenIdleEndsOneSecondAfterTheIdleReport",
     {{sStep::UNIT_BUSY, 0, true, false, 0},
      {sStep::UNIT_IDLE, 0, true, true, 1000},
      {sStep::TIME_OUT, 0, false, false, 0}}},
    {"RequestWithAnIdleManagerHoldsFiveSecondsUntilTheManagerAnswers",
     {{sStep::REQUEST, 0, true, true, 5000},
      {sStep::DELIVER, 0, true, false, 0},
      {sStep::TICKS, 149, true, false, 0},
      {sStep::TICKS, 1, true, true, 1000},
      {sStep::TIME_OUT, 0, false, false, 0}}},
    {"RequestWhileBusyOnlyStopsTheRunningTimer",
     {{sStep::UNIT_BUSY, 0, true, false, 0},
      {sStep::UNIT_IDLE, 0, true, true, 1000},
      {sStep::REQUEST, 0, true, false, 0},
      {sStep::DELIVER, 0, true, false, 0},
      {sStep::TICKS, 150, true, true, 1000},
      {sStep::TIME_OUT, 0, false, false, 0}}},
    {"AUnitStillBusyKeepsTheClientBusyAfterTheHold",
     {{sStep::REQUEST, 0, true, true, 5000},
      {sStep::DELIVER, 0, true, false, 0},
      {sStep::UNIT_BUSY, 0, true, false, 0},
      {sStep::TICKS, 150, true, false, 0},
      {sStep::UNIT_IDLE, 0, true, true, 1000},
      {sStep::TIME_OUT, 0, false, false, 0}}},
};

class SystemBusyClientCaseTest : public SystemBusyStatusClientTest, public ::testing::WithParamInterface<sCase>
{
protected:
    void Run(const sStep& step)
    {
        switch (step.mKind)
        {
        case sStep::UNIT_BUSY:
            Arrive(*mBusyManager, 3, tManager::kBusyReportMethod, {1, 4});
            break;
        case sStep::UNIT_IDLE:
            // Uses the same connection as UNIT_BUSY, so this report replaces the busy one instead
            // of adding a second unit.
            Arrive(*mBusyManager, 3, tManager::kBusyReportMethod, {0, 4});
            break;
        case sStep::REQUEST:
            // Settle is left to the DELIVER step, so the checks after this one see what the client
            // does by itself before the manager answers.
            mClient->SetSystemBusy(true);
            break;
        case sStep::DELIVER:
            Settle();
            break;
        case sStep::TICKS:
            Ticks(step.mTicks);
            break;
        case sStep::TIME_OUT:
            // Waits for the real timer through the event loop. A failed ASSERT leaves only Run, so
            // the test goes on to check this step and the rest.
            ASSERT_TRUE(WaitUntil([this] { return !mClient->IsExitTimerRunning(); }));
            break;
        }
    }
};

TEST_P(SystemBusyClientCaseTest, FollowsTheManagerWithItsExitDelay)
{
    int index = 0;
    for (const sStep& step : GetParam().mSteps)
    {
        Run(step);
        EXPECT_EQ(mClient->IsSystemBusy(), step.mBusy) << "step " << index;
        EXPECT_EQ(mClient->IsExitTimerRunning(), step.mTimerRunning) << "step " << index;
        if (step.mTimerRunning)
        {
            EXPECT_EQ(mClient->GetExitTimerInterval(), step.mInterval) << "step " << index;
        }
        ++index;
    }
    // Busy began once and ended once.
    EXPECT_EQ(mChanges, std::vector<bool>({true, false}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemBusyClientCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<sCase>& info) { return info.param.mName; });

TEST_F(SystemBusyStatusClientTest, KeepsTheManagersListInMessageOrder)
{
    Arrive(*mBusyManager, 7, tManager::kBusyReportMethod, {2, 4});
    Arrive(*mBusyManager, 2, tManager::kBusyReportMethod, {0, 1});
    // Each entry is the connection followed by the two reported bytes. Connection 7 reported
    // first, yet 2 is listed first, so arrival order does not decide the list.
    const QList<tClient::sBusyState> expected = {{2, 0, 1}, {7, 2, 4}};
    EXPECT_EQ(mClient->GetBusyStates(), expected);
    EXPECT_TRUE(mClient->IsBuilderBusy());
    // Losing connection 7 removes its entry, the one with state 2, and the builder-busy flag falls
    // with it.
    mBusyManager->ConnectionTerminated(7, true);
    Settle();
    EXPECT_EQ(mClient->GetBusyStates(), QList<tClient::sBusyState>({{2, 0, 1}}));
    EXPECT_FALSE(mClient->IsBuilderBusy());
}

TEST_F(SystemBusyStatusClientTest, AnotherScreensRequestReachesThisOneThroughTheManager)
{
    // This screen follows only the hold requests here, so the request alone makes it busy.
    mClient.reset();
    tClient client(nullptr);
    Link(*mBusyManager, tManager::kHoldBusyMethod, client, tClient::kHoldBusyMethod, true, false);
    cRecordingObject otherScreen("Other Screen Busy Client", 2);
    otherScreen.mPassToBase = false;
    // Without this link the final check that the sender received nothing would prove nothing.
    Link(*mBusyManager, tManager::kHoldBusyMethod, otherScreen, tClient::kHoldBusyMethod, true, false);
    int manualEntries = 0;
    QObject::connect(&client, &tClient::ManualEnterBusy, [&manualEntries] { ++manualEntries; });

    // The length is given because the first byte is zero and would otherwise end the string. Read
    // high byte first, the bytes are 150, the tick count of the holds in the table above.
    otherScreen.Send(kLocalConnection, mBusyManager->GetHandle(), tManager::kHoldBusyMethod,
                     QByteArray("\x00\x96", 2));
    Settle();
    EXPECT_TRUE(client.IsSystemBusy());
    EXPECT_TRUE(client.IsExitTimerRunning());
    // The timer still runs after Settle because this client has no status link to bring the answer
    // that stops it.
    EXPECT_EQ(client.GetExitTimerInterval(), 5000);
    EXPECT_EQ(manualEntries, 1);
    // The sender is not told of its own request.
    EXPECT_TRUE(otherScreen.mReceived.empty());
}

struct sBadInputCase
{
    const char* mName;
    UWORD mMethod;
    std::vector<UBYTE> mData;
    const char* mTrace;
};

// The second row announces two entries but has only six bytes, too few for both. The third is one
// byte, where the hold sent above has two.
const sBadInputCase kBadInputCases[] = {
    {"EmptyStatus", tClient::kStatusMethod, {}, "Busy status of 0 bytes"},
    {"StatusShorterThanItsCount", tClient::kStatusMethod, {2, 1, 3, 1, 4, 5}, "Busy status of 6 bytes for 2"},
    {"OneByteHold", tClient::kHoldBusyMethod, {1}, "Hold-busy message of 1 bytes"},
};

class SystemBusyClientBadInputTest : public SystemBusyStatusClientTest,
                                     public ::testing::WithParamInterface<sBadInputCase>
{
};

TEST_P(SystemBusyClientBadInputTest, IsTracedAndChangesNothing)
{
    // An idle report first puts an entry in the list, so a bad message that cleared the list would
    // be noticed.
    Arrive(*mBusyManager, 3, tManager::kBusyReportMethod, {0, 4});
    const QList<tClient::sBusyState> before = mClient->GetBusyStates();
    const std::string traces = CaptureJVNetTraces([this] {
        Arrive(*mClient, 0, GetParam().mMethod, GetParam().mData);
    });
    EXPECT_NE(traces.find(GetParam().mTrace), std::string::npos) << traces;
    EXPECT_EQ(mClient->GetBusyStates(), before);
    EXPECT_FALSE(mClient->IsSystemBusy());
    EXPECT_FALSE(mClient->IsBuilderBusy());
    // Catches even a brief change to busy and back, which the flags checked above would miss.
    EXPECT_TRUE(mChanges.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemBusyClientBadInputTest, ::testing::ValuesIn(kBadInputCases),
                         [](const ::testing::TestParamInfo<sBadInputCase>& info) { return info.param.mName; });
} // namespace
