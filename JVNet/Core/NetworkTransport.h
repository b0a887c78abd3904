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
    // The connection ID to the host, opening a connection when there is none; 0xFFFF on failure.
    virtual UWORD NetworkFindConnection(const char* hostName) = 0;
    // The host name of a connection, empty when the slot is empty.
    virtual std::string NetworkGetHostNameFromConnId(UWORD connectionId) { return std::string(); }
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
std::string NetworkGetHostNameFromConnId(UWORD connectionId);
