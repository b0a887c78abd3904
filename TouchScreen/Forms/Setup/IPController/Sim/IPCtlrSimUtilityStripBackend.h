#pragma once

// The utility strip of a simulated CY6 or CY8: the dimmer key, the view key with its LED and the
// six layer keys with theirs, drivers named as the real unit names them behind the simulated
// controller's prefix (a CY1 has none of them). Made and deleted on the GUI thread by its simulated
// controller, which holds the message-poll lock while it is made; it deletes its own drivers.
#include "TouchScreen/Forms/Setup/IPController/Sim/SimCommon/IPControllerType.h"

#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QObject>

#include <string>
#include <unordered_set>

class cIPCtlrSimUtilityStripBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtBooleanSwitchDriver* dimmerSwitchDriver MEMBER mDimmerSwitch CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* viewSwitchDriver MEMBER mViewSwitch CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* viewLEDDriver MEMBER mViewLED CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cQtBooleanSwitchDriver>* layerSwitchDrivers READ GetLayerSwitchDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cQtIntegerSwitchDriver>* layerLEDDrivers READ GetLayerLEDDrivers CONSTANT)
public:
    static constexpr int kLayerKeys = 6;

    // An unknown kind gives an error trace and no controls.
    cIPCtlrSimUtilityStripBackend(eIPControllerType kind, const char* prefix, const cControlData& controlData,
                                  QObject* parent);
    ~cIPCtlrSimUtilityStripBackend() override;

    cQtBooleanSwitchDriver* GetDimmerSwitchDriver() const { return mDimmerSwitch; }
    cQtBooleanSwitchDriver* GetViewSwitchDriver() const { return mViewSwitch; }
    cQtIntegerSwitchDriver* GetViewLEDDriver() const { return mViewLED; }
    QQmlObjectListModel<cQtBooleanSwitchDriver>* GetLayerSwitchDrivers() const { return mLayerSwitches; }
    QQmlObjectListModel<cQtIntegerSwitchDriver>* GetLayerLEDDrivers() const { return mLayerLEDs; }

    // GUI thread; harmless to repeat.
    void DestroyDrivers();
    void AddNetObjectNames(std::unordered_set<std::string>& names) const;

private:
    cQtBooleanSwitchDriver* mDimmerSwitch = nullptr;
    cQtBooleanSwitchDriver* mViewSwitch = nullptr;
    cQtIntegerSwitchDriver* mViewLED = nullptr;
    QQmlObjectListModel<cQtBooleanSwitchDriver>* const mLayerSwitches;
    QQmlObjectListModel<cQtIntegerSwitchDriver>* const mLayerLEDs;
};
