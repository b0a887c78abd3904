/*
 * Funnels whatever can change the picture into update() and turns input into a cell toggle through
 * MapPointToCoord, FindCell and ToggleCell. The signal connections need both a model and a node
 * type, which QML may set in either order, so both setters call UpdateOnConnections and it waits
 * until it has the two. They are unique connections, so the walk can be repeated after each
 * cellsChanged without doubling any. Viewer counting runs beside this: a change of visibility or
 * of model goes through UpdateViewing, which pairs AddViewer with RemoveViewer.
 */
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeItem.h"

#include "QtGUIComponents/IOScreenCellSize.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneCellSlots.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeColumnHeader.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeRowHeader.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafesMatrixResources.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafesScene.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>

#include <cmath>


cSceneSafeItem::cSceneSafeItem(QQuickItem* parent) : QQuickFramebufferObject(parent)
{
    InitialiseSceneSafesMatrixResources();
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setFlag(ItemHasContents, true);
    setAntialiasing(true);
}

cSceneSafeItem::~cSceneSafeItem()
{
    // Null when the model was deleted first; there is then no count left to give back.
    if (!mViewed.isNull())
    {
        mViewed->RemoveViewer();
    }
}

void cSceneSafeItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickFramebufferObject::itemChange(change, value);
    if (change == ItemVisibleHasChanged)
    {
        UpdateViewing();
    }
}

void cSceneSafeItem::UpdateViewing()
{
    // A hidden item wants no model, so changing the model while hidden compares null with null and
    // counts nothing. Comparing with mViewed also keeps a repeated call from counting the item
    // twice.
    cSafesModel* const viewed = isVisible() ? mModel.data() : nullptr;
    if (viewed == mViewed.data())
    {
        return;
    }
    if (!mViewed.isNull())
    {
        mViewed->RemoveViewer();
    }
    // Stored before AddViewer, so that a call coming back here through the model's signals finds
    // nothing to change.
    mViewed = viewed;
    // Last: a model shown for the first time since a new configuration is laid out here, and its
    // signals reach this item as any rebuild's do.
    if (viewed != nullptr)
    {
        viewed->AddViewer();
    }
}

cSafesModel* cSceneSafeItem::model() const
{
    return mModel.data();
}

QQuickFramebufferObject::Renderer* cSceneSafeItem::createRenderer() const
{
    auto* const renderer = new cSceneSafesScene(mNodeType);
    renderer->SetContext(window() != nullptr ? window()->openglContext() : nullptr);
    renderer->initialise();
    return renderer;
}

void cSceneSafeItem::setZoom(double zoom)
{
    // The comparison is relative, to about 12 digits, so a binding that writes back a rounded zoom
    // neither redraws nor signals again.
    if (qFuzzyCompare(zoom, mZoom))
    {
        return;
    }
    mZoom = zoom;
    update();
    emit zoomChanged(zoom);
}

void cSceneSafeItem::setNodeType(cSceneSafeNode::eNodeType nodeType)
{
    // The first call must get through even when it names the default type: mNodeTypeSet is what
    // lets UpdateOnConnections start.
    if (nodeType == mNodeType && mNodeTypeSet)
    {
        return;
    }
    mNodeTypeSet = true;
    mNodeType = nodeType;
    UpdateOnConnections();
    update();
    emit nodeTypeChanged(nodeType);
}

void cSceneSafeItem::setModel(cSafesModel* model)
{
    if (model == mModel.data())
    {
        return;
    }
    mModel = model;
    if (model != nullptr)
    {
        // UpdateOnConnections makes these header connections too, but not before the node type is
        // set; made here, they hold from the moment the model is known.
        for (cSceneSafeNode* root : {model->columns(), model->rows()})
        {
            if (auto* const header = qobject_cast<cSceneSafeHeader*>(root))
            {
                connect(header, &cSceneSafeHeader::rowCountChanged, this, &QQuickItem::update, Qt::UniqueConnection);
            }
        }
        ConnectHeaders(qobject_cast<cSceneSafeHeader*>(model->columns()));
        ConnectHeaders(qobject_cast<cSceneSafeHeader*>(model->rows()));
        connect(model, &cSafesModel::cellsChanged, this, &cSceneSafeItem::UpdateOnConnections, Qt::UniqueConnection);
        UpdateOnConnections();
    }
    // After the connections, because AddViewer may lay the model out and its signals must already
    // have a receiver.
    UpdateViewing();
    emit modelChanged(model);
    update();
}

