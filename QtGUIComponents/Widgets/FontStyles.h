#pragma once

// The pages' named text styles, made once at start.
// A first shape: its subsystem gives it content. GUI thread; the program's
// graphics set-up owns it.
#include <QObject>

class cFontStyles : public QObject
{
    Q_OBJECT
public:
    explicit cFontStyles(QObject* parent = nullptr);
};
