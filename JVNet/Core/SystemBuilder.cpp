#include "JVNet/Core/SystemBuilder.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/StringFunctions.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

cSystemBuilder* gSystemBuilder = nullptr;

namespace
{
// Builder locks the calling thread holds, over all builders.
thread_local int tBuilderLocksHeld = 0;
} // namespace

// Indexed by state, then event: found, not found, next command.
constexpr cSystemBuilder::sTransition cSystemBuilder::FSM[kNumberOfStates][kNumberOfEvents] = {
    // SB_IDLE
    {{SB_IDLE, SB_ACTION_ERROR}, {SB_IDLE, SB_ACTION_ERROR}, {SB_FINDING_SOURCE, SB_ACTION_FIND_SOURCE}},
    // SB_FINDING_SOURCE
    {{SB_FINDING_DESTINATION, SB_ACTION_STORE_SOURCE_FIND_DESTINATION},
     {SB_FINDING_SOURCE, SB_ACTION_FIND_SOURCE},
     {SB_FINDING_SOURCE, SB_ACTION_FIND_SOURCE}},
    // SB_FINDING_DESTINATION
    {{SB_IDLE, SB_ACTION_STORE_DESTINATION_LINK},
     {SB_FINDING_DESTINATION, SB_ACTION_FIND_DESTINATION},
     {SB_FINDING_SOURCE, SB_ACTION_FIND_SOURCE}},
};

namespace
{
const char* TrueFalse(bool value)
{
    return value ? "True" : "False";
}

bool PathFits(const char* path)
{
    return memchr(path, '\0', sParameterLinkingCommand::kPathLength) != nullptr;
}

// The unit part of a path: what comes before the first "/", or the whole path.
bool HostPartEquals(const char* path, const char* hostName)
{
    const char* slash = strchr(path, '/');
    const size_t length = slash != nullptr ? size_t(slash - path) : strlen(path);
    return length == strlen(hostName) && strncmp(path, hostName, length) == 0;
}
} // namespace

cSystemBuilder::sTerminatedConnection::sTerminatedConnection(const char* hostName, ULONG holdSeconds)
    : mHoldTicks(holdSeconds * kTicksPerSecond)
{
    strlcpy(mHostName, hostName != nullptr ? hostName : "", sizeof(mHostName));
}

cSystemBuilder::cSystemBuilder(const char* name, int numberOfParameters, UWORD cacheSize,
                               eConnectionTerminatedBehaviour behaviour,
                               cConnectionTerminatedBehaviourDelegate* delegate)
    : cSeekObject(name, numberOfParameters, true, cacheSize), mBehaviour(behaviour), mDelegate(delegate)
{
    // Ticked only while commands wait for a retry.
    if (gRegistryRouter != nullptr)
    {
        gRegistryRouter->SetTickScanWake(this, &mRetryWake);
    }
}

cSystemBuilder::~cSystemBuilder() = default;

bool cSystemBuilder::LockHeldByThisThread()
{
    return tBuilderLocksHeld > 0;
}

void cSystemBuilder::CheckBeforeBuilderLock(const void*)
{
    // The builder outlives no registry, so the pointer is good wherever the builder is used.
    SyscallCheckLockRule(gRegistryRouter == nullptr || !gRegistryRouter->QueueLockHeldByThisThread(),
                         "a builder lock is taken with the queue lock held");
    // The syscall thread takes the table lock under the builder lock; only the poll lock keeps that apart.
    SyscallCheckLockRule(!NetworkTransportLockHeldByThisThread() || SyscallMessagesPollLockHeldByThisThread(),
                         "a builder lock is taken under the connection-table lock without the message-poll lock");
}

void cSystemBuilder::Lock()
{
    mLock.lock();
    ++mLockDepth;
    ++tBuilderLocksHeld;
}

