#include "TouchScreen/Forms/Setup/Audio/AMM/AMMInputAssignHost.h"

#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMInputAssignForm.h"

cAMMInputAssignHost::cAMMInputAssignHost(const cControlData& data, cFormBase* page, cSwitchWidget* assign)
    : QObject(page), mPosition(data.GetPosition())
{
    // The page that hosts the form over the QML scene.
    Q_INIT_RESOURCE(amminputassign);
    mForm = new cAMMInputAssignForm(data, nullptr);
    mHolder = new cFormHolder(data, mForm, QSize(cAMMInputAssignForm::kWidth, cAMMInputAssignForm::kHeight));
    mHolder->setObjectName(QStringLiteral("AMMInputAssignFormHolder"));
    mHolder->hide();
    if (cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance())
    {
        manager->RegisterWidget(mPosition, cLegacyWidgetManager::AMMInputAssign, mHolder);
    }
    if (assign != nullptr)
    {
        connect(assign, &cSwitchWidget::Released, this, &cAMMInputAssignHost::InputAssignPressed);
    }
    connect(mForm, &cAMMInputAssignForm::AboutToClose, this, &cAMMInputAssignHost::InputAssignClosing);
    connect(page, &cFormBase::AboutToHideFormSignal, this, &cAMMInputAssignHost::PageAboutToHide);
    connect(page, &cFormBase::AboutToShowFormSignal, this, &cAMMInputAssignHost::PageAboutToShow);
}

cAMMInputAssignHost::~cAMMInputAssignHost()
{
    if (mForm != nullptr)
    {
        // Whatever it holds open lets the screen's transitions go.
        mForm->Close();
        mForm->DestroyDrivers();
    }
    cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
    if (manager != nullptr && manager->GetWidget(mPosition, cLegacyWidgetManager::AMMInputAssign) == mHolder)
    {
        manager->UnregisterWidget(mPosition, cLegacyWidgetManager::AMMInputAssign);
    }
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
    if (mForm != nullptr)
    {
        mForm->Display();
        mShown = true;
    }
}

void cAMMInputAssignHost::InputAssignClosing()
{
    mShown = false;
}

void cAMMInputAssignHost::PageAboutToHide()
{
    if (mShown && mForm != nullptr)
    {
        mForm->Close();
    }
}

void cAMMInputAssignHost::PageAboutToShow()
{
    if (mShown && mForm != nullptr)
    {
        mForm->Display();
    }
}
