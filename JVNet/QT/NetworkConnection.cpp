#include "JVNet/QT/NetworkConnection.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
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

#include <vector>

static_assert(cNetworkConnection::kMaximumConnections == nLostComms::kMaximumConnectionId,
              "the lost-comms threads keep one record per connection slot");

std::atomic<cNetworkConnection*> cNetworkConnection::mNetworkConnection{nullptr};
QMutex cNetworkConnection::mSingletonMutex;
bool cNetworkConnection::mAllowInstanceOf = true;
QMutex cNetworkConnection::mAllowInstanceMutex;

namespace
{
std::atomic<cNetworkConnection*> gNetworkConnection{nullptr};

// The main thread is the application object's; without one there is none.
bool IsMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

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

#define REFUSE_INVALID_INDEX(index, result)                                                                   \
    do                                                                                                        \
    {                                                                                                         \
        if ((index) >= kMaximumConnections)                                                                   \
        {                                                                                                     \
            DEBUG_ERR_TRACE("Invalid Connection Index %d", index);                                            \
            return result;                                                                                    \
        }                                                                                                     \
    } while (false)

// ---------------------------------------------------------------- free functions

void NetworkConnectionInitialiser()
{
    cNetworkConnection::Instance();
}

void SetNetworkConnection(cNetworkConnection* table)
{
    gNetworkConnection.store(table);
    SetNetworkTransport(table);
}

bool DoesNetworkConnectionExist(const char* hostName)
{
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
    if (cNetworkConnection* instance = mNetworkConnection.load())
    {
        return instance;
    }
    QMutexLocker guard(&mSingletonMutex);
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
        if (instance != nullptr)
        {
            SetNetworkConnection(nullptr);
            instance->Uninitialise();
            mNetworkConnection.store(nullptr);
        }
    }
    delete instance;
}

cNetworkConnection::cNetworkConnection()
    : QObject(nullptr),
      mOpener(std::make_unique<cConnectionOpener>(
          [this](const std::string& hostName) { return NetworkFindConnection(hostName.c_str()); },
          [](const std::string& hostName, UWORD connectionId)
          { PostNetworkConnectionOutcome(hostName.c_str(), connectionId); }))
{
    // Connections that turn out to cross threads queue their arguments by
    // the type names in the signatures.
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    // A lost peer is torn down at once on the thread that found it; a
    // connection that ended by itself later, from the main thread's queue.
    connect(this, &cNetworkConnection::DisconnectAtIndexRightNow, this, &cNetworkConnection::DisconnectAtIndex,
            Qt::DirectConnection);
    connect(this, &cNetworkConnection::CallDisconnectAtIndex, this, &cNetworkConnection::DisconnectAtIndex,
            Qt::QueuedConnection);
}

cNetworkConnection::~cNetworkConnection() = default;

void cNetworkConnection::Uninitialise()
{
    // The lost-comms threads reach the table on their own; they stop first,
    // should the application not have stopped them.
    bool lostCommsRunning = false;
    {
        QMutexLocker guard(&mLostCommsLock);
        lostCommsRunning = mLostCommsSender != nullptr || mLostCommsReceiver != nullptr;
    }
    if (lostCommsRunning)
    {
        UninitialiseLostComms();
    }

    std::vector<cConnectionThreadControllerBase*> closing;
    {
        std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
        for (UWORD index = 0; index < kMaximumConnections; ++index)
        {
            if (cConnectionThreadControllerBase* controller = mConnections[index])
            {
                disconnect(controller, nullptr, this, nullptr);
                FreeSlot(index);
                controller->Quit();
                closing.push_back(controller);
            }
        }
    }
    // Out of the table now: nobody else can reach them while their threads end.
    for (cConnectionThreadControllerBase* controller : closing)
    {
        controller->Wait();
        DestroyController(controller);
    }
}

// ---------------------------------------------------------------- lost comms

void cNetworkConnection::InitialiseLostComms(int periodMilliseconds)
{
    if (!IsMainThread())
    {
        DEBUG_ERR_TRACE("Must be called on main thread");
        return;
    }
    QMutexLocker guard(&mLostCommsLock);
    if (mLostCommsSender != nullptr || mLostCommsReceiver != nullptr)
    {
        DEBUG_ERR_TRACE("Inconsistent state");
        return;
    }
    mLostCommsSender = new cLostCommsSenderController(periodMilliseconds);
    mLostCommsReceiver = new cLostCommsReceiverController(periodMilliseconds);
    connect(mLostCommsReceiver, &cLostCommsReceiverController::UnitLowTTLWarning, this,
            &cNetworkConnection::UnitLowTTLWarning, Qt::DirectConnection);
}

