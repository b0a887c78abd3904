// The opener's own rules, with attempts the test holds and releases: one
// attempt per host at a time, an outcome for every request it took, and a
// close that waits for every attempt without shutting requests out meanwhile.
#include "JVNet/QT/ConnectionOpener.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/MethodNumbers.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr auto kTimeOut = std::chrono::seconds(10);

// For state no one notifies about; spins with yields, bounded.
bool SpinUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kTimeOut;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            return condition();
        }
        std::this_thread::yield();
    }
    return true;
}

// Attempts and outcomes as the opener's threads report them; each may be held until the test lets it go.
class cHeldOpener
{
public:
    cHeldOpener()
        : mOpener([this](const std::string& host, cOutgoingConnectionAttempt&) { return Attempt(host); },
                  [this](const std::string& host, UWORD id) { Outcome(host, id); })
    {
    }
    ~cHeldOpener()
    {
        Release();
        mOpener.Close();
    }

    // Attempts end with this connection ID once released; outcomes are handed on once released.
    void HoldAttempts(bool hold) { Set(mHoldAttempts, hold); }
    void HoldOutcomes(bool hold) { Set(mHoldOutcomes, hold); }
    void Release()
    {
        Set(mHoldAttempts, false);
        Set(mHoldOutcomes, false);
    }

    // Waits until what the threads have reported satisfies condition.
    bool WaitUntil(const std::function<bool()>& condition)
    {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(guard, kTimeOut, condition);
    }
    int Attempts(const std::string& host)
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mAttempts[host];
    }
    std::vector<std::string> Outcomes()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mOutcomes;
    }

    cConnectionOpener mOpener;
    // Guarded by mLock; read directly only inside WaitUntil's condition.
    std::map<std::string, int> mAttempts;
    std::vector<std::string> mOutcomes;
    int mOutcomesEntered = 0;

private:
    void Set(bool& flag, bool value)
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            flag = value;
        }
        mChanged.notify_all();
    }
    UWORD Attempt(const std::string& host)
    {
        std::unique_lock<std::mutex> guard(mLock);
        ++mAttempts[host];
        mChanged.notify_all();
        mChanged.wait_for(guard, kTimeOut, [this] { return !mHoldAttempts; });
        return host == "Reachable" ? UWORD(3) : kNoConnection;
    }
    void Outcome(const std::string& host, UWORD id)
    {
        std::unique_lock<std::mutex> guard(mLock);
        ++mOutcomesEntered;
        mChanged.notify_all();
        mChanged.wait_for(guard, kTimeOut, [this] { return !mHoldOutcomes; });
        mOutcomes.push_back(host + " " + std::to_string(id));
        mChanged.notify_all();
    }

    std::mutex mLock;
    std::condition_variable mChanged;
    bool mHoldAttempts = false;
    bool mHoldOutcomes = false;
};

TEST(ConnectionOpenerTest, RequestsForAHostUnderWayShareItsAttemptAndItsOneOutcome)
{
    cHeldOpener held;
    held.HoldAttempts(true);
    EXPECT_EQ(held.mOpener.Request("Desk"), cConnectionOpener::STARTED);
    EXPECT_EQ(held.mOpener.Request("Desk"), cConnectionOpener::JOINED);
    EXPECT_EQ(held.mOpener.Request("Reachable"), cConnectionOpener::STARTED);
    EXPECT_EQ(held.mOpener.Request("Desk"), cConnectionOpener::JOINED);
    EXPECT_EQ(held.mOpener.GetNumberOfAttempts(), 2u);

    held.Release();
    ASSERT_TRUE(held.WaitUntil([&] { return held.mOutcomes.size() == 2; }));
    EXPECT_EQ(held.Attempts("Desk"), 1);
    EXPECT_EQ(held.Attempts("Reachable"), 1);
    std::vector<std::string> outcomes = held.Outcomes();
    std::sort(outcomes.begin(), outcomes.end());
    EXPECT_EQ(outcomes, (std::vector<std::string>{"Desk 65535", "Reachable 3"}));

    // Once its outcome is out, the host is attempted afresh.
    EXPECT_EQ(held.mOpener.Request("Desk"), cConnectionOpener::STARTED);
    ASSERT_TRUE(held.WaitUntil([&] { return held.mOutcomes.size() == 3; }));
    EXPECT_EQ(held.Attempts("Desk"), 2);
}

