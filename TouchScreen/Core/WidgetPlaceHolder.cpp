/*
 * Shows a legacy widget inside a Qt Quick scene by painting a pixmap snapshot of it. Changes to
 * the item's properties, geometry, children, scene, visibility or ancestors go through
 * UpdateWidget to the shared manager, which knows the widget by screen position and widget ID.
 * Snapshots come back through SetPixmap, either at once or, after SetSnapshotDue, at the next
 * polish or the first read of the pixmap. While the item is visible in a window, a timer also
 * renews the snapshot.
 */
#include "TouchScreen/Core/WidgetPlaceHolder.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/HighDpiFactor.h"
#include "QtGUIComponents/ScaleFactor.h"

#include <QPainter>
#include <QTimerEvent>

namespace
{
const QColor kNoSnapshot(255, 0, 255);
}

cWidgetPlaceHolder::cWidgetPlaceHolder(QQuickItem* parent)
    : QQuickPaintedItem(parent), mManager(cLegacyWidgetManager::Instance())
{
}

cWidgetPlaceHolder::~cWidgetPlaceHolder()
{
    // The base item still exists here, so isVisible gives a true answer; a hidden item releases
    // nothing.
    if (isVisible() && mManager != nullptr)
    {
        mManager->releaseWidget(this, mPosition, mWidgetID);
    }
}

void cWidgetPlaceHolder::UpdateWidget()
{
    if (mManager != nullptr)
    {
        mManager->updateWidget(this);
    }
}

void cWidgetPlaceHolder::setPosition(nTouchScreen::ePosition position)
{
    if (!cLegacyWidgetManager::IsKnownPosition(int(position)))
    {
        DEBUG_ERR_TRACE("WidgetPlaceHolder: unknown screen position %d", int(position));
        return;
    }
    if (position == mPosition)
    {
        return;
    }
    // The release must come before the assignment, since LeaveKey reads mPosition and the manager
    // has to be given the old key. UpdateWidget then reports the item under the new one.
    LeaveKey();
    mPosition = position;
    emit positionChanged(position);
    UpdateWidget();
}

void cWidgetPlaceHolder::setWidgetID(cLegacyWidgetManager::eLegacyWidgetID id)
{
    if (!cLegacyWidgetManager::IsKnownID(int(id)))
    {
        DEBUG_ERR_TRACE("WidgetPlaceHolder: unknown legacy widget id %d", int(id));
        return;
    }
    if (id == mWidgetID)
    {
        return;
    }
    LeaveKey();
    mWidgetID = id;
    emit widgetIDChanged(id);
    UpdateWidget();
}

// Position and widget ID together form the key. While either is still unset (Other or Unknown),
// there is no full key to release, as when the two properties are being set one after the other.
void cWidgetPlaceHolder::LeaveKey()
{
    if (isVisible() && mManager != nullptr && mWidgetID != cLegacyWidgetManager::Unknown &&
        mPosition != nTouchScreen::Other)
    {
        mManager->releaseWidget(this, mPosition, mWidgetID);
    }
}

// paint does not read this flag; a change takes effect through UpdateWidget. An unchanged value
// returns early and so causes neither a signal nor a manager update.
void cWidgetPlaceHolder::setSuppress(bool suppress)
{
    if (suppress == mSuppress)
    {
        return;
    }
    mSuppress = suppress;
    emit suppressChanged(suppress);
    UpdateWidget();
}

void cWidgetPlaceHolder::setScrolled(bool scrolled)
{
    if (scrolled == mScrolled)
    {
        return;
    }
    mScrolled = scrolled;
    emit scrolledChanged(scrolled);
    UpdateWidget();
}

void cWidgetPlaceHolder::setFitted(bool fitted)
{
    if (fitted == mFitted)
    {
        return;
    }
    mFitted = fitted;
    emit fittedChanged(fitted);
    UpdateWidget();
}

void cWidgetPlaceHolder::setBackground(const QColor& background)
{
    if (background == mBackground)
    {
        return;
    }
    mBackground = background;
    emit backgroundChanged(background);
    UpdateWidget();
}

// A reader never gets a pixmap that is older than a requested snapshot: a due one is taken here
// instead of waiting for the polish.
QPixmap cWidgetPlaceHolder::GetPixmap() const
{
    if (mSnapshotDue)
    {
        // Not const at heart: the snapshot was asked for already, only its taking waits.
        const_cast<cWidgetPlaceHolder*>(this)->TakeDueSnapshot();
    }
    return mPixmap;
}

// Several calls before the next polish cost one snapshot, as they only set the same flag again.
void cWidgetPlaceHolder::SetSnapshotDue()
{
    mSnapshotDue = true;
    polish();
}

void cWidgetPlaceHolder::updatePolish()
{
    if (mSnapshotDue)
    {
        TakeDueSnapshot();
    }
    QQuickPaintedItem::updatePolish();
}

void cWidgetPlaceHolder::TakeDueSnapshot()
{
    // Cleared before the pixmap is set, because SetPixmap emits pixmapChanged and a handler that
    // calls GetPixmap would otherwise start another snapshot.
    mSnapshotDue = false;
    // A placeholder that left its window or was hidden meanwhile paints nothing.
    const bool paints = window() != nullptr && isVisible() && mManager != nullptr;
    SetPixmap(paints ? mManager->Snapshot(mPosition, mWidgetID) : QPixmap());
}

