/*
 * Holds the process's connections in 70 slots, the controller of connection ID n in slot n - 1,
 * and does look-ups, sending, opening and closing through them. Opening reserves an ID, stores the
 * controller in its slot and has lost comms watch it. Closing is posted to the table's thread
 * together with the slot's generation, so that a request meant for one connection cannot end its
 * successor. The table lock guards the slots and their count, and is released here before signals
 * are emitted or threads are waited for. Lost comms has a lock of its own and a count of the calls
 * under way.
 */
#include "JVNet/QT/NetworkConnection.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/ClientConnectionThreadController.h"
#include "JVNet/QT/ConnectionOpener.h"
#include "JVNet/QT/ConnectionThreadControllerBase.h"
#include "JVNet/QT/LostCommsReceiverController.h"
#include "JVNet/QT/LostCommsSenderController.h"
#include "JVNet/QT/ServerConnectionThreadController.h"
#include "JVNet/QT/UtilityPayload.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <vector>

// Both lost-comms threads index their records by ID - 1. With a larger table the sender would
// refuse the highest IDs as invalid, and those connections would get no heartbeats.
static_assert(cNetworkConnection::kMaximumConnections == nLostComms::kMaximumConnectionId,
              "the lost-comms threads keep one record per connection slot");

std::atomic<cNetworkConnection*> cNetworkConnection::mNetworkConnection{nullptr};
QMutex cNetworkConnection::mSingletonMutex;
// Instance looks at this before anything else, so once it is false even an existing table is no
// longer handed out.
bool cNetworkConnection::mAllowInstanceOf = true;
QMutex cNetworkConnection::mAllowInstanceMutex;

namespace
{
// What the free functions below use. DeleteInstance clears it before the teardown and
// mNetworkConnection only afterwards, so these functions stop finding the table while the threads
// being ended still get it from Instance.
std::atomic<cNetworkConnection*> gNetworkConnection{nullptr};

// The main thread is the application object's; without one there is none.
bool IsMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

// IDs count from 1: ID 70 is the last valid one and belongs to index 69.
bool IsValidConnectionId(UWORD connectionId)
{
    return connectionId >= 1 && connectionId <= cNetworkConnection::kMaximumConnections;
}
} // namespace

// Every operation that indexes the table refuses IDs and indexes outside it.
#define REFUSE_INVALID_CONNECTION_ID(connectionId, result)                                                    \
    do                                                                                                        \
    {                                                                                                         \
        if (!IsValidConnectionId(connectionId))                                                               \
        {                                                                                                     \
            DEBUG_ERR_TRACE("Invalid Connection ID %d", connectionId);                                        \
            return result;                                                                                    \
        }                                                                                                     \
    } while (false)

// For indexes, which count from 0: 69 passes and 70 is refused. Functions that return nothing
// leave the result argument empty, which makes the return a plain one.
#define REFUSE_INVALID_INDEX(index, result)                                                                   \
    do                                                                                                        \
    {                                                                                                         \
        if ((index) >= kMaximumConnections)                                                                   \
        {                                                                                                     \
            DEBUG_ERR_TRACE("Invalid Connection Index %d", index);                                            \
            return result;                                                                                    \
        }                                                                                                     \
    } while (false)

// Joining threads under the message-poll lock would stop every delivery while
// they end; the caller is told, and nothing is done.
#define REFUSE_UNDER_POLL_LOCK(result)                                                                        \
    do                                                                                                        \
    {                                                                                                         \
        if (SyscallMessagesPollLockHeldByThisThread())                                                        \
        {                                                                                                     \
            DEBUG_ERR_TRACE("Must not be called with the message-poll lock held");                            \
            return result;                                                                                    \
        }                                                                                                     \
    } while (false)

// ---------------------------------------------------------------- free functions

void NetworkConnectionInitialiser()
{
    cNetworkConnection::Instance();
}

// Switches the free functions and the network transport together; null detaches both.
void SetNetworkConnection(cNetworkConnection* table)
{
    gNetworkConnection.store(table);
    SetNetworkTransport(table);
}

bool DoesNetworkConnectionExist(const char* hostName)
{
    // Loaded once, so that the null check and the call use the same pointer even if the table is
    // detached in between.
    cNetworkConnection* table = gNetworkConnection.load();
    if (table == nullptr)
    {
        return false;
    }
    if (hostName == nullptr)
    {
        DEBUG_ERR_TRACE("No host name given");
        return false;
    }
    return table->GetConnectionIDFromHostName(hostName) != kNoConnection;
}

UWORD NetworkGetNumberOfConnections()
{
    cNetworkConnection* table = gNetworkConnection.load();
    return table != nullptr ? table->GetNumberOfConnections() : 0;
}

// ---------------------------------------------------------------- the instance