TEST(ConnectionOpenerTest, RequestWhileAnOutcomeIsHandedOnGetsAnAttemptAndAnOutcomeOfItsOwn)
{
    cHeldOpener held;
    held.HoldOutcomes(true);
    EXPECT_EQ(held.mOpener.Request("Desk"), cConnectionOpener::STARTED);
    ASSERT_TRUE(held.WaitUntil([&] { return held.mOutcomesEntered == 1; }));

    // The first failure is on its way and may already have been read: joining it would lose this request.
    EXPECT_EQ(held.mOpener.Request("Desk"), cConnectionOpener::STARTED);
    ASSERT_TRUE(held.WaitUntil([&] { return held.mOutcomesEntered == 2; }));
    held.Release();
    ASSERT_TRUE(held.WaitUntil([&] { return held.mOutcomes.size() == 2; }));
    EXPECT_EQ(held.Outcomes(), (std::vector<std::string>{"Desk 65535", "Desk 65535"}));
    EXPECT_EQ(held.Attempts("Desk"), 2);
}

TEST(ConnectionOpenerTest, HostsBeyondTheLimitAreRefusedWithATrace)
{
    cRecordingEventLogger traces;
    cEventLoggerInterface::SetInstance(&traces);
    {
        cHeldOpener held;
        held.HoldAttempts(true);
        for (size_t host = 0; host < cConnectionOpener::kMaximumAttempts; ++host)
        {
            EXPECT_EQ(held.mOpener.Request("Unit " + std::to_string(host)), cConnectionOpener::STARTED);
        }
        EXPECT_EQ(held.mOpener.Request("One Too Many"), cConnectionOpener::REFUSED);
        EXPECT_EQ(traces.CountErrors("Connection to \"One Too Many\" not attempted: 16 attempts already under way"),
                  1);
        // A host already under way is still joined.
        EXPECT_EQ(held.mOpener.Request("Unit 3"), cConnectionOpener::JOINED);
        EXPECT_EQ(held.Attempts("One Too Many"), 0);
    }
    cEventLoggerInterface::SetInstance(nullptr);
}

TEST(ConnectionOpenerTest, CloseWaitsForEveryOutcomeWithoutHoldingRequestsUpThenRefusesThem)
{
    cHeldOpener held;
    held.HoldAttempts(true);
    ASSERT_EQ(held.mOpener.Request("Desk"), cConnectionOpener::STARTED);
    ASSERT_EQ(held.mOpener.Request("Box"), cConnectionOpener::STARTED);
    ASSERT_TRUE(held.WaitUntil([&] { return held.mAttempts["Desk"] == 1 && held.mAttempts["Box"] == 1; }));

    std::future<size_t> closing = std::async(std::launch::async, [&] {
        held.mOpener.Close();
        return held.Outcomes().size();
    });
    // Close has taken the attempts once they no longer count. It holds no lock while it waits for
    // them: requests are answered meanwhile, refused, with nothing attempted.
    ASSERT_TRUE(SpinUntil([&] { return held.mOpener.GetNumberOfAttempts() == 0; }));
    EXPECT_EQ(held.mOpener.Request("Late"), cConnectionOpener::REFUSED);
    EXPECT_EQ(held.mOpener.Request("Desk"), cConnectionOpener::REFUSED);
    EXPECT_EQ(closing.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_TRUE(held.Outcomes().empty());
    EXPECT_EQ(held.Attempts("Late"), 0);

    held.Release();
    ASSERT_EQ(closing.wait_for(kTimeOut), std::future_status::ready);
    EXPECT_EQ(closing.get(), 2u);
    EXPECT_EQ(held.mOpener.GetNumberOfAttempts(), 0u);
    EXPECT_EQ(held.mOpener.Request("Desk"), cConnectionOpener::REFUSED);
}
} // namespace