void cNetworkConnection::UninitialiseLostComms()
{
    if (!IsMainThread())
    {
        DEBUG_ERR_TRACE("Must be called on main thread");
        return;
    }
    cLostCommsSenderController* sender = nullptr;
    cLostCommsReceiverController* receiver = nullptr;
    {
        QMutexLocker guard(&mLostCommsLock);
        if ((mLostCommsReceiver == nullptr) != (mLostCommsSender == nullptr))
        {
            DEBUG_ERR_TRACE("Inconsistent state: %s,  %s",
                            mLostCommsReceiver != nullptr ? "Reciever Present" : "Reciever Null",
                            mLostCommsSender != nullptr ? "Sender Present" : "Sender Null");
        }
        sender = mLostCommsSender;
        receiver = mLostCommsReceiver;
        mLostCommsSender = nullptr;
        mLostCommsReceiver = nullptr;
    }
    // Deleted outside the lock: a loss being torn down on the receiver thread
    // takes the lock to close the connection, and deleting waits for that thread.
    delete receiver;
    delete sender;
}

void cNetworkConnection::LostCommsConnectionClosed(UWORD connectionId)
{
    QMutexLocker guard(&mLostCommsLock);
    if (mLostCommsReceiver != nullptr)
    {
        mLostCommsReceiver->ConnectionClosed(connectionId);
    }
    if (mLostCommsSender != nullptr)
    {
        mLostCommsSender->ConnectionClosed(connectionId);
    }
}

void cNetworkConnection::RegisterConnectionWithLostComms(UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, );
    QMutexLocker guard(&mLostCommsLock);
    if (mLostCommsSender != nullptr)
    {
        mLostCommsSender->NewUDPConnection(connectionId);
    }
    if (mLostCommsReceiver != nullptr)
    {
        mLostCommsReceiver->NewUDPConnection(connectionId);
    }
}

void cNetworkConnection::UtilityMessageReceived(UBYTE* data, int length, UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, );
    if (data == nullptr || length <= 0)
    {
        DEBUG_ERR_TRACE("Empty Util Message Received, ConnectionId %d", connectionId);
        return;
    }
    if (data[0] != nUtilityPayload::kHeartbeat)
    {
        DEBUG_ERR_TRACE("Unknown Util Message Received Byte[0] %d", data[0]);
        return;
    }
    QMutexLocker guard(&mLostCommsLock);
    if (mLostCommsReceiver != nullptr)
    {
        mLostCommsReceiver->ReceivedMessage(connectionId);
    }
}

void cNetworkConnection::LostCommsForConnectionID(UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, );
    cSyscallMessagesPollLocker pollGuard;
    std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
    cConnectionThreadControllerBase* controller = mConnections[connectionId - 1];
    if (controller == nullptr)
    {
        return;
    }
    const std::string hostName = controller->GetHostName();
    // The peer cannot hear a farewell: the socket is closed at once.
    controller->SetHasLostComms(true);
    emit DisconnectAtIndexRightNow(static_cast<UWORD>(connectionId - 1), true);
    emit LostComms(connectionId, hostName);
}

// ---------------------------------------------------------------- look-ups

UWORD cNetworkConnection::GetConnectionIDFromHostName(const std::string& hostName)
{
    std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
    for (UWORD index = 0; index < kMaximumConnections; ++index)
    {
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
    std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
    cConnectionThreadControllerBase* controller = mConnections[connectionId - 1];
    return controller != nullptr ? std::string(controller->GetHostName()) : std::string();
}

std::string cNetworkConnection::GetHostStringFromConnectionID(UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, std::string());
    std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
    cConnectionThreadControllerBase* controller = mConnections[connectionId - 1];
    return controller != nullptr ? std::string(controller->GetHostDescription()) : std::string();
}

QHostAddress cNetworkConnection::GetRemoteAddressFromHostName(const std::string& hostName)
{
    std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
    const UWORD connectionId = GetConnectionIDFromHostName(hostName);
    if (connectionId == kNoConnection)
    {
        return QHostAddress();
    }
    return mConnections[connectionId - 1]->GetRemoteAddress();
}

