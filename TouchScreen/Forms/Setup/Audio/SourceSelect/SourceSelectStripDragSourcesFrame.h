#pragma once

// One page of up to 32 channel strips (16 × 2) that can become sources of the
// current source selector. GUI thread; its range tab widget owns it.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/ChannelStrips/StripDragSourcesFrame.h"

class cSourceSelectChannelStripDragSource;

class cSourceSelectStripDragSourcesFrame : public cStripDragSourcesFrame
{
    Q_OBJECT
public:
    cSourceSelectStripDragSourcesFrame(cDragAndDropFramework* framework, int topMargin, int horizontalSpacing,
                                       QWidget* parent = nullptr);

    void AddStrip(int index, cSourceSelectChannelStripDragSource* strip, int row, int column);
    void SetCurrentSourceSelector(UBYTE selector);
};