void cSystemBuilder::Unlock()
{
    std::vector<sParameterLinkingCommand> failed;
    if (--mLockDepth == 0)
    {
        failed.swap(mFailedCommands);
    }
    --tBuilderLocksHeld;
    mLock.unlock();
    // A callback may take the poll lock, wait for a thread that is adding links, or add links itself.
    for (sParameterLinkingCommand& command : failed)
    {
        command.mFailureCallback(&command);
    }
}

void cSystemBuilder::QueueFailureCallback(const sParameterLinkingCommand& command)
{
    if (command.mFailureCallback)
    {
        mFailedCommands.push_back(command);
    }
}

void cSystemBuilder::EnterBusy()
{
    mBusy.store(true);
}

void cSystemBuilder::ExitBusy()
{
    mBusy.store(false);
    if (mCommands.empty() && mWaitingRetries.empty())
    {
        // Every command queued before those objects went has been worked through.
        mGoneNames.clear();
    }
}

void cSystemBuilder::NoteObjectGone(const char* name)
{
    // Nothing queued names it: the common case costs no lock.
    if (name == nullptr || name[0] == '\0' || mQueued.load() == 0)
    {
        return;
    }
    cLock guard(*this);
    if (mCommands.empty() && mWaitingRetries.empty())
    {
        return;
    }
    mGoneNames.emplace(name);
    // Its handle may be given to the next object made; one of the same name must be sought afresh.
    ClearObjectCache(kNoConnection);
    const sParameterLinkingCommand& head = mCommands.empty() ? sParameterLinkingCommand() : Head();
    if (!mCommands.empty() && mState != SB_IDLE && head.mRemove &&
        (strcmp(head.mSourcePath, name) == 0 || strcmp(head.mDestinationPath, name) == 0))
    {
        // Its find is under way: the answer may carry the handle just let go.
        mHeadGone = true;
    }
}

void cSystemBuilder::SetRetryTimeLimit(ULONG milliseconds)
{
    mRetryTimeLimitMs.store(milliseconds);
}

bool cSystemBuilder::AddLinkCommandToList(const sParameterLinkingCommand& command, bool bidirectional)
{
    // An unterminated path would be read past its field.
    if (!PathFits(command.mSourcePath) || !PathFits(command.mDestinationPath))
    {
        DEBUG_ERR_TRACE("Link command refused: a path does not end within %d characters (source \"%.*s\", "
                        "destination \"%.*s\")",
                        sParameterLinkingCommand::kPathLength - 1, sParameterLinkingCommand::kPathLength - 1,
                        command.mSourcePath, sParameterLinkingCommand::kPathLength - 1, command.mDestinationPath);
        return false;
    }
    // An empty path, or a unit's prefix with no object name after it (a driver whose name is empty),
    // names no object: it would be sought in vain until given up, keeping the system busy meanwhile.
    const auto namesNoObject = [](const char* path) {
        const size_t length = strlen(path);
        return length == 0 || path[length - 1] == '/';
    };
    if (namesNoObject(command.mSourcePath) || namesNoObject(command.mDestinationPath))
    {
        DEBUG_ERR_TRACE("Link command refused: an empty path or object name (source \"%s\", parameter %d, "
                        "destination \"%s\", parameter %d)",
                        command.mSourcePath, int(command.mSourceParameter), command.mDestinationPath,
                        int(command.mDestinationParameter));
        return false;
    }
    cLock guard(*this);
    const bool wasEmpty = mCommands.empty();
    ++mQueued;
    ++mRequested;
    mCommands.emplace_back();
    mCommands.back().mCommand = command;
    mCommands.back().mCommand.mBidirectional = bidirectional;
    mCommands.back().mSequence = mNextSequence++;
    if (!wasEmpty)
    {
        return true;
    }
    if (mState != SB_IDLE)
    {
        DEBUG_ERR_TRACE("Empty linking list but not idle");
        return true;
    }
    // Objects may have come and gone since the last batch.
    ClearObjectCache(kNoConnection);
    EnterBusy();
    ProcessEvent(SB_NEXT_COMMAND, kNoConnection, kNoHandle);
    return true;
}

