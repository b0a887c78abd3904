#pragma once

// The one-cell square in a header's delegate that shows, while the header is
// folded, the header's state for the page's node type, and toggles it when
// tapped (a touch end, or a release within 9 pixels of its press). It draws
// one of three textures shared by every indicator of the page, taken from
// the page's three texture items; it sits on the band's last cell line and
// scales with the zoom. Made by the tree instantiator as a child of the
// delegate item, which owns it; goes with its header at the latest. GUI
// thread; updatePaintNode runs on the render thread with the GUI thread
// blocked.
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeNode.h"

#include <QPoint>
#include <QPointer>
#include <QQuickItem>

class QPropertyAnimation;
class cQuickPinchZoom;
class cSceneSafeHeader;

class cSceneHeaderIndicator : public QQuickItem
{
    Q_OBJECT
public:
    typedef cSceneSafeNode::eSceneSafeOn (cSceneSafeNode::*tStateGetter)() const;
    typedef void (cSceneSafeNode::*tToggle)();

    cSceneHeaderIndicator(QQuickItem* onTextureItem, QQuickItem* partialTextureItem, QQuickItem* offTextureItem,
                          cSceneSafeHeader* header, int depth, cSceneSafeNode::eOrientation orientation,
                          cSceneSafeNode::eNodeType nodeType, cQuickPinchZoom* zoomController, QQuickItem* parentItem);
    ~cSceneHeaderIndicator() override;

    cSceneSafeHeader* header() const { return mHeader.data(); }

public slots:
    void UpdateOnState(cSceneSafeNode::eSceneSafeOn state);
    void UpdateOpacity();
    void UpdateVisible();
    void ColumnZoomChanged(double zoom);
    void RowZoomChanged(double zoom);

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void touchEvent(QTouchEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool Shown() const;
    void AnimateOpacity(double target);
    void Toggle();

    QPoint mPressPosition;
    QPointer<QQuickItem> mOnTextureItem;
    QPointer<QQuickItem> mPartialTextureItem;
    QPointer<QQuickItem> mOffTextureItem;
    QPointer<cSceneSafeHeader> mHeader;
    bool mDirty = true;
    UBYTE mDepth;
    QPropertyAnimation* mOpacityAnimation = nullptr;
    tStateGetter mStateGetter = nullptr;
    tToggle mToggle = nullptr;
};
