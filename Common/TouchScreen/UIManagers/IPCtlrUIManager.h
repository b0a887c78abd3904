#pragma once

// The touch screen's manager of the IP controller or GPIO unit the controller pages show: the page
// asks for a model and slot (selectTarget), and the manager's tick moves to it once the system
// builder has been idle for 10 ticks, then announces SelectedUnitChanged and layer 0. The
// Controllers tab makes it, its Qt child, under the message-poll lock, and calls DestroyDrivers
// before it goes. selectTarget and the reads run on the GUI thread; ActionTick and the signals on
// the syscall thread (queued to the pages). The model and slot cross the threads as atomics.
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QObject>

#include <atomic>

class cIPCtlrUIManager : public QObject, public cControlData, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(eIPControllerManagerTypeCopy targetManagerType READ GetTargetManagerTypeCopy NOTIFY SelectedUnitChanged)
    Q_PROPERTY(int targetManagerIndex READ GetTargetManagerIndexProperty NOTIFY SelectedUnitChanged)
    Q_PROPERTY(int currentLayer READ GetCurrentLayerProperty WRITE SetCurrentLayerProperty NOTIFY UILayerChanged)
public:
    enum eIPControllerManagerTypeCopy
    {
        CY_6 = CY6_CONTROLLER,
        CY_8 = CY8_CONTROLLER,
        CY_1 = CY1_CONTROLLER,
        GPIO = GPIO_UNIT,
    };
    Q_ENUM(eIPControllerManagerTypeCopy)

    static constexpr const char* kName = "IPCtlr UI Surface Manager";
    static constexpr UWORD kNumberOfParameters = 326;
    // Idle builder ticks between a new target and the switch to it.
    static constexpr UWORD kSwitchOverTicks = 10;

    // stageBox picks the engine's soft-setting reader; this manager reads no settings itself.
    cIPCtlrUIManager(bool stageBox, const cControlData& controlData, QObject* parent);
    ~cIPCtlrUIManager() override;

    // GUI thread: unregisters the net object under the message-poll lock. Harmless to repeat.
    void DestroyDrivers();

    // GUI thread: the unit to show next; an unknown model is refused with a trace.
    Q_INVOKABLE void selectTarget(eIPControllerManagerTypeCopy type, UWORD index);
    void SelectedSlotChanged(eIPControllerManagerType type, UWORD index);
    // Any thread: the layer shown, no range check.
    void UILayerChange(UBYTE layer);

    // Any thread: the unit shown (the one switched to, not the one asked for).
    eIPControllerManagerType GetTargetManagerType() const { return mCurrentType.load(); }
    UBYTE GetTargetManagerIndex() const { return mCurrentIndex.load(); }
    UBYTE GetCurrentLayer() const { return mCurrentLayer.load(); }

    // Syscall thread.
    void ActionTick() override;

signals:
    void SelectedUnitChanged();
    void UILayerChanged(UBYTE LayerIndex);

private:
    eIPControllerManagerTypeCopy GetTargetManagerTypeCopy() const
    {
        return eIPControllerManagerTypeCopy(GetTargetManagerType());
    }
    int GetTargetManagerIndexProperty() const { return int(GetTargetManagerIndex()); }
    int GetCurrentLayerProperty() const { return int(GetCurrentLayer()); }
    void SetCurrentLayerProperty(int layer) { UILayerChange(UBYTE(layer)); }
    void SwitchOver();

    std::atomic<eIPControllerManagerType> mCurrentType{CY6_CONTROLLER};
    std::atomic<UBYTE> mCurrentIndex{0};
    std::atomic<eIPControllerManagerType> mTargetType{CY6_CONTROLLER};
    std::atomic<UBYTE> mTargetIndex{0};
    std::atomic<UBYTE> mCurrentLayer{0};
    // Syscall thread only: the first idle tick shows CY6 slot 1.
    UWORD mCountdown = 1;
};