void cSystemBuilder::AbortAllLinksAndExitbusy()
{
    cLock guard(*this);
    mCommands.clear();
    mWaitingRetries.clear();
    mWaiting.store(0);
    mWaitingByMissingPath.clear();
    mEarliestRetry = tClock::time_point::max();
    mState = SB_IDLE;
    mSourceConnectionId = kNoConnection;
    mSourceHandle = kNoHandle;
    mDestinationConnectionId = kNoConnection;
    mDestinationHandle = kNoHandle;
    mQueued.store(0);
    mHeadGone = false;
    ExitBusy();
    ClearSeeking();
    mTerminatedConnections.clear();
}

bool cSystemBuilder::NamesAny(const sParameterLinkingCommand& command,
                              const std::unordered_set<std::string>& names) const
{
    return names.count(command.mSourcePath) != 0 || names.count(command.mDestinationPath) != 0;
}

void cSystemBuilder::DropLinksNaming(const std::unordered_set<std::string>& names)
{
    if (names.empty())
    {
        return;
    }
    cLock guard(*this);
    ClearObjectCache(kNoConnection);
    auto it = mCommands.begin();
    if (it != mCommands.end() && mState != SB_IDLE)
    {
        // Its find is under way; its answer must come first, or it would be taken for the next one's.
        mHeadGone = mHeadGone || NamesAny(it->mCommand, names);
        ++it;
    }
    while (it != mCommands.end())
    {
        if (!NamesAny(it->mCommand, names))
        {
            ++it;
            continue;
        }
        QueueFailureCallback(it->mCommand);
        --mQueued;
        ++mMade;
        it = mCommands.erase(it);
    }
    GiveUpWaitingRetries([&](const sQueuedCommand& waiting) { return NamesAny(waiting.mCommand, names); });
    if (mCommands.empty())
    {
        ExitBusy();
    }
}

sParameterLinkingCommand cSystemBuilder::GetHead()
{
    // The builder lock as well: commands are added from other threads without the poll lock.
    cSyscallMessagesPollLocker pollLocker;
    cLock guard(*this);
    return mCommands.empty() ? sParameterLinkingCommand() : Head();
}

void cSystemBuilder::SetMadeByConfiguration(const void* owner, tMadeByConfiguration check)
{
    cLock guard(*this);
    auto existing = std::find_if(mMadeByConfiguration.begin(), mMadeByConfiguration.end(),
                                 [owner](const std::pair<const void*, tMadeByConfiguration>& entry) {
                                     return entry.first == owner;
                                 });
    if (!check)
    {
        if (existing != mMadeByConfiguration.end())
        {
            mMadeByConfiguration.erase(existing);
        }
    }
    else if (existing != mMadeByConfiguration.end())
    {
        existing->second = std::move(check);
    }
    else
    {
        mMadeByConfiguration.emplace_back(owner, std::move(check));
    }
    // A name not made before may be made now: it is reported again if still not.
    mNotMadeReported.clear();
    GiveUpWaitingRetriesNotMade();
}

namespace
{
// The number a family's name holds where "%02d" printed it (two digits at least), or -1 when the
// path is not of the family.
int NumberIn(const sNumberedNameFamily& family, const char* path)
{
    const size_t before = strlen(family.mBefore);
    if (strncmp(path, family.mBefore, before) != 0)
    {
        return -1;
    }
    const char* digits = path + before;
    const char* end = digits;
    int number = 0;
    // More digits than any count has are no number of a family, only a name no one spells.
    while (*end >= '0' && *end <= '9' && end - digits < 4)
    {
        number = number * 10 + (*end - '0');
        ++end;
    }
    if (end - digits < 2 || strcmp(end, family.mAfter) != 0)
    {
        return -1;
    }
    return number;
}
} // namespace

