#include "JVNet/Core/JVNetFileWorker.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"

#include <QThreadPool>

#include <deque>
#include <mutex>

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
// Kept apart from the process's general pool, so that transfers waiting on their files never hold
// up other work there. Its end, at exit, waits for the jobs under way.
QThreadPool& FileWorkPool()
{
    static QThreadPool pool;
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
        FileWorkPool().start([jobs] { RunJobs(jobs); });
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
