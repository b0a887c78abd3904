#pragma once

// The widgets' interface settings, made once at start.
// A first shape: its subsystem gives it content. GUI thread; the program's
// graphics set-up owns it.
#include <QObject>

class cUISettings : public QObject
{
    Q_OBJECT
public:
    explicit cUISettings(QObject* parent = nullptr);
};