bool cSystemBuilder::FamiliesMayMake(const sNumberedNameFamily* families, size_t count, const char* path)
{
    // Another unit's names are its own makers' to judge.
    if (path == nullptr || strchr(path, '/') != nullptr)
    {
        return true;
    }
    for (size_t index = 0; index < count; ++index)
    {
        const int number = NumberIn(families[index], path);
        if (number >= 0)
        {
            return number >= 1 && number <= families[index].mCount;
        }
    }
    return true;
}

bool cSystemBuilder::IsNotMade(const std::string& path)
{
    const bool notMade = std::any_of(mMadeByConfiguration.begin(), mMadeByConfiguration.end(),
                                     [&path](const std::pair<const void*, tMadeByConfiguration>& entry) {
                                         return !entry.second(path.c_str());
                                     });
    if (!notMade)
    {
        return false;
    }
    if (mNotMadeReported.insert(path).second)
    {
        DEBUG_ERR_TRACE("Link not retried: the current configuration makes no \"%s\"", path.c_str());
    }
    return true;
}

void cSystemBuilder::GiveUpWaitingRetriesNotMade()
{
    GiveUpWaitingRetries([this](const sQueuedCommand& waiting) { return IsNotMade(waiting.mMissingPath); });
}

void cSystemBuilder::GiveUpWaitingRetries(const std::function<bool(const sQueuedCommand&)>& which)
{
    for (auto it = mWaitingRetries.begin(); it != mWaitingRetries.end();)
    {
        if (!which(it->second))
        {
            ++it;
            continue;
        }
        QueueFailureCallback(it->second.mCommand);
        --mQueued;
        // Out of waiting before it counts as made: a reader of both counts never counts it twice.
        it = TakeOutOfWaiting(it);
        ++mMade;
    }
}

void cSystemBuilder::ReportCurrentLinkAsAnError()
{
    cLock guard(*this);
    const sParameterLinkingCommand head = mCommands.empty() ? sParameterLinkingCommand() : Head();
    DEBUG_ERR_TRACE("mSourcePath = \"%s\", mDestinationPath = \"%s\"", head.mSourcePath, head.mDestinationPath);
    DEBUG_ERR_TRACE("SourceParam: %d,  DestParam: %d,  Remove: %s,  Sync: %s,  Bidirect: %s,  DataGram: %s,",
                    head.mSourceParameter, head.mDestinationParameter, TrueFalse(head.mRemove),
                    TrueFalse(head.mSync), TrueFalse(head.mBidirectional), TrueFalse(head.mDatagram));
}

void cSystemBuilder::EntrypointMessage(cJVNetMessage& message)
{
    cLock guard(*this);
    cSeekObject::EntrypointMessage(message);
}

void cSystemBuilder::ActionTick()
{
    cLock guard(*this);
    PutBackDueRetries();
    if (!mWaitingRetries.empty())
    {
        mRetryWake.fetch_add(1, std::memory_order_release);
    }
}

void cSystemBuilder::ClearObjectCache(UWORD connectionId)
{
    cLock guard(*this);
    cSeekObject::ClearObjectCache(connectionId);
}

bool cSystemBuilder::TryCacheFind(const char* path, UWORD& connectionId, UWORD& handle)
{
    cLock guard(*this);
    return cSeekObject::TryCacheFind(path, connectionId, handle);
}

void cSystemBuilder::AddObjectToCache(const char* path, UWORD connectionId, UWORD handle)
{
    cLock guard(*this);
    cSeekObject::AddObjectToCache(path, connectionId, handle);
}

void cSystemBuilder::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    cLock guard(*this);
    if (handle == kNoHandle)
    {
        ObjectNotFound(path, connectionId, kNoHandle, false);
        return;
    }
    if (mHeadGone)
    {
        QueueFailureCallback(Head());
        GiveUpHead();
        return;
    }
    if (!mCommands.empty() && mCommands.front().mRetrying && mCommands.front().mMissingPath == path)
    {
        // The next end it misses gets a time of its own.
        mCommands.front().mRetrying = false;
    }
    ProcessEvent(SB_OBJECT_FOUND, connectionId, handle);
}