UBYTE cNetworkConnection::GetNumberOfConnections()
{
    std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
    return mNumberOfConnections;
}

cConnectionThreadControllerBase* cNetworkConnection::GetConnectionThreadFromConnectionID(UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, nullptr);
    // Only the read of the slot is guarded; using the controller is the caller's risk.
    std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
    return mConnections[connectionId - 1];
}

std::string cNetworkConnection::NetworkGetHostNameFromConnId(UWORD connectionId)
{
    return GetHostNameFromConnectionID(connectionId);
}

// ---------------------------------------------------------------- sending

void cNetworkConnection::SendNetworkMessage(const cJVNetMessage& message)
{
    REFUSE_INVALID_CONNECTION_ID(message.mConnectionId, );
    std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
    if (cConnectionThreadControllerBase* controller = mConnections[message.mConnectionId - 1])
    {
        controller->SendNetworkMessage(message);
    }
}

void cNetworkConnection::SendNetworkDatagramMessage(const cJVNetMessage& message)
{
    REFUSE_INVALID_CONNECTION_ID(message.mConnectionId, );
    std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
    if (cConnectionThreadControllerBase* controller = mConnections[message.mConnectionId - 1])
    {
        controller->SendNetworkDatagramMessage(message);
    }
}

void cNetworkConnection::SendNetworkDatagramMessage(const UBYTE* data, UWORD length, UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, );
    std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
    if (cConnectionThreadControllerBase* controller = mConnections[connectionId - 1])
    {
        controller->SendNetworkDatagramMessage(data, length);
    }
}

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
        PostNetworkConnectionOutcome(hostName, kNoConnection);
    }
    return kNoConnection;
}

// ---------------------------------------------------------------- slots

UWORD cNetworkConnection::AcquireNextAvaiableConnectionID()
{
    std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
    for (UWORD index = 0; index < kMaximumConnections; ++index)
    {
        if (!mReserved[index])
        {
            mReserved[index] = true;
            ++mNumberOfConnections;
            emit NumberOfConnectionsChanged(mNumberOfConnections);
            return static_cast<UWORD>(index + 1);
        }
    }
    DEBUG_ERR_TRACE("All availible connections are in use");
    return kNoConnection;
}

void cNetworkConnection::ReleaseConnectionID(UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, );
    std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
    // A second release must not count the slot twice.
    if (mReserved[connectionId - 1])
    {
        mReserved[connectionId - 1] = false;
        --mNumberOfConnections;
        emit NumberOfConnectionsChanged(mNumberOfConnections);
    }
}

bool cNetworkConnection::SetConnectionThreadAtIndex(cConnectionThreadControllerBase* controller, UWORD index)
{
    REFUSE_INVALID_INDEX(index, false);
    std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
    // Storing over a controller would lose it and its thread.
    if (mReserved[index] != (controller != nullptr) ||
        (controller != nullptr && mConnections[index] != nullptr && mConnections[index] != controller))
    {
        DEBUG_ERR_TRACE("Inconsistent state");
        return false;
    }
    mConnections[index] = controller;
    return true;
}

void cNetworkConnection::FreeSlot(UWORD index)
{
    mConnections[index] = nullptr;
    if (mReserved[index])
    {
        mReserved[index] = false;
        --mNumberOfConnections;
        emit NumberOfConnectionsChanged(mNumberOfConnections);
    }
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
    controller->Wait();
    controller->deleteLater();
}

// ---------------------------------------------------------------- opening

