#pragma once

// The process's table of connections to other units: hands out connection IDs
// 1..70 (ID = slot + 1; 0 is this process, 0xFFFF none), opens connections on
// demand, takes in those the TCP server accepts, routes outgoing messages and
// tears connections down in an order that keeps the registry consistent. It
// owns the connection controllers and the lost-comms sender and receiver.
// One instance, created and deleted on the main thread and living there; its
// look-ups and sends are safe on any thread; every teardown runs on the main
// thread, from its queue.
// Locks, in nesting order: the message-poll lock, then the table lock
// (recursive), then a connection's own (its worker's field mutexes, then its
// transmit queue). The lost-comms lock and an attempt's lock are leaves:
// nothing else is taken while one is held, and the lost-comms controllers are
// called, and signal, only once it is released. No lock is held while a
// connection's thread is awaited or joined, and the table emits no signal
// under one. The system builder's lock comes after the table lock (a teardown
// on the main or a lost-comms thread reaches the builder), except on the
// syscall thread, whose builder sends link messages through the table under
// its own lock; both hold the message-poll lock first, which keeps them apart,
// and taking the table lock under the builder lock without it is traced as a
// broken lock rule.
// The order of all the message system's locks is written in RegistryRouter.h.
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/OwnedRecursiveMutex.h"
#include "JVNet/Core/Types.h"
#include "JVNet/QT/LostCommsSenderWorker.h"
#include "JVNet/QT/OutgoingConnectionAttempt.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QWaitCondition>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class cJVNetMessage;
class cConnectionThreadControllerBase;
class cClientConnectionThreadController;
class cConnectionOpener;
class cLostCommsSenderController;
class cLostCommsReceiverController;

class cNetworkConnection : public QObject, public cNetworkTransport
{
    Q_OBJECT

public:
    static constexpr UWORD kMaximumConnections = 70;

    // Creates the table on the main thread on first use; null after
    // AllowInstanceOf(false), or when the first call comes from another thread.
    static cNetworkConnection* Instance();
    static void AllowInstanceOf(bool allow);
    // Main thread only, without the message-poll lock: closes every connection
    // (without telling the registry), waits for their threads and deletes the table.
    static void DeleteInstance();

    // Main thread only. The period is the program's one second; only tests shorten it.
    void InitialiseLostComms(int periodMilliseconds = nLostComms::kPeriodMilliseconds);
    // Main thread only, without the message-poll lock: it waits for the calls to
    // the lost-comms controllers under way (so not from a slot of their
    // signals) and then for both lost-comms threads. The controllers are the
    // table's children while they live.
    void UninitialiseLostComms();

    // Any thread. 0xFFFF, an empty string or the null address when there is no such connection.
    UWORD GetConnectionIDFromHostName(const std::string& hostName);
    std::string GetHostNameFromConnectionID(UWORD connectionId);
    std::string GetHostStringFromConnectionID(UWORD connectionId);
    QHostAddress GetRemoteAddressFromHostName(const std::string& hostName);
    UBYTE GetNumberOfConnections();
    // The controller of that connection, read without the table lock.
    cConnectionThreadControllerBase* GetConnectionThreadFromConnectionID(UWORD connectionId);

    // Any thread. Each queues the message on the connection named by its
    // connection ID while holding the table lock; dropped when the slot is empty.
    void SendNetworkMessage(const cJVNetMessage& message) override;
    void SendNetworkDatagramMessage(const cJVNetMessage& message) override;
    // A utility payload over the UDP path of that connection.
    void SendNetworkDatagramMessage(const UBYTE* data, UWORD length, UWORD connectionId);
    // Blocks the calling thread while a connection is opened.
    UWORD NetworkFindConnection(const char* hostName) override;
    // Never waits: an attempt for a host without a connection runs on a
    // thread of its own, one per host, and its outcome is posted to the registry.
    UWORD NetworkRequestConnection(const char* hostName) override;
    std::string NetworkGetHostNameFromConnId(UWORD connectionId) override;
    // Under the table lock, then the connection's own; closed for an empty slot.
    ULONGLONG NetworkTransmitRoom(UWORD connectionId) override;
    // For the lock-order checks: whether the calling thread holds the table lock.
    bool TransportLockHeldByThisThread() const override { return mTableLock.HeldByThisThread(); }

    // Any thread (a find's attempt thread, or discovery's): opens a client connection and blocks the caller until the
    // attempt is over (up to the connect time-out), so it is best called
    // holding no lock; the ID, or 0xFFFF. Given a handle, the caller can abort
    // this attempt from any thread, and only this one.
    UWORD OutgoingRemoteConnection(std::string hostName, cOutgoingConnectionAttempt* attempt = nullptr);
    // Main thread, from the TCP server: adopts the accepted socket as a new connection.
    void IncomingRemoteConnection(qintptr descriptor);

    // Reserves the lowest free ID; 0xFFFF when all are in use.
    UWORD AcquireNextAvaiableConnectionID();
    // Frees a reservation; a controller in the slot is left alone.
    void ReleaseConnectionID(UWORD connectionId);
    // Stores a controller (or clears the slot with null) at index ID - 1. Refused
    // unless the slot is reserved exactly when a controller is stored, or when
    // it would drop a controller stored before.
    bool SetConnectionThreadAtIndex(cConnectionThreadControllerBase* controller, UWORD index);

