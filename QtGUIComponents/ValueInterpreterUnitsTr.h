#pragma once

// The translation context of the interface's unit words: only its tr() is used.
#include <QObject>

class cValueInterpreterUnitsTr : public QObject
{
    Q_OBJECT
};
