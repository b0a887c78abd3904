#pragma once

// The matrix of a scene-safes page: one safes model seen through one node
// type, drawn by an OpenGL framebuffer renderer (cSceneSafesScene) with
// instanced draws rather than one QML item per cell. The item only gathers
// what asks for a new frame (zoom, node type, model, header animations, cell
// states) and turns a tap into a toggle of the cell under it: a touch end, or
// a left-button release within 9 pixels of its press (a longer way is a pan).
// GUI thread; made and owned by its QML page. The renderer reads it on the
// render thread only while the GUI thread is blocked. The model is not owned;
// while visible, the item counts as one of its viewers (cSafesModel::AddViewer).
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeNode.h"

#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QQuickFramebufferObject>

class cSafesModel;
class cSceneSafeCell;
class cSceneSafeHeader;

class cSceneSafeItem : public QQuickFramebufferObject
{
    Q_OBJECT
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
    Q_PROPERTY(cSafesModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(cSceneSafeNode::eNodeType nodeType READ nodeType WRITE setNodeType NOTIFY nodeTypeChanged)
public:
    explicit cSceneSafeItem(QQuickItem* parent = nullptr);
    ~cSceneSafeItem() override;

    double zoom() const { return mZoom; }
    cSafesModel* model() const;
    cSceneSafeNode::eNodeType nodeType() const { return mNodeType; }

    Renderer* createRenderer() const override;

    // The visible cell whose headers lie at a grid coordinate (grid lines of the current layout), or null.
    cSceneSafeCell* FindCell(QPoint coordinate) const;
    void ToggleCell(cSceneSafeCell* cell) const;
    // Rounds towards minus infinity.
    QPoint MapPointToCoord(QPointF point) const;

public slots:
    void setZoom(double zoom);
    void setModel(cSafesModel* model);
    void setNodeType(cSceneSafeNode::eNodeType nodeType);

signals:
    void zoomChanged(double zoom);
    void modelChanged(cSafesModel* model);
    void nodeTypeChanged(cSceneSafeNode::eNodeType nodeType);

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;

private slots:
    void UpdateOnConnections();

private:
    void ConnectHeaders(const cSceneSafeHeader* root);
    // Counts the item as a viewer of its model while it is visible, and not otherwise.
    void UpdateViewing();

    double mZoom = 1.0;
    // Guarded: a page that outlives its model draws an empty grid rather than reading freed cells.
    QPointer<cSafesModel> mModel;
    // The model this item counts itself a viewer of, if any.
    QPointer<cSafesModel> mViewed;
    cSceneSafeNode::eNodeType mNodeType = cSceneSafeNode::GlobalSafe;
    bool mNodeTypeSet = false;
    QPoint mPressPosition;
};