void cSceneSafeItem::ConnectHeaders(const cSceneSafeHeader* header)
{
    if (header == nullptr)
    {
        return;
    }
    connect(header, &cSceneSafeHeader::updateGUI, this, &QQuickItem::update, Qt::UniqueConnection);
    const cSceneSafeHeader* const* children = header->GetChildHeaders();
    for (int i = 0; i < header->GetChildHeaderCount(); ++i)
    {
        ConnectHeaders(children[i]);
    }
}

void cSceneSafeItem::UpdateOnConnections()
{
    if (!mNodeTypeSet || mModel.isNull())
    {
        return;
    }
    const CellModel& cells = mModel->cells();
    // Without an entry for the node type no state signal is connected, but existsChanged below
    // still is.
    if (const nSceneCellSlots::sSlots* const entry = nSceneCellSlots::Of(mNodeType))
    {
        for (cSceneSafeCell* cell : cells)
        {
            connect(cell, entry->mSignal, this, &QQuickItem::update, Qt::UniqueConnection);
        }
    }
    for (cSceneSafeCell* cell : cells)
    {
        connect(cell, &cSceneSafeNode::existsChanged, this, &QQuickItem::update, Qt::UniqueConnection);
    }
    // A rebuild may bring headers of its own, whose fold animations must reach the screen too (and a new
    // root's span).
    for (cSceneSafeNode* root : {mModel->columns(), mModel->rows()})
    {
        if (auto* const header = qobject_cast<cSceneSafeHeader*>(root))
        {
            connect(header, &cSceneSafeHeader::rowCountChanged, this, &QQuickItem::update, Qt::UniqueConnection);
            ConnectHeaders(header);
        }
    }
}

// With cells 50 pixels wide after zoom, (120, 49) gives (2, 0) and (-10, 20) gives (-1, 0), which
// FindCell turns down. Plain truncation would give column 0 for -10 and hit a cell the finger was
// not on.
QPoint cSceneSafeItem::MapPointToCoord(QPointF point) const
{
    const double cell = double(cIOScreenCellSize::mIOScreenCellSize) * mZoom;
    if (cell <= 0.0)
    {
        return QPoint(-1, -1);
    }
    return QPoint(int(std::floor(point.x() / cell)), int(std::floor(point.y() / cell)));
}

cSceneSafeCell* cSceneSafeItem::FindCell(QPoint coordinate) const
{
    if (mModel.isNull() || coordinate.x() < 0 || coordinate.y() < 0)
    {
        return nullptr;
    }
    const CellModel& cells = mModel->cells();
    for (cSceneSafeCell* cell : cells)
    {
        // Offsets are cut to whole grid lines, so a header lying at 3.6 answers to coordinate 3.
        // The first match in model order wins.
        if (cell->rowVisible() && cell->columnVisible() && int(cell->columnHeader()->offset()) == coordinate.x() &&
            int(cell->rowHeader()->offset()) == coordinate.y())
        {
            return cell;
        }
    }
    return nullptr;
}

void cSceneSafeItem::ToggleCell(cSceneSafeCell* cell) const
{
    // The toggle is a member pointer chosen by node type; a type without an entry ignores taps.
    const nSceneCellSlots::sSlots* const entry = nSceneCellSlots::Of(mNodeType);
    if (cell != nullptr && entry != nullptr)
    {
        (cell->*(entry->mToggle))();
    }
}

void cSceneSafeItem::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press makes this item the mouse grabber; without it the release would not
    // arrive here.
    event->accept();
    // Kept in screen coordinates: when a surrounding view moves the item along with the pointer,
    // the local position hardly changes and a pan would pass for a tap.
    mPressPosition = event->globalPos();
}

void cSceneSafeItem::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint moved = event->globalPos() - mPressPosition;
    // The two axes are added, not measured as a straight line: with a limit of 9, a move of (5,
    // -4) still toggles and (6, 4) does not.
    if (std::abs(moved.x()) + std::abs(moved.y()) > nSceneCellSlots::kTapDistance)
    {
        return;
    }
    ToggleCell(FindCell(MapPointToCoord(QPointF(event->pos()))));
}

void cSceneSafeItem::touchEvent(QTouchEvent* event)
{
    // Accepted from the touch's beginning on, so that Qt Quick does not also turn it into mouse
    // events and toggle the cell a second time.
    event->accept();
    if (event->type() != QEvent::TouchEnd || event->touchPoints().isEmpty())
    {
        return;
    }
    ToggleCell(FindCell(MapPointToCoord(event->touchPoints().first().pos())));
}
