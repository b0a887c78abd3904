/*
 * Reaches the menu's form through the holder that the derived class returns from GetCurrentForm,
 * and does nothing when there is no holder.
 */
#include "QtGUIComponents/Widgets/MenuHandlerBase.h"

#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/FormHolder.h"

cMenuHandlerBase::cMenuHandlerBase(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
}

cMenuHandlerBase::~cMenuHandlerBase()
{
    // Uses the member because GetCurrentForm is pure virtual and the derived part is already gone.
    delete mFormHolder;
    mFormHolder = nullptr;
}

QObject* cMenuHandlerBase::GetCurrentFormBase()
{
    cFormHolder* const holder = GetCurrentForm();
    return holder != nullptr ? holder->GetForm() : nullptr;
}

void cMenuHandlerBase::HideCurrentFormAndNullParent()
{
    cFormHolder* const holder = GetCurrentForm();
    if (holder == nullptr)
    {
        return;
    }
    if (holder->isVisible())
    {
        holder->AboutToHideForm();
        holder->hide();
    }
    // Detached, the holder no longer dies with its former parent.
    holder->setParent(nullptr);
}

void cMenuHandlerBase::DestroyDrivers()
{
    if (cFormHolder* const holder = GetCurrentForm())
    {
        holder->DestroyDrivers();
    }
}