    // Any thread: the teardown runs later on the main thread.
    void DisconnectConnectionID(UWORD connectionId);
    void DisconnectFromHost(std::string hostName);
    // On the lost-comms receiver thread, taking no lock: the connection is torn
    // down without farewell on the main thread, and LostComms follows.
    void LostCommsForConnectionID(UWORD connectionId);

    // From a UDP connection's thread.
    void UtilityMessageReceived(UBYTE* data, int length, UWORD connectionId);
    // The connection now has a UDP path: heartbeats start on it.
    void RegisterConnectionWithLostComms(UWORD connectionId);

signals:
    void LostComms(UWORD connectionId, std::string hostName);
    void ConnectionDisconnected(UWORD connectionId, std::string hostName, bool socketErrorReported,
                                QAbstractSocket::SocketError socketError);
    void NumberOfConnectionsChanged(UBYTE count);
    void UnitLowTTLWarning(UWORD connectionId, bool low);

public slots:
    // Main thread: a connection ended by itself; its teardown is queued.
    void ConnectionThreadHasDisconnected(UWORD connectionId);
    // Main thread, with no lock of the message system held: the registry hears
    // of the end and the slot is freed at once; the connection's thread ends
    // (with its farewell, unless lost) in the background.
    void DisconnectAtIndex(UWORD index, bool lostComms);

private:
    // What a teardown reports of the connection it ends.
    struct sEndedConnection
    {
        cConnectionThreadControllerBase* mController = nullptr;
        std::string mHostName;
        bool mSocketErrorReported = false;
        QAbstractSocket::SocketError mSocketError = QAbstractSocket::UnknownSocketError;
    };

    cNetworkConnection();
    ~cNetworkConnection() override;

    void Uninitialise();
    // Any thread: deletes a controller whose connection has been closed, waiting for its thread.
    static void DestroyController(cConnectionThreadControllerBase* controller);
    // Main thread: ends the controller's thread without waiting; deleted once its worker is gone.
    void RetireController(cConnectionThreadControllerBase* controller);
    void ControllerRetired(cConnectionThreadControllerBase* controller);
    // Waits for every retiring controller and deletes it.
    void WaitForRetiringControllers();
    // Tells the lost-comms receiver and then the sender that the connection is closed.
    void LostCommsConnectionClosed(UWORD connectionId);
    // The stored connection is watched from now on, greeted or not.
    void WatchWithLostComms(UWORD connectionId);
    // Any thread: queues the teardown of whatever the slot holds now.
    void RequestTeardown(UWORD index, bool lostComms);
    void TearDownIfCurrent(UWORD index, ULONG generation, bool lostComms);
    // The steps of DisconnectAtIndex; false when the slot is empty.
    bool TakeEndedConnection(UWORD index, bool lostComms, sEndedConnection& ended);
    UBYTE RemoveEndedConnection(UWORD index, cConnectionThreadControllerBase* controller, bool lostComms);
    // The steps of OutgoingRemoteConnection.
    cClientConnectionThreadController* StartClient(UWORD connectionId, const std::string& hostName);
    bool StoreClient(cClientConnectionThreadController* controller, UWORD connectionId);
    void DiscardClient(cClientConnectionThreadController* controller, UWORD connectionId, bool connected);
    // The table lock is held for this; the new count, for the caller to signal once the lock is released.
    UBYTE FreeSlot(UWORD index);

    // Before a thread first takes it: the builder lock may be held only under the message-poll lock.
    static void CheckBeforeTableLock(const void* table);
    cOwnedRecursiveMutex mTableLock{&CheckBeforeTableLock, this};
    cConnectionThreadControllerBase* mConnections[kMaximumConnections] = {};
    bool mReserved[kMaximumConnections] = {};
    UBYTE mNumberOfConnections = 0;
    // Counts the controllers stored in each slot, so that a queued teardown
    // never reaches a later connection in the same slot. Written under the table lock.
    std::atomic<ULONG> mSlotGeneration[kMaximumConnections] = {};

    // Calls the controllers that exist, with the lost-comms lock released.
    template <typename tCall>
    void CallLostComms(tCall call);

    QMutex mLostCommsLock;
    cLostCommsSenderController* mLostCommsSender = nullptr;
    cLostCommsReceiverController* mLostCommsReceiver = nullptr;
    // Calls to the controllers under way; they end before the controllers are deleted.
    int mLostCommsCallers = 0;
    QWaitCondition mLostCommsIdle;

    // Controllers out of the table whose threads are still ending; main thread only.
    std::vector<cConnectionThreadControllerBase*> mRetiring;

    // The attempts that finds asked for; closed before the table's teardown, with no lock held.
    std::unique_ptr<cConnectionOpener> mOpener;

    static std::atomic<cNetworkConnection*> mNetworkConnection;
    static QMutex mSingletonMutex;
    static bool mAllowInstanceOf;
    static QMutex mAllowInstanceMutex;
};

Q_DECLARE_METATYPE(std::string)

// What InitialiseSyscall is to call (through SetNetworkInitialiser) to bring up the table.
void NetworkConnectionInitialiser();

// The table the free functions use; set when the table is created, cleared when it is deleted.
void SetNetworkConnection(cNetworkConnection* table);
// Any thread; false, or 0, without a table.
bool DoesNetworkConnectionExist(const char* hostName);
UWORD NetworkGetNumberOfConnections();
