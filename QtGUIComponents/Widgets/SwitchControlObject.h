#pragma once

// A switch control that is not a widget (a radio group, for one): a QObject
// that announces its own deletion first thing in its destructor, so a driver
// wrapper drops its driver first. GUI thread; SetState is left to subclasses.
#include "QtGUIComponents/Widgets/SwitchControl.h"

#include <QObject>

class cSwitchControlObject : public QObject, public cSwitchControl
{
    Q_OBJECT
public:
    explicit cSwitchControlObject(QObject* parent = nullptr) : QObject(parent) {}
    ~cSwitchControlObject() override { emit AboutToBeDeleted(); }

    void SetName(const char* name) override { setObjectName(QString::fromLatin1(name)); }
    void SignalDeletion() { emit AboutToBeDeleted(); }

signals:
    void AboutToBeDeleted();
};
