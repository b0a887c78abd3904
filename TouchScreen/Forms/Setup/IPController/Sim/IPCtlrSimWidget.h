#pragma once

// One simulated controller (CY6, CY8, CY1 or the GPIO unit): its channel strips, its utility strip
// (none on the GPIO unit) and its brightness receiver, every control a driver named as the real
// unit names it behind this controller's prefix. Made on the GUI thread by the simulator form, its
// Qt child, which holds the message-poll lock meanwhile; DestroyDrivers releases the net objects.
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimChannelStripBackend.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimUtilityStripBackend.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/SimCommon/IPControllerType.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/SimCommon/QtSignalSlotIPCtlrBrightnessDriver.h"

#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QObject>

#include <string>
#include <unordered_set>

class cIPCtlrSimWidget : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cIPCtlrSimChannelStripBackend>* channelStrips READ GetChannelStrips CONSTANT)
    Q_PROPERTY(cIPCtlrSimUtilityStripBackend* utilityStrip READ GetUtilityStrip CONSTANT)
    Q_PROPERTY(cQtSignalSlotIPCtlrBrightnessDriver* brightnessDriver READ GetBrightnessDriver CONSTANT)
public:
    // prefix ends in a blank; an unknown kind gives an error trace and no controls.
    cIPCtlrSimWidget(eIPControllerType kind, const char* prefix, const cControlData& controlData, QObject* parent);
    ~cIPCtlrSimWidget() override;

    eIPControllerType GetKind() const { return mKind; }
    const std::string& GetPrefix() const { return mPrefix; }
    QQmlObjectListModel<cIPCtlrSimChannelStripBackend>* GetChannelStrips() const { return mChannelStrips; }
    cIPCtlrSimUtilityStripBackend* GetUtilityStrip() const { return mUtilityStrip; }
    cQtSignalSlotIPCtlrBrightnessDriver* GetBrightnessDriver() const { return mBrightness; }

    // GUI thread; harmless to repeat.
    void DestroyDrivers();
    void AddNetObjectNames(std::unordered_set<std::string>& names) const;

private:
    const eIPControllerType mKind;
    const std::string mPrefix;
    QQmlObjectListModel<cIPCtlrSimChannelStripBackend>* const mChannelStrips;
    cIPCtlrSimUtilityStripBackend* mUtilityStrip = nullptr;
    cQtSignalSlotIPCtlrBrightnessDriver* mBrightness = nullptr;
};
