#include "Common/DiscoveryConnectionAttempt.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/NetworkConnection.h"

#include <cstring>

cDiscoveryConnectionAttempt::~cDiscoveryConnectionAttempt()
{
    if (!mOpener.joinable())
    {
        return;
    }
    // The abort reaches only the attempt the table holds as pending, which is
    // set a little after the opener starts: repeat it until the opener is back.
    mAbortRequested = true;
    std::unique_lock<std::mutex> guard(mFinishedLock);
    while (!mFinished.load())
    {
        guard.unlock();
        mTable->AbortPendingClientConnection();
        guard.lock();
        mFinishedCondition.wait_for(guard, std::chrono::milliseconds(kAbortRepeatMilliseconds),
                                    [this] { return mFinished.load(); });
    }
    guard.unlock();
    mOpener.join();
}

bool cDiscoveryConnectionAttempt::IsHostConnected(const char* hostPrefix)
{
    const size_t prefixLength = hostPrefix != nullptr ? strlen(hostPrefix) : 0;
    if (prefixLength == 0)
    {
        return true;
    }
    // Any other transport answers a find at once, as the message core expects.
    cNetworkConnection* const table = dynamic_cast<cNetworkConnection*>(GetNetworkTransport());
    if (table == nullptr)
    {
        return true;
    }
    // The prefix is the host name and its "/".
    const std::string hostName(hostPrefix, hostPrefix[prefixLength - 1] == '/' ? prefixLength - 1 : prefixLength);
    if (table->GetConnectionIDFromHostName(hostName) != kNoConnection)
    {
        return true;
    }
    JoinFinished();
    if (mOpener.joinable())
    {
        return false;
    }
    // At most one attempt per time limit, so that a unit that refuses at once is not hammered.
    const auto now = std::chrono::steady_clock::now();
    if (!mEverStarted || now - mStarted >= std::chrono::milliseconds(kTimeLimitMilliseconds))
    {
        Start(table, hostName);
    }
    return false;
}

void cDiscoveryConnectionAttempt::Start(cNetworkConnection* table, const std::string& hostName)
{
    mTable = table;
    mHostName = hostName;
    mStarted = std::chrono::steady_clock::now();
    mEverStarted = true;
    mAbortRequested = false;
    mFinished = false;
    mOpener = std::thread([this] { Open(); });
}

void cDiscoveryConnectionAttempt::Open()
{
    // Blocks this thread only; the table reports the outcome in its diagnostics.
    const UWORD connectionId = mTable->OutgoingRemoteConnection(mHostName);
    if (connectionId == kNoConnection)
    {
        if (mAbortRequested.load())
        {
            DEBUG_ERR_TRACE("Connection to \"%s\" not made within %d ms, given up", mHostName.c_str(),
                            kTimeLimitMilliseconds);
        }
        else
        {
            DEBUG_ERR_TRACE("Connection to \"%s\" could not be made", mHostName.c_str());
        }
    }
    {
        std::lock_guard<std::mutex> guard(mFinishedLock);
        mFinished = true;
    }
    mFinishedCondition.notify_all();
}

void cDiscoveryConnectionAttempt::JoinFinished()
{
    if (mOpener.joinable() && mFinished.load())
    {
        mOpener.join();
    }
}

void cDiscoveryConnectionAttempt::Tick()
{
    JoinFinished();
    if (!mOpener.joinable())
    {
        return;
    }
    if (std::chrono::steady_clock::now() - mStarted >= std::chrono::milliseconds(kTimeLimitMilliseconds))
    {
        mAbortRequested = true;
        mTable->AbortPendingClientConnection();
    }
}
