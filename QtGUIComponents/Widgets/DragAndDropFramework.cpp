/*
 * Carries a drag from press to drop. An event filter on the registered sources feeds Pressed,
 * Moved and Released; past the source's threshold BeginDrag puts an image in a layer, each move
 * lets CheckHover choose a receiver, and Drop or CancelDrag clears the state. The image, the
 * receivers' rectangles and their bounding rectangle are compared in the base widget's
 * coordinates. A non-null mDraggable means a drag is under way. Receivers are kept as plain
 * pointers, so one must be unregistered before it is deleted.
 */
#include "QtGUIComponents/Widgets/DragAndDropFramework.h"

#include "QtGUIComponents/Widgets/DragSource.h"
#include "QtGUIComponents/Widgets/DraggableWidget.h"
#include "QtGUIComponents/Widgets/DropReceiver.h"
#include "QtGUIComponents/Widgets/LayeredWidgetLayout.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include "JVNet/Core/Trace.h"

#include <QMouseEvent>
#include <QTouchEvent>

#include <cmath>
#include <cstdlib>

cReceiverLayoutListener::cReceiverLayoutListener(cDragAndDropFramework* framework)
    : QObject(framework), mFramework(framework)
{
}

bool cReceiverLayoutListener::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
    {
        mFramework->QueueGeometryUpdate();
    }
    // False lets the watched widget handle its own move or resize as usual.
    return false;
}

cDragAndDropFramework::cDragAndDropFramework(QObject* parent)
    : QObject(parent), mListener(new cReceiverLayoutListener(this))
{
    // The signals may reach forms queued.
    qRegisterMetaType<cDragSource*>();
}

void cDragAndDropFramework::SetLayeredWidgetLayout(cLayeredWidgetLayout* layout)
{
    mLayout = layout;
    if (QWidget* const base = BaseWidget())
    {
        // The base is watched as well, since a change in it can shift the receivers.
        base->installEventFilter(mListener);
    }
}

QWidget* cDragAndDropFramework::BaseWidget() const
{
    return mLayout != nullptr ? mLayout->parentWidget() : nullptr;
}

void cDragAndDropFramework::RegisterSource(cDragSource* source)
{
    if (source != nullptr)
    {
        source->installEventFilter(this);
        // Registering a source twice does no harm: the connection is unique, and Qt keeps one
        // entry for a repeated filter.
        connect(source, &QObject::destroyed, this, &cDragAndDropFramework::SourceGone, Qt::UniqueConnection);
    }
}

void cDragAndDropFramework::UnRegisterSource(cDragSource* source)
{
    if (source != nullptr)
    {
        source->removeEventFilter(this);
        disconnect(source, &QObject::destroyed, this, &cDragAndDropFramework::SourceGone);
        // Ends the drag if this source is the one being dragged; for another source it does
        // nothing.
        SourceGone(source);
    }
}

void cDragAndDropFramework::RegisterReceiver(cDropReceiver* receiver)
{
    if (receiver == nullptr)
    {
        return;
    }
    if (BaseWidget() != nullptr)
    {
        const QRect mapped = MapRectToBase(receiver->GetWidget());
        // The first receiver replaces the rectangle instead of widening it, because
        // UpdateReceiverGeometry leaves the old one in place when the list is empty.
        mBoundingRect = mReceivers.isEmpty() ? mapped : mBoundingRect.united(mapped);
    }
    mReceivers.append(receiver);
    if (QWidget* const widget = receiver->GetWidget())
    {
        widget->installEventFilter(mListener);
    }
}

void cDragAndDropFramework::UnRegisterReceiver(cDropReceiver* receiver)
{
    mReceivers.removeAll(receiver);
    // Cleared at once, so that a drop before the next move can't reach a receiver that has left.
    if (mTarget == receiver)
    {
        mTarget = nullptr;
    }
    QueueGeometryUpdate();
}

void cDragAndDropFramework::RequestReceiverGeometryUpdate()
{
    QueueGeometryUpdate();
}

