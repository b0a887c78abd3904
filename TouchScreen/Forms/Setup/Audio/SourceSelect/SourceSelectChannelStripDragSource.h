#pragma once

// A channel strip offered as a source of the current source selector: it can
// be dragged, and looks enabled, only while the selector would accept it (it
// is not yet one of the selector's sources and, for an aux output, no aux or
// main); it checks again when the selector's sources or output change. GUI
// thread; its page owns it.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDragSource.h"

class cSourceSelectorManager;

class cSourceSelectChannelStripDragSource : public cChannelStripDragSource
{
    Q_OBJECT
public:
    cSourceSelectChannelStripDragSource(cSourceSelectorManager* manager, UBYTE selector, sChannelStripKey key,
                                        int width, QWidget* parent);

    void RecreateStripWidget(sChannelStripKey key) override;
    void SetCurrentSourceSelector(UBYTE selector);
    UBYTE GetSelector() const { return mSelector; }

public slots:
    void SourcesChanged(UBYTE selector);

private:
    void CheckAvailability();

    cSourceSelectorManager* mManager;
    UBYTE mSelector;
};
