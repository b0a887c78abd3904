#pragma once

// A one-cell item that shows one scene-safes cell's state for the page's node
// type as an image and toggles it when tapped (a touch end, or a release
// within 9 pixels of its press); the pages use it for the All cell in the
// grid's corner. It loads its image on every repaint and its paint node owns
// the texture made from it. GUI thread; made and owned by its QML page; the
// cell is not owned and may go first (nothing is drawn then).
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeNode.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QQuickItem>
#include <QString>

class cSceneSafeCell;

class cSceneCell : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(cSceneSafeNode::eNodeType nodeType READ nodeType WRITE setNodeType NOTIFY nodeTypeChanged)
    Q_PROPERTY(cSceneSafeCell* backend READ backend WRITE setBackend NOTIFY backendChanged)
public:
    typedef cSceneSafeNode::eSceneSafeOn (cSceneSafeNode::*tStateGetter)() const;
    typedef void (cSceneSafeNode::*tToggle)();

    explicit cSceneCell(QQuickItem* parent = nullptr);
    ~cSceneCell() override;

    cSceneSafeNode::eNodeType nodeType() const { return mNodeType; }
    cSceneSafeCell* backend() const;

    QString GetTexturePath(cSceneSafeNode::eSceneSafeOn state) const;
    QImage GetImage(cSceneSafeNode::eSceneSafeOn state) const;
    QString GetNodeTypeString() const;

public slots:
    void UpdateOnState(cSceneSafeNode::eSceneSafeOn state);
    void UpdateVisible();
    void setNodeType(cSceneSafeNode::eNodeType nodeType);
    void setBackend(cSceneSafeCell* cell);
    void Sync();

signals:
    void nodeTypeChanged(cSceneSafeNode::eNodeType nodeType);
    void backendChanged(cSceneSafeCell* backend);

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void touchEvent(QTouchEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Toggle();

    QPoint mPressPosition;
    QPointer<cSceneSafeCell> mBackend;
    bool mDirty = true;
    tStateGetter mStateGetter = nullptr;
    tToggle mToggle = nullptr;
    cSceneSafeNode::eNodeType mNodeType = cSceneSafeNode::GlobalSafe;
};