void cSystemBuilder::ObjectNotFound(const char* path, UWORD connectionId, UWORD handle, bool giveUp)
{
    cLock guard(*this);
    if (mCommands.empty())
    {
        ProcessEvent(SB_OBJECT_NOT_FOUND, connectionId, handle);
        return;
    }
    sParameterLinkingCommand& head = Head();
    if (mHeadGone)
    {
        QueueFailureCallback(head);
        GiveUpHead();
        return;
    }
    if (head.mFailureCallback)
    {
        QueueFailureCallback(head);
        GiveUpHead();
        return;
    }
    if (giveUp || (head.mRemove && mGoneNames.count(path) != 0))
    {
        GiveUpHead();
        return;
    }
    // Retrying a name the configuration never makes would only keep its client waiting. Its first
    // miss is reported with its link; the many links of a program to such an end are not, one by one.
    const bool notMadeBefore = mNotMadeReported.count(path) != 0;
    const bool notMade = !head.mRemove && IsNotMade(path);
    if (!mCommands.front().mReported && !(notMade && notMadeBefore))
    {
        DEBUG_ERR_TRACE("Can't find = \"%s\"", path);
        ReportCurrentLinkAsAnError();
        mCommands.front().mReported = true;
    }
    if (head.mRemove || notMade)
    {
        GiveUpHead();
        return;
    }
    RetryHeadLater(path);
}

void cSystemBuilder::RetryHeadLater(const char* path)
{
    sQueuedCommand& queued = mCommands.front();
    const tClock::time_point now = tClock::now();
    if (!queued.mRetrying || queued.mMissingPath != path)
    {
        queued.mRetrying = true;
        queued.mMissingPath = path;
        queued.mFirstFailure = now;
        queued.mDelayMs = 0;
    }
    // A name that never appears is given up in the end.
    const long long elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - queued.mFirstFailure).count();
    if (elapsedMs >= (long long)mRetryTimeLimitMs.load())
    {
        DEBUG_ERR_TRACE("Giving up link after %lld ms: \"%s\"", elapsedMs, path);
        ReportCurrentLinkAsAnError();
        GiveUpHead();
        return;
    }
    // It steps aside, so that the commands behind it go on, and tries again ever less often.
    queued.mDelayMs = NextRetryDelayMs(queued.mDelayMs);
    queued.mNextTry = now + std::chrono::milliseconds(queued.mDelayMs);
    SetAside(std::move(queued));
    mCommands.pop_front();
    mState = SB_IDLE;
    mHeadGone = false;
    StartHeadOrExitBusy();
}

void cSystemBuilder::SetAside(sQueuedCommand&& queued)
{
    const ULONG sequence = queued.mSequence;
    mWaitingByMissingPath[queued.mMissingPath].insert(sequence);
    mEarliestRetry = std::min(mEarliestRetry, queued.mNextTry);
    mWaitingRetries[sequence] = std::move(queued);
    mWaiting.store(ULONG(mWaitingRetries.size()));
    mRetryWake.fetch_add(1, std::memory_order_release);
}

cSystemBuilder::tWaitingRetries::iterator cSystemBuilder::TakeOutOfWaiting(tWaitingRetries::iterator waiting,
                                                                         sQueuedCommand* taken)
{
    const auto missing = mWaitingByMissingPath.find(waiting->second.mMissingPath);
    if (missing != mWaitingByMissingPath.end())
    {
        missing->second.erase(waiting->first);
        if (missing->second.empty())
        {
            mWaitingByMissingPath.erase(missing);
        }
    }
    if (taken != nullptr)
    {
        *taken = std::move(waiting->second);
    }
    const tWaitingRetries::iterator next = mWaitingRetries.erase(waiting);
    mWaiting.store(ULONG(mWaitingRetries.size()));
    return next;
}

