/*
 * Draws a folded header's safe state as a scaled square and fades it in or out as the header
 * folds, unfolds or stops existing. The constructor wires everything once: the orientation picks
 * the zoom slot that places the square, and the node type picks the getter, toggle and signal.
 * State changes lead to a new paint node through mDirty, while visibility runs separately through
 * Shown, the opacity animation and UpdateVisible. The header is held weakly, so each use checks
 * that it is still there.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneHeaderIndicator.h"

#include "QtGUIComponents/IOScreenCellSize.h"
#include "QtGUIComponents/qml/QuickPinchZoom.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneCellSlots.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeHeader.h"

#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QSGSimpleTextureNode>
#include <QSGTextureProvider>
#include <QTouchEvent>

#include <cstdlib>

namespace
{
// The indicator's corner lies on this cell line of its band, whatever the depth and zoom.
constexpr double kIndicatorLine = 3.0;
constexpr int kFadeMilliseconds = 200;

// Read anew at each call, so placement follows the cell size current at that moment.
double CellSize()
{
    return double(cIOScreenCellSize::mIOScreenCellSize);
}
} // namespace

cSceneHeaderIndicator::cSceneHeaderIndicator(QQuickItem* onTextureItem, QQuickItem* partialTextureItem,
                                             QQuickItem* offTextureItem, cSceneSafeHeader* header, int depth,
                                             cSceneSafeNode::eOrientation orientation,
                                             cSceneSafeNode::eNodeType nodeType, cQuickPinchZoom* zoomController,
                                             QQuickItem* parentItem)
    : QQuickItem(parentItem), mOnTextureItem(onTextureItem), mPartialTextureItem(partialTextureItem),
      mOffTextureItem(offTextureItem), mHeader(header), mDepth(UBYTE(depth & 0xFF))
{
    // Qt delivers mouse buttons to an item only when it asks for them, and mouseReleaseEvent
    // relies on having seen the press.
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setFlag(ItemHasContents, true);
    setAntialiasing(true);
    const double s = CellSize();
    const double zoom = zoomController != nullptr ? zoomController->zoom() : 1.0;
    setSize(QSizeF(s, s));
    if (header != nullptr)
    {
        // Deferred deletion, so the indicator is not destroyed in the middle of the header's own
        // destruction.
        connect(header, &QObject::destroyed, this, &QObject::deleteLater);
    }
    switch (orientation)
    {
    case cSceneSafeNode::Column:
        // Scaling keeps the bottom left corner fixed, so a column indicator grows upwards and to
        // the right.
        setTransformOriginPoint(QPointF(0.0, s));
        if (zoomController != nullptr)
        {
            connect(zoomController, &cQuickPinchZoom::zoomChanged, this, &cSceneHeaderIndicator::ColumnZoomChanged);
        }
        // The signal reports later changes only, so the slot is called once by hand for the
        // starting zoom; it needs mDepth and the transform origin already set.
        ColumnZoomChanged(zoom);
        break;
    case cSceneSafeNode::Row:
        // Here the top right corner stays fixed, so a row indicator grows to the left and
        // downwards.
        setTransformOriginPoint(QPointF(s, 0.0));
        if (zoomController != nullptr)
        {
            connect(zoomController, &cQuickPinchZoom::zoomChanged, this, &cSceneHeaderIndicator::RowZoomChanged);
        }
        RowZoomChanged(zoom);
        break;
    }
    const nSceneCellSlots::sSlots* const entry = nSceneCellSlots::Of(nodeType);
    if (header != nullptr)
    {
        if (entry != nullptr)
        {
            connect(header, entry->mSignal, this, &cSceneHeaderIndicator::UpdateOnState);
        }
        connect(header, &cSceneSafeHeader::allUnfoldedOrRootChanged, this, &cSceneHeaderIndicator::UpdateOpacity);
        connect(header, &cSceneSafeNode::existsChanged, this, &cSceneHeaderIndicator::UpdateOpacity);
    }
    // Without an entry both pointers stay null: updatePaintNode then draws nothing and Toggle does
    // nothing.
    if (entry != nullptr)
    {
        mStateGetter = entry->mGetter;
        mToggle = entry->mToggle;
    }
    mDirty = true;
    update();
    // The first state is set directly, without a fade.
    setVisible(Shown());
    setOpacity(Shown() ? 1.0 : 0.0);
}

cSceneHeaderIndicator::~cSceneHeaderIndicator() = default;

bool cSceneHeaderIndicator::Shown() const
{
    return !mHeader.isNull() && mHeader->GetExists() && mHeader->folded();
}

void cSceneHeaderIndicator::ColumnZoomChanged(double zoom)
{
    setScale(zoom);
    setY(CellSize() * (kIndicatorLine - double(mDepth) * zoom));
}

void cSceneHeaderIndicator::RowZoomChanged(double zoom)
{
    setScale(zoom);
    // With depth 1 and zoom 2, x is 3 - 2 = 1 cell; the fixed right edge is at 2 cells and the
    // square, two cells wide, starts at 0.
    setX(CellSize() * (kIndicatorLine - double(mDepth) * zoom));
}

void cSceneHeaderIndicator::UpdateOnState(cSceneSafeNode::eSceneSafeOn)
{
    mDirty = true;
    update();
}

void cSceneHeaderIndicator::UpdateOpacity()
{
    AnimateOpacity(Shown() ? 1.0 : 0.0);
    // Fading in needs the item visible from the start, as Qt Quick does not draw a hidden one.
    // Fading out leaves it visible until the animation has finished.
    if (Shown())
    {
        setVisible(true);
    }
}

void cSceneHeaderIndicator::AnimateOpacity(double target)
{
    if (mOpacityAnimation == nullptr)
    {
        mOpacityAnimation = new QPropertyAnimation(this, "opacity", this);
        mOpacityAnimation->setDuration(kFadeMilliseconds);
        connect(mOpacityAnimation, &QAbstractAnimation::finished, this, &cSceneHeaderIndicator::UpdateVisible);
    }
    // Stopping early does not emit finished, so a fade that is reversed midway does not run
    // UpdateVisible for the abandoned one.
    mOpacityAnimation->stop();
    // Starts from the present opacity: a fade out turned back at 0.4 rises from 0.4 to 1 without a
    // jump.
    mOpacityAnimation->setStartValue(opacity());
    mOpacityAnimation->setEndValue(target);
    mOpacityAnimation->start();
}

void cSceneHeaderIndicator::UpdateVisible()
{
    // Asks Shown again instead of relying on the target the fade was started with.
    setVisible(Shown());
}

QSGNode* cSceneHeaderIndicator::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (oldNode != nullptr && !mDirty)
    {
        return oldNode;
    }
    delete oldNode;
    if (mHeader.isNull() || mStateGetter == nullptr)
    {
        return nullptr;
    }
    QQuickItem* source = nullptr;
    switch ((mHeader.data()->*mStateGetter)())
    {
    case cSceneSafeNode::On: source = mOnTextureItem.data(); break;
    case cSceneSafeNode::Partial: source = mPartialTextureItem.data(); break;
    case cSceneSafeNode::Off: source = mOffTextureItem.data(); break;
    }
    // A texture item may be gone or may provide no texture; both end in a null provider.
    QSGTextureProvider* const provider =
        source != nullptr && source->isTextureProvider() ? source->textureProvider() : nullptr;
    QSGTexture* const texture = provider != nullptr ? provider->texture() : nullptr;
    // No texture (yet): nothing is drawn, and the next frame asks again.
    if (texture == nullptr)
    {
        return nullptr;
    }
    auto* const node = new QSGSimpleTextureNode();
    node->setFiltering(QSGTexture::Linear);
    node->setRect(boundingRect());
    node->setTexture(texture);
    // The texture belongs to its provider and other indicators draw it too, so it must outlive
    // this node.
    node->setOwnsTexture(false);
    // Cleared only once a node has been built, so a failed attempt stays pending.
    mDirty = false;
    return node;
}

void cSceneHeaderIndicator::Toggle()
{
    if (!mHeader.isNull() && mToggle != nullptr)
    {
        (mHeader.data()->*mToggle)();
    }
}

void cSceneHeaderIndicator::touchEvent(QTouchEvent* event)
{
    // Accepting the touch begin is what brings the touch end here.
    event->accept();
    if (event->type() == QEvent::TouchEnd)
    {
        Toggle();
    }
}

void cSceneHeaderIndicator::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    mPressPosition = event->globalPos();
}

void cSceneHeaderIndicator::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint moved = event->globalPos() - mPressPosition;
    // Signs do not cancel out: 7 left and 2 down make 9, still a tap.
    if (std::abs(moved.x()) + std::abs(moved.y()) <= nSceneCellSlots::kTapDistance)
    {
        Toggle();
    }
}
