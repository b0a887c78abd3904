#include "JVNet/Core/NetworkTransport.h"

#include "JVNet/Core/MethodNumbers.h"

#include <atomic>

namespace
{
std::atomic<cNetworkTransport*> gTransport{nullptr};
std::atomic<tNetworkInitialiser> gInitialiser{nullptr};
} // namespace

void SetNetworkTransport(cNetworkTransport* transport)
{
    gTransport.store(transport);
}

cNetworkTransport* GetNetworkTransport()
{
    return gTransport.load();
}

void SetNetworkInitialiser(tNetworkInitialiser initialiser)
{
    gInitialiser.store(initialiser);
}

void NetworkInitialise()
{
    if (tNetworkInitialiser initialiser = gInitialiser.load())
    {
        initialiser();
    }
}

void SendNetworkMessage(const cJVNetMessage& message)
{
    if (cNetworkTransport* transport = gTransport.load())
    {
        transport->SendNetworkMessage(message);
    }
}

void SendNetworkDatagramMessage(const cJVNetMessage& message)
{
    if (cNetworkTransport* transport = gTransport.load())
    {
        transport->SendNetworkDatagramMessage(message);
    }
}

UWORD NetworkFindConnection(const char* hostName)
{
    cNetworkTransport* transport = gTransport.load();
    return transport != nullptr ? transport->NetworkFindConnection(hostName) : kNoConnection;
}

std::string NetworkGetHostNameFromConnId(UWORD connectionId)
{
    cNetworkTransport* transport = gTransport.load();
    return transport != nullptr ? transport->NetworkGetHostNameFromConnId(connectionId) : std::string();
}