bool cSystemBuilder::ParkHeadBehindWaitingRetry()
{
    sQueuedCommand& queued = mCommands.front();
    const sParameterLinkingCommand& head = queued.mCommand;
    // The earliest command set aside before this one that misses either of its ends.
    ULONG earliest = queued.mSequence;
    for (const char* path : {head.mSourcePath, head.mDestinationPath})
    {
        const auto missing = mWaitingByMissingPath.find(path);
        if (missing != mWaitingByMissingPath.end() && *missing->second.begin() < earliest)
        {
            earliest = *missing->second.begin();
        }
    }
    const auto found = earliest != queued.mSequence ? mWaitingRetries.find(earliest) : mWaitingRetries.end();
    if (found == mWaitingRetries.end())
    {
        return false;
    }
    // It would miss the same object: it waits for the same try, and is given up with it.
    const sQueuedCommand& waiting = found->second;
    queued.mRetrying = true;
    queued.mMissingPath = waiting.mMissingPath;
    queued.mFirstFailure = waiting.mFirstFailure;
    queued.mNextTry = waiting.mNextTry;
    queued.mDelayMs = waiting.mDelayMs;
    SetAside(std::move(queued));
    mCommands.pop_front();
    return true;
}

void cSystemBuilder::PutBackDueRetries()
{
    const tClock::time_point now = tClock::now();
    // An idle tick with links waiting on missing objects costs one look, not a walk over them all.
    if (mEarliestRetry > now)
    {
        return;
    }
    mEarliestRetry = tClock::time_point::max();
    // Behind the command under way, before every later one, in their own order.
    const bool wasEmpty = mCommands.empty();
    const auto at = wasEmpty ? mCommands.end() : std::next(mCommands.begin());
    bool any = false;
    for (auto it = mWaitingRetries.begin(); it != mWaitingRetries.end();)
    {
        if (it->second.mNextTry > now)
        {
            mEarliestRetry = std::min(mEarliestRetry, it->second.mNextTry);
            ++it;
            continue;
        }
        sQueuedCommand due;
        it = TakeOutOfWaiting(it, &due);
        mCommands.insert(at, std::move(due));
        any = true;
    }
    if (!any || !wasEmpty)
    {
        return;
    }
    if (mState != SB_IDLE)
    {
        DEBUG_ERR_TRACE("Empty linking list but not idle");
        return;
    }
    ClearObjectCache(kNoConnection);
    EnterBusy();
    ProcessEvent(SB_NEXT_COMMAND, kNoConnection, kNoHandle);
}

void cSystemBuilder::GiveUpWaitingRetriesOfEndedUnits()
{
    GiveUpWaitingRetries([this](const sQueuedCommand& waiting) {
        for (const sTerminatedConnection& terminated : mTerminatedConnections)
        {
            if (terminated.mHostName[0] != '\0' && CommandInvolvesHost(waiting.mCommand, terminated.mHostName))
            {
                return true;
            }
        }
        return false;
    });
}

void cSystemBuilder::ConnectionTerminated(UWORD connectionId, bool flag)
{
    // Asked before the builder lock is taken: neither belongs after it.
    const eConnectionTerminatedBehaviour behaviour =
        mDelegate != nullptr ? mDelegate->GetConnectionTerminatedBehaviour(connectionId, flag) : mBehaviour;
    const std::string hostName = NetworkGetHostNameFromConnId(connectionId);

    cLock guard(*this);
    cSeekObject::ConnectionTerminated(connectionId, flag);
    mTerminatedConnections.emplace_back(hostName.c_str(), 0);
    if (behaviour == cConnectionTerminatedBehaviourDelegate::ABORT_ALL_PENDING_LINKS)
    {
        AbortAllLinksAndExitbusy();
    }
    else if (behaviour == cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT)
    {
        GiveUpWaitingRetriesOfEndedUnits();
        if (!mCommands.empty())
        {
            ClearObjectCache(connectionId);
            CheckParamHeadForTerminatedUnit(connectionId);
        }
    }
    mTerminatedConnections.clear();
}