void cWidgetPlaceHolder::SetPixmap(const QPixmap& pixmap)
{
    // A pixmap set directly also cancels a waiting snapshot, so the polish does not replace it.
    mSnapshotDue = false;
    mPixmap = pixmap;
    emit pixmapChanged();
    update();
}

// Reports changes of the item's own geometry only; moves of the items above it arrive through
// FollowAncestors.
void cWidgetPlaceHolder::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    UpdateWidget();
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
}

void cWidgetPlaceHolder::itemChange(ItemChange change, const ItemChangeData& value)
{
    switch (change)
    {
    case ItemChildAddedChange:
    case ItemChildRemovedChange:
        UpdateWidget();
        break;
    case ItemParentHasChanged:
        FollowAncestors();
        UpdateWidget();
        break;
    case ItemSceneChange:
        FollowAncestors();
        UpdateWidget();
        // An item made visible gets no visibility change: its refresh starts as it enters a scene.
        SetRefreshing(value.window != nullptr && isVisible());
        break;
    case ItemVisibleHasChanged:
        UpdateWidget();
        SetRefreshing(value.boolValue);
        break;
    default:
        break;
    }
    QQuickPaintedItem::itemChange(change, value);
}

// An item's own x and y stay the same when an ancestor moves, though its place in the window
// changes, so every item up to the root is watched. The old connections are dropped first, or each
// call would add another set. Two ancestors give ten connections.
void cWidgetPlaceHolder::FollowAncestors()
{
    for (const QMetaObject::Connection& connection : mAncestorConnections)
    {
        disconnect(connection);
    }
    mAncestorConnections.clear();
    for (QQuickItem* above = parentItem(); above != nullptr; above = above->parentItem())
    {
        const auto update = [this] { UpdateWidget(); };
        mAncestorConnections.push_back(connect(above, &QQuickItem::xChanged, this, update));
        mAncestorConnections.push_back(connect(above, &QQuickItem::yChanged, this, update));
        mAncestorConnections.push_back(connect(above, &QQuickItem::widthChanged, this, update));
        mAncestorConnections.push_back(connect(above, &QQuickItem::heightChanged, this, update));
        // A new parent anywhere above changes the rest of the chain, so the whole list is rebuilt.
        mAncestorConnections.push_back(connect(above, &QQuickItem::parentChanged, this, [this] {
            FollowAncestors();
            UpdateWidget();
        }));
    }
}

// A timer ID of 0 means that none is running. Scene and visibility changes may both ask for a
// start, and this test keeps the second from starting another timer and losing the first one's ID.
void cWidgetPlaceHolder::SetRefreshing(bool refreshing)
{
    if (refreshing && mTimerId == 0)
    {
        mTimerId = startTimer(kRefreshMilliseconds, Qt::CoarseTimer);
    }
    else if (!refreshing && mTimerId != 0)
    {
        killTimer(mTimerId);
        mTimerId = 0;
    }
}

void cWidgetPlaceHolder::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mTimerId)
    {
        QQuickPaintedItem::timerEvent(event);
        return;
    }
    Refresh();
}

void cWidgetPlaceHolder::Refresh()
{
    // With no shown widget the last pixmap stays, rather than being replaced by an empty one.
    QWidget* const widget = mManager != nullptr ? mManager->GetShownWidget(mPosition, mWidgetID) : nullptr;
    if (widget != nullptr)
    {
        SetPixmap(mManager->Snapshot(mPosition, mWidgetID));
    }
}

void cWidgetPlaceHolder::paint(QPainter* painter)
{
    const QRectF bounds = boundingRect();
    if (mPixmap.isNull())
    {
        painter->fillRect(bounds, kNoSnapshot);
        return;
    }
    if (mFitted)
    {
        // The scaled frame's snapshot, as large as the frame drawn from the item's top left.
        // The frame lies in the window's pixels; the item may be drawn scaled (the editor's own
        // scaling draws its pages at its factor).
        const double ratio = mPixmap.devicePixelRatioF() > 0 ? mPixmap.devicePixelRatioF() : 1.0;
        const double drawn = mapRectToScene(QRectF(0, 0, 1000, 1000)).width() / 1000;
        // Pixmap pixels per item unit. With a ratio of 2 and the item drawn at 0.5, this is 1: an
        // 800 pixel wide snapshot covers 800 item units, which are 400 scene units and again 800
        // device pixels. The test keeps a scale of zero out of the division.
        const double perItem = drawn > 0 ? ratio * drawn : ratio;
        painter->drawPixmap(QRectF(QPointF(0, 0), QSizeF(mPixmap.size()) / perItem), mPixmap, QRectF(mPixmap.rect()));
        return;
    }
    // The snapshot is taken in the widget's device pixels; the part that covers this item is drawn into it.
    const double ratio = PrimaryScreenDevicePixelRatio() / PrimaryScreenHighDpiFactor();
    const double factor = gScaleFactor * ratio;
    // Item size turned into snapshot pixels, cut to whole ones. With a factor of 3, an item of
    // 100.5 by 40 takes the top left 301 by 120 pixels, which are then stretched over its bounds.
    const QRectF source(0, 0, int(width() * factor), int(height() * factor));
    painter->drawPixmap(bounds, mPixmap, source);
}
