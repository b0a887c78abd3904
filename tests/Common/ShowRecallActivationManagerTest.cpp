/*
 * Drives the show recall manager through whole handshakes and compares, step by step, the exact
 * messages its peers receive. Run turns a step into links, arriving messages, router ticks or a
 * lost connection, and TakeSent then drains the recording transport as text for the comparison.
 * The manager and the busy-status manager it consults are built anew for each test, while the
 * steps of a case share their state, so the order of steps matters. A second table sends bad
 * messages into a pending recall and checks that they are traced and leave it as it was.
 */
#include "Common/ShowRecallActivationManager.h"

#include "Common/SystemBusyStatusManager.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryRouter.h"
#include "tests/Support/JVNetFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef cShowRecallActivationManager tManager;
// Every peer sits on a connection of its own and uses these handles and methods.
constexpr UWORD kPeerHandle = 50;
// The peers choose these numbers themselves: the manager learns the two screen methods and the
// granted method from the links, and the answer method from the two bytes of the request.
constexpr UWORD kScreenPending = 0x1000;
constexpr UWORD kScreenFinished = 0x1001;
constexpr UWORD kRequesterAnswer = 0x1009;
constexpr UWORD kRequesterGranted = 0x100A;

// "connection:method=bytes", as a peer receives it.
std::string Describe(const sReceivedMessage& message)
{
    char text[32];
    // The connection is printed in decimal and the method in hex, so connection 9, method 0x1009
    // and one byte of 1 give "9:1009=01". A message without data ends at the equals sign.
    std::snprintf(text, sizeof text, "%d:%X=", message.mConnectionId, message.mMethod);
    std::string description = text;
    for (const char byte : message.mData)
    {
        // The cast keeps a negative char from being sign-extended: 0xFF would otherwise print as
        // FFFFFFFF instead of FF.
        std::snprintf(text, sizeof text, "%02X", UBYTE(byte));
        description += text;
    }
    return description;
}

struct sStep
{
    enum eKind
    {
        SUBSCRIBE,          // a touch screen's two links
        SUBSCRIBE_FINISHED, // only the finished link, with its current value
        REQUEST,
        READY,
        REPORTS_COMPLETED,
        HOLD_BUSY, // the busy-status manager holds busy for mValue ticks
        TICKS,
        LOST
    };
    eKind mKind;
    UWORD mConnection;
    // Read for HOLD_BUSY and TICKS only, where it is a number of ticks; the other kinds pass 0.
    int mValue;
    // What the peers receive because of this step, in order.
    std::vector<std::string> mSent;
};

struct sHandshakeCase
{
    const char* mName;
    std::vector<sStep> mSteps;
    // Also true while a recall is still pending: the reports-completed case ends with connection 8
    // accepted but screen 3 not yet ready, and expects true.
    bool mActiveAfter;
    UWORD mRequesterAfter;
};