void cDragAndDropFramework::QueueGeometryUpdate()
{
    mGeometryPending = true;
    // Queued so that a burst of layout events is finished first. The first call clears the flag
    // and the others return early. Qt finds the method by this string, so a rename must change it
    // here too.
    QMetaObject::invokeMethod(this, "UpdateReceiverGeometry", Qt::QueuedConnection);
}

void cDragAndDropFramework::ClearReceivers()
{
    mReceivers.clear();
    mTarget = nullptr;
    mBoundingRect = QRect();
}

QRect cDragAndDropFramework::MapRectToBase(QWidget* widget) const
{
    QWidget* const base = BaseWidget();
    if (widget == nullptr || base == nullptr)
    {
        // A null rectangle adds nothing to a union and contains no point, so callers need no extra
        // test.
        return QRect();
    }
    // mapTo needs the base among the widget's ancestors; the screen relates any two widgets.
    const QPoint topLeft = (widget == base || base->isAncestorOf(widget))
                               ? widget->mapTo(base, QPoint(0, 0))
                               : base->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0)));
    return QRect(topLeft, widget->size());
}

void cDragAndDropFramework::UpdateReceiverGeometry()
{
    if (BaseWidget() == nullptr || !mGeometryPending || mReceivers.isEmpty())
    {
        return;
    }
    QRect bounding;
    for (cDropReceiver* const receiver : qAsConst(mReceivers))
    {
        bounding = bounding.united(MapRectToBase(receiver->GetWidget()));
    }
    mBoundingRect = bounding;
    mGeometryPending = false;
}

void cDragAndDropFramework::BeginDrag(cDragSource* source, QPoint globalPos)
{
    QWidget* const base = BaseWidget();
    if (source == nullptr)
    {
        return;
    }
    if (base == nullptr)
    {
        // A form that never gave its layout has no layer to put the image on.
        DEBUG_ERR_TRACE("Drag refused: the drag-and-drop framework has no layered layout");
        return;
    }
    mSource = source;
    QWidget* const image = source->CreateDraggableWidget(globalPos);
    if (image == nullptr)
    {
        // The source may decline by giving no image. The next move past the threshold then asks
        // again.
        mSource = nullptr;
        return;
    }
    mDragSourceObject = source;
    // The image's geometry is taken relative to its source and shifted into base coordinates.
    QRect rect = image->geometry().translated(MapRectToBase(source).topLeft());
    const QPoint local = source->mapFromGlobal(globalPos);
    // With a source 200 wide, an image 50 high, scale 1 and a press at y 80, the image moves 200
    // left and 42 down.
    if (rect.height() < local.y())
    {
        // Pressed lower in the source than the image is tall: the image goes beside the finger.
        rect.translate(-source->width(), int(rect.height() - 8.0 * cScreenScaling::GetScalingFactor()));
    }
    mDraggable = image;
    mLayout->AddToLayer({image, rect, kDragImageLayer, false});
    // Mixes base and global coordinates on purpose, so Moved can add the global pointer and get a
    // base position. A corner at (100, 50) with the pointer at (400, 300) gives (-300, -250); a
    // pointer at (410, 300) then puts the corner at (110, 50).
    mOffset = rect.topLeft() - globalPos;
}

