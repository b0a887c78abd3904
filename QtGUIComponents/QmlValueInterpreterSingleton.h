#pragma once

// The pages' interpreter of parameter values for display, made once at start with no parent.
// A first shape: its subsystem gives it content. GUI thread; the program's
// graphics set-up owns it.
#include <QObject>

class cQmlValueInterpreterSingleton : public QObject
{
    Q_OBJECT
public:
    explicit cQmlValueInterpreterSingleton(QObject* parent = nullptr);
};
