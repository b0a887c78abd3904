#pragma once

// The translation context of the interface's everyday words: only its tr() is used.
#include <QObject>

class cUICommonTr : public QObject
{
    Q_OBJECT
};
