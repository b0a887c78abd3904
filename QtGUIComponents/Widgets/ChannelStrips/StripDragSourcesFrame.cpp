#include "QtGUIComponents/Widgets/ChannelStrips/StripDragSourcesFrame.h"

cStripDragSourcesFrame::cStripDragSourcesFrame(QWidget* parent) : cTabLinkedWidget(parent) {}