// With two screens the pending notice goes to the later subscriber first, 4 before 3. A repeated
// ready answer from screen 3 does not stand in for screen 4, so the grant waits for 4. A busy hold
// of 4 ticks outlasts the first 3, and the grant falls within the next 2.
const sHandshakeCase kHandshakeCases[] = {
    {"WithoutParticipantsTheGrantComesAtThePendingCheck",
     {{sStep::REQUEST, 9, 0, {"9:1009=01", "9:100A="}}},
     true,
     9},
    {"EveryParticipantIsToldAndTheLastReadyAnswerGrants",
     {{sStep::SUBSCRIBE, 3, 0, {"3:1000=00"}},
      {sStep::SUBSCRIBE, 4, 0, {"4:1000=00"}},
      {sStep::REQUEST, 9, 0, {"9:1009=01", "4:1000=01", "3:1000=01"}},
      {sStep::READY, 3, 0, {}},
      {sStep::READY, 3, 0, {}},
      {sStep::READY, 4, 0, {"9:100A="}}},
     true,
     9},
    {"ASecondRequestIsRefusedAndLeavesTheFirst",
     {{sStep::REQUEST, 9, 0, {"9:1009=01", "9:100A="}}, {sStep::REQUEST, 8, 0, {"8:1009=00"}}},
     true,
     9},
    {"ABusySystemHoldsTheGrantBackUntilIdle",
     {{sStep::HOLD_BUSY, 1, 4, {}},
      {sStep::REQUEST, 9, 0, {"9:1009=01"}},
      {sStep::TICKS, 0, 3, {}},
      {sStep::TICKS, 0, 2, {"9:100A="}}},
     true,
     9},
    {"ReportsCompletedFinishOnceTheSystemIsIdle",
     {{sStep::SUBSCRIBE, 3, 0, {"3:1000=00"}},
      {sStep::REQUEST, 9, 0, {"9:1009=01", "3:1000=01"}},
      {sStep::READY, 3, 0, {"9:100A="}},
      {sStep::HOLD_BUSY, 1, 3, {}},
      {sStep::REPORTS_COMPLETED, 9, 0, {}},
      {sStep::TICKS, 0, 2, {}},
      {sStep::TICKS, 0, 2, {"3:1001=01"}},
      {sStep::REQUEST, 8, 0, {"8:1009=01", "3:1000=01"}}},
     true,
     8},
    {"ReportsCompletedWithoutARecallDoNothing",
     {{sStep::SUBSCRIBE, 3, 0, {"3:1000=00"}}, {sStep::REPORTS_COMPLETED, 9, 0, {}}, {sStep::TICKS, 0, 2, {}}},
     false,
     tManager::kNoRequestingConnection},
    {"AScreenThatSubscribesWhilePendingIsAwaited",
     {{sStep::SUBSCRIBE, 3, 0, {"3:1000=00"}},
      {sStep::REQUEST, 9, 0, {"9:1009=01", "3:1000=01"}},
      {sStep::SUBSCRIBE, 4, 0, {"4:1000=01"}},
      {sStep::READY, 3, 0, {}},
      {sStep::READY, 4, 0, {"9:100A="}}},
     true,
     9},
    {"ALostParticipantCountsAsReady",
     {{sStep::SUBSCRIBE, 3, 0, {"3:1000=00"}},
      {sStep::SUBSCRIBE, 4, 0, {"4:1000=00"}},
      {sStep::REQUEST, 9, 0, {"9:1009=01", "4:1000=01", "3:1000=01"}},
      {sStep::READY, 3, 0, {}},
      {sStep::LOST, 4, 0, {"9:100A="}}},
     true,
     9},
    {"ALostRequesterAfterTheGrantFinishesAtOnce",
     {{sStep::SUBSCRIBE, 3, 0, {"3:1000=00"}},
      {sStep::REQUEST, 9, 0, {"9:1009=01", "3:1000=01"}},
      {sStep::READY, 3, 0, {"9:100A="}},
      {sStep::LOST, 9, 0, {"3:1001=01"}},
      {sStep::REPORTS_COMPLETED, 9, 0, {}}},
     false,
     tManager::kNoRequestingConnection},
    {"ALostRequesterWhilePendingEndsTheWait",
     {{sStep::SUBSCRIBE, 3, 0, {"3:1000=00"}},
      {sStep::REQUEST, 9, 0, {"9:1009=01", "3:1000=01"}},
      {sStep::LOST, 9, 0, {"3:1001=01"}},
      {sStep::READY, 3, 0, {}},
      {sStep::TICKS, 0, 2, {}}},
     false,
     tManager::kNoRequestingConnection},
    {"ANewFinishedSubscriberHearsWhetherARecallRuns",
     {{sStep::SUBSCRIBE_FINISHED, 5, 0, {"5:1001=01"}},
      {sStep::REQUEST, 9, 0, {"9:1009=01", "9:100A="}},
      {sStep::SUBSCRIBE_FINISHED, 6, 0, {"6:1001=00"}}},
     true,
     9},
};

class ShowRecallActivationManagerTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        SetNetworkTransport(&mTransport);
        mBusy = std::make_unique<cSystemBusyStatusManager>();
        // The manager is given a plain pointer to mBusy, so the busy-status manager has to exist
        // first.
        mManager = std::make_unique<tManager>(mBusy.get());
    }
    void TearDown() override
    {
        // The reverse of SetUp: the manager goes before the object it points to, and the transport
        // is detached while mTransport still exists.
        mManager.reset();
        mBusy.reset();
        SetNetworkTransport(nullptr);
        cRegistryFixture::TearDown();
    }

    // Hands the message straight to the target's entry point, as if it had come in from that
    // connection. Replies are not pumped here, so the caller runs DeliverAll afterwards.
    void Arrive(cNetObject& target, UWORD connectionId, UWORD method, const std::vector<UBYTE>& data)
    {
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mDestination = target.GetHandle();
        message.mSource = kPeerHandle;
        message.mMethod = method;
        if (!data.empty())
        {
            message.AppendDataBufferUBYTES(data.data(), UWORD(data.size()));
        }
        target.EntrypointMessage(message);
    }
    void Link(UWORD connectionId, UWORD peerMethod, UWORD managerMethod, bool sendCurrent)
    {
        // A failed ASSERT leaves only this helper and not the test, so later steps still run after
        // a refused link.
        ASSERT_TRUE(mManager->AddObjectToInformList(connectionId, kPeerHandle, peerMethod, managerMethod, 0,
                                                    BoolToUBYTE(sendCurrent), false));
    }
    void Run(const sStep& step)
    {
        const UWORD connection = step.mConnection;
        switch (step.mKind)
        {
        case sStep::SUBSCRIBE:
            // Only the pending link asks for its current value, so subscribing yields a single
            // message: 1000=00 without a recall, 1000=01 while one is pending.
            Link(connection, kScreenFinished, tManager::kFinishedMethod, false);
            Link(connection, kScreenPending, tManager::kPendingMethod, true);
            break;
        case sStep::SUBSCRIBE_FINISHED:
            Link(connection, kScreenFinished, tManager::kFinishedMethod, true);
            break;
        case sStep::REQUEST:
            // The granted link has to be in place before the request arrives, because with no
            // participants and an idle system the grant follows within the same step.
            Link(connection, kRequesterGranted, tManager::kGrantedMethod, false);
            // The answer method travels high byte first: 0x1009 is sent as 0x10, 0x09.
            Arrive(*mManager, connection, tManager::kRequestMethod, {UBYTE(kRequesterAnswer >> 8), UBYTE(kRequesterAnswer)});
            break;
        case sStep::READY:
            Arrive(*mManager, connection, tManager::kPendingMethod, {});
            break;
        case sStep::REPORTS_COMPLETED:
            Arrive(*mManager, connection, tManager::kReportsCompletedMethod, {});
            break;
        case sStep::HOLD_BUSY:
            // The hold is sent as two bytes with the high one fixed at 0, so a step can ask for at
            // most 255 ticks.
            Arrive(*mBusy, connection, cSystemBusyStatusManager::kHoldBusyMethod, {0, UBYTE(step.mValue)});
            break;
        case sStep::TICKS:
            // Delivering after each tick lets the messages of one tick be handled before the next
            // begins.
            for (int tick = 0; tick < step.mValue; ++tick)
            {
                gRegistryRouter->RegistryTick();
                DeliverAll();
            }
            break;
        case sStep::LOST:
            mManager->ConnectionTerminated(connection, true);
            break;
        }
        // Without this, messages queued by one step could surface in the comparison of the next.
        DeliverAll();
    }
    std::vector<std::string> TakeSent()
    {
        std::vector<std::string> sent;
        for (const sReceivedMessage& message : mTransport.mSent)
        {
            sent.push_back(Describe(message));
        }
        // Emptying the record makes each call return only what was sent since the call before.
        mTransport.mSent.clear();
        return sent;
    }

    cRecordingNetworkTransport mTransport;
    std::unique_ptr<cSystemBusyStatusManager> mBusy;
    std::unique_ptr<tManager> mManager;
};

class ShowRecallHandshakeTest : public ShowRecallActivationManagerTest,
                                public ::testing::WithParamInterface<sHandshakeCase>
{
};

