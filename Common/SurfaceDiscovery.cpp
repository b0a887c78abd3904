/*
 * Creates the process's one cSurfaceDiscovery on demand and swaps the discovery object it holds.
 * Instance() looks at the atomic pointer without the mutex and takes it only while there is no
 * instance; DeleteInstance() empties the pointer under the same mutex. Connect() and the
 * destructor exchange the held object under the message-poll lock.
 */
#include "Common/SurfaceDiscovery.h"

#include "Common/SurfaceDiscoveryObject.h"
#include "JVNet/Core/Syscall.h"

#include <mutex>

namespace
{
std::mutex gSurfaceDiscoveryInstanceLock;
std::atomic<cSurfaceDiscovery*> gSurfaceDiscoveryInstance{nullptr};
} // namespace

UBYTE cSurfaceDiscovery::CurrentPAFLNumber()
{
    const cSurfaceDiscoveryObjectBase* const surface = Instance()->GetSurfaceDiscoveryObject();
    return surface != nullptr ? surface->GetPAFLNumber() : 0;
}

cSurfaceDiscovery* cSurfaceDiscovery::Instance()
{
    cSurfaceDiscovery* instance = gSurfaceDiscoveryInstance.load();
    if (instance == nullptr)
    {
        std::lock_guard<std::mutex> guard(gSurfaceDiscoveryInstanceLock);
        // Another thread may have created the instance while this one waited for the mutex;
        // without this second look there could be two.
        instance = gSurfaceDiscoveryInstance.load();
        if (instance == nullptr)
        {
            instance = new cSurfaceDiscovery();
            gSurfaceDiscoveryInstance.store(instance);
        }
    }
    return instance;
}

void cSurfaceDiscovery::DeleteInstance()
{
    cSurfaceDiscovery* instance = nullptr;
    {
        std::lock_guard<std::mutex> guard(gSurfaceDiscoveryInstanceLock);
        instance = gSurfaceDiscoveryInstance.exchange(nullptr);
    }
    // Deleted with the mutex released, since the destructor takes the message-poll lock and the
    // two are then never nested here.
    delete instance;
}

cSurfaceDiscovery::~cSurfaceDiscovery()
{
    cSyscallMessagesPollLocker pollLock;
    delete mSurfaceDiscoveryObject.exchange(nullptr);
}

void cSurfaceDiscovery::Connect(const char* hostName, cApplicationSurfaceInterface* application,
                                eEnableLocalObjects localObjects)
{
    cSyscallMessagesPollLocker pollLock;
    // The old object goes first: the new one registers under the same name.
    delete mSurfaceDiscoveryObject.exchange(nullptr);
    mSurfaceDiscoveryObject.store(new cSurfaceDiscoveryObject(
        cSurfaceDiscoveryObject::kObjectName, hostName, localObjects,
        cSurfaceDiscoveryObjectBase::DEFAULT_MAX_NUMBER_OF_DISCOVERY_RETRIES, true, application));
}
