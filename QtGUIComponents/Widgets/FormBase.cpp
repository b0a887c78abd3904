/*
 * Keeps a list of what a form has raised above itself and mirrors it onto the holder's layers
 * while the form is showing. Adding and removing edit the list and, when needed, the holder;
 * showing replays the list in order, and hiding takes the widgets back into the form but keeps
 * their entries. Show and hide notices then pass down to the active child. A holder must be set
 * before anything is added, and mShowing decides whether an addition goes up at once or waits.
 */
#include "QtGUIComponents/Widgets/FormBase.h"

#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"

#include "JVNet/Core/Trace.h"

cFormBase::cFormBase(const cControlData& controlData, QWidget* parent)
    : cTabLinkedSquishableWidget(parent, true), cControlData(controlData)
{
    Construct();
}

// A null parent is allowed and gives default control data.
cFormBase::cFormBase(cFormBase* parent)
    : cTabLinkedSquishableWidget(parent, true),
      cControlData(parent != nullptr ? static_cast<const cControlData&>(*parent) : cControlData())
{
    Construct();
}

void cFormBase::Construct()
{
    Squishable = true;
    SquishNominalParent = true;
    DynamicWidget = false;
    // No style sheet: one on the form would put the form and every widget in it under Qt's
    // style-sheet style, whose polish and painting cost much of a form's first showing. A form
    // paints no background of its own unless it asks for one.
}

cFormBase::~cFormBase()
{
    // A pop-up still displayed here must not reach back into a form being destroyed.
    for (const sLayeredWidgetDetail& entry : mLocalLayer)
    {
        // Widgets parked in the form are its Qt children and die in the QWidget destructor, when
        // mLocalLayer no longer exists; a connection left in place would run the slot on that dead
        // list.
        disconnect(entry.mWidget, &QObject::destroyed, this, &cFormBase::LocalLayerWidgetDestroyed);
        if (cPopupMessage* const popup = qobject_cast<cPopupMessage*>(entry.mWidget))
        {
            popup->ParentLayerGone(this);
        }
    }
    mLocalLayer.clear();
}

// Compares addresses only, so it also works for a widget being destroyed. Returns -1 when there is
// no entry.
int cFormBase::IndexOf(const QObject* widget) const
{
    for (int index = 0; index < mLocalLayer.size(); ++index)
    {
        if (mLocalLayer[index].mWidget == widget)
        {
            return index;
        }
    }
    return -1;
}

// Needs a holder. The list is left alone, so that AboutToHideForm can call this while looping over
// it.
void cFormBase::ParkWidget(QWidget* widget)
{
    mFormHolder->PublicRemoveFromLayer(widget);
    widget->hide();
    widget->setParent(this);
}

void cFormBase::DisconnectExternalController()
{
    if (cExternalControllerManagerBase* const manager = GetExternalControllerManager())
    {
        manager->DisconnectCurrentWidget();
    }
}

// Goes to every child form, not just the active one, so that an inactive child can also fill its
// local layer.
void cFormBase::SetFormHolder(cFormHolder* holder)
{
    mFormHolder = holder;
    for (cFormBase* child : mChildForms)
    {
        child->SetFormHolder(holder);
    }
}

void cFormBase::AddToLocalLayer(QWidget* widget, QRect rect, eUILayer layer, bool blocking)
{
    if (widget == nullptr)
    {
        return;
    }
    if (mFormHolder == nullptr)
    {
        DebugErrTrace(kTraceFile, kAddWithoutHolderLine, __PRETTY_FUNCTION__,
                      "\"%s\" - Request to AddToLocalLayer when mFormHolder is NULL in \"%s\"",
                      qPrintable(widget->objectName()), qPrintable(objectName()));
        return;
    }
    // Adding a widget again moves it to the end: with A, B in the list, adding A gives B, A. The
    // old placement leaves the holder first, so the widget is never stacked twice.
    const int existing = IndexOf(widget);
    if (existing >= 0)
    {
        mFormHolder->PublicRemoveFromLayer(widget);
        mLocalLayer.removeAt(existing);
    }
    if (blocking)
    {
        DisconnectExternalController();
    }
    mLocalLayer.append(sLayeredWidgetDetail{widget, rect, layer, blocking});
    // A widget added again still has its first connection; the unique flag keeps the slot from
    // running twice.
    connect(widget, &QObject::destroyed, this, &cFormBase::LocalLayerWidgetDestroyed, Qt::UniqueConnection);
    if (mShowing)
    {
        mFormHolder->PublicAddToLayer(mLocalLayer.last());
    }
    else
    {
        // Waits inside the form for the next show.
        widget->hide();
        widget->setParent(this);
    }
}