TEST_P(ShowRecallHandshakeTest, TellsEachPeerInTurn)
{
    int index = 0;
    for (const sStep& step : GetParam().mSteps)
    {
        Run(step);
        // A mismatch does not end the case, so one wrong step may make later ones differ too; the
        // lowest index reported is where to look first.
        EXPECT_EQ(TakeSent(), step.mSent) << "step " << index;
        ++index;
    }
    EXPECT_EQ(mManager->IsShowRecallActive(), GetParam().mActiveAfter);
    EXPECT_EQ(mManager->GetRequestingConnection(), GetParam().mRequesterAfter);
}

// The case names become part of the test names, so they must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, ShowRecallHandshakeTest, ::testing::ValuesIn(kHandshakeCases),
                         [](const ::testing::TestParamInfo<sHandshakeCase>& info) { return info.param.mName; });

TEST_F(ShowRecallActivationManagerTest, WithoutABusyStatusManagerTheSystemCountsAsIdle)
{
    // Keeps the busy-status manager busy for 5 ticks, so the idle answer further down can only
    // come from the null pointer.
    Arrive(*mBusy, 1, cSystemBusyStatusManager::kHoldBusyMethod, {0, 5});
    EXPECT_FALSE(mManager->IsSystemFullyIdle());
    // Destroys the old manager before the new one is built; the assignment alone would let both
    // exist for a moment.
    mManager.reset();
    mManager = std::make_unique<tManager>(nullptr);
    EXPECT_TRUE(mManager->IsSystemFullyIdle());
    Run({sStep::REQUEST, 9, 0, {}});
    EXPECT_EQ(TakeSent(), std::vector<std::string>({"9:1009=01", "9:100A="}));
}

struct sBadInputCase
{
    const char* mName;
    UWORD mConnection;
    UWORD mMethod;
    std::vector<UBYTE> mData;
    // Searched for as a part of the captured traces, not compared with the whole text.
    const char* mTrace;
};

// The two connection cases carry the data their method expects, so only the connection number can
// cause the refusal: 200 and 0x0150, which is 336, both exceed 71.
const sBadInputCase kBadInputCases[] = {
    {"EmptyRequest", 9, tManager::kRequestMethod, {}, "Show recall request of 0 bytes"},
    {"OneByteRequest", 9, tManager::kRequestMethod, {0x10}, "Show recall request of 1 bytes"},
    {"RequestBeyondTheConnectionTable", 200, tManager::kRequestMethod, {0x10, 0x09}, "beyond the 71 known"},
    {"ReadyBeyondTheConnectionTable", 0x0150, tManager::kPendingMethod, {}, "beyond the 71 known"},
};

class ShowRecallBadInputTest : public ShowRecallActivationManagerTest,
                               public ::testing::WithParamInterface<sBadInputCase>
{
};

TEST_P(ShowRecallBadInputTest, IsTracedAndChangesNothing)
{
    // A recall pending on one screen, which the bad message must not move on.
    Run({sStep::SUBSCRIBE, 3, 0, {}});
    Run({sStep::REQUEST, 9, 0, {}});
    // Drops the messages of the set-up, so the emptiness check below covers the bad message alone.
    TakeSent();
    const sBadInputCase& bad = GetParam();
    const std::string traces = CaptureJVNetTraces([&] {
        Arrive(*mManager, bad.mConnection, bad.mMethod, bad.mData);
        DeliverAll();
    });
    EXPECT_NE(traces.find(bad.mTrace), std::string::npos) << traces;
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(mManager->IsShowRecallPending());
    EXPECT_EQ(mManager->GetRequestingConnection(), 9);
    // The one awaited answer still brings the grant, which shows that the pending wait was neither
    // ended nor advanced.
    Run({sStep::READY, 3, 0, {}});
    EXPECT_EQ(TakeSent(), std::vector<std::string>({"9:100A="}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowRecallBadInputTest, ::testing::ValuesIn(kBadInputCases),
                         [](const ::testing::TestParamInfo<sBadInputCase>& info) { return info.param.mName; });
} // namespace
