#pragma once

// The advanced controller page's model of one controller model (CY6, CY8, CY1 or GPIO unit): its
// layers of strips, each control coloured and described from the controller UI manager's copy of
// the selected unit's settings. It works only while the unit shown is of its model; the customise
// form lets one widget listen to setting changes at a time. Changing the number of layers, a strip
// assignment and the request for a control's set-up pop-up need IP_CONTROLLER_SETUP; without it
// they are refused with a trace and nothing is sent. GUI thread; owned by the customise form.
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrLayerBackend.h"

#include <QList>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>

class cColourAndTextObject;
class cIPCtlrSettings;
class cSoftSetting;
class cIPCtlrUIManager;

class cIPCtlrAdvancedSetupWidget : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(int maxLayers READ GetMaxLayers CONSTANT)
    Q_PROPERTY(int numberOfLayers READ GetNumberOfLayers WRITE setNumberOfLayers NOTIFY numberOfLayersChanged)
    Q_PROPERTY(QQmlObjectListModel<cIPCtlrLayerBackend>* layers READ GetLayers CONSTANT)
    Q_PROPERTY(bool setupAllowed READ IsSetupAllowed NOTIFY setupAllowedChanged)
public:
    static constexpr UBYTE kNone = 0xFF;
    // The switch and controller layout of a model.
    struct sLayout
    {
        UBYTE mSwitches;
        UBYTE mContinuousControllers;
        UBYTE mLowerKeyStart;
        UBYTE mLayerKeyStart;
        UBYTE mViewKey;
    };
    static constexpr sLayout kLayouts[NUMBER_OF_MANAGER_TYPES] = {
        {19, 12, 6, 12, 18},
        {23, 8, 8, 16, 22},
        {0, 2, kNone, kNone, kNone},
        {8, 0, 8, kNone, kNone},
    };

    cIPCtlrAdvancedSetupWidget(cIPCtlrUIManager* manager, eIPControllerManagerType model,
                               const cControlData& controlData, QObject* parent);
    ~cIPCtlrAdvancedSetupWidget() override;

    // Connects a signal the manager raises on the syscall thread to a slot of a GUI-thread receiver
    // ("Name(UBYTE,UWORD)"), queued, by method index. A functor or member-pointer connection would
    // carry a slot object, and Qt 5 leaks it when the connection is cut (a disconnect or the
    // receiver's end) while the other thread is queueing a call through it. Traced, and an invalid
    // connection, when the receiver has no such slot.
    static QMetaObject::Connection ConnectFromSyscallThread(const QObject* sender, const QMetaMethod& signal,
                                                            const QObject* receiver, const char* slot);

    // Starts (refreshing at once) or stops following the manager's setting changes.
    void ListenToSignals(cIPCtlrSettings* settings, bool listen);
    bool IsListening() const { return !mListenConnections.isEmpty(); }
    void RefreshControls();

    int GetMaxLayers() const;
    int GetNumberOfLayers() const;
    QQmlObjectListModel<cIPCtlrLayerBackend>* GetLayers() const { return mLayers; }
    eIPControllerManagerType GetModel() const { return mModel; }
    bool IsSetupAllowed() const;

    // The control that shows a switch or a controller of a layer; null (traced) where there is none.
    cColourAndTextObject* FindSwitchItem(UBYTE layer, UWORD switchIndex) const;
    cColourAndTextObject* FindControllerItem(UBYTE layer, UWORD controllerIndex) const;

    // Asks for the set-up pop-up of a key (switch index) or a rotary or fader (controller index,
    // with the other function of the same rotary as paired); refused without the permission.
    Q_INVOKABLE bool requestKeySetup(int switchIndex);
    Q_INVOKABLE bool requestControllerSetup(int controllerIndex, int pairedIndex);

public slots:
    void setNumberOfLayers(int numberOfLayers);
    void SwitchSettingChangedSlot(UBYTE LayerIndex, UWORD SwitchIndex);
    void LEDSettingChangedSlot(UBYTE LayerIndex, UWORD LEDIndex);
    void CCSettingChangedSlot(UBYTE LayerIndex, UWORD CCIndex);
    void MixerConfigurationChanged();
    void InputConfigurationChanged();
    void SelectionChangedSlot();
    void StripSettingChangedSlot(UBYTE Layer, UWORD Strip);

signals:
    void numberOfLayersChanged(int numberOfLayers);
    void setupAllowedChanged();
    void keySetupRequested(int switchIndex);
    void controllerSetupRequested(int controllerIndex, int pairedIndex);

private:
    bool ShowsTargetModel() const;
    void ShowSwitchSetting(cColourAndTextObject* item, const cSoftSetting* setting);

    cIPCtlrUIManager* const mManager;
    const eIPControllerManagerType mModel;
    sLayout mLayout{0, 0, kNone, kNone, kNone};
    QQmlObjectListModel<cIPCtlrLayerBackend>* const mLayers;
    QList<QMetaObject::Connection> mListenConnections;
};
