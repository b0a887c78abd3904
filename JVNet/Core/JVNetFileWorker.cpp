#include "JVNet/Core/JVNetFileWorker.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"

#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// One owner's jobs; mLock guards them, the hook and whether a pool thread is working through them.
struct cJVNetFileWorker::sJobs
{
    std::mutex mLock;
    std::deque<std::function<void()>> mQueue;
    std::function<void()> mBeforeEachJob;
    bool mRunning = false;
};

namespace
{
// The threads that work through the owners' jobs, kept apart from the process's general pool so
// that transfers waiting on their files never hold up other work there: a thread for each run
// that no idle thread takes, up to one for every core, each kept until the pool ends. Its end, at
// exit, lets the runs given to it finish and joins its threads. A joined thread has ended for good,
// its thread-specific data released: a Qt pool's wait returns before then, and a thread still
// ending when Qt drops its thread-data key at exit never releases its QThreadData. mLock guards
// everything below it.
class cFileWorkPool
{
public:
    ~cFileWorkPool()
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            mEnding = true;
        }
        mWork.notify_all();
        for (std::thread& thread : mThreads)
        {
            thread.join();
        }
    }

    void Start(std::function<void()> run)
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            mRuns.push_back(std::move(run));
            // While the pool ends, the threads still at work take what their jobs give.
            if (mRuns.size() > mIdle && mThreads.size() < mMaxThreads && !mEnding)
            {
                mThreads.emplace_back([this] { Work(); });
                return;
            }
        }
        mWork.notify_one();
    }

private:
    // On a pool thread: takes runs until the pool ends and none is left.
    void Work()
    {
        std::unique_lock<std::mutex> guard(mLock);
        for (;;)
        {
            ++mIdle;
            mWork.wait(guard, [this] { return mEnding || !mRuns.empty(); });
            --mIdle;
            if (mRuns.empty())
            {
                return;
            }
            std::function<void()> run = std::move(mRuns.front());
            mRuns.pop_front();
            guard.unlock();
            run();
            run = nullptr;
            guard.lock();
        }
    }

    const size_t mMaxThreads = size_t(std::max(1, QThread::idealThreadCount()));
    std::mutex mLock;
    std::condition_variable mWork;
    std::deque<std::function<void()>> mRuns;
    std::vector<std::thread> mThreads;
    size_t mIdle = 0;
    bool mEnding = false;
};

cFileWorkPool& FileWorkPool()
{
    static cFileWorkPool pool;
    return pool;
}
} // namespace

cJVNetFileWorker::cJVNetFileWorker() : mJobs(std::make_shared<sJobs>()) {}

cJVNetFileWorker::~cJVNetFileWorker() = default;

void cJVNetFileWorker::Post(std::function<void()> job)
{
    bool start = false;
    {
        std::lock_guard<std::mutex> guard(mJobs->mLock);
        mJobs->mQueue.push_back(std::move(job));
        start = !mJobs->mRunning;
        mJobs->mRunning = true;
    }
    if (start)
    {
        std::shared_ptr<sJobs> jobs = mJobs;
        FileWorkPool().Start([jobs] { RunJobs(jobs); });
    }
}

void cJVNetFileWorker::SetBeforeEachJob(std::function<void()> hook)
{
    std::lock_guard<std::mutex> guard(mJobs->mLock);
    mJobs->mBeforeEachJob = std::move(hook);
}

void cJVNetFileWorker::PostWorkDoneNote(UWORD handle)
{
    cJVNetMessage note;
    note.mConnectionId = kLocalConnection;
    note.mDestination = handle;
    note.mSource = handle;
    note.mMethod = kWorkDoneMethod;
    gRegistryRouter->PostLocalMessage(note);
}

void cJVNetFileWorker::RunJobs(const std::shared_ptr<sJobs>& jobs)
{
    for (;;)
    {
        std::function<void()> job;
        std::function<void()> before;
        {
            std::lock_guard<std::mutex> guard(jobs->mLock);
            if (jobs->mQueue.empty())
            {
                jobs->mRunning = false;
                return;
            }
            job = std::move(jobs->mQueue.front());
            jobs->mQueue.pop_front();
            before = jobs->mBeforeEachJob;
        }
        if (before)
        {
            before();
        }
        job();
    }
}
