/*
 * Creates the shared image owner and its texture set on demand, each in its own way. The manager
 * is made under a mutex after a first check without it, while the textures are published by a
 * compare-and-swap. Pointers handed out die with DeleteInstance, so users must be finished by
 * then.
 */
#include "Common/TouchScreen/UIManagers/ImageManager.h"

#include "Common/TouchScreen/UIManagers/TextureImages.h"
#include "TouchScreen/Core/FaderImages.h"

#include <atomic>
#include <mutex>

namespace
{
std::atomic<cImageManager*> gImageManager{nullptr};
std::mutex gImageManagerLock;
} // namespace

cImageManager* cImageManager::Instance()
{
    if (cImageManager* const manager = gImageManager.load(std::memory_order_acquire))
    {
        return manager;
    }
    std::lock_guard<std::mutex> guard(gImageManagerLock);
    // Checked again, since another thread may have made the manager while this one waited. Relaxed
    // order is enough because the mutex already orders the accesses.
    cImageManager* manager = gImageManager.load(std::memory_order_relaxed);
    if (manager == nullptr)
    {
        // The images are decoded from the embedded resources, in memory: no file is read here.
        manager = new cImageManager();
        gImageManager.store(manager, std::memory_order_release);
    }
    return manager;
}

void cImageManager::DeleteInstance()
{
    cImageManager* manager = nullptr;
    {
        std::lock_guard<std::mutex> guard(gImageManagerLock);
        // Taking the pointer out in one step means a second call finds null, and deleting null
        // does nothing.
        manager = gImageManager.exchange(nullptr, std::memory_order_acq_rel);
    }
    delete manager;
}

cImageManager::cImageManager() : mFaderImages(new cFaderImages()) {}

cImageManager::~cImageManager()
{
    delete mFaderImages;
    delete mTextureImages.load(std::memory_order_acquire);
}

cTextureImages* cImageManager::GetTextureImages() const
{
    if (cTextureImages* const textures = mTextureImages.load(std::memory_order_acquire))
    {
        return textures;
    }
    // Decoded with no lock held; of two first askers at once, the later one's set gives way.
    auto* made = new cTextureImages();
    cTextureImages* expected = nullptr;
    // On failure the exchange writes the winner's pointer into expected, which is why that is
    // returned after this thread's own set is deleted.
    if (!mTextureImages.compare_exchange_strong(expected, made, std::memory_order_acq_rel))
    {
        delete made;
        return expected;
    }
    return made;
}

bool cImageManager::HasTextureImages() const
{
    return mTextureImages.load(std::memory_order_acquire) != nullptr;
}
