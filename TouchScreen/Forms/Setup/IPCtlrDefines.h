#pragma once

// The remote controllers' definitions for the set-up pages, made once at start and kept until the
// process ends.
// A first shape: its subsystem gives it content. GUI thread; the program's
// graphics set-up owns it.
#include <QObject>

class cIPCtlrDefines : public QObject
{
    Q_OBJECT
public:
    explicit cIPCtlrDefines(QObject* parent = nullptr);
};
