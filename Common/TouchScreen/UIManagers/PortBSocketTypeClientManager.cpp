/*
 * Creates a client for each port, queues the links that feed it from the surface and forwards its
 * change signal as the manager's own. Clients are created, unregistered and deleted under the
 * message-poll lock, while links are queued outside it. Reads go straight to the client's table.
 */
#include "Common/TouchScreen/UIManagers/PortBSocketTypeClientManager.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/PortBSocketTypeClient.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"

#include <cstdio>

cPortBSocketTypeClientManager::cPortBSocketTypeClientManager()
    : cPortBSocketTypeClientManager(nDiscoveryPrefixes::Surface())
{
}

cPortBSocketTypeClientManager::cPortBSocketTypeClientManager(const std::string& surfacePrefix) : QObject(nullptr)
{
    for (UBYTE port = 0; port < kNumberOfPorts; ++port)
    {
        char name[64];
        // Names count from 1 with two digits: port 0 gives "TouchScreen Port B Plus Socket Type,
        // 01".
        std::snprintf(name, sizeof(name), kClientNameFormat, int(port) + 1);
        char surface[64];
        std::snprintf(surface, sizeof(surface), kSurfaceNameFormat, int(port) + 1);
        {
            // The inner block ends the lock as soon as the client exists, so it is not held while
            // the 128 links are queued.
            cSyscallMessagesPollLocker pollLock;
            mClients[port] = std::make_unique<cPortBSocketTypeClient>(name, port);
        }
        const std::string source = surfacePrefix + surface;
        for (UWORD channel = 0; channel < cPortBSocketTypeClient::kNumberOfChannels; ++channel)
        {
            // Source and client use the same parameter number, so a channel keeps its index on
            // both sides.
            const UWORD parameter = UWORD(PARAMETER_BASE + channel);
            cAudioDriver::QueueLinkCommand(source.c_str(), parameter, name, parameter, false, true, false);
        }
        connect(mClients[port].get(), &cPortBSocketTypeClient::InputSocketTypeChanged, this,
                &cPortBSocketTypeClientManager::InputSocketTypeChanged);
    }
}

cPortBSocketTypeClientManager::~cPortBSocketTypeClientManager()
{
    // Resetting the clients here deletes them under the lock; left to the array's own destruction,
    // they would go after the lock was released.
    cSyscallMessagesPollLocker pollLock;
    for (std::unique_ptr<cPortBSocketTypeClient>& client : mClients)
    {
        client.reset();
    }
}

UBYTE cPortBSocketTypeClientManager::GetInputSocketType(UBYTE port, UBYTE channel) const
{
    return mClients[port % kNumberOfPorts]->GetInputSocketType(channel);
}

void cPortBSocketTypeClientManager::DestroyDrivers()
{
    cSyscallMessagesPollLocker pollLock;
    for (std::unique_ptr<cPortBSocketTypeClient>& client : mClients)
    {
        // The clients are only unregistered, not deleted, so GetInputSocketType can still read
        // their last values.
        client->DestroyDrivers();
    }
}
