#pragma once

// The east popout of one screen: its three soft-rotary blocks, read from the
// holder's east soft-control object (slots 3p..3p+2, p 0 for the left screen,
// 1 for the others), top row first, rebuilt whole on a mixer or input
// configuration change and row by row when the stored blocks change; it asks
// the page to open when one of the screen's surface soft rotaries is turned
// and hands it the popout's time-out. Made by the screen's east back end, told
// DestroyDrivers by it; GUI thread only (the soft-control object's change
// signal arrives queued from the message thread).
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/East/EastComponentBlock.h"

#include <QObject>

class cEastSoftRotaryControlNetObject;
class cQtBooleanSwitchDriver;

class cEastPopoutBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* controlBlocks READ GetControlBlocksModel CONSTANT)
    Q_PROPERTY(int popoutTimeout READ GetPopoutTimeout NOTIFY popoutTimeoutChanged)
public:
    static constexpr const char* kRotaryListenerName = "East Rotary Moved Listener";
    static constexpr const char* kSurfaceRotaryFormat = "%sControl Surface Soft Rotary %02d";
    static constexpr UWORD kRotaryMovedParameter = 0x1001;
    static constexpr int kRows = 3;

    cEastPopoutBackend(const cControlData& controlData, QObject* parent);
    ~cEastPopoutBackend() override;

    QQmlObjectListModelBase* GetControlBlocksModel() const { return mControlBlocks; }
    QQmlObjectListModel<cEastComponentBlock>* GetControlBlocks() const { return mControlBlocks; }
    int GetPopoutTimeout() const { return mPopoutTimeout; }
    bool AreAllHidden() const { return mAllHidden; }
    bool IsDestroyed() const { return mDestroyed; }
    cQtBooleanSwitchDriver* GetRotaryListener() const { return mRotaryListener; }
    // The soft-control slot of a row: 3p + row.
    int SlotOfRow(int row) const;

    void CreateRotaryListener();
    void DestroyDrivers();

public slots:
    void RotaryValueChanged();
    void LoadControlBlocks();
    void ReloadControlBlocks();
    void UpdatePopoutTimer();
    void MixerConfigurationChanged();
    void ControlVisibilityChanged();

signals:
    void openPopupOnValueChange();
    void popoutTimeoutChanged();

private:
    cEastComponentBlock* MakeBlock(int row, const sSoftControlBlock& block);
    static void Retire(cEastComponentBlock* block);
    static cEastSoftRotaryControlNetObject* SoftControls();

    QQmlObjectListModel<cEastComponentBlock>* mControlBlocks = nullptr;
    cQtBooleanSwitchDriver* mRotaryListener = nullptr;
    int mPopoutTimeout = 0;
    bool mDestroyed = false;
    bool mAllHidden = true;
};
