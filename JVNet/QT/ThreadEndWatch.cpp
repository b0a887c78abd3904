#include "JVNet/QT/ThreadEndWatch.h"

#include "JVNet/Core/Trace.h"

#include <QThread>

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

// Runs started and runs whose thread-specific data is gone; the run's own
// token keeps it alive for a thread that outlives its watch.
struct cThreadEndWatch::sState
{
    std::mutex mLock;
    std::condition_variable mChanged;
    unsigned long mStarted = 0;
    unsigned long mEnded = 0;
};

namespace
{
// Far past any thread's own end, even on a loaded machine under the sanitisers.
constexpr auto kEndLimit = std::chrono::seconds(10);

struct sEndToken
{
    std::shared_ptr<cThreadEndWatch::sState> mState;
    bool mSetAgain = false;
};

void TokenDestructor(void* value);

// Made once, never deleted: a thread still ending may yet need it.
pthread_key_t EndKey(bool& made)
{
    static pthread_key_t key;
    static const bool keyMade = pthread_key_create(&key, &TokenDestructor) == 0;
    made = keyMade;
    return key;
}

// Every thread-specific value is destroyed in one round before any value set
// again during it: setting the token again puts its end after every other
// destructor of the thread's first round, Qt's among them.
void TokenDestructor(void* value)
{
    sEndToken* const token = static_cast<sEndToken*>(value);
    bool made = false;
    const pthread_key_t key = EndKey(made);
    if (!token->mSetAgain)
    {
        token->mSetAgain = true;
        if (pthread_setspecific(key, token) == 0)
        {
            return;
        }
    }
    const std::shared_ptr<cThreadEndWatch::sState> state = std::move(token->mState);
    delete token;
    {
        std::lock_guard<std::mutex> guard(state->mLock);
        ++state->mEnded;
    }
    state->mChanged.notify_all();
}

// On the thread as it starts.
void WatchThisRun(const std::shared_ptr<cThreadEndWatch::sState>& state)
{
    bool made = false;
    const pthread_key_t key = EndKey(made);
    if (!made)
    {
        DEBUG_ERR_TRACE("No thread-specific key for a thread's end: its end is not waited for");
        return;
    }
    sEndToken* const token = new sEndToken{state};
    {
        std::lock_guard<std::mutex> guard(state->mLock);
        ++state->mStarted;
    }
    if (pthread_setspecific(key, token) != 0)
    {
        DEBUG_ERR_TRACE("A thread's end cannot be watched: its end is not waited for");
        delete token;
        std::lock_guard<std::mutex> guard(state->mLock);
        --state->mStarted;
    }
}
} // namespace

cThreadEndWatch::cThreadEndWatch() : mState(std::make_shared<sState>()) {}

cThreadEndWatch::~cThreadEndWatch() = default;

void cThreadEndWatch::Watch(QThread& thread)
{
    mThread = &thread;
    const std::shared_ptr<sState> state = mState;
    // Direct: it runs on the new thread, before anything else there.
    QObject::connect(
        &thread, &QThread::started, &thread, [state] { WatchThisRun(state); }, Qt::DirectConnection);
}

bool cThreadEndWatch::WaitUntilEnded()
{
    if (mThread != nullptr && QThread::currentThread() == mThread)
    {
        DEBUG_ERR_TRACE("A thread cannot wait for its own end");
        return false;
    }
    std::unique_lock<std::mutex> guard(mState->mLock);
    if (!mState->mChanged.wait_for(guard, kEndLimit, [this] { return mState->mEnded == mState->mStarted; }))
    {
        DEBUG_ERR_TRACE("A thread had not released its thread-specific data %lld s after it finished",
                        static_cast<long long>(kEndLimit.count()));
        return false;
    }
    return true;
}
