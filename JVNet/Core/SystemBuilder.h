#pragma once

// Links parameters of objects found by name: commands are taken strictly one
// at a time, in order; for each the source is found, then the destination,
// then the source is asked to inform the destination (and, two-way, the
// reverse). The process has one, gSystemBuilder, created with the registry.
// Commands may be added on any thread; answers arrive on the syscall thread.
// The builder lock (recursive) guards the list, the state, the found ends,
// the terminated-connection list and the seek state. It ranks after the
// message-poll lock and the connection-table lock and before the registry's
// queue lock (the whole order is in RegistryRouter.h): the builder never takes
// the poll lock, and failure callbacks, which may, run on the same thread once
// its outermost hold of the builder lock has been let go. The table lock and
// the builder lock meet in both orders: the syscall thread sends link messages
// to other units (the table lock) under the builder lock, and a teardown on the
// main or a lost-comms thread reaches the builder under the table lock. Both
// hold the message-poll lock first, which keeps them apart; taking either of
// the two under the other without it is traced as a broken lock rule.
// A command whose end is not found steps aside and is tried again on later
// ticks, at growing intervals, so that it never holds up the commands behind
// it; only commands naming the same missing object wait behind it.
#include "JVNet/Core/ConnectionTerminatedBehaviourDelegate.h"
#include "JVNet/Core/OwnedRecursiveMutex.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class cJVNetMessage;

// One family of a unit's own names, "%02d"-numbered from 1 to mCount between mBefore and mAfter,
// which the unit makes whole whatever its configuration: what a maker's check of
// SetMadeByConfiguration is built from (cSystemBuilder::FamiliesMayMake).
struct sNumberedNameFamily
{
    const char* mBefore;
    const char* mAfter;
    int mCount;
};

class cSystemBuilder : public cSeekObject
{
public:
    typedef cConnectionTerminatedBehaviourDelegate::eConnectionTerminatedBehaviour eConnectionTerminatedBehaviour;

    enum eSystemBuilderState : SLONG
    {
        SB_IDLE = 0,
        SB_FINDING_SOURCE = 1,
        SB_FINDING_DESTINATION = 2,
    };
    enum eSystemBuilderEvent : SLONG
    {
        SB_OBJECT_FOUND = 0,
        SB_OBJECT_NOT_FOUND = 1,
        SB_NEXT_COMMAND = 2,
    };

    // The host name of a connection that has just ended.
    struct sTerminatedConnection
    {
        static constexpr int kHostNameLength = 64;
        static constexpr ULONG kTicksPerSecond = 50;

        sTerminatedConnection(const char* hostName, ULONG holdSeconds);

        char mHostName[kHostNameLength];
        ULONG mHoldTicks;
    };

    // How long one end may go unfound before its command is given up.
    static constexpr ULONG kDefaultRetryTimeLimitMs = 10000;
    // The wait before the first retry of a command set aside, doubled at each retry up to the longest.
    static constexpr ULONG kFirstRetryDelayMs = 20;
    static constexpr ULONG kLongestRetryDelayMs = 1000;
    // The wait before the retry after one of previousMs (0: the first).
    static constexpr ULONG NextRetryDelayMs(ULONG previousMs)
    {
        return previousMs == 0 ? kFirstRetryDelayMs
                               : (previousMs * 2 < kLongestRetryDelayMs ? previousMs * 2 : kLongestRetryDelayMs);
    }
    // Whether the current configuration makes an object of this path. Called under the builder
    // lock: it takes no lock (the poll lock least of all).
    typedef std::function<bool(const char* path)> tMadeByConfiguration;

    cSystemBuilder(const char* name, int numberOfParameters, UWORD cacheSize,
                   eConnectionTerminatedBehaviour behaviour, cConnectionTerminatedBehaviourDelegate* delegate);
    ~cSystemBuilder() override;

    // Run under the builder lock: an override takes no lock that ranks above it (the poll lock).
    virtual void EnterBusy();
    virtual void ExitBusy();

    // Any thread. Queues a copy whose two-way flag is bidirectional and, when
    // nothing was queued, starts it on the calling thread. False, with a trace,
    // for a path that does not fit its field or is empty; nothing is queued then.
    bool AddLinkCommandToList(const sParameterLinkingCommand& command, bool bidirectional);
    // Any thread; the syscall thread calls it when it stops.
    void AbortAllLinksAndExitbusy();
    // Any thread. The objects of these local names are gone: the commands naming them are given up
    // (failure callbacks run), the one being worked on once its find has been answered, and the found
    // handles are forgotten, since a handle let go may be given to another object.
    void DropLinksNaming(const std::unordered_set<std::string>& names);
    // Under the message-poll lock, as the local object of this name unregisters. An unlink still
    // queued for it has nothing left to undo (the object's delete list tells the other ends), so it
    // is given up without the "Can't find" report; makes are left alone: a rebuild's object of the
    // same name may take them. Forgotten once nothing is queued or waiting.
    void NoteObjectGone(const char* name);
    // A copy of the command being worked on, a default command when none.
    sParameterLinkingCommand GetHead();
    // Takes the builder lock: not to be called with the registry's queue lock held.
    void ReportCurrentLinkAsAnError();