cNetworkConnection* cNetworkConnection::Instance()
{
    {
        QMutexLocker guard(&mAllowInstanceMutex);
        if (!mAllowInstanceOf)
        {
            DEBUG_ERR_TRACE("Network Connection access after destruction");
            return nullptr;
        }
    }
    // The usual case, an existing table, needs no singleton mutex.
    if (cNetworkConnection* instance = mNetworkConnection.load())
    {
        return instance;
    }
    QMutexLocker guard(&mSingletonMutex);
    // Asked again under the mutex: a thread that waited here while the main thread was creating
    // the table gets that table and not the error below.
    if (cNetworkConnection* instance = mNetworkConnection.load())
    {
        return instance;
    }
    if (!IsMainThread())
    {
        DEBUG_ERR_TRACE("Attempting to create instance on non-main thread");
        return nullptr;
    }
    cNetworkConnection* instance = new cNetworkConnection();
    // Stored only after the constructor has returned, because the look without the mutex above may
    // pick it up at once.
    mNetworkConnection.store(instance);
    SetNetworkConnection(instance);
    return instance;
}

void cNetworkConnection::AllowInstanceOf(bool allow)
{
    QMutexLocker guard(&mAllowInstanceMutex);
    mAllowInstanceOf = allow;
}

void cNetworkConnection::DeleteInstance()
{
    if (!IsMainThread())
    {
        DEBUG_ERR_TRACE("Attempting to delete instance on non-main thread");
        return;
    }
    REFUSE_UNDER_POLL_LOCK();
    // Attempts that finds started end first, joined with no lock held: none
    // may store a connection after the teardown, nor touch the table after it.
    if (cNetworkConnection* opening = mNetworkConnection.load())
    {
        opening->mOpener->Close();
    }
    cNetworkConnection* instance = nullptr;
    {
        QMutexLocker guard(&mSingletonMutex);
        instance = mNetworkConnection.load();
        if (instance == nullptr)
        {
            return;
        }
        // Only the free functions and the transport are cut off here. Instance must go on
        // answering until Uninitialise has returned, as the lost-comms sender asks it for the
        // table at every heartbeat.
        SetNetworkConnection(nullptr);
    }
    // Waits for every connection thread, so without the lock; only this thread deletes or creates the table.
    instance->Uninitialise();
    {
        QMutexLocker guard(&mSingletonMutex);
        // Cleared before the deletion, so that Instance cannot return a table that is going. A
        // later call on the main thread makes a new table unless AllowInstanceOf(false) has been
        // called.
        mNetworkConnection.store(nullptr);
    }
    delete instance;
}

// The rule holds for a thread without a builder lock, and for one that has the message-poll lock
// as well. It is broken by a builder lock alone.
void cNetworkConnection::CheckBeforeTableLock(const void*)
{
    // The builder on the syscall thread sends link messages through the table under its own lock,
    // a teardown reaches the builder under the table lock: only the poll lock keeps them apart.
    SyscallCheckLockRule(!cSystemBuilder::LockHeldByThisThread() || SyscallMessagesPollLockHeldByThisThread(),
                         "the connection-table lock is taken under a builder lock without the message-poll lock");
}

// The opener is given two functions, one that finds or opens the connection and one that posts the
// outcome. The first uses the table, which is why DeleteInstance closes the opener before it takes
// the table apart.
cNetworkConnection::cNetworkConnection()
    : QObject(nullptr),
      mOpener(std::make_unique<cConnectionOpener>(
          [this](const std::string& hostName, cOutgoingConnectionAttempt& handle)
          {
              const UWORD connectionId = GetConnectionIDFromHostName(hostName);
              return connectionId != kNoConnection ? connectionId : OutgoingRemoteConnection(hostName, &handle);
          },
          [](const std::string& hostName, UWORD connectionId)
          { PostNetworkConnectionOutcome(hostName.c_str(), connectionId); }))
{
    // Connections that turn out to cross threads queue their arguments by
    // the type names in the signatures.
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
}

cNetworkConnection::~cNetworkConnection() = default;

