#pragma once

// The interface's theme colours, made once at start by the program's graphics set-up.
// A first shape: its subsystem gives it content. GUI thread; the program's
// graphics set-up owns it.
#include <QObject>

class cProjectThemeColours : public QObject
{
    Q_OBJECT
public:
    explicit cProjectThemeColours(QObject* parent = nullptr);
};
