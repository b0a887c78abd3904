#pragma once

// Drags widgets of one form from its drag sources onto its drop receivers with
// a finger or the mouse, without Qt's platform drag machinery: it watches the
// sources through an event filter, puts the source's drag image on the drag
// layer of the form's layered layout, follows the pointer, picks the receiver
// the image is over and hands it the drop. The form owns it (QObject parent)
// and registers its sources and receivers; it never deletes either, so a form
// unregisters a receiver before deleting it. GUI thread only, no locks.
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class cDragSource;
class cDropReceiver;
class cLayeredWidgetLayout;
class QWidget;
class cDragAndDropFramework;

// Watches the receivers' widgets and the base widget for moves and resizes and asks its framework
// to recompute the receivers' bounding rectangle. A child of its framework.
class cReceiverLayoutListener : public QObject
{
    Q_OBJECT
public:
    explicit cReceiverLayoutListener(cDragAndDropFramework* framework);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    cDragAndDropFramework* mFramework;
};

class cDragAndDropFramework : public QObject
{
    Q_OBJECT
public:
    // Drag images go above the pop-ups of layer 13.
    static constexpr int kDragImageLayer = 14;

    explicit cDragAndDropFramework(QObject* parent);

    // The form's layered layout; its parent widget is the base whose coordinates are compared.
    void SetLayeredWidgetLayout(cLayeredWidgetLayout* layout);
    // A source leaves the framework when it is unregistered or destroyed; a drag it was running is
    // cancelled then, with no drop.
    void RegisterSource(cDragSource* source);
    void UnRegisterSource(cDragSource* source);
    void RegisterReceiver(cDropReceiver* receiver);
    void UnRegisterReceiver(cDropReceiver* receiver);
    void RequestReceiverGeometryUpdate();
    void ClearReceivers();
    // The widget's position in the base widget with its own size.
    QRect MapRectToBase(QWidget* widget) const;

    void BeginDrag(cDragSource* source, QPoint globalPos);
    void CheckHover(QPoint globalPos);
    void CallEnterLeaveFunctions();
    void Drop();
    // Ends a running drag without a drop: the receivers are left and the image goes.
    void CancelDrag();
    // Runs queued: many requests between two passes of the event loop cost one recomputation.
    Q_INVOKABLE void UpdateReceiverGeometry();

    bool eventFilter(QObject* object, QEvent* event) override;

    // What tests and forms read of the running drag.
    QWidget* GetDraggable() const { return mDraggable; }
    cDropReceiver* GetTarget() const { return mTarget; }
    QRect GetBoundingRect() const { return mBoundingRect; }

    // Try the receivers under the pointer before the overlap rule.
    bool mPointerFirst = true;
    // Emit the three mouse signals and consume releases on sources.
    bool mEmitMouseSignals = false;

signals:
    void DragSourceMousePressed(cDragSource* source);
    void DragSourceMouseReleased(cDragSource* source);
    void DragSourceMouseDragging(cDragSource* source);

private:
    friend class cReceiverLayoutListener;

    QWidget* BaseWidget() const;
    void QueueGeometryUpdate();
    bool Pressed(cDragSource* source, QPoint globalPos);
    // A pointer move of distance beyond the press position; true when the event is consumed.
    bool Moved(cDragSource* source, QPoint globalPos, double distance);
    bool Released(cDragSource* source);
    void SourceGone(const QObject* source);
    // The receiver chosen for the image's active geometry and the pointer at p (base coordinates).
    cDropReceiver* ChooseTarget(const QRect& active, QPoint p) const;

    cReceiverLayoutListener* mListener;
    QList<cDropReceiver*> mReceivers;
    // Guarded: a widget deleted behind the framework's back must not be touched again.
    QPointer<QWidget> mDraggable;
    QPointer<cDragSource> mSource;
    // The running drag's source, compared only: it may be half destroyed.
    const QObject* mDragSourceObject = nullptr;
    QPoint mOffset;
    QPoint mPressPosition;
    QRect mBoundingRect;
    bool mGeometryPending = false;
    bool mWasOverReceivers = false;
    cDropReceiver* mTarget = nullptr;
    cLayeredWidgetLayout* mLayout = nullptr;
};
