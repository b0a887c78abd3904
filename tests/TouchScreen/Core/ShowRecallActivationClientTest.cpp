/*
 * Runs the touch screen's recall client against the recall manager of the base fixture, with two
 * recording objects at the ends: one takes the client's metering messages, the other asks for
 * recalls and takes the grants. SetUp makes and links them, and the tests then play both the
 * screen's part, by calling the client, and the requester's part, by sending to the manager.
 * Results are read from the recorded messages, the signal counters and the client's own state.
 * Sends only count as delivered after Settle, so it comes before the checks that depend on them.
 */
#include "TouchScreen/Core/ShowRecallActivationClient.h"

#include "tests/TouchScreen/Core/ClientFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef cShowRecallActivationClient tClient;
typedef cShowRecallActivationManager tManager;
constexpr UWORD kMeteringInput = 0x1000;
constexpr UWORD kRequesterAnswer = 0x1009;
// Kept apart from kRequesterAnswer so that Grants counts what comes over the grant link and not a
// reply to the request itself.
constexpr UWORD kRequesterGranted = 0x100A;

class ShowRecallActivationClientTest : public cClientFixture
{
protected:
    void SetUp() override
    {
        cClientFixture::SetUp();
        mClient = std::make_unique<tClient>(nullptr);
        mMetering = std::make_unique<cRecordingObject>("Metering Side", 1);
        mMetering->mPassToBase = false;
        mRequester = std::make_unique<cRecordingObject>("Show File Manager Stand-in", 12);
        mRequester->mPassToBase = false;
        // The client's own links, in its order, then the metering side and the requester's grant.
        Link(*mRecallManager, tManager::kFinishedMethod, *mClient, tClient::kFinishedMethod, true, false);
        Link(*mRecallManager, tManager::kPendingMethod, *mClient, tClient::kPendingMethod, true, true);
        Link(*mClient, tClient::kMeteringMethod, *mMetering, kMeteringInput, false, false);
        Link(*mRecallManager, tManager::kGrantedMethod, *mRequester, kRequesterGranted, false, false);
        Settle();
        // Connected after Settle, so signals raised while the links were being made are not
        // counted.
        QObject::connect(mClient.get(), &tClient::showRecallPending, [this] { ++mPendingSignals; });
        QObject::connect(mClient.get(), &tClient::showRecallComplete, [this] { ++mCompleteSignals; });
    }
    void TearDown() override
    {
        // Reverse order of creation, and all before the base TearDown, since the base fixture was
        // set up first.
        mRequester.reset();
        mMetering.reset();
        mClient.reset();
        cClientFixture::TearDown();
    }

    void Request()
    {
        // The request carries the requester's answer method, high byte first: 0x1009 goes out as
        // 0x10, 0x09. There is no terminator, hence the explicit length of 2 below.
        const char answer[] = {char(kRequesterAnswer >> 8), char(kRequesterAnswer & 0xFF)};
        mRequester->Send(kLocalConnection, mRecallManager->GetHandle(), tManager::kRequestMethod,
                         QByteArray(answer, 2));
        Settle();
    }
    int Grants() const { return Count(*mRequester, kRequesterGranted); }
    static int Count(const cRecordingObject& object, UWORD method)
    {
        int count = 0;
        for (const sReceivedMessage& message : object.mReceived)
        {
            count += message.mMethod == method ? 1 : 0;
        }
        return count;
    }
    // One inner vector per message in order of arrival, whatever its method: {{0}, {1}} is
    // metering held off, then let on again.
    std::vector<std::vector<UBYTE>> Metering() const
    {
        std::vector<std::vector<UBYTE>> values;
        for (const sReceivedMessage& message : mMetering->mReceived)
        {
            values.emplace_back(message.mData.begin(), message.mData.end());
        }
        return values;
    }

    std::unique_ptr<tClient> mClient;
    std::unique_ptr<cRecordingObject> mMetering;
    std::unique_ptr<cRecordingObject> mRequester;
    // Totals for the whole test, as nothing resets them.
    int mPendingSignals = 0;
    int mCompleteSignals = 0;
};