void cFormBase::RemoveFromLocalLayer(QWidget* widget)
{
    if (widget == nullptr)
    {
        return;
    }
    if (mFormHolder == nullptr)
    {
        DebugErrTrace(kTraceFile, kRemoveWithoutHolderLine, __PRETTY_FUNCTION__,
                      "\"%s\" - Request to RemoveFromLocalLayer when mFormHolder is NULL in \"%s\"",
                      qPrintable(widget->objectName()), qPrintable(objectName()));
        return;
    }
    const int existing = IndexOf(widget);
    if (existing >= 0)
    {
        mLocalLayer.removeAt(existing);
        disconnect(widget, &QObject::destroyed, this, &cFormBase::LocalLayerWidgetDestroyed);
    }
    // Done even without an entry: the widget still ends up off the holder, hidden and inside this
    // form.
    ParkWidget(widget);
}

void cFormBase::LocalLayerWidgetDestroyed(QObject* widget)
{
    // Only the pointer is compared: the widget is past its QWidget destructor.
    const int existing = IndexOf(widget);
    if (existing >= 0)
    {
        mLocalLayer.removeAt(existing);
    }
}

int cFormBase::ListSelectionWidgetParentWidth() const
{
    return mFormHolder != nullptr ? mFormHolder->width() : width();
}

int cFormBase::ListSelectionWidgetParentHeight() const
{
    return mFormHolder != nullptr ? mFormHolder->height() : height();
}

void cFormBase::AboutToShowForm()
{
    // Emitted while mShowing is still false: a widget added by a directly connected slot is only
    // recorded, and the loop below then places it once. With the flag set earlier it would be
    // placed twice.
    emit AboutToShowFormSignal();
    mShowing = true;
    for (const sLayeredWidgetDetail& entry : mLocalLayer)
    {
        mFormHolder->PublicAddToLayer(entry);
    }
    if (mActiveChild != nullptr)
    {
        mActiveChild->AboutToShowForm();
    }
}

void cFormBase::AboutToHideForm()
{
    emit AboutToHideFormSignal();
    mShowing = false;
    DisconnectExternalController();
    CloseAllListSelectionWidgets();
    // The entries stay in the list, which is how the next show restores them.
    for (const sLayeredWidgetDetail& entry : mLocalLayer)
    {
        ParkWidget(entry.mWidget);
    }
    if (mActiveChild != nullptr)
    {
        mActiveChild->AboutToHideForm();
    }
}

void cFormBase::UpdateActiveChildAndInform(cFormBase* child)
{
    // Off screen only the pointer changes; the new child gets its notice with this form's next
    // AboutToShowForm.
    const bool onScreen = mFormHolder != nullptr && mShowing && isVisible();
    if (mActiveChild != nullptr && onScreen)
    {
        mActiveChild->AboutToHideForm();
    }
    mActiveChild = child;
    if (child != nullptr && onScreen)
    {
        child->AboutToShowForm();
    }
}

void cFormBase::AddChildForm(cFormBase* child)
{
    if (child == nullptr)
    {
        return;
    }
    mChildForms.append(child);
    child->SetFormHolder(mFormHolder);
    // The first child becomes active without a show notice, even if this form is already showing.
    if (mActiveChild == nullptr)
    {
        mActiveChild = child;
    }
}

void cFormBase::RemoveChildForm(cFormBase* child)
{
    const int index = mChildForms.indexOf(child);
    if (index < 0)
    {
        return;
    }
    mChildForms.removeAt(index);
    child->SetFormHolder(nullptr);
    // No sibling takes over; the form has no active child until one is set or added.
    if (mActiveChild == child)
    {
        mActiveChild = nullptr;
    }
}

QObject* cFormBase::GetLinkedChild() const
{
    // Entries on the local layer shut out the active child: if none of them is help-linked, the
    // result is null.
    if (mLocalLayer.isEmpty())
    {
        return mActiveChild;
    }
    QObject* best = nullptr;
    // Starts below layer 0 so that an entry there can win. For layers 3, 7, 7 the first 7 is
    // returned.
    int bestLayer = -1;
    for (const sLayeredWidgetDetail& entry : mLocalLayer)
    {
        // The earliest of equal layers wins.
        if (dynamic_cast<cHelpLinkedObject*>(entry.mWidget) != nullptr && entry.mLayer > bestLayer)
        {
            best = entry.mWidget;
            bestLayer = entry.mLayer;
        }
    }
    return best;
}

QPoint cFormBase::GetFormHolderOffset() const
{
    // Added to a point in the form, this gives the holder coordinates AddToLocalLayer expects. A
    // form at global (130, 80) in a holder at (100, 50) gives (30, 30).
    return mapToGlobal(QPoint(0, 0)) - mFormHolder->mapToGlobal(QPoint(0, 0));
}

void cFormBase::PopupResult(cPopupMessage* popup, eMessageResult result)
{
    ActionPopupResult(popup, result);
}
