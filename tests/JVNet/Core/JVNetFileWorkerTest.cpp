#include "JVNet/Core/JVNetFileWorker.h"
#include "tests/Support/HoldGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace
{
// What the jobs did, in the order they did it.
struct sLog
{
    std::mutex mLock;
    std::condition_variable mChanged;
    std::vector<int> mDone;

    void Add(int job)
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            mDone.push_back(job);
        }
        mChanged.notify_all();
    }
    bool WaitFor(size_t count)
    {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(guard, std::chrono::seconds(10), [&] { return mDone.size() >= count; });
    }
    std::vector<int> Done()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mDone;
    }
};
} // namespace

TEST(cJVNetFileWorkerTest, JobsHeldBeforeEachJobRunInOrderOnceLetGo)
{
    cHoldGate gate;
    sLog log;
    cJVNetFileWorker worker;
    worker.SetBeforeEachJob([&gate] { gate.Pass(); });
    for (int job = 1; job <= 3; ++job)
    {
        worker.Post([&log, job] { log.Add(job); });
    }
    ASSERT_TRUE(gate.WaitForHeld(1));
    EXPECT_TRUE(log.Done().empty());
    gate.Open();
    ASSERT_TRUE(log.WaitFor(3));
    EXPECT_EQ(log.Done(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(gate.Left(), 3);
}

TEST(cJVNetFileWorkerTest, AHeldWorkerHoldsUpNoOtherWorker)
{
    cHoldGate gate;
    sLog log;
    cJVNetFileWorker held;
    cJVNetFileWorker free;
    held.SetBeforeEachJob([&gate] { gate.Pass(); });
    held.Post([&log] { log.Add(1); });
    ASSERT_TRUE(gate.WaitForHeld(1));
    free.Post([&log] { log.Add(2); });
    ASSERT_TRUE(log.WaitFor(1));
    EXPECT_EQ(log.Done(), (std::vector<int>{2}));
    held.SetBeforeEachJob(nullptr);
    gate.Open();
    ASSERT_TRUE(log.WaitFor(2));
    EXPECT_EQ(log.Done(), (std::vector<int>{2, 1}));
}