void cNetworkConnection::Uninitialise()
{
    // The lost-comms threads reach the table on their own; they stop first,
    // should the application not have stopped them.
    bool lostCommsRunning = false;
    {
        QMutexLocker guard(&mLostCommsLock);
        // Only noted under the lock, since UninitialiseLostComms takes the same lock itself.
        lostCommsRunning = mLostCommsSender != nullptr || mLostCommsReceiver != nullptr;
    }
    if (lostCommsRunning)
    {
        UninitialiseLostComms();
    }

    std::vector<cConnectionThreadControllerBase*> closing;
    std::vector<UBYTE> counts;
    {
        std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
        for (UWORD index = 0; index < kMaximumConnections; ++index)
        {
            if (cConnectionThreadControllerBase* controller = mConnections[index])
            {
                // Cut off before the thread is told to end, so that its disconnection does not ask
                // for a teardown of a slot emptied here.
                disconnect(controller, nullptr, this, nullptr);
                // The counts are kept for after the lock: with three connections the listeners are
                // told 2, 1 and 0.
                counts.push_back(FreeSlot(index));
                // All threads are told to quit before the first is waited for, so they end side by
                // side and the waits do not add up.
                controller->Quit();
                closing.push_back(controller);
            }
        }
    }
    for (const UBYTE count : counts)
    {
        emit NumberOfConnectionsChanged(count);
    }
    // Out of the table now: nobody else can reach them while their threads end.
    for (cConnectionThreadControllerBase* controller : closing)
    {
        controller->Wait();
        DestroyController(controller);
    }
    // Connections torn down earlier may still be ending. They left their slots then, so the loop
    // above did not meet them.
    WaitForRetiringControllers();
}

// ---------------------------------------------------------------- lost comms

void cNetworkConnection::InitialiseLostComms(int periodMilliseconds)
{
    if (!IsMainThread())
    {
        DEBUG_ERR_TRACE("Must be called on main thread");
        return;
    }
    {
        QMutexLocker guard(&mLostCommsLock);
        if (mLostCommsSender != nullptr || mLostCommsReceiver != nullptr)
        {
            DEBUG_ERR_TRACE("Inconsistent state");
            return;
        }
    }
    // Made outside the lock, as each starts its thread; only this thread stores them.
    auto* sender = new cLostCommsSenderController(periodMilliseconds);
    auto* receiver = new cLostCommsReceiverController(periodMilliseconds);
    // Makes the table the owner of both, though UninitialiseLostComms normally deletes them first.
    sender->setParent(this);
    receiver->setParent(this);
    // Direct, so the warning is passed on in the thread that emits it and does not wait for the
    // table's event loop.
    connect(receiver, &cLostCommsReceiverController::UnitLowTTLWarning, this, &cNetworkConnection::UnitLowTTLWarning,
            Qt::DirectConnection);
    // Both are stored under one hold of the lock, so that CallLostComms sees either none or the
    // pair.
    QMutexLocker guard(&mLostCommsLock);
    mLostCommsSender = sender;
    mLostCommsReceiver = receiver;
}

void cNetworkConnection::UninitialiseLostComms()
{
    if (!IsMainThread())
    {
        DEBUG_ERR_TRACE("Must be called on main thread");
        return;
    }
    REFUSE_UNDER_POLL_LOCK();
    cLostCommsSenderController* sender = nullptr;
    cLostCommsReceiverController* receiver = nullptr;
    {
        QMutexLocker guard(&mLostCommsLock);
        // One without the other is traced, but whatever is there is still taken out and deleted
        // below; deleting null does nothing.
        if ((mLostCommsReceiver == nullptr) != (mLostCommsSender == nullptr))
        {
            DEBUG_ERR_TRACE("Inconsistent state: %s,  %s",
                            mLostCommsReceiver != nullptr ? "Reciever Present" : "Reciever Null",
                            mLostCommsSender != nullptr ? "Sender Present" : "Sender Null");
        }
        sender = mLostCommsSender;
        receiver = mLostCommsReceiver;
        // Cleared before the wait, so that no new call can begin and the count of callers can only
        // fall. The wait gives up the lock while it sleeps, which lets the callers come back and
        // count themselves out.
        mLostCommsSender = nullptr;
        mLostCommsReceiver = nullptr;
        // Their signals go out with the lock released: the calls still under way end first.
        while (mLostCommsCallers != 0)
        {
            mLostCommsIdle.wait(&mLostCommsLock);
        }
    }
    // Deleted outside the lock: deleting waits for each thread, and both reach the table.
    delete receiver;
    delete sender;
}

// The controllers emit their signals here, so a slot connected directly may
// take the lost-comms lock, on any thread, without waiting for this caller.
template <typename tCall>
void cNetworkConnection::CallLostComms(tCall call)
{
    // Runs the call with both controllers but without the lock, and does nothing when lost comms
    // is not running. The call, or a slot it reaches directly, must not stop lost comms:
    // UninitialiseLostComms would wait for a count that cannot reach 0 before this call returns.
    cLostCommsSenderController* sender = nullptr;
    cLostCommsReceiverController* receiver = nullptr;
    {
        QMutexLocker guard(&mLostCommsLock);
        if (mLostCommsSender == nullptr && mLostCommsReceiver == nullptr)
        {
            return;
        }
        sender = mLostCommsSender;
        receiver = mLostCommsReceiver;
        // Counted under the same hold that copies the pointers. From here until the count is taken
        // back, UninitialiseLostComms waits and does not delete the controllers.
        ++mLostCommsCallers;
    }
    call(sender, receiver);
    QMutexLocker guard(&mLostCommsLock);
    if (--mLostCommsCallers == 0)
    {
        mLostCommsIdle.wakeAll();
    }
}

