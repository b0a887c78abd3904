#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"

cChannelStripWidget::cChannelStripWidget(QWidget* parent) : QWidget(parent) {}
