#pragma once

// One layer of the touch screen's copy of an IP controller's settings: a key per switch (and, on a
// GPIO unit, a key per LED after them) and an item per rotary or fader, labelled as the pages show
// them. Built once with its settings object (its Qt parent) and never resized. The getters and the
// New... operations read or replace the keys' and items' home settings: call them under the
// controller UI manager's mutex (the manager does); they may run on the GUI or the syscall thread.
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/TouchScreen/UIManagers/ContinuousControllerSetting.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSoftKey.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QObject>

#include <memory>

class cIPCtlrUIManager;
class cSoftSetting;

class cIPCtlrUILayerData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cIPCtlrSoftKey>* softSwitchSettings READ GetSoftSwitchSettings CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cContinuousControllerSetting>* ccSettings READ GetCCSettings CONSTANT)
public:
    cIPCtlrUILayerData(UBYTE layer, UWORD switches, UWORD leds, UWORD continuousControllers,
                       eIPControllerManagerType type, cIPCtlrUIManager* manager, QObject* parent);
    ~cIPCtlrUILayerData() override;

    QQmlObjectListModel<cIPCtlrSoftKey>* GetSoftSwitchSettings() const { return mSoftSwitchSettings; }
    QQmlObjectListModel<cContinuousControllerSetting>* GetCCSettings() const { return mCCSettings; }

    UBYTE GetLayer() const { return mLayer; }
    UWORD GetNumberOfSwitches() const { return mSwitches; }
    UWORD GetNumberOfLEDs() const { return mLEDs; }
    UWORD GetNumberOfContinuousControllers() const { return mContinuousControllers; }
    UWORD GetLEDOffset() const { return mLEDOffset; }
    eIPControllerManagerType GetType() const { return mType; }

    // Under the manager's mutex. Always a new copy, owned by the caller: of the key's or item's
    // setting when type is this layer's (and, for switches, no CY1) and the index is in range, else
    // of the blank setting (an index past the count is traced).
    std::unique_ptr<cSoftSetting> GetSoftSwitchSetting(UWORD index, eIPControllerManagerType type) const;
    std::unique_ptr<cSoftSetting> GetSoftLEDSetting(UWORD index, eIPControllerManagerType type) const;
    std::unique_ptr<cIPCtlrContinuousControllerSetting> GetContinuousCtlrSetting(UWORD index,
                                                                                 eIPControllerManagerType type) const;
    // Under the manager's mutex: the key or item takes a copy when type is this layer's and the index
    // is in range; otherwise nothing.
    void NewSwitchSetting(const cSoftSetting& setting, UWORD index, eIPControllerManagerType type);
    void NewLEDSetting(const cSoftSetting& setting, UWORD index, eIPControllerManagerType type);
    void NewContinuousControllerSetting(const cIPCtlrContinuousControllerSetting& setting, UWORD index,
                                        eIPControllerManagerType type);

    const cSoftSetting& GetBlankSoftSetting() const { return *mBlankSoftSetting; }
    const cIPCtlrContinuousControllerSetting& GetBlankCCSetting() const { return mBlankCCSetting; }

private:
    const UBYTE mLayer;
    const UWORD mSwitches;
    const UWORD mLEDs;
    const UWORD mContinuousControllers;
    const eIPControllerManagerType mType;
    const UWORD mLEDOffset;
    QQmlObjectListModel<cIPCtlrSoftKey>* const mSoftSwitchSettings;
    QQmlObjectListModel<cContinuousControllerSetting>* const mCCSettings;
    std::unique_ptr<cSoftSetting> mBlankSoftSetting;
    const cIPCtlrContinuousControllerSetting mBlankCCSetting;
};
