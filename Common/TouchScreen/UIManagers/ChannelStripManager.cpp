#include "Common/TouchScreen/UIManagers/ChannelStripManager.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <utility>

cChannelStripManager::cChannelStripManager(const cChannelManager& channels, const cFXRack& rack)
    : QObject(nullptr), mChannels(channels), mRack(rack)
{
    mRetryTimer.setSingleShot(true);
    mRetryTimer.setInterval(kBuilderRetryMilliseconds);
    connect(&mRetryTimer, &QTimer::timeout, this, &cChannelStripManager::RetryHeldTeardowns);
}

cChannelStripManager::~cChannelStripManager()
{
    DestroyDrivers();
}

bool cChannelStripManager::IsBuilderBusy()
{
    return gSystemBuilder != nullptr && gSystemBuilder->IsBusy();
}

cMultiChannelStripBackEndPtr cChannelStripManager::GetChannelStripBackend(sChannelStripKey key)
{
    if (!cMultiChannelStripBackEndPtr::IsOnQMLEngineThread(false))
    {
        DEBUG_ERR_TRACE("%s", cMultiChannelStripBackEndPtr::kWrongThreadTrace);
    }
    cChannel* const channel = mChannels.GetChannel(key);
    if (channel == nullptr || !channel->IsValid() || !channel->LeftHandSide())
    {
        return mEmpty;
    }
    auto cached = mCache.find(key);
    if (cached != mCache.end() && cached->second->GetChannel() != channel)
    {
        // The key went to another channel since: the old back end's links go now (or once the
        // builder is idle) and the back end with its last handle.
        cMultiChannelStripBackEnd* const stale = cached->second;
        mCache.erase(cached);
        cached = mCache.end();
        TearDownWhenBuilderIdle(stale, key, false);
        // After the cache has let go of the key: the loan's release finds nothing to remove there.
        mLoans.erase(key);
    }
    if (cached != mCache.end())
    {
        return cMultiChannelStripBackEndPtr(cached->second);
    }
    if (IsTeardownHeld(key))
    {
        // Its drivers would take the names the older back end's still hold: they would not register,
        // and their links would go out with empty names. The key shows nothing until that one has
        // gone; keysFreed says when to ask again.
        mKeysWaiting = true;
        return mEmpty;
    }
    cMultiChannelStripBackEndPtr made(channel, mRack);
    connect(made.Get(), &cMultiChannelStripBackEnd::unused, this, [this, key] { RemoveUnused(key); });
    mCache.emplace(key, made.Get());
    return made;
}

cMultiChannelStripBackEnd* cChannelStripManager::getStripForChannel(cChannel* Channel)
{
    if (Channel == nullptr)
    {
        return mEmpty.Get();
    }
    const sChannelStripKey key = Channel->GetKey();
    cMultiChannelStripBackEndPtr strip = GetChannelStripBackend(key);
    if (strip == mEmpty)
    {
        return mEmpty.Get();
    }
    cMultiChannelStripBackEnd* const backEnd = strip.Get();
    // Kept for QML, which holds the pointer beyond this call; a loan for the key is replaced only
    // by its own back end's (a moved key's loan went above).
    mLoans[key] = std::move(strip);
    return backEnd;
}

void cChannelStripManager::RemoveUnused(sChannelStripKey key)
{
    if (!cMultiChannelStripBackEndPtr::IsOnQMLEngineThread(false))
    {
        DEBUG_ERR_TRACE("%s", kRemovingWrongThreadTrace);
    }
    const auto cached = mCache.find(key);
    if (cached == mCache.end() || cached->second->GetConnectionCount() > 0)
    {
        // Gone already, or the key has a newer back end that is still held.
        return;
    }
    cMultiChannelStripBackEnd* const backEnd = cached->second;
    mCache.erase(cached);
    TearDownWhenBuilderIdle(backEnd, key, true);
}

bool cChannelStripManager::IsTeardownHeld(sChannelStripKey key) const
{
    return std::any_of(mHeldTeardowns.begin(), mHeldTeardowns.end(), [key](const sHeldTeardown& teardown) {
        return !teardown.mBackEnd.isNull() && IsSameStripKey(teardown.mKey, key);
    });
}

void cChannelStripManager::TearDownWhenBuilderIdle(cMultiChannelStripBackEnd* backEnd, sChannelStripKey key,
                                                   bool deleteIt)
{
    if (!IsBuilderBusy())
    {
        backEnd->DestroyDrivers();
        if (deleteIt)
        {
            backEnd->deleteLater();
        }
        return;
    }
    // The last handle, going right after this, leaves an unused back end to the retry.
    if (deleteIt)
    {
        backEnd->SetTeardownDeferred(true);
    }
    mHeldTeardowns.push_back(sHeldTeardown{backEnd, key, deleteIt});
    if (!mRetryTimer.isActive())
    {
        mRetryTimer.start();
    }
}

void cChannelStripManager::RetryHeldTeardowns()
{
    if (IsBuilderBusy())
    {
        mRetryTimer.start();
        return;
    }
    RunHeldTeardowns();
}

void cChannelStripManager::RunHeldTeardowns()
{
    mRetryTimer.stop();
    // Taken first: a teardown may release handles whose back ends come back here.
    std::vector<sHeldTeardown> held;
    held.swap(mHeldTeardowns);
    for (const sHeldTeardown& teardown : held)
    {
        cMultiChannelStripBackEnd* const backEnd = teardown.mBackEnd.data();
        if (backEnd == nullptr)
        {
            continue;
        }
        backEnd->DestroyDrivers();
        if (teardown.mDelete)
        {
            backEnd->deleteLater();
        }
    }
    if (std::exchange(mKeysWaiting, false))
    {
        emit keysFreed();
    }
}

void cChannelStripManager::DestroyDrivers()
{
    std::map<sChannelStripKey, cMultiChannelStripBackEndPtr, sKeyOrder> loans;
    loans.swap(mLoans);
    for (const auto& cached : mCache)
    {
        cached.second->DestroyDrivers();
    }
    mCache.clear();
    // Released with the cache empty: the back ends nothing else holds go with these handles.
    loans.clear();
    // Nothing waits for the builder once everything is torn down, and no strip asks again.
    mKeysWaiting = false;
    RunHeldTeardowns();
}

cMultiChannelStripBackEnd* cChannelStripManager::GetCachedBackEnd(sChannelStripKey key) const
{
    const auto cached = mCache.find(key);
    return cached != mCache.end() ? cached->second : nullptr;
}
