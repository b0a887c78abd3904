/*
 * Wraps one form in a fixed-size widget and passes the owner's notices on to it. Layer requests
 * take a detour: the public methods emit the holder's own signals, and the connected slots change
 * the layout. The form may be null, in which case the notices do nothing.
 */
#include "QtGUIComponents/Widgets/FormHolder.h"

#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

cFormHolder::cFormHolder(const cControlData& controlData, cFormBase* form, QSize size)
    : cSquishableWidget(nullptr, false), cControlData(controlData), mForm(form), mLayout(nullptr)
{
    Squishable = false;
    SquishNominalParent = false;
    DynamicWidget = false;
    // Queued when a request comes from another thread.
    qRegisterMetaType<sLayeredWidgetDetail>("sLayeredWidgetDetail");
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mLayout = new cLayeredWidgetLayout(QRect(QPoint(0, 0), size), this);
    if (form != nullptr)
    {
        mLayout->SetBaseWidget(form);
    }
    setLayout(mLayout);
    connect(this, &cFormHolder::AddToLayer, this, &cFormHolder::AddingToLayer, Qt::AutoConnection);
    connect(this, &cFormHolder::RemoveFromLayer, this, &cFormHolder::RemoveingFromLayer, Qt::AutoConnection);
    // Comes after the layout and the connections are ready, because SetFormHolder is virtual and
    // an override may place widgets at once.
    if (form != nullptr)
    {
        form->SetFormHolder(this);
    }
    cUIUtility::SetTransparent(this);
}

// Called on the holder's thread, the layout has changed by the time this returns; from another
// thread the change is only queued.
void cFormHolder::PublicAddToLayer(sLayeredWidgetDetail detail)
{
    emit AddToLayer(detail);
}

void cFormHolder::PublicRemoveFromLayer(QWidget* widget)
{
    emit RemoveFromLayer(widget);
}

void cFormHolder::AddingToLayer(sLayeredWidgetDetail detail)
{
    mLayout->AddToLayer(detail);
}

void cFormHolder::RemoveingFromLayer(QWidget* widget)
{
    mLayout->RemoveFromLayer(widget);
}

void cFormHolder::AboutToShowForm()
{
    if (mForm != nullptr)
    {
        mForm->AboutToShowForm();
    }
}

void cFormHolder::AboutToHideForm()
{
    if (mForm != nullptr)
    {
        mForm->AboutToHideForm();
    }
}

void cFormHolder::AboutToAnimateForm()
{
    if (mForm != nullptr)
    {
        mForm->AboutToAnimateForm();
    }
}

void cFormHolder::Resize(QSize size)
{
    // The form's list-selection width and height are read from the holder, so they follow this
    // size.
    setFixedSize(size);
}

void cFormHolder::DestroyDrivers()
{
    if (mForm != nullptr)
    {
        mForm->DestroyDrivers();
    }
}
