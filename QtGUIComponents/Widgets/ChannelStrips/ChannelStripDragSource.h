#pragma once

// A channel strip picture that can be dragged: the strips a page offers for assignment, and the
// base of every strip slot. Its drag image is a cChannelStripDraggable of the same key. A press
// released without a drag is its MouseClicked(). The strip picture is replaced, never
// re-initialised, when the key changes. GUI thread; owned by its parent widget.
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidgetStyle.h"
#include "QtGUIComponents/Widgets/DragSource.h"

#include "Common/StageBox/MixerConfigurationSettings.h"

class cChannelStripWidget;

class cChannelStripDragSource : public cDragSource
{
    Q_OBJECT

public:
    cChannelStripDragSource(sChannelStripKey key, int minimumWidth, QWidget* parent);
    ~cChannelStripDragSource() override;

    QWidget* CreateDraggableWidget(QPoint globalPos) const override;
    int DragThreshold() const override;
    // The strip's rectangle widened left and up by the drag image's 18-pixel margin.
    QRect DraggableGeometry() const override;
    bool IsDraggable() const override { return mDraggable; }

    virtual void RecreateStripWidget(sChannelStripKey key);

    sChannelStripKey GetKey() const { return mKey; }
    cChannelStripWidget* GetStripWidget() const { return mStrip; }

    bool mDraggable = true;

signals:
    void MouseClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

    sChannelStripKey mKey;
    cChannelStripWidget* mStrip = nullptr;
};
