#pragma once

// Keeps one QML delegate item per header of one scene-safes header tree (the
// root excepted) for a header band, each with a header indicator in it:
// load() walks the tree depth first, reuses the items of headers it meets
// again (so their fold states and bindings survive a rebuild), makes those of
// new headers and deletes, later, those of headers gone. Does nothing until
// the root, component, parent item, zoom controller and the three texture
// items are all set. GUI thread; made by its QML page; owns none of what it
// points at: the delegate items belong to the parent item.
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeNode.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>

class cQuickPinchZoom;
class cSceneSafeHeader;

class cTreeInstantiator : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(cSceneSafeHeader* rootNode READ rootNode WRITE setRootNode NOTIFY rootNodeChanged)
    Q_PROPERTY(QQuickItem* parentItem READ parentItem WRITE setParentItem NOTIFY parentItemChanged)
    Q_PROPERTY(cQuickPinchZoom* zoomController READ zoomController WRITE setZoomController NOTIFY
                   zoomControllerChanged)
    Q_PROPERTY(QQmlComponent* component READ component WRITE setComponent NOTIFY componentChanged)
    Q_PROPERTY(cSceneSafeNode::eNodeType nodeType READ nodeType WRITE setNodeType NOTIFY nodeTypeChanged)
    Q_PROPERTY(cSceneSafeNode::eOrientation orientation READ orientation WRITE setOrientation NOTIFY
                   orientationChanged)
    Q_PROPERTY(QQuickItem* onTextureItem READ onTextureItem WRITE setOnTextureItem NOTIFY onTextureItemChanged)
    Q_PROPERTY(QQuickItem* partialTextureItem READ partialTextureItem WRITE setPartialTextureItem NOTIFY
                   partialTextureItemChanged)
    Q_PROPERTY(QQuickItem* offTextureItem READ offTextureItem WRITE setOffTextureItem NOTIFY offTextureItemChanged)
public:
    explicit cTreeInstantiator(QQuickItem* parent = nullptr);
    ~cTreeInstantiator() override;

    cSceneSafeHeader* rootNode() const;
    // Named so to keep the QML property; QQuickItem's own parentItem() is the visual parent.
    QQuickItem* parentItem() const { return mParentItem.data(); }
    cQuickPinchZoom* zoomController() const;
    QQmlComponent* component() const { return mComponent.data(); }
    cSceneSafeNode::eNodeType nodeType() const { return mNodeType; }
    cSceneSafeNode::eOrientation orientation() const { return mOrientation; }
    QQuickItem* onTextureItem() const { return mOnTextureItem.data(); }
    QQuickItem* partialTextureItem() const { return mPartialTextureItem.data(); }
    QQuickItem* offTextureItem() const { return mOffTextureItem.data(); }

    // The delegate item of a header, or null.
    QQuickItem* ItemOf(const cSceneSafeHeader* header) const;
    int ItemCount() const { return mItems.size(); }

public slots:
    void setRootNode(cSceneSafeHeader* root);
    void setParentItem(QQuickItem* item);
    void setZoomController(cQuickPinchZoom* controller);
    void setComponent(QQmlComponent* component);
    void setNodeType(cSceneSafeNode::eNodeType nodeType);
    void setOrientation(cSceneSafeNode::eOrientation orientation);
    void setOnTextureItem(QQuickItem* item);
    void setPartialTextureItem(QQuickItem* item);
    void setOffTextureItem(QQuickItem* item);
    void load();

signals:
    void rootNodeChanged();
    void parentItemChanged(QQuickItem* parentItem);
    void componentChanged(QQmlComponent* component);
    void nodeTypeChanged(cSceneSafeNode::eNodeType nodeType);
    void zoomControllerChanged(cQuickPinchZoom* zoomController);
    void orientationChanged(cSceneSafeNode::eOrientation orientation);
    void onTextureItemChanged(QQuickItem* onTextureItem);
    void partialTextureItemChanged(QQuickItem* partialTextureItem);
    void offTextureItemChanged(QQuickItem* offTextureItem);

private:
    void InstantiateChild(cSceneSafeHeader* header, int depth);
    void Place(QQuickItem* item, cSceneSafeHeader* header, int depth);
    void Indicate(QQuickItem* item, cSceneSafeHeader* header, int depth);

    cSceneSafeNode::eNodeType mNodeType = cSceneSafeNode::GlobalSafe;
    // Guarded, like every pointer here: a rebuild may delete the root, QML may delete the rest first.
    QPointer<cSceneSafeNode> mRootNode;
    QPointer<QQuickItem> mParentItem;
    QPointer<QQuickItem> mZoomController;
    QPointer<QQmlComponent> mComponent;
    QHash<const cSceneSafeHeader*, QPointer<QQuickItem>> mItems;
    QList<const cSceneSafeHeader*> mStaleHeaders;
    cSceneSafeNode::eOrientation mOrientation = cSceneSafeNode::Column;
    QPointer<QQuickItem> mOnTextureItem;
    QPointer<QQuickItem> mPartialTextureItem;
    QPointer<QQuickItem> mOffTextureItem;
};