// ---------------------------------------------------------------- the state machine

void cSystemBuilder::ProcessEvent(eSystemBuilderEvent event, UWORD connectionId, UWORD handle)
{
    cLock guard(*this);
    const sTransition& transition = FSM[mState][event];
    mState = transition.mNextState;
    switch (transition.mAction)
    {
    case SB_ACTION_NOTHING:
        break;
    case SB_ACTION_ERROR:
        DEBUG_ERR_TRACE("ACTION_ERROR");
        break;
    case SB_ACTION_FIND_SOURCE:
        FindSource(connectionId);
        break;
    case SB_ACTION_STORE_SOURCE_FIND_DESTINATION:
        StoreSource(connectionId, handle);
        FindDestination(connectionId);
        break;
    case SB_ACTION_FIND_DESTINATION:
        FindDestination(connectionId);
        break;
    case SB_ACTION_STORE_DESTINATION_LINK:
        StoreDestination(connectionId, handle);
        NextLinkingCommand();
        break;
    default:
        DEBUG_ERR_TRACE("Unhandle action in system builder, %d", transition.mAction);
        break;
    }
}

void cSystemBuilder::FindSource(UWORD connectionId)
{
    if (mCommands.empty() || !CheckParamHeadForTerminatedUnit(connectionId))
    {
        return;
    }
    // In a loop, so that a long run of commands for one missing object does not recurse.
    bool parked = false;
    while (!mCommands.empty() && ParkHeadBehindWaitingRetry())
    {
        parked = true;
    }
    if (mCommands.empty())
    {
        mState = SB_IDLE;
        ExitBusy();
        return;
    }
    if (parked && !CheckParamHeadForTerminatedUnit(connectionId))
    {
        return;
    }
    SeekObject(Head().mSourcePath);
}

void cSystemBuilder::FindDestination(UWORD connectionId)
{
    if (mCommands.empty() || !CheckParamHeadForTerminatedUnit(connectionId))
    {
        return;
    }
    SeekObject(Head().mDestinationPath);
}

void cSystemBuilder::StoreSource(UWORD connectionId, UWORD handle)
{
    mSourceConnectionId = connectionId;
    mSourceHandle = handle;
}

void cSystemBuilder::StoreDestination(UWORD connectionId, UWORD handle)
{
    mDestinationConnectionId = connectionId;
    mDestinationHandle = handle;
}

void cSystemBuilder::NextLinkingCommand()
{
    if (mCommands.empty())
    {
        ExitBusy();
        return;
    }
    if (Head().mRemove)
    {
        RemoveLink();
    }
    else
    {
        MakeLink();
    }
    CompleteHead();
}

void cSystemBuilder::SendLinkMessages(UWORD method)
{
    const sParameterLinkingCommand& head = Head();
    // The ends in this process learn first whom the link makes their senders, so that a value the
    // far end sends at once is taken: the destination hears the source, and two-way the source
    // hears the destination.
    const bool linked = method == M_OBJECT_ADD_TO_INFORM_LIST;
    NoteSender(mDestinationConnectionId, mDestinationHandle, mSourceConnectionId, mSourceHandle,
               head.mDestinationParameter, linked);
    if (head.mBidirectional)
    {
        NoteSender(mSourceConnectionId, mSourceHandle, mDestinationConnectionId, mDestinationHandle,
                   head.mSourceParameter, linked);
    }
    // Two-way, the destination lists the source first: the source's current value, which may come back
    // at once from another unit, then finds it listed and is not taken for a stranger's. The reverse
    // link never sends a current value: the source's value wins.
    if (head.mBidirectional)
    {
        SendLinkMessage(method, mDestinationConnectionId, mDestinationHandle, mSourceConnectionId, mSourceHandle,
                        head.mSourceParameter, head.mDestinationParameter, false);
    }
    SendLinkMessage(method, mSourceConnectionId, mSourceHandle, mDestinationConnectionId, mDestinationHandle,
                    head.mDestinationParameter, head.mSourceParameter, head.mSync);
}

