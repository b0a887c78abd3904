#pragma once

#include "JVNet/QT/NetworkConnection.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

// Opens the connection to a discovery object's host on a thread of its own, so
// that the find which follows never leaves the syscall thread, which holds the
// message-poll lock while it delivers, waiting on a TCP connect. An attempt
// not connected within the time limit is aborted and reported; the abort
// reaches this attempt alone, never another object's. Owned by one
// discovery object (the stage-box and the surface one): IsHostConnected and
// Tick run on the syscall thread, the destructor on the thread that deletes the
// object, under the message-poll lock. No thread is joined under that lock:
// an opener that has ended, or has been aborted, is joined by the same thread
// once it lets the lock go. The opener thread touches only its own record and
// the connection table, which must outlive it.
class cDiscoveryConnectionAttempt
{
public:
    static constexpr int kTimeLimitMilliseconds = 4000;

    cDiscoveryConnectionAttempt() = default;
    // Aborts an attempt still under way; its thread is joined outside the poll lock.
    ~cDiscoveryConnectionAttempt();

    cDiscoveryConnectionAttempt(const cDiscoveryConnectionAttempt&) = delete;
    cDiscoveryConnectionAttempt& operator=(const cDiscoveryConnectionAttempt&) = delete;

    // True when a find for the host prefix can go out at once: the unit is in
    // this process, the transport is not the connection table, or the table
    // holds a connection to the host. Otherwise false, having started an
    // attempt unless one is under way or the last began within the time limit.
    bool IsHostConnected(const char* hostPrefix);
    // Whether a find for the host prefix can go out at once, as above, starting nothing.
    static bool IsConnectedNow(const char* hostPrefix);
    // Aborts an attempt that has run past the time limit; again on every tick
    // until it has ended.
    void Tick();
    // Any thread.
    bool IsAttemptInProgress() const;

private:
    // One attempt, shared by this and its opener, which may outlive this until it is joined.
    struct sOpening
    {
        cNetworkConnection* mTable = nullptr;
        std::string mHostName;
        // Its abort, once asked for, holds even if the opener has not begun the attempt yet.
        cOutgoingConnectionAttempt mAttempt;
        std::atomic<bool> mFinished{false};
    };

    void Start(cNetworkConnection* table, const std::string& hostName);
    static void Open(const std::shared_ptr<sOpening>& opening);
    // Hands an opener that has finished to be joined once the poll lock is let go.
    void RetireFinished();
    void RetireOpener();

    // The attempt under way or the last one; read by any thread, so loaded and stored whole.
    std::shared_ptr<sOpening> mOpening;
    std::thread mOpener;
    std::chrono::steady_clock::time_point mStarted;
    bool mEverStarted = false;
};
