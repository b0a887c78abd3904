#pragma once

#include "JVNet/QT/NetworkConnection.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

// Opens the connection to a discovery object's host on a thread of its own, so
// that the find which follows never leaves the syscall thread, which holds the
// message-poll lock while it delivers, waiting on a TCP connect. An attempt
// not connected within the time limit is aborted and reported; the abort
// reaches this attempt alone, never another object's. Owned by one
// discovery object (the stage-box and the surface one): IsHostConnected and
// Tick run on the syscall thread, the destructor on the thread that deletes the
// object, under the message-poll lock; the opener thread touches only the
// connection table, which must outlive this.
class cDiscoveryConnectionAttempt
{
public:
    static constexpr int kTimeLimitMilliseconds = 4000;

    cDiscoveryConnectionAttempt() = default;
    // Aborts an attempt still under way and waits for its thread.
    ~cDiscoveryConnectionAttempt();

    cDiscoveryConnectionAttempt(const cDiscoveryConnectionAttempt&) = delete;
    cDiscoveryConnectionAttempt& operator=(const cDiscoveryConnectionAttempt&) = delete;

    // True when a find for the host prefix can go out at once: the unit is in
    // this process, the transport is not the connection table, or the table
    // holds a connection to the host. Otherwise false, having started an
    // attempt unless one is under way or the last began within the time limit.
    bool IsHostConnected(const char* hostPrefix);
    // Aborts an attempt that has run past the time limit; again on every tick
    // until it has ended.
    void Tick();
    // Any thread.
    bool IsAttemptInProgress() const { return !mFinished.load(); }

private:
    void Start(cNetworkConnection* table, const std::string& hostName);
    void Open();
    // Joins an opener that has finished.
    void JoinFinished();

    cNetworkConnection* mTable = nullptr;
    std::string mHostName;
    std::thread mOpener;
    std::chrono::steady_clock::time_point mStarted;
    bool mEverStarted = false;
    // Its abort, once asked for, holds even if the opener has not begun the attempt yet.
    cOutgoingConnectionAttempt mAttempt;
    // False from the start of an attempt until its opener is done.
    std::atomic<bool> mFinished{true};
};