// May be called for a connection that never registered: the sender then only clears a flag that is
// already clear.
void cNetworkConnection::LostCommsConnectionClosed(UWORD connectionId)
{
    CallLostComms(
        [connectionId](cLostCommsSenderController* sender, cLostCommsReceiverController* receiver)
        {
            if (receiver != nullptr)
            {
                receiver->ConnectionClosed(connectionId);
            }
            if (sender != nullptr)
            {
                sender->ConnectionClosed(connectionId);
            }
        });
}

// Starts the heartbeats to the peer, which WatchWithLostComms does not. The sender traces a second
// registration without a close in between and ignores it.
void cNetworkConnection::RegisterConnectionWithLostComms(UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, );
    CallLostComms(
        [connectionId](cLostCommsSenderController* sender, cLostCommsReceiverController* receiver)
        {
            if (sender != nullptr)
            {
                sender->NewUDPConnection(connectionId);
            }
            // Watched since it was stored, unless lost comms started later.
            if (receiver != nullptr)
            {
                receiver->WatchConnection(connectionId);
            }
        });
}

// Only the receiver is told. The countdown begins at once, while heartbeats of our own wait until
// RegisterConnectionWithLostComms says that there is a UDP path.
void cNetworkConnection::WatchWithLostComms(UWORD connectionId)
{
    // A peer that never greets, or never heartbeats, must not hold its slot for ever.
    CallLostComms(
        [connectionId](cLostCommsSenderController*, cLostCommsReceiverController* receiver)
        {
            if (receiver != nullptr)
            {
                receiver->WatchConnection(connectionId);
            }
        });
}

void cNetworkConnection::UtilityMessageReceived(UBYTE* data, int length, UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, );
    if (data == nullptr || length <= 0)
    {
        DEBUG_ERR_TRACE("Empty Util Message Received, ConnectionId %d", connectionId);
        return;
    }
    // Only the first byte is looked at, so a longer message that begins with the heartbeat byte
    // also renews the connection.
    if (data[0] != nUtilityPayload::kHeartbeat)
    {
        DEBUG_ERR_TRACE("Unknown Util Message Received Byte[0] %d", data[0]);
        return;
    }
    CallLostComms(
        [connectionId](cLostCommsSenderController*, cLostCommsReceiverController* receiver)
        {
            if (receiver != nullptr)
            {
                receiver->ReceivedMessage(connectionId);
            }
        });
}

// Returns without ending anything: the teardown is posted to the table's thread. Neither the table
// lock nor the message-poll lock is taken on the way.
void cNetworkConnection::LostCommsForConnectionID(UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, );
    RequestTeardown(static_cast<UWORD>(connectionId - 1), true);
}

// ---------------------------------------------------------------- look-ups

UWORD cNetworkConnection::GetConnectionIDFromHostName(const std::string& hostName)
{
    std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
    for (UWORD index = 0; index < kMaximumConnections; ++index)
    {
        // A slot that is merely reserved has no controller and is passed over, so an outgoing
        // attempt still under way is not found by its host name.
        if (mConnections[index] != nullptr && mConnections[index]->GetHostName() == hostName)
        {
            return static_cast<UWORD>(index + 1);
        }
    }
    return kNoConnection;
}

std::string cNetworkConnection::GetHostNameFromConnectionID(UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, std::string());
    std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
    cConnectionThreadControllerBase* controller = mConnections[connectionId - 1];
    // Copied while the lock is held, because the controller may leave the table and be deleted
    // once it is released.
    return controller != nullptr ? std::string(controller->GetHostName()) : std::string();
}

std::string cNetworkConnection::GetHostStringFromConnectionID(UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, std::string());
    std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
    cConnectionThreadControllerBase* controller = mConnections[connectionId - 1];
    return controller != nullptr ? std::string(controller->GetHostDescription()) : std::string();
}

QHostAddress cNetworkConnection::GetRemoteAddressFromHostName(const std::string& hostName)
{
    // Held over both the search and the read, so that the slot cannot be emptied in between.
    // GetConnectionIDFromHostName takes the lock a second time, which works because it is
    // recursive.
    std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
    const UWORD connectionId = GetConnectionIDFromHostName(hostName);
    if (connectionId == kNoConnection)
    {
        return QHostAddress();
    }
    return mConnections[connectionId - 1]->GetRemoteAddress();
}

UBYTE cNetworkConnection::GetNumberOfConnections()
{
    std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
    return mNumberOfConnections;
}

cConnectionThreadControllerBase* cNetworkConnection::GetConnectionThreadFromConnectionID(UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, nullptr);
    // Only the read of the slot is guarded; using the controller is the caller's risk.
    std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
    return mConnections[connectionId - 1];
}

