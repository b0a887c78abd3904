/*
 * Ties a tappable Qt Quick item to one of the back end's safe states, chosen by the node type.
 * Sync looks up the state getter, toggle and change signal for that type and marks the image
 * stale. From then on a state change only sets mDirty and asks for a frame, and updatePaintNode
 * reads the state through the getter and builds the picture. A tap runs the toggle on the back end
 * and draws nothing itself: the new image comes back through the state signal.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneCell.h"

#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneCellSlots.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafesMatrixResources.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafesScene.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QTouchEvent>

#include <cstdlib>

cSceneCell::cSceneCell(QQuickItem* parent) : QQuickItem(parent)
{
    InitialiseSceneSafesMatrixResources();
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    // Qt Quick calls updatePaintNode only for items with this flag, so without it nothing would be
    // drawn.
    setFlag(ItemHasContents, true);
    setAntialiasing(true);
    Sync();
}

cSceneCell::~cSceneCell() = default;

cSceneSafeCell* cSceneCell::backend() const
{
    return mBackend.data();
}

void cSceneCell::setNodeType(cSceneSafeNode::eNodeType nodeType)
{
    if (nodeType == mNodeType)
    {
        return;
    }
    // Stored and synced before the signal, so a listener finds the getter and toggle of the new
    // type in place.
    mNodeType = nodeType;
    Sync();
    emit nodeTypeChanged(nodeType);
}

void cSceneCell::setBackend(cSceneSafeCell* cell)
{
    // A back end that is gone is replaced only by a live one.
    if (mBackend.isNull() ? cell == nullptr : cell == mBackend.data())
    {
        return;
    }
    mBackend = cell;
    Sync();
    emit backendChanged(cell);
}

void cSceneCell::Sync()
{
    // Without a back end the next frame drops what the last one drew.
    if (mBackend.isNull())
    {
        update();
        return;
    }
    if (const nSceneCellSlots::sSlots* const entry = nSceneCellSlots::Of(mNodeType))
    {
        mStateGetter = entry->mGetter;
        mToggle = entry->mToggle;
        // Unique: a repeated Sync would otherwise repaint once more per state change.
        connect(mBackend.data(), entry->mSignal, this, &cSceneCell::UpdateOnState, Qt::UniqueConnection);
    }
    mDirty = true;
    update();
}

void cSceneCell::UpdateOnState(cSceneSafeNode::eSceneSafeOn)
{
    mDirty = true;
    update();
}

void cSceneCell::UpdateVisible()
{
    setVisible(!mBackend.isNull() && mBackend->rowVisible());
}

QString cSceneCell::GetNodeTypeString() const
{
    return cSceneSafesScene::GetNodeTypeString(mNodeType);
}

QString cSceneCell::GetTexturePath(cSceneSafeNode::eSceneSafeOn state) const
{
    return cSceneSafesScene::GetTexturePath(mNodeType, state);
}

QImage cSceneCell::GetImage(cSceneSafeNode::eSceneSafeOn state) const
{
    return QImage(GetTexturePath(state));
}

QSGNode* cSceneCell::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (mBackend.isNull() || mStateGetter == nullptr)
    {
        delete oldNode;
        return nullptr;
    }
    if (oldNode != nullptr && !mDirty)
    {
        return oldNode;
    }
    // Qt hands the old node over to be returned or deleted; a stale one is replaced whole.
    delete oldNode;
    const cSceneSafeNode::eSceneSafeOn state = (mBackend.data()->*mStateGetter)();
    const QImage image = GetImage(state);
    QSGTexture* const texture = image.isNull() ? nullptr : window()->createTextureFromImage(image);
    if (texture == nullptr)
    {
        DEBUG_ERR_TRACE("Could not open source file %s: no image", qPrintable(GetTexturePath(state)));
        mDirty = false;
        return nullptr;
    }
    auto* const node = new QSGSimpleTextureNode();
    node->setFiltering(QSGTexture::Linear);
    node->setRect(boundingRect());
    node->setTexture(texture);
    // The texture is this node's alone: it goes with the node at the next repaint or with the item.
    node->setOwnsTexture(true);
    mDirty = false;
    return node;
}

void cSceneCell::Toggle()
{
    if (!mBackend.isNull() && mToggle != nullptr)
    {
        (mBackend.data()->*mToggle)();
    }
}

void cSceneCell::touchEvent(QTouchEvent* event)
{
    // An item that does not accept the touch begin gets no touch end, and Qt would turn the
    // refused touch into mouse events.
    event->accept();
    if (event->type() == QEvent::TouchEnd)
    {
        Toggle();
    }
}

void cSceneCell::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // Global coordinates measure the pointer's own travel, even if the item moves under it between
    // press and release.
    mPressPosition = event->globalPos();
}

void cSceneCell::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint moved = event->globalPos() - mPressPosition;
    // The sum of both distances counts: 5 across and 4 down give 9 and toggle, 6 and 4 give 10 and
    // do not.
    if (std::abs(moved.x()) + std::abs(moved.y()) <= nSceneCellSlots::kTapDistance)
    {
        Toggle();
    }
}
