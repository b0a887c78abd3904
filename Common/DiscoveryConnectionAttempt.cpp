#include "Common/DiscoveryConnectionAttempt.h"

#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/Syscall.h"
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
    std::atomic_load(&mOpening)->mAttempt.Abort();
    RetireOpener();
}

bool cDiscoveryConnectionAttempt::IsAttemptInProgress() const
{
    const std::shared_ptr<sOpening> opening = std::atomic_load(&mOpening);
    return opening && !opening->mFinished.load();
}

namespace
{
// An opener handed on to be joined; joined when the last holder lets it go, should its call never run.
struct sRetiredOpener
{
    explicit sRetiredOpener(std::thread&& thread) : mThread(std::move(thread)) {}
    ~sRetiredOpener() { Join(); }
    void Join()
    {
        if (mThread.joinable())
        {
            mThread.join();
        }
    }
    std::thread mThread;
};
} // namespace

void cDiscoveryConnectionAttempt::RetireOpener()
{
    // Joined by this thread once it holds the message-poll lock no more: at once when it holds none.
    auto opener = std::make_shared<sRetiredOpener>(std::move(mOpener));
    SyscallRunOutsidePollLock([opener] { opener->Join(); });
}

namespace
{
// The prefix is the host name and its "/"; not empty.
std::string HostName(const char* hostPrefix)
{
    const size_t prefixLength = strlen(hostPrefix);
    return std::string(hostPrefix, hostPrefix[prefixLength - 1] == '/' ? prefixLength - 1 : prefixLength);
}
} // namespace

bool cDiscoveryConnectionAttempt::IsConnectedNow(const char* hostPrefix)
{
    if (hostPrefix == nullptr || hostPrefix[0] == '\0')
    {
        return true;
    }
    // Any other transport answers a find at once, as the message core expects.
    cNetworkConnection* const table = dynamic_cast<cNetworkConnection*>(GetNetworkTransport());
    return table == nullptr || table->GetConnectionIDFromHostName(HostName(hostPrefix)) != kNoConnection;
}

bool cDiscoveryConnectionAttempt::IsHostConnected(const char* hostPrefix)
{
    if (IsConnectedNow(hostPrefix))
    {
        return true;
    }
    cNetworkConnection* const table = dynamic_cast<cNetworkConnection*>(GetNetworkTransport());
    const std::string hostName = HostName(hostPrefix);
    RetireFinished();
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
    auto opening = std::make_shared<sOpening>();
    opening->mTable = table;
    opening->mHostName = hostName;
    mStarted = std::chrono::steady_clock::now();
    mEverStarted = true;
    std::atomic_store(&mOpening, opening);
    mOpener = std::thread([opening] { Open(opening); });
}

void cDiscoveryConnectionAttempt::Open(const std::shared_ptr<sOpening>& opening)
{
    // Blocks this thread only; the table reports the outcome in its diagnostics.
    const UWORD connectionId = opening->mTable->OutgoingRemoteConnection(opening->mHostName, &opening->mAttempt);
    if (connectionId == kNoConnection)
    {
        if (opening->mAttempt.WasAborted())
        {
            DEBUG_ERR_TRACE("Connection to \"%s\" not made within %d ms, given up", opening->mHostName.c_str(),
                            kTimeLimitMilliseconds);
        }
        else
        {
            DEBUG_ERR_TRACE("Connection to \"%s\" could not be made", opening->mHostName.c_str());
        }
    }
    opening->mFinished = true;
}

void cDiscoveryConnectionAttempt::RetireFinished()
{
    if (mOpener.joinable() && std::atomic_load(&mOpening)->mFinished.load())
    {
        RetireOpener();
    }
}

void cDiscoveryConnectionAttempt::Tick()
{
    RetireFinished();
    if (!mOpener.joinable())
    {
        return;
    }
    if (std::chrono::steady_clock::now() - mStarted >= std::chrono::milliseconds(kTimeLimitMilliseconds))
    {
        std::atomic_load(&mOpening)->mAttempt.Abort();
    }
}