ULONGLONG cNetworkConnection::NetworkTransmitRoom(UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, kConnectionClosed);
    std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
    cConnectionThreadControllerBase* const controller = mConnections[connectionId - 1];
    // An empty slot gives the same answer as an invalid ID, so a caller has one value to test for.
    return controller != nullptr ? controller->GetTransmitRoom() : kConnectionClosed;
}

std::string cNetworkConnection::NetworkGetHostNameFromConnId(UWORD connectionId)
{
    return GetHostNameFromConnectionID(connectionId);
}

// ---------------------------------------------------------------- sending

void cNetworkConnection::SendNetworkMessage(const cJVNetMessage& message)
{
    REFUSE_INVALID_CONNECTION_ID(message.mConnectionId, );
    std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
    // A message for an empty slot is dropped without a trace. The lock stays held during the
    // hand-over, so a teardown cannot take the controller out meanwhile.
    if (cConnectionThreadControllerBase* controller = mConnections[message.mConnectionId - 1])
    {
        controller->SendNetworkMessage(message);
    }
}

void cNetworkConnection::SendNetworkDatagramMessage(const cJVNetMessage& message)
{
    REFUSE_INVALID_CONNECTION_ID(message.mConnectionId, );
    std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
    if (cConnectionThreadControllerBase* controller = mConnections[message.mConnectionId - 1])
    {
        controller->SendNetworkDatagramMessage(message);
    }
}

// Takes bare bytes in place of a message; the lost-comms sender sends its heartbeats through here.
void cNetworkConnection::SendNetworkDatagramMessage(const UBYTE* data, UWORD length, UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, );
    std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
    if (cConnectionThreadControllerBase* controller = mConnections[connectionId - 1])
    {
        controller->SendNetworkDatagramMessage(data, length);
    }
}

// Answers at once for a host that is connected. Otherwise it opens a connection and blocks until
// the attempt has ended; NetworkRequestConnection is the one that does not wait.
UWORD cNetworkConnection::NetworkFindConnection(const char* hostName)
{
    if (hostName == nullptr)
    {
        DEBUG_ERR_TRACE("No host name given");
        return kNoConnection;
    }
    const UWORD connectionId = GetConnectionIDFromHostName(hostName);
    return connectionId != kNoConnection ? connectionId : OutgoingRemoteConnection(hostName);
}

// An ID comes back only for a connection that exists already. Otherwise the result is
// kNoConnection even when the request was accepted, and the outcome is posted later.
UWORD cNetworkConnection::NetworkRequestConnection(const char* hostName)
{
    if (hostName == nullptr)
    {
        DEBUG_ERR_TRACE("No host name given");
        return kNoConnection;
    }
    const UWORD connectionId = GetConnectionIDFromHostName(hostName);
    if (connectionId != kNoConnection)
    {
        return connectionId;
    }
    // The attempt looks for the host's connection again before it opens one:
    // one may have been made since.
    if (mOpener->Request(hostName) == cConnectionOpener::REFUSED)
    {
        // A refused request never becomes an attempt, so its failure is posted here.
        PostNetworkConnectionOutcome(hostName, kNoConnection);
    }
    return kNoConnection;
}

// ---------------------------------------------------------------- slots

UWORD cNetworkConnection::AcquireNextAvaiableConnectionID()
{
    UWORD connectionId = kNoConnection;
    UBYTE count = 0;
    {
        std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
        // The lowest free ID is taken, so IDs are used again soon: with 1, 2 and 4 reserved the
        // next one is 3 and the count becomes 4. This early reuse is why each slot has a
        // generation.
        for (UWORD index = 0; index < kMaximumConnections && connectionId == kNoConnection; ++index)
        {
            if (!mReserved[index])
            {
                // The reservation is kept apart from the controller, so that a connect can take
                // its time without the lock while nobody else gets the ID.
                mReserved[index] = true;
                count = ++mNumberOfConnections;
                connectionId = static_cast<UWORD>(index + 1);
            }
        }
    }
    if (connectionId == kNoConnection)
    {
        DEBUG_ERR_TRACE("All availible connections are in use");
        return kNoConnection;
    }
    emit NumberOfConnectionsChanged(count);
    return connectionId;
}

void cNetworkConnection::ReleaseConnectionID(UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, );
    UBYTE count = 0;
    {
        std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
        // A second release must not count the slot twice.
        if (!mReserved[connectionId - 1])
        {
            return;
        }
        mReserved[connectionId - 1] = false;
        count = --mNumberOfConnections;
    }
    emit NumberOfConnectionsChanged(count);
}

