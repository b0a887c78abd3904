/*
 * Turns a header tree into a flat set of QML delegate items, kept in a hash from header to item.
 * Property changes run load(), which first counts every known header as stale, then walks the tree
 * and strikes off those it meets, and last deletes the items of the headers left over. A header
 * met again keeps its item but gets a new indicator; a new one gets an item through the
 * component's two-step creation, so that its properties are in place before its bindings complete.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/TreeInstantiator.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/qml/QuickPinchZoom.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneHeaderIndicator.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeHeader.h"

#include <QQmlContext>
#include <QQmlEngine>

cTreeInstantiator::cTreeInstantiator(QQuickItem* parent) : QQuickItem(parent)
{
    // QML sets the properties one by one, so each of these signals tries a load and only the one
    // that completes the set gets past the checks. Node type and orientation are not connected: a
    // change of either reaches the indicators at the next load.
    connect(this, &cTreeInstantiator::rootNodeChanged, this, &cTreeInstantiator::load);
    connect(this, &cTreeInstantiator::componentChanged, this, &cTreeInstantiator::load);
    connect(this, &cTreeInstantiator::parentItemChanged, this, &cTreeInstantiator::load);
    connect(this, &cTreeInstantiator::zoomControllerChanged, this, &cTreeInstantiator::load);
    connect(this, &cTreeInstantiator::onTextureItemChanged, this, &cTreeInstantiator::load);
    connect(this, &cTreeInstantiator::partialTextureItemChanged, this, &cTreeInstantiator::load);
    connect(this, &cTreeInstantiator::offTextureItemChanged, this, &cTreeInstantiator::load);
}

cTreeInstantiator::~cTreeInstantiator() = default;

// Null when the guarded node has been deleted or is no header; load() then does nothing.
cSceneSafeHeader* cTreeInstantiator::rootNode() const
{
    return qobject_cast<cSceneSafeHeader*>(mRootNode.data());
}

cQuickPinchZoom* cTreeInstantiator::zoomController() const
{
    return qobject_cast<cQuickPinchZoom*>(mZoomController.data());
}

QQuickItem* cTreeInstantiator::ItemOf(const cSceneSafeHeader* header) const
{
    return mItems.value(header).data();
}

// The member is stored before the signal goes out, because load() may run inside the emit and
// reads the members. Setting the same value again emits nothing and so causes no reload. The
// signal is the variadic part, since some signals carry the value and rootNodeChanged() does not.
#define TREE_INSTANTIATOR_SETTER(SETTER, MEMBER, TYPE, ...)                                                        \
    void cTreeInstantiator::SETTER(TYPE value)                                                                     \
    {                                                                                                              \
        if (MEMBER == value)                                                                                       \
        {                                                                                                          \
            return;                                                                                                \
        }                                                                                                          \
        MEMBER = value;                                                                                            \
        emit __VA_ARGS__;                                                                                          \
    }
TREE_INSTANTIATOR_SETTER(setRootNode, mRootNode, cSceneSafeHeader*, rootNodeChanged())
TREE_INSTANTIATOR_SETTER(setParentItem, mParentItem, QQuickItem*, parentItemChanged(value))
TREE_INSTANTIATOR_SETTER(setZoomController, mZoomController, cQuickPinchZoom*, zoomControllerChanged(value))
TREE_INSTANTIATOR_SETTER(setComponent, mComponent, QQmlComponent*, componentChanged(value))
TREE_INSTANTIATOR_SETTER(setNodeType, mNodeType, cSceneSafeNode::eNodeType, nodeTypeChanged(value))
TREE_INSTANTIATOR_SETTER(setOrientation, mOrientation, cSceneSafeNode::eOrientation, orientationChanged(value))
TREE_INSTANTIATOR_SETTER(setOnTextureItem, mOnTextureItem, QQuickItem*, onTextureItemChanged(value))
TREE_INSTANTIATOR_SETTER(setPartialTextureItem, mPartialTextureItem, QQuickItem*, partialTextureItemChanged(value))
TREE_INSTANTIATOR_SETTER(setOffTextureItem, mOffTextureItem, QQuickItem*, offTextureItemChanged(value))
#undef TREE_INSTANTIATOR_SETTER

void cTreeInstantiator::load()
{
    cSceneSafeHeader* const root = rootNode();
    // Returning here leaves the existing items as they are: clearing a property does not empty the
    // band.
    if (root == nullptr || mComponent.isNull() || mParentItem.isNull() || mZoomController.isNull() ||
        mOnTextureItem.isNull() || mPartialTextureItem.isNull() || mOffTextureItem.isNull())
    {
        return;
    }
    if (mComponent->isError())
    {
        qCritical("%s", qPrintable(mComponent->errorString()));
    }
    // Starts with every header that has an entry; InstantiateChild() takes out those still in the
    // tree.
    mStaleHeaders = mItems.keys();
    cSceneSafeHeader* const* children = root->GetChildHeaders();
    for (int i = 0; i < root->GetChildHeaderCount(); ++i)
    {
        if (children[i] != nullptr)
        {
            // The root gets no item, so its children start at depth 0.
            InstantiateChild(children[i], 0);
        }
    }
    while (!mStaleHeaders.isEmpty())
    {
        // A stale header may already be deleted, so its pointer serves only as a hash key here and
        // must not be dereferenced.
        const cSceneSafeHeader* const header = mStaleHeaders.takeLast();
        if (QQuickItem* const item = mItems.value(header).data())
        {
            // Deferred, so that an item whose own handler led to this load is not destroyed while
            // that handler still runs.
            item->deleteLater();
        }
        mItems.remove(header);
    }
}

void cTreeInstantiator::Place(QQuickItem* item, cSceneSafeHeader* header, int depth)
{
    item->setProperty("depth", depth);
    // Deeper headers are stacked above shallower ones: depth 0 gets z 1, depth 1 gets z 2.
    item->setZ(depth + 1);
    item->setProperty("backend", QVariant::fromValue<QObject*>(header));
    item->setProperty("zoomController", QVariant::fromValue<QObject*>(mZoomController.data()));
    // Two different parents: the QObject parent owns and deletes the item, the visual parent makes
    // it appear in the scene. All delegates share both, so the items do not nest as their headers
    // do.
    item->setParent(mParentItem.data());
    item->setParentItem(mParentItem.data());
}

// The indicator takes header, depth, orientation and textures when it is constructed, which is why
// a reload replaces it instead of updating it.
void cTreeInstantiator::Indicate(QQuickItem* item, cSceneSafeHeader* header, int depth)
{
    new cSceneHeaderIndicator(mOnTextureItem.data(), mPartialTextureItem.data(), mOffTextureItem.data(), header,
                              depth, mOrientation, mNodeType, zoomController(), item);
}

void cTreeInstantiator::InstantiateChild(cSceneSafeHeader* header, int depth)
{
    // A node that is no header ends the branch: it gets no item and its children are not visited.
    if (!header->isHeader())
    {
        return;
    }
    QQuickItem* item = mItems.value(header).data();
    if (item != nullptr)
    {
        // Must happen before load() sweeps the list, or the reused item would be deleted.
        mStaleHeaders.removeAll(header);
        Place(item, header, depth);
        for (cSceneHeaderIndicator* old : item->findChildren<cSceneHeaderIndicator*>())
        {
            // Out of sight at once: the replacement lies on the same place.
            old->setVisible(false);
            old->deleteLater();
        }
        Indicate(item, header, depth);
    }
    else
    {
        // Looks for a context from the nearest to the widest: this item's own, the one the
        // component was created in, then the engine's root context. With none of them the whole
        // branch is left out, children included.
        QQmlContext* context = QQmlEngine::contextForObject(this);
        if (context == nullptr)
        {
            context = mComponent->creationContext();
        }
        if (context == nullptr && mComponent->engine() != nullptr)
        {
            context = mComponent->engine()->rootContext();
        }
        if (context == nullptr)
        {
            DEBUG_ERR_TRACE("A scene-safes header delegate has no QML engine to be made in");
            return;
        }
        // The object exists now but its bindings are not complete until completeCreate(), which
        // must follow each successful beginCreate().
        QObject* const made = mComponent->beginCreate(context);
        item = qobject_cast<QQuickItem*>(made);
        if (item == nullptr)
        {
            if (made != nullptr)
            {
                DEBUG_ERR_TRACE("A scene-safes header delegate is no item");
                // Creation is finished even for an object of the wrong type before it is deleted;
                // it was never given a parent, so it is deleted here.
                mComponent->completeCreate();
                delete made;
            }
        }
        else
        {
            // Placed between the two creation steps, so that the delegate's bindings and
            // completion handlers already see depth, backend and zoom controller.
            Place(item, header, depth);
            mComponent->completeCreate();
            Indicate(item, header, depth);
            mItems.insert(header, item);
        }
    }
    // Reached for reused and new items alike, and also when the delegate could not be made: the
    // children are then still tried.
    if (header->hasChildren())
    {
        cSceneSafeHeader* const* children = header->GetChildHeaders();
        for (int i = 0; i < header->GetChildHeaderCount(); ++i)
        {
            if (children[i] != nullptr)
            {
                InstantiateChild(children[i], depth + 1);
            }
        }
    }
}