// In pointer-first mode, a sole accepting receiver under the pointer wins outright. If there are
// several, the overlap decides among them; if there are none, it decides among all receivers, as
// it does when the mode is off.
cDropReceiver* cDragAndDropFramework::ChooseTarget(const QRect& active, QPoint p) const
{
    QList<cDropReceiver*> candidates;
    if (mPointerFirst)
    {
        for (cDropReceiver* const receiver : mReceivers)
        {
            QWidget* const widget = receiver->GetWidget();
            if (widget != nullptr && widget->isVisible() && MapRectToBase(widget).contains(p) &&
                receiver->AcceptsDrop(mSource))
            {
                candidates.append(receiver);
            }
        }
        if (candidates.size() == 1)
        {
            return candidates.first();
        }
    }
    // Larger overlap wins; on equal overlap the leftmost receiver; no overlap, no target.
    cDropReceiver* target = nullptr;
    // Starting from zero means that a receiver without overlap can't win.
    int bestArea = 0;
    int bestX = 1000000;
    for (cDropReceiver* const receiver : candidates.isEmpty() ? mReceivers : candidates)
    {
        QWidget* const widget = receiver->GetWidget();
        if (widget == nullptr || !widget->isVisible())
        {
            continue;
        }
        const QRect overlap = MapRectToBase(widget).intersected(active);
        const int area = overlap.width() * overlap.height();
        const int x = widget->mapToGlobal(QPoint(0, 0)).x();
        // Acceptance is part of the test, so a receiver that refuses does not block a smaller
        // overlap: with 1200 refused and 800 accepted, the 800 wins.
        if (area > bestArea && receiver->AcceptsDrop(mSource))
        {
            target = receiver;
            bestArea = area;
            bestX = x;
        }
        else if (area == bestArea && area > 0 && x < bestX && receiver->AcceptsDrop(mSource))
        {
            target = receiver;
            bestX = x;
        }
    }
    return target;
}

void cDragAndDropFramework::CheckHover(QPoint globalPos)
{
    cDraggableWidget* const image = qobject_cast<cDraggableWidget*>(mDraggable.data());
    if (mDraggable == nullptr)
    {
        return;
    }
    // Forgotten on each move, so a drag that has left the receivers has no target to drop on.
    mTarget = nullptr;
    // A cDraggableWidget names the part of itself that counts; another kind of widget counts
    // whole.
    const QRect active = image != nullptr ? image->ActiveGeometry() : mDraggable->geometry();
    // A cheap test that avoids asking each receiver while the image is far from them.
    if (!active.intersects(mBoundingRect))
    {
        // The leave calls go out once on the way out, not on each further move outside.
        if (mWasOverReceivers)
        {
            mWasOverReceivers = false;
            CallEnterLeaveFunctions();
        }
        return;
    }
    mWasOverReceivers = true;
    mTarget = ChooseTarget(active, BaseWidget()->mapFromGlobal(globalPos));
    CallEnterLeaveFunctions();
}

// Runs on each move over the receivers, not just on a change of target, so the hover methods must
// bear repeated calls. The other receivers are left before the target is entered.
void cDragAndDropFramework::CallEnterLeaveFunctions()
{
    for (cDropReceiver* const receiver : qAsConst(mReceivers))
    {
        if (receiver != mTarget)
        {
            receiver->HoverLeave();
        }
    }
    cDraggableWidget* const image = qobject_cast<cDraggableWidget*>(mDraggable.data());
    if (mTarget != nullptr)
    {
        if (image != nullptr)
        {
            image->HoverEnter(mTarget);
        }
        if (mSource != nullptr)
        {
            mSource->SourceHoverEnter(mTarget);
        }
        mTarget->HoverEnter(mSource);
    }
    else
    {
        if (image != nullptr)
        {
            image->HoverLeave();
        }
        if (mSource != nullptr)
        {
            mSource->SourceHoverLeave();
        }
    }
}

// The target acts first and the source hears of it afterwards; with no target the source gets
// null, which tells it the drag ended nowhere.
void cDragAndDropFramework::Drop()
{
    if (mTarget != nullptr)
    {
        mTarget->DropAction(mSource);
        // Tested again because DropAction may delete the source, in which case SourceGone has
        // cleared this pointer.
        if (mSource != nullptr)
        {
            mSource->DropEvent(mTarget);
        }
    }
    else if (mSource != nullptr)
    {
        mSource->DropEvent(nullptr);
    }
    for (cDropReceiver* const receiver : qAsConst(mReceivers))
    {
        receiver->HoverLeave();
    }
    if (mDraggable != nullptr)
    {
        if (mLayout != nullptr)
        {
            mLayout->RemoveFromLayer(mDraggable);
        }
        // Deletion waits for the event loop, so the event being handled can finish first.
        mDraggable->deleteLater();
    }
    mTarget = nullptr;
    mSource = nullptr;
    mDragSourceObject = nullptr;
    mDraggable = nullptr;
}

