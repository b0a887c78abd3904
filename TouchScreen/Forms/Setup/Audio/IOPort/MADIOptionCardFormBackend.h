#pragma once

// The I/O Port page of a MADI card: redundancy of its two links, the aux BNC socket's mode and,
// with redundancy off, which link feeds each block of eight inputs, all linked both ways to the
// engine's "MADI Set-up Option Card, %02d"; and the two links' receiver status with their ignore
// flags through the page's own status net object. Made by the slot back end on the GUI thread, its
// Qt child; DestroyDrivers releases every driver and the status net object, harmless to repeat.
#include "Common/MADIOptionCard.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardFormBackendBase.h"

#include <string>

class cMADIMk2OptionCardLinkInfo;
class cMADIOptionCardStatusNetObject;
class cQtBooleanSwitchDriver;
class cQtIntegerSwitchDriver;

class cMADIOptionCardFormBackend : public cOptionCardFormBackendBase, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cQtBooleanSwitchDriver* redundantLinkDriver READ GetRedundantLinkDriver CONSTANT)
    Q_PROPERTY(QQmlObjectListModelBase* inputRoutingSwitchWidgets READ GetInputRoutingSwitchesBase CONSTANT)
    Q_PROPERTY(cQtIntegerSwitchDriver* inputRoutingDriver READ GetInputRoutingDriver CONSTANT)
    Q_PROPERTY(cQtListBoxBackendBase* auxBNCModeDriver READ GetAuxBNCModeDriver CONSTANT)
    Q_PROPERTY(QQmlObjectListModelBase* linkInfo READ GetLinkInfoBase CONSTANT)
public:
    static constexpr UWORD kRedundantParameter = 0x1002;
    static constexpr UWORD kAuxBNCModeParameter = 0x1003;
    static constexpr UWORD kInputRoutingParameter = 0x1004;
    static constexpr int kRoutingBlocks = 8;

    cMADIOptionCardFormBackend(UBYTE slot, const cControlData& controlData, QObject* parent);
    ~cMADIOptionCardFormBackend() override;

    void DestroyDrivers() override;

    cQtBooleanSwitchDriver* GetRedundantLinkDriver() const { return mRedundant; }
    QQmlObjectListModel<cQtBooleanSwitchDriver>* GetInputRoutingSwitches() const { return mRoutingSwitches; }
    QQmlObjectListModelBase* GetInputRoutingSwitchesBase() const { return mRoutingSwitches; }
    cQtIntegerSwitchDriver* GetInputRoutingDriver() const { return mRouting; }
    cQtListBoxBackend<eMADIAuxBNCMode>* GetAuxBNCModeDriver() const { return mAuxBNCMode; }
    cMADIOptionCardStatusNetObject* GetStatusNetObject() const { return mStatus; }
    QQmlObjectListModel<cMADIMk2OptionCardLinkInfo>* GetLinkInfo() const { return mLinkInfo; }
    QQmlObjectListModelBase* GetLinkInfoBase() const { return mLinkInfo; }
    // Empty for a slot above 4.
    const std::string& GetSetupObjectName() const { return mSetupObjectName; }

public slots:
    // The buttons' states as the routing byte, entry i bit i.
    void InputRoutingButtonsChanged();
    // The card's routing byte on the buttons, sending nothing back.
    void InputRoutingDummySwitchStateChanged(int State);

private:
    void ConnectStatus();

    cQtBooleanSwitchDriver* mRedundant = nullptr;
    QQmlObjectListModel<cQtBooleanSwitchDriver>* mRoutingSwitches = nullptr;
    cQtIntegerSwitchDriver* mRouting = nullptr;
    cQtListBoxBackend<eMADIAuxBNCMode>* mAuxBNCMode = nullptr;
    cMADIOptionCardStatusNetObject* mStatus = nullptr;
    QQmlObjectListModel<cMADIMk2OptionCardLinkInfo>* mLinkInfo = nullptr;
    std::string mSetupObjectName;
    bool mDestroyed = false;
};
