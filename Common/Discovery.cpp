/*
 * Creates and deletes one process-wide cDiscovery and swaps the discovery object it holds. The
 * instance lock covers making and removing the global pointer, the message-poll lock covers
 * deleting and replacing the held object. Both pointers are atomic, so looking up an existing one
 * takes no lock.
 */
#include "Common/Discovery.h"

#include "Common/StageBoxDiscoveryObject.h"
#include "JVNet/Core/Syscall.h"

#include <mutex>

namespace
{
std::mutex gDiscoveryInstanceLock;
std::atomic<cDiscovery*> gDiscoveryInstance{nullptr};
} // namespace

cDiscovery* cDiscovery::Instance()
{
    cDiscovery* instance = gDiscoveryInstance.load();
    if (instance == nullptr)
    {
        std::lock_guard<std::mutex> guard(gDiscoveryInstanceLock);
        // Checked again under the lock: another thread may have made the instance since the first
        // load.
        instance = gDiscoveryInstance.load();
        if (instance == nullptr)
        {
            instance = new cDiscovery();
            gDiscoveryInstance.store(instance);
        }
    }
    return instance;
}

void cDiscovery::DeleteInstance()
{
    cDiscovery* instance = nullptr;
    {
        std::lock_guard<std::mutex> guard(gDiscoveryInstanceLock);
        instance = gDiscoveryInstance.exchange(nullptr);
    }
    // Deleted after the instance lock is let go, because the destructor takes the message-poll
    // lock and the two are not to be nested here.
    delete instance;
}

cDiscovery::~cDiscovery()
{
    cSyscallMessagesPollLocker pollLock;
    delete mStageBoxDiscoveryObject.exchange(nullptr);
}

void cDiscovery::ReplaceStageBoxDiscoveryObject(const std::function<cDiscoveryObjectBase*()>& create)
{
    cSyscallMessagesPollLocker pollLock;
    // The pointer turns null before the old object is deleted and stays so while create runs, so
    // readers can get null meanwhile. An empty create leaves it null.
    delete mStageBoxDiscoveryObject.exchange(nullptr);
    mStageBoxDiscoveryObject.store(create ? create() : nullptr);
}

void cDiscovery::Connect(eForceLocalConnection forceLocal, const char* hostName,
                         cApplicationStageboxInterface* application, bool createChannelSelector,
                         eEnableLocalObjects localObjects)
{
    ReplaceStageBoxDiscoveryObject(
        [&]() -> cDiscoveryObjectBase*
        {
            return new cStageBoxDiscoveryObject(localObjects, forceLocal, cStageBoxDiscoveryObject::kObjectName,
                                                hostName, createChannelSelector,
                                                cStageBoxDiscoveryObjectBase::DEFAULT_MAX_NUMBER_OF_DISCOVERY_RETRIES,
                                                true, application);
        });
}
