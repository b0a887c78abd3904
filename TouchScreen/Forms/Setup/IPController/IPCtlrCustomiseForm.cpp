#include "TouchScreen/Forms/Setup/IPController/IPCtlrCustomiseForm.h"

#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "JVNet/Core/Trace.h"

cIPCtlrCustomiseForm::cIPCtlrCustomiseForm(cIPCtlrUIManager* manager, const cControlData& controlData,
                                           QObject* parent)
    : QObject(parent), cControlData(controlData), mManager(manager)
{
    setObjectName(QStringLiteral("IPCtlrCustomiseForm"));
    for (const eIPControllerManagerType model : {CY6_CONTROLLER, CY8_CONTROLLER, CY1_CONTROLLER, GPIO_UNIT})
    {
        mWidgets[model] = new cIPCtlrAdvancedSetupWidget(manager, model, controlData, this);
    }
    if (mManager != nullptr)
    {
        cIPCtlrAdvancedSetupWidget::ConnectFromSyscallThread(
            mManager, QMetaMethod::fromSignal(&cIPCtlrUIManager::SelectedUnitChanged), this,
            "SelectedUnitChangedSlot()");
    }
    SelectedUnitChangedSlot();
}

cIPCtlrCustomiseForm::~cIPCtlrCustomiseForm() = default;

void cIPCtlrCustomiseForm::SelectedUnitChangedSlot()
{
    if (mManager == nullptr)
    {
        return;
    }
    const int model = int(mManager->GetTargetManagerType());
    if (model == mCurrentModel)
    {
        return;
    }
    mCurrentModel = model;
    for (cIPCtlrAdvancedSetupWidget* widget : mWidgets)
    {
        widget->ListenToSignals(nullptr, false);
    }
    if (cIPCtlrAdvancedSetupWidget* const widget = GetWidget(model))
    {
        widget->ListenToSignals(nullptr, true);
    }
    else
    {
        DEBUG_ERR_TRACE("Invalid Manager type");
    }
}

void cIPCtlrCustomiseForm::AboutToShowForm()
{
    if (cIPCtlrAdvancedSetupWidget* const widget = GetWidget(mCurrentModel))
    {
        widget->RefreshControls();
    }
    else
    {
        DEBUG_ERR_TRACE("Invalid Manager type");
    }
}
