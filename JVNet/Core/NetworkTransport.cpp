/*
 * Forwards the core's network calls to the transport held in one atomic pointer, with a fallback
 * for each when none is installed: sends do nothing, lookups give kNoConnection or an empty name.
 * The second half carries connection outcomes to the registry: PostNetworkConnectionOutcome fills
 * a local message through WriteNetworkConnectionOutcome and sends it, and the registry unpacks it
 * with ReadNetworkConnectionOutcome. The pointer is not owned here, so a transport must outlive
 * any call that has already loaded it.
 */
#include "JVNet/Core/NetworkTransport.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"

#include <atomic>
#include <cstring>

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
    // Loaded once into a local, so that the null test and the call use the same pointer even if
    // another thread swaps the transport in between.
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

UWORD cNetworkTransport::NetworkRequestConnection(const char* hostName)
{
    // Inside the class this name means the virtual member, not the free function, so a derived
    // transport's own lookup answers.
    const UWORD connectionId = NetworkFindConnection(hostName);
    if (connectionId == kNoConnection)
    {
        PostNetworkConnectionOutcome(hostName, kNoConnection);
    }
    return connectionId;
}

UWORD NetworkRequestConnection(const char* hostName)
{
    if (cNetworkTransport* transport = gTransport.load())
    {
        return transport->NetworkRequestConnection(hostName);
    }
    // The registry parks a find when it gets kNoConnection and answers it on the outcome message;
    // without this post the find would stay parked.
    PostNetworkConnectionOutcome(hostName, kNoConnection);
    return kNoConnection;
}

std::string NetworkGetHostNameFromConnId(UWORD connectionId)
{
    cNetworkTransport* transport = gTransport.load();
    return transport != nullptr ? transport->NetworkGetHostNameFromConnId(connectionId) : std::string();
}

ULONGLONG NetworkTransmitRoom(UWORD connectionId)
{
    cNetworkTransport* transport = gTransport.load();
    return transport != nullptr ? transport->NetworkTransmitRoom(connectionId) : cNetworkTransport::kRoomUnknown;
}

bool NetworkTransportLockHeldByThisThread()
{
    cNetworkTransport* transport = gTransport.load();
    return transport != nullptr && transport->TransportLockHeldByThisThread();
}

void WriteNetworkConnectionOutcome(cJVNetMessage& message, const char* hostName, UWORD connectionId)
{
    message.SetLength(0);
    message.mConnectionId = kLocalConnection;
    message.mDestination = kRegistryHandle;
    message.mSource = kRegistryHandle;
    message.mMethod = M_REG_CONNECTION_OUTCOME;
    message.AppendDataBufferUWORD(connectionId);
    message.AppendDataBufferString(hostName != nullptr ? hostName : "");
}

bool ReadNetworkConnectionOutcome(const cJVNetMessage& message, std::string& hostName, UWORD& connectionId)
{
    const UWORD length = message.GetLength();
    const UBYTE* const data = message.GetDataBuffer();
    // Three bytes are the least: two for the ID and one for the NUL of an empty name. The search
    // covers only the bytes after the ID, so the assign below cannot run past the payload. On
    // false, both outputs are left untouched.
    if (length < 3 || memchr(data + 2, '\0', size_t(length - 2)) == nullptr)
    {
        return false;
    }
    connectionId = message.GetDataBufferUWORD(0);
    hostName.assign(reinterpret_cast<const char*>(data + 2));
    return true;
}

void PostNetworkConnectionOutcome(const char* hostName, UWORD connectionId)
{
    if (hostName == nullptr)
    {
        return;
    }
    // Through the syscall interface, which keeps the registry alive while this
    // attempt's thread posts to it.
    cJVNetMessage message;
    WriteNetworkConnectionOutcome(message, hostName, connectionId);
    SyscallSendMessage(message);
}
