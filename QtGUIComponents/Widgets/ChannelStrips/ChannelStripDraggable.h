#pragma once

// The drag image of one channel strip: a copy of the strip picture 18 pixels in from the top left,
// with an icon in that corner that tells what a drop does: a tick over a slot, a swap over another
// slot when dragged out of a slot, the bin over no slot when the strip would be thrown away. Made
// by the strip's drag source; the drag-and-drop framework owns it. GUI thread.
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidgetStyle.h"
#include "QtGUIComponents/Widgets/DraggableWidget.h"

#include "Common/StageBox/MixerConfigurationSettings.h"

class cChannelStripWidget;
class cImageWidget;

class cChannelStripDraggable : public cDraggableWidget
{
    Q_OBJECT

public:
    // Where the strip sits in the image, unscaled; the margin does not count for hit-testing.
    static constexpr int kMargin = 18;

    cChannelStripDraggable(sChannelStripKey key, sChannelStripWidgetStyle style, QWidget* parent);

    void SetTrashIfNoTarget(bool trash) { mTrashIfNoTarget = trash; }
    void SetSwapping(bool swapping) { mSwapping = swapping; }
    void SetDragSource(const cDropReceiver* source) { mDragSource = source; }

    void HoverEnter(cDropReceiver* target) override;
    void HoverLeave() override;
    QRect ActiveGeometry() const override;

    cChannelStripWidget* GetStripWidget() const { return mStrip; }
    cImageWidget* GetIcon() const { return mIcon; }
    // The icon shown, empty while it is hidden.
    QString GetIconName() const;

protected:
    // A page's own strip picture in place of the plain one; the plain one goes with the next event loop.
    void ReplaceStripWidget(cChannelStripWidget* strip);

private:
    void ShowIcon(const QString& name);

    cChannelStripWidget* mStrip = nullptr;
    cImageWidget* mIcon = nullptr;
    QString mIconName;
    bool mTrashIfNoTarget = false;
    bool mSwapping = false;
    const cDropReceiver* mDragSource = nullptr;
};