TEST_F(ShowRecallActivationClientTest, HoldsMeteringOffFromThePendingRecallUntilItIsOver)
{
    // The linking told the client that nothing is pending.
    EXPECT_FALSE(mClient->IsShowRecallPending());
    Request();
    EXPECT_TRUE(mClient->IsShowRecallPending());
    EXPECT_TRUE(mClient->IsMeteringHeldOff());
    EXPECT_EQ(mPendingSignals, 1);
    // An exact match, so it also shows that linking alone sent the metering side nothing.
    EXPECT_EQ(Metering(), std::vector<std::vector<UBYTE>>({{0}}));
    // Until the screen answers, the recall is not granted.
    EXPECT_EQ(Grants(), 0);

    mClient->ShowRecallActivationReady();
    Settle();
    EXPECT_EQ(Grants(), 1);
    EXPECT_FALSE(mClient->IsShowRecallPending());
    // Answered, still held off while the recall runs.
    EXPECT_TRUE(mClient->IsMeteringHeldOff());
    EXPECT_EQ(mCompleteSignals, 0);

    // The requester reports to the manager, not to the client; the client hears of the end through
    // the finished link.
    mRequester->Send(kLocalConnection, mRecallManager->GetHandle(), tManager::kReportsCompletedMethod);
    Settle();
    EXPECT_FALSE(mClient->IsMeteringHeldOff());
    EXPECT_EQ(mCompleteSignals, 1);
    EXPECT_EQ(Metering(), std::vector<std::vector<UBYTE>>({{0}, {1}}));
    EXPECT_FALSE(mRecallManager->IsShowRecallActive());
}

TEST_F(ShowRecallActivationClientTest, ConnectedToItsOwnReadyAnswerTheRecallIsGrantedAtOnce)
{
    // As the application connects it before the pages can unload anything.
    QObject::connect(mClient.get(), &tClient::showRecallPending, mClient.get(), &tClient::ShowRecallActivationReady);
    Request();
    EXPECT_EQ(Grants(), 1);
    EXPECT_EQ(mPendingSignals, 1);
}

// Messages the handshake ignores: each leaves the client as it was, with no signal.
struct sIgnoredCase
{
    // Also becomes the test's name, so it must be unique and hold only characters GoogleTest
    // accepts there.
    const char* mName;
    bool mPendingFirst;
    UWORD mMethod;
    std::vector<UBYTE> mData;
    // Text the trace must contain; null leaves the traces unchecked.
    const char* mTrace;
};

// A finished byte of 1 is already ignored before any pending, so the false and empty finished
// cases start a recall first to test the data itself.
const sIgnoredCase kIgnoredCases[] = {
    {"ASecondPendingDuringARecall", true, tClient::kPendingMethod, {1}, nullptr},
    {"APendingFalseByte", false, tClient::kPendingMethod, {0}, nullptr},
    {"CompleteBeforeAnyPending", false, tClient::kFinishedMethod, {1}, nullptr},
    {"CompleteWithAFalseByte", true, tClient::kFinishedMethod, {0}, nullptr},
    {"AnEmptyPending", false, tClient::kPendingMethod, {}, "Empty show-recall pending message"},
    {"AnEmptyComplete", true, tClient::kFinishedMethod, {}, "Empty show-recall finished message"},
};

class ShowRecallClientIgnoredTest : public ShowRecallActivationClientTest,
                                    public ::testing::WithParamInterface<sIgnoredCase>
{
};

TEST_P(ShowRecallClientIgnoredTest, ChangesNothing)
{
    const sIgnoredCase& ignored = GetParam();
    if (ignored.mPendingFirst)
    {
        // Called on the client directly, without a request to the manager. Settle then lets its
        // messages arrive before the values below are taken for comparison.
        mClient->ShowRecallActivationPending();
        Settle();
    }
    const bool pending = mClient->IsShowRecallPending();
    const bool heldOff = mClient->IsMeteringHeldOff();
    const int pendingSignals = mPendingSignals;
    const size_t metering = mMetering->mReceived.size();
    const std::string traces =
        CaptureJVNetTraces([&] { Arrive(*mClient, kLocalConnection, ignored.mMethod, ignored.mData); });
    if (ignored.mTrace != nullptr)
    {
        EXPECT_NE(traces.find(ignored.mTrace), std::string::npos) << traces;
    }
    EXPECT_EQ(mClient->IsShowRecallPending(), pending);
    EXPECT_EQ(mClient->IsMeteringHeldOff(), heldOff);
    EXPECT_EQ(mPendingSignals, pendingSignals);
    EXPECT_EQ(mCompleteSignals, 0);
    EXPECT_EQ(mMetering->mReceived.size(), metering);
}

// Names each test after its case, such as
// Cases/ShowRecallClientIgnoredTest.ChangesNothing/AnEmptyPending.
INSTANTIATE_TEST_SUITE_P(Cases, ShowRecallClientIgnoredTest, ::testing::ValuesIn(kIgnoredCases),
                         [](const ::testing::TestParamInfo<sIgnoredCase>& info) { return info.param.mName; });

TEST_F(ShowRecallActivationClientTest, ReadyWithoutAPendingRecallSendsNothing)
{
    // Comes before any request: had this answer been kept, the request below would be granted
    // without another one.
    mClient->ShowRecallActivationReady();
    Settle();
    Request();
    // The early answer did not count: the manager still waits for this screen.
    EXPECT_EQ(Grants(), 0);
    EXPECT_TRUE(mRecallManager->IsShowRecallPending());
}
} // namespace