bool cDragAndDropFramework::Pressed(cDragSource* source, QPoint globalPos)
{
    mPressPosition = globalPos;
    if (mEmitMouseSignals)
    {
        emit DragSourceMousePressed(source);
    }
    // Not consumed, so the source still sees its own mouse press.
    return false;
}

bool cDragAndDropFramework::Moved(cDragSource* source, QPoint globalPos, double distance)
{
    // Once an image exists the threshold no longer matters, even if the pointer returns to where
    // it was pressed.
    if (mDraggable != nullptr)
    {
        mDraggable->move(globalPos + mOffset);
        CheckHover(globalPos);
        return true;
    }
    // A distance equal to the threshold does not yet start a drag.
    if (distance <= source->DragThreshold())
    {
        return false;
    }
    BeginDrag(source, globalPos);
    // Returns at once if BeginDrag made no image; the move is consumed all the same.
    CheckHover(globalPos);
    if (mEmitMouseSignals)
    {
        emit DragSourceMouseDragging(source);
    }
    return true;
}

bool cDragAndDropFramework::Released(cDragSource* source)
{
    if (mDraggable != nullptr)
    {
        Drop();
        return true;
    }
    // Without a drag, the release is consumed when these signals are on and otherwise goes on to
    // the source.
    if (mEmitMouseSignals)
    {
        emit DragSourceMouseReleased(source);
        return true;
    }
    return false;
}

bool cDragAndDropFramework::eventFilter(QObject* object, QEvent* event)
{
    cDragSource* const source = qobject_cast<cDragSource*>(object);
    if (source == nullptr || !source->IsDraggable())
    {
        return false;
    }
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
        return Pressed(source, static_cast<QMouseEvent*>(event)->screenPos().toPoint());
    case QEvent::MouseMove:
    {
        const QPoint pointer = static_cast<QMouseEvent*>(event)->screenPos().toPoint();
        const QPoint delta = pointer - mPressPosition;
        // The distance is the sum of both axes, not the diagonal: 6 across and 5 down count as 11.
        return Moved(source, pointer, std::abs(delta.x()) + std::abs(delta.y()));
    }
    case QEvent::MouseButtonRelease:
        return Released(source);
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    {
        QTouchEvent* const touch = static_cast<QTouchEvent*>(event);
        if (touch->touchPoints().isEmpty())
        {
            return false;
        }
        // Only the first touch point is followed; other fingers do not move the image.
        const QPointF screen = touch->touchPoints().first().screenPos();
        if (event->type() == QEvent::TouchBegin)
        {
            Pressed(source, screen.toPoint());
            // Taking the begin takes the touch sequence for this source.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::TouchEnd)
        {
            return Released(source);
        }
        return Moved(source, screen.toPoint(),
                     std::fabs(screen.x() - mPressPosition.x()) + std::fabs(screen.y() - mPressPosition.y()));
    }
    default:
        return false;
    }
}

void cDragAndDropFramework::SourceGone(const QObject* source)
{
    // By the time destroyed is emitted the object is no longer a cDragSource, so its address is
    // compared and nothing is called on it.
    if (source != nullptr && source == mDragSourceObject)
    {
        CancelDrag();
    }
}

// Ends the drag without DropAction or DropEvent. The source is not called at all, since it may
// already be in its destructor.
void cDragAndDropFramework::CancelDrag()
{
    for (cDropReceiver* const receiver : qAsConst(mReceivers))
    {
        receiver->HoverLeave();
    }
    if (mDraggable != nullptr)
    {
        if (mLayout != nullptr)
        {
            mLayout->RemoveFromLayer(mDraggable);
        }
        // Hidden now because deleteLater takes effect only later, and the image would stay on
        // screen until then.
        mDraggable->hide();
        mDraggable->deleteLater();
    }
    mTarget = nullptr;
    mSource = nullptr;
    mDragSourceObject = nullptr;
    mDraggable = nullptr;
}