// A controller is accepted only by a reserved slot, and null only by a slot whose reservation is
// gone. Storing the controller that is already there succeeds and changes nothing.
bool cNetworkConnection::SetConnectionThreadAtIndex(cConnectionThreadControllerBase* controller, UWORD index)
{
    REFUSE_INVALID_INDEX(index, false);
    std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
    // Storing over a controller would lose it and its thread.
    if (mReserved[index] != (controller != nullptr) ||
        (controller != nullptr && mConnections[index] != nullptr && mConnections[index] != controller))
    {
        DEBUG_ERR_TRACE("Inconsistent state");
        return false;
    }
    if (controller != nullptr && mConnections[index] != controller)
    {
        // Makes teardowns requested for the slot's earlier connection out of date: one posted at
        // generation 4 finds 5 here and does nothing.
        ++mSlotGeneration[index];
    }
    mConnections[index] = controller;
    return true;
}

// The caller holds the table lock. The count falls only if the slot was reserved, and is returned
// so that the caller can emit it after releasing the lock.
UBYTE cNetworkConnection::FreeSlot(UWORD index)
{
    mConnections[index] = nullptr;
    if (mReserved[index])
    {
        mReserved[index] = false;
        --mNumberOfConnections;
    }
    return mNumberOfConnections;
}

void cNetworkConnection::DestroyController(cConnectionThreadControllerBase* controller)
{
    if (controller->thread() == QThread::currentThread())
    {
        delete controller;
        return;
    }
    // The connection ends here and now; the controller object itself is its
    // own thread's to delete, and Qt may be delivering to it there.
    controller->Quit();
    // On this path the thread has ended when the function returns, although the object lives on
    // until the event loop of its own thread deletes it.
    controller->Wait();
    controller->deleteLater();
}

void cNetworkConnection::RetireController(cConnectionThreadControllerBase* controller)
{
    // Connected before the thread is told to quit, or a thread that ends quickly could be gone
    // before anyone listens. The table is the context of the lambda, so it runs on the table's
    // thread, where mRetiring is filled.
    connect(controller, &cConnectionThreadControllerBase::ConnectionThreadGone, this,
            [this, controller] { ControllerRetired(controller); });
    // On false there is no signal to wait for, so the connection just made is undone and the
    // controller destroyed on the spot.
    if (!controller->QuitWithoutWaiting())
    {
        disconnect(controller, nullptr, this, nullptr);
        DestroyController(controller);
        return;
    }
    mRetiring.push_back(controller);
}

void cNetworkConnection::ControllerRetired(cConnectionThreadControllerBase* controller)
{
    const auto found = std::find(mRetiring.begin(), mRetiring.end(), controller);
    // A controller that is no longer listed belongs to WaitForRetiringControllers, and must not be
    // deleted a second time.
    if (found == mRetiring.end())
    {
        return;
    }
    mRetiring.erase(found);
    // Not from inside its own signal; its thread is ending, so the deletion waits only for that.
    controller->deleteLater();
}

void cNetworkConnection::WaitForRetiringControllers()
{
    std::vector<cConnectionThreadControllerBase*> retiring;
    // Leaves the member empty before the first wait, so that a late ControllerRetired finds
    // nothing to delete.
    retiring.swap(mRetiring);
    for (cConnectionThreadControllerBase* controller : retiring)
    {
        disconnect(controller, nullptr, this, nullptr);
        // These were asked to quit when they were retired, so they are first given the time to
        // finish.
        controller->Wait();
        DestroyController(controller);
    }
}

// ---------------------------------------------------------------- opening

UWORD cNetworkConnection::OutgoingRemoteConnection(std::string hostName, cOutgoingConnectionAttempt* attempt)
{
    // A connect waits up to its time-out: under the poll lock it would stop every delivery.
    REFUSE_UNDER_POLL_LOCK(kNoConnection);
    // Reserved before a thread is started, so a full table costs no connection attempt.
    const UWORD connectionId = AcquireNextAvaiableConnectionID();
    if (connectionId == kNoConnection)
    {
        DEBUG_DIAGNOSTIC_TRACE("Outgoing Remote Connection rejected: \"%s\"", hostName.c_str());
        return kNoConnection;
    }
    DEBUG_DIAGNOSTIC_TRACE("Outgoing Remote Connection: %d - \"%s\"", connectionId, hostName.c_str());

    cClientConnectionThreadController* controller = StartClient(connectionId, hostName);
    // Without a handle of the caller's the attempt ends only by itself.
    cOutgoingConnectionAttempt ownAttempt;
    cOutgoingConnectionAttempt& handle = attempt != nullptr ? *attempt : ownAttempt;
    // While attached, the attempt can be ended through the handle from outside this waiting
    // thread. It is detached right after the wait, because the controller may be moved or deleted
    // below.
    handle.Attach(controller);
    controller->WaitForSocketAttemptingConnection();
    handle.Detach();

    const bool connected = controller->IsSocketConnected();
    if (connected && StoreClient(controller, connectionId))
    {
        // Watched only once it is stored: a loss reported for the ID then finds the connection it
        // has to tear down.
        WatchWithLostComms(connectionId);
        return connectionId;
    }
    if (!connected)
    {
        DEBUG_DIAGNOSTIC_TRACE("Unsuccessful Connection: %d, Code: %d, Resolved: %s - \"%s\"", connectionId,
                               controller->GetSocketErrorValue(), controller->DidHostNameResolve() ? "True" : "False",
                               hostName.c_str());
    }
    DiscardClient(controller, connectionId, connected);
    return kNoConnection;
}

