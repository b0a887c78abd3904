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
    // The opener comes back as soon as its attempt hears of the abort.
    mAttempt.Abort();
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
    mAttempt.Reset();
    mFinished = false;
    mOpener = std::thread([this] { Open(); });
}

void cDiscoveryConnectionAttempt::Open()
{
    // Blocks this thread only; the table reports the outcome in its diagnostics.
    const UWORD connectionId = mTable->OutgoingRemoteConnection(mHostName, &mAttempt);
    if (connectionId == kNoConnection)
    {
        if (mAttempt.WasAborted())
        {
            DEBUG_ERR_TRACE("Connection to \"%s\" not made within %d ms, given up", mHostName.c_str(),
                            kTimeLimitMilliseconds);
        }
        else
        {
            DEBUG_ERR_TRACE("Connection to \"%s\" could not be made", mHostName.c_str());
        }
    }
    mFinished = true;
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
        mAttempt.Abort();
    }
}
