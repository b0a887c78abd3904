#include "JVNet/QT/ConnectionOpener.h"

#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <iterator>
#include <utility>

cConnectionOpener::cConnectionOpener(tAttempt attempt, tOutcome outcome)
    : mAttempt(std::move(attempt)),
      mOutcome(std::move(outcome))
{
}

cConnectionOpener::~cConnectionOpener()
{
    Close();
}

cConnectionOpener::eRequest cConnectionOpener::Request(const std::string& hostName)
{
    {
        std::lock_guard<std::mutex> guard(mLock);
        if (mClosed)
        {
            return REFUSED;
        }
        size_t underWay = 0;
        for (const std::unique_ptr<sAttempt>& attempt : mAttempts)
        {
            if (!attempt->mUnderWay)
            {
                continue;
            }
            if (attempt->mHostName == hostName)
            {
                return JOINED;
            }
            ++underWay;
        }
        if (underWay < kMaximumAttempts)
        {
            mAttempts.push_back(std::make_unique<sAttempt>());
            sAttempt* const attempt = mAttempts.back().get();
            attempt->mHostName = hostName;
            attempt->mThread = std::thread(&cConnectionOpener::Run, this, attempt);
            return STARTED;
        }
    }
    DEBUG_ERR_TRACE("Connection to \"%s\" not attempted: %d attempts already under way", hostName.c_str(),
                    int(kMaximumAttempts));
    return REFUSED;
}

void cConnectionOpener::Run(sAttempt* attempt)
{
    JoinExited();
    // The host name is not written again once the thread exists.
    const UWORD connectionId = mAttempt(attempt->mHostName, attempt->mHandle);
    {
        // From here a request for the host starts a new attempt; had it joined this one after the
        // outcome was handed on, it would never hear of one.
        std::lock_guard<std::mutex> guard(mLock);
        attempt->mUnderWay = false;
    }
    mOutcome(attempt->mHostName, connectionId);
    std::lock_guard<std::mutex> guard(mLock);
    attempt->mExited = true;
}

void cConnectionOpener::JoinExited()
{
    std::vector<std::unique_ptr<sAttempt>> exited;
    {
        std::lock_guard<std::mutex> guard(mLock);
        const auto first = std::stable_partition(mAttempts.begin(), mAttempts.end(),
                                                 [](const std::unique_ptr<sAttempt>& attempt)
                                                 { return !attempt->mExited; });
        exited.assign(std::make_move_iterator(first), std::make_move_iterator(mAttempts.end()));
        mAttempts.erase(first, mAttempts.end());
    }
    // Each has done all it does here; joining only waits for its thread to end.
    for (const std::unique_ptr<sAttempt>& attempt : exited)
    {
        attempt->mThread.join();
    }
}

void cConnectionOpener::Close()
{
    std::vector<std::unique_ptr<sAttempt>> attempts;
    {
        std::lock_guard<std::mutex> guard(mLock);
        mClosed = true;
        attempts.swap(mAttempts);
    }
    // An aborted attempt ends at once; one that is joining others it took out
    // of the list is joined after them.
    for (const std::unique_ptr<sAttempt>& attempt : attempts)
    {
        attempt->mHandle.Abort();
    }
    for (const std::unique_ptr<sAttempt>& attempt : attempts)
    {
        attempt->mThread.join();
    }
}

size_t cConnectionOpener::GetNumberOfAttempts() const
{
    std::lock_guard<std::mutex> guard(mLock);
    return size_t(std::count_if(mAttempts.begin(), mAttempts.end(),
                                [](const std::unique_ptr<sAttempt>& attempt) { return attempt->mUnderWay; }));
}
