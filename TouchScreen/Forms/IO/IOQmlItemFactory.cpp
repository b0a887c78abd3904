/*
 * Creates QML items for an owner item, caching one component per URL. Create gets the component,
 * finds the owner's QML context, begins creation, applies the properties and only then completes
 * it. Failures are logged and come back as null.
 */
#include "TouchScreen/Forms/IO/IOQmlItemFactory.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <mutex>

// The files are in the touch-screen library, which links statically: its resources need asking for.
// At file scope: the macro declares the resource's initialiser where it stands.
static void InitIOCellResources()
{
    Q_INIT_RESOURCE(iocells);
}

cIOQmlItemFactory::cIOQmlItemFactory(QQuickItem* owner) : mOwner(owner)
{
    // Many factories may be made, but the resources are registered once per process.
    static std::once_flag once;
    std::call_once(once, &InitIOCellResources);
}

QQmlContext* cIOQmlItemFactory::ContextOf(const QQuickItem* item)
{
    // The search starts at the item itself and climbs the visual parents; a null item gives null.
    for (const QQuickItem* at = item; at != nullptr; at = at->parentItem())
    {
        if (QQmlContext* const context = qmlContext(at))
        {
            return context;
        }
    }
    return nullptr;
}

QQmlComponent* cIOQmlItemFactory::Component(const QUrl& url)
{
    auto found = mComponents.constFind(url);
    if (found != mComponents.constEnd())
    {
        // A component that failed stays in the cache, so later calls return null without loading
        // or logging again.
        return found.value() != nullptr && !found.value()->isError() ? found.value() : nullptr;
    }
    QQmlContext* const context = ContextOf(mOwner);
    if (context == nullptr || context->engine() == nullptr)
    {
        // Not remembered: the owner may yet be placed under a page. Told once, not once per cell.
        if (!mNoEngineReported)
        {
            qCritical("No QML engine to make %s from", qPrintable(url.toString()));
            mNoEngineReported = true;
        }
        return nullptr;
    }
    auto* const component = new QQmlComponent(context->engine(), url, QQmlComponent::PreferSynchronous, mOwner);
    // Stored before the error check, so that failures are remembered too.
    mComponents.insert(url, component);
    if (component->isError())
    {
        qCritical("%s", qPrintable(component->errorString()));
        return nullptr;
    }
    return component;
}

QQuickItem* cIOQmlItemFactory::Create(const QUrl& url, const tProperties& properties, QQuickItem* parentItem,
                                      bool visible)
{
    QQmlComponent* const component = Component(url);
    // Looked up on each call, as a cached component does not prove that the owner still has a
    // context.
    QQmlContext* const context = ContextOf(mOwner);
    if (component == nullptr || context == nullptr)
    {
        return nullptr;
    }
    // beginCreate leaves the object unfinished, so Component.onCompleted handlers run after Apply
    // and see the final properties.
    QObject* const made = component->beginCreate(context);
    auto* const item = qobject_cast<QQuickItem*>(made);
    if (item == nullptr)
    {
        if (made != nullptr)
        {
            // Each beginCreate needs its completeCreate, even for an object that is not an item
            // and is deleted at once.
            component->completeCreate();
            delete made;
        }
        qCritical("%s made no item: %s", qPrintable(url.toString()), qPrintable(component->errorString()));
        return nullptr;
    }
    item->setParent(mOwner);
    Apply(item, properties, parentItem, visible);
    component->completeCreate();
    return item;
}

void cIOQmlItemFactory::Apply(QQuickItem* item, const tProperties& properties, QQuickItem* parentItem, bool visible)
{
    for (const auto& property : properties)
    {
        item->setProperty(property.first, property.second);
    }
    // Set before the parent, so an item meant to be hidden is already hidden when it joins the
    // parent.
    item->setVisible(visible);
    item->setParentItem(parentItem);
}
