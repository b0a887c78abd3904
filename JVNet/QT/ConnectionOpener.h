#pragma once

// Opens outgoing connections for those that must not wait for them (finds on
// the syscall thread): at most one attempt per host at a time, each on a
// thread of its own that runs the waiting attempt and then hands its outcome
// on. Owned by the network connection table. Request from any thread, never
// waits; Close, from the table's teardown, joins every attempt. Its one lock
// is taken after any other and held for no wait and no call out.
#include "JVNet/Core/Types.h"
#include "JVNet/QT/OutgoingConnectionAttempt.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class cConnectionOpener
{
public:
    // Waits for the attempt, which Close may abort through its handle: the
    // connection ID, or kNoConnection. On the attempt's thread.
    typedef std::function<UWORD(const std::string& hostName, cOutgoingConnectionAttempt& handle)> tAttempt;
    // On the attempt's thread, once a new request for the host would start a new attempt.
    typedef std::function<void(const std::string& hostName, UWORD connectionId)> tOutcome;

    enum eRequest
    {
        // A new attempt is under way.
        STARTED,
        // One for the host was already under way; its outcome answers this request too.
        JOINED,
        // Closed, or too many hosts at once (traced): no outcome will come.
        REFUSED,
    };

    // Beyond this many hosts attempted at once, a request for another is refused.
    static constexpr size_t kMaximumAttempts = 16;

    cConnectionOpener(tAttempt attempt, tOutcome outcome);
    // Closes.
    ~cConnectionOpener();
    cConnectionOpener(const cConnectionOpener&) = delete;
    cConnectionOpener& operator=(const cConnectionOpener&) = delete;

    eRequest Request(const std::string& hostName);
    // Refuses every later request, aborts the attempts under way and waits,
    // with no lock held, until each has ended and handed its outcome on. Not
    // on an attempt's thread.
    void Close();
    // Hosts with an attempt under way.
    size_t GetNumberOfAttempts() const;

private:
    struct sAttempt
    {
        std::string mHostName;
        std::thread mThread;
        cOutgoingConnectionAttempt mHandle;
        // Cleared before the outcome is handed on; mExited is set after, as the thread's last step here.
        bool mUnderWay = true;
        bool mExited = false;
    };

    // On the attempt's thread.
    void Run(sAttempt* attempt);
    // Joins the threads of attempts that have exited; on an attempt's thread, so no requester waits.
    void JoinExited();

    const tAttempt mAttempt;
    const tOutcome mOutcome;
    mutable std::mutex mLock;
    bool mClosed = false;
    std::vector<std::unique_ptr<sAttempt>> mAttempts;
};