UWORD cNetworkConnection::OutgoingRemoteConnection(std::string hostName)
{
    const UWORD connectionId = AcquireNextAvaiableConnectionID();
    if (connectionId == kNoConnection)
    {
        DEBUG_DIAGNOSTIC_TRACE("Outgoing Remote Connection rejected: \"%s\"", hostName.c_str());
        return kNoConnection;
    }
    DEBUG_DIAGNOSTIC_TRACE("Outgoing Remote Connection: %d - \"%s\"", connectionId, hostName.c_str());

    cClientConnectionThreadController* controller = new cClientConnectionThreadController(connectionId, hostName);
    connect(controller, &cConnectionThreadControllerBase::ConnectionThreadDisconnected, this,
            &cNetworkConnection::ConnectionThreadHasDisconnected);
    controller->Start();
    SetPendingClientConnectionThread(controller);
    controller->WaitForSocketAttemptingConnection();
    {
        // Another attempt may have taken the place meanwhile; that one stays abortable.
        QMutexLocker guard(&mPendingLock);
        if (mPendingClient == controller)
        {
            mPendingClient = nullptr;
        }
    }

    const bool connected = controller->IsSocketConnected();
    if (connected)
    {
        // Moved and stored under one hold of the lock, so that a disconnection
        // reported meanwhile reaches the main thread only once the slot holds it.
        std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
        if (QCoreApplication* application = QCoreApplication::instance())
        {
            controller->moveToThread(application->thread());
        }
        if (SetConnectionThreadAtIndex(controller, static_cast<UWORD>(connectionId - 1)))
        {
            return connectionId;
        }
    }
    else
    {
        DEBUG_DIAGNOSTIC_TRACE("Unsuccessful Connection: %d, Code: %d, Resolved: %s - \"%s\"", connectionId,
                               controller->GetSocketErrorValue(), controller->DidHostNameResolve() ? "True" : "False",
                               hostName.c_str());
    }

    disconnect(controller, nullptr, this, nullptr);
    controller->DontRegisterForLostComms();
    LostCommsConnectionClosed(connectionId);
    {
        std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
        // A reservation taken from under the attempt (only if storing failed) is no longer this attempt's.
        if (!connected)
        {
            FreeSlot(static_cast<UWORD>(connectionId - 1));
        }
    }
    DestroyController(controller);
    return kNoConnection;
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
    controller->Start();
    QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr && controller->thread() != application->thread())
    {
        controller->moveToThread(application->thread());
    }
    if (!SetConnectionThreadAtIndex(controller, static_cast<UWORD>(connectionId - 1)))
    {
        disconnect(controller, nullptr, this, nullptr);
        DestroyController(controller);
    }
}

// ---------------------------------------------------------------- closing

void cNetworkConnection::ConnectionThreadHasDisconnected(UWORD connectionId)
{
    REFUSE_INVALID_CONNECTION_ID(connectionId, );
    std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
    if (cConnectionThreadControllerBase* controller = mConnections[connectionId - 1])
    {
        disconnect(controller, nullptr, this, nullptr);
        emit CallDisconnectAtIndex(static_cast<UWORD>(connectionId - 1), false);
    }
}

void cNetworkConnection::DisconnectAtIndex(UWORD index, bool lostComms)
{
    REFUSE_INVALID_INDEX(index, );
    // No message is delivered while the connection goes and the registry hears of it.
    cSyscallMessagesPollLocker pollGuard;
    std::lock_guard<std::recursive_mutex> tableGuard(mTableLock);
    const UWORD connectionId = static_cast<UWORD>(index + 1);
    LostCommsConnectionClosed(connectionId);

    cConnectionThreadControllerBase* controller = mConnections[index];
    if (controller == nullptr)
    {
        return;
    }
    disconnect(controller, nullptr, this, nullptr);
    const std::string hostName = controller->GetHostName();
    emit ConnectionDisconnected(connectionId, hostName, controller->WasSocketErrorReported(),
                                controller->GetSocketError());
    if (gRegistryRouter != nullptr)
    {
        gRegistryRouter->ConnectionTerminated(connectionId, lostComms);
    }
    FreeSlot(index);
    // Waits for the connection thread: up to 30 s for an orderly farewell.
    DestroyController(controller);
}

void cNetworkConnection::DisconnectConnectionID(UWORD connectionId)
{
    if (!IsValidConnectionId(connectionId))
    {
        DEBUG_ERR_TRACE("Invalid Connection ID");
        return;
    }
    emit CallDisconnectAtIndex(static_cast<UWORD>(connectionId - 1), false);
}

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

// ---------------------------------------------------------------- pending attempt

void cNetworkConnection::SetPendingClientConnectionThread(cClientConnectionThreadController* controller)
{
    QMutexLocker guard(&mPendingLock);
    if (controller != nullptr && mPendingClient != nullptr)
    {
        DEBUG_ERR_TRACE("Pending thread already set");
    }
    mPendingClient = controller;
}

void cNetworkConnection::AbortPendingClientConnection()
{
    QMutexLocker guard(&mPendingLock);
    if (mPendingClient != nullptr)
    {
        mPendingClient->AbortPendingConnectionAttempt();
    }
}
