#pragma once

// An input strip offered on the automatic mic mixer's input assignment. It can be dragged only while
// its channel is a mono input that feeds no mixer; a stereo channel, or a key whose channel the
// channel model does not hold, is disabled and never dragged. Its picture shows the mixer the
// channel feeds. It checks again whenever the manager reports new assignments or the input stereo
// configuration changes (both heard queued). GUI thread; the form's strip frame shows it, the form
// owns it and registers it with its drag-and-drop framework.
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDragSource.h"

class cAMMChannelStripWidget;
class cUIAutoMicMixerManager;

class cAMMChannelStripDragSource : public cChannelStripDragSource
{
    Q_OBJECT

public:
    static constexpr int kStripWidth = 49;

    cAMMChannelStripDragSource(cUIAutoMicMixerManager* manager, sChannelStripKey key, QWidget* parent);

    void CheckDraggable();
    void RecreateStripWidget(sChannelStripKey key) override;
    QWidget* CreateDraggableWidget(QPoint globalPos) const override;

    cAMMChannelStripWidget* GetAMMStripWidget() const;

public slots:
    void AMMInputsChanged();
    void InputConfigurationChanged();

private:
    cUIAutoMicMixerManager* mManager;
};