    void EntrypointMessage(cJVNetMessage& message) override;
    // Syscall thread. Puts back the commands set aside whose retry time has come; the tick pass
    // passes the builder by while none is set aside.
    void ActionTick() override;
    void ConnectionTerminated(UWORD connectionId, bool flag) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    void ClearObjectCache(UWORD connectionId) override;
    bool TryCacheFind(const char* path, UWORD& connectionId, UWORD& handle) override;
    void AddObjectToCache(const char* path, UWORD connectionId, UWORD handle) override;

    void ObjectNotFound(const char* path, UWORD connectionId, UWORD handle, bool giveUp);

    // An end sought without success for this long gets its command given up.
    void SetRetryTimeLimit(ULONG milliseconds);
    ULONG GetRetryTimeLimit() const { return ULONG(mRetryTimeLimitMs.load()); }

    // Any thread. A link whose end the check says the configuration does not make is given up at its
    // first miss rather than retried; those waiting for such an end are given up now. Each part that
    // knows its own configuration (engine, surface, touch screen sharing the process's builder) sets
    // its check under its own owner key, answering "made" for every name it does not own: an end is
    // not made once any owner's check says so. Setting an owner's check again replaces it; an empty
    // check withdraws it. With no check every end is taken to be made in time. A check must not call
    // back into the builder.
    void SetMadeByConfiguration(const void* owner, tMadeByConfiguration check);
    // A maker's check over its families: false only for a name of this unit (no unit part before a
    // "/") that spells one of them, its number printed as "%02d" prints it, outside 1..mCount; true
    // for every other path, a null one too. Pure; takes no lock.
    static bool FamiliesMayMake(const sNumberedNameFamily* families, size_t count, const char* path);
    // The check of the unnamed owner.
    void SetMadeByConfiguration(tMadeByConfiguration check) { SetMadeByConfiguration(nullptr, std::move(check)); }

    // Commands set aside, waiting for a retry; queued, but not keeping the builder busy. Any thread.
    size_t GetNumberOfWaitingRetries() const { return mWaiting.load(); }
    // Any thread. A command is being worked on or is due to be: what a start may wait for. Commands
    // set aside for an object that has not come are not.
    bool HasLinksUnderWay() const { return mBusy.load() || ULONG(mQueued.load()) > mWaiting.load(); }

    // Counters and flag read without the lock, so that reports may show them from anywhere.
    ULONG GetRequested() const { return mRequested.load(); }
    ULONG GetMade() const { return mMade.load(); }
    UWORD GetQueued() const { return mQueued.load(); }
    // Busy while a command is being worked on; commands set aside for a retry do not count.
    bool IsBusy() const { return mBusy.load(); }

    // True while the calling thread holds the lock of any builder; for the lock-order checks.
    static bool LockHeldByThisThread();

private:
    // Holds the builder lock for a scope; see Unlock.
    class cLock
    {
    public:
        explicit cLock(cSystemBuilder& builder) : mBuilder(builder) { mBuilder.Lock(); }
        ~cLock() { mBuilder.Unlock(); }
        cLock(const cLock&) = delete;
        cLock& operator=(const cLock&) = delete;

    private:
        cSystemBuilder& mBuilder;
    };

    enum eSystemBuilderAction
    {
        SB_ACTION_NOTHING = 0,
        SB_ACTION_ERROR = 1,
        SB_ACTION_FIND_SOURCE = 2,
        SB_ACTION_STORE_SOURCE_FIND_DESTINATION = 3,
        SB_ACTION_FIND_DESTINATION = 4,
        SB_ACTION_STORE_DESTINATION_LINK = 5,
    };
    typedef std::chrono::steady_clock tClock;
    // A queued command and what the builder knows of its tries.
    struct sQueuedCommand
    {
        sParameterLinkingCommand mCommand;
        // Order of arrival: a command never overtakes an earlier one that names the same missing object.
        ULONG mSequence = 0;
        bool mReported = false;
        // Set while an end (mMissingPath) has gone unfound since mFirstFailure.
        bool mRetrying = false;
        std::string mMissingPath;
        tClock::time_point mFirstFailure;
        tClock::time_point mNextTry;
        ULONG mDelayMs = 0;
    };
    struct sTransition
    {
        eSystemBuilderState mNextState;
        int mAction;
    };
    static constexpr int kNumberOfStates = 3;
    static constexpr int kNumberOfEvents = 3;
    static const sTransition FSM[kNumberOfStates][kNumberOfEvents];

