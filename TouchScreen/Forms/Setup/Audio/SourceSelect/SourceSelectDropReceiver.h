#pragma once

// One source slot of the form: a drop target for channel strips (the strip
// becomes the source) and for other slots (the two swap), and a drag source
// itself (dropped over no slot it is cleared). A drop only sends a request
// through the drop widget; the picture changes when the manager reports the
// new sources. GUI thread; the drop widget owns it and unregisters it.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/DragSource.h"
#include "QtGUIComponents/Widgets/DropReceiver.h"

class cColouredWidget;
class cSourceChannelWidget;
class cSourceSelectDropWidget;

class cSourceSelectDropReceiver : public cDragSource, public cDropReceiver, public cControlData
{
    Q_OBJECT
public:
    static constexpr int kMargin = 18;

    cSourceSelectDropReceiver(cSourceSelectDropWidget* dropWidget, UBYTE slot, UBYTE selector, sChannelStripKey key,
                              int width, int height, const cControlData& controlData, QWidget* parent);
    ~cSourceSelectDropReceiver() override;

    void ResetSourceChannel(UBYTE selector, sChannelStripKey key, bool force);

    QWidget* CreateDraggableWidget(QPoint globalPos) const override;
    int DragThreshold() const override;
    QRect DraggableGeometry() const override;
    void DropEvent(cDropReceiver* target) override;
    bool IsDraggable() const override;

    QWidget* GetWidget() override { return this; }
    void DropAction(cDragSource* source) override;
    void HoverEnter(cDragSource* source) override;
    void HoverLeave() override;

    UBYTE GetSlot() const { return mSlot; }
    UBYTE GetSelector() const { return mSelector; }
    sChannelStripKey GetKey() const { return mKey; }
    cColouredWidget* GetHoverOverlay() const { return mHoverOverlay; }
    cSourceChannelWidget* GetPicture() const { return mPicture; }

private:
    UBYTE mSlot;
    cSourceSelectDropWidget* mDropWidget;
    UBYTE mSelector;
    sChannelStripKey mKey;
    cColouredWidget* mHoverOverlay = nullptr;
    cSourceChannelWidget* mPicture = nullptr;
};
