#pragma once

// The 20 source slots of the current source selector, 5 across and 4 down,
// each registered with the form's drag-and-drop framework as a drag source
// and a drop receiver. Drops become requests to the source selector manager;
// the slots follow the manager's SourcesChanged. GUI thread; lives as long
// as the form and leaves the framework when it goes.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QPointer>
#include <QWidget>

#include <array>

class cDragAndDropFramework;
class cSourceSelectDropReceiver;
class cSourceSelectorManager;

class cSourceSelectDropWidget : public QWidget, public cControlData
{
    Q_OBJECT
public:
    static constexpr int kNumberOfSlots = 20;
    static constexpr int kColumns = 5;
    static constexpr int kSlotWidth = 147;
    static constexpr int kSlotHeight = 58;

    cSourceSelectDropWidget(cDragAndDropFramework* framework, cSourceSelectorManager* manager, UBYTE selector,
                            const cControlData& controlData, QWidget* parent);
    ~cSourceSelectDropWidget() override;

    void SetCurrentSourceSelector(UBYTE selector);
    void ConfigChanged();
    void SetSourceChannel(UBYTE slot, sChannelStripKey key, bool takeNameAndColour);
    void SwapSourceChannel(UBYTE a, UBYTE b);
    bool CanSetSourceChannel(sChannelStripKey key);

    UBYTE GetSelector() const { return mSelector; }
    cSourceSelectDropReceiver* GetReceiver(int slot) const;

public slots:
    void SourcesChanged(UBYTE selector);

private:
    void ResetAll(bool force);

    std::array<cSourceSelectDropReceiver*, kNumberOfSlots> mReceivers{};
    cSourceSelectorManager* mManager;
    UBYTE mSelector;
    QPointer<cDragAndDropFramework> mFramework;
};
