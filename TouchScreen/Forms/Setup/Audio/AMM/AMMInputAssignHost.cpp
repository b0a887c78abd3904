/*
 * Builds the input assignment form on demand and ties its visibility to the page that is this
 * object's Qt parent. A release of the assign switch makes the form and holder if needed, raises
 * the holder and displays the form. The form's AboutToClose signal clears mShown, which the page's
 * hide and show handlers consult. Form and holder sit in QPointers, so they read as null once
 * destroyed elsewhere.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMInputAssignHost.h"

#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMInputAssignForm.h"

cAMMInputAssignHost::cAMMInputAssignHost(const cControlData& data, cFormBase* page, cSwitchWidget* assign)
    : QObject(page), mData(data), mPosition(data.GetPosition())
{
    // The page that hosts the form over the QML scene.
    Q_INIT_RESOURCE(amminputassign);
    // Without a switch the host still works, through direct calls to MakeForm or
    // InputAssignPressed.
    if (assign != nullptr)
    {
        connect(assign, &cSwitchWidget::Released, this, &cAMMInputAssignHost::InputAssignPressed);
    }
    connect(page, &cFormBase::AboutToHideFormSignal, this, &cAMMInputAssignHost::PageAboutToHide);
    connect(page, &cFormBase::AboutToShowFormSignal, this, &cAMMInputAssignHost::PageAboutToShow);
}

void cAMMInputAssignHost::MakeForm()
{
    if (mForm != nullptr)
    {
        return;
    }
    mForm = new cAMMInputAssignForm(mData, nullptr);
    mHolder = new cFormHolder(mData, mForm, QSize(cAMMInputAssignForm::kWidth, cAMMInputAssignForm::kHeight));
    mHolder->setObjectName(QStringLiteral("AMMInputAssignFormHolder"));
    mHolder->hide();
    if (cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance())
    {
        manager->RegisterWidget(mPosition, cLegacyWidgetManager::AMMInputAssign, mHolder);
    }
    // Connected behind the guard above, so repeated presses don't stack up connections to the same
    // form.
    connect(mForm, &cAMMInputAssignForm::AboutToClose, this, &cAMMInputAssignHost::InputAssignClosing);
}

cAMMInputAssignHost::~cAMMInputAssignHost()
{
    if (mForm != nullptr)
    {
        // Whatever it holds open lets the screen's transitions go.
        mForm->Close();
        // The drivers go while the form still exists, so this has to precede the holder's
        // deletion.
        mForm->DestroyDrivers();
    }
    cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
    // The slot is cleared only if it still holds this holder; a widget registered there since then
    // stays.
    if (manager != nullptr && mHolder != nullptr &&
        manager->GetWidget(mPosition, cLegacyWidgetManager::AMMInputAssign) == mHolder)
    {
        manager->UnregisterWidget(mPosition, cLegacyWidgetManager::AMMInputAssign);
    }
    // Deleting null does nothing, so a form that was never made needs no check.
    delete mHolder.data();
}

cAMMInputAssignForm* cAMMInputAssignHost::GetForm() const
{
    return mForm;
}

cFormHolder* cAMMInputAssignHost::GetHolder() const
{
    return mHolder;
}

void cAMMInputAssignHost::InputAssignPressed()
{
    MakeForm();
    if (mForm != nullptr)
    {
        RaiseHolder();
        mForm->Display();
        mShown = true;
    }
}

void cAMMInputAssignHost::RaiseHolder()
{
    // It covers the whole screen: above every other hosted form, the AMM page's among them, whatever
    // order they were registered in.
    if (mHolder != nullptr)
    {
        mHolder->raise();
    }
}

void cAMMInputAssignHost::InputAssignClosing()
{
    mShown = false;
}

void cAMMInputAssignHost::PageAboutToHide()
{
    // mShown is not written here: if it stays set through Close, PageAboutToShow brings the form
    // back.
    if (mShown && mForm != nullptr)
    {
        mForm->Close();
    }
}

void cAMMInputAssignHost::PageAboutToShow()
{
    if (mShown && mForm != nullptr)
    {
        RaiseHolder();
        mForm->Display();
    }
}