void cSystemBuilder::NoteSender(UWORD receiverConnection, UWORD receiverHandle, UWORD senderConnection,
                                UWORD senderHandle, UWORD method, bool linked)
{
    if (receiverConnection != kLocalConnection || gRegistryRouter == nullptr)
    {
        return;
    }
    if (cNetObject* const receiver = gRegistryRouter->GetObject(receiverHandle))
    {
        receiver->NoteLinkedSender(senderConnection, senderHandle, method, linked);
    }
}

void cSystemBuilder::SendLinkMessage(UWORD method, UWORD connection, UWORD handle, UWORD informConnection,
                                     UWORD informHandle, UWORD informedParameter, UWORD ownParameter, bool sync)
{
    mReplyMessage.SetLength(0);
    mReplyMessage.mConnectionId = connection;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mSource = mHandle;
    mReplyMessage.mMethod = method;
    mReplyMessage.AppendDataBufferUWORD(informConnection);
    mReplyMessage.AppendDataBufferUWORD(informHandle);
    mReplyMessage.AppendDataBufferUWORD(informedParameter);
    mReplyMessage.AppendDataBufferUWORD(ownParameter);
    mReplyMessage.AppendDataBufferUBYTE(BoolToUBYTE(Head().mDatagram));
    mReplyMessage.AppendDataBufferUBYTE(BoolToUBYTE(sync));
    SyscallSendMessage(mReplyMessage);
}

void cSystemBuilder::MakeLink()
{
    SendLinkMessages(M_OBJECT_ADD_TO_INFORM_LIST);
    --mQueued;
    ++mMade;
}

void cSystemBuilder::RemoveLink()
{
    SendLinkMessages(M_OBJECT_REMOVE_FROM_INFORM_LIST);
    --mQueued;
    ++mMade;
}

void cSystemBuilder::CompleteHead()
{
    if (!mCommands.empty())
    {
        mCommands.pop_front();
    }
    mHeadGone = false;
    StartHeadOrExitBusy();
}

void cSystemBuilder::StartHeadOrExitBusy()
{
    if (!mCommands.empty())
    {
        ProcessEvent(SB_NEXT_COMMAND, kNoConnection, kNoHandle);
    }
    else
    {
        ExitBusy();
    }
}

void cSystemBuilder::GiveUpHead()
{
    if (mCommands.empty())
    {
        return;
    }
    mState = SB_IDLE;
    --mQueued;
    ++mMade;
    CompleteHead();
}

bool cSystemBuilder::CommandInvolvesHost(const sParameterLinkingCommand& command, const char* hostName)
{
    return HostPartEquals(command.mSourcePath, hostName) || HostPartEquals(command.mDestinationPath, hostName);
}

bool cSystemBuilder::HeadInvolvesHost(const char* hostName) const
{
    return CommandInvolvesHost(mCommands.front().mCommand, hostName);
}

bool cSystemBuilder::CheckParamHeadForTerminatedUnit(UWORD connectionId)
{
    bool passed = true;
    // Given up one after another here rather than through the next command's
    // find, so that a long run of links to an ended unit does not recurse.
    while (!mCommands.empty())
    {
        bool involved = false;
        for (const sTerminatedConnection& terminated : mTerminatedConnections)
        {
            if (terminated.mHostName[0] != '\0' && HeadInvolvesHost(terminated.mHostName))
            {
                involved = true;
                break;
            }
        }
        if (!involved)
        {
            break;
        }
        passed = false;
        ClearSeeking();
        QueueFailureCallback(Head());
        mState = SB_IDLE;
        --mQueued;
        ++mMade;
        mCommands.pop_front();
        mHeadGone = false;
    }
    if (!passed)
    {
        StartHeadOrExitBusy();
    }
    return passed;
}