cClientConnectionThreadController* cNetworkConnection::StartClient(UWORD connectionId, const std::string& hostName)
{
    cClientConnectionThreadController* controller = new cClientConnectionThreadController(connectionId, hostName);
    // Connected before the start, so that a disconnection right at the beginning is not missed.
    connect(controller, &cConnectionThreadControllerBase::ConnectionThreadDisconnected, this,
            &cNetworkConnection::ConnectionThreadHasDisconnected);
    controller->Start();
    return controller;
}

bool cNetworkConnection::StoreClient(cClientConnectionThreadController* controller, UWORD connectionId)
{
    // Moved and stored under one hold of the lock, so that a disconnection
    // reported meanwhile reaches the main thread only once the slot holds it.
    std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
    if (QCoreApplication* application = QCoreApplication::instance())
    {
        // An object can be moved only from the thread it lives on, and this controller was made on
        // the present one. From here it belongs to the main thread, which runs the teardowns.
        controller->moveToThread(application->thread());
    }
    return SetConnectionThreadAtIndex(controller, static_cast<UWORD>(connectionId - 1));
}

void cNetworkConnection::DiscardClient(cClientConnectionThreadController* controller, UWORD connectionId,
                                       bool connected)
{
    // First, so that the ending of this controller does not ask for a teardown of its slot.
    disconnect(controller, nullptr, this, nullptr);
    // Registration is switched off before lost comms hears of the end. One made afterwards would
    // leave the ID active in the sender with no connection behind it.
    controller->DontRegisterForLostComms();
    LostCommsConnectionClosed(connectionId);
    // A reservation taken from under the attempt (only if storing failed) is no longer this attempt's.
    if (!connected)
    {
        UBYTE count = 0;
        {
            std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
            // Gives back the reservation of a failed attempt. No controller was stored, so the
            // generation stays as it is.
            count = FreeSlot(static_cast<UWORD>(connectionId - 1));
        }
        emit NumberOfConnectionsChanged(count);
    }
    DestroyController(controller);
}

void cNetworkConnection::IncomingRemoteConnection(qintptr descriptor)
{
    DEBUG_DIAGNOSTIC_TRACE("Incoming Remote Connection");
    const UWORD connectionId = AcquireNextAvaiableConnectionID();
    if (connectionId == kNoConnection)
    {
        // Nobody adopts the accepted socket; closing it tells the peer at once.
        ::close(static_cast<int>(descriptor));
        return;
    }
    cServerConnectionThreadController* controller = new cServerConnectionThreadController(connectionId, descriptor);
    connect(controller, &cConnectionThreadControllerBase::ConnectionThreadDisconnected, this,
            &cNetworkConnection::ConnectionThreadHasDisconnected);
    // Stored before its thread starts: the peer's first message may be read and answered at once,
    // and an answer sent while the slot is still empty would be dropped.
    if (!SetConnectionThreadAtIndex(controller, static_cast<UWORD>(connectionId - 1)))
    {
        disconnect(controller, nullptr, this, nullptr);
        DestroyController(controller);
        // Never adopted by a thread that would close it.
        ::close(static_cast<int>(descriptor));
        return;
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr && controller->thread() != application->thread())
    {
        // Needed only when the socket was accepted on another thread. It happens before the start,
        // so the controller is already at home on the main thread when its own thread begins to
        // work.
        controller->moveToThread(application->thread());
    }
    controller->Start();
    WatchWithLostComms(connectionId);
}

// ---------------------------------------------------------------- closing

void cNetworkConnection::ConnectionThreadHasDisconnected(UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, );
    {
        std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
        cConnectionThreadControllerBase* controller = mConnections[connectionId - 1];
        if (controller == nullptr)
        {
            return;
        }
        // One report is enough: later signals of this controller no longer reach the table.
        disconnect(controller, nullptr, this, nullptr);
    }
    RequestTeardown(static_cast<UWORD>(connectionId - 1), false);
}

void cNetworkConnection::RequestTeardown(UWORD index, bool lostComms)
{
    // Read when the request is made, not when it runs. Suppose a socket error and lost comms both
    // ask for slot 3 at generation 7: the first teardown empties it, and the second finds it empty
    // or, if a new connection has raised it to 8, leaves that one alone.
    const ULONG generation = mSlotGeneration[index].load();
    QMetaObject::invokeMethod(
        this, [this, index, generation, lostComms] { TearDownIfCurrent(index, generation, lostComms); },
        Qt::QueuedConnection);
}

