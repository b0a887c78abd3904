#pragma once

// The translation context of the interface's patterns whose argument order a translation may change: only its tr() is used.
#include <QObject>

class cUIArgumentOrderTr : public QObject
{
    Q_OBJECT
};
