#include "JVNet/Core/JVNetFileWorker.h"
#include "tests/Support/HoldGate.h"

#include <gtest/gtest.h>

#include <QFile>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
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

// Qt drops its thread-data key at exit, after the pool's end: a pool thread whose thread-specific
// destructors had not run by then never released its Qt thread data (a leak at exit now and then).
// In a process of its own, a pool thread is held in such a destructor, slowed down, and the process
// exits; a check that runs after the pool's end finds that destructor finished.
TEST(cJVNetFileWorkerTest, ThePoolsEndAtExitWaitsUntilItsThreadsHaveReleasedTheirThreadData)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static pthread_key_t slowKey;
            static std::atomic<bool> released{false};
            pthread_key_create(&slowKey, [](void*) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                released = true;
            });
            // Made before the pool is, so it runs after the pool's end.
            std::atexit([] {
                if (!released)
                {
                    _exit(3);
                }
            });
            sLog log;
            cJVNetFileWorker worker;
            worker.Post([&log] {
                pthread_setspecific(slowKey, &slowKey);
                // A Qt object gives the thread its Qt thread data, as a file job's files do.
                QFile file;
                log.Add(1);
            });
            std::exit(log.WaitFor(1) ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}
