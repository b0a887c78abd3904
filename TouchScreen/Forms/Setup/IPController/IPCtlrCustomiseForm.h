#pragma once

// The back end of the Controllers tab's "Advanced" and "Quick Setup" pages: one advanced set-up
// widget per controller model, of which only the one of the selected unit's model listens to the
// controller UI manager, and the rotary shift functions a quick set-up strip can default to.
// Made on first use by the Controllers tab, its Qt child; GUI thread, no lock of its own.
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrAdvancedSetupWidget.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>

class cIPCtlrUIManager;

class cIPCtlrCustomiseForm : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cIPCtlrAdvancedSetupWidget* cy6SetupWidget READ GetCY6Widget CONSTANT)
    Q_PROPERTY(cIPCtlrAdvancedSetupWidget* cy8SetupWidget READ GetCY8Widget CONSTANT)
    Q_PROPERTY(cIPCtlrAdvancedSetupWidget* cy1SetupWidget READ GetCY1Widget CONSTANT)
    Q_PROPERTY(cIPCtlrAdvancedSetupWidget* cyG8SetupWidget READ GetCYG8Widget CONSTANT)
    Q_PROPERTY(cIPCtlrUIManager* manager READ GetManager CONSTANT)
    // The shift functions by code, and their names in the same order.
    Q_PROPERTY(QVariantList shiftFunctions READ GetShiftFunctions CONSTANT)
    Q_PROPERTY(QStringList shiftFunctionNames READ GetShiftFunctionNames CONSTANT)
public:
    static constexpr int kNoModel = 5;

    cIPCtlrCustomiseForm(cIPCtlrUIManager* manager, const cControlData& controlData, QObject* parent);
    ~cIPCtlrCustomiseForm() override;

    cIPCtlrAdvancedSetupWidget* GetCY6Widget() const { return mWidgets[CY6_CONTROLLER]; }
    cIPCtlrAdvancedSetupWidget* GetCY8Widget() const { return mWidgets[CY8_CONTROLLER]; }
    cIPCtlrAdvancedSetupWidget* GetCY1Widget() const { return mWidgets[CY1_CONTROLLER]; }
    cIPCtlrAdvancedSetupWidget* GetCYG8Widget() const { return mWidgets[GPIO_UNIT]; }
    cIPCtlrAdvancedSetupWidget* GetWidget(int model) const
    {
        return model >= 0 && model < NUMBER_OF_MANAGER_TYPES ? mWidgets[model] : nullptr;
    }
    int GetCurrentModel() const { return mCurrentModel; }
    cIPCtlrUIManager* GetManager() const { return mManager; }
    static QVariantList GetShiftFunctions();
    static QStringList GetShiftFunctionNames();

    // Refreshes the widget of the unit shown, as the page comes up.
    Q_INVOKABLE virtual void AboutToShowForm();

public slots:
    void SelectedUnitChangedSlot();

private:
    cIPCtlrUIManager* const mManager;
    cIPCtlrAdvancedSetupWidget* mWidgets[NUMBER_OF_MANAGER_TYPES] = {};
    int mCurrentModel = kNoModel;
};
