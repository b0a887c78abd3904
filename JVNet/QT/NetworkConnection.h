#pragma once

// The process's table of connections to other units: hands out connection IDs
// 1..70 (ID = slot + 1; 0 is this process, 0xFFFF none), opens connections on
// demand, takes in those the TCP server accepts, routes outgoing messages and
// tears connections down in an order that keeps the registry consistent. It
// owns the connection controllers and the lost-comms sender and receiver.
// One instance, created and deleted on the main thread and living there; its
// look-ups and sends are safe on any thread. Locks, in nesting order: the
// message-poll lock, the table lock (recursive), then the connection's own;
// the lost-comms lock and the pending lock are taken with no other after them.
// The order of all the message system's locks is written in RegistryRouter.h.
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/Types.h"
#include "JVNet/QT/LostCommsSenderWorker.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QMetaType>
#include <QMutex>
#include <QObject>

#include <atomic>
#include <mutex>
#include <string>

class cJVNetMessage;
class cConnectionThreadControllerBase;
class cClientConnectionThreadController;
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
    // Main thread only: closes every connection (without telling the registry) and deletes the table.
    static void DeleteInstance();

    // Main thread only. The period is the program's one second; only tests shorten it.
    void InitialiseLostComms(int periodMilliseconds = nLostComms::kPeriodMilliseconds);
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
    std::string NetworkGetHostNameFromConnId(UWORD connectionId) override;

    // Opens a client connection and blocks the calling thread (normally the
    // syscall thread) until the attempt is over; the ID, or 0xFFFF.
    UWORD OutgoingRemoteConnection(std::string hostName);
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
    // On the lost-comms receiver thread: tears the connection down at once, without farewell.
    void LostCommsForConnectionID(UWORD connectionId);

    // From a UDP connection's thread.
    void UtilityMessageReceived(UBYTE* data, int length, UWORD connectionId);
    // The connection now has a UDP path: the lost-comms threads start on it.
    void RegisterConnectionWithLostComms(UWORD connectionId);

    // The outgoing connection whose attempt is in progress; null clears it.
    void SetPendingClientConnectionThread(cClientConnectionThreadController* controller);
    void AbortPendingClientConnection();

signals:
    void LostComms(UWORD connectionId, std::string hostName);
    void ConnectionDisconnected(UWORD connectionId, std::string hostName, bool socketErrorReported,
                                QAbstractSocket::SocketError socketError);
    void CallDisconnectAtIndex(UWORD index, bool lostComms);
    void NumberOfConnectionsChanged(UBYTE count);
    void UnitLowTTLWarning(UWORD connectionId, bool low);
    void DisconnectAtIndexRightNow(UWORD index, bool lostComms);

public slots:
    // Main thread: a connection ended by itself; its teardown is queued.
    void ConnectionThreadHasDisconnected(UWORD connectionId);
    // Main thread (queued), or the lost-comms receiver thread for a lost peer.
    void DisconnectAtIndex(UWORD index, bool lostComms);

private:
    cNetworkConnection();
    ~cNetworkConnection() override;

    void Uninitialise();
    // Any thread: deletes a controller whose connection has been closed.
    static void DestroyController(cConnectionThreadControllerBase* controller);
    // Tells the lost-comms receiver and then the sender that the connection is closed.
    void LostCommsConnectionClosed(UWORD connectionId);
    // The table lock is held for these.
    void FreeSlot(UWORD index);

    std::recursive_mutex mTableLock;
    cConnectionThreadControllerBase* mConnections[kMaximumConnections] = {};
    bool mReserved[kMaximumConnections] = {};
    UBYTE mNumberOfConnections = 0;

    QMutex mLostCommsLock;
    cLostCommsSenderController* mLostCommsSender = nullptr;
    cLostCommsReceiverController* mLostCommsReceiver = nullptr;

    QMutex mPendingLock;
    cClientConnectionThreadController* mPendingClient = nullptr;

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
