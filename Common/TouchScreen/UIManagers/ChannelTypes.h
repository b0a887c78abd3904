#pragma once

// The pages' channel-type definitions, made once at start and kept until the process ends.
// A first shape: its subsystem gives it content. GUI thread; the program's
// graphics set-up owns it.
#include <QObject>

class cChannelTypes : public QObject
{
    Q_OBJECT
public:
    explicit cChannelTypes(QObject* parent = nullptr);
};
