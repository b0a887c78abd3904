/*
 * Keeps one set-up widget per controller model and switches signal listening to the one that
 * matches the manager's target model. The constructor fills the widget array, subscribes to the
 * selection change and then runs the slot once by hand to pick up the current selection. From then
 * on mCurrentModel decides which widget is refreshed when the page is shown.
 */
#include "TouchScreen/Forms/Setup/IPController/IPCtlrCustomiseForm.h"

#include "Common/TouchScreen/IPCtlrUIUtility.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "JVNet/Core/Trace.h"

cIPCtlrCustomiseForm::cIPCtlrCustomiseForm(cIPCtlrUIManager* manager, const cControlData& controlData,
                                           QObject* parent)
    : QObject(parent), cControlData(controlData), mManager(manager)
{
    setObjectName(QStringLiteral("IPCtlrCustomiseForm"));
    // Each slot of mWidgets must be filled here, since SelectedUnitChangedSlot calls every one
    // without a null check. A new manager type therefore needs an entry in this list.
    for (const eIPControllerManagerType model : {CY6_CONTROLLER, CY8_CONTROLLER, CY1_CONTROLLER, GPIO_UNIT})
    {
        mWidgets[model] = new cIPCtlrAdvancedSetupWidget(manager, model, controlData, this);
    }
    if (mManager != nullptr)
    {
        // The slot is given by name as text, so renaming it or changing its parameters means
        // changing this string too.
        cIPCtlrAdvancedSetupWidget::ConnectFromSyscallThread(
            mManager, QMetaMethod::fromSignal(&cIPCtlrUIManager::SelectedUnitChanged), this,
            "SelectedUnitChangedSlot()");
    }
    SelectedUnitChangedSlot();
}

cIPCtlrCustomiseForm::~cIPCtlrCustomiseForm() = default;

namespace
{
// Both getters walk this one table, which keeps codes and names at matching positions.
constexpr nIPCtlrCC::eShiftFunction kShiftFunctions[] = {nIPCtlrCC::IP_CTLR_CC_NO_SHIFT_FUNCTION,
                                                         nIPCtlrCC::IP_CTLR_SHIFT_CC_FUNCTION_PAN};
} // namespace

QVariantList cIPCtlrCustomiseForm::GetShiftFunctions()
{
    QVariantList list;
    for (const nIPCtlrCC::eShiftFunction shift : kShiftFunctions)
    {
        list.append(int(shift));
    }
    return list;
}

QStringList cIPCtlrCustomiseForm::GetShiftFunctionNames()
{
    QStringList names;
    for (const nIPCtlrCC::eShiftFunction shift : kShiftFunctions)
    {
        names.append(cIPCtlrUIUtility::GetCCShiftFunctionName(shift));
    }
    return names;
}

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
    // Stored before the widget is looked up, so a model without a widget is traced once, not on
    // each repeat of the signal.
    mCurrentModel = model;
    // All widgets stop listening before the new one starts, so at most one listens at a time.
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
