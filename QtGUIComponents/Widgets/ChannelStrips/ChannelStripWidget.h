#pragma once

// The small picture of one channel strip that the strip-assignment, source-select and
// automatic-mic-mixer pages show and drag. In this first shape only the class, which the
// screen scaling leaves alone: a strip is drawn at its own scaled sizes. GUI thread.
#include <QWidget>

class cChannelStripWidget : public QWidget
{
    Q_OBJECT

public:
    explicit cChannelStripWidget(QWidget* parent = nullptr);
};
