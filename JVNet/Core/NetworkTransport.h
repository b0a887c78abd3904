#pragma once

// How the message core reaches other units. The network connection table,
// which lives above the core, installs itself here; until it does, messages
// for other units are dropped and no host can be found. Any thread.
#include "JVNet/Core/Types.h"

#include <string>

class cJVNetMessage;

class cNetworkTransport
{
public:
    virtual ~cNetworkTransport() = default;
    virtual void SendNetworkMessage(const cJVNetMessage& message) = 0;
    virtual void SendNetworkDatagramMessage(const cJVNetMessage& message) = 0;
    // The connection ID to the host, opening a connection when there is none and
    // waiting for it; 0xFFFF on failure. Not for a thread that holds the message-poll lock.
    virtual UWORD NetworkFindConnection(const char* hostName) = 0;
    // Never waits: the connection ID when the host has a connection. Otherwise
    // 0xFFFF, and the outcome of the attempt this starts, or of the one already
    // under way for the host, reaches the registry later as M_REG_CONNECTION_OUTCOME.
    // This default suits a transport whose NetworkFindConnection does not wait:
    // it asks that, and posts a failure at once.
    virtual UWORD NetworkRequestConnection(const char* hostName);
    // The host name of a connection, empty when the slot is empty.
    virtual std::string NetworkGetHostNameFromConnId(UWORD connectionId) { return std::string(); }
    // The room left on a connection's transmit queue, for a sender of a long stream that paces itself
    // on it: kRoomUnknown from a transport that keeps no bounded queue (send at once),
    // kConnectionClosed when the connection is gone or takes no more frames. Any thread.
    static constexpr ULONGLONG kRoomUnknown = ~ULONGLONG(0);
    static constexpr ULONGLONG kConnectionClosed = ~ULONGLONG(0) - 1;
    virtual ULONGLONG NetworkTransmitRoom(UWORD connectionId) { return kRoomUnknown; }
    // Whether the calling thread holds the transport's own lock (the connection-table lock), for
    // the lock-order checks of the layers below it.
    virtual bool TransportLockHeldByThisThread() const { return false; }
};

void SetNetworkTransport(cNetworkTransport* transport);
cNetworkTransport* GetNetworkTransport();

// What InitialiseSyscall calls to bring up the connection table; set by the
// layer that owns the table before the message system is initialised.
typedef void (*tNetworkInitialiser)();
void SetNetworkInitialiser(tNetworkInitialiser initialiser);
void NetworkInitialise();

void SendNetworkMessage(const cJVNetMessage& message);
void SendNetworkDatagramMessage(const cJVNetMessage& message);
UWORD NetworkFindConnection(const char* hostName);
// Without a transport, the failure is posted at once.
UWORD NetworkRequestConnection(const char* hostName);
std::string NetworkGetHostNameFromConnId(UWORD connectionId);
// False without a transport.
bool NetworkTransportLockHeldByThisThread();
// The transport's answer; unknown without a transport.
ULONGLONG NetworkTransmitRoom(UWORD connectionId);

// The outcome of a connection attempt, as the registry is told of it: a local
// message to handle 0. Any thread; nothing is posted without a registry or a host name.
void PostNetworkConnectionOutcome(const char* hostName, UWORD connectionId);
void WriteNetworkConnectionOutcome(cJVNetMessage& message, const char* hostName, UWORD connectionId);
// False when the payload is not a connection ID followed by a NUL-terminated host name.
bool ReadNetworkConnectionOutcome(const cJVNetMessage& message, std::string& hostName, UWORD& connectionId);
