#pragma once

// The pages' identity helper, made once at start and kept until the process ends.
// A first shape: its subsystem gives it content. GUI thread; the program's
// graphics set-up owns it.
#include <QObject>

class cQmlIdentity : public QObject
{
    Q_OBJECT
public:
    explicit cQmlIdentity(QObject* parent = nullptr);
};