void cNetworkConnection::TearDownIfCurrent(UWORD index, ULONG generation, bool lostComms)
{
    // A later connection in the slot is not the one this teardown was asked for.
    if (mSlotGeneration[index].load() == generation)
    {
        DisconnectAtIndex(index, lostComms);
    }
}

void cNetworkConnection::DisconnectAtIndex(UWORD index, bool lostComms)
{
    REFUSE_INVALID_INDEX(index, );
    if (QThread::currentThread() != thread())
    {
        // The controllers live on the table's thread, and so do the teardowns.
        RequestTeardown(index, lostComms);
        return;
    }
    const UWORD connectionId = static_cast<UWORD>(index + 1);
    // Told before the slot is freed. The sender's requests are queued in order, so the close is
    // handled ahead of a registration by the next connection with this ID; the other way round it
    // would silence that connection.
    LostCommsConnectionClosed(connectionId);
    sEndedConnection ended;
    if (!TakeEndedConnection(index, lostComms, ended))
    {
        return;
    }
    // Emitted while the slot is still taken, so a directly connected listener can look up the
    // connection by its ID, and the ID cannot yet mean another one.
    emit ConnectionDisconnected(connectionId, ended.mHostName, ended.mSocketErrorReported, ended.mSocketError);
    const UBYTE count = RemoveEndedConnection(index, ended.mController, lostComms);
    emit NumberOfConnectionsChanged(count);
    // No lock is held while the connection says its farewell: up to 30 s to a peer that does not read.
    RetireController(ended.mController);
    if (lostComms)
    {
        // Emitted last, when the ID may already be in use again, so it carries the name copied
        // before the slot was freed.
        emit LostComms(connectionId, ended.mHostName);
    }
}

bool cNetworkConnection::TakeEndedConnection(UWORD index, bool lostComms, sEndedConnection& ended)
{
    // Copies under one hold of the lock what the signals will need, and leaves the controller in
    // its slot; RemoveEndedConnection takes it out later.
    std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
    cConnectionThreadControllerBase* controller = mConnections[index];
    if (controller == nullptr)
    {
        // An earlier teardown has dealt with this connection, so the repeated request ends here
        // without emitting a signal.
        return false;
    }
    // The peer cannot hear a farewell: the socket is closed at once.
    if (lostComms)
    {
        controller->SetHasLostComms(true);
    }
    disconnect(controller, nullptr, this, nullptr);
    ended.mController = controller;
    ended.mHostName = controller->GetHostName();
    ended.mSocketErrorReported = controller->WasSocketErrorReported();
    ended.mSocketError = controller->GetSocketError();
    return true;
}

UBYTE cNetworkConnection::RemoveEndedConnection(UWORD index, cConnectionThreadControllerBase* controller,
                                                bool lostComms)
{
    // No message is delivered while the registry hears of the end and the slot is freed.
    cSyscallMessagesPollLocker pollGuard;
    // Must be the inner lock. A thread that holds the message-poll lock may send through the
    // table, so waiting for the poll lock with the table lock held could block both.
    std::lock_guard<cOwnedRecursiveMutex> tableGuard(mTableLock);
    if (gRegistryRouter != nullptr)
    {
        // The registry is told while the controller is still stored, so the ID cannot be reserved
        // for a new connection before the registry has let go of the old one.
        gRegistryRouter->ConnectionTerminated(static_cast<UWORD>(index + 1), lostComms);
    }
    // Only teardowns, all on this thread, empty a stored slot.
    if (mConnections[index] == controller)
    {
        return FreeSlot(index);
    }
    // The slot holds something else, so it is left untouched and the present count is reported.
    return mNumberOfConnections;
}

// Only asks for the end: the connection is still in the table when this returns, and goes when the
// table's thread comes to the request.
void cNetworkConnection::DisconnectConnectionID(UWORD connectionId)
{
    if (!IsValidConnectionId(connectionId))
    {
        DEBUG_ERR_TRACE("Invalid Connection ID");
        return;
    }
    RequestTeardown(static_cast<UWORD>(connectionId - 1), false);
}

// The name has to match the stored one exactly, since the look-up compares the strings as they
// are. Only the first slot with that name is closed.
void cNetworkConnection::DisconnectFromHost(std::string hostName)
{
    const UWORD connectionId = GetConnectionIDFromHostName(hostName);
    if (connectionId == kNoConnection)
    {
        DEBUG_ERR_TRACE("Cannot find connection for host: %s", hostName.c_str());
        return;
    }
    DisconnectConnectionID(connectionId);
}
