#pragma once

// The grid of channel strips that a page offers for dragging. In this first shape only the
// class, which the screen scaling leaves alone: its grid is laid out at scaled sizes already.
// GUI thread.
#include "QtGUIComponents/Widgets/TabLinkedWidget.h"

class cStripDragSourcesFrame : public cTabLinkedWidget
{
    Q_OBJECT

public:
    explicit cStripDragSourcesFrame(QWidget* parent = nullptr);
};