    void ProcessEvent(eSystemBuilderEvent event, UWORD connectionId, UWORD handle);
    void MakeLink();
    void RemoveLink();
    void SendLinkMessages(UWORD method);
    // Syscall thread, under the builder's lock: tells a receiver in this process that a link made
    // (or, linked false, took away) the sender on its parameter method.
    static void NoteSender(UWORD receiverConnection, UWORD receiverHandle, UWORD senderConnection,
                           UWORD senderHandle, UWORD method, bool linked);
    // One end's message: the object at (connection, handle) is to inform (informConnection,
    // informHandle) of its ownParameter, as that object's informedParameter.
    void SendLinkMessage(UWORD method, UWORD connection, UWORD handle, UWORD informConnection, UWORD informHandle,
                         UWORD informedParameter, UWORD ownParameter, bool sync);
    void FindSource(UWORD connectionId);
    void FindDestination(UWORD connectionId);
    void StoreSource(UWORD connectionId, UWORD handle);
    void StoreDestination(UWORD connectionId, UWORD handle);
    void NextLinkingCommand();
    void CompleteHead();
    void GiveUpHead();
    void StartHeadOrExitBusy();
    // The head's end was not found: set aside for a later try, or given up once its time is over.
    void RetryHeadLater(const char* path);
    // Sets aside, behind it, a head that names what an earlier command set aside is missing.
    bool ParkHeadBehindWaitingRetry();
    void SetAside(sQueuedCommand&& queued);
    typedef std::map<ULONG, sQueuedCommand> tWaitingRetries;
    // Takes a command out of those set aside, into taken when given; the next one.
    tWaitingRetries::iterator TakeOutOfWaiting(tWaitingRetries::iterator waiting, sQueuedCommand* taken = nullptr);
    void PutBackDueRetries();
    void GiveUpWaitingRetriesOfEndedUnits();
    // The configuration does not make this end: traced once per end.
    bool IsNotMade(const std::string& path);
    void GiveUpWaitingRetriesNotMade();
    // Gives up, with their failure callbacks, the commands set aside that which picks.
    void GiveUpWaitingRetries(const std::function<bool(const sQueuedCommand&)>& which);
    sParameterLinkingCommand& Head() { return mCommands.front().mCommand; }
    static bool CommandInvolvesHost(const sParameterLinkingCommand& command, const char* hostName);
    bool NamesAny(const sParameterLinkingCommand& command, const std::unordered_set<std::string>& names) const;
    bool CheckParamHeadForTerminatedUnit(UWORD connectionId);
    bool HeadInvolvesHost(const char* hostName) const;
    void Lock();
    // Runs the failure callbacks queued meanwhile once the lock is let go for the last time.
    void Unlock();
    // The head is given up: its callback, if any, is to run after the lock.
    void QueueFailureCallback(const sParameterLinkingCommand& command);
    static void CheckBeforeBuilderLock(const void* builder);

    cOwnedRecursiveMutex mLock{&CheckBeforeBuilderLock, this};
    int mLockDepth = 0;
    std::vector<sParameterLinkingCommand> mFailedCommands;
    eSystemBuilderState mState = SB_IDLE;
    std::list<sQueuedCommand> mCommands;
    // Set aside for a retry, by order of arrival; and the arrivals of those waiting for each missing
    // object, so that a command behind them is parked without a walk over all that wait.
    tWaitingRetries mWaitingRetries;
    std::unordered_map<std::string, std::set<ULONG>> mWaitingByMissingPath;
    // No waiting retry is due before this: the tick looks no further until then. It may be early
    // (the command due then was taken out meanwhile), never late.
    tClock::time_point mEarliestRetry = tClock::time_point::max();
    // Moved on while commands are set aside, so that the tick pass ticks the builder.
    std::atomic<ULONG> mRetryWake{0};
    ULONG mNextSequence = 0;
    UWORD mSourceConnectionId = 0xFFFF;
    UWORD mSourceHandle = 0xFFFF;
    UWORD mDestinationConnectionId = 0xFFFF;
    UWORD mDestinationHandle = 0xFFFF;
    eConnectionTerminatedBehaviour mBehaviour;
    cConnectionTerminatedBehaviourDelegate* mDelegate;
    std::vector<sTerminatedConnection> mTerminatedConnections;
    std::atomic<UWORD> mQueued{0};
    std::atomic<bool> mBusy{false};
    std::atomic<ULONG> mRequested{0};
    std::atomic<ULONG> mMade{0};

    std::atomic<ULONG> mRetryTimeLimitMs{kDefaultRetryTimeLimitMs};
    std::atomic<ULONG> mWaiting{0};
    // The owners' checks, in the order they were first set.
    std::vector<std::pair<const void*, tMadeByConfiguration>> mMadeByConfiguration;
    // Ends already reported as not made by the current configuration.
    std::unordered_set<std::string> mNotMadeReported;
    // The command being worked on names an object that has gone: given up at its next answer.
    bool mHeadGone = false;
    // Local objects gone while commands were queued: a removal naming one is no error.
    std::unordered_set<std::string> mGoneNames;
};

extern cSystemBuilder* gSystemBuilder;
