#pragma once

// The image that follows the finger while a source slot is dragged: the
// slot's picture with an icon that tells what a drop would do ("SWAP" over
// another slot, nothing over its own, "DELETE_LIST" over no slot). The
// framework owns it for the length of one drag. GUI thread.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/DraggableWidget.h"

class cDropReceiver;
class cImageWidget;
class cSourceChannelWidget;

class cSourceSelectDraggable : public cDraggableWidget, public cControlData
{
    Q_OBJECT
public:
    static constexpr int kMargin = 18;
    static constexpr int kIconSize = 35;

    cSourceSelectDraggable(UBYTE slot, UBYTE selector, sChannelStripKey key, int width, int height,
                           const cControlData& controlData, QWidget* parent);

    void HoverEnter(cDropReceiver* target) override;
    void HoverLeave() override;
    QRect ActiveGeometry() const override;

    void SetTrashIfNoTarget(bool trash) { mTrashIfNoTarget = trash; }
    void SetSwapping(bool swapping) { mSwapping = swapping; }
    void SetDragSource(const cDropReceiver* source) { mDragSource = source; }

    // The icon's style name while it shows, else empty.
    QString GetIconName() const;
    cSourceChannelWidget* GetPicture() const { return mPicture; }

private:
    void ShowIcon(const QString& name);

    cSourceChannelWidget* mPicture;
    cImageWidget* mIcon;
    QString mIconName;
    bool mTrashIfNoTarget = false;
    bool mSwapping = false;
    const cDropReceiver* mDragSource = nullptr;
};
