/*
 * Keeps one image set for each size and style and asks the project factory for a set on a miss.
 * Callers get bare pointers that they may hold for long, so a set that leaves the cache is moved
 * to the retired list and not deleted. Cached and retired sets are deleted together with the
 * factory, so switches must stop painting with them before DeleteInstance.
 */
#include "QtGUIComponents/Widgets/SwitchImageFactory.h"

#include "QtGUIComponents/Widgets/SwitchImages.h"

#include "JVNet/Core/Trace.h"

#include <QMutex>

#include <atomic>

namespace
{
QMutex gFactoryMutex;
std::atomic<cSwitchImageFactory*> gFactory{nullptr};
cSwitchImageFactoryInterface* gProjectFactory = nullptr;
} // namespace

cSwitchImageFactory* cSwitchImageFactory::Instance()
{
    cSwitchImageFactory* factory = gFactory.load();
    if (factory == nullptr)
    {
        QMutexLocker locker(&gFactoryMutex);
        // Read again under the mutex: another thread may have made the factory between the first
        // load and the lock.
        factory = gFactory.load();
        if (factory == nullptr)
        {
            factory = new cSwitchImageFactory();
            gFactory.store(factory);
        }
    }
    return factory;
}

bool cSwitchImageFactory::HasInstance()
{
    return gFactory.load() != nullptr;
}

void cSwitchImageFactory::DeleteInstance()
{
    cSwitchImageFactory* factory = nullptr;
    {
        QMutexLocker locker(&gFactoryMutex);
        // The pointer is taken out under the lock and deleted after it. A later call of Instance()
        // makes a new, empty factory.
        factory = gFactory.exchange(nullptr);
    }
    delete factory;
}

void cSwitchImageFactory::SetProjectSwitchImageFactory(cSwitchImageFactoryInterface* factory)
{
    // Only the pointer is kept; neither DeleteInstance nor the destructor deletes the project
    // factory.
    gProjectFactory = factory;
}

cSwitchImageFactoryInterface* cSwitchImageFactory::GetProjectSwitchImageFactory()
{
    return gProjectFactory;
}

cSwitchImageFactory::~cSwitchImageFactory()
{
    for (cSwitchImages* images : mCache)
    {
        // A retired set can be put back in the cache with SetSwitchImagesByKey. Taking it off the
        // list keeps qDeleteAll from deleting it again.
        mRetired.removeAll(images);
        delete images;
    }
    qDeleteAll(mRetired);
}

void cSwitchImageFactory::ClearCache()
{
    for (cSwitchImages* images : mCache)
    {
        // A set cached under two keys is retired once, and null entries are skipped.
        if (images != nullptr && !mRetired.contains(images))
        {
            mRetired.append(images);
        }
    }
    mCache.clear();
}

cSwitchImages* cSwitchImageFactory::GetSwitchImagesByKey(QSize size, QString style) const
{
    return mCache.value(cStyleKey(size, style), nullptr);
}

void cSwitchImageFactory::SetSwitchImagesByKey(QSize size, QString style, cSwitchImages* images)
{
    cSwitchImages* const replaced = mCache.value(cStyleKey(size, style), nullptr);
    // Switches may still paint with the replaced set, so it is retired. Storing the same set again
    // changes nothing.
    if (replaced != nullptr && replaced != images && !mRetired.contains(replaced))
    {
        mRetired.append(replaced);
    }
    mCache.insert(cStyleKey(size, style), images);
}

UBYTE cSwitchImageFactory::GetDefaultNumberOfSwitchStates(QString style) const
{
    if (gProjectFactory == nullptr)
    {
        DEBUG_ERR_TRACE("No project switch image factory for \"%s\"; one state", qPrintable(style));
        // One state, not 0, because switches take their next state modulo this count.
        return 1;
    }
    return gProjectFactory->GetDefaultNumberOfSwitchStates(style);
}

cSwitchImages* cSwitchImageFactory::GetSwitchImages(QSize size, QString style)
{
    cSwitchImages* images = GetSwitchImagesByKey(size, style);
    if (images != nullptr)
    {
        return images;
    }
    if (gProjectFactory == nullptr)
    {
        DEBUG_ERR_TRACE("No project switch image factory for \"%s\"", qPrintable(style));
        return nullptr;
    }
    images = gProjectFactory->GetSwitchImages(size, style);
    // A null result is stored too, but reads back as a miss, so the next request asks the project
    // factory again.
    SetSwitchImagesByKey(size, style, images);
    return images;
}
