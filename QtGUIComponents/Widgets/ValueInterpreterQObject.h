#pragma once

// What value displays connect to: the value and units texts of a control and
// a notice of each change. GUI thread.
#include <QObject>
#include <QString>

class cValueInterpreterQObject : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Emits the current texts (when there are any) and ValueChanged.
    virtual void Broadcast() = 0;

signals:
    void ValueTextChanged(QString ValueText);
    void UnitsTextChanged(QString UnitsText);
    void ValueChanged();
};
